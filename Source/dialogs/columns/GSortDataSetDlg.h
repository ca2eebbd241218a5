#pragma once
// The sort dialog's logic: the column a data set is sorted by, eight radio rows at a time beside a
// scroll bar, and the direction. Exactly one column is chosen at any time, the first at the start.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <array>
#include <cstdint>
#include <vector>

struct SSortDataSetRecord;

class GSortDataSetDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kAscending = 2610,
        kDescending = 2611,
        kFirstRow = 1861,
        kScrollBar = 1869,
        kRows = 8,
        kHelpTopic = 29
    };

    void Initialize(SPlatformDialog* dialog, SSortDataSetRecord* record);
    void UpdateRows();
    void OnScroll();
    void SelectSortOption(int32_t row);
    bool OnOK() override;
    void OnHelp() override;

private:
    SSortDataSetRecord* m_record = nullptr; // not owned
    std::vector<bool> m_chosen;
    int32_t m_offset = 0;
    std::array<int32_t, kRows> m_rowIDs{};
};
