#pragma once
// The maker's about box logic: three texts about the maker and a link to its web page.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

class GAboutKestromDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kAboutText = 1304,
        kMarketingText = 1305,
        kMoreInfoText = 1306,
        kWebLinkButton = 1307,
        kPicture = 2629,
    };

    GAboutKestromDlg() = default;

    void Initialize(SPlatformDialog* dialog);
    bool OnOK() override;
    // The application's about page.
    void OnHelp() override;
    // Opens the maker's web page.
    void OnWebLink();
};
