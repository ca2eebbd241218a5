#pragma once
// The options dialog logic of ovals and rectangles: edge thickness, edge colour, interior colour and
// interior transparency, on an SGUIOvalAndRectDlgOptions record.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "page/shapes/SGUIOvalAndRectDlgOptions.h"

#include <cstdint>

class GOvalAndRectOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kThicknessPopup = 2344,
        kContentColorPopup = 2345,
        kContentColorSwatch = 2346,
        kEdgeColorPopup = 2347,
        kEdgeColorSwatch = 2348,
    };
    static constexpr uint32_t kOvalHelpPage = 13;
    static constexpr uint32_t kRectangleHelpPage = 14;

    void Initialize(SPlatformDialog* dialog, SGUIOvalAndRectDlgOptions* options);
    // Always closes; a thickness is written only when one is chosen.
    bool OnOK() override;
    void OnHelp() override;

    void OnEdgeColorCombo();
    void OnContentColorCombo();
    void OnEdgeColorPicker();
    void OnContentColorPicker();
    // A thickness chosen applies to every edited object.
    void OnThicknessPopup();

private:
    SGUIOvalAndRectDlgOptions* fOptions = nullptr; // not owned
};
