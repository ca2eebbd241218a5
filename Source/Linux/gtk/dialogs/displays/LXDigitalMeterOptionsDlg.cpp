// The digital meters' options window: its controls from the layout and their handlers.
#include "Linux/gtk/dialogs/displays/LXDigitalMeterOptionsDlg.h"

namespace {

using L = GDigitalMeterOptionsDlg;

} // namespace

// Places the controls of the digital meters' options window, wires them to the relays below, then
// hands the caller's record to m_logic, which works on the controls through the dialog's handle.
// From then on an action goes from a widget's signal to one relay and on to the logic; this class
// keeps no setting of its own. The order at the end matters: widgets and connections, show,
// SetLogic, Initialize.
LXDigitalMeterOptionsDlg::LXDigitalMeterOptionsDlg(SGUIDigitalMeterDlgOptions& record) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_DIGITALMETER_OPTIONS");
    AddLabel(m_fixed, m_columnCaption, 0, L"IDC_STATICIDD_DIGITALMETER_OPTIONS82");
    AddFixedHeight(m_fixed, m_column, L::kColumnPopup, L"IDC_METER_OPTIONS_COLUMNNAME");
    AddButton(m_fixed, m_shortName, L::kShortNameCheck, L"IDC_METER_OPTIONS_USE_SHORT_NAME_CB");
    AddFrame(m_fixed, m_fontFrame, L"IDC_STATIC_GROUPIDD_DIGITALMETER_OPTIONS54");
    AddFixedHeight(m_fixed, m_font, L::kFontButton, L"IDC_METER_OPTIONS_FONT_BUTTON");
    AddFrame(m_fixed, m_colorFrame, L"IDC_STATIC_GROUPIDD_DIGITALMETER_OPTIONS55");
    // Unlike the column caption, added with id 0, this label has an id from the logic's class, as
    // do the alarm caption and its units, so each can be addressed by id.
    AddLabel(m_fixed, m_colorCaption, L::kColorLabel, L"IDC_TEXT_STATIC_COLOR2");
    AddSized(m_fixed, m_backSwatch, L::kBackColorSwatch, L"IDC_METER_OPTIONS_COLOR_PICKER_BACK");
    AddFixedHeight(m_fixed, m_backCombo, L::kBackColorPopup, L"IDC_METER_OPTIONS_COLOR_COMBO_BACK");
    AddButton(m_fixed, m_blackText, L::kBlackTextCheck, L"IDC_METER_OPTIONS_BLACKTEXT");
    AddFrame(m_fixed, m_alarmFrame, L"IDC_STATIC_GROUPIDD_DIGITALMETER_OPTIONS56");
    AddButton(m_fixed, m_enableAlarms, L::kEnableAlarmsCheck, L"IDC_METER_ENABLE_ALARMS");
    AddButton(m_fixed, m_alarmSound, L::kAlarmSoundCheck, L"IDC_METER_ALARM_SOUND");
    AddLabel(m_fixed, m_alarmCaption, L::kAlarmLabel, L"IDC_METER_ALARM_ST");
    AddEntry(m_fixed, m_alarmValue, L::kAlarmValueEdit, L"IDC_METER_ALARM_VALUE");
    AddLabel(m_fixed, m_alarmUnits, L::kAlarmUnitsLabel, L"IDC_METER_ALARM_UNITS");
    AddActionButtons(true, true, true);
    SetHelpTopic(L::kHelpPage);

    // Neither direction shows on until the logic chooses one.
    const int32_t direction = NewRadioGroup();
    // AddRadio hands back a reference to a button that is not a member of this class, so only its
    // address is kept. Both pointers are null until here, which is why the connections through
    // them come later.
    m_alarmAbove = &AddRadio(m_fixed, direction, L::kAlarmAboveRadio, L"IDC_METER_ALARM_ABOVE");
    m_alarmBelow = &AddRadio(m_fixed, direction, L::kAlarmBelowRadio, L"IDC_METER_ALARM_BELOW");

    using D = LXDigitalMeterOptionsDlg;
    m_shortName.signal_clicked().connect(sigc::mem_fun(*this, &D::OnUseShortNameButton));
    m_blackText.signal_clicked().connect(sigc::mem_fun(*this, &D::OnBlackTextButton));
    m_backSwatch.signal_clicked().connect(sigc::mem_fun(*this, &D::OnColorPickerBackButton));
    m_backCombo.signal_changed().connect(sigc::mem_fun(*this, &D::OnColorComboBackChanged));
    // GTK emits changed when code selects a row as well as when the user does, so the relay has to
    // tell the two apart.
    m_column.signal_changed().connect(sigc::mem_fun(*this, &D::OnColumnNameChanged));
    m_enableAlarms.signal_clicked().connect(sigc::mem_fun(*this, &D::OnEnableAlarmsButton));
    m_alarmSound.signal_clicked().connect(sigc::mem_fun(*this, &D::OnAlarmSoundButton));
    m_alarmAbove->signal_clicked().connect(sigc::mem_fun(*this, &D::OnAlarmAboveButton));
    m_alarmBelow->signal_clicked().connect(sigc::mem_fun(*this, &D::OnAlarmBelowButton));
    // Must precede Initialize: showing all children afterwards would bring back any control the
    // logic had hidden.
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

LXDigitalMeterOptionsDlg::~LXDigitalMeterOptionsDlg() {
    // m_logic is destroyed before the LXDialog base, so the base must drop its pointer first or it
    // would be left dangling.
    SetLogic(nullptr);
}

void LXDigitalMeterOptionsDlg::OnUseShortNameButton() {
    if (!IsSuppressingEvents())
        m_logic.OnUseShortName();
}

void LXDigitalMeterOptionsDlg::OnBlackTextButton() {
    if (!IsSuppressingEvents())
        m_logic.OnBlackText();
}

// The swatch and the list set the same background colour through separate logic calls. If one is
// updated to match the other under suppression, the guards stop the change from echoing back.
void LXDigitalMeterOptionsDlg::OnColorPickerBackButton() {
    if (!IsSuppressingEvents())
        m_logic.OnBackColorPicker();
}

void LXDigitalMeterOptionsDlg::OnColorComboBackChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnBackColorCombo();
}

void LXDigitalMeterOptionsDlg::OnColumnNameChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnColumn();
}

void LXDigitalMeterOptionsDlg::OnEnableAlarmsButton() {
    if (!IsSuppressingEvents())
        m_logic.OnEnableAlarms();
}

void LXDigitalMeterOptionsDlg::OnAlarmSoundButton() {
    if (!IsSuppressingEvents())
        m_logic.OnAlarmSound();
}

void LXDigitalMeterOptionsDlg::OnAlarmAboveButton() {
    if (!IsSuppressingEvents())
        m_logic.OnAlarmAbove();
}

void LXDigitalMeterOptionsDlg::OnAlarmBelowButton() {
    if (!IsSuppressingEvents())
        m_logic.OnAlarmBelow();
}
