// Compiling a row-local tree into steps over row buffers, and evaluating blocks of rows with them.
#include "data/GRowProgram.h"

#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GTreeNode.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The operators of the formula language on two numbers, as GTreeValue applies them to each row.
double Operate(int32_t type, double x, double y) {
    switch (type) {
    case kNodeAdd:
        return x + y;
    case kNodeSubtract:
        return x - y;
    case kNodeMultiply:
        return x * y;
    case kNodeDivide:
        return y == 0.0 ? kNaN : x / y;
    default:
        return PowerOfRow(x, y);
    }
}

// Rows of a column read in place: a row's number when it holds a valid number, else NaN.
void LoadColumnRows(const GColumn& column, size_t first, size_t count, double* out) {
    const GCell* cells = column.m_cells.data() + first;
    for (size_t i = 0; i < count; ++i) {
        const GCell& cell = cells[i];
        const double x = cell.m_cellValue;
        const bool valid = cell.m_cellStatus == kCellValid && cell.m_cellKind == kCellNumber;
        out[i] = valid && std::fabs(x) <= DBL_MAX ? x : kNaN;
    }
}

// One operator over a block of rows, in the three places its operands can be; the loops hold no
// calls, so the compiler can work on several rows at once.
template <class Op> void OverBuffers(double* target, const double* other, size_t count, Op op) {
    for (size_t i = 0; i < count; ++i)
        target[i] = op(target[i], other[i]);
}
template <class Op> void NumberLeft(double number, double* target, size_t count, Op op) {
    for (size_t i = 0; i < count; ++i)
        target[i] = op(number, target[i]);
}
template <class Op> void NumberRight(double* target, double number, size_t count, Op op) {
    for (size_t i = 0; i < count; ++i)
        target[i] = op(target[i], number);
}

} // namespace

GRowProgram::GRowProgram(const GTreeNode* root, const EvaluationInputList& inputs) : fInputs(inputs) {
    Operand result;
    fUsable = root && Compile(root, result) && fHasColumn && !result.isNumber;
    if (!fUsable)
        fSteps.clear();
    fResult = result.buffer;
    fBuffers.resize(fUsable ? fMostBuffers : 0);
    for (std::vector<double>& buffer : fBuffers)
        buffer.resize(kBlockRows);
}

uint32_t GRowProgram::PushBuffer() {
    fMostBuffers = std::max(fMostBuffers, fDepth + 1);
    return fDepth++;
}

bool GRowProgram::Compile(const GTreeNode* node, Operand& result) {
    if (!node)
        return false;
    const int32_t type = node->m_nodeType;
    switch (type) {
    case kNodeNumber:
        result = Operand{true, node->m_value, 0};
        return true;
    case kNodeColumn: {
        const int32_t id = DoubleToLongChecked(node->m_value);
        Step step;
        step.kind = EStep::kLoad;
        for (const EvaluationInput& input : fInputs) {
            if (input.columnID == id) {
                step.input = &input;
                break;
            }
        }
        fMissingInput = fMissingInput || !step.input;
        fHasColumn = true;
        step.target = PushBuffer();
        fSteps.push_back(step);
        result = Operand{false, 0.0, step.target};
        return true;
    }
    case kNodeParentheses:
        return node->m_children.size() == 1 && Compile(node->GetChild(0), result);
    case kNodeNegate: {
        if (node->m_children.size() != 1 || !Compile(node->GetChild(0), result))
            return false;
        if (result.isNumber) {
            result.number = -result.number;
        } else {
            Step step;
            step.kind = EStep::kNegate;
            step.target = result.buffer;
            fSteps.push_back(step);
        }
        return true;
    }
    case kNodeAdd:
    case kNodeSubtract:
    case kNodeMultiply:
    case kNodeDivide:
    case kNodePower: {
        Operand left;
        Operand right;
        if (node->m_children.size() != 2 || !Compile(node->GetChild(0), left) ||
            !Compile(node->GetChild(1), right))
            return false;
        return CompileBinary(type, left, right, result);
    }
    default:
        break;
    }
    const RowFunction function = RowFunctionOf(type);
    if (!function || node->m_children.size() != 1 || !Compile(node->GetChild(0), result))
        return false;
    if (result.isNumber) {
        result.number = function(result.number);
    } else {
        Step step;
        step.kind = EStep::kFunction;
        step.target = result.buffer;
        step.function = function;
        fSteps.push_back(step);
    }
    return true;
}

bool GRowProgram::CompileBinary(int32_t type, const Operand& left, const Operand& right, Operand& result) {
    if (left.isNumber && right.isNumber) {
        result = Operand{true, Operate(type, left.number, right.number), 0};
        return true;
    }
    Step step;
    switch (type) {
    case kNodeAdd:
        step.kind = EStep::kAdd;
        break;
    case kNodeSubtract:
        step.kind = EStep::kSubtract;
        break;
    case kNodeMultiply:
        step.kind = EStep::kMultiply;
        break;
    case kNodeDivide:
        step.kind = EStep::kDivide;
        break;
    default:
        step.kind = right.isNumber && right.number == 2.0 ? EStep::kSquare : EStep::kPower;
        break;
    }
    if (left.isNumber) {
        step.shape = EShape::kNumberLeft;
        step.target = right.buffer;
        step.number = left.number;
    } else if (right.isNumber) {
        step.shape = EShape::kNumberRight;
        step.target = left.buffer;
        step.number = right.number;
    } else {
        // The right operand's buffer was pushed after the left one's and is the top one.
        step.target = left.buffer;
        step.other = right.buffer;
        --fDepth;
    }
    fSteps.push_back(step);
    result = Operand{false, 0.0, step.target};
    return true;
}

size_t GRowProgram::GetNumRows() const {
    if (!fUsable || fMissingInput)
        return 0;
    size_t rows = std::numeric_limits<size_t>::max();
    for (const Step& step : fSteps)
        if (step.kind == EStep::kLoad)
            rows = std::min(rows, step.input->GetNumRows());
    return rows;
}

template <class Op> void GRowProgram::Apply(const Step& step, size_t count, Op op) {
    double* target = fBuffers[step.target].data();
    switch (step.shape) {
    case EShape::kBuffers:
        OverBuffers(target, fBuffers[step.other].data(), count, op);
        break;
    case EShape::kNumberLeft:
        NumberLeft(step.number, target, count, op);
        break;
    case EShape::kNumberRight:
        NumberRight(target, step.number, count, op);
        break;
    }
}

void GRowProgram::EvaluateBlock(size_t first, size_t count, double* out) {
    if (!Assert(fUsable && count <= kBlockRows && first + count <= GetNumRows(), "GRowProgram",
                "EvaluateBlock", __LINE__, L"rows outside the value"))
        return;
    if (count == 0)
        return;
    for (const Step& step : fSteps) {
        double* target = fBuffers[step.target].data();
        switch (step.kind) {
        case EStep::kLoad:
            if (step.input->column)
                LoadColumnRows(*step.input->column, first, count, target);
            else
                std::memcpy(target, step.input->values.data() + first, count * sizeof(double));
            break;
        case EStep::kAdd:
            Apply(step, count, [](double x, double y) { return x + y; });
            break;
        case EStep::kSubtract:
            Apply(step, count, [](double x, double y) { return x - y; });
            break;
        case EStep::kMultiply:
            Apply(step, count, [](double x, double y) { return x * y; });
            break;
        case EStep::kDivide:
            Apply(step, count, [](double x, double y) { return y == 0.0 ? kNaN : x / y; });
            break;
        case EStep::kPower:
            Apply(step, count, PowerOfRow);
            break;
        case EStep::kSquare:
            // PowerOfRow(x, 2): the product where x is finite.
            for (size_t i = 0; i < count; ++i) {
                const double x = target[i];
                target[i] = std::fabs(x) <= DBL_MAX ? x * x : kNaN;
            }
            break;
        case EStep::kNegate:
            for (size_t i = 0; i < count; ++i)
                target[i] = -target[i];
            break;
        case EStep::kFunction:
            std::transform(target, target + count, target, step.function);
            break;
        }
    }
    std::memcpy(out, fBuffers[fResult].data(), count * sizeof(double));
}

std::vector<double> GRowProgram::EvaluateAllRows() {
    std::vector<double> rows(GetNumRows());
    for (size_t first = 0; first < rows.size(); first += kBlockRows)
        EvaluateBlock(first, std::min(kBlockRows, rows.size() - first), rows.data() + first);
    return rows;
}
