// The add-page dialog's window: its controls from the layout, the two radio groups, the signal
// connections and the handlers that pass each action on to the logic.
#include "Linux/gtk/dialogs/pages/LXAddNewPageDlg.h"

#include "app/SAddPageRequest.h"

#include <gtkmm/radiobutton.h>

namespace {

// The insert-symbol menu's first command number.
constexpr int32_t kInsertSymbolMenu = 4345;

} // namespace

// Places the controls, makes the two radio groups, connects the signals and then starts the logic
// on the request. The dialog keeps no reference to the request itself but hands its address to the
// logic, so the request must live as long as the dialog is in use.
LXAddNewPageDlg::LXAddNewPageDlg(SAddPageRequest& request) : LXDialog(true) {
    using D = GAddNewPageDlg;
    BeginLayout(m_fixed, L"IDD_ADD_PAGE");
    AddFrame(m_fixed, m_kindFrame, L"IDC_STATIC_GROUPIDD_ADD_PAGE140");
    AddFrame(m_fixed, m_positionFrame, L"IDC_STATIC_GROUPIDD_ADD_PAGE141");
    AddFrame(m_fixed, m_settingsFrame, L"IDC_STATIC_GROUPIDD_ADD_PAGE142");
    AddLabel(m_fixed, m_pageNumber, D::kPageNumberLabel, L"IDC_PAGE_OPTIONS_PAGE_NUMBER");
    AddLabel(m_fixed, m_titleLabel, 0, L"IDC_STATICIDD_ADD_PAGE254");
    AddEntry(m_fixed, m_title, D::kTitleText, L"IDC_ADD_PAGE_TITLE");
    AddLabel(m_fixed, m_colorLabel, 0, L"IDC_STATICIDD_ADD_PAGE255");
    AddSized(m_fixed, m_colorPicker, D::kBackColorPicker, L"IDC_ADD_PAGE_COLOR_PICKER");
    AddFixedHeight(m_fixed, m_colorCombo, D::kBackColorPopup, L"IDC_ADD_PAGE_COLOR_COMBO");
    AddFrame(m_fixed, m_graphPaperFrame, L"IDC_STATIC_GROUPIDD_ADD_PAGE143");
    // The graph paper controls are placed in m_fixed beside this frame, not inside it, so making
    // the frame insensitive greys the frame and its caption and leaves those controls usable.
    m_graphPaperFrame.set_sensitive(false);
    AddButton(m_fixed, m_graphPaper, D::kGraphPaperBox, L"IDC_ADD_PAGE_GRAPH_PAPER");
    AddLabel(m_fixed, m_lineColorLabel, D::kLineColorLabel, L"IDC_ADD_PAGE_LINE_COLOR");
    AddSized(m_fixed, m_graphColorPicker, D::kLineColorPicker, L"IDC_ADD_PAGE_GRAPH_COLOR_PICKER");
    AddFixedHeight(m_fixed, m_graphColorCombo, D::kLineColorPopup, L"IDC_ADD_PAGE_GRAPH_COLOR_COMBO");
    AddLabel(m_fixed, m_lineSpacingLabel, D::kSpacingLabel, L"IDC_ADD_PAGE_LINE_SPACING");
    AddFixedHeight(m_fixed, m_lineSpacing, D::kSpacingPopup, L"IDC_ADD_PAGE_GRAPH_PAPER_SPACING");
    AddButton(m_fixed, m_displayPageInfo, D::kDisplayPageInfoBox, L"IDC_ADD_PAGE_DISPLAY_PAGE_INFO");
    AddSized(m_fixed, m_pageInfo, D::kPageInfoText, L"IDC_ADD_PAGE_PAGE_INFO");
    AddSized(m_fixed, m_insertSymbol, D::kInsertSymbolButton, L"IDC_GENERIC_INSERT_SYMBOL1");
    // The image is a member, so it lives as long as the button that shows it.
    SetButtonImage(m_insertSymbol, m_insertSymbolImage, L"downarrow.png");

    SetHelpTopic(D::kHelpPage);
    AddActionButtons(true, true, true);

    // Two group numbers keep the choices independent: picking the copy radio turns off blank or
    // standard but leaves before or after as it was.
    const int32_t kind = NewRadioGroup();
    // The radio buttons are not members. AddRadio returns references, needed here only to connect
    // the signals further down.
    Gtk::RadioButton& blank = AddRadio(m_fixed, kind, D::kBlankRadio, L"IDC_ADD_PAGE_BLANK");
    Gtk::RadioButton& standard =
        AddRadio(m_fixed, kind, D::kStandardDefaultRadio, L"IDC_ADD_PAGE_STANDARD_DEFAULT");
    Gtk::RadioButton& copy = AddRadio(m_fixed, kind, D::kCopyCurrentRadio, L"IDC_ADD_PAGE_COPY_CURRENT");
    const int32_t position = NewRadioGroup();
    Gtk::RadioButton& before = AddRadio(m_fixed, position, D::kBeforeRadio, L"IDC_ADD_PAGE_BEFORE");
    Gtk::RadioButton& after = AddRadio(m_fixed, position, D::kAfterRadio, L"IDC_ADD_PAGE_AFTER");

    using Self = LXAddNewPageDlg;
    m_title.signal_changed().connect(sigc::mem_fun(*this, &Self::OnTitleChanged));
    m_colorPicker.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnColorPickerButton));
    m_colorCombo.signal_changed().connect(sigc::mem_fun(*this, &Self::OnColorComboChanged));
    m_graphPaper.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnGraphPaperButton));
    m_graphColorPicker.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnGraphColorPickerButton));
    m_graphColorCombo.signal_changed().connect(sigc::mem_fun(*this, &Self::OnGraphColorComboChanged));
    m_displayPageInfo.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnDisplayPageInfoButton));
    m_insertSymbol.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnInsertSymbolButton));
    blank.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnBlankButton));
    standard.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnStandardDefaultButton));
    copy.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnCopyCurrentButton));
    before.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnBeforeButton));
    after.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnAfterButton));

    // Has to precede Initialize, since showing all children afterwards would reveal any control
    // the logic had hidden.
    show_all_children();
    SetLogic(&m_logic);
    // The signals are already connected at this point, so values the logic sets here can reach the
    // handlers, and the check in Forward is what stops them.
    m_logic.Initialize(GetHandle(), &request);
}

LXAddNewPageDlg::~LXAddNewPageDlg() {
    // The logic is a member and goes before the LXDialog base does, so the base's pointer to it is
    // cleared first.
    SetLogic(nullptr);
}

// Takes a pointer to a logic method without arguments, so one check of IsSuppressingEvents serves
// all the plain handlers. For example, OnBlankButton passes OnBlank, which runs on m_logic only if
// the check lets it through.
void LXAddNewPageDlg::Forward(void (GAddNewPageDlg::*action)()) {
    if (!IsSuppressingEvents())
        (m_logic.*action)();
}

void LXAddNewPageDlg::OnBlankButton() {
    Forward(&GAddNewPageDlg::OnBlank);
}

void LXAddNewPageDlg::OnStandardDefaultButton() {
    Forward(&GAddNewPageDlg::OnStandardDefault);
}

void LXAddNewPageDlg::OnCopyCurrentButton() {
    Forward(&GAddNewPageDlg::OnCopyCurrent);
}

void LXAddNewPageDlg::OnBeforeButton() {
    Forward(&GAddNewPageDlg::OnBefore);
}

void LXAddNewPageDlg::OnAfterButton() {
    Forward(&GAddNewPageDlg::OnAfter);
}

void LXAddNewPageDlg::OnTitleChanged() {
    Forward(&GAddNewPageDlg::OnTitleChanged);
}

void LXAddNewPageDlg::OnColorPickerButton() {
    Forward(&GAddNewPageDlg::OnBackColorPicker);
}

// In this class a plain "Color" is the page background, and "GraphColor" is the colour of the
// graph paper lines; the logic calls them BackColor and LineColor.
void LXAddNewPageDlg::OnColorComboChanged() {
    Forward(&GAddNewPageDlg::OnBackColorCombo);
}

void LXAddNewPageDlg::OnGraphPaperButton() {
    Forward(&GAddNewPageDlg::OnGraphPaper);
}

void LXAddNewPageDlg::OnGraphColorPickerButton() {
    Forward(&GAddNewPageDlg::OnLineColorPicker);
}

void LXAddNewPageDlg::OnGraphColorComboChanged() {
    Forward(&GAddNewPageDlg::OnLineColorCombo);
}

void LXAddNewPageDlg::OnDisplayPageInfoButton() {
    Forward(&GAddNewPageDlg::OnShowPageInfo);
}

// Cannot go through Forward because the logic method takes arguments, so it repeats the check
// itself. The title's id is passed as the field that receives the symbol.
void LXAddNewPageDlg::OnInsertSymbolButton() {
    if (!IsSuppressingEvents())
        m_logic.SetupInsertSymbolPopup(kInsertSymbolMenu, 0, 0, GAddNewPageDlg::kTitleText);
}
