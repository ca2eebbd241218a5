#pragma once
// The logic of the column-options page: display, precision and error bars of a column, on the
// record it edits. So far it checks the error-bar constant and opens its help page.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

struct SColumnDisplayOptions;

class GColumnOptionsPanel : public GXPlatformDlg {
public:
    // The two flags choose the help page: the first topic 43, else the second topic 38, else 9.
    GColumnOptionsPanel(SPlatformDialog* dialog, SColumnDisplayOptions* options, bool firstHelp,
                        bool secondHelp);

    // The id of the control to correct (1510: the error-bar constant is not a finite number), or 0.
    int32_t ValidateOptions();
    void OnHelp() override;

    SColumnDisplayOptions* GetOptions() const { return m_options; }

private:
    SColumnDisplayOptions* m_options; // not owned
    bool fFirstHelp;
    bool fSecondHelp;
};
