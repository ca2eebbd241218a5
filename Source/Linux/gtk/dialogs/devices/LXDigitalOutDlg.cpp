// The digital-output window: its layout, its two radio groups and the relays to the logic.
#include "Linux/gtk/dialogs/devices/LXDigitalOutDlg.h"

namespace {
using D = GDigitalOutDlg;
} // namespace

LXDigitalOutDlg::LXDigitalOutDlg(SDigitalOutSettings& settings) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_DIGITAL_OUT");
    // The frame lies beneath the controls put over it.
    AddFrame(m_fixed, m_group, L"IDC_STATIC_GROUPIDD_DIGITAL_OUT85");
    AddButton(m_fixed, m_enable, D::kEnable, L"IDC_DIGITAL_ENABLE");
    AddFixedHeight(m_fixed, m_sensor, D::kColumnPopup, L"IDC_DIGITAL_OUT_SENSOR");
    AddEntry(m_fixed, m_threshold, D::kThreshold, L"IDC_DIGITAL_OUT_THRESHOLD");
    AddLabel(m_fixed, m_units, D::kUnits, L"IDC_DIGITAL_OUT_UNITS");
    AddLabel(m_fixed, m_linesCaption, D::kLinesCaption, L"IDC_DIGITAL_OUT_LINES_ST");
    AddFixedHeight(m_fixed, m_line, D::kLinePopup, L"IDC_DIGITAL_OUT_LINE");
    AddFixedHeight(m_fixed, m_constant, D::kConstantPopup, L"IDC_DIGITAL_OUT_CONSTANT_COMBO");
    AddLabel(m_fixed, m_conditionCaption, D::kColumnCaption, L"IDC_DIGITAL_OUT_SENSOR_IS_ST");
    SetHelpTopic(D::kHelpPage); // "DigitalOut.html"
    AddActionButtons(true, true, true);

    // Each pair of radio buttons needs a group of its own. In one shared group, choosing the
    // constant as the threshold's source would clear the choice between greater and less.
    const int32_t comparison = NewRadioGroup();
    Gtk::RadioButton& greater =
        AddRadio(m_fixed, comparison, D::kGreaterThan, L"IDC_DIGITAL_OUT_GREATER_THAN");
    Gtk::RadioButton& less = AddRadio(m_fixed, comparison, D::kLessThan, L"IDC_DIGITAL_OUT_LESS_THAN");
    const int32_t thresholdKind = NewRadioGroup();
    Gtk::RadioButton& manual =
        AddRadio(m_fixed, thresholdKind, D::kManualRadio, L"IDC_DIGITAL_OUT_MANUAL_RB");
    Gtk::RadioButton& constant =
        AddRadio(m_fixed, thresholdKind, D::kConstantRadio, L"IDC_DIGITAL_OUT_CONSTANT_RB");

    // The handlers run after each signal's default handler. The threshold entry and the line
    // pop-up get none here, so an edit in them makes no call to the logic from this class.
    m_enable.signal_clicked().connect(sigc::mem_fun(*this, &LXDigitalOutDlg::OnEnable), true);
    greater.signal_clicked().connect(sigc::mem_fun(*this, &LXDigitalOutDlg::OnGreaterThan), true);
    less.signal_clicked().connect(sigc::mem_fun(*this, &LXDigitalOutDlg::OnLessThan), true);
    manual.signal_clicked().connect(sigc::mem_fun(*this, &LXDigitalOutDlg::OnManualRB), true);
    constant.signal_clicked().connect(sigc::mem_fun(*this, &LXDigitalOutDlg::OnConstantRB), true);
    m_sensor.signal_changed().connect(sigc::mem_fun(*this, &LXDigitalOutDlg::OnSensors), true);
    m_constant.signal_changed().connect(sigc::mem_fun(*this, &LXDigitalOutDlg::OnConstantCombo), true);
    show_all_children();
    SetLogic(&m_logic);
    // Comes last, when the controls exist and their signals are connected. Changes the logic makes
    // while filling them can therefore reach the handlers below, which is why each one tests for
    // suppressed events.
    m_logic.Initialize(GetHandle(), &settings);
}

LXDigitalOutDlg::~LXDigitalOutDlg() {
    // The members go before the LXDialog base does, so the base must not keep a pointer to
    // m_logic.
    SetLogic(nullptr);
}

void LXDigitalOutDlg::OnEnable() {
    // In GTK, setting a toggle button from the program emits clicked just as the user's click
    // does; without this test the logic could be called back by its own change.
    if (!IsSuppressingEvents())
        m_logic.OnEnable();
}

void LXDigitalOutDlg::OnSensors() {
    if (!IsSuppressingEvents())
        m_logic.OnSensors();
}

// Reports a new pick in the pop-up of constants. Switching the threshold's source to a constant is
// a separate event, relayed by OnConstantRB.
void LXDigitalOutDlg::OnConstantCombo() {
    if (!IsSuppressingEvents())
        m_logic.OnConstantCombo();
}

void LXDigitalOutDlg::OnGreaterThan() {
    if (!IsSuppressingEvents())
        m_logic.OnGreaterThan();
}

void LXDigitalOutDlg::OnLessThan() {
    if (!IsSuppressingEvents())
        m_logic.OnLessThan();
}

void LXDigitalOutDlg::OnManualRB() {
    if (!IsSuppressingEvents())
        m_logic.OnManualValue();
}

void LXDigitalOutDlg::OnConstantRB() {
    if (!IsSuppressingEvents())
        m_logic.OnConstantRadio();
}
