#pragma once
// The integral box's options dialog logic: the displayed precision (decimal places or significant
// figures, and how many), whether the box is shown, whether the whole trace is used instead of the
// selected range, and the text appearance, on an SGUIHelperDataIntegralDlgOptions record whose
// settings may be undecided (boxes that differ).
//
// The statistics box's dialog is the same design on its own controls; GHelperStatisticsOptionsDlg
// builds on this class.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <vector>

struct SHelperDataBoxOptions;
struct SGUIHelperDataIntegralDlgOptions;

class GHelperIntegralOptionsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kAppearanceButton = 2157,
        kDecimalPlacesRadio = 2158,
        kPrecisionPopup = 2159,
        kShowObjectBox = 2160,
        kSigFigsRadio = 2161,
        kEntireRangeBox = 2162,
    };
    static constexpr uint32_t kHelpPage = 21;
    // The controls of one dialog of the family.
    struct SControlIDs {
        int32_t appearance;
        int32_t decimalPlaces;
        int32_t precision;
        int32_t showObject;
        int32_t sigFigs;
        int32_t entireRange;
    };

    GHelperIntegralOptionsDlg();

    void Initialize(SPlatformDialog* dialog, SGUIHelperDataIntegralDlgOptions* record);
    bool OnOK() override;
    void OnHelp() override;

    void OnDecimalPlaces();
    void OnSigFigs();
    void OnShowObject();
    void OnUseEntireRange();
    void OnAppearance();

protected:
    explicit GHelperIntegralOptionsDlg(const SControlIDs& ids);
    void InitializeRecord(SPlatformDialog* dialog, SHelperDataBoxOptions* record);
    // True when the string table fixes the precision: the kind radios and the digits are not the
    // dialog's then.
    virtual bool IsPrecisionFixed() const;

private:
    void SetKind(bool decimalPlaces);
    void FillDigits(std::wstring text, bool decimalPlaces, bool select);

    SControlIDs fIDs;
    SHelperDataBoxOptions* fRecord = nullptr; // not owned
    std::vector<int32_t> m_radioIDs;
};
