#pragma once
// The logic of the manual-column dialog as a whole: its definition page (page 0), its column-options
// page (page 1) and, for new columns, its data-sets page (page 2). OK validates the pages in that
// order and shows the page of the first problem; an edit dialog opens on the page that showed when
// the last one was confirmed.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

class GColumnOptionsPanel;
class GDataSetsPanel;
class GManualColumnDefPanel;
struct SColumnOptions;

// The page that showed when an edit dialog was last confirmed.
extern int32_t gLastManualColumnOptsPage;

class GManualColumnOptsDlg : public GXPlatformDlg {
public:
    GManualColumnOptsDlg() = default;

    // The pages are the dialog's; dataSets is null when the dialog has no data-sets page.
    void Initialize(SPlatformDialog* dialog, SColumnOptions* options, GManualColumnDefPanel* definition,
                    GColumnOptionsPanel* columnOptions, GDataSetsPanel* dataSets);
    bool OnOK() override;
    void OnHelp() override;

private:
    SColumnOptions* m_options = nullptr;            // not owned
    GManualColumnDefPanel* m_definition = nullptr;  // not owned
    GColumnOptionsPanel* m_columnOptions = nullptr; // not owned
    GDataSetsPanel* m_dataSets = nullptr;           // not owned
};
