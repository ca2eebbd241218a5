// The add-page dialog logic: the kind and position radios, the page settings shown and read back, the
// copy of the current page and OK.
#include "dialogs/pages/GAddNewPageDlg.h"

#include "app/SAddPageRequest.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/GDialogs.h"
#include "dialogs/pages/GPageOptionsDlg.h"

namespace {

// Shows the settings of a page to be added and gathers the user's choices into the caller's
// request. Initialize and OnCopyCurrent both go through ShowPageSettings, which fills the controls
// from a set of page options. The radio handlers then adjust which controls are open and which
// page number is shown. OnOK reads the controls back into m_newPageOptions, so the settings of a
// copied page also reach the request by way of the controls.
constexpr double kDefaultGraphPaperSpacing = 0.25;
// Caps the list built in Initialize, so that an index in the pop-up stays within the page's
// spacing table.
constexpr size_t kGraphPaperSpacingCount = 3;

} // namespace

// The radio groups are set up before anything is shown, since SetKind and SetPosition pass them to
// SetRadioGroup. With a null request the spacing list is still filled, but no settings are shown.
void GAddNewPageDlg::Initialize(SPlatformDialog* dialog, SAddPageRequest* request) {
    m_dialog = dialog;
    fRequest = request;
    m_kindRadios = {kBlankRadio, kStandardDefaultRadio, kCopyCurrentRadio};
    m_positionRadios = {kBeforeRadio, kAfterRadio};
    // The spacing entries, one for each width of the page's spacing table.
    std::vector<std::wstring> spacings;
    const uint32_t first = GetStringIndexByKey(L"IDSX_GRAPH_PAPER_WIDTH_SMALL");
    const uint32_t last = GetStringIndexByKey(L"IDSX_GRAPH_PAPER_WIDTH_LAST");
    // The last key is itself an entry here, so the loop includes it. With keys at 200 and 202, the
    // texts 200, 201 and 202 are added, and the size test ends the loop at three even if the range
    // is longer.
    for (uint32_t i = first; i <= last && spacings.size() < kGraphPaperSpacingCount; ++i)
        spacings.push_back(GetStringByIndex(i));
    OSSetPopupItems(m_dialog, kSpacingPopup, spacings, L"", -1);
    if (request != nullptr)
        ShowPageSettings(request->m_newPageOptions);
}

// Uses fRequest without testing it, so callers must do so first, as Initialize and OnCopyCurrent
// do. The kind and position come from the request, the rest from the page passed in, which need
// not be the request's new page.
void GAddNewPageDlg::ShowPageSettings(const SGPageDlgOptions& page) {
    const int32_t kind = fRequest->m_content;
    OSSetCheckState(m_dialog, kBlankRadio, kind == SAddPageRequest::kEmptyPage);
    OSSetCheckState(m_dialog, kStandardDefaultRadio, kind == SAddPageRequest::kPageForNewDataSet);
    OSSetCheckState(m_dialog, kCopyCurrentRadio, kind == SAddPageRequest::kCopyOfCurrentPage);
    OSSetCheckState(m_dialog, kBeforeRadio, !fRequest->m_bInsertAfter);
    OSSetCheckState(m_dialog, kAfterRadio, fRequest->m_bInsertAfter);

    OSSetControlText(m_dialog, kTitleText, page.m_title);
    // ShowPageNumber reads the position back from the Before radio, so the radios must already be
    // set; otherwise it would overwrite m_bInsertAfter with a stale choice.
    ShowPageNumber();

    // The pop-up is filled before a colour is selected in it, as the selection needs the entries
    // to be there.
    FillColorPopup(m_dialog, kBackColorPopup, false);
    OSSetColorButtonColor(m_dialog, kBackColorPicker, page.m_pageColor);
    SelectColorInPopup(m_dialog, kBackColorPopup, page.m_pageColor, false);
    FillColorPopup(m_dialog, kLineColorPopup, false);
    OSSetColorButtonColor(m_dialog, kLineColorPicker, page.m_graphPaperLineColor);
    SelectColorInPopup(m_dialog, kLineColorPopup, page.m_graphPaperLineColor, false);

    OSSetCheckState(m_dialog, kGraphPaperBox, page.m_bGraphPaper);
    OSSetPopupIndex(m_dialog, kSpacingPopup,
                    GPageOptionsDlg::GetIndexForGraphPaperWidth(page.m_graphPaperSpacing));
    OSEnableControl(m_dialog, kSpacingPopup, page.m_bGraphPaper);

    OSSetCheckState(m_dialog, kDisplayPageInfoBox, page.m_bDisplayPageInfo);
    OSEnableControl(m_dialog, kPageInfoText, page.m_bDisplayPageInfo);
    OSControlEnableHook(m_dialog, kPageInfoText, page.m_bDisplayPageInfo);
    OSSetControlText(m_dialog, kPageInfoText, page.m_pageInfo);
    // Brings the line colour controls and the labels into line with the graph paper box, which the
    // lines above do for the spacing pop-up alone.
    OnGraphPaper();
}

// Controls that depend on a tick box need both the permission to edit and the tick. With editing
// allowed and graph paper off, the box is open but its colour and spacing controls are locked;
// without permission all are locked, whatever the boxes say.
void GAddNewPageDlg::EnableEditing(bool editable) {
    for (int32_t id : {kBackColorPopup, kBackColorPicker, kTitleText, kGraphPaperBox})
        OSEnableControl(m_dialog, id, editable);
    const bool paper = editable && OSGetCheckState(m_dialog, kGraphPaperBox);
    for (int32_t id : {kLineColorPopup, kLineColorPicker, kSpacingPopup, kLineColorLabel, kSpacingLabel})
        OSEnableControl(m_dialog, id, paper);
    OSEnableControl(m_dialog, kDisplayPageInfoBox, editable);
    const bool info = editable && OSGetCheckState(m_dialog, kDisplayPageInfoBox);
    OSEnableControl(m_dialog, kPageInfoText, info);
    OSControlEnableHook(m_dialog, kPageInfoText, info);
}

void GAddNewPageDlg::ShowPageNumber() {
    if (fRequest == nullptr)
        return;
    // The radio is the source and the request follows it, so this method also stores the position,
    // not just the label.
    fRequest->m_bInsertAfter = !OSGetCheckState(m_dialog, kBeforeRadio);
    // A page put after page 5 becomes page 6, and one put before it takes the number 5.
    const uint32_t number = fRequest->m_currentPageOptions.m_pageNumber + (fRequest->m_bInsertAfter ? 1 : 0);
    OSSetControlText(m_dialog, kPageNumberLabel,
                     ReplaceAllInString(GetStringByKey(L"IDSX_PAGE_NUMBER"),
                                        GetStringByKey(L"IDSX_PAGE_NUMBER_SUB"),
                                        UnsignedLongToString(number)));
}

// Unlocks the controls that OnCopyCurrent may have locked. It does not refill them, so the
// settings of a copied page stay in place for editing. The kind itself is stored in OnOK.
void GAddNewPageDlg::SetKind(int32_t radio) {
    SetRadioGroup(m_dialog, m_kindRadios, radio);
    EnableEditing(true);
}

void GAddNewPageDlg::OnBlank() {
    SetKind(kBlankRadio);
}

void GAddNewPageDlg::OnStandardDefault() {
    SetKind(kStandardDefaultRadio);
}

void GAddNewPageDlg::OnCopyCurrent() {
    if (fRequest == nullptr)
        return;
    // Works on a copy, so the title mark does not alter the current page's options. An empty title
    // stays empty and does not become a lone mark.
    SGPageDlgOptions copy = fRequest->m_currentPageOptions;
    if (!copy.m_title.empty())
        copy.m_title += L"-" + GetStringByKey(L"IDSX_COPY");
    // Must precede ShowPageSettings, which ticks the kind radios from m_content.
    fRequest->m_content = SAddPageRequest::kCopyOfCurrentPage;
    ShowPageSettings(copy);
    OSSetCheckState(m_dialog, kBlankRadio, false);
    OSSetCheckState(m_dialog, kStandardDefaultRadio, false);
    OSSetCheckState(m_dialog, kCopyCurrentRadio, true);
    SetRadioGroup(m_dialog, m_kindRadios, kCopyCurrentRadio);
    // Locking comes last because ShowPageSettings opens controls again according to their boxes,
    // through OnGraphPaper among others.
    EnableEditing(false);
}

void GAddNewPageDlg::SetPosition(int32_t radio) {
    SetRadioGroup(m_dialog, m_positionRadios, radio);
    ShowPageNumber();
}

void GAddNewPageDlg::OnBefore() {
    SetPosition(kBeforeRadio);
}

void GAddNewPageDlg::OnAfter() {
    SetPosition(kAfterRadio);
}

// The text is stored before its length is checked, so the request holds an overlong title even
// when the result is false. A title of 128 characters passes and one of 129 is refused. Without a
// request there is nothing to check and the result is true.
bool GAddNewPageDlg::ReadTitle() {
    if (fRequest == nullptr)
        return true;
    std::wstring& title = fRequest->m_newPageOptions.m_title;
    OSGetControlText(m_dialog, kTitleText, title);
    if (title.size() <= kMaxTitleLength)
        return true;
    MessageBox(GetStringByKey(L"IDSX_WARNING_PAGETITLE_TOO_LONG"));
    OSSetFocus(m_dialog, kTitleText);
    return false;
}

void GAddNewPageDlg::OnTitleChanged() {
    ReadTitle();
}

void GAddNewPageDlg::OnGraphPaper() {
    const bool on = OSGetCheckState(m_dialog, kGraphPaperBox);
    for (int32_t id : {kLineColorPopup, kLineColorPicker, kSpacingPopup, kLineColorLabel, kSpacingLabel})
        OSEnableControl(m_dialog, id, on);
}

void GAddNewPageDlg::OnShowPageInfo() {
    const bool on = OSGetCheckState(m_dialog, kDisplayPageInfoBox);
    // The order differs by case: the text field must be enabled before it can take the focus, and
    // the focus must move to the title before the field is disabled, so that it does not stay on a
    // locked control.
    if (on) {
        OSEnableControl(m_dialog, kPageInfoText, true);
        OSSetFocus(m_dialog, kPageInfoText);
    } else {
        OSSetFocus(m_dialog, kTitleText);
        OSEnableControl(m_dialog, kPageInfoText, false);
    }
    OSControlEnableHook(m_dialog, kPageInfoText, on);
}

// The colour handlers change controls, not the request; OnOK reads both colours at the end. Each
// pop-up must be passed with its own picker.
void GAddNewPageDlg::OnBackColorCombo() {
    OnColorPopupChanged(m_dialog, kBackColorPopup, kBackColorPicker, false);
}

void GAddNewPageDlg::OnLineColorCombo() {
    OnColorPopupChanged(m_dialog, kLineColorPopup, kLineColorPicker, false);
}

void GAddNewPageDlg::OnBackColorPicker() {
    ChooseCustomColor(m_dialog, kBackColorPopup, kBackColorPicker, false);
}

void GAddNewPageDlg::OnLineColorPicker() {
    ChooseCustomColor(m_dialog, kLineColorPopup, kLineColorPicker, false);
}

bool GAddNewPageDlg::OnOK() {
    if (fRequest == nullptr)
        return true;
    SAddPageRequest& request = *fRequest;
    // Each radio overrides the stored kind when ticked. If none is ticked, the request keeps the
    // kind it had.
    if (OSGetCheckState(m_dialog, kBlankRadio))
        request.m_content = SAddPageRequest::kEmptyPage;
    if (OSGetCheckState(m_dialog, kStandardDefaultRadio))
        request.m_content = SAddPageRequest::kPageForNewDataSet;
    if (OSGetCheckState(m_dialog, kCopyCurrentRadio))
        request.m_content = SAddPageRequest::kCopyOfCurrentPage;
    request.m_bInsertAfter = OSGetCheckState(m_dialog, kAfterRadio);

    // A refused title does not end the method: the remaining settings are still read, and the
    // refusal is reported through the return value.
    const bool accepted = ReadTitle();
    SGPageDlgOptions& page = request.m_newPageOptions;
    page.m_bGraphPaper = OSGetCheckState(m_dialog, kGraphPaperBox);
    if (page.m_bGraphPaper) {
        // No spacing chosen keeps the page's spacing; one the table lacks becomes the standard width.
        const double chosen =
            GPageOptionsDlg::GetGraphPaperWidthForIndex(OSGetPopupIndex(m_dialog, kSpacingPopup));
        // For example, with nothing chosen and a page spacing that the table holds, the spacing
        // stays; if the table lacks it, 0.25 is stored. With graph paper off this block is skipped
        // and the spacing is left alone.
        if (chosen > 0.0)
            page.m_graphPaperSpacing = chosen;
        else if (GPageOptionsDlg::GetIndexForGraphPaperWidth(page.m_graphPaperSpacing) < 0)
            page.m_graphPaperSpacing = kDefaultGraphPaperSpacing;
    }
    GetColor(m_dialog, kBackColorPopup, kBackColorPicker, &page.m_pageColor, nullptr);
    GetColor(m_dialog, kLineColorPopup, kLineColorPicker, &page.m_graphPaperLineColor, nullptr);
    page.m_bDisplayPageInfo = OSGetCheckState(m_dialog, kDisplayPageInfoBox);
    OSGetControlText(m_dialog, kPageInfoText, page.m_pageInfo);
    return accepted;
}

void GAddNewPageDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
