#pragma once
// The print options dialog logic: the footer and the printing settings of the preferences, edited in
// the caller's record. The rainbow box shows only while a Cartesian graph of the document draws a
// rainbow.
//
// GUI thread only.

#include "app/SPrintOptions.h"
#include "core/GXPlatformDlg.h"

#include <cstdint>

class GPrintOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kFooterComment = 1986,
        kFooterDate = 1987,
        kFooterFileName = 1988,
        kFooter = 1989,
        kFooterName = 1990,
        kFooterPageNumber = 1991,
        kFooterPageTitle = 1992,
        kAlwaysShow = 2433,
        kGridLinesBlack = 2434,
        kPrintRainbow = 2435,
    };
    static constexpr uint32_t kHelpPage = 32;

    GPrintOptionsDlg() : GXPlatformDlg(nullptr) {}
    void Initialize(SPlatformDialog* dialog, SPrintOptions* options);

    // The footer's controls follow its check box; their values stay.
    void OnFooterChanged();
    // Every control into the record, enabled or not, and the record into the preferences.
    bool OnOK() override;
    void OnHelp() override;

private:
    SPrintOptions* fOptions = nullptr; // not owned
};
