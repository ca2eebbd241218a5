// The FFT source: inputs in time-and-value pairs, their frequency and amplitude columns, recomputed
// on every change of an input.
#include "data/GFFTSource.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GLongWorkRows.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "data/GBinGraphSettings.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GNumericalMethods.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

GColumn* LiveColumn(uint32_t id) {
    return dynamic_cast<GColumn*>(GetObjectByID(id));
}

// Computed columns: protected, not typed into, naming this source as theirs.
GColumn* MakeOutputColumn(GDataSet* dataSet, uint32_t sourceID, const std::wstring& name,
                          const std::wstring& shortName) {
    GColumn* column = dataSet->CreateColumn(name);
    if (!column)
        return nullptr;
    column->m_shortName = shortName;
    column->m_bProtected = true;
    column->m_bUserEditable = false;
    column->m_dataSourceID = sourceID;
    return column;
}

// The spectrum's rows in place of the column's, written in bulk (the rows of a million-row spectrum
// one by one would hold the main loop for a second): what is not finite is stored as blank. True when
// the column holds other values than it did.
bool StoreValues(GColumn* column, const std::vector<double>& values) {
    GCellStore before = column->GetCells();
    column->ClearCells(false);
    column->SetNumbers(0, values.data(), values.size());
    // The same values again (a source read back with its outputs computes them again) change
    // nothing: the graph keeps the range it has, and the rows struck out of them stay struck out.
    if (column->GetCells().SameCells(before))
        return false;
    if (column->GetCells().SameCellsStruckOutAside(before)) {
        column->TakeCells(std::move(before));
        return false;
    }
    column->Broadcast(kMsgColumnDataChanged, column);
    return true;
}

// The rows' times and values in order of rising time (rows of equal time in their order), for rows
// whose times no longer rise (a data set sorted by another column, or by time descending); with a
// region, only the rows whose time lies in it (either order of its ends).
void TakeInOrderOfTime(std::vector<double>& times, std::vector<double>& values, bool inRegion, double from,
                       double to) {
    const size_t n = std::min(times.size(), values.size());
    std::vector<size_t> order;
    order.reserve(n);
    const double lo = std::min(from, to);
    const double hi = std::max(from, to);
    for (size_t i = 0; i < n; ++i)
        if (!inRegion || (times[i] >= lo && times[i] <= hi))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&times](size_t a, size_t b) { return times[a] < times[b]; });
    std::vector<double> sortedTimes;
    std::vector<double> sortedValues;
    sortedTimes.reserve(order.size());
    sortedValues.reserve(order.size());
    for (size_t i : order) {
        sortedTimes.push_back(times[i]);
        sortedValues.push_back(values[i]);
    }
    times.swap(sortedTimes);
    values.swap(sortedValues);
}

// Whether the values lie on the line the high-pass filter takes out (a constant, a steady rise): what
// is left of them is rounding, a spectrum of nothing.
bool LieOnALine(const std::vector<double>& times, const std::vector<double>& values, size_t count) {
    std::vector<double> left(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
    double largest = 0;
    for (double value : left)
        largest = std::max(largest, std::fabs(value));
    RemoveLinearTrend(times, left);
    const double rounding = largest * 1e-12;
    return std::all_of(left.begin(), left.end(), [rounding](double v) { return std::fabs(v) <= rounding; });
}

// The key of the text telling why a pair's spectrum is empty: its value column holds text, fewer
// than two rows hold both a time and a value, the first two times are equal (the spectrum takes its
// frequency step from them), or the rows lose all they hold to the trend removed (two rows, or values
// on a line); empty when none of these holds.
std::wstring EmptySpectrumReason(const GColumn& column, const std::vector<double>& times,
                                 const std::vector<double>& values, size_t count, int32_t options) {
    if (column.IsTextColumn())
        return L"IDSX_FFT_EMPTY_TEXT";
    if (count < 2)
        return L"IDSX_FFT_EMPTY_FEW_ROWS";
    if (!(std::fabs(times[1] - times[0]) > 0.0))
        return L"IDSX_FFT_EMPTY_EQUAL_TIMES";
    if (!(options & kFFTRemoveLinearTrend))
        return std::wstring();
    if (count == 2)
        return L"IDSX_FFT_EMPTY_TWO_ROWS";
    if (LieOnALine(times, values, count))
        return L"IDSX_FFT_EMPTY_LINE";
    return std::wstring();
}

} // namespace

std::vector<uint32_t> GetPairedOutputs(const std::vector<uint32_t>& inputs,
                                       const std::vector<uint32_t>& outputs, size_t inputsPerPair,
                                       const std::vector<uint32_t>& inputIDs) {
    std::vector<uint32_t> result;
    if (inputs.size() * 2 != outputs.size() * inputsPerPair)
        return result;
    for (uint32_t id : inputIDs) {
        for (size_t i = 0; i < inputs.size(); ++i) {
            if (inputs[i] != id)
                continue;
            const size_t pair = i / inputsPerPair;
            result.push_back(outputs[2 * pair]);
            result.push_back(outputs[2 * pair + 1]);
        }
    }
    return result;
}

GFFTSource::GFFTSource(GStdObject* parent) : GBulkSource(kTypeSourceFFT, parent) {}

void GFFTSource::WriteToXKDXStream(std::wostream& out) {
    WriteStartTag(out, kTagFFTSource, true);
    GBulkSource::WriteToXKDXStream(out);
    WriteEndTag(out, kTagFFTSource, true);
}

const GBinGraphSettings* GFFTSource::GetOwnerSettings() const {
    return dynamic_cast<const GBinGraphSettings*>(GetObjectByID(GetOwnerGraphID()));
}

void GFFTSource::NewInputs(const std::vector<uint32_t>& candidates, GDataSet* outputDataSet,
                           std::vector<uint32_t>& accepted, std::vector<uint32_t>& created) {
    if (!GASSERT(candidates.size() % 2 == 0, L"FFT inputs come in pairs"))
        return;
    if (m_inputIDs.size() % 2 != 0) {
        GTRACE(L"FFT source inputs out of step");
        return;
    }
    auto held = [this, &accepted](uint32_t x, uint32_t y) {
        for (const std::vector<uint32_t>* list : {&m_inputIDs, &accepted})
            for (size_t i = 0; i + 1 < list->size(); i += 2)
                if ((*list)[i] == x && (*list)[i + 1] == y)
                    return true;
        return false;
    };
    for (size_t k = 0; k + 1 < candidates.size(); k += 2) {
        const uint32_t xID = candidates[k];
        const uint32_t yID = candidates[k + 1];
        if (held(xID, yID))
            continue;
        GColumn* x = LiveColumn(xID);
        GColumn* y = LiveColumn(yID);
        if (x && y && outputDataSet) {
            GColumn* frequency = MakeOutputColumn(outputDataSet, GetID(),
                                                  x->m_name + L" - " + GetStringByKey(L"IDSX_FREQUENCY"),
                                                  GetStringByKey(L"IDSX_FREQ"));
            GColumn* amplitude =
                MakeOutputColumn(outputDataSet, GetID(), y->m_name + L" - " + GetStringByKey(L"IDSX_FFT"),
                                 GetStringByKey(L"IDSX_FFT"));
            if (!frequency || !amplitude)
                continue;
            frequency->SetUnits(GetStringByKey(L"IDSX_HZ"));
            frequency->m_bPrecisionDecimal = true;
            frequency->m_bAutomaticDecimal = false;
            frequency->SetPrecision(2);
            amplitude->m_bPrecisionDecimal = false;
            amplitude->m_bAutomaticDecimal = false;
            amplitude->SetPrecision(3);
            x->AddListener(GetID());
            y->AddListener(GetID());
            for (GColumn* output : {frequency, amplitude}) {
                created.push_back(output->GetID());
                AddListener(output->GetID());
            }
        }
        accepted.push_back(xID);
        accepted.push_back(yID);
    }
}

GDataSet* GFFTSource::CreateOutputDataSet() {
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    GDataSet* dataSet = world ? world->CreateDataSet(GetStringByKey(L"IDSX_FFT")) : nullptr;
    if (!dataSet)
        return nullptr;
    dataSet->m_bFFT = true;
    dataSet->m_sourceName = GetStringByKey(L"IDSX_FFT_SOURCE");
    return dataSet;
}

std::vector<uint32_t> GFFTSource::GetOutputIDsForInputs(const std::vector<uint32_t>& inputIDs) {
    return GetPairedOutputs(m_inputIDs, m_outputIDs, 2, inputIDs);
}

void GFFTSource::FilterData(GColumn* changedColumn) {
    const std::vector<uint32_t> inputs = m_inputIDs;
    const std::vector<uint32_t> outputs = m_outputIDs;
    if (inputs.size() % 2 != 0 || inputs.size() != outputs.size()) {
        // Lists read from a document may not match; such a source computes nothing.
        GTRACE(L"Bulk source lists out of step");
        return;
    }
    const GBinGraphSettings* owner = GetOwnerSettings();
    // The values of each pair are read and their spectra worked out on a worker (nothing changes the
    // columns while it runs: the commands are held); the outputs change only once every spectrum is
    // whole (a cancelled run leaves them as they were).
    struct SPair {
        uint32_t frequency;
        uint32_t amplitude;
        int32_t unit;
        const GColumn* x;
        const GColumn* y;
        std::pair<std::vector<double>, std::vector<double>> spectrum;
        std::wstring emptyReason;
    };
    std::vector<SPair> pairs;
    uint64_t rows = 0;
    for (size_t k = 0; k + 1 < inputs.size(); k += 2) {
        if (changedColumn && changedColumn->GetID() != inputs[k] && changedColumn->GetID() != inputs[k + 1])
            continue;
        GColumn* x = LiveColumn(inputs[k]);
        GColumn* y = LiveColumn(inputs[k + 1]);
        if (!x || !y || !LiveColumn(outputs[k]) || !LiveColumn(outputs[k + 1]))
            continue;
        pairs.push_back(
            {outputs[k], outputs[k + 1], GetTimeUnitsFromAbbreviation(x->GetUnits()), x, y, {}, {}});
        rows += x->GetNumRows();
    }
    double from = 0;
    double to = 0;
    const bool inRegion = owner && owner->GetSelectedRegion(from, to);
    const int32_t options = owner ? owner->GetFFTOptions() : 0;
    const GLongWork::Outcome outcome =
        GLongWorkRows::Run(GetStringByKey(L"IDSX_LONG_WORK_SPECTRUM"), rows,
                           [&pairs, options, inRegion, from, to](GLongWork::Progress& progress) {
                               progress.SetTotal(pairs.size());
                               for (SPair& pair : pairs) {
                                   progress.CheckCancelled();
                                   std::vector<double> times = pair.x->GetValidValues();
                                   std::vector<double> values;
                                   if (!std::is_sorted(times.begin(), times.end())) {
                                       values = pair.y->GetValidValues();
                                       TakeInOrderOfTime(times, values, inRegion, from, to);
                                   } else if (inRegion) {
                                       times.clear();
                                       const uint32_t first = pair.x->FindIndexOfValue(from, false);
                                       const uint32_t last = pair.x->FindIndexOfValue(to, true);
                                       if (first != kNoRow && last != kNoRow) {
                                           times = pair.x->GetValidValuesInRange(first, last);
                                           values = pair.y->GetValidValuesInRange(first, last);
                                       }
                                   } else {
                                       values = pair.y->GetValidValues();
                                   }
                                   progress.CheckCancelled();
                                   for (double& time : times)
                                       time = ConvertTimeToSeconds(time, pair.unit);
                                   const size_t count = std::min(times.size(), values.size());
                                   pair.emptyReason =
                                       EmptySpectrumReason(*pair.y, times, values, count, options);
                                   if (pair.emptyReason.empty())
                                       pair.spectrum = GetAmplitudeSpectrum(times, values, options);
                                   progress.Advance();
                               }
                           });
    if (outcome != GLongWork::Outcome::kCompleted)
        return;
    std::vector<std::pair<uint32_t, uint32_t>> storedIn;
    for (const SPair& pair : pairs)
        storedIn.emplace_back(pair.frequency, pair.amplitude);
    const bool firstSpectra = BeginStoringOutputs(storedIn);
    bool changed = false;
    for (SPair& pair : pairs) {
        GColumn* frequency = LiveColumn(pair.frequency);
        GColumn* amplitude = LiveColumn(pair.amplitude);
        if (!frequency || !amplitude)
            continue;
        changed = StoreValues(frequency, pair.spectrum.first) || changed;
        changed = StoreValues(amplitude, pair.spectrum.second) || changed;
        // A new reason for an empty spectrum (a spectrum emptied by a sort) is drawn too.
        std::wstring& reason = fEmptyReasons[pair.amplitude];
        changed = changed || reason != pair.emptyReason;
        reason = pair.emptyReason;
        if (reason.empty())
            fEmptyReasons.erase(pair.amplitude);
    }
    fFillingAsRead = false;
    // The first spectra keep the range read, and are drawn in it (their graph works out what the
    // draw needs of them ahead, as after any change).
    if (changed && !firstSpectra)
        RescaleOwnerGraph();
    else if (changed)
        RedrawOwnerGraph();
}

std::wstring GFFTSource::GetEmptySpectrumText() const {
    for (size_t k = 1; k < m_outputIDs.size(); k += 2)
        if (const auto found = fEmptyReasons.find(m_outputIDs[k]); found != fEmptyReasons.end())
            return GetStringByKey(found->second);
    return std::wstring();
}

void GFFTSource::DependentObjectDeleted(uint32_t id) {
    const std::vector<uint32_t> inputs = m_inputIDs;
    const std::vector<uint32_t> outputs = m_outputIDs;
    if (inputs.size() % 2 != 0 || inputs.size() != outputs.size()) {
        // Lists read from a document may not match; such a source computes nothing.
        GTRACE(L"Bulk source lists out of step");
        return;
    }
    std::vector<uint32_t> keptInputs;
    std::vector<uint32_t> keptOutputs;
    for (size_t k = 0; k + 1 < inputs.size(); k += 2) {
        if (inputs[k] == id || inputs[k + 1] == id) {
            DeleteOutputColumns(outputs[k], outputs[k + 1]);
            continue;
        }
        keptInputs.insert(keptInputs.end(), {inputs[k], inputs[k + 1]});
        keptOutputs.insert(keptOutputs.end(), {outputs[k], outputs[k + 1]});
    }
    m_inputIDs = keptInputs;
    m_outputIDs = keptOutputs;
}
