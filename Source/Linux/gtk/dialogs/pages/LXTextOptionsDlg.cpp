// The text boxes' options window: its controls from the layout and their handlers.
#include "Linux/gtk/dialogs/pages/LXTextOptionsDlg.h"

namespace {

using L = GTextOptionsDlg;
constexpr Gtk::Justification kRight = Gtk::JUSTIFY_RIGHT;

} // namespace

// Follows the order of the annotations' window: controls, radios, connections, showing, then the
// logic. Initialize comes last because it works on controls that must already be entered under
// their ids.
LXTextOptionsDlg::LXTextOptionsDlg(SGUITextDlgOptions& record) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_TEXT_OPTIONS");
    AddLabel(m_fixed, m_fontCaption, 0, L"IDC_STATICIDD_TEXT_OPTIONS228", kRight);
    AddFixedHeight(m_fixed, m_font, L::kFontButton, L"IDC_TEXT_OPTIONS_FONT_BUTTON");
    AddLabel(m_fixed, m_colorCaption, kColorCaption, L"IDC_TEXT_STATIC_COLOR3", kRight);
    AddColorPair(m_fixed, m_backSwatch, L::kBackgroundSwatch, L"IDC_TEXT_OPTIONS_COLOR_PICKER_BACK",
                 m_backCombo, L::kBackgroundPopup, L"IDC_TEXT_OPTIONS_COLOR_COMBO_BACK");
    AddLabel(m_fixed, m_justifyCaption, 0, L"IDC_STATICIDD_TEXT_OPTIONS229", kRight);
    // Added without kRight, unlike the other labels here, and with id 0, so its text is not meant
    // to change at run time.
    AddLabel(m_fixed, m_visibleHint, 0, L"IDC_STATICIDD_TEXT_OPTIONS230");
    AddButton(m_fixed, m_makeAllVisible, L::kMakeAllVisibleBox, L"IDC_TEXT_OPTIONS_MAKE_ALL_VISIBLE");
    SetHelpTopic(L::kHelpPage);
    AddActionButtons(true, true, true);

    // No justification shows on until the logic chooses one.
    const int32_t justification = NewRadioGroup();
    // AddRadio must run before the connections below, which go through these pointers; until now
    // they are null.
    m_left = &AddRadio(m_fixed, justification, L::kLeftRadio, L"IDC_TEXT_OPTIONS_LEFT");
    m_center = &AddRadio(m_fixed, justification, L::kCenterRadio, L"IDC_TEXT_OPTIONS_CENTER");
    m_right = &AddRadio(m_fixed, justification, L::kRightRadio, L"IDC_TEXT_OPTIONS_RIGHT");

    using D = LXTextOptionsDlg;
    m_left->signal_clicked().connect(sigc::mem_fun(*this, &D::OnLeftClicked));
    m_center->signal_clicked().connect(sigc::mem_fun(*this, &D::OnCenterClicked));
    m_right->signal_clicked().connect(sigc::mem_fun(*this, &D::OnRightClicked));
    // The font button has no connection, so choosing a font calls nothing in this class.
    m_makeAllVisible.signal_clicked().connect(sigc::mem_fun(*this, &D::OnMakeAllVisibleClicked));
    m_backSwatch.signal_clicked().connect(sigc::mem_fun(*this, &D::OnBackColorPickerClicked));
    m_backCombo.signal_changed().connect(sigc::mem_fun(*this, &D::OnBackColorComboChanged));
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

// m_logic goes before the base class does, so the base has to let go of it here.
LXTextOptionsDlg::~LXTextOptionsDlg() {
    SetLogic(nullptr);
}

void LXTextOptionsDlg::OnLeftClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnJustification(L::kLeftRadio);
}

void LXTextOptionsDlg::OnCenterClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnJustification(L::kCenterRadio);
}

// Clicking the right-hand radio, for example, sends kRightRadio to the same logic method that
// serves the other two.
void LXTextOptionsDlg::OnRightClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnJustification(L::kRightRadio);
}

void LXTextOptionsDlg::OnMakeAllVisibleClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnMakeAllVisible();
}

void LXTextOptionsDlg::OnBackColorPickerClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnBackgroundSwatch();
}

// Runs for a selection made by code as well, since GTK does not tell the two apart; the test
// filters out those made while events are suppressed.
void LXTextOptionsDlg::OnBackColorComboChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnBackgroundPopup();
}
