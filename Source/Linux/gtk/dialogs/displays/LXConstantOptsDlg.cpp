// The parameter controls' options window: its controls from the layout and their handlers.
#include "Linux/gtk/dialogs/displays/LXConstantOptsDlg.h"

namespace {

using L = GConstantOptsDlg;
// The captions of the two colours: ids of their own, so the logic may grey them.
constexpr int32_t kTextColorLabel = 2759;
// Differs from the text caption's 2759, so one colour caption can be greyed without the other.
constexpr int32_t kBackColorLabel = 2760;

} // namespace

// Places the controls, connects them, shows them and then has the logic fill them from the
// caller's record. Text and background colour get parallel sets of caption, swatch and list, with
// separate ids throughout, so the logic can treat the two colours independently.
LXConstantOptsDlg::LXConstantOptsDlg(SGUIConstantDlgOptions& record) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_CONSTANT_OPTS");
    AddFrame(m_fixed, m_constantFrame, L"IDC_STATIC_GROUPIDD_CONSTANT_OPTS93");
    AddFixedHeight(m_fixed, m_constant, L::kConstantPopup, L"IDC_PARAMETER_CONTROL_COMBO");
    AddButton(m_fixed, m_edit, L::kEditConstantsButton, L"IDC_PARAMETER_CONTROL_EDIT_BN");
    // These three captions share the id 0, so the logic cannot pick one out by number, in contrast
    // to the two colour captions.
    AddLabel(m_fixed, m_valueCaption, 0, L"IDC_STATICIDD_CONSTANT_OPTS171");
    AddLabel(m_fixed, m_placesCaption, 0, L"IDC_STATICIDD_CONSTANT_OPTS172");
    AddLabel(m_fixed, m_incrementCaption, 0, L"IDC_STATICIDD_CONSTANT_OPTS173");
    AddEntry(m_fixed, m_value, L::kValueEdit, L"IDC_PARAMETER_CONTROL_VALUE_ED");
    AddFixedHeight(m_fixed, m_places, L::kPlacesPopup, L"IDC_PARAMETER_CONTROL_PLACES_COMBO");
    AddEntry(m_fixed, m_increment, L::kIncrementEdit, L"IDC_PARAMETER_CONTROL_INCREMENT_ED");
    AddFrame(m_fixed, m_fontFrame, L"IDC_STATIC_GROUPIDD_CONSTANT_OPTS94");
    AddFixedHeight(m_fixed, m_font, L::kFontButton, L"IDC_PARAMETER_CONTROL_FONT_BUTTON");
    AddFrame(m_fixed, m_colorFrame, L"IDC_STATIC_GROUPIDD_CONSTANT_OPTS95");
    AddLabel(m_fixed, m_textColorCaption, kTextColorLabel, L"IDC_TEXT_STATIC_COLOR");
    AddSized(m_fixed, m_textSwatch, L::kTextColorPicker, L"IDC_PARAMETER_CONTROL_COLOR_PICKER");
    AddFixedHeight(m_fixed, m_textCombo, L::kTextColorPopup, L"IDC_PARAMETER_CONTROL_COLOR_COMBO");
    AddLabel(m_fixed, m_backColorCaption, kBackColorLabel, L"IDC_TEXT_STATIC_COLOR2");
    AddSized(m_fixed, m_backSwatch, L::kBackColorPicker, L"IDC_PARAMETER_CONTROL_BACKCOLOR_PICKER");
    AddFixedHeight(m_fixed, m_backCombo, L::kBackColorPopup, L"IDC_PARAMETER_CONTROL_BACKCOLOR_COMBO");
    AddActionButtons(true, true, true);
    SetHelpTopic(L::kHelpPage);

    using D = LXConstantOptsDlg;
    // m_font gets no connection in this block, so picking a font makes no call into the logic at
    // that moment.
    m_constant.signal_changed().connect(sigc::mem_fun(*this, &D::OnParameterComboChanged));
    m_edit.signal_clicked().connect(sigc::mem_fun(*this, &D::OnEditButton));
    m_value.signal_changed().connect(sigc::mem_fun(*this, &D::OnValueChanged));
    m_places.signal_changed().connect(sigc::mem_fun(*this, &D::OnPlacesComboChanged));
    m_increment.signal_changed().connect(sigc::mem_fun(*this, &D::OnIncrementChanged));
    m_textSwatch.signal_clicked().connect(sigc::mem_fun(*this, &D::OnColorPickerButton));
    m_textCombo.signal_changed().connect(sigc::mem_fun(*this, &D::OnColorComboChanged));
    m_backSwatch.signal_clicked().connect(sigc::mem_fun(*this, &D::OnBackColorPickerButton));
    m_backCombo.signal_changed().connect(sigc::mem_fun(*this, &D::OnBackColorComboChanged));
    // Kept ahead of Initialize so that a control hidden there stays hidden.
    show_all_children();
    SetLogic(&m_logic);
    // Runs with the signals already connected, so text and selections set during the filling can
    // arrive at the handlers below like user input.
    m_logic.Initialize(GetHandle(), &record);
}

LXConstantOptsDlg::~LXConstantOptsDlg() {
    // Members die before the base class does, so LXDialog has to drop its pointer to m_logic in
    // this body.
    SetLogic(nullptr);
}

// Value, places and increment belong to the chosen constant, so a change here concerns those three
// controls too. Writing them from code would emit their own changed signals, which the same
// suppression test can hold back.
void LXConstantOptsDlg::OnParameterComboChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnConstantCombo();
}

void LXConstantOptsDlg::OnEditButton() {
    if (!IsSuppressingEvents())
        m_logic.OnEditConstants();
}

// Sees every intermediate text: replacing 5 by 12 with the keyboard can pass through an empty
// entry and "1" before "12".
void LXConstantOptsDlg::OnValueChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnValueEdit();
}

void LXConstantOptsDlg::OnPlacesComboChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnPlacesCombo();
}

void LXConstantOptsDlg::OnIncrementChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnIncrementEdit();
}

// The handlers named plain Color serve the text colour and those named BackColor the background;
// crossing them would compile, since all the logic's methods are called without arguments.
void LXConstantOptsDlg::OnColorPickerButton() {
    if (!IsSuppressingEvents())
        m_logic.OnTextColorPicker();
}

void LXConstantOptsDlg::OnColorComboChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnTextColorPopup();
}

void LXConstantOptsDlg::OnBackColorPickerButton() {
    if (!IsSuppressingEvents())
        m_logic.OnBackColorPicker();
}

// Takes the background list alone, so the logic knows from the method called which of the two
// colours changed.
void LXConstantOptsDlg::OnBackColorComboChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnBackColorPopup();
}
