// The sensor's value path (calibration, unit conversion, zero offset), its inverse, zeroing and the
// hand-over of calibration points.
#include "collect/sensors/GKDXSensor.h"

#include "collect/sensors/SSensorRecord.h"

#include "collect/calibration/GKDXDataCalibMotion.h"
#include "collect/calibration/GKDXDataCalibRotary.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/SUnitConversion.h"

#include <cmath>
#include <memory>

// Turns a raw reading into the value shown: the calibration comes first, then the selected unit
// conversion, then the additive zero offset. UnCalibrateValue inverts the calibration step alone,
// so it undoes neither the conversion nor the zero offset. Zeroing takes two routes: a pending
// flag that the next finite reading consumes, or ZeroCalibration, which changes the channel offset
// or installs an adjusted calibration record. Without a calibration, values pass through unchanged
// and zeroing does nothing.
double GKDXSensor::CalibrateValue(double raw) {
    if (!fCalibration || !std::isfinite(raw))
        return raw;
    double y = fCalibration->CalibrateData(raw, fReverse, fChannelOffset);
    y = ApplyCurrentConversion(y);
    // The plain load spares ordinary readings the exchange, and the exchange lets only one of
    // several concurrent callers consume the request. The offset is taken after the conversion: a
    // reading of 2.5 stores -2.5 and comes out as 0, and a later 3.0 comes out as 0.5.
    if (fZeroAtNextValue.load(std::memory_order_relaxed) && fZeroAtNextValue.exchange(false))
        fZeroOffset.store(-y, std::memory_order_release);
    return y + fZeroOffset.load(std::memory_order_acquire);
}

double GKDXSensor::ApplyCurrentConversion(double value) const {
    const int32_t selected = fSensorRecord->m_SelectedUnitConversion;
    const std::vector<SUnitConversion>& conversions = fSensorRecord->m_UnitConversions;
    // An index outside the list, such as -1, means that no conversion is selected.
    if (selected < 0 || static_cast<size_t>(selected) >= conversions.size())
        return value;
    // A failed evaluation leaves the value as it was.
    EvaluateTreeAtX(conversions[static_cast<size_t>(selected)].m_tree.get(), value, fConversionParameters,
                    &value);
    return value;
}

double GKDXSensor::UnCalibrateValue(double value) const {
    if (!fCalibration || !std::isfinite(value))
        return value;
    return fCalibration->UnCalibrateData(GetSensorType(), value, fReverse, fChannelOffset);
}

bool GKDXSensor::IsCalibrationIncreasing() {
    const double a = CalibrateValue(0.0);
    const double b = CalibrateValue(1.0);
    // Written as a negation so that equal results, or a NaN, count as increasing.
    return !(b < a);
}

double GKDXSensor::ApplyReverseConversion(double value, const std::wstring& fromUnits,
                                          const std::wstring& toUnits) const {
    for (const SUnitConversion& conversion : fSensorRecord->m_UnitConversions)
        if (conversion.m_fromUnits == fromUnits && conversion.m_toUnits == toUnits) {
            EvaluateTreeAtX(conversion.m_tree.get(), value, fConversionParameters, &value);
            return value;
        }
    return value;
}

void GKDXSensor::ZeroCalibration(double value) {
    if (!fCalibration)
        return;
    const int32_t selected = fSensorRecord->m_SelectedUnitConversion;
    if (selected >= 0 && static_cast<size_t>(selected) < fSensorRecord->m_UnitConversions.size()) {
        const SUnitConversion& conversion = fSensorRecord->m_UnitConversions[static_cast<size_t>(selected)];
        // The units are swapped to look up the opposite conversion, which brings the displayed
        // value back to the units the calibration works in.
        value = ApplyReverseConversion(value, conversion.m_toUnits, conversion.m_fromUnits);
    }
    if (dynamic_cast<GKDXDataCalibMotion*>(fCalibration.get()) != nullptr ||
        dynamic_cast<GKDXDataCalibRotary*>(fCalibration.get()) != nullptr) {
        // These two kinds keep their zero in the channel offset, which is handed to the
        // calibration with each value, so no new record is needed.
        fChannelOffset = fCalibration->ZeroCalibration(value, fReverse);
        return;
    }
    // Zeroing a second object built from the current record leaves the active calibration alone
    // until ChangeCalibration receives the finished record.
    std::unique_ptr<GKDXDataCalibration> scratch(
        CreateCalibrationObject(fCalibration->GetCalibrationRecord(), this));
    scratch->ZeroCalibration(value, fReverse);
    SCalibrationRecord record = scratch->GetCalibrationRecord();
    record.m_StorageLocation = kCalibrationStorageUnsaved;
    record.m_IDName = kSessionCalibrationIDName;
    if (!GetCalibrationRecordByUnits(*fSensorRecord, nullptr, record.m_IDValue, &record.m_Units, -1,
                                     kCalibrationStorageSensorMap))
        FillCalibrationDisplayInfo(*fSensorRecord, record, nullptr);
    if (!fColumnMatches.empty())
        if (const auto* column =
                dynamic_cast<const GColumn*>(GetObjectByID(fColumnMatches.front().m_columnID))) {
            record.m_ColumnName = column->GetName();
            record.m_ShortColumnName = column->m_shortName;
        }
    ChangeCalibration(record, true, true);
    // Put back from the copy read at entry, so the shown units survive whatever ChangeCalibration
    // does to the selection.
    fSensorRecord->m_SelectedUnitConversion = selected;
}

int32_t GKDXSensor::CalibrateToPoints(const std::vector<SCalibrationPoint>& points,
                                      const std::wstring& units) {
    return fCalibration ? fCalibration->CalibrateToPoints(points, units) : 0;
}

std::wstring GKDXSensor::GetCalibrationPointsMessage(const std::vector<SCalibrationPoint>& points) const {
    if (!fCalibration)
        return GetStringByKey(L"IDSX_CALIBRATION_ERROR_NO_PTR");
    return fCalibration->CheckCalibrationPoints(points);
}
