// The animated displays' options window: its controls from the layout and their handlers.
#include "Linux/gtk/dialogs/displays/LXAnimatedMeterOptionsDlg.h"

namespace {

using L = GAnimatedMeterOptionsDlg;

} // namespace

// Works in a set order: place the controls, connect their signals, make them visible, hand the
// logic to the base class, then let the logic fill the controls from the record. m_logic is the
// first member, so it is constructed before the widgets exist and gets its window no earlier than
// Initialize at the end. The record is passed on by address, with no copy made here.
LXAnimatedMeterOptionsDlg::LXAnimatedMeterOptionsDlg(SGUIAnimatedMeterDlgOptions& record) : LXDialog(true) {
    Gtk::Fixed& a = m_fixed;
    // The Add calls pair an id of the logic with the name of a layout item. To the compiler both
    // are plain values, so a mismatched pair still builds; compare the two when adding or moving a
    // control.
    BeginLayout(a, L"IDD_ANIMATEDMETER_OPTIONS");
    AddFrame(a, m_limitsFrame, L"IDC_STATIC_GROUPIDD_ANIMATEDMETER_OPTIONS125");
    AddFrame(a, m_displayFrame, L"IDC_STATIC_GROUPIDD_ANIMATEDMETER_OPTIONS126");
    // The captions given 0 (this one, the vertical one, the two around the interval and the
    // colour's) share that number, so it cannot single one of them out. A caption the logic is to
    // reach by id needs a number of its own, such as kHMinLabel.
    AddLabel(a, m_horizontalCaption, 0, L"IDC_STATICIDD_ANIMATEDMETER_OPTIONS237", Gtk::JUSTIFY_RIGHT);
    AddLabel(a, m_hMinCaption, L::kHMinLabel, L"IDC_ANIMATEDMETER_HMIN_ST");
    AddEntry(a, m_hMin, L::kHMinEdit, L"IDC_ANIMATEDMETER_HMIN");
    AddLabel(a, m_hMaxCaption, L::kHMaxLabel, L"IDC_ANIMATEDMETER_HMAX_ST");
    AddEntry(a, m_hMax, L::kHMaxEdit, L"IDC_ANIMATEDMETER_HMAX");
    AddLabel(a, m_verticalCaption, 0, L"IDC_STATICIDD_ANIMATEDMETER_OPTIONS238", Gtk::JUSTIFY_RIGHT);
    AddLabel(a, m_vMinCaption, L::kVMinLabel, L"IDC_ANIMATEDMETER_VMIN_ST");
    AddEntry(a, m_vMin, L::kVMinEdit, L"IDC_ANIMATEDMETER_VMIN");
    AddLabel(a, m_vMaxCaption, L::kVMaxLabel, L"IDC_ANIMATEDMETER_VMAX_ST");
    AddEntry(a, m_vMax, L::kVMaxEdit, L"IDC_ANIMATEDMETER_VMAX");
    AddButton(a, m_setPoint, L::kSetPointButton, L"IDC_ANIMATEDMETER_SETPOINT");
    AddButton(a, m_footprints, L::kFootprintsCheck, L"IDC_ANIMATEDMETER_FOOTPRINTS");
    AddLabel(a, m_intervalCaption, 0, L"IDC_STATICIDD_ANIMATEDMETER_OPTIONS239");
    AddEntry(a, m_interval, L::kFootprintIntervalEdit, L"IDC_ANIMATEDMETER_FOOTPRINTINTERVAL");
    AddLabel(a, m_intervalUnits, 0, L"IDC_STATICIDD_ANIMATEDMETER_OPTIONS240");
    AddButton(a, m_trace, L::kTraceCheck, L"IDC_ANIMATEDMETER_TRACE");
    AddButton(a, m_showAxes, L::kShowAxesCheck, L"IDC_ANIMATEDMETER_SHOWAXES");
    AddLabel(a, m_colorCaption, 0, L"IDC_STATICIDD_ANIMATEDMETER_OPTIONS241");
    AddSized(a, m_colorSwatch, L::kColorSwatch, L"IDC_ANIMATEDMETER_COLOR_PICKER");
    AddFixedHeight(a, m_colorCombo, L::kColorPopup, L"IDC_ANIMATEDMETER_COLOR_COMBO");
    AddFrame(a, m_arrowsFrame, L"IDC_STATIC_GROUPIDD_ANIMATEDMETER_OPTIONS127");
    AddButton(a, m_arrow1, L::kArrow1Button, L"IDC_ANIMATEDMETER_ARROW1");
    AddButton(a, m_arrow2, L::kArrow2Button, L"IDC_ANIMATEDMETER_ARROW2");
    AddButton(a, m_arrow3, L::kArrow3Button, L"IDC_ANIMATEDMETER_ARROW3");
    AddButton(a, m_showName, L::kShowNameCheck, L"IDC_ANIMATEDMETER_SHOWNAME");
    AddButton(a, m_showComponents, L::kShowComponentsCheck, L"IDC_ANIMATEDMETER_SHOWCOMPONENTS");
    AddButton(a, m_showXYValue, L::kShowXYValueCheck, L"IDC_ANIMATEDMETER_SHOWXYVALUE");
    AddActionButtons(true, true, true);
    SetHelpTopic(L::kHelpPage);

    // Neither spacing shows on until the logic chooses one.
    const int32_t spacing = NewRadioGroup();
    // Both radios join one group, which makes them exclude each other. The members keep the
    // addresses of what AddRadio returns and are null until here, so the connections below must
    // come after these two calls.
    m_symmetric = &AddRadio(a, spacing, L::kSymmetricRadio, L"IDC_ANIMATEDMETER_SYMMETRIC_SPACE");
    m_asymmetric = &AddRadio(a, spacing, L::kAsymmetricRadio, L"IDC_ANIMATEDMETER_ASYMMETRIC_SPACE");

    using D = LXAnimatedMeterOptionsDlg;
    // GTK emits clicked for the radio that goes off as well as for the one chosen. A change from
    // symmetric to asymmetric can therefore run both handlers, and neither call by itself tells
    // which radio ended up on.
    m_symmetric->signal_clicked().connect(sigc::mem_fun(*this, &D::OnSymmetricSpaceButton));
    m_asymmetric->signal_clicked().connect(sigc::mem_fun(*this, &D::OnAsymmetricSpaceButton));
    m_arrow1.signal_clicked().connect(sigc::mem_fun(*this, &D::OnArrow1Button));
    m_arrow2.signal_clicked().connect(sigc::mem_fun(*this, &D::OnArrow2Button));
    m_arrow3.signal_clicked().connect(sigc::mem_fun(*this, &D::OnArrow3Button));
    m_setPoint.signal_clicked().connect(sigc::mem_fun(*this, &D::OnSetPointButton));
    m_footprints.signal_clicked().connect(sigc::mem_fun(*this, &D::OnFootprintsButton));
    m_trace.signal_clicked().connect(sigc::mem_fun(*this, &D::OnTraceButton));
    m_showAxes.signal_clicked().connect(sigc::mem_fun(*this, &D::OnShowAxesButton));
    m_showName.signal_clicked().connect(sigc::mem_fun(*this, &D::OnShowNameButton));
    m_showComponents.signal_clicked().connect(sigc::mem_fun(*this, &D::OnShowComponentsButton));
    m_showXYValue.signal_clicked().connect(sigc::mem_fun(*this, &D::OnShowXYValueButton));
    m_colorCombo.signal_changed().connect(sigc::mem_fun(*this, &D::OnColorComboChanged));
    m_colorSwatch.signal_clicked().connect(sigc::mem_fun(*this, &D::OnColorPickerButton));
    m_hMin.signal_changed().connect(sigc::mem_fun(*this, &D::OnHMinChanged));
    m_hMax.signal_changed().connect(sigc::mem_fun(*this, &D::OnHMaxChanged));
    m_vMin.signal_changed().connect(sigc::mem_fun(*this, &D::OnVMinChanged));
    m_vMax.signal_changed().connect(sigc::mem_fun(*this, &D::OnVMaxChanged));
    m_interval.signal_changed().connect(sigc::mem_fun(*this, &D::OnFootprintIntervalChanged));
    // Stands before Initialize because it shows all children: run afterwards, it would bring back
    // any control the logic had hidden.
    show_all_children();
    SetLogic(&m_logic);
    // By now the handlers are connected, so a value written into a control from code can emit the
    // same signal as a user's edit. The suppression test in the handlers is what can keep such an
    // echo out of the logic.
    m_logic.Initialize(GetHandle(), &record);
}

LXAnimatedMeterOptionsDlg::~LXAnimatedMeterOptionsDlg() {
    // m_logic belongs to this class and is destroyed before the LXDialog part. Clearing the
    // pointer in the body, while both still exist, keeps the base from holding the address of a
    // dead object.
    SetLogic(nullptr);
}

void LXAnimatedMeterOptionsDlg::OnSymmetricSpaceButton() {
    if (!IsSuppressingEvents())
        m_logic.OnSymmetricSpace();
}

void LXAnimatedMeterOptionsDlg::OnAsymmetricSpaceButton() {
    if (!IsSuppressingEvents())
        m_logic.OnAsymmetricSpace();
}

// The arrow is told by the method called, not by an index, so the three buttons cannot share one
// handler as the logic stands.
void LXAnimatedMeterOptionsDlg::OnArrow1Button() {
    if (!IsSuppressingEvents())
        m_logic.OnArrow1();
}

void LXAnimatedMeterOptionsDlg::OnArrow2Button() {
    if (!IsSuppressingEvents())
        m_logic.OnArrow2();
}

void LXAnimatedMeterOptionsDlg::OnArrow3Button() {
    if (!IsSuppressingEvents())
        m_logic.OnArrow3();
}

void LXAnimatedMeterOptionsDlg::OnSetPointButton() {
    if (!IsSuppressingEvents())
        m_logic.OnSetPoint();
}

// The call reports the click without the new state of the check; the logic has to look that up
// itself.
void LXAnimatedMeterOptionsDlg::OnFootprintsButton() {
    if (!IsSuppressingEvents())
        m_logic.OnFootprints();
}

void LXAnimatedMeterOptionsDlg::OnTraceButton() {
    if (!IsSuppressingEvents())
        m_logic.OnTrace();
}

void LXAnimatedMeterOptionsDlg::OnShowAxesButton() {
    if (!IsSuppressingEvents())
        m_logic.OnShowAxes();
}

void LXAnimatedMeterOptionsDlg::OnShowNameButton() {
    if (!IsSuppressingEvents())
        m_logic.OnShowName();
}

void LXAnimatedMeterOptionsDlg::OnShowComponentsButton() {
    if (!IsSuppressingEvents())
        m_logic.OnShowComponents();
}

void LXAnimatedMeterOptionsDlg::OnShowXYValueButton() {
    if (!IsSuppressingEvents())
        m_logic.OnShowXYValue();
}

// List and swatch stand for the same colour. If one is updated from code to match the other while
// events are suppressed, the test here stops that update from counting as a second choice.
void LXAnimatedMeterOptionsDlg::OnColorComboChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnColorCombo();
}

void LXAnimatedMeterOptionsDlg::OnColorPickerButton() {
    if (!IsSuppressingEvents())
        m_logic.OnColorPicker();
}

// A Gtk::Entry emits changed per edit, not when the user is done: typing -12 passes through "-",
// "-1" and "-12", so the logic is called three times and the first text is not yet a number.
void LXAnimatedMeterOptionsDlg::OnHMinChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnHMin();
}

void LXAnimatedMeterOptionsDlg::OnHMaxChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnHMax();
}

void LXAnimatedMeterOptionsDlg::OnVMinChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnVMin();
}

void LXAnimatedMeterOptionsDlg::OnVMaxChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnVMax();
}

void LXAnimatedMeterOptionsDlg::OnFootprintIntervalChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnFootprintInterval();
}
