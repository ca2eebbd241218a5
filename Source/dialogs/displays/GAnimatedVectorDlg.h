#pragma once
// The animated display's vector dialog logic: one of the three vectors (its name, scale factor, X and
// Y components as a column or a fixed number, colour and hidden switch) edited on a working copy that
// OK writes back, defined, into the options record.
//
// GUI thread only.

#include "core/GArrow.h"
#include "core/GXPlatformDlg.h"
#include "page/meters/SGUIAnimatedMeterDlgOptions.h"

#include <cstdint>

class GAnimatedVectorDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kNameEdit = 1340,
        kScaleEdit = 1341,
        kXComponentPopup = 1342,
        kYComponentPopup = 1343,
        kColorPopup = 1344,
        kColorSwatch = 1345,
        kFixedXEdit = 1350,
        kFixedXLabel = 1351,
        kFixedYEdit = 1352,
        kFixedYLabel = 1353,
        kHideCheck = 1360,
    };
    static constexpr uint32_t kHelpPage = 113;

    GAnimatedVectorDlg() = default;
    // The vector is numbered 1 to 3.
    void Initialize(SPlatformDialog* dialog, SGUIAnimatedMeterDlgOptions* record, int32_t vector);
    void SetControls() override;
    void GetControls() override;

    void OnXComponent();
    void OnYComponent();
    void OnFixedXChanged();
    void OnFixedYChanged();
    void OnNameChanged();
    void OnScaleChanged();
    void OnColorCombo();
    void OnColorPicker();
    void OnHideArrow();
    bool OnOK() override;
    void OnHelp() override;

private:
    SGUIAnimatedMeterDlgOptions::SVectorFlags* Flags() const;
    void ComponentChosen(int32_t popup, int32_t edit, int32_t label, bool& flag);
    // The chosen component of a pop-up: its text, empty when none is chosen.
    std::wstring Choice(int32_t popup) const;

    SGUIAnimatedMeterDlgOptions* fRecord = nullptr; // not owned
    int32_t fVector = 1;
    GArrow fWorking;
};
