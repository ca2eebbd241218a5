#pragma once
// The text options dialog logic: justification, make all text visible, font (family, size and styles)
// and background of the selected text boxes, on an SGUITextDlgOptions record. A value the boxes do not share
// shows as undetermined and stays unapplied unless the user sets it.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "page/text/GUIText.h"

#include <cstdint>
#include <vector>

class GTextOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kCenterRadio = 2751,
        kBackgroundPopup = 2752,
        kBackgroundSwatch = 2753,
        kFontNamePopup = 2754,
        kFontButton = 2755,
        kLeftRadio = 2756,
        kMakeAllVisibleBox = 2757,
        kRightRadio = 2758,
    };
    static constexpr uint32_t kHelpPage = 12;

    void Initialize(SPlatformDialog* dialog, SGUITextDlgOptions* options);
    bool OnOK() override;
    void OnHelp() override;

    void OnBackgroundPopup();
    void OnBackgroundSwatch();
    void OnMakeAllVisible();
    void OnJustification(int32_t radio);

    // The font of a text record on a font button and back; the annotation dialog shares them.
    static void ShowFont(SPlatformDialog* dialog, int32_t id, const SGUITextDlgOptions& options);
    static void ReadFont(SPlatformDialog* dialog, int32_t id, SGUITextDlgOptions& options);

private:
    SGUITextDlgOptions* fOptions = nullptr; // not owned
    std::vector<int32_t> m_radioIDs;
};
