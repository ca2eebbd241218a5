#pragma once
// The logic of the column-options page that the manual- and calculated-column dialogs share: point
// protectors, colour, displayed precision and error bars of the columns being edited, on the record
// the host dialog's caller owns. A setting whose set flag is off shows no choice and stays unchanged
// unless the user picks one.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <vector>

struct SColumnDisplayOptions;

class GColumnOptionsPanel : public GXPlatformDlg {
public:
    // Control ids of the page.
    enum : int32_t {
        kColorCombo = 1503,
        kColorPicker = 1504,
        kDecimalPlacesRadio = 1505,
        kDigitsCombo = 1506,
        kForceScientificBox = 1507,
        kSigFigsRadio = 1508,
        kErrorBarBox = 1509,
        kErrorValueEdit = 1510,
        kErrorConstantRadio = 1511,
        kErrorUnitLabel = 1512,
        kErrorFixedRadio = 1513,
        kErrorPercentRadio = 1514,
        kErrorColumnCombo = 1515,
        kErrorUseColumnRadio = 1516,
        kDisplayEveryRadio = 1517,
        kIntervalCombo = 1518,
        kIntervalLabel = 1519,
        kSizeCombo = 1520,
        kStyleCombo = 1521,
        kUseColumnRadio = 1522,
        kPointColumnCombo = 1523,
    };

    GColumnOptionsPanel() = default;
    // Same as InitIDs.
    GColumnOptionsPanel(SPlatformDialog* dialog, SColumnDisplayOptions* options, bool editing,
                        bool calculated);

    // Stores the dialog, the record and the flags: editing an existing column, hosted by the
    // calculated-column dialog. The host then calls SetControls.
    void InitIDs(SPlatformDialog* dialog, SColumnDisplayOptions* options, bool editing, bool calculated);
    void SetControls() override;
    void GetControls() override;
    // After GetControls: 0 when the page is acceptable, else the control to focus (1510, the error
    // value). A percentage error from a column asks whether to keep it; No makes it fixed.
    int32_t Validate();
    void OnHelp() override;

    void OnPointProtectorDisplayEvery();
    void OnPointProtectorUseColumn();
    void OnColorCombo();
    void OnColorPicker();
    void OnDecimalPlacesRadio();
    void OnSigFigsRadio();
    void OnForceScientificCheck();
    void OnErrorBarCheck();
    void OnErrorBarPercentRadio();
    void OnErrorBarFixedRadio();
    void OnErrorBarConstantRadio();
    void OnErrorBarUseColumnRadio();

    SColumnDisplayOptions* GetOptions() const { return m_options; }

private:
    void FillIntervalPopup(const std::wstring& text);
    void FillDigitsPopup(std::wstring& text, bool select);
    void ChangePrecisionKind(int32_t radio, bool decimalPlaces);
    void UpdatePointProtectorControls();
    void EnableErrorBarControls();
    void UpdateErrorBarSourceControls();
    bool ErrorBarsOn();

    SColumnDisplayOptions* m_options = nullptr; // not owned
    bool fEditing = false;
    bool fCalculated = false;
    std::vector<int32_t> m_intervalRadios;
    std::vector<int32_t> m_precisionRadios;
    std::vector<int32_t> m_errorKindRadios;
    std::vector<int32_t> m_errorSourceRadios;
};
