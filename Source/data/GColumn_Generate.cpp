// Column behaviour that reaches beyond its own rows: generated values, error-bar sizes, the source
// that computes a column and the columns it depends on, and the live-readout option.

#include "data/GColumn.h"

#include "core/GLongWork.h"
#include "core/GLongWorkRows.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/DataSensorIDNames.h"
#include "data/GCalcColumnSource.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

const char* const kSourceFile = "GColumn";

// No sequence is longer than this; a longer one is refused.
constexpr double kMaxSequenceCount = 1000000.0;
// From this many numbers on, a sequence is made on a worker.
constexpr uint32_t kGenerateRowsOnWorker = 65536;

int32_t SourceTypeOf(const GColumn* column) {
    if (!column || column->m_dataSourceID == 0)
        return 0;
    GStdObject* source = GetObjectByID(column->m_dataSourceID);
    return source ? source->GetType() : 0;
}

GCalcColumnSource* CalcSourceOf(const GColumn* column) {
    if (SourceTypeOf(column) != kTypeSourceCalcColumn)
        return nullptr;
    return dynamic_cast<GCalcColumnSource*>(GetObjectByID(column->m_dataSourceID));
}

// The number of values from start to end by step (its sign fitted to the direction); 0 when the step
// leads away from the end or is not a usable number, and 0 as well for a count beyond the limit.
uint32_t FillSequence(double start, double end, double step) {
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step) || step == 0.0)
        return 0;
    if ((end - start) * step < 0)
        return 0;
    double span = std::fabs(end - start) / std::fabs(step);
    // Steps that land on the end but for rounding still count it.
    double count = std::floor(span + 1e-9 * std::max(1.0, span)) + 1.0;
    if (!(count <= kMaxSequenceCount))
        return 0;
    return static_cast<uint32_t>(count);
}

} // namespace

bool IsFromCalcColumnSource(const GColumn* column) {
    return SourceTypeOf(column) == kTypeSourceCalcColumn;
}

bool IsFromHistogramSource(const GColumn* column) {
    return SourceTypeOf(column) == kTypeSourceHistogram;
}

bool IsFromFFTSource(const GColumn* column) {
    return SourceTypeOf(column) == kTypeSourceFFT;
}

int32_t GetNumPointsNeededForColumn(const GColumn* column) {
    if (GCalcColumnSource* source = CalcSourceOf(column))
        return source->GetNumPointsNeeded();
    return 1;
}

bool GColumn::DependsOnColumn(uint32_t columnID) {
    if (columnID == GetID())
        return true;
    GCalcColumnSource* source = CalcSourceOf(this);
    if (!source)
        return false;
    std::vector<uint32_t> ids;
    source->GetRelativeDependentIDs(ids);
    return std::find(ids.begin(), ids.end(), columnID) != ids.end();
}

std::vector<uint32_t> GetDependentColumnIDs(const GColumn* column, bool timeFirst) {
    std::vector<uint32_t> ids;
    GCalcColumnSource* source = CalcSourceOf(column);
    if (!source)
        return ids;
    source->GetInputColumnIDs(ids, false);
    if (timeFirst) {
        auto time = std::find_if(ids.begin(), ids.end(), [](uint32_t id) {
            GColumn* input = GetColumnFromID(id);
            return input && input->m_matchTag == L"Time";
        });
        if (time != ids.end())
            std::rotate(ids.begin(), time, time + 1);
    }
    return ids;
}

int32_t GColumn::CollectReferencedIDs(std::vector<uint32_t>& ids) {
    if (GCalcColumnSource* source = CalcSourceOf(this)) {
        source->CollectReferencedIDs(ids);
        ids.push_back(source->GetID());
    }
    return 0;
}

int32_t GColumn::GenerateData(int32_t type, double start, double end, double increment, int32_t nameStart,
                              int32_t number) {
    m_generateStart = start;
    m_generateEnd = end;
    m_generateIncrement = increment;
    m_bGenerateValues = true;
    m_generateType = type;
    m_nameStart = nameStart;
    m_number = number;
    DeleteRows(0, kNoRow);
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    Assert(world != nullptr, kSourceFile, "GenerateData", __LINE__, L"");

    auto appendNumber = [this](double value) {
        if (m_dataType == kColumnText)
            AppendText(FormatNumber(value, 3, 0));
        else
            AppendValue(value);
    };

    try {
        switch (type) {
        case 0: {
            // The settings come from the user: unusable ones are traced and give no rows.
            if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(increment) ||
                increment == 0.0) {
                Trace(L"GenerateData: no sequence from these settings", kSourceFile, "GenerateData",
                      __LINE__);
                break;
            }
            double step = end > start ? std::fabs(increment) : -std::fabs(increment);
            uint32_t count = FillSequence(start, end, step);
            if (count == 0) {
                Trace(L"GenerateData: too many rows", kSourceFile, "GenerateData", __LINE__);
                break;
            }
            if (m_dataType != kColumnText && count >= kGenerateRowsOnWorker) {
                // Many numbers are made on a worker and go into the column in one step once all are;
                // a cancelled run leaves the rows out, and its command puts back the column.
                std::vector<double> values;
                int32_t precision = m_precision;
                const GLongWork::Outcome outcome = GLongWorkRows::Run(
                    GetStringByKey(L"IDSX_LONG_WORK_GENERATING"), count, [&](GLongWork::Progress& progress) {
                        progress.SetTotal(count);
                        values.reserve(count);
                        for (uint32_t k = 0; k < count; ++k) {
                            values.push_back(start + k * step);
                            if (k % 65536u == 0) {
                                progress.CheckCancelled();
                                progress.SetDone(k);
                            }
                        }
                        precision = AutomaticPrecisionOf(values.data(), values.size(), precision);
                    });
                if (outcome == GLongWork::Outcome::kCompleted)
                    SetNumbersOfPrecision(0, values.data(), values.size(), precision);
                break;
            }
            m_cells.reserve(count);
            for (uint32_t k = 0; k < count; ++k)
                appendNumber(start + k * step);
            break;
        }
        case 1:
            // A count from the user: bounded like a sequence.
            if (number > 0 && number <= kMaxSequenceCount)
                for (int32_t k = 0; k < number; ++k)
                    appendNumber(start);
            break;
        case 2:
        case 3:
        case 4:
        case 5: {
            static const wchar_t* const kKeys[] = {L"IDSX_MONTH_NAME", L"IDSX_SHORT_MONTH_NAME",
                                                   L"IDSX_DAY_OF_WEEK_NAME", L"IDSX_SHORT_DAY_OF_WEEK_NAME"};
            uint32_t base = GetStringIndexByKey(kKeys[type - 2]);
            int64_t names = type <= 3 ? 12 : 7;
            if (number > 0 && number <= kMaxSequenceCount) {
                for (int64_t k = nameStart; k < static_cast<int64_t>(nameStart) + number; ++k) {
                    int64_t index = ((k % names) + names) % names;
                    AppendText(GetStringByIndex(base + static_cast<uint32_t>(index)));
                }
            }
            break;
        }
        case 6:
        case 7:
            if (!world)
                break;
            for (GStdObject* child : world->GetChildList()) {
                auto* dataSet = dynamic_cast<GDataSet*>(child);
                if (!Assert(dataSet != nullptr, kSourceFile, "GenerateData", __LINE__, L""))
                    continue;
                if (type == 6) {
                    if (dataSet->m_bShowInDataBrowser)
                        AppendText(dataSet->GetName());
                    continue;
                }
                for (GStdObject* object : dataSet->GetChildList())
                    if (auto* data = dynamic_cast<GKRXData*>(object))
                        AppendText(data->GetFullName());
            }
            break;
        default:
            break;
        }
    } catch (const std::bad_alloc&) {
        ClearCells(true);
        m_cells.Release();
        OSHandleBadAllocObject();
    }
    return 1;
}

double GColumn::GetCalculatedErrorValue(uint32_t row, GColumn* errorColumn) {
    if (!m_bUseErrorCalculations)
        return 0.0;
    double e = m_errorValue;
    if (!m_bErrorConstant) {
        Assert(GetObjectByID(kTypeDataWorld) != nullptr, kSourceFile, "GetCalculatedErrorValue", __LINE__,
               L"");
        GColumn* source = errorColumn ? errorColumn : GetColumnFromID(m_errorColumnID);
        if (!source)
            return 0.0;
        double v;
        if (source->GetValue(row, v, true))
            e = v;
    }
    if (m_bErrorFixed)
        return e;
    double v;
    if (!GetValue(row, v, true))
        return 0.0;
    return std::fabs(e * v / 100.0);
}

namespace {

// The first column of a motion detector: those share one application-wide live-readout choice.
bool IsMotionDetectorColumn(uint32_t columnID) {
    std::wstring idName, displayName;
    int32_t sourceID = 0;
    std::vector<std::wstring> conversions;
    return GetDataHost().GetSensorOfFirstColumn(columnID, &idName, &displayName, &sourceID, &conversions) &&
           (idName == kDataSensorIDMotionDetector || idName == kDataSensorIDUSBMotionDetector);
}

} // namespace

void GColumn::SetShowLiveReadout(bool show) {
    m_bShowLiveReadout = show;
    GDataHost& host = GetDataHost();
    if (IsMotionDetectorColumn(GetID()) && host.GetMotionDetectorLiveReadouts() != show)
        host.SetMotionDetectorLiveReadouts(show);
}

bool GColumn::GetShowLiveReadout() {
    if (IsMotionDetectorColumn(GetID()))
        m_bShowLiveReadout = GetDataHost().GetMotionDetectorLiveReadouts();
    return m_bShowLiveReadout;
}

void GColumn::WidenReadoutWidth(int32_t n) {
    // One more than the longest value text, so that a blank always stands before the value.
    if (m_readoutWidth < n + 1)
        m_readoutWidth = n + 1;
}
