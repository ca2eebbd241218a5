// The smart-sensor write dialog logic.
#include "dialogs/sensors/GBurnSmartSensorDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"

#include <algorithm>
#include <vector>

std::wstring GBurnSmartSensorDlg::PageRow(int32_t page, bool written) const {
    std::wstring name;
    if (written)
        name = ParenthesizeString(fRecord->m_pageName);
    else if (page >= 0 && static_cast<size_t>(page) < fRecord->m_pageNames.size())
        name = fRecord->m_pageNames[static_cast<size_t>(page)];
    const std::wstring row =
        ReplaceAllInString(GetStringByKey(L"IDSX_PAGE_NAME"), GetStringByKey(L"IDSX_PAGE_NAME_INDEX_SUB"),
                           UnsignedLongToString(static_cast<uint32_t>(std::max(page, 0))));
    return ReplaceAllInString(row, GetStringByKey(L"IDSX_PAGE_NAME_UNITS_SUB"), name);
}

void GBurnSmartSensorDlg::Initialize(SPlatformDialog* dialog, SBurnSmartSensorRecord* record) {
    m_dialog = dialog;
    fRecord = record;
    if (record == nullptr)
        return;
    // The count comes from the sensor's memory: no more pages than the memory holds.
    fCount = std::clamp(record->m_pageCount, 0, kMaxPages);
    const int32_t n = fCount;
    OSSetControlText(dialog, kWarning, GetStringByKey(L"IDSX_SENSOR_BURN_WARNING"));
    OSEnableControl(dialog, kNewPage, n < kMaxPages);
    OSEnableControl(dialog, kReplacePage, n > 1);
    // A full memory can only replace; one with no page to replace can only add.
    const bool add = n < kMaxPages && (record->m_pageToWrite >= n || n <= 1);
    OSSetCheckState(dialog, kNewPage, add);
    OSSetCheckState(dialog, kReplacePage, !add);
    OSEnableControl(dialog, kReplacePopup, !add);
    if (n < kMaxPages)
        OSSetControlText(dialog, kNewPage,
                         ReplaceAllInString(GetStringByKey(L"IDSX_ADD_PAGE"),
                                            GetStringByKey(L"IDSX_ADD_PAGE_SUB"),
                                            UnsignedLongToString(static_cast<uint32_t>(n))));
    std::vector<std::wstring> replaceable;
    for (int32_t page = 1; page < n; ++page)
        replaceable.push_back(PageRow(page, false));
    // Page 0 is never replaced: the proposal is kept to pages 1 and up.
    const int32_t replaced = std::clamp(std::min(record->m_pageToWrite, n - 1), 1, std::max(n - 1, 1));
    OSSetPopupItems(dialog, kReplacePopup, replaceable, std::wstring(),
                    replaceable.empty() ? -1 : replaced - 1);
    RefreshDefaultPages(record->m_defaultPage);
    std::wstring previous = GetStringByKey(L"IDSX_PREVIOUS_DEFAULT");
    if (record->m_previousDefault >= 0 && record->m_previousDefault < n)
        previous += ReplaceAllInString(GetStringByKey(L"IDSX_PREVIOUS_DEFAULT_MORE"),
                                       GetStringByKey(L"IDSX_PREVIOUS_DEFAULT_MORE_SUB"),
                                       PageRow(record->m_previousDefault, false));
    OSSetControlText(dialog, kPreviousDefault, previous);
}

void GBurnSmartSensorDlg::RefreshDefaultPages(int32_t select) {
    if (fRecord == nullptr)
        return;
    const bool add = OSGetCheckState(m_dialog, kNewPage);
    const int32_t highest = add ? fCount : fCount - 1;
    if (select == -1)
        select = OSGetPopupIndex(m_dialog, kDefaultPopup);
    if (select > highest)
        select = fRecord->m_previousDefault;
    const int32_t written = add ? fCount : OSGetPopupIndex(m_dialog, kReplacePopup) + 1;
    std::vector<std::wstring> rows;
    for (int32_t page = 0; page <= highest; ++page)
        rows.push_back(PageRow(page, page == written));
    OSSetPopupItems(m_dialog, kDefaultPopup, rows, std::wstring(),
                    select >= 0 && select <= highest ? select : -1);
}

void GBurnSmartSensorDlg::OnNewPage() {
    OSEnableControl(m_dialog, kReplacePopup, !OSGetCheckState(m_dialog, kNewPage));
    RefreshDefaultPages(fCount);
}

void GBurnSmartSensorDlg::OnReplacePage() {
    const bool replace = OSGetCheckState(m_dialog, kReplacePage);
    OSEnableControl(m_dialog, kReplacePopup, replace);
    if (replace)
        OSSetPopupIndex(m_dialog, kDefaultPopup, OSGetPopupIndex(m_dialog, kReplacePopup) + 1);
    RefreshDefaultPages(-1);
}

void GBurnSmartSensorDlg::OnChangeReplacedPage() {
    OSSetPopupIndex(m_dialog, kDefaultPopup, OSGetPopupIndex(m_dialog, kReplacePopup) + 1);
    RefreshDefaultPages(-1);
}

bool GBurnSmartSensorDlg::OnOK() {
    if (fRecord == nullptr)
        return true;
    const int32_t chosenDefault = OSGetPopupIndex(m_dialog, kDefaultPopup);
    if (OSGetCheckState(m_dialog, kNewPage)) {
        fRecord->m_defaultPage = chosenDefault;
        fRecord->m_pageToWrite = fCount;
        fRecord->m_pageCount = fCount + 1;
    } else if (OSGetCheckState(m_dialog, kReplacePage)) {
        const int32_t replaced = OSGetPopupIndex(m_dialog, kReplacePopup);
        fRecord->m_defaultPage = chosenDefault;
        // Without a page chosen the first replaceable one takes it: never page 0.
        fRecord->m_pageToWrite = std::max(replaced, 0) + 1;
    }
    return true;
}

void GBurnSmartSensorDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
