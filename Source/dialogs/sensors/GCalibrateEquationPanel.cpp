// The equation page of the calibration dialog: coefficient rows by equation, their validation and the
// session calibration that Apply stores.
#include "dialogs/sensors/GCalibrateEquationPanel.h"

#include "app/GTypedField.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "data/SUnitConversion.h"
#include "dialogs/sensors/GCalibrateDlg.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this magnitude a coefficient counts as zero.
constexpr double kSmallestNonZeroCoefficient = 1.1e-99;
// Where a unit conversion is checked to be a straight line through its values at 0 and 1.
constexpr double kLinearityProbe = 1000.0;

} // namespace

GCalibrateEquationPanel::GCalibrateEquationPanel(SCalibrateDlgRecord& record) : fRecord(record) {}

// Fills two parallel lists in which index i is the edit field and label of coefficient i. Clearing
// them first keeps a second call from doubling the rows.
void GCalibrateEquationPanel::InitIDs() {
    fEditIDs.clear();
    fLabelIDs.clear();
    for (int32_t i = 0; i < kMaxCoefficients; ++i) {
        fEditIDs.push_back(kFirstCoefficientEdit + i);
        fLabelIDs.push_back(kFirstCoefficientLabel + i);
    }
}

// The pointer leads into the record's own list and goes stale once that list changes, as when
// OnApply stores a session calibration. A non-null result also guarantees that m_sensor is set,
// which callers rely on.
const SCalibrationRecord* GCalibrateEquationPanel::CurrentCalibration() const {
    if (fRecord.m_sensor == nullptr ||
        !GCalibrateDlg::HasCurrentCalibration(fRecord, "GCalibrateEquationPanel"))
        return nullptr;
    return &fRecord.m_calibrationList[size_t(fRecord.m_currentCalibration)];
}

int32_t GCalibrateEquationPanel::CoefficientCount(const SCalibrationRecord& calibration) const {
    const int32_t count = GKDXDataCalibration::GetNumCalibrationCoefficients(calibration.m_EquationType);
    // A negative count becomes 0 and one above the number of rows is cut to it, so every index
    // below the result has an edit field and a label. Before InitIDs the result is 0.
    return std::clamp(count, 0, std::min(kMaxCoefficients, int32_t(fEditIDs.size())));
}

void GCalibrateEquationPanel::EnableApply(bool enable) {
    OSEnableControl(m_dialog, kApply, enable);
    OSEnableControl(m_dialog, kApplyExplanation, enable);
}

void GCalibrateEquationPanel::SetControls() {
    if (fRecord.m_sensor != nullptr)
        OSSetControlText(m_dialog, kSensorName, fRecord.m_sensor->GetDisplayName(true, true));
    const bool hasList = CurrentCalibration() != nullptr;
    OSShowControl(m_dialog, kCalibrations, hasList);
    if (hasList)
        GCalibrateDlg::FillCalibrationPopup(m_dialog, kCalibrations, fRecord);
    SetEquationControls();
}

void GCalibrateEquationPanel::SetEquationControls() {
    const SCalibrationRecord* calibration = CurrentCalibration();
    // Newly loaded rows hold nothing to apply; OnFieldChanged enables Apply again once an edit
    // leaves all fields valid.
    EnableApply(false);
    if (calibration == nullptr) {
        // Without a calibration there is nothing to edit: no rows, no units.
        OSSetControlText(m_dialog, kEquationNotes, std::wstring());
        OSSetControlText(m_dialog, kUnits, std::wstring());
        OSEnableControl(m_dialog, kUnits, false);
        for (size_t i = 0; i < fEditIDs.size(); ++i) {
            OSShowControl(m_dialog, fLabelIDs[i], false);
            OSShowControl(m_dialog, fEditIDs[i], false);
        }
        return;
    }
    OSEnableControl(m_dialog, kUnits, true);
    // The page shows a converted copy and the record keeps its own units and coefficients. The
    // pointer is turned to this local copy, so it must not outlive the function.
    const SCalibrationRecord shownCalibration = InDisplayedUnits(*calibration);
    calibration = &shownCalibration;
    std::wstring notes = GKDXDataCalibration::GetStaticCalibrationCoefficientNotes(*calibration);
    if (fRecord.m_sensor->GetSensorRecord().m_ReverseSupported)
        notes += GetStringByKey(L"IDSX_CALIB_REVERSE_INFO");
    OSSetControlText(m_dialog, kEquationNotes, notes);
    const int32_t count = CoefficientCount(*calibration);
    OSSetControlText(m_dialog, kUnits, calibration->m_PrettyUnits);
    // Runs over all rows, not just the first count: after a switch from three coefficients to two,
    // the third row has to be hidden.
    for (int32_t i = 0; i < int32_t(fEditIDs.size()); ++i) {
        const bool shown =
            i < count && GKDXDataCalibration::IsStaticCalibrationCoefficientDisplayable(*calibration, i);
        if (shown) {
            // A calibration may store fewer coefficients than its equation has; the missing ones
            // are shown as 0.
            const double value =
                size_t(i) < calibration->m_Coefficients.size() ? calibration->m_Coefficients[size_t(i)] : 0.0;
            OSSetControlText(m_dialog, fLabelIDs[size_t(i)],
                             GKDXDataCalibration::GetStaticCalibrationCoefficientNName(*calibration, i));
            OSSetControlText(m_dialog, fEditIDs[size_t(i)], FormatNumber(value, 12, 0));
        }
        OSShowControl(m_dialog, fLabelIDs[size_t(i)], shown);
        OSShowControl(m_dialog, fEditIDs[size_t(i)], shown);
    }
}

// Returns a copy, rewritten only if the displayed units can be reached exactly; on each doubtful
// path the calibration keeps its own units and coefficients, so the two always match.
SCalibrationRecord GCalibrateEquationPanel::InDisplayedUnits(const SCalibrationRecord& calibration) const {
    SCalibrationRecord shown = calibration;
    const std::wstring displayed = fRecord.m_sensor->GetUnits();
    if (displayed == calibration.m_PrettyUnits)
        return shown;
    // A Steinhart-Hart calibration gives every temperature unit from the same coefficients.
    if (calibration.m_EquationType == kCalibrationSteinhartHart) {
        if (IsTemperatureUnitsText(displayed))
            shown.m_PrettyUnits = displayed;
        return shown;
    }
    // The sensor shows its values through a unit conversion of this calibration's output (a probe
    // switched to °F): a polynomial equation followed by a linear conversion is the polynomial with
    // converted coefficients, so the page shows the equation that gives the units the sensor shows.
    SUnitConversion conversion;
    // Both ends must fit: a conversion that starts from other units than this calibration's, or
    // ends in others than those displayed, would give wrong coefficients.
    if (!fRecord.m_sensor->GetCurrentConversion(&conversion) ||
        conversion.m_fromUnits != calibration.m_PrettyUnits || conversion.m_toUnits != displayed)
        return shown;
    if (calibration.m_EquationType != kCalibrationLinear &&
        calibration.m_EquationType != kCalibrationQuadratic)
        return shown;
    // The straight line is recovered from two points. For °C to °F, 0 gives an offset of 32 and 1
    // gives 33.8, so the slope is 1.8; the probe at 1000 should then give 32 + 1800 = 1832.
    const double offset = fRecord.m_sensor->ApplyCurrentConversion(0.0);
    const double slope = fRecord.m_sensor->ApplyCurrentConversion(1.0) - offset;
    const double far = fRecord.m_sensor->ApplyCurrentConversion(kLinearityProbe);
    const double expected = offset + slope * kLinearityProbe;
    // The tolerance is relative, about 0.0000018 for an expected 1832, and never falls below 1e-9,
    // so rounding passes while a curve does not. Infinite or NaN results are refused as well.
    if (!std::isfinite(offset) || !std::isfinite(slope) || !std::isfinite(far) ||
        std::fabs(far - expected) > 1e-9 * std::max(1.0, std::fabs(expected)))
        return shown; // not a linear conversion: the calibration's own units and coefficients
    // Converting c0 + c1·x + … multiplies every coefficient by the slope, but adds the offset to
    // the constant alone. From °C to °F, 2 + 10x becomes 35.6 + 18x.
    for (size_t i = 0; i < shown.m_Coefficients.size(); ++i)
        shown.m_Coefficients[i] = slope * shown.m_Coefficients[i] + (i == 0 ? offset : 0.0);
    // No coefficients means an output of 0, and 0 converts to the offset, which becomes the
    // constant term.
    if (shown.m_Coefficients.empty())
        shown.m_Coefficients.push_back(offset);
    shown.m_PrettyUnits = displayed;
    return shown;
}

void GCalibrateEquationPanel::OnChangeCalibration() {
    // A row outside the list changes nothing in the record, so the fields are left as they are.
    if (GCalibrateDlg::TakeCalibrationChoice(m_dialog, kCalibrations, fRecord, "OnChangeCalibration"))
        SetEquationControls();
}

void GCalibrateEquationPanel::OnFieldChanged() {
    EnableApply(ValidateFields());
}

// Matches the whole text against the resource strings, so another spelling of the same unit is not
// accepted.
bool GCalibrateEquationPanel::IsTemperatureUnitsText(const std::wstring& units) {
    for (const wchar_t* key :
         {L"IDSX_SENSORMAP_UNITS_CELSIUS", L"IDSX_SENSORMAP_UNITS_FARENHEIT", L"IDSX_SENSORMAP_UNITS_KELVIN"})
        if (units == GetStringByKey(key))
            return true;
    return false;
}

// Only a Steinhart-Hart calibration restricts its units, to one of the three temperature texts;
// other equations take any text. On refusal the focus moves to the units field.
bool GCalibrateEquationPanel::ValidatePrettyUnits() {
    const SCalibrationRecord* calibration = CurrentCalibration();
    if (calibration == nullptr || calibration->m_EquationType != kCalibrationSteinhartHart)
        return true;
    std::wstring units;
    OSGetControlText(m_dialog, kUnits, units);
    if (IsTemperatureUnitsText(units))
        return true;
    OSSetFocus(m_dialog, kUnits);
    return false;
}

// Decides whether Apply is enabled, and OnApply runs it again before reading. True also means that
// CurrentCalibration is not null. Coefficients that are not displayed are skipped, since the user
// could not correct them.
bool GCalibrateEquationPanel::ValidateFields() {
    const SCalibrationRecord* calibration = CurrentCalibration();
    if (calibration == nullptr)
        return false;
    if (!ValidatePrettyUnits())
        return false;
    const int32_t count = CoefficientCount(*calibration);
    for (int32_t i = 0; i < count; ++i) {
        if (!GKDXDataCalibration::IsStaticCalibrationCoefficientDisplayable(*calibration, i))
            continue;
        std::wstring text;
        OSGetControlText(m_dialog, fEditIDs[size_t(i)], text);
        double value = 0.0;
        if (!StringToDoubleWithDecimalPoint(text, &value))
            return false;
        // Where zero is not allowed, 0 and 1e-100 are both refused, while 2e-99 passes. The
        // magnitude is compared, so small negative values are refused too.
        if (!GKDXDataCalibration::IsStaticZeroCoefficientValueOK(*calibration, i) &&
            std::fabs(value) < kSmallestNonZeroCoefficient)
            return false;
    }
    return true;
}

// The check OnOK makes while this page is active. It stops at the first field refused and stores
// nothing; that is left to OnApply. Without a calibration there is nothing to check, so OK is not
// held back.
bool GCalibrateEquationPanel::TypedCoefficientsTaken() {
    const SCalibrationRecord* calibration = CurrentCalibration();
    if (calibration == nullptr)
        return true;
    const int32_t count = CoefficientCount(*calibration);
    for (int32_t i = 0; i < count; ++i) {
        if (!GKDXDataCalibration::IsStaticCalibrationCoefficientDisplayable(*calibration, i))
            continue;
        const int32_t field = fEditIDs[size_t(i)];
        std::wstring name;
        // The row's label text serves as the field's name in the check.
        OSGetControlText(m_dialog, fLabelIDs[size_t(i)], name);
        if (!TakeTypedNumber(m_dialog, field, name, ReadTypedFieldNumber(m_dialog, field), -kHugeValue,
                             kHugeValue))
            return false;
    }
    return true;
}

void GCalibrateEquationPanel::OnApply() {
    // Apply is enabled only while the fields are valid; read nothing that is not.
    if (!ValidateFields())
        return;
    // A copy, because StoreSessionCalibration may replace this very entry or move the list while
    // its values are still needed. The dereference relies on ValidateFields having returned true.
    const SCalibrationRecord current = *CurrentCalibration();
    const SSensorRecord& catalogue = fRecord.m_sensor->GetSensorRecord();
    // Starting from the stored coefficients keeps the values of those not displayed; a list
    // shorter than the equation needs is filled up with zeros before the typed values go in.
    std::vector<double> coefficients = current.m_Coefficients;
    const int32_t count = CoefficientCount(current);
    if (coefficients.size() < size_t(count))
        coefficients.resize(size_t(count), 0.0);
    for (int32_t i = 0; i < count; ++i)
        if (GKDXDataCalibration::IsStaticCalibrationCoefficientDisplayable(current, i)) {
            std::wstring text;
            OSGetControlText(m_dialog, fEditIDs[size_t(i)], text);
            coefficients[size_t(i)] = StringToDouble(text);
        }
    std::wstring units;
    OSGetControlText(m_dialog, kUnits, units);

    SCalibrationRecord made;
    // A record found for the typed units is the base and takes just the coefficients from this
    // page. Otherwise the current calibration is the base, with the typed units and coefficients
    // put in before its display information is filled.
    if (GetCalibrationRecordByPrettyUnits(catalogue, &made, units, current.m_IDValue,
                                          kCalibrationStorageSensorMap)) {
        made.m_Coefficients = coefficients;
    } else {
        made = current;
        made.m_Units = units;
        made.m_Coefficients = coefficients;
        FillCalibrationDisplayInfo(catalogue, made, &current);
    }
    GCalibrateDlg::StoreSessionCalibration(fRecord, std::move(made));
    // The store may have added an entry and has set the current index, so names and selection are
    // filled again. The coefficient fields are not rebuilt and keep the typed text.
    GCalibrateDlg::FillCalibrationPopup(m_dialog, kCalibrations, fRecord);
    OSShowControl(m_dialog, kCalibrations, true);
    EnableApply(false);
    // TakeCalibrationChoice sets this flag itself but StoreSessionCalibration does not, so it is
    // set here.
    fRecord.m_calibrationChanged = true;
}
