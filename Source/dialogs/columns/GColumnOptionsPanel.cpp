// The column-options page: filling its controls from the record, reading them back, its handlers and
// the check of the error-bar settings.
#include "dialogs/columns/GColumnOptionsPanel.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/SColumnDisplayOptions.h"
#include "dialogs/GDialogs.h"

#include <cmath>

namespace {

// The number of size strings from IDSX_PP_SIZE_TEXT0 on. The popup index is itself the stored
// size, so their order matters.
constexpr int32_t kPointSizeCount = 5;

// The strings must follow each other in the string table, as only the first is looked up by key.
// With select false the popup shows no entry, which GetControls reads as nothing chosen.
void FillRun(SPlatformDialog* dialog, int32_t popup, const wchar_t* firstKey, int32_t count, bool select,
             int32_t index) {
    const uint32_t first = GetStringIndexByKey(firstKey);
    FillPopupFromStringRange(dialog, popup, first, first + static_cast<uint32_t>(count), std::wstring(), -1);
    OSSetPopupIndex(dialog, popup, select ? index : -1);
}

void FillNames(SPlatformDialog* dialog, int32_t popup, const std::vector<std::wstring>& names, bool select,
               int32_t index) {
    OSSetPopupItems(dialog, popup, names, std::wstring(), -1);
    OSSetPopupIndex(dialog, popup, select ? index : -1);
}

// Keeps an existing choice, so switching between radios does not lose what was picked before.
void SelectFirstWhenNone(SPlatformDialog* dialog, int32_t popup) {
    if (OSGetPopupIndex(dialog, popup) < 0)
        OSSetPopupIndex(dialog, popup, 0);
}

} // namespace

GColumnOptionsPanel::GColumnOptionsPanel(SPlatformDialog* dialog, SColumnDisplayOptions* options,
                                         bool editing, bool calculated) {
    InitIDs(dialog, options, editing, calculated);
}

// Keeps pointers to the dialog and the record without copying the record. Each radio list holds
// the ids that exclude one another, for SetRadioGroup. A null record is allowed: SetControls,
// GetControls, Validate and the handlers test for it.
void GColumnOptionsPanel::InitIDs(SPlatformDialog* dialog, SColumnDisplayOptions* options, bool editing,
                                  bool calculated) {
    m_dialog = dialog;
    m_options = options;
    fEditing = editing;
    fCalculated = calculated;
    m_intervalRadios = {kDisplayEveryRadio, kUseColumnRadio};
    m_precisionRadios = {kDecimalPlacesRadio, kSigFigsRadio};
    m_errorKindRadios = {kErrorPercentRadio, kErrorFixedRadio};
    m_errorSourceRadios = {kErrorConstantRadio, kErrorUseColumnRadio};
}

// Does not test the record for null; SetControls has done so before calling.
void GColumnOptionsPanel::FillIntervalPopup(const std::wstring& text) {
    if (!m_options->m_bUsePointInterval)
        return;
    // Both ranges end at the same string. Starting at the automatic one adds that entry to the
    // list, starting at 1 leaves it out.
    const wchar_t* firstKey =
        m_options->m_bUsePointIntervalAuto ? L"IDSX_PP_INTERVAL_AUTOMATIC" : L"IDSX_PP_INTERVAL_1";
    FillPopupFromStringRange(m_dialog, kIntervalCombo, GetStringIndexByKey(firstKey),
                             GetStringIndexByKey(L"IDSX_PP_INTERVAL_LAST"), text, -1);
}

// The list depends on m_bPrecisionDecimal, so the record must hold the new kind before this is
// called. Callers have already tested m_options.
void GColumnOptionsPanel::FillDigitsPopup(std::wstring& text, bool select) {
    FillPrecisionPopup(m_dialog, kDigitsCombo, text, m_options->m_bUserEditable, select,
                       m_options->m_bPrecisionDecimal);
}

// Fills the page from the record. Settings whose m_bUse flag is off show no common value. The
// radios are set before the Update and Enable calls, because those read their state back from the
// dialog.
void GColumnOptionsPanel::SetControls() {
    if (!m_options)
        return;
    const SColumnDisplayOptions& o = *m_options;
    FillRun(m_dialog, kStyleCombo, L"IDSX_PP_STYLE_NONE", kPointStyleCount, o.m_bUsePointStyle,
            o.m_pointStyle);
    FillRun(m_dialog, kSizeCombo, L"IDSX_PP_SIZE_TEXT0", kPointSizeCount, o.m_bUsePointSize, o.m_pointSize);

    if (o.m_bUsePointInterval) {
        std::wstring text = std::to_wstring(o.m_pointInterval);
        // The word replaces the number only when automatic spacing is both offered and chosen.
        if (o.m_bUsePointIntervalAuto && o.m_bPointIntervalAuto)
            text = GetStringByKey(L"IDSX_PP_INTERVAL_AUTOMATIC");
        FillIntervalPopup(text);
    }
    if (o.m_bUsePointIntervalFromColumn)
        SetRadioGroup(m_dialog, m_intervalRadios,
                      o.m_bPointIntervalFromColumn ? kUseColumnRadio : kDisplayEveryRadio);
    FillNames(m_dialog, kPointColumnCombo, o.m_pointColumnNames, o.m_bUsePointColumn, o.m_pointColumnIndex);
    // With neither radio checked, as when the edited columns differ, this changes nothing.
    UpdatePointProtectorControls();

    FillColorPopup(m_dialog, kColorCombo, false);
    if (o.m_bUseColor) {
        OSSetColorButtonColor(m_dialog, kColorPicker, o.m_color);
        SelectColorInPopup(m_dialog, kColorCombo, o.m_color, false);
    } else {
        // No entry shows for a mixed colour, and GetControls leaves the record's colour alone
        // until a handler raises m_bUseColor.
        OSSetPopupIndex(m_dialog, kColorCombo, -1);
    }

    if (o.m_bUsePrecisionDecimal)
        SetRadioGroup(m_dialog, m_precisionRadios,
                      o.m_bPrecisionDecimal ? kDecimalPlacesRadio : kSigFigsRadio);
    OSTriStateSetState(m_dialog, kForceScientificBox, o.m_bUseForceScientific, o.m_bForceScientific);
    // The controls are disabled after being set, so they still show the record's format and
    // GetControls can still read it.
    if (o.m_bTimeOfDay) {
        OSEnableControl(m_dialog, kDecimalPlacesRadio, false);
        OSEnableControl(m_dialog, kSigFigsRadio, false);
        OSEnableControl(m_dialog, kForceScientificBox, false);
    }

    OSTriStateSetState(m_dialog, kErrorBarBox, o.m_bUseErrorCalculationsFlag, o.m_bUseErrorCalculations);
    if (o.m_bUseErrorFixed) {
        SetRadioGroup(m_dialog, m_errorKindRadios, o.m_bErrorFixed ? kErrorFixedRadio : kErrorPercentRadio);
        OSSetControlText(m_dialog, kErrorUnitLabel, o.m_bErrorFixed ? L" " : L"%");
    }
    if (o.m_bUseErrorValue)
        OSSetControlText(m_dialog, kErrorValueEdit, FormatNumber(o.m_errorValue, 3, 0));
    if (o.m_bUseErrorConstant)
        SetRadioGroup(m_dialog, m_errorSourceRadios,
                      o.m_bErrorConstant ? kErrorConstantRadio : kErrorUseColumnRadio);
    FillNames(m_dialog, kErrorColumnCombo, o.m_errorColumnNames, o.m_bUsePointColumn, o.m_errorColumnIndex);
    UpdateErrorBarSourceControls();
    EnableErrorBarControls();

    // The number is shown unless automatic digits are in use, chosen and allowed for a column the
    // user may edit.
    std::wstring digits = std::to_wstring(o.m_precision);
    if (o.m_bUseAutomaticDecimal && o.m_bAutomaticDecimal && o.m_bUserEditable)
        digits = GetStringByKey(L"IDSX_AUTOMATIC");
    // Digits the edited columns do not share show no entry, so OK leaves each column's own.
    FillDigitsPopup(digits, o.m_bUsePrecisionDecimal && o.m_bUsePrecision);
}

// Reads the page back into the record. A style, size, interval or digits popup without a selection
// has the index -1 and leaves its setting alone, while a selected style, size or digits entry also
// raises its flag, so a choice made where columns differed is applied.
void GColumnOptionsPanel::GetControls() {
    if (!m_options)
        return;
    SColumnDisplayOptions& o = *m_options;
    const int32_t style = OSGetPopupIndex(m_dialog, kStyleCombo);
    if (style >= 0) {
        o.m_bUsePointStyle = true;
        o.m_pointStyle = style;
    }
    const int32_t size = OSGetPopupIndex(m_dialog, kSizeCombo);
    if (size >= 0) {
        o.m_bUsePointSize = true;
        o.m_pointSize = size;
    }
    if (OSGetPopupIndex(m_dialog, kIntervalCombo) >= 0) {
        std::wstring text;
        OSGetControlText(m_dialog, kIntervalCombo, text);
        // The automatic choice leaves the last interval number in the record; only a numeric entry
        // replaces it.
        o.m_bPointIntervalAuto = text == GetStringByKey(L"IDSX_PP_INTERVAL_AUTOMATIC");
        if (!o.m_bPointIntervalAuto)
            o.m_pointInterval = StringToInt(text);
    }
    // With neither radio checked this gives false, but m_bUsePointIntervalFromColumn then tells
    // that the value is not a common one. The two radio handlers raise that flag.
    o.m_bPointIntervalFromColumn = OSGetCheckState(m_dialog, kUseColumnRadio);
    o.m_pointColumnIndex = OSGetPopupIndex(m_dialog, kPointColumnCombo);
    if (o.m_bUseColor)
        GetColor(m_dialog, kColorCombo, kColorPicker, &o.m_color, nullptr);

    // Neither radio checked means a mixed kind: the flag is lowered, so m_bPrecisionDecimal does
    // not count as a common setting.
    if (OSGetCheckState(m_dialog, kDecimalPlacesRadio))
        o.m_bPrecisionDecimal = true;
    else if (OSGetCheckState(m_dialog, kSigFigsRadio))
        o.m_bPrecisionDecimal = false;
    else
        o.m_bUsePrecisionDecimal = false;
    if (OSGetPopupIndex(m_dialog, kDigitsCombo) >= 0) {
        // Both flags are raised together, so that picking a number also switches automatic digits
        // off. Choosing 4 stores precision 4 with automatic false; the automatic entry stores 0
        // with automatic true.
        o.m_bUsePrecision = true;
        o.m_bUseAutomaticDecimal = true;
        o.m_bAutomaticDecimal = false;
        std::wstring text;
        OSGetControlText(m_dialog, kDigitsCombo, text);
        if (text == GetStringByKey(L"IDSX_AUTOMATIC")) {
            o.m_bAutomaticDecimal = true;
            o.m_precision = 0;
        } else {
            o.m_precision = StringToInt(text);
        }
    }
    OSTriStateGetState(m_dialog, kErrorBarBox, &o.m_bUseErrorCalculationsFlag, &o.m_bUseErrorCalculations);
    OSTriStateGetState(m_dialog, kForceScientificBox, &o.m_bUseForceScientific, &o.m_bForceScientific);

    // Raised first and lowered again only when neither radio is checked, so a kind picked for
    // differing columns counts.
    o.m_bUseErrorFixed = true;
    if (OSGetCheckState(m_dialog, kErrorFixedRadio))
        o.m_bErrorFixed = true;
    else if (OSGetCheckState(m_dialog, kErrorPercentRadio))
        o.m_bErrorFixed = false;
    else
        o.m_bUseErrorFixed = false;
    std::wstring value;
    OSGetControlText(m_dialog, kErrorValueEdit, value);
    // Read whether or not the value is in use; Validate looks at it only when m_bUseErrorValue is
    // set, and then turns down a result that is not finite.
    o.m_errorValue = TypedTextToDouble(value);
    if (OSGetCheckState(m_dialog, kErrorConstantRadio))
        o.m_bErrorConstant = true;
    else if (OSGetCheckState(m_dialog, kErrorUseColumnRadio))
        o.m_bErrorConstant = false;
    else
        o.m_bUseErrorConstant = false;
    o.m_errorColumnIndex = OSGetPopupIndex(m_dialog, kErrorColumnCombo);
}

// Works on the record, so GetControls has to run first. The returned id depends on the error value
// alone: kErrorValueEdit for one that is in use and not finite, otherwise 0.
// GCalcColumnOptsDlg::OnOK gives that control the focus.
int32_t GColumnOptionsPanel::Validate() {
    if (!m_options)
        return 0;
    const bool badValue = m_options->m_bUseErrorValue && !std::isfinite(m_options->m_errorValue);
    // The record's check shows the messages; 1 means the user chose a fixed error over a percentage
    // taken from a column. A bad value still has to be corrected then: it would become the fixed amount.
    if (ValidateErrorBarOptions(*m_options) == 1)
        m_options->m_bErrorFixed = true;
    return badValue ? kErrorValueEdit : 0;
}

// Editing is tested first, so an edited calculated column gets page 43 and not 38.
void GColumnOptionsPanel::OnHelp() {
    if (fEditing)
        OSDisplayHTMLHelpPage(43);
    else if (fCalculated)
        OSDisplayHTMLHelpPage(38);
    else
        OSDisplayHTMLHelpPage(9);
}

// The raised flag marks the choice as one for all edited columns. The controls are updated last,
// since that step reads which radio is checked.
void GColumnOptionsPanel::OnPointProtectorDisplayEvery() {
    SetRadioGroup(m_dialog, m_intervalRadios, kDisplayEveryRadio);
    if (m_options)
        m_options->m_bUsePointIntervalFromColumn = true;
    OSSetCheckState(m_dialog, kUseColumnRadio, false);
    UpdatePointProtectorControls();
}

void GColumnOptionsPanel::OnPointProtectorUseColumn() {
    SetRadioGroup(m_dialog, m_intervalRadios, kUseColumnRadio);
    if (m_options)
        m_options->m_bUsePointIntervalFromColumn = true;
    OSSetCheckState(m_dialog, kDisplayEveryRadio, false);
    UpdatePointProtectorControls();
}

void GColumnOptionsPanel::OnColorCombo() {
    // Custom with the chooser cancelled leaves the swatch, and a mixed colour, as they were.
    if (OnColorPopupChanged(m_dialog, kColorCombo, kColorPicker, false) && m_options)
        m_options->m_bUseColor = true;
}

// A true result raises the flag without which GetControls would not read the colour.
void GColumnOptionsPanel::OnColorPicker() {
    if (ChooseCustomColor(m_dialog, kColorCombo, kColorPicker, false) && m_options)
        m_options->m_bUseColor = true;
}

// The digits are read before the popup is refilled and handed to the new list, so 3 decimal places
// turn into 3 significant figures. The kind goes into the record first because FillDigitsPopup
// takes it from there. Selecting is now allowed even if the digits were mixed before.
void GColumnOptionsPanel::ChangePrecisionKind(int32_t radio, bool decimalPlaces) {
    std::wstring text;
    OSGetControlText(m_dialog, kDigitsCombo, text);
    SetRadioGroup(m_dialog, m_precisionRadios, radio);
    if (!m_options)
        return;
    m_options->m_bUsePrecisionDecimal = true;
    m_options->m_bPrecisionDecimal = decimalPlaces;
    FillDigitsPopup(text, true);
}

void GColumnOptionsPanel::OnDecimalPlacesRadio() {
    ChangePrecisionKind(kDecimalPlacesRadio, true);
}

void GColumnOptionsPanel::OnSigFigsRadio() {
    ChangePrecisionKind(kSigFigsRadio, false);
}

void GColumnOptionsPanel::OnForceScientificCheck() {
    // Scientific notation goes with decimal places and with significant figures alike: the kind
    // chosen stays.
}

void GColumnOptionsPanel::OnErrorBarCheck() {
    EnableErrorBarControls();
}

// Changes the dialog only; GetControls takes the kind from the radios. The label follows, as the
// same number now means a percentage.
void GColumnOptionsPanel::OnErrorBarPercentRadio() {
    SetRadioGroup(m_dialog, m_errorKindRadios, kErrorPercentRadio);
    OSSetControlText(m_dialog, kErrorUnitLabel, L"%");
}

void GColumnOptionsPanel::OnErrorBarFixedRadio() {
    SetRadioGroup(m_dialog, m_errorKindRadios, kErrorFixedRadio);
    OSSetControlText(m_dialog, kErrorUnitLabel, L" ");
}

// The radio is set first, because the update reads it to decide between the value field and the
// column popup.
void GColumnOptionsPanel::OnErrorBarConstantRadio() {
    SetRadioGroup(m_dialog, m_errorSourceRadios, kErrorConstantRadio);
    UpdateErrorBarSourceControls();
}

void GColumnOptionsPanel::OnErrorBarUseColumnRadio() {
    SetRadioGroup(m_dialog, m_errorSourceRadios, kErrorUseColumnRadio);
    UpdateErrorBarSourceControls();
}

// Goes by the checked radio in the dialog, not by the record. Enabling one popup disables the
// other, and an entry is selected in the enabled one if it has none, so that GetControls finds a
// choice there.
void GColumnOptionsPanel::UpdatePointProtectorControls() {
    if (OSGetCheckState(m_dialog, kDisplayEveryRadio)) {
        OSEnableControl(m_dialog, kIntervalCombo, true);
        OSEnableControl(m_dialog, kIntervalLabel, true);
        OSEnableControl(m_dialog, kPointColumnCombo, false);
        SelectFirstWhenNone(m_dialog, kIntervalCombo);
    }
    if (OSGetCheckState(m_dialog, kUseColumnRadio)) {
        OSEnableControl(m_dialog, kIntervalCombo, false);
        OSEnableControl(m_dialog, kIntervalLabel, false);
        OSEnableControl(m_dialog, kPointColumnCombo, true);
        SelectFirstWhenNone(m_dialog, kPointColumnCombo);
    }
}

// The definite part is dropped, as callers need a plain yes or no; on starts as false.
bool GColumnOptionsPanel::ErrorBarsOn() {
    bool definite = true;
    bool on = false;
    OSTriStateGetState(m_dialog, kErrorBarBox, &definite, &on);
    return on;
}

// The value field and the column popup are missing from the list because they also depend on the
// source radio; the call at the end sees to them.
void GColumnOptionsPanel::EnableErrorBarControls() {
    const bool on = ErrorBarsOn();
    for (int32_t id :
         {kErrorPercentRadio, kErrorFixedRadio, kErrorConstantRadio, kErrorUseColumnRadio, kErrorUnitLabel})
        OSEnableControl(m_dialog, id, on);
    UpdateErrorBarSourceControls();
}

// At most one of the two is enabled. With the box on and the constant radio checked it is the
// value field, without that radio the column popup; with the box off it is neither, and no column
// gets selected.
void GColumnOptionsPanel::UpdateErrorBarSourceControls() {
    const bool on = ErrorBarsOn();
    const bool constant = OSGetCheckState(m_dialog, kErrorConstantRadio);
    OSEnableControl(m_dialog, kErrorColumnCombo, on && !constant);
    OSEnableControl(m_dialog, kErrorValueEdit, on && constant);
    if (on && !constant)
        SelectFirstWhenNone(m_dialog, kErrorColumnCombo);
}
