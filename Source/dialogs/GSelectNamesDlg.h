#pragma once
// The select-names dialog's logic: one name (radio rows) or any number of names (check-box rows) from
// a list of any length, shown eight rows at a time beside a scroll bar. The rows are fixed controls
// refreshed from the list at the scroll offset.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <array>
#include <cstdint>
#include <vector>

struct SSelectNamesDlgOptions;

class GSelectNamesDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kFirstCheckRow = 2483,
        kHiddenButton = 2491,
        kPrompt = 2492,
        kScrollBar = 2493,
        kFirstRadioRow = 2494,
        kHelpButton = 2153,
        kOKButton = 10000,
        kRows = 8
    };

    void Initialize(SPlatformDialog* dialog, SSelectNamesDlgOptions* request);
    void UpdateRows();
    void OnScroll();
    // A row (0 to 7) was clicked.
    void OnToggleName(int32_t row);
    void OnHiddenButton();
    bool OnOK() override;
    void OnHelp() override;

    int32_t GetScrollOffset() const { return m_offset; }

private:
    void EnableOK();

    SSelectNamesDlgOptions* m_request = nullptr; // not owned
    std::vector<bool> m_chosen;
    int32_t m_offset = 0;
    std::array<int32_t, kRows> m_rowIDs{};
};
