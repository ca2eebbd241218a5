// The firmware-update window's logic: its rows, their redraw and the scroll bar.
#include "dialogs/devices/GFirmwareUpdateDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"

#include <algorithm>

namespace {
constexpr char kSourceFile[] = "GFirmwareUpdateDlg.cpp";

// Clears a flag when the scope ends, however it ends.
class StFlag {
public:
    explicit StFlag(bool& flag) : fFlag(flag) { fFlag = true; }
    ~StFlag() { fFlag = false; }
    StFlag(const StFlag&) = delete;
    StFlag& operator=(const StFlag&) = delete;

private:
    bool& fFlag;
};
} // namespace

void GFirmwareUpdateDlg::SetWindow(SPlatformDialog* window) {
    SetPlatformDialog(window);
    if (m_dialog == nullptr)
        return;
    SetScrollRange();
    OSEnableControl(m_dialog, kCloseButton, false);
}

void GFirmwareUpdateDlg::AddDevice(const SFirmwareProgress& record) {
    m_rows.push_back(record);
}

void GFirmwareUpdateDlg::UpdateDeviceStatus(const SFirmwareProgress& record) {
    // The newest row of the source: a source updated again shows in the row of this run.
    auto row = std::find_if(m_rows.rbegin(), m_rows.rend(),
                            [&record](const SFirmwareProgress& r) { return r.m_source == record.m_source; });
    if (row == m_rows.rend())
        return;
    *row = record;
    Refresh();
}

void GFirmwareUpdateDlg::SetScrollRange() {
    if (m_dialog == nullptr)
        return;
    // With a page of 0 the bar's positions run to one past the upper bound.
    const int32_t rows = static_cast<int32_t>(std::min<size_t>(m_rows.size(), INT32_MAX));
    OSSetScrollRange(m_dialog, kScrollBar, 0, std::max(rows - kVisibleRows, 0), 0);
}

void GFirmwareUpdateDlg::Refresh() {
    if (m_refreshing) {
        m_drawAgain = true;
        return;
    }
    if (m_dialog == nullptr)
        return;
    StFlag refreshing(m_refreshing);
    m_drawAgain = false;
    DrawRows();
    // The new texts and fractions are drawn at once.
    OSProcessPendingEvents();
    // A status update handled among those events is drawn here, once.
    if (m_drawAgain)
        DrawRows();
    m_drawAgain = false;
}

void GFirmwareUpdateDlg::DrawRows() {
    const int32_t first = std::max(OSGetScrollPosition(m_dialog, kScrollBar), 0);
    if (!m_rows.empty())
        SetScrollRange();
    for (int32_t k = 0; k < kVisibleRows; ++k) {
        const size_t r = static_cast<size_t>(first) + static_cast<size_t>(k);
        const bool shown = r < m_rows.size();
        if (shown) {
            const SFirmwareProgress& row = m_rows[r];
            OSSetControlText(m_dialog, kStatusFirst + k, row.m_title);
            OSSetControlText(m_dialog, kInfoFirst + k, row.m_message);
            if (row.m_maximum == 0)
                Trace(L"A firmware progress row has a total of 0", kSourceFile, "Refresh", __LINE__);
            const uint32_t done = static_cast<uint32_t>(std::max(row.m_value, 0));
            // 0 of 0 shows empty, more than 0 of 0 full (the platform clamps the fraction).
            OSSetProgressBarFraction(m_dialog, kProgressFirst + k,
                                     static_cast<double>(done) / static_cast<double>(row.m_maximum));
            OSSetControlText(m_dialog, kProgressFirst + k, UnsignedLongToString(done));
        }
        OSShowControl(m_dialog, kStatusFirst + k, shown);
        OSShowControl(m_dialog, kProgressFirst + k, shown);
        OSShowControl(m_dialog, kInfoFirst + k, shown);
    }
    const bool scrolls = m_rows.size() > static_cast<size_t>(kVisibleRows);
    if (!scrolls)
        OSSetScrollPosition(m_dialog, kScrollBar, 0);
    OSShowControl(m_dialog, kScrollBar, scrolls);
}

void GFirmwareUpdateDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
