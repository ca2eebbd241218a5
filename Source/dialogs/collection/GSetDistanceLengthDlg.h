#pragma once
// The photogate's distance dialog logic: for motion timing a preset spacing (shown in metres or feet,
// the units from the units pop-up) or the user's own distance and units; for pulse and gate timing the
// distance between the gates or the object's length with typed units. OK needs a number above zero.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "dialogs/collection/SPhotogateDistanceRecord.h"

#include <cstdint>
#include <string>
#include <vector>

class GSetDistanceLengthDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kTitle = 2598,
        kChoicePopup = 2599,
        kQuantityLabel = 2600,
        kDistance = 2601,
        kUnitsText = 2602,
        kUnitsPopup = 2603,
        kInsertSymbol = 2037,
        kOKButton = 10000,
    };
    static constexpr uint32_t kHelpPage = 101;
    static constexpr double kMetresPerFoot = 0.3048;

    GSetDistanceLengthDlg() = default;
    void Initialize(SPlatformDialog* dialog, SPhotogateDistanceRecord* record);

    void OnChangeChoice();
    void OnUnitsTextChanged();
    void OnUnitsPopupChanged();
    // Enables OK while the distance reads as a number above zero.
    void UpdateOKButton();
    bool OnOK() override;
    void OnHelp() override;

    // The preset values in the units shown (tests).
    const std::vector<double>& GetValues() const { return fValues; }

private:
    bool IsMotion() const;
    bool IsUserEntry(int32_t index) const;
    void ConvertLengths(bool toFeet);
    void SetUnitsMode(bool editable);
    void SetDistanceText(double value);
    void ShowIn(bool feet);
    // The distance text as a number above zero, else NaN.
    double ReadDistance() const;

    SPhotogateDistanceRecord* fRecord = nullptr; // not owned
    std::vector<std::wstring> fNames;
    std::vector<double> fValues;
    std::wstring fMetres;
    std::wstring fFeet;
    bool fUnitsFromPopup = false;
};
