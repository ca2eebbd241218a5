#pragma once
// The options dialog logic of curve-fit boxes whose coefficients are set by hand: the precision and
// appearance of the automatic fits, the show-box, RMSE and entire-range switches, and up to six
// coefficient rows (name, value, adjustment step). A row whose values differ between the boxes edited
// is not applied unless the user types in it. OK checks every row and shows one message per bad
// entry; the focus ends on the last.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "page/analysis/SGUIHelperDataCurveFitDlgOptions.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GManualCurveFitOptsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kAppearanceButton = 2287,
        kDecimalPlacesRadio = 2288,
        kPrecisionPopup = 2289,
        kFirstStepEdit = 2290,  // rows 0 to 5: 2290 to 2295
        kFirstValueEdit = 2296, // 2296 to 2301
        kFirstNameLabel = 2302, // 2302 to 2307
        kShowBoxCheck = 2308,
        kShowRMSECheck = 2309,
        kSigFigsRadio = 2310,
        kEntireRangeCheck = 2311,
    };
    static constexpr size_t kRows = 6;
    static constexpr uint32_t kHelpPage = 26; // CurveFitting.html

    GManualCurveFitOptsDlg() = default;
    void Initialize(SPlatformDialog* dialog, SGUIHelperDataCurveFitDlgOptions* options);

    void OnDecimalPlaces();
    void OnSigFigs();
    // The user chose an entry of the precision pop-up.
    void OnPrecisionPopup();
    void OnAppearance();
    bool OnOK() override;
    void OnHelp() override;

private:
    SGUIHelperDataCurveFitDlgOptions* fOptions = nullptr; // not owned
    std::vector<int32_t> fRadioIDs;
    std::array<int32_t, kRows> fNameIDs{};
    std::array<int32_t, kRows> fValueIDs{};
    std::array<int32_t, kRows> fStepIDs{};
    // The texts the rows opened with: a row whose text changed was typed in.
    std::array<std::wstring, kRows> fShownValues;
    std::array<std::wstring, kRows> fShownSteps;
};
