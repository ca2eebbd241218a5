#pragma once
// The text annotation options dialog logic: the text options of the annotations, their edge, the
// number of their arrowheads and the arrowheads' axis and pointer type, on an
// SGUITextAnnotationDlgOptions record.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "page/text/GUITextAnnotation.h"

#include <cstdint>
#include <vector>

class GTextAnnotationOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kArrowheadPopup = 2737,
        kCenterRadio = 2738,
        kLeftRadio = 2739,
        kBackgroundPopup = 2740,
        kBackgroundSwatch = 2741,
        kEdgeColorPopup = 2742,
        kEdgeColorSwatch = 2743,
        kThicknessPopup = 2744,
        kFontNamePopup = 2745,
        kFontButton = 2746,
        kPointerPopup = 2747,
        kRightRadio = 2748,
        kRightYAxisBox = 2749,
        kShowEdgeBox = 2750,
    };
    static constexpr uint32_t kHelpPage = 65;
    static constexpr int32_t kMostArrowheadChoices = 9;

    void Initialize(SPlatformDialog* dialog, SGUITextAnnotationDlgOptions* options);
    bool OnOK() override;
    void OnHelp() override;

    void OnBackgroundPopup();
    void OnBackgroundSwatch();
    void OnEdgeColorPopup();
    void OnEdgeColorSwatch();
    void OnShowEdge();
    void OnArrowheadCount();
    void OnRightYAxis();
    void OnJustification(int32_t radio);

private:
    // The edge's colour and thickness are offered while they draw something: the edge (Show edge
    // ticked, or mixed) or the pointers of arrowheads, which take them too.
    void UpdateEdgeControls();

    SGUITextAnnotationDlgOptions* fOptions = nullptr; // not owned
    std::vector<int32_t> m_radioIDs;
};

// The texts of the thickness entries: hairline, then 1 to 6 points.
std::vector<std::wstring> GetThicknessPopupTexts();
