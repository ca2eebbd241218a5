#pragma once
// The Cartesian graph options dialog's shell: it answers OK and Help for the whole tabbed dialog
// (graph page and axes page) and remembers, for the rest of the run, the page shown at the last OK.
// The pages are GGraphCartesianOptsPanel and GGraphCartesianAxesPanel; all three share the opener's
// record and own nothing.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "page/graph/SGUIGraphCartesianMultiDlgOptions.h"

#include <cstdint>

class GGraphCartesianOptsDlg : public GXPlatformDlg {
public:
    enum : uint32_t { kNoHelpPage = 0, kGraphHelpPage = 1, kAxesHelpPage = 2 };
    enum : int32_t { kGraphPage = 0, kAxesPage = 1 };

    GGraphCartesianOptsDlg() : GXPlatformDlg(nullptr) {}
    // Takes the dialog and the record and shows the page last confirmed.
    void Initialize(SPlatformDialog* dialog, SGUIGraphCartesianMultiDlgOptions* options);

    // Runs the axes checks on the record the pages have just filled; a right axis left without
    // columns that the user agreed to turn off is turned off. On accepting, remembers the page shown.
    bool OnOK() override;
    void OnHelp() override;

    // The page shown when the dialog was last confirmed (0 until then).
    static int32_t GetLastOptionsPage();
    static void SetLastOptionsPage(int32_t page);

private:
    SGUIGraphCartesianMultiDlgOptions* mOptions = nullptr; // not owned
};
