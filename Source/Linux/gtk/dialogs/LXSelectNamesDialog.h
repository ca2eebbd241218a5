#pragma once
// The select-names dialog's window: an instruction label, eight name rows beside a scroll bar and an
// optional extra button, packed in boxes at their natural sizes (no layout keys). Several names are
// picked with check boxes; exactly one with radio buttons, whose group has a ninth, hidden member that
// lets the logic show no row selected. The logic owns the list, the selection and the scrolling.
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/GSelectNamesDlg.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/label.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/scrollbar.h>

#include <array>
#include <cstdint>

struct SSelectNamesDlgOptions;

class LXSelectNamesDialog : public LXDialog {
public:
    explicit LXSelectNamesDialog(SSelectNamesDlgOptions& request);
    ~LXSelectNamesDialog() override;

    // One group: its hidden member is switched on whatever the id.
    void SetDummyRadioButton(int32_t id) override;

    // The row's handler (0 to 7): the logic hears of it unless the program itself made the change.
    void OnNameToggled(int32_t row);
    // The scroll bar's change-value handler: moves the bar, lets the logic rewrite the rows, and
    // reports the signal handled so GTK does not move the bar again.
    bool OnScrollBar(Gtk::ScrollType kind, double value);
    void OnHiddenButtonClicked();
    // A row's name is cut in its middle past kLongestRowChars characters, the whole name in the
    // row's tool tip, so that the window keeps to the screen; other texts as the base sets them.
    bool SetControlText(int32_t id, const std::wstring& text) override;
    static constexpr int kLongestRowChars = 60;

    bool IsSingleChoice() const { return m_singleChoice; }
    // The row's toggle (check box or radio button); null outside 0 to 7.
    Gtk::ToggleButton* GetRow(int32_t row);
    // The hidden member of the radio group; null in multiple-choice mode.
    Gtk::RadioButton* GetDummyRadio() { return m_singleChoice ? m_radios[GSelectNamesDlg::kRows] : nullptr; }
    Gtk::VScrollbar& GetScrollBar() { return m_scrollBar; }
    Gtk::Button& GetHiddenButton() { return m_hiddenButton; }
    Gtk::Label& GetInstructions() { return m_instructions; }
    GSelectNamesDlg& GetNamesLogic() { return m_logic; }

private:
    GSelectNamesDlg m_logic;
    const bool m_singleChoice;
    Gtk::Button m_hiddenButton;
    Gtk::Label m_instructions;
    Gtk::HBox m_rowArea;
    Gtk::VBox m_rowsBox;
    Gtk::VScrollbar m_scrollBar;
    std::array<Gtk::CheckButton, GSelectNamesDlg::kRows> m_checks;
    // Created only in single-choice mode; the last is the group's hidden member.
    std::array<Gtk::RadioButton*, GSelectNamesDlg::kRows + 1> m_radios{};
};
