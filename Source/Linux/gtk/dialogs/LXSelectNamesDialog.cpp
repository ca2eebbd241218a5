// The select-names dialog's window: its boxes, rows, scroll bar and extra button.
#include "Linux/gtk/dialogs/LXSelectNamesDialog.h"

#include "core/GTextUtils_Convert.h"
#include "data/SSelectNamesDlgOptions.h"

#include <gtkmm/adjustment.h>

#include <algorithm>

// Builds the dialog's widgets in code and registers each one the logic must reach under a
// GSelectNamesDlg id. From then on the logic works through those ids, and SetControlText and
// SetDummyRadioButton adapt its calls to the rows. User actions go the other way, through small
// handlers that stay silent while IsSuppressingEvents holds. The logic is attached before its
// Initialize, which comes last because it needs the registered controls, and because a later
// show_all_children would show again whatever had been hidden.
LXSelectNamesDialog::LXSelectNamesDialog(SSelectNamesDlgOptions& request)
    : LXDialog(true), m_singleChoice(request.m_bSingleChoice), m_rowArea(false, 0), m_rowsBox(false, 0) {
    SetHelpTopic(request.m_helpTopic);
    AddActionButtons(true, true, true);
    SetLogic(&m_logic);

    m_instructions.set_text("Runtime instructions");
    // Long instructions wrap, a run without spaces anywhere.
    m_instructions.set_line_wrap(true);
    m_instructions.set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
    get_vbox()->pack_start(m_instructions);
    AddControl(GSelectNamesDlg::kPrompt, &m_instructions);

    get_vbox()->pack_start(m_rowArea);
    m_rowArea.pack_start(m_rowsBox);
    m_rowArea.pack_start(m_scrollBar, Gtk::PACK_SHRINK);
    m_scrollBar.signal_change_value().connect(sigc::mem_fun(*this, &LXSelectNamesDialog::OnScrollBar));
    AddControl(GSelectNamesDlg::kScrollBar, &m_scrollBar);

    // Names are shown as typed: the rows' labels take no mnemonics.
    if (m_singleChoice) {
        // Each button joins the group as it is made. GTK starts a group with its first button on,
        // so row 0 is on until another member is switched on.
        Gtk::RadioButton::Group group;
        for (Gtk::RadioButton*& radio : m_radios) {
            radio = new Gtk::RadioButton(group, Glib::ustring());
            radio->set_use_underline(false);
        }
        // Stops at kRows, one short of the array: the last radio button is never packed, connected
        // or given an id.
        for (int32_t row = 0; row < GSelectNamesDlg::kRows; ++row) {
            m_rowsBox.pack_start(*m_radios[static_cast<size_t>(row)]);
            // A change of choice toggles two buttons, the one going off and the one coming on, and
            // each calls OnNameToggled with its own row.
            m_radios[static_cast<size_t>(row)]->signal_toggled().connect([this, row] { OnNameToggled(row); });
            AddControl(GSelectNamesDlg::kFirstRadioRow + row, m_radios[static_cast<size_t>(row)]);
        }
    } else {
        for (int32_t row = 0; row < GSelectNamesDlg::kRows; ++row) {
            Gtk::CheckButton& check = m_checks[static_cast<size_t>(row)];
            check.set_label(Glib::ustring());
            check.set_use_underline(false);
            m_rowsBox.pack_start(check);
            check.signal_toggled().connect([this, row] { OnNameToggled(row); });
            AddControl(GSelectNamesDlg::kFirstCheckRow + row, &check);
        }
    }

    m_hiddenButton.set_label("Hidden Button");
    get_vbox()->pack_start(m_hiddenButton, Gtk::PACK_SHRINK);
    m_hiddenButton.signal_clicked().connect(
        sigc::mem_fun(*this, &LXSelectNamesDialog::OnHiddenButtonClicked));
    AddControl(GSelectNamesDlg::kHiddenButton, &m_hiddenButton);

    show_all_children();
    m_logic.Initialize(GetHandle(), &request);
}

LXSelectNamesDialog::~LXSelectNamesDialog() {
    SetLogic(nullptr);
    // The radio buttons are not managed by their box, so they are deleted by hand; the id table is
    // emptied first so that it never holds pointers to deleted widgets.
    m_controls.clear();
    if (m_singleChoice)
        for (Gtk::RadioButton* radio : m_radios)
            delete radio;
}

bool LXSelectNamesDialog::SetControlText(int32_t id, const std::wstring& text) {
    const bool found = LXDialog::SetControlText(id, text);
    for (int32_t row = 0; row < GSelectNamesDlg::kRows; ++row) {
        Gtk::ToggleButton* toggle = GetRow(row);
        if (toggle == nullptr || toggle != GetControl(id))
            continue;
        // The button makes a new label for every text.
        if (auto* label = dynamic_cast<Gtk::Label*>(toggle->get_child())) {
            // An ellipsized label asks for hardly any width by itself, so the width is set from
            // the text: 12 characters ask for 12, while 75 ask for 60 and get the tool tip.
            const int chars = static_cast<int>(std::min<size_t>(text.size(), kLongestRowChars));
            label->set_ellipsize(Pango::ELLIPSIZE_MIDDLE);
            label->set_width_chars(chars);
        }
        if (text.size() > size_t(kLongestRowChars))
            toggle->set_tooltip_text(WideToUTF8String(text));
        else
            toggle->set_has_tooltip(false);
    }
    return found;
}

void LXSelectNamesDialog::SetDummyRadioButton(int32_t /*id*/) {
    if (Gtk::RadioButton* dummy = GetDummyRadio())
        dummy->set_active(true);
}

Gtk::ToggleButton* LXSelectNamesDialog::GetRow(int32_t row) {
    // Also keeps index 8, the hidden radio button, from being handed out as a row.
    if (row < 0 || row >= GSelectNamesDlg::kRows)
        return nullptr;
    if (m_singleChoice)
        return m_radios[static_cast<size_t>(row)];
    return &m_checks[static_cast<size_t>(row)];
}

void LXSelectNamesDialog::OnNameToggled(int32_t row) {
    if (IsSuppressingEvents())
        return;
    m_logic.OnToggleName(row);
}

bool LXSelectNamesDialog::OnScrollBar(Gtk::ScrollType kind, double value) {
    // The logic's OnScroll is given no position, so the bar must already stand at its new value.
    // The bar moves even while events are suppressed.
    OnScroll(&m_scrollBar, kind, value);
    if (!IsSuppressingEvents())
        m_logic.OnScroll();
    return true;
}

void LXSelectNamesDialog::OnHiddenButtonClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnHiddenButton();
}
