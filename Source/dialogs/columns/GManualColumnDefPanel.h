#pragma once
// The logic of the definition page of the manual-column dialog: long and short name, units (typed,
// or chosen from a sensor's unit conversions), protection, live readout, data type with its date or
// time format, the sensor's identify button and the values to generate. It edits the caller's record;
// the tabbed dialog (GManualColumnOptsDlg) validates it on OK.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>

struct SColumnOptions;

class GManualColumnDefPanel : public GXPlatformDlg {
public:
    // Control ids of the definition page.
    enum : int32_t {
        kLongName = 2275,
        kShortName = 2280,
        kUnits = 2284,
        kUnitsPopup = 2285,
        kUnitsLabel = 2286,
        kLongNameSymbol = 2037,
        kShortNameSymbol = 2041,
        kUnitsSymbol = 2042,
        kProtect = 2278,
        kShowLiveReadout = 2281,
        kDataType = 2270,
        kTimeFormat = 2282,
        kTimeFormatLabel = 2283,
        kSensorText = 2279,
        kIdentify = 2273,
        kGenerate = 2271,
        kGenerateType = 2272,
        kParameter1Label = 2265,
        kParameter2Label = 2267,
        kParameter3Label = 2269,
        kParameter1 = 2264,
        kParameter2 = 2266,
        kParameter3 = 2268,
        kNameStart = 2263,
        kCellCountLabel = 2277,
        kCellCount = 2276,
    };

    // The data types, as the data-type popup lists them.
    enum : int32_t { kNumeric = 0, kDate = 1, kDateAndTime = 2, kTimeOfDay = 3, kText = 4 };

    GManualColumnDefPanel() = default;

    void Initialize(SPlatformDialog* dialog, SColumnOptions* options);
    void SetControls() override;
    void GetControls() override;
    // After GetControls: 0 when the record passes its check, else the control to correct (its text
    // selected; after a refused wipe-out question the generate box, turned off).
    int32_t Validate();
    void OnHelp() override;
    // Entering the long name, short name or units field shows its insert-symbol button; leaving it
    // hides the button again. Other controls are ignored.
    void OnControlEnter(int32_t id) override;
    void OnControlLeave(int32_t id) override;

    void OnDataTypeChanged();
    void OnTimeFormatChanged();
    void OnProtectCheck();
    void OnGenerateCheck();
    void OnGenerateTypeChanged();
    void OnStartEdit();
    void OnEndEdit();
    void OnIncrementEdit();
    // Asks the sensor's interface to show itself, then has the brain follow it up with its poll.
    void OnIdentify();

private:
    void UpdateDataTypeControls(bool useDefaultFormat);
    void UpdateGenerateControls();
    void UpdateGenerateParameterControls(bool keepRecordValues);
    void ShowCellCount();
    void FillUnitChoices();
    double EditNumber(int32_t id) const;

    SColumnOptions* m_options = nullptr; // not owned
};
