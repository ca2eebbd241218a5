#pragma once
// The logic of the firmware-update window: one row per device being updated, each a copy of the
// brain's progress record of its source (title, message, bytes done of total), four rows visible at a
// time under a vertical scroll bar, and a close button that stays disabled while updates run.
//
// GUI thread only. The window is shown, not run: nothing here waits for it to close.

#include "collect/brain/SFirmwareProgress.h"
#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <vector>

class GFirmwareUpdateDlg : public GXPlatformDlg {
public:
    // Control ids of the window's layout: row k (0 to 3) has its status label (the title) at
    // kStatusFirst + k, its bar at kProgressFirst + k and its information label (the message) at
    // kInfoFirst + k.
    enum : int32_t {
        kInfoFirst = 2002,
        kProgressFirst = 2007,
        kScrollBar = 2011,
        kStatusFirst = 2012,
        kCloseButton = 10000,
    };
    static constexpr int32_t kVisibleRows = 4;
    static constexpr uint32_t kHelpPage = 111;

    GFirmwareUpdateDlg() = default;

    // Attaches the platform window: the scroll range for the rows so far, the close button disabled.
    void SetWindow(SPlatformDialog* window);
    // A row for a device being updated, appended after the rows of earlier runs; not drawn until the
    // next refresh.
    void AddDevice(const SFirmwareProgress& record);
    // Copies the record into the newest row of its source and redraws; a record of a source without a
    // row changes nothing. Reached again from inside a redraw (the pending events it handles), the
    // copy is taken and the running redraw draws once more instead of nesting.
    void UpdateDeviceStatus(const SFirmwareProgress& record);
    // Draws the four visible rows from the scroll position, then shows or hides the scroll bar.
    void Refresh();
    // Positions 0 to max(rows - 3, 1): the last one shows the last three rows.
    void SetScrollRange();

    bool OnOK() override { return true; }
    void OnHelp() override;

    const std::vector<SFirmwareProgress>& GetRows() const { return m_rows; }

private:
    void DrawRows();

    std::vector<SFirmwareProgress> m_rows;
    bool m_refreshing = false;
    bool m_drawAgain = false;
};
