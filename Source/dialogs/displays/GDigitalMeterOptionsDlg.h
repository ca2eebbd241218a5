#pragma once
// The digital meter's options dialog logic: the column pop-up with the column's units beside the alarm
// value, the short-name and black-text boxes, the text font, the background colour (with Transparent)
// and the alarm (on or off, above or below a value, with or without sound), on an
// SGUIDigitalMeterDlgOptions record whose settings may be undecided (meters that differ).
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "page/meters/SGUIDigitalMeterDlgOptions.h"

#include <cstdint>
#include <vector>

class GDigitalMeterOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kAlarmAboveRadio = 2312,
        kAlarmBelowRadio = 2313,
        kAlarmSoundCheck = 2314,
        kAlarmLabel = 2315,
        kAlarmUnitsLabel = 2316,
        kAlarmValueEdit = 2317,
        kEnableAlarmsCheck = 2318,
        kBlackTextCheck = 2319,
        kBoldCheck = 2320,
        kBackColorPopup = 2321,
        kBackColorSwatch = 2322,
        kColumnPopup = 2323,
        kFontNamePopup = 2324,
        kFontButton = 2325,
        kItalicCheck = 2326,
        kShortNameCheck = 2327,
        kColorLabel = 2760,
    };
    static constexpr uint32_t kHelpPage = 75;

    GDigitalMeterOptionsDlg() = default;
    void Initialize(SPlatformDialog* dialog, SGUIDigitalMeterDlgOptions* record);
    // The alarm's direction, value, units and sound are usable only while the alarm is on.
    void UpdateAlarmControls();

    void OnColumn();
    void OnUseShortName();
    void OnBlackText();
    void OnAlarmSound();
    void OnBold();
    void OnItalic();
    void OnEnableAlarms();
    void OnAlarmAbove();
    void OnAlarmBelow();
    void OnBackColorCombo();
    void OnBackColorPicker();
    bool OnOK() override;
    void OnHelp() override;

private:
    SGUIDigitalMeterDlgOptions* fRecord = nullptr; // not owned
    std::vector<int32_t> fRadioIDs;
};
