// The animated display's options dialog logic over the platform's controls.
#include "dialogs/displays/GAnimatedMeterOptionsDlg.h"

#include "app/GTypedField.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GXColor.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/GDialogs.h"

#include <cmath>
#include <limits>

namespace {

// Shows a record of display settings in the controls and writes the user's changes back to it.
// Each setting has a companion flag telling whether it is decided; an undecided one is left blank
// or mixed and stays so unless the user touches it. Initialize fills the controls, the handlers
// update the record or its flags as the user works, and UpdateControls enables what the record
// allows. OnOK then reads the colour, the checks and the typed numbers again and refuses values
// that do not fit.
constexpr int32_t kTransparentSwatchColor = 44;

std::wstring NumberText(double value) {
    return FormatNumber(value, 12, 0);
}

} // namespace

// Nothing is stored when either pointer is null, so fRecord stays null and the handlers do
// nothing.
void GAnimatedMeterOptionsDlg::Initialize(SPlatformDialog* dialog, SGUIAnimatedMeterDlgOptions* record) {
    if (!Assert(dialog != nullptr && record != nullptr, "GAnimatedMeterOptionsDlg", "Initialize", __LINE__,
                L"No dialog or no record"))
        return;
    m_dialog = dialog;
    fRecord = record;
    fRadioIDs = {kSymmetricRadio, kAsymmetricRadio};
    SGUIAnimatedMeterDlgOptions& r = *record;
    // With the choice undecided neither radio button is set here.
    if (r.m_bSetEqualSpacing) {
        OSSetCheckState(m_dialog, kSymmetricRadio, r.m_bEqualSpacing);
        OSSetCheckState(m_dialog, kAsymmetricRadio, !r.m_bEqualSpacing);
    }
    FillColorPopup(m_dialog, kColorPopup, true);
    if (r.m_bSetBackground) {
        OSSetColorButtonColor(m_dialog, kColorSwatch, r.m_backgroundColor);
        SelectColorInPopup(m_dialog, kColorPopup, r.m_backgroundColor, true);
        if (r.m_bTransparent) {
            OSSetPopupIndex(m_dialog, kColorPopup, 0);
            OSSetColorButtonColor(m_dialog, kColorSwatch, GetStandardColor(kTransparentSwatchColor));
        }
    }
    // The pair of flags gives three states: on, off, or undecided when the displays differ.
    OSTriStateSetState(m_dialog, kFootprintsCheck, r.m_bSetShowFootprints, r.m_bShowFootprints);
    OSTriStateSetState(m_dialog, kTraceCheck, r.m_bSetTrace, r.m_bTrace);
    OSTriStateSetState(m_dialog, kShowNameCheck, r.m_bSetShowNames, r.m_bShowNames);
    OSTriStateSetState(m_dialog, kShowComponentsCheck, r.m_bSetShowComponents, r.m_bShowComponents);
    OSTriStateSetState(m_dialog, kShowXYValueCheck, r.m_bSetShowXYValues, r.m_bShowXYValues);
    OSTriStateSetState(m_dialog, kShowAxesCheck, r.m_bSetShowAxes, r.m_bShowAxes);
    // The interval is a whole number but shares the table with the limits, so it is widened to
    // double for the text.
    const struct {
        int32_t id;
        bool set;
        double value;
    } limits[] = {
        {kHMinEdit, r.m_bSetHorizontalMin, r.m_horizontalMin},
        {kHMaxEdit, r.m_bSetHorizontalMax, r.m_horizontalMax},
        {kVMinEdit, r.m_bSetVerticalMin, r.m_verticalMin},
        {kVMaxEdit, r.m_bSetVerticalMax, r.m_verticalMax},
        {kFootprintIntervalEdit, r.m_bSetFootprintInterval, static_cast<double>(r.m_footprintInterval)}};
    // An undecided value leaves its field empty, which OnOK takes as leaving it alone.
    for (const auto& limit : limits)
        if (limit.set)
            OSSetControlText(m_dialog, limit.id, NumberText(limit.value));
    UpdateControls();
}

// Reads the record and not the controls, so a handler has to store its change before calling this.
void GAnimatedMeterOptionsDlg::UpdateControls() {
    if (fRecord == nullptr)
        return;
    const SGUIAnimatedMeterDlgOptions& r = *fRecord;
    OSEnableControl(m_dialog, kVMaxEdit, !r.m_bEqualSpacing);
    OSEnableControl(m_dialog, kVMaxLabel, !r.m_bEqualSpacing);
    OSEnableControl(m_dialog, kFootprintIntervalEdit, r.m_bShowFootprints);
    const bool defined[] = {r.m_vectors[0].m_vectorDefined, r.m_vectors[1].m_vectorDefined,
                            r.m_vectors[2].m_vectorDefined};
    OSEnableControl(m_dialog, kArrow1Button, true);
    // A vector's button also stays enabled when that vector or a later one exists, so it can still
    // be edited. With just the third defined, all three buttons are enabled; with just the first,
    // the third is disabled.
    OSEnableControl(m_dialog, kArrow2Button, defined[0] || defined[1] || defined[2]);
    OSEnableControl(m_dialog, kArrow3Button, defined[1] || defined[2]);
}

// A click decides the setting for all the displays, hence the flag. The record is written before
// UpdateControls, which enables the vertical maximum from it.
void GAnimatedMeterOptionsDlg::SetSymmetric(bool symmetric) {
    if (fRecord == nullptr)
        return;
    fRecord->m_bEqualSpacing = symmetric;
    fRecord->m_bSetEqualSpacing = true;
    SetRadioGroup(m_dialog, fRadioIDs, symmetric ? kSymmetricRadio : kAsymmetricRadio);
    UpdateControls();
}

void GAnimatedMeterOptionsDlg::OnSymmetricSpace() {
    SetSymmetric(true);
}

void GAnimatedMeterOptionsDlg::OnAsymmetricSpace() {
    SetSymmetric(false);
}

// Takes vector numbers from 1 to 3, while the record's list that UpdateControls reads counts from
// 0.
void GAnimatedMeterOptionsDlg::RunVector(int32_t vector) {
    if (fRecord == nullptr)
        return;
    OSAnimatedVectorDialog(*fRecord, vector);
    // The vector's dialog edits the same record and may have defined a vector, which can enable
    // the next button.
    UpdateControls();
}

void GAnimatedMeterOptionsDlg::OnArrow1() {
    RunVector(1);
}

void GAnimatedMeterOptionsDlg::OnArrow2() {
    RunVector(2);
}

void GAnimatedMeterOptionsDlg::OnArrow3() {
    RunVector(3);
}

// No refresh follows, as no control's enabled state here depends on the point.
void GAnimatedMeterOptionsDlg::OnSetPoint() {
    if (fRecord != nullptr)
        OSAnimatedPointDialog(*fRecord);
}

// Stores just whether the setting is now decided; the on or off value is read from the check in
// OnOK. The other show switches and the trace work the same way.
void GAnimatedMeterOptionsDlg::OnShowName() {
    if (fRecord != nullptr)
        fRecord->m_bSetShowNames = OSTriStateOnClick(m_dialog, kShowNameCheck);
}

void GAnimatedMeterOptionsDlg::OnShowComponents() {
    if (fRecord != nullptr)
        fRecord->m_bSetShowComponents = OSTriStateOnClick(m_dialog, kShowComponentsCheck);
}

void GAnimatedMeterOptionsDlg::OnShowXYValue() {
    if (fRecord != nullptr)
        fRecord->m_bSetShowXYValues = OSTriStateOnClick(m_dialog, kShowXYValueCheck);
}

void GAnimatedMeterOptionsDlg::OnShowAxes() {
    if (fRecord != nullptr)
        fRecord->m_bSetShowAxes = OSTriStateOnClick(m_dialog, kShowAxesCheck);
}

void GAnimatedMeterOptionsDlg::OnTrace() {
    if (fRecord != nullptr)
        fRecord->m_bSetTrace = OSTriStateOnClick(m_dialog, kTraceCheck);
}

void GAnimatedMeterOptionsDlg::OnFootprints() {
    if (fRecord == nullptr)
        return;
    fRecord->m_bSetShowFootprints = OSTriStateOnClick(m_dialog, kFootprintsCheck);
    // Unlike the other checks, this one's value is needed at once: UpdateControls enables the
    // interval field by it.
    OSTriStateGetState(m_dialog, kFootprintsCheck, &fRecord->m_bSetShowFootprints,
                       &fRecord->m_bShowFootprints);
    UpdateControls();
}

void GAnimatedMeterOptionsDlg::OnColorCombo() {
    // Custom with the chooser cancelled leaves the swatch as it was: nothing was chosen then.
    if (fRecord != nullptr && OnColorPopupChanged(m_dialog, kColorPopup, kColorSwatch, true))
        fRecord->m_bSetBackground = true;
}

// Records that a background was chosen; the colour itself stays in the controls until OnOK reads
// it.
void GAnimatedMeterOptionsDlg::OnColorPicker() {
    if (fRecord != nullptr && ChooseCustomColor(m_dialog, kColorPopup, kColorSwatch, true))
        fRecord->m_bSetBackground = true;
}

// Follows the typing without any message, so half-typed text does not interrupt the user.
// ReadLimit does the checking on OK.
void GAnimatedMeterOptionsDlg::ReadLimitText(int32_t id, bool& set, double& value) {
    if (fRecord == nullptr)
        return;
    std::wstring text;
    OSGetControlText(m_dialog, id, text);
    // Empty text leaves both the value and its flag as they were.
    if (text.empty())
        return;
    value = TypedTextToDouble(text);
    set = true;
}

void GAnimatedMeterOptionsDlg::OnHMin() {
    if (fRecord != nullptr)
        ReadLimitText(kHMinEdit, fRecord->m_bSetHorizontalMin, fRecord->m_horizontalMin);
}

void GAnimatedMeterOptionsDlg::OnHMax() {
    if (fRecord != nullptr)
        ReadLimitText(kHMaxEdit, fRecord->m_bSetHorizontalMax, fRecord->m_horizontalMax);
}

void GAnimatedMeterOptionsDlg::OnVMin() {
    if (fRecord != nullptr)
        ReadLimitText(kVMinEdit, fRecord->m_bSetVerticalMin, fRecord->m_verticalMin);
}

void GAnimatedMeterOptionsDlg::OnVMax() {
    if (fRecord != nullptr)
        ReadLimitText(kVMaxEdit, fRecord->m_bSetVerticalMax, fRecord->m_verticalMax);
}

// Keeps the record current while typing; OnOK reads the field again and checks it, so a value such
// as 0 can stand here for a while.
void GAnimatedMeterOptionsDlg::OnFootprintInterval() {
    if (fRecord == nullptr)
        return;
    std::wstring text;
    OSGetControlText(m_dialog, kFootprintIntervalEdit, text);
    if (text.empty())
        return;
    fRecord->m_footprintInterval = StringToInt(text);
    fRecord->m_bSetFootprintInterval = true;
}

// Returns false so that a check can show its message, move the focus to the field at fault and
// fail in one statement.
bool GAnimatedMeterOptionsDlg::Refuse(const wchar_t* key, int32_t id) {
    MessageBox(GetStringByKey(key));
    OSSetFocus(m_dialog, id);
    return false;
}

// The value and its flag are written after the checks have passed, so a refused text changes
// neither of them here.
bool GAnimatedMeterOptionsDlg::ReadLimit(int32_t id, const wchar_t* errorKey, bool& set, double& value) {
    std::wstring text;
    OSGetControlText(m_dialog, id, text);
    // An empty field leaves a limit the displays differ in to each; one they share cannot be emptied.
    if (text.empty())
        return set ? Refuse(errorKey, id) : true;
    // A limit past the magnitudes a display keeps is refused, never kept at the edge.
    const wchar_t* name = id == kHMinEdit   ? L"IDSX_FIELD_HORIZONTAL_MINIMUM"
                          : id == kHMaxEdit ? L"IDSX_FIELD_HORIZONTAL_MAXIMUM"
                          : id == kVMinEdit ? L"IDSX_FIELD_VERTICAL_MINIMUM"
                                            : L"IDSX_FIELD_VERTICAL_MAXIMUM";
    // The name selected above tells the user which limit is meant; any id other than the first
    // three is taken as the vertical maximum.
    if (!TypedNumberWithinMagnitudes(m_dialog, id, GetStringByKey(name)))
        return false;
    const double read = TypedTextToDouble(text);
    // Catches text that gives no finite number, which would make the minimum and maximum
    // comparisons in OnOK meaningless.
    if (!std::isfinite(read))
        return Refuse(errorKey, id);
    value = read;
    set = true;
    return true;
}

// Checks run in order and stop at the first refusal, so the user sees one message at a time.
bool GAnimatedMeterOptionsDlg::OnOK() {
    if (fRecord == nullptr)
        return false;
    SGUIAnimatedMeterDlgOptions& r = *fRecord;
    // An undecided background is not read, so each display keeps its own colour.
    if (r.m_bSetBackground)
        GetColor(m_dialog, kColorPopup, kColorSwatch, &r.m_backgroundColor, &r.m_bTransparent);
    OSTriStateGetState(m_dialog, kFootprintsCheck, &r.m_bSetShowFootprints, &r.m_bShowFootprints);
    OSTriStateGetState(m_dialog, kTraceCheck, &r.m_bSetTrace, &r.m_bTrace);
    OSTriStateGetState(m_dialog, kShowNameCheck, &r.m_bSetShowNames, &r.m_bShowNames);
    OSTriStateGetState(m_dialog, kShowComponentsCheck, &r.m_bSetShowComponents, &r.m_bShowComponents);
    OSTriStateGetState(m_dialog, kShowXYValueCheck, &r.m_bSetShowXYValues, &r.m_bShowXYValues);
    OSTriStateGetState(m_dialog, kShowAxesCheck, &r.m_bSetShowAxes, &r.m_bShowAxes);

    // An undecided interval is skipped, and an emptied field keeps the number in the record.
    if (r.m_bSetFootprintInterval) {
        std::wstring text;
        OSGetControlText(m_dialog, kFootprintIntervalEdit, text);
        if (!text.empty()) {
            // An interval counts points between footprints: a whole number of at least 1. A fraction
            // would otherwise be stored as 0.
            const double read = ReadTypedFieldNumber(m_dialog, kFootprintIntervalEdit);
            // Written as a negated condition so that NaN, which fails every comparison, is refused
            // too. 3 passes, 0 and 2.5 do not, and the upper bound keeps the cast below within
            // int32_t.
            if (!(read >= 1.0 && read == std::floor(read) &&
                  read <= static_cast<double>(std::numeric_limits<int32_t>::max())))
                return Refuse(L"IDSX_WARNING_FOOTPRINT_INTERVAL", kFootprintIntervalEdit);
            r.m_footprintInterval = static_cast<int32_t>(read);
        }
    }
    if (!ReadLimit(kHMinEdit, L"IDSX_WARNING_INVALIDHMIN", r.m_bSetHorizontalMin, r.m_horizontalMin) ||
        !ReadLimit(kHMaxEdit, L"IDSX_WARNING_INVALIDHMAX", r.m_bSetHorizontalMax, r.m_horizontalMax))
        return false;
    // Compared only when both are decided, since otherwise there is no common pair. A minimum of 5
    // with a maximum of 3 is refused; equal limits pass.
    if (r.m_bSetHorizontalMin && r.m_bSetHorizontalMax && r.m_horizontalMin > r.m_horizontalMax)
        return Refuse(L"IDSX_WARNING_BADMINMAX_HORIZONTAL", kHMinEdit);
    if (!ReadLimit(kVMinEdit, L"IDSX_WARNING_INVALIDVMIN", r.m_bSetVerticalMin, r.m_verticalMin) ||
        !ReadLimit(kVMaxEdit, L"IDSX_WARNING_INVALIDVMAX", r.m_bSetVerticalMax, r.m_verticalMax))
        return false;
    // With a shared scale the vertical maximum is disabled and the user could not correct it, so
    // the order of the two is not checked then.
    if (!r.m_bEqualSpacing && r.m_bSetVerticalMin && r.m_bSetVerticalMax && r.m_verticalMin > r.m_verticalMax)
        return Refuse(L"IDSX_WARNING_BADMINMAX_VERTICAL", kVMinEdit);
    return true;
}

void GAnimatedMeterOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
