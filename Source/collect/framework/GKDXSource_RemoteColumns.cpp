// The description of the columns a run on the device will produce, sent with a remote setup.
#include "collect/framework/GKDXSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/settings/GTriggerRecord.h"

#include "core/GUtils.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataFilterSource.h"
#include "data/GDataSet.h"
#include "data/SUnitConversion.h"

#include <algorithm>
#include <utility>

namespace {

// Builds one record for each column that a run on the device is to yield. ChooseColumns picks the
// column ids in sending order and pairs each with its sensor, or with null for the base and
// derived columns. GetRemoteColumnInformation then fills a record from the column, adds
// conversion, calibration and zeroing details where there is a sensor, and marks derived columns
// as computed. Collection and trigger settings come from the brain; without one, no sensors are
// listed.
constexpr char kSourceFile[] = "GKDXSource_RemoteColumns.cpp";

// Derived means computed from other columns: by a calculation, an FFT or a histogram. The column
// must not be null where this is called, as both callers check beforehand.
bool IsDerived(const GColumn* column) {
    return IsFromCalcColumnSource(column) || IsFromFFTSource(column) || IsFromHistogramSource(column);
}

bool Listed(const std::vector<std::pair<uint32_t, GKDXSensor*>>& chosen, uint32_t id) {
    return std::any_of(chosen.begin(), chosen.end(), [id](const auto& entry) { return entry.first == id; });
}

// The base column, each remote-capable sensor's main column in channel order, then the derived
// columns whose inputs are all listed or derived themselves.
std::vector<std::pair<uint32_t, GKDXSensor*>> ChooseColumns(const GKDXSource& source, const GKDXBrain* brain,
                                                            const GDataSet& dataSet) {
    std::vector<std::pair<uint32_t, GKDXSensor*>> chosen;
    // Goes first with no sensor, so the base column leads the records whatever its id is.
    chosen.emplace_back(dataSet.GetBaseColumnID(), nullptr);
    if (brain != nullptr)
        for (int32_t channel = source.GetFirstChannel(); channel <= source.GetLastChannel(); ++channel) {
            GKDXSensor* sensor = brain->GetSensorForChannelIndex(source.GetID(), channel);
            if (sensor == nullptr || !sensor->GetSensorRecord().m_UserRemoteSupported)
                continue;
            const std::vector<uint32_t> ids = sensor->GetColumnIDs();
            // Only the sensor's first column is listed. A sensor without columns is entered with
            // id 0, and the caller's lookup then decides what becomes of it.
            chosen.emplace_back(ids.empty() ? 0 : ids.front(), sensor);
        }
    for (uint32_t id : dataSet.GetColumnIDs(true)) {
        const GColumn* column = dataSet.GetColumn(id);
        if (column == nullptr || !IsDerived(column))
            continue;
        auto* filter = dynamic_cast<GDataFilterSource*>(column->GetDataSource());
        if (filter == nullptr)
            continue; // reported as the records are filled
        std::vector<uint32_t> inputs;
        filter->GetInputColumnIDs(inputs, false);
        // A derived input counts wherever it stands in the order, so a column computed from a
        // later one is still chosen. One plain input that is not listed, such as a hand-entered
        // column, rules the column out. A filter with no inputs passes, since all_of is true for
        // an empty list.
        const bool known = std::all_of(inputs.begin(), inputs.end(), [&](uint32_t input) {
            const GColumn* inputColumn = dataSet.GetColumn(input);
            return Listed(chosen, input) || (inputColumn != nullptr && IsDerived(inputColumn));
        });
        if (known)
            chosen.emplace_back(id, nullptr);
    }
    return chosen;
}

} // namespace

// Gives an empty list without a data set. A column that fails a check is skipped and the rest are
// still sent, so the result can be shorter than the chosen list and positions in the two need not
// match.
std::vector<SRemoteColumnInfo> GKDXSource::GetRemoteColumnInformation() const {
    std::vector<SRemoteColumnInfo> records;
    GDataSet* dataSet = GetLatestDataSetPtr();
    if (!Assert(dataSet != nullptr, kSourceFile, "GetRemoteColumnInformation", __LINE__,
                L"Remote column information needs the latest data set"))
        return records;
    GKDXBrain* brain = FindKDXBrain();
    const bool carryCalibration = RemoteColumnsCarryCalibration();
    for (const auto& [id, sensor] : ChooseColumns(*this, brain, *dataSet)) {
        GColumn* column = dataSet->GetColumn(id);
        if (!Assert(column != nullptr, kSourceFile, "GetRemoteColumnInformation", __LINE__,
                    L"A remote column is not in the latest data set"))
            continue;
        SRemoteColumnInfo record;
        record.m_name = column->GetName();
        record.m_shortName = column->m_shortName;
        record.m_units = column->GetUnits();
        if (sensor != nullptr) {
            // Retrieval parses this text as the conversion's expression in x.
            SUnitConversion conversion;
            // The equation is set only if the sensor has a current conversion; otherwise the
            // record keeps its initial one.
            if (sensor->GetCurrentConversion(&conversion))
                record.m_equation = conversion.m_equation;
            if (carryCalibration) {
                record.m_calibrationType = sensor->GetCalibrationEquationType();
                const std::vector<double> k = sensor->GetCalibrationCoefficients();
                // Missing coefficients are sent as 0, so a sensor with {1.5, 0.2} gives k0 = 1.5,
                // k1 = 0.2 and k2 = 0. The size tests keep short lists from being read past their
                // end.
                record.m_k0 = !k.empty() ? k[0] : 0.0;
                record.m_k1 = k.size() > 1 ? k[1] : 0.0;
                record.m_k2 = k.size() > 2 ? k[2] : 0.0;
                // No calibration kind has an extra value to send.
                record.m_extraCalibrationValue = 0.0;
            }
        }
        // Comes after the sensor's part, so for a calculated column its own equation has the last
        // word. FFT and histogram columns are marked computed but get no equation here.
        if (IsDerived(column)) {
            GDataSource* computing = column->GetDataSource();
            if (!Assert(computing != nullptr, kSourceFile, "GetRemoteColumnInformation", __LINE__,
                        L"A derived remote column has no data source"))
                continue;
            record.m_bComputed = true;
            if (const auto* calc = dynamic_cast<const GCalcColumnSource*>(computing))
                record.m_equation = calc->GetEquationString();
        }
        record.m_bPrecisionDecimal = column->m_bPrecisionDecimal;
        record.m_places = column->m_precision;
        record.m_bAutomaticPrecision = column->m_bAutomaticDecimal;
        record.m_bForceScientific = column->m_bForceScientific;
        record.m_pointInterval = column->m_pointInterval;
        record.m_bPointIntervalAuto = column->m_bPointIntervalAuto;
        // The tag, not the displayed name, decides the role, so renaming a column changes nothing.
        // "Time" sets both the time and the independent flag, "RowIndex" the independent flag
        // alone, and any other tag makes the column dependent.
        record.m_bTimeColumn = column->m_matchTag == L"Time";
        record.m_bIndependentColumn = record.m_bTimeColumn || column->m_matchTag == L"RowIndex";
        record.m_bDependentColumn = !record.m_bIndependentColumn;
        if (brain != nullptr)
            record.m_bSampleAtZero = brain->GetCollectionRecord().m_bSampleAtZero;
        if (sensor != nullptr) {
            record.m_bZeroAtCollection = sensor->GetSensorRecord().m_ZeroAtCollection;
            // The trigger value is sent only for a sensor that is both zeroed at collection and
            // flagged for the trigger. In all other cases both trigger fields keep their initial
            // values.
            if (record.m_bZeroAtCollection && sensor->GetTriggerFlag() && brain != nullptr) {
                record.m_bTriggerZero = true;
                record.m_triggerValue = brain->GetTriggerPtr()->m_triggerValue;
            }
        }
        records.push_back(record);
    }
    return records;
}
