#pragma once
// The tabbed sensor calibration dialog: information, live calibration, equation and storage pages
// over one SCalibrateDlgRecord that the opener fills before and applies after the showing. The
// dialog logic shows the record's first page, refreshes the page the user switches to, and on OK makes
// sure no live calibration is left running.
//
// The helpers below are shared by the pages: the calibration list pop-up and the session calibration
// that the equation and live pages store.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "dialogs/sensors/GCalibrateEquationPanel.h"
#include "dialogs/sensors/GCalibrateLivePanel.h"
#include "dialogs/sensors/GCalibrateSensorInfoPanel.h"
#include "dialogs/sensors/GCalibrateStoragePanel.h"

#include <array>
#include <cstdint>
#include <string>

struct SCalibrateDlgRecord;
struct SCalibrationRecord;

class GCalibrateDlg : public GXPlatformDlg {
public:
    static constexpr int32_t kPageCount = 4;
    static constexpr const wchar_t* kSessionIDName = L"___Session___";

    GCalibrateDlg(SCalibrateDlgRecord& record, const std::wstring& title);

    // Gives every page the platform dialog, sets the title and shows the record's first page.
    void Initialize(SPlatformDialog* dialog);
    // The user switched pages: the page left reads its controls (the live page ends a running
    // calibration), the page shown is rebuilt.
    void OnPageChanged(int32_t page);
    // False (the dialog stays) when a live calibration runs and the user chooses to go on with it.
    bool OnOK() override;
    void OnCancel() override;
    void OnHelp() override;

    GCalibrateSensorInfoPanel& InfoPanel() { return fInfo; }
    GCalibrateLivePanel& LivePanel() { return fLive; }
    GCalibrateEquationPanel& EquationPanel() { return fEquation; }
    GCalibrateStoragePanel& StoragePanel() { return fStorage; }

    // ---- Shared by the pages.
    // True when the record's current calibration lies in its list; otherwise traced (an empty
    // catalogue list leaves the dialog without calibrations) and false.
    static bool HasCurrentCalibration(const SCalibrateDlgRecord& record, const char* operation);
    // Fills the pop-up with the names of the record's list, the current one selected.
    static void FillCalibrationPopup(SPlatformDialog* dialog, int32_t id, const SCalibrateDlgRecord& record);
    // The pop-up's row as the current calibration (flag set); false, nothing changed, for a row outside
    // the list.
    static bool TakeCalibrationChoice(SPlatformDialog* dialog, int32_t id, SCalibrateDlgRecord& record,
                                      const char* operation);
    // Stores the calibration as the session entry: the first entry named so is replaced, else it is
    // appended; it becomes current.
    static void StoreSessionCalibration(SCalibrateDlgRecord& record, SCalibrationRecord calibration);

private:
    GXPlatformDlg* Page(int32_t index);

    SCalibrateDlgRecord& fRecord;
    std::wstring fTitle;
    GCalibrateSensorInfoPanel fInfo;
    GCalibrateLivePanel fLive;
    GCalibrateEquationPanel fEquation;
    GCalibrateStoragePanel fStorage;
    int32_t fActivePage = -1;
};
