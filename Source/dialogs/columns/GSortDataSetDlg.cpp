/*
 * Lets the user pick one column name through a window of eight radio rows that slides over the
 * record's whole list. The choice is kept as one flag per name, not in the rows, so scrolling a
 * chosen name out of view does not lose it. Initialize has to run first, since it sizes the flags
 * to the names and sets up the scroll bar. After that scrolling changes only the offset and a
 * click changes only the flags, and both repaint through UpdateRows. The record is written only on
 * OK.
 */
#include "dialogs/columns/GSortDataSetDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "data/SDataSetDlgOptions.h"

#include <algorithm>

void GSortDataSetDlg::Initialize(SPlatformDialog* dialog, SSortDataSetRecord* record) {
    m_dialog = dialog;
    m_record = record;
    // The row controls have consecutive IDs, 1861 to 1868, which end just before the scroll bar's
    // 1869; more rows would run into it.
    for (int32_t r = 0; r < kRows; ++r)
        m_rowIDs[static_cast<size_t>(r)] = kFirstRow + r;
    if (!record)
        return;
    OSSetDialogTitle(m_dialog, ReplaceAllInString(GetStringByKey(L"IDSX_SORT"),
                                                  GetStringByKey(L"IDSX_SORT_SUB"), record->m_dataSetName));
    OSSetCheckState(m_dialog, kAscending, record->m_bAscending);
    OSSetCheckState(m_dialog, kDescending, !record->m_bAscending);
    m_chosen.assign(record->m_columnNames.size(), false);
    if (!m_chosen.empty())
        m_chosen.front() = true;
    m_offset = 0;
    const int32_t count = static_cast<int32_t>(record->m_columnNames.size());
    // Twenty names give the range 0 to 19 with a page of 8; an empty list gives 0 to 0 instead of
    // a negative end.
    OSSetScrollRange(m_dialog, kScrollBar, 0, std::max(0, count - 1), kRows);
    OSShowControl(m_dialog, kScrollBar, count > kRows);
    UpdateRows();
}

void GSortDataSetDlg::UpdateRows() {
    if (!m_record)
        return;
    for (int32_t r = 0; r < kRows; ++r) {
        const int32_t id = m_rowIDs[static_cast<size_t>(r)];
        const int32_t index = m_offset + r;
        // With 20 names and an offset of 16, rows 0 to 3 show names 16 to 19 and rows 4 to 7 are
        // hidden.
        const bool inside = index >= 0 && static_cast<size_t>(index) < m_record->m_columnNames.size();
        if (inside) {
            OSSetControlText(m_dialog, id, m_record->m_columnNames[static_cast<size_t>(index)]);
            OSSetCheckState(m_dialog, id, m_chosen[static_cast<size_t>(index)]);
        }
        OSShowControl(m_dialog, id, inside);
        OSInvalidateControl(m_dialog, id);
    }
}

void GSortDataSetDlg::OnScroll() {
    m_offset = OSGetScrollPosition(m_dialog, kScrollBar);
    UpdateRows();
}

void GSortDataSetDlg::SelectSortOption(int32_t row) {
    // The argument is the visible row, 0 to 7, not a control ID: row 2 at offset 5 chooses name 7.
    // A row past the last name changes nothing.
    const int32_t index = m_offset + row;
    if (row < 0 || row >= kRows || index < 0 || static_cast<size_t>(index) >= m_chosen.size())
        return;
    std::fill(m_chosen.begin(), m_chosen.end(), false);
    m_chosen[static_cast<size_t>(index)] = true;
    UpdateRows();
}

bool GSortDataSetDlg::OnOK() {
    if (!m_record)
        return true;
    m_record->m_bAscending = OSGetCheckState(m_dialog, kAscending);
    // A sort without names keeps the record's column.
    auto first = std::find(m_chosen.begin(), m_chosen.end(), true);
    // Flags and names share their positions, so the name list must keep its size and order while
    // the dialog is open.
    if (first != m_chosen.end())
        m_record->m_sortColumnName = m_record->m_columnNames[static_cast<size_t>(first - m_chosen.begin())];
    return true;
}

void GSortDataSetDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}
