// The photogate distance window: the calibration's label, the preset list or the quantity's name, the
// distance, and the units as a meters/feet list or a typed text with its symbol menu.
#include "Linux/gtk/dialogs/collection/LXSetDistanceLengthDlg.h"

#include "dialogs/collection/SPhotogateDistanceRecord.h"

// Builds the window from the layout, then gives the caller's record to the logic and from there on
// only relays widget signals to it. This code neither reads nor writes the record itself. Each
// handler drops its signal while the dialog suppresses events and otherwise makes one call into
// the logic.
LXSetDistanceLengthDlg::LXSetDistanceLengthDlg(SPhotogateDistanceRecord& record) : LXDialog(true) {
    using D = GSetDistanceLengthDlg;
    BeginLayout(m_fixed, L"IDD_SET_DISTANCE");
    AddLabel(m_fixed, m_prompt, 0, L"IDC_STATICIDD_SET_DISTANCE154");
    AddLabel(m_fixed, m_calibration, D::kTitle, L"IDC_SET_DISTANCE_CALIBRATION");
    AddFixedHeight(m_fixed, m_choice, D::kChoicePopup, L"IDC_SET_DISTANCE_DISTANCE");
    AddEntry(m_fixed, m_distance, D::kDistance, L"IDC_SET_DISTANCE_EDIT");
    AddLabel(m_fixed, m_unitsPrompt, 0, L"IDC_STATICIDD_SET_DISTANCE155", Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_unitsText, D::kUnitsText, L"IDC_SET_DISTANCE_UNITS_EDIT");
    AddFixedHeight(m_fixed, m_unitsPopup, D::kUnitsPopup, L"IDC_SET_DISTANCE_UNITS_POPUP");
    AddSized(m_fixed, m_insertSymbol, D::kInsertSymbol, L"IDC_GENERIC_INSERT_SYMBOL1");
    SetButtonImage(m_insertSymbol, m_insertSymbolImage, L"downarrow.png");
    AddLabel(m_fixed, m_quantity, D::kQuantityLabel, L"IDC_SET_DISTANCE_DISTANCE_STATIC");
    SetHelpTopic(D::kHelpPage);
    AddActionButtons(true, true, true);

    using Self = LXSetDistanceLengthDlg;
    // Connected before Initialize, so a text or combo choice that it sets already emits into these
    // handlers; the suppression test in each decides whether that reaches the logic.
    m_distance.signal_changed().connect(sigc::mem_fun(*this, &Self::OnDistanceChanged));
    m_unitsText.signal_changed().connect(sigc::mem_fun(*this, &Self::OnUnitsChanged));
    m_choice.signal_changed().connect(sigc::mem_fun(*this, &Self::OnDistanceComboChanged));
    m_unitsPopup.signal_changed().connect(sigc::mem_fun(*this, &Self::OnUnitsPopupChanged));
    m_insertSymbol.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnInsertSymbolButton));
    // Has to precede Initialize: run after it, this would show again any control the logic had
    // hidden.
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

LXSetDistanceLengthDlg::~LXSetDistanceLengthDlg() {
    // m_logic is a member and dies before the LXDialog base does, so the base must let go of its
    // pointer here.
    SetLogic(nullptr);
}

void LXSetDistanceLengthDlg::OnDistanceChanged() {
    // Typing only refreshes the OK button; no distance is stored at this point.
    if (!IsSuppressingEvents())
        m_logic.UpdateOKButton();
}

void LXSetDistanceLengthDlg::OnUnitsChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnUnitsTextChanged();
}

void LXSetDistanceLengthDlg::OnDistanceComboChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnChangeChoice();
}

void LXSetDistanceLengthDlg::OnUnitsPopupChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnUnitsPopupChanged();
}

void LXSetDistanceLengthDlg::OnInsertSymbolButton() {
    // The last argument names the units entry as the target, the same id that entry was added
    // with.
    if (!IsSuppressingEvents())
        m_logic.SetupInsertSymbolPopup(kInsertSymbolMenu, 0, 0, GSetDistanceLengthDlg::kUnitsText);
}
