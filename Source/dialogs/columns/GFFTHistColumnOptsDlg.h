#pragma once
// The logic of the options dialog of columns that FFT and histogram sources compute: only the colour
// and the displayed precision, on the same record as the column-options page. The digits popup never
// offers an automatic entry. Scientific notation shows decimal places, as the column-options page
// has it: while it is forced, decimal places are chosen and significant figures are not offered.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <vector>

struct SColumnDisplayOptions;

class GFFTHistColumnOptsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kColorCombo = 1957,
        kColorPicker = 1958,
        kDecimalPlaces = 1959,
        kForceScientific = 1960,
        kDigitsCombo = 1961,
        kSigFigs = 1962,
    };

    GFFTHistColumnOptsDlg() = default;

    void Initialize(SPlatformDialog* dialog, SColumnDisplayOptions* options);
    // Reads the controls into the record; there is nothing to refuse.
    bool OnOK() override;
    void OnHelp() override;

    void OnColorCombo();
    void OnColorPicker();
    void OnDecimalPlacesRadio();
    void OnSigFigsRadio();
    // A click on the force-scientific box: decides a mixed box, and offers the precision kinds that
    // go with what it shows.
    void OnForceScientific();

private:
    void ChangePrecisionKind(int32_t radio, bool decimalPlaces);

    SColumnDisplayOptions* m_options = nullptr; // not owned
    std::vector<int32_t> m_precisionRadios;
};
