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

double GKDXSensor::CalibrateValue(double raw) {
    if (!m_calibration || !std::isfinite(raw))
        return raw;
    double y = m_calibration->CalibrateData(raw, m_reverse, m_channelOffset);
    y = ApplyCurrentConversion(y);
    if (m_zeroAtNextValue.load(std::memory_order_relaxed) && m_zeroAtNextValue.exchange(false))
        m_zeroOffset.store(-y, std::memory_order_release);
    return y + m_zeroOffset.load(std::memory_order_acquire);
}

double GKDXSensor::ApplyCurrentConversion(double value) const {
    const int32_t selected = m_sensorRecord->m_SelectedUnitConversion;
    const std::vector<SUnitConversion>& conversions = m_sensorRecord->m_UnitConversions;
    if (selected < 0 || static_cast<size_t>(selected) >= conversions.size())
        return value;
    // A failed evaluation leaves the value as it was.
    EvaluateTreeAtX(conversions[static_cast<size_t>(selected)].m_tree.get(), value, m_conversionParameters,
                    &value);
    return value;
}

double GKDXSensor::UnCalibrateValue(double value) const {
    if (!m_calibration || !std::isfinite(value))
        return value;
    return m_calibration->UnCalibrateData(GetSensorType(), value, m_reverse, m_channelOffset);
}

bool GKDXSensor::IsCalibrationIncreasing() {
    const double a = CalibrateValue(0.0);
    const double b = CalibrateValue(1.0);
    return !(b < a);
}

double GKDXSensor::ApplyReverseConversion(double value, const std::wstring& fromUnits,
                                          const std::wstring& toUnits) const {
    for (const SUnitConversion& conversion : m_sensorRecord->m_UnitConversions)
        if (conversion.m_fromUnits == fromUnits && conversion.m_toUnits == toUnits) {
            EvaluateTreeAtX(conversion.m_tree.get(), value, m_conversionParameters, &value);
            return value;
        }
    return value;
}

void GKDXSensor::ZeroCalibration(double value) {
    if (!m_calibration)
        return;
    const int32_t selected = m_sensorRecord->m_SelectedUnitConversion;
    if (selected >= 0 && static_cast<size_t>(selected) < m_sensorRecord->m_UnitConversions.size()) {
        const SUnitConversion& conversion = m_sensorRecord->m_UnitConversions[static_cast<size_t>(selected)];
        value = ApplyReverseConversion(value, conversion.m_toUnits, conversion.m_fromUnits);
    }
    if (dynamic_cast<GKDXDataCalibMotion*>(m_calibration.get()) != nullptr ||
        dynamic_cast<GKDXDataCalibRotary*>(m_calibration.get()) != nullptr) {
        m_channelOffset = m_calibration->ZeroCalibration(value, m_reverse);
        return;
    }
    std::unique_ptr<GKDXDataCalibration> scratch(
        CreateCalibrationObject(m_calibration->GetCalibrationRecord(), this));
    scratch->ZeroCalibration(value, m_reverse);
    SCalibrationRecord record = scratch->GetCalibrationRecord();
    record.m_StorageLocation = kCalibrationStorageUnsaved;
    record.m_IDName = kSessionCalibrationIDName;
    if (!GetCalibrationRecordByUnits(*m_sensorRecord, nullptr, record.m_IDValue, &record.m_Units, -1,
                                     kCalibrationStorageSensorMap))
        FillCalibrationDisplayInfo(*m_sensorRecord, record, nullptr);
    if (!m_columnMatches.empty())
        if (const auto* column =
                dynamic_cast<const GColumn*>(GetObjectByID(m_columnMatches.front().m_columnID))) {
            record.m_ColumnName = column->GetName();
            record.m_ShortColumnName = column->m_shortName;
        }
    ChangeCalibration(record, true, true);
    m_sensorRecord->m_SelectedUnitConversion = selected;
}

int32_t GKDXSensor::CalibrateToPoints(const std::vector<SCalibrationPoint>& points,
                                      const std::wstring& units) {
    return m_calibration ? m_calibration->CalibrateToPoints(points, units) : 0;
}

std::wstring GKDXSensor::GetCalibrationPointsMessage(const std::vector<SCalibrationPoint>& points) const {
    if (!m_calibration)
        return GetStringByKey(L"IDSX_CALIBRATION_ERROR_NO_PTR");
    return m_calibration->CheckCalibrationPoints(points);
}
