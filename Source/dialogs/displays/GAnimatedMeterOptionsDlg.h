#pragma once
// The animated display's options dialog logic: the plane's limits and whether both axes share one
// scale, the background colour (with Transparent), the show switches, the footprints with their
// interval and the trace, on an SGUIAnimatedMeterDlgOptions record whose settings may be undecided
// (displays that differ). The point and the vectors are edited by their own dialogs, opened from the
// buttons of this one on the same record.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "page/meters/SGUIAnimatedMeterDlgOptions.h"

#include <cstdint>
#include <vector>

class GAnimatedMeterOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kArrow1Button = 1337,
        kArrow2Button = 1338,
        kArrow3Button = 1339,
        kAsymmetricRadio = 1346,
        kColorPopup = 1347,
        kColorSwatch = 1348,
        kFootprintIntervalEdit = 1358,
        kFootprintsCheck = 1359,
        kHMaxEdit = 1361,
        kHMaxLabel = 1362,
        kHMinEdit = 1363,
        kHMinLabel = 1364,
        kSetPointButton = 1367,
        kShowAxesCheck = 1368,
        kShowComponentsCheck = 1369,
        kShowNameCheck = 1370,
        kShowXYValueCheck = 1371,
        kSymmetricRadio = 1372,
        kTraceCheck = 1373,
        kVMaxEdit = 1374,
        kVMaxLabel = 1375,
        kVMinEdit = 1376,
        kVMinLabel = 1377,
    };
    static constexpr uint32_t kHelpPage = 113;

    GAnimatedMeterOptionsDlg() = default;
    void Initialize(SPlatformDialog* dialog, SGUIAnimatedMeterDlgOptions* record);
    // The vertical maximum only without a shared scale, the interval only with footprints, and each
    // vector once the one before it exists.
    void UpdateControls();

    void OnSymmetricSpace();
    void OnAsymmetricSpace();
    void OnArrow1();
    void OnArrow2();
    void OnArrow3();
    void OnSetPoint();
    void OnShowName();
    void OnShowComponents();
    void OnShowXYValue();
    void OnShowAxes();
    void OnTrace();
    void OnFootprints();
    void OnColorCombo();
    void OnColorPicker();
    void OnHMin();
    void OnHMax();
    void OnVMin();
    void OnVMax();
    void OnFootprintInterval();
    bool OnOK() override;
    void OnHelp() override;

private:
    void SetSymmetric(bool symmetric);
    void RunVector(int32_t vector);
    void ReadLimitText(int32_t id, bool& set, double& value);
    // Reads a limit field on OK: an empty text keeps the record's, a text that is no number is refused.
    bool ReadLimit(int32_t id, const wchar_t* errorKey, bool& set, double& value);
    bool Refuse(const wchar_t* key, int32_t id);

    SGUIAnimatedMeterDlgOptions* fRecord = nullptr; // not owned
    std::vector<int32_t> fRadioIDs;
};
