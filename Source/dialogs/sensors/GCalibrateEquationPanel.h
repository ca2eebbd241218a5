#pragma once
// The equation page of the calibration dialog: the user picks one of the sensor's calibrations, types
// its coefficients and units, and Apply stores the typed equation as the dialog's session calibration
// ("___Session___") in the shared record. Nothing here changes a sensor.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <string>
#include <vector>

struct SCalibrateDlgRecord;
struct SCalibrationRecord;

class GCalibrateEquationPanel : public GXPlatformDlg {
public:
    enum : int32_t {
        kSensorName = 1464,
        kCalibrations = 1463,
        kEquationNotes = 2540,
        kFirstCoefficientLabel = 2561, // to 2565
        kFirstCoefficientEdit = 2543,  // to 2547
        kUnitsLabel = 2566,
        kUnits = 1490,
        kInsertSymbol = 1934,
        kApply = 1491,
        kApplyExplanation = 1492,
    };
    static constexpr int32_t kMaxCoefficients = 5;

    explicit GCalibrateEquationPanel(SCalibrateDlgRecord& record);

    // The coefficient entries and their labels, coefficient 0 first.
    void InitIDs();
    // Rebuilds the page from the record.
    void SetControls() override;
    void GetControls() override {}
    void OnHelp() override {}
    // The calibration list's choice becomes the current calibration.
    void OnChangeCalibration();
    // A coefficient or the units changed: Apply follows whether the fields are valid.
    void OnFieldChanged();
    // Stores the typed equation as the session calibration and makes it current.
    void OnApply();

    bool ValidateFields();
    // Whether every coefficient shown holds a number a calibration takes; the first that does not
    // is refused with a word naming it and what it takes, the focus on it. Asked on OK while the
    // page is shown, so that an edit the user made is never dropped without a word.
    bool TypedCoefficientsTaken();
    // Steinhart-Hart needs one of the three temperature units; the focus goes to the units otherwise.
    bool ValidatePrettyUnits();

private:
    // The text of one of the three temperature units.
    static bool IsTemperatureUnitsText(const std::wstring& units);
    void SetEquationControls();
    // The calibration as the page shows it: in the units the sensor shows, with the coefficients
    // that give them where its equation and the sensor's unit conversion allow it.
    SCalibrationRecord InDisplayedUnits(const SCalibrationRecord& calibration) const;
    void EnableApply(bool enable);
    // The current calibration, or null (traced) when the record has none in its list.
    const SCalibrationRecord* CurrentCalibration() const;
    int32_t CoefficientCount(const SCalibrationRecord& calibration) const;

    SCalibrateDlgRecord& fRecord;
    std::vector<int32_t> fEditIDs;
    std::vector<int32_t> fLabelIDs;
};
