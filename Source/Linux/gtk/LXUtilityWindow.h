#pragma once
// The base of the non-modal tool windows (sensor-setup windows, the progress window, the replay
// window): a dialog of the dialog base that is not modal, so it never counts among the main window's
// running modal dialogs, and that keeps its own screen rectangle from its configure events, so that
// its position can be asked for at any time without a query to the window system.
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "core/GRect.h"

class LXUtilityWindow : public LXDialog {
public:
    LXUtilityWindow();
    ~LXUtilityWindow() override;

    // Refreshes the controls from what they show; nothing here.
    virtual void UpdateControls() {}
    // Shows the window.
    virtual void Show();
    // Makes the controls sensitive or not; nothing here.
    virtual void EnableControls(bool /*sensitive*/) {}

    // Stores the window's present position and size as its rectangle.
    void StoreWindowRect();
    const GRect& GetWindowRect() const { return m_windowRect; }

    GRect m_windowRect;

protected:
    bool on_configure_event(GdkEventConfigure* event) override;
};
