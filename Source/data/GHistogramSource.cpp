// The histogram source: one input column each, its bin and count columns, recomputed on every change
// of an input with the owning graph's bins.
#include "data/GHistogramSource.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GLongWorkRows.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GBinGraphSettings.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFFTSource.h"
#include "data/GNumericalMethods.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

namespace {

GColumn* LiveColumn(uint32_t id) {
    return dynamic_cast<GColumn*>(GetObjectByID(id));
}

// A bin column carries the input's units; a count column has none.
GColumn* MakeOutputColumn(GDataSet* dataSet, uint32_t sourceID, const GColumn& input,
                          const std::wstring& suffix, bool withUnits) {
    GColumn* column = dataSet->CreateColumn(input.m_name + L" - " + suffix);
    if (!column)
        return nullptr;
    column->m_shortName = input.m_shortName + L"-" + suffix;
    if (withUnits)
        column->SetUnits(const_cast<GColumn&>(input).GetUnits());
    column->m_bProtected = true;
    column->m_bUserEditable = false;
    column->m_dataSourceID = sourceID;
    return column;
}

// True when the column holds other values than it did.
bool StoreValues(GColumn* column, const std::vector<double>& values) {
    GCellStore before = column->GetCells();
    column->ClearCells(false);
    column->SetValuesAt(0, values);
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

} // namespace

GHistogramSource::GHistogramSource(GStdObject* parent) : GBulkSource(kTypeSourceHistogram, parent) {}

void GHistogramSource::WriteToXKDXStream(std::wostream& out) {
    WriteStartTag(out, kTagHistogramSource, true);
    GBulkSource::WriteToXKDXStream(out);
    WriteEndTag(out, kTagHistogramSource, true);
}

int32_t GHistogramSource::Message(int32_t messageID, void* data) {
    if (messageID == kMsgHistogramAddInputs) {
        if (data)
            AddDataObjectInputs(*static_cast<const std::vector<uint32_t>*>(data));
        return 0;
    }
    return GBulkSource::Message(messageID, data);
}

double GHistogramSource::GetBinSize() const {
    const auto* owner = dynamic_cast<const GBinGraphSettings*>(GetObjectByID(GetOwnerGraphID()));
    return owner ? owner->GetBinSize() : std::numeric_limits<double>::quiet_NaN();
}

double GHistogramSource::GetBinDivide() const {
    const auto* owner = dynamic_cast<const GBinGraphSettings*>(GetObjectByID(GetOwnerGraphID()));
    return owner ? owner->GetBinDivide() : std::numeric_limits<double>::quiet_NaN();
}

void GHistogramSource::NewInputs(const std::vector<uint32_t>& candidates, GDataSet* outputDataSet,
                                 std::vector<uint32_t>& accepted, std::vector<uint32_t>& created) {
    for (uint32_t id : candidates) {
        auto held = [id](const std::vector<uint32_t>& list) {
            return std::find(list.begin(), list.end(), id) != list.end();
        };
        if (held(m_inputIDs) || held(accepted))
            continue;
        if (GColumn* input = LiveColumn(id); input && outputDataSet) {
            GColumn* bins =
                MakeOutputColumn(outputDataSet, GetID(), *input, GetStringByKey(L"IDSX_BIN"), true);
            GColumn* counts =
                MakeOutputColumn(outputDataSet, GetID(), *input, GetStringByKey(L"IDSX_HIST"), false);
            if (!bins || !counts)
                continue;
            input->AddListener(GetID());
            for (GColumn* output : {bins, counts}) {
                created.push_back(output->GetID());
                AddListener(output->GetID());
            }
        }
        accepted.push_back(id);
    }
}

GDataSet* GHistogramSource::CreateOutputDataSet() {
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    GDataSet* dataSet = world ? world->CreateDataSet(GetStringByKey(L"IDSX_HISTOGRAM_TITLE")) : nullptr;
    if (!dataSet)
        return nullptr;
    dataSet->m_bHistogram = true;
    dataSet->m_sourceName = GetStringByKey(L"IDSX_HISTOGRAM_SOURCE");
    return dataSet;
}

std::vector<uint32_t> GHistogramSource::GetOutputIDsForInputs(const std::vector<uint32_t>& inputIDs) {
    return GetPairedOutputs(m_inputIDs, m_outputIDs, 1, inputIDs);
}

void GHistogramSource::FilterData(GColumn* changedColumn) {
    const std::vector<uint32_t> inputs = m_inputIDs;
    const std::vector<uint32_t> outputs = m_outputIDs;
    if (outputs.size() != 2 * inputs.size()) {
        // Lists read from a document may not match; such a source computes nothing.
        GTRACE(L"Bulk source lists out of step");
        return;
    }
    const double size = GetBinSize();
    const double divide = GetBinDivide();
    // The values of each input are read and counted on a worker (nothing changes the columns while
    // it runs: the commands are held); the outputs change only once every count is whole (a
    // cancelled run leaves them as they were).
    struct SInput {
        uint32_t bins;
        uint32_t counts;
        const GColumn* input;
        std::vector<double> centres;
        std::vector<double> tallies;
    };
    std::vector<SInput> counted;
    uint64_t rows = 0;
    for (size_t i = 0; i < inputs.size(); ++i) {
        if (changedColumn && changedColumn->GetID() != inputs[i])
            continue;
        GColumn* input = LiveColumn(inputs[i]);
        if (!input || !LiveColumn(outputs[2 * i]) || !LiveColumn(outputs[2 * i + 1]))
            continue;
        counted.push_back({outputs[2 * i], outputs[2 * i + 1], input, {}, {}});
        rows += input->GetNumRows();
    }
    const GLongWork::Outcome outcome = GLongWorkRows::Run(
        GetStringByKey(L"IDSX_LONG_WORK_HISTOGRAM"), rows,
        [&counted, size, divide](GLongWork::Progress& progress) {
            progress.SetTotal(counted.size());
            for (SInput& each : counted) {
                progress.CheckCancelled();
                histogram(size, divide, each.input->GetValidValues(), each.centres, each.tallies);
                progress.Advance();
            }
        });
    if (outcome != GLongWork::Outcome::kCompleted)
        return;
    std::vector<std::pair<uint32_t, uint32_t>> storedIn;
    for (const SInput& each : counted)
        storedIn.emplace_back(each.bins, each.counts);
    const bool firstCounts = BeginStoringOutputs(storedIn);
    bool changed = false;
    for (SInput& each : counted) {
        GColumn* bins = LiveColumn(each.bins);
        GColumn* counts = LiveColumn(each.counts);
        if (!bins || !counts)
            continue;
        changed = StoreValues(bins, each.centres) || changed;
        changed = StoreValues(counts, each.tallies) || changed;
    }
    fFillingAsRead = false;
    if (changed && !firstCounts)
        RescaleOwnerGraph();
    else if (changed)
        RedrawOwnerGraph();
}

void GHistogramSource::DependentObjectDeleted(uint32_t id) {
    const std::vector<uint32_t> inputs = m_inputIDs;
    const std::vector<uint32_t> outputs = m_outputIDs;
    if (outputs.size() != 2 * inputs.size()) {
        // Lists read from a document may not match; such a source computes nothing.
        GTRACE(L"Bulk source lists out of step");
        return;
    }
    std::vector<uint32_t> keptInputs;
    std::vector<uint32_t> keptOutputs;
    for (size_t i = 0; i < inputs.size(); ++i) {
        if (inputs[i] == id) {
            DeleteOutputColumns(outputs[2 * i], outputs[2 * i + 1]);
            continue;
        }
        keptInputs.push_back(inputs[i]);
        keptOutputs.insert(keptOutputs.end(), {outputs[2 * i], outputs[2 * i + 1]});
    }
    m_inputIDs = keptInputs;
    m_outputIDs = keptOutputs;
}
