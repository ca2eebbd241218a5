#pragma once
// The animated display's point dialog logic: which column drives the point's X and Y, or a fixed
// number for either, and whether the point is drawn in the movie. It writes the options record of the
// display's options dialog as the user acts.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "page/meters/SGUIAnimatedMeterDlgOptions.h"

#include <cstdint>

class GAnimatedPointDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kDrawInMovieCheck = 1349,
        kFixedXEdit = 1354,
        kFixedXLabel = 1355,
        kFixedYEdit = 1356,
        kFixedYLabel = 1357,
        kXComponentPopup = 1365,
        kYComponentPopup = 1366,
    };
    static constexpr uint32_t kHelpPage = 113;

    GAnimatedPointDlg() = default;
    void Initialize(SPlatformDialog* dialog, SGUIAnimatedMeterDlgOptions* record);
    void SetControls() override;
    void GetControls() override;
    // Drawing in the movie needs both coordinates from columns of video-analysis data.
    void UpdateDrawInMovie();

    void OnXComponent();
    void OnYComponent();
    void OnFixedX();
    void OnFixedY();
    void OnDrawInMovie();
    bool OnOK() override;
    void OnHelp() override;

private:
    void ChooseComponent(bool x);
    void ReadFixed(bool x);

    SGUIAnimatedMeterDlgOptions* fRecord = nullptr; // not owned
};
