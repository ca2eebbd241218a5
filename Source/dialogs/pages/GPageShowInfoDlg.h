#pragma once
// The page information dialog logic: a page's information text shown once, with Help and OK. It edits
// nothing: OK always closes, and Help shows the page options' help page.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

class GPageShowInfoDlg : public GXPlatformDlg {
public:
    enum : int32_t { kPageInfoText = 2369 };
    static constexpr uint32_t kHelpPage = 15;

    bool OnOK() override;
    void OnHelp() override;
};
