#pragma once
// The options of curve-fit boxes as one plain record: filled from a box, edited by the options
// dialog as a copy, applied to one or more boxes. Each field has a "given" flag; a merge of several
// boxes clears the flags of the fields on which they differ.

#include "core/GFontSpec.h"
#include "core/GXColor.h"
#include "page/STextAppearance.h"

#include <cstdint>
#include <string>
#include <vector>

struct SGUIHelperDataCurveFitDlgOptions {
    SGUIHelperDataCurveFitDlgOptions();

    int32_t m_version = 1;
    bool m_bFontNameGiven = true;
    std::wstring m_fontName;
    bool m_bFontSizeGiven = true;
    int32_t m_fontSize = 10;
    STextStyleChoice m_styles;
    bool m_bTextColorGiven = true;
    GXColor m_textColor;
    int16_t m_textColorIndex = -1;
    bool m_bSecondColorGiven = true;
    GXColor m_secondColor;
    bool m_bField7Given = false;
    bool m_bPrecisionGiven = true;
    int32_t m_precision = 4;
    bool m_bDecimalGiven = true;
    bool m_bDecimal = false;
    // The uncertainty switch does not apply to what is edited; a record made from boxes always has it.
    bool m_bUncertaintyUnavailable = true;
    bool m_bManualFit = false; // set by the options edit: the first box's fit is manual
    bool m_bUncertaintyGiven = true;
    bool m_bUncertainty = true;
    bool m_bVisibleGiven = true;
    bool m_bVisible = true;
    bool m_bRMSEGiven = true;
    bool m_bRMSE = true;
    bool m_bAllDataGiven = true;
    bool m_bAllData = false;
    // Manual method only: one bit per coefficient given, with the value.
    std::vector<bool> m_coefficientGiven;
    std::vector<double> m_coefficients;
    std::vector<bool> m_incrementGiven;
    std::vector<double> m_increments;
    std::vector<bool> m_coefficientNameGiven;
    std::vector<std::wstring> m_coefficientNames;
};

// The record's text fields as the appearance dialog edits them (font, size, the three styles, the text
// colour; the boxes have no background colour).
STextAppearanceFields CurveFitAppearanceFields(SGUIHelperDataCurveFitDlgOptions& options);

// The options dialog of automatic fits: the linear-fit layout when linearFit is set, else the curve-fit
// one; true on OK. Until its window exists the dialog responder answers ("OSHelperFitOptionsDialog",
// with an SHelperFitOptionsRequest).
struct SHelperFitOptionsRequest {
    SGUIHelperDataCurveFitDlgOptions* options = nullptr;
    bool linearFit = false;
};
bool OSHelperFitOptionsDialog(SGUIHelperDataCurveFitDlgOptions& options, bool linearFit);
// The options dialog of manual fits; true on OK. Until its window exists the dialog responder answers
// ("OSManualCurveFitOptionsDialog", with the record).
bool OSManualCurveFitOptionsDialog(SGUIHelperDataCurveFitDlgOptions& options);
