#pragma once
// The logic of the calculated-column dialog as a whole: its definition page (page 0) and its
// column-options page (page 1). OK validates both pages and shows the page of the first problem; an
// edit dialog opens on the page that showed when the last one was confirmed.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

class GCalcColumnDefPanel;
class GColumnOptionsPanel;
struct SCalcColumnDlgOptions;

// The page that showed when an edit dialog was last confirmed.
extern int32_t gLastCalcColumnOptsPage;

class GCalcColumnOptsDlg : public GXPlatformDlg {
public:
    GCalcColumnOptsDlg() = default;

    void Initialize(SPlatformDialog* dialog, SCalcColumnDlgOptions* options, GCalcColumnDefPanel* definition,
                    GColumnOptionsPanel* columnOptions);
    bool OnOK() override;
    void OnHelp() override;
    // The definition page's panel, where the floating menus' choices go.
    GCalcColumnDefPanel* GetDefinitionPanel() const { return m_definition; }

private:
    SCalcColumnDlgOptions* m_options = nullptr;     // not owned
    GCalcColumnDefPanel* m_definition = nullptr;    // not owned
    GColumnOptionsPanel* m_columnOptions = nullptr; // not owned
};
