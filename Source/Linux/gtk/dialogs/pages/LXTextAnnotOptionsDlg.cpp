// The text annotations' options window: its controls from the layout and their handlers.
#include "Linux/gtk/dialogs/pages/LXTextAnnotOptionsDlg.h"

namespace {

using L = GTextAnnotationOptionsDlg;
// Given to the captions that belong to a control. m_edgeTitle is added without it and takes
// whatever AddLabel uses by default.
constexpr Gtk::Justification kRight = Gtk::JUSTIFY_RIGHT;

} // namespace

// The plain controls are members and are placed first; the three radios are created by AddRadio
// further down, so their signals can be connected only after that. The record goes to the logic by
// address as the last step, when every id the logic may ask for has been entered.
LXTextAnnotOptionsDlg::LXTextAnnotOptionsDlg(SGUITextAnnotationDlgOptions& record) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_TEXTANNOTATION_OPTIONS");
    AddLabel(m_fixed, m_fontCaption, 0, L"IDC_STATICIDD_TEXTANNOTATION_OPTIONS83", kRight);
    AddFixedHeight(m_fixed, m_font, L::kFontButton, L"IDC_TEXTANNOTATION_OPTIONS_FONT_BUTTON");
    // This id comes from the window class and not from the logic, unlike the L:: ids around it.
    // The text boxes' window declares the same number and control name for itself; the two stay
    // apart because each window begins its own layout.
    AddLabel(m_fixed, m_colorCaption, kColorCaption, L"IDC_TEXT_STATIC_COLOR3", kRight);
    // The swatch and the popup are two controls for one colour. Each has its own id and its own
    // handler, so a change to one of the ids must be matched in the logic.
    AddColorPair(m_fixed, m_backSwatch, L::kBackgroundSwatch, L"IDC_TEXTANNOTATION_OPTIONS_COLOR_PICKER_BACK",
                 m_backCombo, L::kBackgroundPopup, L"IDC_TEXTANNOTATION_OPTIONS_COLOR_COMBO_BACK");
    AddLabel(m_fixed, m_backCaption, 0, L"IDC_STATICIDD_TEXTANNOTATION_OPTIONS84", kRight);
    AddLabel(m_fixed, m_edgeTitle, 0, L"IDC_STATICIDD_TEXTANNOTATION_OPTIONS85");
    AddLabel(m_fixed, m_edgeColorCaption, 0, L"IDC_STATICIDD_TEXTANNOTATION_OPTIONS86", kRight);
    AddColorPair(m_fixed, m_edgeSwatch, L::kEdgeColorSwatch, L"IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_PICKER",
                 m_edgeCombo, L::kEdgeColorPopup, L"IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_COMBO");
    AddLabel(m_fixed, m_thicknessCaption, 0, L"IDC_STATICIDD_TEXTANNOTATION_OPTIONS87", kRight);
    AddFixedHeight(m_fixed, m_thickness, L::kThicknessPopup, L"IDC_TEXTANNOTATION_OPTIONS_EDGE_THICKNESS");
    AddButton(m_fixed, m_showEdge, L::kShowEdgeBox, L"IDC_TEXTANNOTATION_SHOW_EDGE");
    AddFrame(m_fixed, m_arrowFrame, L"IDC_STATIC_GROUPIDD_TEXTANNOTATION_OPTIONS57");
    AddLabel(m_fixed, m_arrowheadsCaption, 0, L"IDC_STATICIDD_TEXTANNOTATION_OPTIONS88", kRight);
    AddFixedHeight(m_fixed, m_arrowheads, L::kArrowheadPopup, L"IDC_TEXTANNOTATION_ARROWHEADS");
    AddButton(m_fixed, m_rightYAxis, L::kRightYAxisBox, L"IDC_TEXTANNOTATION_RIGHT_YAXIS");
    AddLabel(m_fixed, m_pointerCaption, 0, L"IDC_STATICIDD_TEXTANNOTATION_OPTIONS89", kRight);
    AddFixedHeight(m_fixed, m_pointer, L::kPointerPopup, L"IDC_TEXTANNOTATION_POINTER_TYPE");
    SetHelpTopic(L::kHelpPage);
    AddActionButtons(true, true, true);

    // No justification shows on until the logic chooses one.
    const int32_t justification = NewRadioGroup();
    // The three radios share one group number, which makes them alternatives to each other.
    // AddRadio returns a reference and the members keep just the address: they are null until
    // here, and this class never deletes them.
    m_left = &AddRadio(m_fixed, justification, L::kLeftRadio, L"IDC_TEXTANNOTATION_LEFT");
    m_center = &AddRadio(m_fixed, justification, L::kCenterRadio, L"IDC_TEXTANNOTATION_CENTER");
    m_right = &AddRadio(m_fixed, justification, L::kRightRadio, L"IDC_TEXTANNOTATION_RIGHT");

    using D = LXTextAnnotOptionsDlg;
    m_left->signal_clicked().connect(sigc::mem_fun(*this, &D::OnLeftClicked));
    m_center->signal_clicked().connect(sigc::mem_fun(*this, &D::OnCenterClicked));
    m_right->signal_clicked().connect(sigc::mem_fun(*this, &D::OnRightClicked));
    m_edgeSwatch.signal_clicked().connect(sigc::mem_fun(*this, &D::OnEdgeColorPickerClicked));
    m_showEdge.signal_clicked().connect(sigc::mem_fun(*this, &D::OnShowEdgeClicked));
    m_backSwatch.signal_clicked().connect(sigc::mem_fun(*this, &D::OnBackColorPickerClicked));
    m_edgeCombo.signal_changed().connect(sigc::mem_fun(*this, &D::OnEdgeColorComboChanged));
    m_backCombo.signal_changed().connect(sigc::mem_fun(*this, &D::OnBackColorComboChanged));
    m_rightYAxis.signal_clicked().connect(sigc::mem_fun(*this, &D::OnRightYAxisClicked));
    // Of the three plain popups only the arrowhead count is connected. A new choice in m_thickness
    // or m_pointer calls nothing here and counts only once the logic reads it.
    m_arrowheads.signal_changed().connect(sigc::mem_fun(*this, &D::OnArrowheadsChanged));
    // Comes after the last AddRadio, so that the radios are shown too, and before Initialize, so
    // that nothing the logic hides is shown again.
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

// Detaches the logic while it still exists: the members are destroyed after this body and the base
// class after them.
LXTextAnnotOptionsDlg::~LXTextAnnotOptionsDlg() {
    SetLogic(nullptr);
}

// The three justification handlers differ only in the id they pass. That id is all the logic is
// told, so it must be the one the radio was added with.
void LXTextAnnotOptionsDlg::OnLeftClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnJustification(L::kLeftRadio);
}

void LXTextAnnotOptionsDlg::OnCenterClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnJustification(L::kCenterRadio);
}

void LXTextAnnotOptionsDlg::OnRightClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnJustification(L::kRightRadio);
}

void LXTextAnnotOptionsDlg::OnEdgeColorPickerClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnEdgeColorSwatch();
}

// No state is passed along. The logic has to read the box itself, through the handle and the
// record it got from Initialize, and the box may be on, off or mixed.
void LXTextAnnotOptionsDlg::OnShowEdgeClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnShowEdge();
}

void LXTextAnnotOptionsDlg::OnBackColorPickerClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnBackgroundSwatch();
}

// GTK emits changed when code selects an entry as well as when the user does. Without the test, a
// colour set while events are suppressed would come back to the logic as a user's choice.
void LXTextAnnotOptionsDlg::OnEdgeColorComboChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnEdgeColorPopup();
}

void LXTextAnnotOptionsDlg::OnBackColorComboChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnBackgroundPopup();
}

void LXTextAnnotOptionsDlg::OnRightYAxisClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnRightYAxis();
}

void LXTextAnnotOptionsDlg::OnArrowheadsChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnArrowheadCount();
}
