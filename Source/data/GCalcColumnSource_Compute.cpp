// Computing a calculated column: all rows (FilterData), after rows of an input changed
// (InputRangeChanged), the live reading (HandleLiveReadout), and the source's message handler.
#include "data/GCalcColumnSource.h"

#include "core/GLongWork.h"
#include "core/GLongWorkRows.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GColumn.h"
#include "data/GMathEngine.h"
#include "data/GRowProgram.h"
#include "data/SMathConstant.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr uint32_t kNoRange = 0xFFFFFFFFu;
// From this many rows on, the rows are evaluated on a worker.
constexpr size_t kRowsOnWorker = 65536;

enum class ERead { kAllRows, kRange, kLiveReading };

// The inputs in the order of GetInputIDs; false (nothing to evaluate) when an ID names no column. All
// rows with NaNs are read in place from the columns; only the valid values are copied.
bool ReadInputs(const std::vector<uint32_t>& ids, ERead how, bool wantNaNs, EvaluationInputList& inputs) {
    inputs.reserve(ids.size());
    for (uint32_t id : ids) {
        GStdObject* object = GetObjectByID(id);
        auto* column =
            object && object->GetType() == kTypeDataColumn ? dynamic_cast<GColumn*>(object) : nullptr;
        if (!column)
            return false;
        EvaluationInput input;
        input.columnID = static_cast<int32_t>(id);
        if (how == ERead::kLiveReading)
            input.values.push_back(column->m_cachedValue);
        else if (wantNaNs)
            input.column = column;
        else
            input.values = column->GetValidValues();
        inputs.push_back(std::move(input));
    }
    return true;
}

// Evaluates; an unexpected exception gives NaN, an assertion goes on to the caller.
void Evaluate(const GTreeNode* tree, const EvaluationInputList& inputs, GTreeValue& result, bool resetKind) {
    try {
        EvaluateTree(tree, inputs, &result);
    } catch (const CAssertException&) {
        throw;
    } catch (...) {
        OSNoteUnknownException();
        result.scalar = kNaN;
        if (resetKind)
            result.isScalar = true;
    }
}

// Rows first .. end - 1 of a row-local value written to the column in one pass: each block of rows
// is read from the inputs, evaluated and written before the next. An unexpected exception is noted
// and false answered; an assertion goes on to the caller.
bool WriteRows(GRowProgram& program, GColumn* column, size_t first, size_t end) {
    if (end <= first)
        return true;
    try {
        if (end - first >= kRowsOnWorker) {
            // Many rows are evaluated on a worker, which reads the inputs in place (nothing changes
            // them while the work runs), and go into the column in one step once all are there. A
            // cancelled evaluation writes nothing and the command puts back what it changed.
            const size_t count = end - first;
            std::vector<double> values(count);
            int32_t precision = column->m_precision;
            const GLongWork::Outcome outcome = GLongWorkRows::Run(
                GetStringByKey(L"IDSX_LONG_WORK_CALCULATING"), count, [&](GLongWork::Progress& progress) {
                    progress.SetTotal(count);
                    for (size_t done = 0; done < count; done += GRowProgram::kBlockRows) {
                        progress.CheckCancelled();
                        const size_t rows = std::min(GRowProgram::kBlockRows, count - done);
                        program.EvaluateBlock(first + done, rows, values.data() + done);
                        progress.SetDone(done + rows);
                    }
                    precision = GColumn::AutomaticPrecisionOf(values.data(), count, precision);
                });
            if (outcome != GLongWork::Outcome::kCompleted)
                return false;
            column->SetNumbersOfPrecision(static_cast<uint32_t>(first), values.data(), count, precision);
            return true;
        }
        column->SetNumbersFrom(
            static_cast<uint32_t>(first), end - first, [&program](size_t row, size_t count, double* out) {
                for (size_t done = 0; done < count; done += GRowProgram::kBlockRows)
                    program.EvaluateBlock(row + done, std::min(GRowProgram::kBlockRows, count - done),
                                          out + done);
            });
        return true;
    } catch (const CAssertException&) {
        throw;
    } catch (...) {
        OSNoteUnknownException();
        return false;
    }
}

// The column's latest value as writing all its rows in order leaves it: the last finite number.
void KeepLastNumberCached(GColumn* column) {
    for (size_t row = column->GetNumRows(); row-- > 0;) {
        const GCellStore& cells = column->m_cells;
        if (cells.Kind(row) == kCellNumber && std::isfinite(cells.Value(row))) {
            column->SetCachedValue(cells.Value(row));
            return;
        }
    }
}

// Which output rows a change of input rows reaches under a numeric result of n > 0 rows: the range
// and flag of the kMsgColumnRangeChanged the output sends.
void NumericRange(const GColumn* output, size_t n, const SColumnRange& incoming, SColumnRange& range) {
    const int32_t points = GetNumPointsNeededForColumn(output);
    const uint32_t half = static_cast<uint32_t>(std::max(points, 0) + 1) / 2;
    const auto inFirst = static_cast<uint32_t>(incoming.m_firstRow);
    const auto inLast = static_cast<uint32_t>(incoming.m_lastRow);
    uint32_t first = 0;
    uint32_t last = 0;
    range.m_flag = true;
    if (half == 0) {
        first = last = kNoRange;
        range.m_flag = false;
    } else if (half == 1) {
        if (n - 1 < inFirst) {
            first = 0;
            last = static_cast<uint32_t>(n - 1);
        } else {
            first = inFirst;
            last = inLast;
        }
    } else {
        range.m_flag = false;
        if (inFirst < half) {
            first = last = kNoRange;
        } else {
            first = inFirst - half;
            last =
                static_cast<uint32_t>(std::min<uint64_t>(uint64_t{inLast} + half, output->GetNumRows() - 1));
        }
    }
    range.m_firstRow = static_cast<int32_t>(first);
    range.m_lastRow = static_cast<int32_t>(last);
}

} // namespace

void GCalcColumnSource::ForgetWrittenRows() {
    fWrittenTree = nullptr;
    fWrittenRows = 0;
    fAnnounced = nullptr;
}

void GCalcColumnSource::RememberWrittenRows(const GColumn* output) {
    fWrittenTree = m_wantNaNs ? m_expressionTree.get() : nullptr;
    fWrittenRows = output->GetNumRows();
}

void GCalcColumnSource::FilterData(GColumn*) {
    ForgetWrittenRows();
    PrepareFilter();
    if (!m_expressionTree)
        return;
    GColumn* output = OutputColumn();
    if (!output)
        return;
    // The computations after the document was read, while they give the cells the document holds
    // (or fill the rows it left out, and then give those again): what shows the column keeps its
    // range (a graph's range set by hand stays as read). A restore computes the column more than once
    // from its own messages. The cells read are kept as their digest only.
    const bool asRead = fReadFromDocument;
    if (asRead && !fReadDigestKnown) {
        fReadEmpty = output->m_cells.empty();
        fReadDigest = output->m_cells.Digest();
        fReadPrecision = output->m_precision;
        fReadDigestKnown = true;
    }
    {
        StLowerBroadcastLevel quiet(output);
        EvaluationInputList inputs;
        if (!ReadInputs(GetInputIDs(), ERead::kAllRows, m_wantNaNs, inputs))
            return;
        GRowProgram program(m_expressionTree.get(), inputs);
        if (program.IsUsable()) {
            const size_t n = program.GetNumRows();
            if (WriteRows(program, output, 0, n)) {
                output->DeleteRows(static_cast<uint32_t>(n), kNoRow);
                RememberWrittenRows(output);
            } else {
                output->ClearCells(true);
                output->SetValue(0, kNaN);
            }
        } else {
            GTreeValue result;
            Evaluate(m_expressionTree.get(), inputs, result, false);
            if (result.isScalar) {
                output->ClearCells(true);
                output->SetValue(0, result.scalar);
            } else if (result.isText) {
                for (size_t i = 0; i < result.texts.size(); ++i)
                    output->SetText(static_cast<uint32_t>(i), result.texts[i]);
                output->DeleteRows(static_cast<uint32_t>(result.texts.size()), kNoRow);
            } else {
                output->SetNumbers(0, result.values.data(), result.values.size());
                output->DeleteRows(static_cast<uint32_t>(result.values.size()), kNoRow);
            }
        }
    }
    // The rows the document held, or left out, come back as it was read.
    if (asRead) {
        const uint64_t digest = output->m_cells.Digest();
        fFillingAsRead = fReadEmpty || (output->m_precision == fReadPrecision && digest == fReadDigest);
        // Filled where the document left the rows out, the column is as read with these cells.
        fReadEmpty = false;
        fReadDigest = digest;
        fReadPrecision = output->m_precision;
    }
    fReadFromDocument = fFillingAsRead;
    fReadDigestKnown = fFillingAsRead;
    output->Broadcast(kMsgColumnDataChanged, output);
    fFillingAsRead = false;
}

bool GCalcColumnSource::GetAnnouncedRows(const SColumnRange* record, const GColumn* column, size_t& first,
                                         size_t& end) const {
    if (!fAnnounced || record != fAnnounced || !column || column->GetID() != m_outputColumnID ||
        column->GetNumRows() != fAnnouncedRows)
        return false;
    first = fChangedFirst;
    end = fChangedEnd;
    return true;
}

bool GCalcColumnSource::WriteChangedRows(GRowProgram& program, GColumn* output,
                                         const SColumnRange& incoming) {
    const size_t n = program.GetNumRows();
    const size_t written = fWrittenRows;
    // A column statistic in the equation may change with any input row, and with it every row.
    const bool sameRows = fWrittenTree && fWrittenTree == m_expressionTree.get() && m_wantNaNs &&
                          written == output->GetNumRows() && written <= n && !program.UsesColumnStatistics();
    // The input rows that changed: those a calculated input changed in the computation it announces
    // (its range may be wider, all rows when none of the incoming rows reached it), else the range an
    // input whose rows change one by one names. The window a calculated input over neighbouring rows
    // reports may miss rows that moved past missing values.
    GStdObject* sender = GetObjectByID(incoming.m_columnID);
    auto* changed = sender && sender->GetType() == kTypeDataColumn ? dynamic_cast<GColumn*>(sender) : nullptr;
    auto* upstream =
        changed ? dynamic_cast<GCalcColumnSource*>(GetObjectByID(changed->m_dataSourceID)) : nullptr;
    size_t changedFirst = 0;
    size_t changedEnd = 0;
    bool known = upstream && upstream->GetAnnouncedRows(&incoming, changed, changedFirst, changedEnd);
    if (!known && changed && GetNumPointsNeededForColumn(changed) == 1 && incoming.m_firstRow >= 0 &&
        incoming.m_lastRow >= incoming.m_firstRow) {
        changedFirst = static_cast<size_t>(incoming.m_firstRow);
        changedEnd = static_cast<size_t>(incoming.m_lastRow) + 1;
        known = true;
    }
    if (!sameRows || !known) {
        output->ClearCells(false);
        output->AppendEmptyNumbers(static_cast<uint32_t>(n));
        fChangedFirst = 0;
        fChangedEnd = n;
        return WriteRows(program, output, 0, n);
    }
    // The rows written before still hold the values of their inputs, but for the changed ones; rows
    // the inputs gained since are new.
    const size_t end = std::min(changedEnd, written);
    fChangedFirst = fChangedEnd = written;
    if (changedFirst < end) {
        fChangedFirst = changedFirst;
        fChangedEnd = end;
        if (!WriteRows(program, output, changedFirst, end))
            return false;
    }
    if (n > written) {
        fChangedEnd = n;
        if (!WriteRows(program, output, written, n))
            return false;
    }
    KeepLastNumberCached(output);
    return true;
}

void GCalcColumnSource::InputRangeChanged(void* data) {
    const auto* incoming = static_cast<const SColumnRange*>(data);
    fAnnounced = nullptr;
    PrepareFilter();
    if (!incoming || !m_expressionTree)
        return;
    GColumn* output = OutputColumn();
    if (!output) {
        ForgetWrittenRows();
        return;
    }
    EvaluationInputList inputs;
    if (!ReadInputs(GetInputIDs(), ERead::kRange, m_wantNaNs, inputs)) {
        ForgetWrittenRows();
        return;
    }

    // A row-local equation writes the rows the change reaches (all of them the first time); any other
    // is evaluated whole.
    GRowProgram program(m_expressionTree.get(), inputs);
    GTreeValue result;
    size_t n = 0;
    bool rowsWritten = false;
    if (program.IsUsable()) {
        n = program.GetNumRows();
        result.isScalar = false;
        if (n > 0) {
            rowsWritten = WriteChangedRows(program, output, *incoming);
            if (!rowsWritten) {
                result.scalar = kNaN;
                result.isScalar = true;
            }
        }
    } else {
        Evaluate(m_expressionTree.get(), inputs, result, true);
        n = result.values.size();
    }
    ForgetWrittenRows();

    SColumnRange range;
    range.m_columnID = output->GetID();
    range.m_flag = true;
    if (result.isScalar) {
        output->ClearCells(true);
        output->SetValue(0, result.scalar);
    } else if (result.isText) {
        output->ClearCells(true);
        const size_t texts = result.texts.size();
        if (texts > 0) {
            output->AppendEmptyNumbers(static_cast<uint32_t>(texts));
            for (size_t i = 0; i < texts; ++i)
                output->SetText(static_cast<uint32_t>(i), result.texts[i]);
            range.m_lastRow = static_cast<int32_t>(texts - 1);
        }
    } else if (n == 0) {
        output->ClearCells(false);
    } else {
        if (!rowsWritten) {
            output->ClearCells(false);
            output->AppendEmptyNumbers(static_cast<uint32_t>(n));
            output->SetNumbers(0, result.values.data(), n);
        } else {
            RememberWrittenRows(output);
        }
        NumericRange(output, n, *incoming, range);
    }
    if (!rowsWritten) {
        fChangedFirst = 0;
        fChangedEnd = output->GetNumRows();
    }
    // The listeners that compute from the output ask which of its rows changed while the record is
    // announced; a computation of this source during the broadcast drops the answer.
    struct Announcement {
        explicit Announcement(const SColumnRange*& slot) : fSlot(slot) {}
        ~Announcement() { fSlot = nullptr; }
        Announcement(const Announcement&) = delete;
        Announcement& operator=(const Announcement&) = delete;
        const SColumnRange*& fSlot;
    } announcement(fAnnounced);
    fAnnounced = &range;
    fAnnouncedRows = output->GetNumRows();
    output->Broadcast(kMsgColumnRangeChanged, &range);
}

void GCalcColumnSource::HandleLiveReadout(const SLiveValueInfo* reading) {
    GColumn* output = OutputColumn();
    if (!reading || !output)
        return;
    EvaluationInputList inputs;
    const std::vector<uint32_t> ids = GetInputIDs();
    if (!ReadInputs(ids, ERead::kLiveReading, m_wantNaNs, inputs))
        return;
    PrepareFilter();
    if (!m_expressionTree)
        return;
    // The tree may have been parsed just now: read the inputs it names.
    if (ids.empty() && !GetInputIDs().empty()) {
        inputs.clear();
        if (!ReadInputs(GetInputIDs(), ERead::kLiveReading, m_wantNaNs, inputs))
            return;
    }
    GTreeValue result;
    Evaluate(m_expressionTree.get(), inputs, result, true);
    double value = kNaN;
    if (result.isScalar)
        value = result.scalar;
    else if (!result.isText && !result.values.empty())
        value = result.values.front();
    else
        return;
    output->SetCachedValue(value);
    SLiveValueInfo passed;
    passed.m_value = output->m_cachedValue;
    passed.m_channel = reading->m_channel;
    passed.m_columnID = output->GetID();
    output->Broadcast(kMsgLiveReading, &passed);
}

int32_t GCalcColumnSource::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgColumnOptionsChanged:
    case kMsgDataObjectRenamed:
        if (Assert(data != nullptr, "GCalcColumnSource", "Message", __LINE__, L"missing renamed object"))
            UpdateRenamedReferences(static_cast<GStdObject*>(data)->GetID());
        return 0;
    case kMsgCalcNewDataObjects:
    case kMsgObjectDeleted: {
        std::vector<GTreeNode*> calls;
        GTreeNode::FindDataSetsAndAnalysisNodes(m_expressionTree.get(), calls);
        if (!calls.empty()) {
            AddInputListeners();
            FilterData(nullptr);
        }
        return GDataFilterSource::Message(messageID, data);
    }
    case kMsgCalcRecompute96:
    case kMsgCalcRecompute150:
        FilterData(nullptr);
        return 0;
    case kMsgLiveReading:
        HandleLiveReadout(static_cast<const SLiveValueInfo*>(data));
        return 0;
    case kMsgConstantInUse:
        if (Assert(data != nullptr, "GCalcColumnSource", "Message", __LINE__, L"missing constant query")) {
            auto* query = static_cast<SConstantInUseQuery*>(data);
            if (IsUsingConstant(query->m_name))
                query->m_bUsed = true;
        }
        return 0;
    case kMsgConstantsRenumbered:
        if (Assert(data != nullptr, "GCalcColumnSource", "Message", __LINE__, L"missing constant order")) {
            if (!m_expressionTree)
                return 0;
            const auto& order = *static_cast<const std::vector<int32_t>*>(data);
            std::map<int32_t, int32_t> map;
            for (size_t i = 0; i < order.size(); ++i)
                map[order[i]] = static_cast<int32_t>(i);
            ChangeConstantIndex(m_expressionTree.get(), &map);
            StoreTreeAsEquation();
        }
        return 0;
    case kMsgReplaceListenerID: {
        const int32_t answer = GDataFilterSource::Message(messageID, data);
        RemapObjectID(static_cast<const ObjectIDPair*>(data));
        (void)answer;
        return 0;
    }
    case kMsgMathConstantsChanged:
        if (Assert(data != nullptr, "GCalcColumnSource", "Message", __LINE__, L"missing constants"))
            HandleMathConstantsChange(*static_cast<const std::vector<SMathConstant>*>(data));
        return 0;
    default:
        return GDataFilterSource::Message(messageID, data);
    }
}
