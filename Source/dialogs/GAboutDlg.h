#pragma once
// The application's about box logic: the name and version, the build date and time, the versions of
// the two device libraries, the runtime support folder and the credits. Nothing is read back.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <string>

class GAboutDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kISBNText = 1293,
        kApplicationNameText = 1294,
        kBuildDateTimeText = 1295,
        kCopyrightText = 1296,
        kDescriptionText = 1297,
        kLibraryVersionText = 1299,
        kOSSpecificText = 1300,
        kSupportFolderText = 1301,
        kTagLineText = 1302,
        kTICopyrightText = 1303,
        kWebLinkButton = 1308,
    };
    // Both about boxes open the same help page.
    static constexpr uint32_t kHelpPage = 18;

    GAboutDlg() = default;

    void Initialize(SPlatformDialog* dialog);
    bool OnOK() override;
    void OnHelp() override;
    // Opens the maker's web page.
    void OnWebLink();

    // The device-library line: the template with both libraries' versions (empty when one does not
    // answer) in place of its placeholders.
    static std::wstring GetLibraryVersionLine(const std::wstring& quinIOVersion,
                                              const std::wstring& zedIOVersion);
};

// Platform: the about boxes, run to their end (nothing comes back).
void OSAboutDialog();
void OSAboutKestromDialog();
