// The text appearance window: layout of its three forms and the relays to its logic.
#include "Linux/gtk/dialogs/pages/LXAppearanceDlg.h"

#include "page/STextAppearance.h"

// Builds the appearance window from a layout description, so that one class serves several forms.
// The public constructor names the standard layout and hands over to the protected one, which
// derived windows call with their own names. User actions then go through the handlers to m_logic,
// unless the dialog is suppressing events.
LXAppearanceDlg::LXAppearanceDlg(STextAppearance& record)
    : LXAppearanceDlg(record, SLayout{L"IDD_APPEARANCE", L"IDC_STATIC_GROUPIDD_APPEARANCE98",
                                      L"IDC_STATIC_GROUPIDD_APPEARANCE99", true}) {}

// Does all the work, including starting the logic, before a derived constructor's body runs, so a
// control added there would come too late for Initialize.
LXAppearanceDlg::LXAppearanceDlg(STextAppearance& record, const SLayout& layout) : LXDialog(true) {
    using G = GAppearanceDlg;
    BeginLayout(m_fixed, layout.resource);
    AddFrame(m_fixed, m_fontFrame, layout.fontFrame);
    AddFixedHeight(m_fixed, m_font, G::kFontButton, L"IDC_APPEARANCE_FONT_BUTTON");
    AddFrame(m_fixed, m_colorFrame, layout.colorFrame);
    AddLabel(m_fixed, m_colorCaption, G::kColorLabel, L"IDC_TEXT_STATIC_COLOR");
    AddSized(m_fixed, m_colorSwatch, G::kColorSwatch, L"IDC_APPEARANCE_COLOR_PICKER");
    AddFixedHeight(m_fixed, m_colorList, G::kColorPopup, L"IDC_APPEARANCE_COLOR_COMBO");
    // Without a background the three members still exist as widgets but are never placed, and the
    // logic then finds no controls under their ids.
    if (layout.background) {
        AddLabel(m_fixed, m_backCaption, G::kBackColorLabel, L"IDC_TEXT_STATIC_COLOR2");
        AddSized(m_fixed, m_backSwatch, G::kBackColorSwatch, L"IDC_APPEARANCE_COLOR_PICKER_BACK");
        AddFixedHeight(m_fixed, m_backList, G::kBackColorPopup, L"IDC_APPEARANCE_COLOR_COMBO_BACK");
    }
    // The first flag is false and no help topic is set, as this window has only Cancel and OK.
    AddActionButtons(false, true, true);
    m_colorSwatch.signal_clicked().connect(sigc::mem_fun(*this, &LXAppearanceDlg::OnColorPickerButton));
    m_colorList.signal_changed().connect(sigc::mem_fun(*this, &LXAppearanceDlg::OnColorComboChanged));
    // Must follow the same condition as the placing above.
    if (layout.background) {
        m_backSwatch.signal_clicked().connect(
            sigc::mem_fun(*this, &LXAppearanceDlg::OnColorPickerBackButton));
        m_backList.signal_changed().connect(sigc::mem_fun(*this, &LXAppearanceDlg::OnColorComboBackChanged));
    }
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

LXAppearanceDlg::~LXAppearanceDlg() {
    SetLogic(nullptr);
}

void LXAppearanceDlg::OnColorPickerButton() {
    if (!IsSuppressingEvents())
        m_logic.OnColorPicker();
}

void LXAppearanceDlg::OnColorComboChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnColorCombo();
}

void LXAppearanceDlg::OnColorPickerBackButton() {
    if (!IsSuppressingEvents())
        m_logic.OnBackColorPicker();
}

void LXAppearanceDlg::OnColorComboBackChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnBackColorCombo();
}
