// The units a sensor shows its values in: its unit conversions, switching the displayed units (with
// the values already in its columns), the conversion request for values that follow the sensor's
// column, and the ranges and places it offers.
#include "collect/sensors/GKDXSensor.h"

#include "collect/sensors/SSensorRecord.h"

#include "collect/brain/StStopKDXActivity.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/calibration/GUnitConversions.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GEquationParser.h"
#include "data/GTreeNode.h"
#include "data/SUnitConversion.h"
#include "data/SUnitConversionRequest.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

const char* const kSourceFile = "GKDXSensor_Units";

constexpr int32_t kMsgAppSensorUnitsSwitched = 573;

} // namespace

std::wstring GKDXSensor::GetUnits() const {
    const int32_t selected = fSensorRecord->m_SelectedUnitConversion;
    if (selected >= 0 && static_cast<size_t>(selected) < fSensorRecord->m_UnitConversions.size())
        return fSensorRecord->m_UnitConversions[static_cast<size_t>(selected)].m_toUnits;
    return GetCalibrationPrettyUnits();
}

std::wstring GKDXSensor::GetParenthesizedUnits() const {
    return ParenthesizeString(GetUnits());
}

std::vector<std::wstring> GKDXSensor::GetConversionNames() const {
    std::vector<std::wstring> names;
    for (const SUnitConversion& conversion : fSensorRecord->m_UnitConversions)
        if (std::find(names.begin(), names.end(), conversion.m_toUnits) == names.end())
            names.push_back(conversion.m_toUnits);
    return names;
}

std::vector<std::wstring> GKDXSensor::GetDisplayedConversionNames() const {
    std::vector<std::wstring> names = GetConversionNames();
    for (std::wstring& name : names)
        name = GetDisplayedNameFromRealName(fSensorRecord->m_UnitConversionFamily, name);
    return names;
}

bool GKDXSensor::GetConversion(const std::wstring& fromUnits, const std::wstring& toUnits,
                               SUnitConversion* conversion) const {
    if (!Assert(conversion != nullptr, kSourceFile, "GetConversion", __LINE__, L"No conversion to fill"))
        return false;
    for (const SUnitConversion& candidate : fSensorRecord->m_UnitConversions)
        if (candidate.m_fromUnits == fromUnits && candidate.m_toUnits == toUnits) {
            *conversion = candidate;
            return true;
        }
    return false;
}

bool GKDXSensor::GetCurrentConversion(SUnitConversion* conversion) const {
    if (!Assert(conversion != nullptr, kSourceFile, "GetCurrentConversion", __LINE__,
                L"No conversion to fill"))
        return false;
    const int32_t selected = fSensorRecord->m_SelectedUnitConversion;
    if (selected < 0 || static_cast<size_t>(selected) >= fSensorRecord->m_UnitConversions.size())
        return false;
    *conversion = fSensorRecord->m_UnitConversions[static_cast<size_t>(selected)];
    return true;
}

void GKDXSensor::SwitchDisplayedUnits(const std::wstring& units) {
    GKDXSource* source = GetSource();
    // The value path reads the selection and the zero offset without a lock: a collecting source
    // keeps its units, and live readouts stop for the switch and start again after it.
    if (source != nullptr && source->IsCollecting()) {
        Trace(L"Units switch refused: the source collects", kSourceFile, "SwitchDisplayedUnits", __LINE__);
        return;
    }
    std::optional<StStopKDXActivity> stopped;
    if (source != nullptr && source->AreLiveReadoutsOn())
        stopped.emplace();
    const bool spectrometer = source != nullptr && source->GetType() == kTypeSourceKDXSpectrometer;
    const std::wstring oldUnits = GetUnits();

    std::wstring oldName;
    std::wstring newName;
    std::wstring newShortName;
    if (fSensorRecord->m_ColumnName.empty()) {
        const std::wstring wavelength = spectrometer ? GetWavelengthText() : std::wstring();
        auto named = [&](const std::wstring& name) {
            return spectrometer ? LocalizeSpectrometerColumnName(name, wavelength) : name;
        };
        for (const SCalibrationRecord& entry : fSensorRecord->m_Calibrations) {
            if (entry.m_PrettyUnits == oldUnits) {
                oldName = named(entry.m_ColumnName);
            } else if (entry.m_PrettyUnits == units) {
                newName = named(entry.m_ColumnName);
                newShortName = named(entry.m_ShortColumnName);
            }
        }
    }

    // Every column of the main column's name in the old units: the sensor's column of every run.
    std::vector<uint32_t> columnIDs;
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (!fColumnMatches.empty()) {
        // A match that names no column (a document's sensor whose column went) is passed over.
        const auto* mainColumn =
            dynamic_cast<const GColumn*>(GetObjectByID(fColumnMatches.front().m_columnID));
        if (mainColumn == nullptr)
            Trace(L"The sensor's main column is not a column", kSourceFile, "SwitchDisplayedUnits", __LINE__);
        else if (world != nullptr)
            columnIDs = world->GetColumnIDsWithNameAndUnits(mainColumn->GetName(), oldUnits);
    }

    SCalibrationRecord calibration;
    // A sensor read from a document may have found no calibration: its units are then the
    // conversions' alone.
    if (!GetCurrentCalibrationRecord(&calibration))
        Trace(L"The sensor has no calibration", kSourceFile, "SwitchDisplayedUnits", __LINE__);
    int32_t selection = -1;
    const std::vector<SUnitConversion>& conversions = fSensorRecord->m_UnitConversions;
    for (size_t i = 0; i < conversions.size(); ++i)
        if (conversions[i].m_fromUnits == calibration.m_PrettyUnits && conversions[i].m_toUnits == units) {
            selection = static_cast<int32_t>(i);
            break;
        }
    fSensorRecord->m_SelectedUnitConversion = selection;

    SUnitConversion conversion;
    if (GetConversion(oldUnits, units, &conversion)) {
        if (fSensorRecord->m_ZeroAtCollection) {
            double offset = GetZeroOffset();
            EvaluateTreeAtX(conversion.m_tree.get(), offset, fConversionParameters, &offset);
            SetZeroOffset(offset);
        }
        SUnitConversionRequest request;
        FindCalibrationLimits(*fSensorRecord, calibration.m_IDValue, conversion.m_fromUnits,
                              &request.m_fromMin, &request.m_fromMax);
        FindCalibrationLimits(*fSensorRecord, calibration.m_IDValue, conversion.m_toUnits, &request.m_toMin,
                              &request.m_toMax);
        request.m_toPlaces = 0;
        FindCalibrationPlaces(*fSensorRecord, calibration.m_IDValue, conversion.m_toUnits,
                              &request.m_toPlaces);
        request.m_conversion = conversion;
        request.m_conversion.m_coefficients = fConversionParameters;
        const std::wstring newUnits = GetUnits();
        for (uint32_t id : columnIDs) {
            auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
            if (!Assert(column != nullptr, kSourceFile, "SwitchDisplayedUnits", __LINE__, L"Not a column"))
                continue;
            request.m_columnID = id;
            column->ConvertUnits(request);
            column->SetUnits(newUnits);
            if (oldName.empty() || newName.empty())
                continue;
            GDataSet* dataSet = world != nullptr ? world->GetParentDataSet(id) : nullptr;
            if (!Assert(dataSet != nullptr, kSourceFile, "SwitchDisplayedUnits", __LINE__,
                        L"The column has no data set"))
                continue;
            std::wstring name = newName;
            column->SetName(dataSet->MakeUniqueName(name, column->GetName()), true);
            column->ChangeText(column->m_shortName, newShortName);
        }
    }
    if (spectrometer && source->GetPortType() != -1)
        source->CalibrationChanged(this);
    SendAppMessage(kMsgAppSensorUnitsSwitched, nullptr);
}

void GKDXSensor::MakeConversionEquation(const std::wstring& oldUnits, double oldMin, double oldMax) {
    const std::wstring units = GetUnits();
    if (units == oldUnits)
        return;
    SUnitConversionRequest request;
    request.m_columnID = fColumnMatches.empty() ? 0 : fColumnMatches.front().m_columnID;
    request.m_toPlaces = 0;
    request.m_conversion.m_useForAxisConversion = true;
    if (GetConversion(oldUnits, units, &request.m_conversion)) {
        SendAppMessage(kMsgAppUnitConversion, &request);
        return;
    }
    const int32_t autoID = GetCalibrationIDValue();
    FindCalibrationLimits(*fSensorRecord, autoID, units, &request.m_toMin, &request.m_toMax);
    FindCalibrationPlaces(*fSensorRecord, autoID, units, &request.m_toPlaces);
    const double difference = oldMax - oldMin;
    if (difference == 0.0)
        return;
    auto general = [](double x) { return FormatNumber(x, 12, 0); };
    const std::wstring text = L"(x - " + general(oldMin) + L") * (" +
                              general(request.m_toMax - request.m_toMin) + L") / (" + general(difference) +
                              L") + " + general(request.m_toMin);
    GTreeNode* tree = ParseEquationString(text);
    if (tree == nullptr)
        return;
    request.m_conversion.m_tree.reset(tree, DeleteTree);
    request.m_conversion.m_fromUnits = oldUnits;
    request.m_conversion.m_toUnits = units;
    request.m_fromMin = oldMin;
    request.m_fromMax = oldMax;
    SendAppMessage(kMsgAppUnitConversion, &request);
}

bool GKDXSensor::FindCalibrationLimits(const SSensorRecord& record, int32_t autoID, const std::wstring& units,
                                       double* yMin, double* yMax) {
    if (yMin != nullptr)
        *yMin = 0.0;
    if (yMax != nullptr)
        *yMax = 100.0;
    for (const SCalibrationRecord& entry : record.m_Calibrations)
        if (entry.m_IDValue == autoID && entry.m_PrettyUnits == units) {
            if (yMin != nullptr)
                *yMin = entry.m_YMin;
            if (yMax != nullptr)
                *yMax = entry.m_YMax;
            return true;
        }
    return false;
}

bool GKDXSensor::FindCalibrationPlaces(const SSensorRecord& record, int32_t autoID, const std::wstring& units,
                                       int32_t* places) {
    bool found = false;
    for (const SCalibrationRecord& entry : record.m_Calibrations)
        if (entry.m_IDValue == autoID && entry.m_PrettyUnits == units) {
            found = true;
            if (places != nullptr)
                *places = entry.m_NumPlaces;
        }
    return found;
}

namespace {

bool HasSelection(const SSensorRecord& record) {
    return !record.m_UnitConversions.empty() && record.m_SelectedUnitConversion != -1;
}

} // namespace

double GKDXSensor::GetYMin() const {
    double value = 0.0;
    if (HasSelection(*fSensorRecord) &&
        FindCalibrationLimits(*fSensorRecord, fReportedAutoID, GetUnits(), &value, nullptr))
        return value;
    return fCalibration ? fCalibration->GetCalibrationRecord().m_YMin : 0.0;
}

double GKDXSensor::GetYMax() const {
    double value = 0.0;
    if (HasSelection(*fSensorRecord)) {
        if (FindCalibrationLimits(*fSensorRecord, fReportedAutoID, GetUnits(), nullptr, &value))
            return value;
        if (!fCalibration)
            return value;
    }
    return fCalibration ? fCalibration->GetCalibrationRecord().m_YMax : 5.0;
}

double GKDXSensor::GetYMid() const {
    const double yMin = GetYMin();
    return yMin + (GetYMax() - yMin) * 0.5;
}

void GKDXSensor::InitConversionParameters() {
    if (GetSensorType() != kSensorTypeRotary)
        return;
    SCalibrationRecord rotary;
    if (fSensorRecord->FindCalibrationByIDName(&rotary, kCalibrationIDRotaryDistance) &&
        rotary.m_Coefficients.size() >= 2)
        fConversionParameters = {rotary.m_Coefficients[1]};
}

std::wstring GKDXSensor::GetCalibrationRangeDesc() const {
    return fCalibration ? fCalibration->GetCalibrationRecord().m_RangeDesc : std::wstring();
}

std::wstring GKDXSensor::GetNameWithRange() const {
    const std::wstring range = GetCalibrationRangeDesc();
    if (range.empty())
        return fSensorRecord->m_LocalName;
    std::wstring text = GetStringByKey(L"IDSX_SENSOR_NAME_WITH_RANGE");
    text = ReplaceAllInString(text, GetStringByKey(L"IDSX_SENSOR_NAME_WITH_RANGE_SENSOR_SUB"),
                              fSensorRecord->m_LocalName);
    return ReplaceAllInString(text, GetStringByKey(L"IDSX_SENSOR_NAME_WITH_RANGE_RANGE_SUB"), range);
}

std::wstring GKDXSensor::GetPrettyUnitsWithRange() const {
    if (!fCalibration || fCalibration->GetCalibrationRecord().m_UserName.empty())
        return std::wstring();
    const SCalibrationRecord& record = fCalibration->GetCalibrationRecord();
    if (record.m_RangeDesc.empty())
        return record.m_PrettyUnits;
    return record.m_PrettyUnits + L" (" + record.m_RangeDesc + L")";
}

std::wstring GKDXSensor::GetWavelengthText() const {
    const std::wstring start = FormatNumberWithPrecision(fWavelength, 1, true);
    if (!(fWavelengthEnd > 0.0))
        return start;
    std::wstring text = GetStringByKey(L"IDSX_SPECTROMETER_WAVELENGTH_RANGE");
    text = ReplaceAllInString(text, GetStringByKey(L"IDSX_SPECTROMETER_WAVELENGTH_RANGE_SUB1"), start);
    return ReplaceAllInString(text, GetStringByKey(L"IDSX_SPECTROMETER_WAVELENGTH_RANGE_SUB2"),
                              FormatNumberWithPrecision(fWavelengthEnd, 1, true));
}

std::wstring LocalizeSpectrometerColumnName(const std::wstring& name, const std::wstring& wavelengthText) {
    std::wstring text =
        ReplaceAllInString(name, GetStringByKey(L"IDSX_SPECTROMETER_WAVELENGTH_SUB"), wavelengthText);
    for (const auto& pair :
         {std::make_pair(L"IDSX_SPECTROMETER_ABSORBANCE_AT_ENGLISH", L"IDSX_SPECTROMETER_ABSORBANCE_AT"),
          std::make_pair(L"IDSX_SPECTROMETER_TRANSMITTANCE_AT_ENGLISH",
                         L"IDSX_SPECTROMETER_TRANSMITTANCE_AT"),
          std::make_pair(L"IDSX_SPECTROMETER_INTENSITY_AT_ENGLISH", L"IDSX_SPECTROMETER_INTENSITY_AT")})
        text = ReplaceAllInString(text, GetStringByKey(pair.first), GetStringByKey(pair.second));
    return text;
}

std::wstring GKDXSensor::GetSpectrometerColumnName(bool shortName) const {
    const std::wstring units = GetUnits();
    std::wstring name;
    for (const SCalibrationRecord& entry : fSensorRecord->m_Calibrations)
        if (entry.m_PrettyUnits == units) {
            name = shortName ? entry.m_ShortColumnName : entry.m_ColumnName;
            break;
        }
    return LocalizeSpectrometerColumnName(name, GetWavelengthText());
}
