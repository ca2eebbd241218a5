#pragma once
// The page options dialog logic: a page's title, colour, page information and graph paper, edited in
// the caller's record. The title holds at most 128 characters: a longer one is reported at every
// change and refused at OK.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "page/SGPageDlgOptions.h"

#include <cstdint>

class GPageOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kLineColorLabel = 2370,
        kSpacingLabel = 2371,
        kPageColorPopup = 2372,
        kPageColorPicker = 2373,
        kDisplayPageInfo = 2374,
        kLineColorPopup = 2375,
        kLineColorPicker = 2376,
        kGraphPaper = 2377,
        kSpacingPopup = 2378,
        kPageInfo = 2379,
        kPageNumber = 2380,
        kTitle = 2381,
    };
    static constexpr uint32_t kHelpPage = 15;
    static constexpr size_t kMaxTitleLength = 128;

    GPageOptionsDlg() : GXPlatformDlg(nullptr) {}
    void Initialize(SPlatformDialog* dialog, SGPageDlgOptions* options);

    void OnGraphPaperChanged();
    void OnDisplayPageInfoChanged();
    void OnTitleChanged();
    void OnPageColorPopup();
    void OnPageColorPicker();
    void OnLineColorPopup();
    void OnLineColorPicker();
    // False, with the title focused, while the title is too long.
    bool OnOK() override;
    void OnHelp() override;

    // The graph-paper spacings of the pop-up's entries 0, 1 and 2 (page units); -1 for another index.
    static double GetGraphPaperWidthForIndex(int32_t index);
    // The entry of a spacing equal to one of the three; -1 (no entry) for any other value.
    static int32_t GetIndexForGraphPaperWidth(double width);

private:
    // Reads the title into the record; false, after the warning, when it is too long.
    bool ReadTitle();

    SGPageDlgOptions* fOptions = nullptr; // not owned
};
