// Evaluation of expression trees over columns: every node's children first, then the node's
// operator or built-in function.

#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GMathEngine.h"
#include "data/GRowProgram.h"
#include "data/GTreeNode.h"

#include <array>

// The message of the last argument error; module-wide, GUI thread only.
std::wstring gEvaluationErrorText;

namespace {

// The longest argument lists in Apply, those of tv_rate and tv_beatsPerMinute, read w[0] to w[6],
// hence 7. RecursiveEvaluateTree turns down any larger count before it fills the array, so a
// built-in with more arguments needs this raised first.
constexpr size_t kMostArguments = 7;
using Arguments = std::array<GTreeValue, kMostArguments>;

// The ID of the column an argument refers to: the number after the first character of its text.
GTreeValue ReferencedColumnID(const GTreeNode* child) {
    // The ID comes from the node's text, not from its evaluated rows, and is handed on as a
    // scalar. An argument that is not there gives ID 0 rather than an error.
    return ScalarValue(child ? static_cast<double>(GetReferenceNumber(child->m_name)) : 0.0);
}

// The built-in or operator of a node type applied to its evaluated arguments. Functions whose
// algorithms are not part of the program yet give the NaN scalar.
GTreeValue Apply(int32_t type, const Arguments& w) {
    // The array always has seven slots, but only the first ArgumentCount(type) of them are filled;
    // the rest are default-built values. A case must therefore read no more slots than the count
    // reported for its type.
    switch (type) {
    case kNodeAdd:
        return w[0] + w[1];
    case kNodeSubtract:
        return w[0] - w[1];
    case kNodeMultiply:
        return w[0] * w[1];
    case kNodeDivide:
        return w[0] / w[1];
    case kNodePower:
        return tv_pow(w[0], w[1]);
    case kNodeSin:
        return tv_sin(w[0]);
    case kNodeCos:
        return tv_cos(w[0]);
    case kNodeTan:
        return tv_tan(w[0]);
    case kNodeExp:
        return tv_exp(w[0]);
    case kNodeLn:
        return tv_ln(w[0]);
    case kNodeLog:
        return tv_log(w[0]);
    case kNodeAsin:
        return tv_asin(w[0]);
    case kNodeAcos:
        return tv_acos(w[0]);
    case kNodeAtan:
        return tv_atan(w[0]);
    case kNodeAtan2:
        return tv_atan2(w[0], w[1]);
    case kNodeSqrt:
        return tv_sqrt(w[0]);
    case kNodeSinh:
        return tv_sinh(w[0]);
    case kNodeCosh:
        return tv_cosh(w[0]);
    case kNodeTanh:
        return tv_tanh(w[0]);
    case kNodeAbs:
        return tv_abs(w[0]);
    case kNodeCeil:
        return tv_ceil(w[0]);
    case kNodeCollapse:
        return tv_collapse(w[0]);
    case kNodeCollapseIndirect:
        return tv_collapseIndirect(w[0], w[1]);
    case kNodeSystolic:
        return tv_systolic(w[0], w[1]);
    case kNodeDiastolic:
        return tv_diastolic(w[0], w[1]);
    case kNodePulse:
        return tv_pulse(w[0], w[1]);
    case kNodeMeanArterialPressure:
        return tv_meanArterialPressure(w[0], w[1]);
    case kNodeOscillations:
        return tv_Oscillations(w[0], w[1]);
    case kNodeOscillatoryPeaks:
        return tv_OscillatoryPeaks(w[0], w[1]);
    case kNodeFloor:
        return tv_floor(w[0]);
    case kNodeRound:
        return tv_round(w[0]);
    case kNodeSum:
        return tv_sum(w[0]);
    case kNodeMean:
        return tv_mean(w[0]);
    case kNodeMedian:
        return tv_median(w[0]);
    case kNodeStddev:
        return tv_stddev(w[0]);
    case kNodeModulo:
        return tv_modulo(w[0], w[1]);
    case kNodeMin2:
        return tv_min2(w[0], w[1]);
    case kNodeMax2:
        return tv_max2(w[0], w[1]);
    case kNodeMin:
        return tv_min(w[0]);
    case kNodeMax:
        return tv_max(w[0]);
    case kNodeSmoothAve:
        return tv_smoothAve(w[0]);
    case kNodeSmoothSG:
        return tv_smoothSG(w[0], w[1]);
    case kNodeDerivative:
        return tv_derivative(w[0], w[1]);
    case kNodeDerivativeSG:
        return tv_derivativeSG(w[0], w[1]);
    case kNodeSecondDerivative:
        return tv_secondDerivative(w[0], w[1]);
    case kNodeSecondDerivativeSG:
        return tv_secondDerivativeSG(w[0], w[1]);
    case kNodeDerivativeTimeShift:
        return tv_derivativeTimeShift(w[0], w[1]);
    case kNodeSecondDerivativeTimeShift:
        return tv_secondDerivativeTimeShift(w[0], w[1]);
    case kNodeIntegral:
        return tv_integral(w[0], w[1]);
    case kNodeDelta:
        return tv_delta(w[0]);
    case kNodeNumRows:
        return tv_numRows(w[0]);
    case kNodeRate:
        return tv_rate(w[0], w[1], w[2], w[3], w[4], w[5], w[6]);
    case kNodeBeatsPerMinute:
        return tv_beatsPerMinute(w[0], w[1], w[2], w[3], w[4], w[5], w[6]);
    case kNodePeriod:
        return tv_period(w[0], w[1], w[2], w[3], w[4]);
    case kNodeAmplitude:
        return tv_amplitude(w[0], w[1], w[2], w[3], w[4]);
    case kNodeBlockedToBlocked:
        return tv_BlockedToBlocked(w[0], w[1], w[2]);
    case kNodeBlockedToUnblocked:
        return tv_BlockedToUnblocked(w[0], w[1], w[2]);
    case kNodeUnblockedToBlocked:
        return tv_UnblockedToBlocked(w[0], w[1], w[2]);
    case kNodeUnblockedToUnblocked:
        return tv_UnblockedToUnblocked(w[0], w[1], w[2]);
    case kNodeBlockedMidTimes:
        return tv_BlockedMidTimes(w[0], w[1], w[2]);
    case kNodeBlockedToUnblockedMidTimes:
        return tv_BlockedToUnblockedMidTimes(w[0], w[1], w[2]);
    case kNodeUnblockedToBlockedMidTimes:
        return tv_UnblockedToBlockedMidTimes(w[0], w[1], w[2]);
    case kNodeUnblockedMidTimes:
        return tv_UnblockedMidTimes(w[0], w[1], w[2]);
    case kNodePendulumPeriod:
        return tv_PendulumPeriod(w[0], w[1]);
    case kNodeCountEventsOverTimeX:
        return tv_CountEventsOverTimeX(w[0], w[1], w[2]);
    case kNodeCountEventsOverTimeY:
        return tv_CountEventsOverTimeY(w[0], w[1], w[2]);
    case kNodeStep:
        return tv_step(w[0], w[1], w[2], w[3], w[4]);
    case kNodeStepColumnBased:
        return tv_stepColumnBased(w[0], w[1], w[2], w[3], w[4]);
    case kNodeRandInt:
        return tv_randInt(w[0], w[1], w[2]);
    case kNodeRandReal:
        return tv_randReal(w[0], w[1], w[2]);
    case kNodeSubset:
        return tv_subset(w[0], w[1], w[2]);
    case kNodeConstant:
        return tv_constant(w[0], w[1]);
    case kNodeInterpolate:
        return tv_interpolate(w[0]);
    case kNodeInteger:
        return tv_integer(w[0]);
    case kNodeAND:
        return tv_AND(w[0], w[1]);
    case kNodeOR:
        return tv_OR(w[0], w[1]);
    case kNodeNOT:
        return tv_NOT(w[0]);
    case kNodeXOR:
        return tv_XOR(w[0], w[1]);
    case kNodeValue:
        return tv_Value(w[0], w[1]);
    case kNodeGreatCircleDistance:
        return tv_GreatCircleDistance(w[0], w[1]);
    case kNodeStraightLineDistance:
        return tv_StraightLineDistance(w[0], w[1], w[2]);
    case kNodeTTest:
        return tv_TTest(w[0], w[1], w[2], w[3]);
    case kNodeDataSets:
        return tv_dataSets(w[0]);
    case kNodeAnalysis:
        return tv_analysis(w[0], w[1], w[2]);
    case kNodeElectrophoresisInterpolate:
        return tv_ElectrophoresisInterpolate(w[0], w[1], w[2]);
    default:
        // Reached by a type that passed the range and count checks but has no case above; its node
        // becomes a NaN scalar and the rest of the tree is still evaluated.
        return NaNScalarValue();
    }
}

// The operators are recognised by lying between kNodeAdd and kNodePower, and the block evaluation
// test in RecursiveEvaluateTree also relies on kNodePower as their upper end. A new two-sided
// operator has to be numbered inside that range.
int32_t ArgumentCount(int32_t type) {
    if (type >= kNodeAdd && type <= kNodePower)
        return 2;
    return GetFunctionArgumentCount(type);
}

// The node's value when its tree is row-local and refers to a column; false (out untouched) otherwise.
bool EvaluateRowLocal(const GTreeNode* node, const EvaluationInputList& inputs, GTreeValue& out) {
    GRowProgram program(node, inputs);
    if (!program.IsUsable())
        return false;
    // The result is built in a fresh value and moved over the output as a whole, so nothing the
    // output held before, such as a sourceColumnID, is left beside the new rows.
    GTreeValue value;
    value.isScalar = false;
    value.values = program.EvaluateAllRows();
    out = std::move(value);
    return true;
}

// Shared by the two rejections in RecursiveEvaluateTree, an unusable type and an unusable argument
// count. The line number traced is the one in here, so it does not tell which of the two it was.
void TraceBadNode() {
    Trace(L"Bad Node in EvaluateTree", "GTreeNode", "RecursiveEvaluateTree", __LINE__);
}

} // namespace

// A column takes precedence over the plain list, the same choice RecursiveEvaluateTree makes when
// it reads a column node, so the count and the rows come from the same source.
size_t EvaluationInput::GetNumRows() const {
    return column ? column->GetNumRows() : values.size();
}

void EvaluateTree(const GTreeNode* root, const EvaluationInputList& inputs, GTreeValue* out) {
    if (!Assert(out != nullptr, "GTreeNode", "EvaluateTree", __LINE__))
        return;
    try {
        // The work is done on a copy because a node can fail halfway: a column node, for example,
        // clears isScalar before it copies the rows. The copy starts from the current output since
        // some paths return without writing, and the move back must then restore the same
        // contents.
        GTreeValue working(*out);
        RecursiveEvaluateTree(root, inputs, working);
        *out = std::move(working);
    } catch (const CAssertException&) {
        // This handler has to stand before the general one. A failed assertion passes up through
        // every nested EvaluateTree to the outermost caller, while any other exception ends at the
        // nearest one, whose parent carries on with the argument as it was.
        throw;
    } catch (...) {
        // Anything else stops this node only: the output keeps what it held.
    }
}

// Children are evaluated through EvaluateTree rather than by calling this directly, so each gets
// its own working copy and its own exception boundary. A null node leaves the output unchanged.
void RecursiveEvaluateTree(const GTreeNode* node, const EvaluationInputList& inputs, GTreeValue& out) {
    if (!node)
        return;
    const int32_t type = node->m_nodeType;
    // Types above kNodeAmplitude, and those from kNodeCoefficient1 to kNodeVariable, are turned
    // away before any child is evaluated; the output keeps what it held.
    if (type < 0 || type > kNodeAmplitude || (type >= kNodeCoefficient1 && type <= kNodeVariable)) {
        TraceBadNode();
        return;
    }
    switch (type) {
    case kNodeNumber:
        // Only the scalar and its flag are written, so rows may remain in the output; readers must
        // look at isScalar first.
        out.scalar = node->m_value;
        out.isScalar = true;
        return;
    case kNodeColumn: {
        const int32_t id = DoubleToLongChecked(node->m_value);
        out.isScalar = false;
        for (const EvaluationInput& input : inputs) {
            // The first input with the ID wins if several share it. With no match neither the rows
            // nor sourceColumnID are written, which for a fresh argument slot means a column
            // without rows.
            if (input.columnID == id) {
                out.values = input.column ? input.column->GetValuesWithNANs() : input.values;
                out.sourceColumnID = id;
                break;
            }
        }
        return;
    }
    case kNodeParentheses: {
        GTreeValue w;
        EvaluateTree(node->GetChild(0), inputs, &w);
        // The whole value moves, so a column in parentheses keeps its sourceColumnID.
        out = std::move(w);
        return;
    }
    case kNodeNegate: {
        GTreeValue w;
        EvaluateTree(node->GetChild(0), inputs, &w);
        if (w.isScalar) {
            out.scalar = -w.scalar;
            out.isScalar = true;
        } else {
            // The rows replace whatever the output held, so a reused output cannot keep stale rows.
            out.values.resize(w.isText ? 0 : w.values.size());
            // Text arguments were given zero rows just above, so the loop does nothing for them.
            // NaN rows stay NaN when negated.
            for (size_t i = 0; i < out.values.size(); ++i)
                out.values[i] = -w.values[i];
            out.isScalar = false;
        }
        return;
    }
    default:
        break;
    }

    // An operator or per-row built-in over columns whose rows follow row by row from the inputs'
    // goes through the block evaluation: no buffer per node, inputs read in place.
    if ((type <= kNodePower || RowFunctionOf(type)) && EvaluateRowLocal(node, inputs, out))
        return;

    const int32_t count = ArgumentCount(type);
    if (count < 1 || count > static_cast<int32_t>(kMostArguments)) {
        TraceBadNode();
        return;
    }
    Arguments w;
    for (int32_t i = 0; i < count; ++i)
        EvaluateTree(node->GetChild(static_cast<size_t>(i)), inputs, &w[static_cast<size_t>(i)]);

    // dataSets, analysis and ElectrophoresisInterpolate take the ID of the column some arguments
    // refer to rather than its rows.
    if (type == kNodeDataSets || type == kNodeAnalysis) {
        // The argument has already been evaluated like the others; its result is now overwritten.
        // A reference whose number is 12 arrives as the scalar 12.0, while the remaining arguments
        // of kNodeAnalysis keep their evaluated values.
        w[0] = ReferencedColumnID(node->GetChild(0));
    } else if (type == kNodeElectrophoresisInterpolate) {
        w[0] = ReferencedColumnID(node->GetChild(0));
        w[1] = ReferencedColumnID(node->GetChild(1));
    }
    out = Apply(type, w);
}
