#pragma once
// The options dialog logic of curve-fit boxes with an automatic fit: the display precision of the
// coefficients (decimal places or significant figures), the text appearance and the uncertainty,
// show-box and entire-range switches (tri-state while the boxes differ). The linear-fit dialog is the
// same logic over its own control ids (GHelperDataLinearFitOptsDlg). OK writes the controls back into
// the record; the caller applies only the settings whose flag is set.
//
// The FitOptionsControls functions are the precision and appearance handling that the manual-fit
// dialog shares.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "page/analysis/SGUIHelperDataCurveFitDlgOptions.h"

#include <cstdint>
#include <vector>

namespace FitOptionsControls {
// The radio of the precision mode when the mode is decided, and the precision pop-up (0 offered only
// for decimal places; nothing chosen while the mode is undecided).
void ShowPrecision(SPlatformDialog* dialog, const std::vector<int32_t>& radios, int32_t popup,
                   const SGUIHelperDataCurveFitDlgOptions& options);
// The user chose a precision mode: it is decided, and the pop-up is refilled keeping its text (a "0"
// becomes "1" for significant figures).
void ChoosePrecisionMode(SPlatformDialog* dialog, const std::vector<int32_t>& radios, int32_t popup,
                         SGUIHelperDataCurveFitDlgOptions& options, bool decimalPlaces);
// The mode from the decimal-places radio and the precision from the pop-up's chosen entry (a pop-up
// with nothing chosen keeps the record's precision). Neither flag changes.
void ReadPrecision(SPlatformDialog* dialog, int32_t decimalRadio, int32_t popup,
                   SGUIHelperDataCurveFitDlgOptions& options);
// Runs the one-colour appearance dialog on a copy of the record's text settings; OK copies them back.
void EditAppearance(SGUIHelperDataCurveFitDlgOptions& options);
} // namespace FitOptionsControls

class GHelperDataCurveFitOptsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kAppearanceButton = 1690,
        kDecimalPlacesRadio = 1694,
        kPrecisionPopup = 1697,
        kShowBoxCheck = 1698,
        kSigFigsRadio = 1699,
        kUncertaintyCheck = 1700,
        kEntireRangeCheck = 1701,
    };
    static constexpr uint32_t kHelpPage = 25; // CurveFitOptions.html

    GHelperDataCurveFitOptsDlg();
    void Initialize(SPlatformDialog* dialog, SGUIHelperDataCurveFitDlgOptions* options);

    void OnDecimalPlaces();
    void OnSigFigs();
    // The user chose an entry of the precision pop-up.
    void OnPrecisionPopup();
    void OnAppearance();
    bool OnOK() override;
    void OnHelp() override;

protected:
    // The controls of one member of the family.
    struct SControlIDs {
        int32_t precisionPopup;
        int32_t decimalPlacesRadio;
        int32_t sigFigsRadio;
        int32_t uncertaintyCheck;
        int32_t showBoxCheck;
        int32_t entireRangeCheck;
        uint32_t helpPage;
        // The uncertainty box is disabled when the record says the switch does not apply.
        bool disableUnavailableUncertainty;
    };
    explicit GHelperDataCurveFitOptsDlg(const SControlIDs& ids);

private:
    SControlIDs fIDs;
    std::vector<int32_t> fRadioIDs;
    SGUIHelperDataCurveFitDlgOptions* fOptions = nullptr; // not owned
};
