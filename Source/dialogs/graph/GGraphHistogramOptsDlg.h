#pragma once
// The histogram graph options dialog: two pages (GGraphHistogramOptsPanel, the graph;
// GGraphHistogramAxesPanel, bins and counts) over one SGUIGraphHistogramOptions record. This shell
// checks the record on OK and opens the help page of the page shown; the page shown at the last OK
// is remembered for the rest of the run.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

struct SGUIGraphHistogramOptions;

class GGraphHistogramOptsDlg : public GXPlatformDlg {
public:
    static constexpr uint32_t kGraphHelpPage = 6;
    static constexpr uint32_t kBinsHelpPage = 7;

    GGraphHistogramOptsDlg(SPlatformDialog* dialog, SGUIGraphHistogramOptions* record)
        : GXPlatformDlg(dialog), fRecord(record) {}
    bool OnOK() override;
    void OnHelp() override;

    // The page shown at the last OK (0 until then); the dialog opens on it.
    static int32_t GetLastPage();
    static void SetLastPage(int32_t page);

private:
    SGUIGraphHistogramOptions* fRecord; // not owned
};
