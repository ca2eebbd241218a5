// The page options dialog logic over the platform's controls.
#include "dialogs/pages/GPageOptionsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/GDialogs.h"

#include <vector>

namespace {

// Edits one page's title, colour, information text and graph paper directly in the caller's
// record. Initialize fills the controls and then runs the two check box handlers, so that
// dependent controls start out enabled or disabled correctly. The colour handlers change controls
// only, whereas the title is read into the record at every change and again at OK. The spacing
// pop-up works by index into the table below, which must keep the order of the pop-up's texts.
constexpr double kGraphPaperWidths[] = {0.125, 0.25, 0.5};
constexpr int32_t kGraphPaperWidthCount = 3;

} // namespace

double GPageOptionsDlg::GetGraphPaperWidthForIndex(int32_t index) {
    // Index 1 gives 0.25; the -1 of a pop-up with no selection gives -1.0, which OnOK recognises
    // as no width.
    return index >= 0 && index < kGraphPaperWidthCount ? kGraphPaperWidths[index] : -1.0;
}

int32_t GPageOptionsDlg::GetIndexForGraphPaperWidth(double width) {
    // Exact comparison works here because 0.125, 0.25 and 0.5 are powers of two and have exact
    // binary values. A spacing of 0.3 matches none and gives -1.
    for (int32_t i = 0; i < kGraphPaperWidthCount; ++i)
        if (width == kGraphPaperWidths[i])
            return i;
    return -1;
}

void GPageOptionsDlg::Initialize(SPlatformDialog* dialog, SGPageDlgOptions* options) {
    m_dialog = dialog;
    fOptions = options;
    if (options == nullptr)
        return;
    OSSetControlText(m_dialog, kTitle, options->m_title);
    OSSetControlText(m_dialog, kPageNumber,
                     ReplaceAllInString(GetStringByKey(L"IDSX_PAGE_NUMBER"),
                                        GetStringByKey(L"IDSX_PAGE_NUMBER_SUB"),
                                        UnsignedLongToString(options->m_pageNumber)));
    FillColorPopup(m_dialog, kPageColorPopup, false);
    OSSetColorButtonColor(m_dialog, kPageColorPicker, options->m_pageColor);
    SelectColorInPopup(m_dialog, kPageColorPopup, options->m_pageColor, false);

    OSSetCheckState(m_dialog, kDisplayPageInfo, options->m_bDisplayPageInfo);
    OSSetControlText(m_dialog, kPageInfo, options->m_pageInfo);
    // Has to follow the setting of the check box, whose state it reads.
    OnDisplayPageInfoChanged();

    std::vector<std::wstring> widths;
    const uint32_t first = GetStringIndexByKey(L"IDSX_GRAPH_PAPER_WIDTH_SMALL");
    const uint32_t last = GetStringIndexByKey(L"IDSX_GRAPH_PAPER_WIDTH_LAST");
    // Stops at the last key or at three texts, whichever comes first, so that no entry lacks a
    // width in the table.
    for (uint32_t i = first; i <= last && widths.size() < kGraphPaperWidthCount; ++i)
        widths.push_back(GetStringByIndex(i));
    OSSetPopupItems(m_dialog, kSpacingPopup, widths, L"", -1);
    OSSetCheckState(m_dialog, kGraphPaper, options->m_bGraphPaper);
    // A spacing outside the table leaves the pop-up without a selection, and OnOK then keeps the
    // recorded value.
    OSSetPopupIndex(m_dialog, kSpacingPopup, GetIndexForGraphPaperWidth(options->m_graphPaperSpacing));

    FillColorPopup(m_dialog, kLineColorPopup, false);
    OSSetColorButtonColor(m_dialog, kLineColorPicker, options->m_graphPaperLineColor);
    SelectColorInPopup(m_dialog, kLineColorPopup, options->m_graphPaperLineColor, false);
    OnGraphPaperChanged();
}

void GPageOptionsDlg::OnGraphPaperChanged() {
    // Turning graph paper off disables these controls but does not clear them; OnOK still reads
    // the line colour.
    const bool on = OSGetCheckState(m_dialog, kGraphPaper);
    for (int32_t id : {kLineColorPicker, kLineColorPopup, kSpacingPopup, kSpacingLabel, kLineColorLabel})
        OSEnableControl(m_dialog, id, on);
}

void GPageOptionsDlg::OnDisplayPageInfoChanged() {
    OSEnableControl(m_dialog, kPageInfo, OSGetCheckState(m_dialog, kDisplayPageInfo));
}

bool GPageOptionsDlg::ReadTitle() {
    if (fOptions == nullptr)
        return true;
    // The text is stored before its length is tested, so the record holds a refused title as well.
    // A title of 128 wide characters passes and one of 129 is refused.
    OSGetControlText(m_dialog, kTitle, fOptions->m_title);
    if (fOptions->m_title.size() <= kMaxTitleLength)
        return true;
    MessageBox(GetStringByKey(L"IDSX_WARNING_PAGETITLE_TOO_LONG"));
    OSSetFocus(m_dialog, kTitle);
    return false;
}

void GPageOptionsDlg::OnTitleChanged() {
    // The result is not needed here: the warning and the focus are the whole response while
    // typing.
    ReadTitle();
}

void GPageOptionsDlg::OnPageColorPopup() {
    OnColorPopupChanged(m_dialog, kPageColorPopup, kPageColorPicker, false);
}

void GPageOptionsDlg::OnPageColorPicker() {
    ChooseCustomColor(m_dialog, kPageColorPopup, kPageColorPicker, false);
}

void GPageOptionsDlg::OnLineColorPopup() {
    OnColorPopupChanged(m_dialog, kLineColorPopup, kLineColorPicker, false);
}

void GPageOptionsDlg::OnLineColorPicker() {
    ChooseCustomColor(m_dialog, kLineColorPopup, kLineColorPicker, false);
}

bool GPageOptionsDlg::OnOK() {
    if (fOptions == nullptr)
        return true;
    // The result is kept rather than returned at once, so the remaining settings are still read
    // when the title is refused.
    const bool titleAccepted = ReadTitle();
    GetColor(m_dialog, kPageColorPopup, kPageColorPicker, &fOptions->m_pageColor, nullptr);
    fOptions->m_bDisplayPageInfo = OSGetCheckState(m_dialog, kDisplayPageInfo);
    OSGetControlText(m_dialog, kPageInfo, fOptions->m_pageInfo);
    fOptions->m_bGraphPaper = OSGetCheckState(m_dialog, kGraphPaper);
    // Graph paper on with no spacing chosen (a spacing the pop-up does not offer) keeps the spacing.
    const double width = GetGraphPaperWidthForIndex(OSGetPopupIndex(m_dialog, kSpacingPopup));
    // With graph paper off the spacing is left alone, whatever the pop-up shows.
    if (fOptions->m_bGraphPaper && width > 0.0)
        fOptions->m_graphPaperSpacing = width;
    GetColor(m_dialog, kLineColorPopup, kLineColorPicker, &fOptions->m_graphPaperLineColor, nullptr);
    return titleAccepted;
}

void GPageOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
