#pragma once
// The legend box's options dialog logic: the font name and size through the dialog's font button, on
// an SGUIHelperLegendDlgOptions record. The logic also serves a font-name and a size pop-up that this
// platform's layout does not have (calls on them do nothing); the font button decides.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

struct SGUIHelperLegendDlgOptions;

class GHelperLegendOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kFontPopup = 2185,
        kFontButton = 2186,
        kSizePopup = 2187,
    };

    void Initialize(SPlatformDialog* dialog, SGUIHelperLegendDlgOptions* record);
    bool OnOK() override;
    // A user change of a pop-up: its setting applies.
    void OnFont();
    void OnSize();

private:
    SGUIHelperLegendDlgOptions* fRecord = nullptr; // not owned
};
