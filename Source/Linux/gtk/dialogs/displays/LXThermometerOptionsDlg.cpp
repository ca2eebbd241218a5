// The thermometer options window: layout and the relays to its logic.
#include "Linux/gtk/dialogs/displays/LXThermometerOptionsDlg.h"

#include <gtkmm/radiobutton.h>

// Builds the thermometer options window, connects its column list, boxes and second-axis buttons
// to relays, and starts m_logic on the caller's options. The logic reaches the controls through
// the dialog's handle and the ids given here, so an id must stay paired with its control. The
// relays pass on which control acted and hold no state.
LXThermometerOptionsDlg::LXThermometerOptionsDlg(SGUIThermometerDlgOptions& options) : LXDialog(true) {
    using G = GThermometerOptionsDlg;
    BeginLayout(m_fixed, L"IDD_THERMOMETER_OPTIONS");
    AddLabel(m_fixed, m_columnCaption, 0, L"IDC_STATICIDD_THERMOMETER_OPTIONS108", Gtk::JUSTIFY_RIGHT);
    AddFixedHeight(m_fixed, m_column, G::kColumnPopup, L"IDC_THERMOMETER_OPTIONS_COLUMNNAME");
    AddButton(m_fixed, m_hideName, G::kHideNameCheck, L"IDC_THERMOMETER_OPTIONS_HIDENAME");
    AddFrame(m_fixed, m_rangeFrame, L"IDC_STATIC_GROUPIDD_THERMOMETER_OPTIONS61");
    AddLabel(m_fixed, m_maxCaption, 0, L"IDC_STATICIDD_THERMOMETER_OPTIONS109", Gtk::JUSTIFY_RIGHT);
    // Neither limit entry is connected to a handler, unlike those of the gauge window, so typing a
    // limit causes no call from this class into the logic.
    AddEntry(m_fixed, m_max, G::kMaxEdit, L"IDC_THERMOMETER_OPTIONS_MAX");
    // The units appear twice, under separate ids: kUnitsLabel1 beside the maximum and kUnitsLabel2
    // beside the minimum. A change of units has to reach both.
    AddLabel(m_fixed, m_maxUnits, G::kUnitsLabel1, L"IDC_THERMOMETER_OPTIONS_UNITS1");
    AddLabel(m_fixed, m_minCaption, 0, L"IDC_STATICIDD_THERMOMETER_OPTIONS110", Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_min, G::kMinEdit, L"IDC_THERMOMETER_OPTIONS_MIN");
    AddLabel(m_fixed, m_minUnits, G::kUnitsLabel2, L"IDC_THERMOMETER_OPTIONS_UNITS2");
    AddLabel(m_fixed, m_secondAxisCaption, 0, L"IDC_STATICIDD_THERMOMETER_OPTIONS111");
    AddButton(m_fixed, m_log, G::kLogCheck, L"IDC_THERMOMETER_OPTIONS_LOG");
    AddActionButtons(true, true, true);
    SetHelpTopic(G::kHelpPage);

    // The second axis: its hidden member is on until the logic turns one of these on.
    const int32_t secondAxis = NewRadioGroup();
    // The three buttons are needed by name only to connect their signals below, so local
    // references are enough and the class keeps no member for them. Passing the same group number
    // to each makes them exclude one another.
    Gtk::RadioButton& none =
        AddRadio(m_fixed, secondAxis, G::kSecondAxisNoneRadio, L"IDC_THERMOMETER_OPTIONS_SECONDAXISNONE");
    Gtk::RadioButton& fahrenheit =
        AddRadio(m_fixed, secondAxis, G::kSecondAxisFRadio, L"IDC_THERMOMETER_OPTIONS_SECONDAXISF");
    Gtk::RadioButton& celsius =
        AddRadio(m_fixed, secondAxis, G::kSecondAxisCRadio, L"IDC_THERMOMETER_OPTIONS_SECONDAXISC");

    using Self = LXThermometerOptionsDlg;
    m_column.signal_changed().connect(sigc::mem_fun(*this, &Self::OnColumnNameChanged));
    m_hideName.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnHideNameClicked));
    m_log.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnLogClicked));
    fahrenheit.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnSecondAxisFClicked));
    celsius.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnSecondAxisCClicked));
    none.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnSecondAxisNoneClicked));
    // Done while the controls are still as built; run after Initialize, it would undo any hiding
    // by the logic.
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &options);
}

LXThermometerOptionsDlg::~LXThermometerOptionsDlg() {
    // Members, m_logic among them, go before the base does, so the base's pointer must not survive
    // this body.
    SetLogic(nullptr);
}

void LXThermometerOptionsDlg::OnColumnNameChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnColumnNameCombo();
}

void LXThermometerOptionsDlg::OnHideNameClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnHideNameCheck();
}

void LXThermometerOptionsDlg::OnLogClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnLogCheck();
}

// The choice is conveyed by which logic method is called, not by an argument, so another
// second-axis option would need its own button, connection and relay.
void LXThermometerOptionsDlg::OnSecondAxisFClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnSecondAxisFRadio();
}

void LXThermometerOptionsDlg::OnSecondAxisCClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnSecondAxisCRadio();
}

void LXThermometerOptionsDlg::OnSecondAxisNoneClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnSecondAxisNoneRadio();
}
