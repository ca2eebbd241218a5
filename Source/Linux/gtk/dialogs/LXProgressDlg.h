#pragma once
// The window that shows the progress of a long operation: a name, a message and a time-remaining
// line over a bar, and a Cancel button for the operations that may be stopped. It has no logic
// object and is not modal: the progress monitor's platform part creates it hidden, sets its maximum,
// shows and hides it, writes its texts (controls 2665, 2664 and 2687) and its bar, offers its Cancel
// or not, and deletes it. While Cancel is offered, the button and closing the window (Escape, the
// window manager's close) run the cancel action; otherwise they do nothing.
//
// GUI thread only.

#include "Linux/gtk/LXUtilityWindow.h"

#include <gtkmm/fixed.h>
#include <gtkmm/label.h>
#include <gtkmm/progressbar.h>

#include <cstdint>
#include <functional>

class LXProgressDlg : public LXUtilityWindow {
public:
    enum : int32_t { kNameID = 2665, kMessageID = 2664, kTimeRemainingID = 2687, kBarID = 2440 };

    LXProgressDlg();
    ~LXProgressDlg() override;

    // Takes effect at the next SetBarValue.
    void SetMaxValue(uint32_t maximum) { m_maximum = maximum; }
    uint32_t GetMaxValue() const { return m_maximum; }
    // The bar's fraction: value / maximum, kept within 0 and 1 (0 / 0 is 0).
    void SetBarValue(uint32_t value);
    // Shows the Cancel button or hides it.
    void ShowCancel(bool show);
    bool IsCancelShown() const;
    // What a Cancel does.
    void SetCancelAction(std::function<void()> action) { m_cancelAction = std::move(action); }
    // Runs the cancel action while Cancel is offered.
    void OnCancelButton() override;

    double GetBarFraction() const { return m_bar.get_fraction(); }

private:
    uint32_t m_maximum = 100;
    std::function<void()> m_cancelAction;
    Gtk::Fixed m_fixed;
    Gtk::Label m_name;
    Gtk::Label m_message;
    Gtk::Label m_timeRemaining;
    Gtk::ProgressBar m_bar;
};
