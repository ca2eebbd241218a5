// The animated displays' arrow window: its controls from the layout and their handlers.
#include "Linux/gtk/dialogs/displays/LXAnimatedVectorDlg.h"

namespace {

using L = GAnimatedVectorDlg;
// The colour caption's id. Unlike the captions added with 0, this one can be told apart by number.
constexpr int32_t kColorLabel = 2760;

} // namespace

// Of the request, the constructor hands on two fields, the record and the arrow's number, and
// keeps no reference to the request itself. The controls are the same for all three arrows; the
// number given to Initialize is what ties the window to one of them.
LXAnimatedVectorDlg::LXAnimatedVectorDlg(SAnimatedVectorRequest& request) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_ANIMATEDMETER_SETARROW");
    AddFrame(m_fixed, m_frame, L"IDC_STATIC_GROUPIDD_ANIMATEDMETER_SETARROW63");
    // The X, Y, name and scale captions all carry 0 and so cannot be addressed singly by id, while
    // the captions of the two fixed numbers have ids from the logic.
    AddLabel(m_fixed, m_xCaption, 0, L"IDC_STATICIDD_ANIMATEDMETER_SETARROW115");
    AddFixedHeight(m_fixed, m_xComponent, L::kXComponentPopup, L"IDC_ANIMATEDMETER_ARROWXCOMP");
    AddLabel(m_fixed, m_fixedXCaption, L::kFixedXLabel, L"IDC_ANIMATEDMETER_FIXEDARROWX_ST");
    AddEntry(m_fixed, m_fixedX, L::kFixedXEdit, L"IDC_ANIMATEDMETER_FIXEDARROWX");
    AddLabel(m_fixed, m_yCaption, 0, L"IDC_STATICIDD_ANIMATEDMETER_SETARROW116");
    AddFixedHeight(m_fixed, m_yComponent, L::kYComponentPopup, L"IDC_ANIMATEDMETER_ARROWYCOMP");
    AddLabel(m_fixed, m_fixedYCaption, L::kFixedYLabel, L"IDC_ANIMATEDMETER_FIXEDARROWY_ST");
    AddEntry(m_fixed, m_fixedY, L::kFixedYEdit, L"IDC_ANIMATEDMETER_FIXEDARROWY");
    AddLabel(m_fixed, m_nameCaption, 0, L"IDC_STATICIDD_ANIMATEDMETER_SETARROW117");
    AddEntry(m_fixed, m_name, L::kNameEdit, L"IDC_ANIMATEDMETER_ARROWNAME");
    AddLabel(m_fixed, m_scaleCaption, 0, L"IDC_STATICIDD_ANIMATEDMETER_SETARROW118");
    AddEntry(m_fixed, m_scale, L::kScaleEdit, L"IDC_ANIMATEDMETER_ARROWSCALE");
    AddLabel(m_fixed, m_colorCaption, kColorLabel, L"IDC_TEXT_STATIC_COLOR2");
    AddSized(m_fixed, m_colorSwatch, L::kColorSwatch, L"IDC_ANIMATEDMETER_ARROW_COLOR_PICKER");
    AddFixedHeight(m_fixed, m_colorCombo, L::kColorPopup, L"IDC_ANIMATEDMETER_ARROW_COLOR_COMBO");
    AddButton(m_fixed, m_hide, L::kHideCheck, L"IDC_ANIMATEDMETER_HIDEARROW");
    AddActionButtons(false, true, true);

    using D = LXAnimatedVectorDlg;
    // Connected before the controls are filled, so from here on a change made from code reaches
    // the handlers as well and depends on their suppression test to go no further.
    m_xComponent.signal_changed().connect(sigc::mem_fun(*this, &D::OnArrowXCompChanged));
    m_yComponent.signal_changed().connect(sigc::mem_fun(*this, &D::OnArrowYCompChanged));
    m_fixedX.signal_changed().connect(sigc::mem_fun(*this, &D::OnFixedArrowXChanged));
    m_fixedY.signal_changed().connect(sigc::mem_fun(*this, &D::OnFixedArrowYChanged));
    m_name.signal_changed().connect(sigc::mem_fun(*this, &D::OnArrowNameChanged));
    m_scale.signal_changed().connect(sigc::mem_fun(*this, &D::OnArrowScaleChanged));
    m_colorCombo.signal_changed().connect(sigc::mem_fun(*this, &D::OnArrowColorComboChanged));
    m_colorSwatch.signal_clicked().connect(sigc::mem_fun(*this, &D::OnArrowColorPickerButton));
    m_hide.signal_clicked().connect(sigc::mem_fun(*this, &D::OnHideArrowButton));
    // Has to precede Initialize, or it would show again whatever the logic had hidden while
    // filling the window.
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), request.record, request.vector);
}

LXAnimatedVectorDlg::~LXAnimatedVectorDlg() {
    // Detaches the logic while it is still alive: as a member it is gone by the time the LXDialog
    // destructor runs.
    SetLogic(nullptr);
}

void LXAnimatedVectorDlg::OnArrowXCompChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnXComponent();
}

void LXAnimatedVectorDlg::OnArrowYCompChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnYComponent();
}

// The entry for the fixed X has a signal apart from the X list, so the logic hears of the list
// choice and of the number as two separate events.
void LXAnimatedVectorDlg::OnFixedArrowXChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnFixedXChanged();
}

void LXAnimatedVectorDlg::OnFixedArrowYChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnFixedYChanged();
}

void LXAnimatedVectorDlg::OnArrowNameChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnNameChanged();
}

// Called on each edit of the text, not on leaving the entry: typing 0.5 gives "0", "0." and "0.5",
// and the first of these reads as a scale of zero.
void LXAnimatedVectorDlg::OnArrowScaleChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnScaleChanged();
}

// The swatch has its own handler for the same colour. Without the suppression test, setting this
// list from code would look like a choice by the user.
void LXAnimatedVectorDlg::OnArrowColorComboChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnColorCombo();
}

void LXAnimatedVectorDlg::OnArrowColorPickerButton() {
    if (!IsSuppressingEvents())
        m_logic.OnColorPicker();
}

void LXAnimatedVectorDlg::OnHideArrowButton() {
    if (!IsSuppressingEvents())
        m_logic.OnHideArrow();
}
