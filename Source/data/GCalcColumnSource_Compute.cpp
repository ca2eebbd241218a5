// Computing a calculated column: all rows (FilterData), after rows of an input changed
// (InputRangeChanged), the live reading (HandleLiveReadout), and the source's message handler.
#include "data/GCalcColumnSource.h"

#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GColumn.h"
#include "data/GMathEngine.h"
#include "data/SMathConstant.h"

#include <limits>
#include <map>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr uint32_t kNoRange = 0xFFFFFFFFu;

enum class ERead { kAllRows, kRange, kLiveReading };

// The inputs in the order of GetInputIDs; false (nothing to evaluate) when an ID names no column.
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
        else if (how == ERead::kAllRows && column->GetNumRows() == 0)
            ; // an empty column gives no values
        else
            input.values = wantNaNs ? column->GetValuesWithNANs() : column->GetValidValues();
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

void WriteNumbers(GColumn* column, const std::vector<double>& values) {
    for (size_t i = 0; i < values.size(); ++i)
        column->SetValue(static_cast<uint32_t>(i), values[i]);
}

} // namespace

void GCalcColumnSource::FilterData(GColumn*) {
    PrepareFilter();
    if (!m_expressionTree)
        return;
    GColumn* output = OutputColumn();
    if (!output)
        return;
    {
        StLowerBroadcastLevel quiet(output);
        EvaluationInputList inputs;
        if (!ReadInputs(GetInputIDs(), ERead::kAllRows, m_wantNaNs, inputs))
            return;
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
            WriteNumbers(output, result.values);
            output->DeleteRows(static_cast<uint32_t>(result.values.size()), kNoRow);
        }
    }
    output->Broadcast(kMsgColumnDataChanged, output);
}

void GCalcColumnSource::InputRangeChanged(void* data) {
    const auto* incoming = static_cast<const SColumnRange*>(data);
    PrepareFilter();
    if (!incoming || !m_expressionTree)
        return;
    GColumn* output = OutputColumn();
    if (!output)
        return;
    EvaluationInputList inputs;
    if (!ReadInputs(GetInputIDs(), ERead::kRange, m_wantNaNs, inputs))
        return;
    GTreeValue result;
    Evaluate(m_expressionTree.get(), inputs, result, true);

    uint32_t first = 0;
    uint32_t last = 0;
    bool flag = true;
    if (result.isScalar) {
        output->ClearCells(true);
        output->SetValue(0, result.scalar);
    } else if (result.isText) {
        output->ClearCells(true);
        const size_t n = result.texts.size();
        if (n > 0) {
            output->AppendEmptyNumbers(static_cast<uint32_t>(n));
            for (size_t i = 0; i < n; ++i)
                output->SetText(static_cast<uint32_t>(i), result.texts[i]);
            last = static_cast<uint32_t>(n - 1);
        }
    } else if (result.values.empty()) {
        output->ClearCells(false);
    } else {
        const size_t n = result.values.size();
        output->ClearCells(false);
        output->AppendEmptyNumbers(static_cast<uint32_t>(n));
        WriteNumbers(output, result.values);
        // The rows the change reaches: a window of neighbouring rows around the incoming ones.
        const int32_t points = GetNumPointsNeededForColumn(output);
        const uint32_t half = static_cast<uint32_t>(std::max(points, 0) + 1) / 2;
        const auto inFirst = static_cast<uint32_t>(incoming->m_firstRow);
        const auto inLast = static_cast<uint32_t>(incoming->m_lastRow);
        if (half == 0) {
            first = last = kNoRange;
            flag = false;
        } else if (half == 1) {
            if (n - 1 < inFirst) {
                first = 0;
                last = static_cast<uint32_t>(n - 1);
            } else {
                first = inFirst;
                last = inLast;
            }
        } else {
            flag = false;
            if (inFirst < half) {
                first = last = kNoRange;
            } else {
                first = inFirst - half;
                last = std::min<uint64_t>(uint64_t{inLast} + half, output->GetNumRows() - 1);
            }
        }
    }
    SColumnRange range;
    range.m_columnID = output->GetID();
    range.m_firstRow = static_cast<int32_t>(first);
    range.m_lastRow = static_cast<int32_t>(last);
    range.m_flag = flag;
    output->Broadcast(kMsgColumnRangeChanged, &range);
}

void GCalcColumnSource::HandleLiveReadout(const SLiveReading* reading) {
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
    SLiveReading passed;
    passed.m_value = output->m_cachedValue;
    passed.m_word = reading->m_word;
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
        HandleLiveReadout(static_cast<const SLiveReading*>(data));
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
