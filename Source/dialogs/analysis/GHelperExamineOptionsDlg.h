#pragma once
// The examine box's options dialog logic: the readout's font name and size, on an
// SGUIHelperPointsTangentDlgOptions record. A size typed outside the standard sizes is kept within
// 8 to 72 points, and the user is told the size kept. A size field emptied where it showed the boxes'
// size is refused (an empty field leaves boxes of different sizes as they are).
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <string>
#include <vector>

struct SGUIHelperPointsTangentDlgOptions;

class GHelperExamineOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kFontPopup = 1946,
        kSizePopup = 1947, // a pop-up with an entry: a listed size or a typed one
    };
    static constexpr int32_t kSmallestSize = 8;
    static constexpr int32_t kLargestSize = 72;

    void Initialize(SPlatformDialog* dialog, SGUIHelperPointsTangentDlgOptions* record);
    bool OnOK() override;
    // A user change of a pop-up: its setting applies.
    void OnFont();
    void OnSize();

private:
    SGUIHelperPointsTangentDlgOptions* fRecord = nullptr; // not owned
    bool fOpenedWithSize = false;                         // the size field showed the boxes' size
};

// The standard font sizes of the font pop-ups, as whole-number texts: 8 to 72 points, 16 entries.
std::vector<std::wstring> GetStandardFontSizeTexts();
