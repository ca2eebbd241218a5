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
#include <emmintrin.h>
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

// A row of a column read in place: its number when it holds a valid number, else NaN.
inline double CellNumber(double x, uint8_t code) {
    const bool valid = (code == GCellStore::kValidNumber) & (std::fabs(x) <= DBL_MAX);
    return valid ? x : kNaN;
}

// The rows of one column's arrays from a first row on.
struct SColumnRows {
    const double* numbers;
    const uint8_t* codes;
};

// Rows at a time of one column: a group of valid finite numbers, by far the most, is copied as it
// stands; a group holding any other row is read row by row.
constexpr size_t kGroupRows = 16;

void LoadGroup(const SColumnRows& rows, size_t first, double* out) {
    const __m128i codes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows.codes + first));
    const int valid = _mm_movemask_epi8(_mm_cmpeq_epi8(codes, _mm_set1_epi8(GCellStore::kValidNumber)));
    const __m128d noSign = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m128d largest = _mm_set1_pd(DBL_MAX);
    __m128d finite = _mm_castsi128_pd(_mm_set1_epi64x(-1));
    for (size_t k = 0; k < kGroupRows; k += 2) {
        const __m128d x = _mm_loadu_pd(rows.numbers + first + k);
        finite = _mm_and_pd(finite, _mm_cmple_pd(_mm_and_pd(x, noSign), largest));
        _mm_storeu_pd(out + k, x);
    }
    if (valid != 0xFFFF || _mm_movemask_pd(finite) != 3)
        for (size_t k = 0; k < kGroupRows; ++k)
            out[k] = CellNumber(rows.numbers[first + k], rows.codes[first + k]);
}

// The sum of a group's numbers, added in pairs so that few additions wait for one another.
__m128d GroupSum(const double* x) {
    static_assert(kGroupRows == 16, "eight pairs of numbers");
    const __m128d a = _mm_add_pd(_mm_loadu_pd(x), _mm_loadu_pd(x + 2));
    const __m128d b = _mm_add_pd(_mm_loadu_pd(x + 4), _mm_loadu_pd(x + 6));
    const __m128d c = _mm_add_pd(_mm_loadu_pd(x + 8), _mm_loadu_pd(x + 10));
    const __m128d d = _mm_add_pd(_mm_loadu_pd(x + 12), _mm_loadu_pd(x + 14));
    return _mm_add_pd(_mm_add_pd(a, b), _mm_add_pd(c, d));
}

// Rows of N columns, each read in place (*in[j] points at its own rows) when every one holds a valid
// finite number, by far the most common case, else read into its buffer. The rows of all the columns
// are checked in one pass, so that the memory fetches them at once: their codes, and the sum of their
// numbers, which is finite when every number is. Numbers whose sum overflows, which hardly happens,
// are read into the buffer too, which gives them as they stand.
template <size_t N>
void LoadColumnsRows(const SColumnRows cells[], double* const buffers[], const double** const in[],
                     size_t count) {
    __m128i valid[N];
    __m128d sum[N];
    for (size_t j = 0; j < N; ++j) {
        valid[j] = _mm_set1_epi8(-1);
        sum[j] = _mm_setzero_pd();
    }
    size_t i = 0;
    for (; i + kGroupRows <= count; i += kGroupRows) {
        for (size_t j = 0; j < N; ++j) {
            const __m128i codes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells[j].codes + i));
            valid[j] =
                _mm_and_si128(valid[j], _mm_cmpeq_epi8(codes, _mm_set1_epi8(GCellStore::kValidNumber)));
            sum[j] = _mm_add_pd(sum[j], GroupSum(cells[j].numbers + i));
        }
    }
    const size_t grouped = i;
    for (size_t j = 0; j < N; ++j) {
        bool plain = _mm_movemask_epi8(valid[j]) == 0xFFFF;
        double sums[2];
        _mm_storeu_pd(sums, sum[j]);
        double total = sums[0] + sums[1];
        for (i = grouped; i < count; ++i) {
            plain = plain && cells[j].codes[i] == GCellStore::kValidNumber;
            total += cells[j].numbers[i];
        }
        plain = plain && std::isfinite(total);
        *in[j] = plain ? cells[j].numbers : buffers[j];
        if (plain)
            continue;
        for (i = 0; i + kGroupRows <= count; i += kGroupRows)
            LoadGroup(cells[j], i, buffers[j] + i);
        for (; i < count; ++i)
            buffers[j][i] = CellNumber(cells[j].numbers[i], cells[j].codes[i]);
    }
}

bool IsColumnStatistic(int32_t type) {
    return type == kNodeMean || type == kNodeMedian || type == kNodeStddev || type == kNodeMin ||
           type == kNodeMax;
}

// Whether Compile takes the tree, found without computing any statistic; rowColumn is set when the
// tree refers to a column outside the statistics' arguments.
bool IsCompilable(const GTreeNode* node, bool& rowColumn) {
    if (!node)
        return false;
    const int32_t type = node->m_nodeType;
    const size_t children = node->m_children.size();
    switch (type) {
    case kNodeNumber:
        return true;
    case kNodeColumn:
        rowColumn = true;
        return true;
    case kNodeParentheses:
    case kNodeNegate:
        return children == 1 && IsCompilable(node->GetChild(0), rowColumn);
    case kNodeAdd:
    case kNodeSubtract:
    case kNodeMultiply:
    case kNodeDivide:
    case kNodePower:
        return children == 2 && IsCompilable(node->GetChild(0), rowColumn) &&
               IsCompilable(node->GetChild(1), rowColumn);
    default:
        break;
    }
    if (IsColumnStatistic(type))
        return children == 1;
    return RowFunctionOf(type) && children == 1 && IsCompilable(node->GetChild(0), rowColumn);
}

// Every row of an input as the general evaluation reads it, in order: visit(x, counts), where a row
// counts when it holds a finite number (a column's row also when it holds a valid number).
template <class Visit> void VisitNumbers(const EvaluationInput& input, Visit visit) {
    if (input.column) {
        const GCellStore& cells = input.column->m_cells;
        const double* numbers = cells.Numbers();
        const uint8_t* codes = cells.Codes();
        for (size_t i = 0, n = cells.size(); i < n; ++i)
            visit(numbers[i], (codes[i] == GCellStore::kValidNumber) & (std::fabs(numbers[i]) <= DBL_MAX));
    } else {
        for (double x : input.values)
            visit(x, std::fabs(x) <= DBL_MAX);
    }
}

} // namespace

GRowProgram::GRowProgram(const GTreeNode* root, const EvaluationInputList& inputs) : fInputs(inputs) {
    Operand result;
    // The statistics are computed only for a tree that compiles.
    bool rowColumn = false;
    fUsable = root && IsCompilable(root, rowColumn) && rowColumn && Compile(root, result) && fHasColumn &&
              !result.IsNumber();
    fMeans.clear();
    // A bare column's rows are copied into the result.
    if (fUsable && result.ref != ERef::kScratch) {
        Step step;
        step.kind = EStep::kCopy;
        step.a = result;
        step.target = PushBuffer();
        fSteps.push_back(step);
        result = Operand{ERef::kScratch, step.target, nullptr, 0.0};
    }
    if (!fUsable) {
        fSteps.clear();
        fInputBuffers.clear();
        fUsesStatistics = false;
    }
    fResult = result.index;
    fBuffers.resize(fUsable ? fMostBuffers : 0);
    for (std::vector<double>& buffer : fBuffers)
        buffer.resize(kChunkRows);
    for (std::vector<double>& buffer : fInputBuffers)
        buffer.resize(kChunkRows);
    fInputRows.assign(fInputBuffers.size(), nullptr);
}

uint32_t GRowProgram::PushBuffer() {
    fMostBuffers = std::max(fMostBuffers, fDepth + 1);
    return fDepth++;
}

uint32_t GRowProgram::TargetFor(const Operand& left, const Operand* right) {
    if (left.ref == ERef::kScratch) {
        // Both in scratch buffers: the right one was pushed after the left one and is the top one.
        if (right && right->ref == ERef::kScratch)
            --fDepth;
        return left.index;
    }
    if (right && right->ref == ERef::kScratch)
        return right->index;
    return PushBuffer();
}

const EvaluationInput* GRowProgram::FindInput(int32_t id) const {
    for (const EvaluationInput& input : fInputs)
        if (input.columnID == id)
            return &input;
    return nullptr;
}

double GRowProgram::MeanOf(const EvaluationInput& input) {
    for (const auto& known : fMeans)
        if (known.first == &input)
            return known.second;
    // The numbers that count are added in order, the others as -0, which leaves any sum as it is.
    double total = 0.0;
    size_t count = 0;
    VisitNumbers(input, [&total, &count](double x, bool counts) {
        total += counts ? x : -0.0;
        count += counts;
    });
    const double mean = count > 0 ? total / static_cast<double>(count) : kNaN;
    fMeans.emplace_back(&input, mean);
    return mean;
}

double GRowProgram::StandardDeviationOf(const EvaluationInput& input) {
    if ((input.column ? input.column->m_cells.size() : input.values.size()) < 2)
        return kNaN;
    const double mean = MeanOf(input);
    double squares = 0.0;
    size_t count = 0;
    VisitNumbers(input, [mean, &squares, &count](double x, bool counts) {
        squares += counts ? (x - mean) * (x - mean) : -0.0;
        count += counts;
    });
    return count > 1 ? std::sqrt(squares / static_cast<double>(count - 1)) : kNaN;
}

bool GRowProgram::CompileStatistic(const GTreeNode* node, Operand& result) {
    const int32_t type = node->m_nodeType;
    const GTreeNode* argument = node->GetChild(0);
    while (argument && argument->m_nodeType == kNodeParentheses && argument->m_children.size() == 1)
        argument = argument->GetChild(0);
    const EvaluationInput* input = argument && argument->m_nodeType == kNodeColumn
                                       ? FindInput(DoubleToLongChecked(argument->m_value))
                                       : nullptr;
    double value = 0.0;
    if (input && type == kNodeMean) {
        value = MeanOf(*input);
    } else if (input && type == kNodeStddev) {
        value = StandardDeviationOf(*input);
    } else {
        GTreeValue general;
        EvaluateTree(node, fInputs, &general);
        if (!general.isScalar || general.isText)
            return false;
        value = general.scalar;
    }
    fUsesStatistics = true;
    result = Operand{ERef::kNumber, 0, nullptr, value};
    return true;
}

bool GRowProgram::CompileColumn(int32_t id, Operand& result) {
    const EvaluationInput* found = FindInput(id);
    fHasColumn = true;
    if (!found) {
        fMissingInput = true;
        result = Operand{ERef::kInputRows, 0, nullptr, 0.0};
        return true;
    }
    if (std::find(fReferenced.begin(), fReferenced.end(), found) == fReferenced.end())
        fReferenced.push_back(found);
    if (!found->column) {
        result = Operand{ERef::kInputRows, 0, found, 0.0};
        return true;
    }
    // A column's cells are read once per block, by a step at the start.
    for (const Step& step : fSteps) {
        if (step.kind == EStep::kLoad && step.input == found) {
            result = Operand{ERef::kInputBuffer, step.target, nullptr, 0.0};
            return true;
        }
    }
    Step step;
    step.kind = EStep::kLoad;
    step.input = found;
    step.target = static_cast<uint32_t>(fInputBuffers.size());
    fInputBuffers.emplace_back();
    fSteps.insert(fSteps.begin(), step);
    result = Operand{ERef::kInputBuffer, step.target, nullptr, 0.0};
    return true;
}

bool GRowProgram::Compile(const GTreeNode* node, Operand& result) {
    if (!node)
        return false;
    const int32_t type = node->m_nodeType;
    switch (type) {
    case kNodeNumber:
        result = Operand{ERef::kNumber, 0, nullptr, node->m_value};
        return true;
    case kNodeColumn:
        return CompileColumn(DoubleToLongChecked(node->m_value), result);
    case kNodeParentheses:
        return node->m_children.size() == 1 && Compile(node->GetChild(0), result);
    case kNodeNegate: {
        if (node->m_children.size() != 1 || !Compile(node->GetChild(0), result))
            return false;
        if (result.IsNumber()) {
            result.number = -result.number;
        } else {
            Step step;
            step.kind = EStep::kNegate;
            step.a = result;
            step.target = TargetFor(result, nullptr);
            fSteps.push_back(step);
            result = Operand{ERef::kScratch, step.target, nullptr, 0.0};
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
    if (IsColumnStatistic(type))
        return node->m_children.size() == 1 && CompileStatistic(node, result);
    const RowFunction function = RowFunctionOf(type);
    if (!function || node->m_children.size() != 1 || !Compile(node->GetChild(0), result))
        return false;
    if (result.IsNumber()) {
        result.number = function(result.number);
    } else {
        Step step;
        step.kind =
            VectorFunctionOf(type, step.vector, step.degrees) ? EStep::kVectorFunction : EStep::kFunction;
        step.a = result;
        step.target = TargetFor(result, nullptr);
        step.function = function;
        fSteps.push_back(step);
        result = Operand{ERef::kScratch, step.target, nullptr, 0.0};
    }
    return true;
}

bool GRowProgram::CompileBinary(int32_t type, const Operand& left, const Operand& right, Operand& result) {
    if (left.IsNumber() && right.IsNumber()) {
        result = Operand{ERef::kNumber, 0, nullptr, Operate(type, left.number, right.number)};
        return true;
    }
    Step step;
    step.a = left;
    step.b = right;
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
        step.kind = EStep::kPower;
        if (right.IsNumber() && right.number == 2.0) {
            step.kind = EStep::kSquare;
        } else if (right.IsNumber() && IsSmallWholePower(right.number)) {
            step.kind = EStep::kWholePower;
            step.power = static_cast<int>(right.number);
        }
        break;
    }
    if (left.IsNumber())
        step.target = TargetFor(right, nullptr);
    else
        step.target = TargetFor(left, right.IsNumber() ? nullptr : &right);
    fSteps.push_back(step);
    result = Operand{ERef::kScratch, step.target, nullptr, 0.0};
    return true;
}

size_t GRowProgram::GetNumRows() const {
    if (!fUsable || fMissingInput)
        return 0;
    size_t rows = std::numeric_limits<size_t>::max();
    for (const EvaluationInput* input : fReferenced)
        rows = std::min(rows, input->GetNumRows());
    return rows;
}

const double* GRowProgram::Rows(const Operand& operand, size_t first) const {
    switch (operand.ref) {
    case ERef::kScratch:
        return operand.index == fResult ? fOut : fBuffers[operand.index].data();
    case ERef::kInputBuffer:
        return fInputRows[operand.index];
    case ERef::kInputRows:
        return operand.input->values.data() + first;
    case ERef::kNumber:
        break;
    }
    return nullptr;
}

void GRowProgram::Apply(EVectorOperator op, const Step& step, size_t first, size_t count, double* target) {
    if (step.a.IsNumber())
        ApplyOperatorNumberLeft(op, step.a.number, Rows(step.b, first), target, count);
    else if (step.b.IsNumber())
        ApplyOperatorNumberRight(op, Rows(step.a, first), step.b.number, target, count);
    else
        ApplyOperator(op, Rows(step.a, first), Rows(step.b, first), target, count);
}

void GRowProgram::EvaluateBlock(size_t first, size_t count, double* out) {
    if (!Assert(fUsable && count <= kBlockRows && first + count <= GetNumRows(), "GRowProgram",
                "EvaluateBlock", __LINE__, L"rows outside the value"))
        return;
    for (size_t done = 0; done < count; done += kChunkRows)
        EvaluateChunk(first + done, std::min(kChunkRows, count - done), out + done);
}

void GRowProgram::EvaluateChunk(size_t first, size_t count, double* out) {
    // The result buffer is the caller's rows.
    fOut = out;
    LoadInputs(first, count);
    for (const Step& step : fSteps) {
        if (step.kind == EStep::kLoad)
            continue;
        double* target = step.target == fResult ? fOut : fBuffers[step.target].data();
        switch (step.kind) {
        case EStep::kLoad:
            break;
        case EStep::kCopy:
            std::memmove(target, Rows(step.a, first), count * sizeof(double));
            break;
        case EStep::kAdd:
            Apply(EVectorOperator::kAdd, step, first, count, target);
            break;
        case EStep::kSubtract:
            Apply(EVectorOperator::kSubtract, step, first, count, target);
            break;
        case EStep::kMultiply:
            Apply(EVectorOperator::kMultiply, step, first, count, target);
            break;
        case EStep::kDivide:
            Apply(EVectorOperator::kDivide, step, first, count, target);
            break;
        case EStep::kPower: {
            // PowerOfRow for each row, in the three places the operands can be.
            if (step.a.IsNumber()) {
                const double* b = Rows(step.b, first);
                for (size_t i = 0; i < count; ++i)
                    target[i] = PowerOfRow(step.a.number, b[i]);
            } else if (step.b.IsNumber()) {
                const double* a = Rows(step.a, first);
                for (size_t i = 0; i < count; ++i)
                    target[i] = PowerOfRow(a[i], step.b.number);
            } else {
                const double* a = Rows(step.a, first);
                const double* b = Rows(step.b, first);
                for (size_t i = 0; i < count; ++i)
                    target[i] = PowerOfRow(a[i], b[i]);
            }
            break;
        }
        case EStep::kSquare:
            // PowerOfRow(x, 2): the product where x is finite.
            ApplySquare(Rows(step.a, first), target, count);
            break;
        case EStep::kWholePower:
            ApplyWholePower(step.power, Rows(step.a, first), target, count);
            break;
        case EStep::kNegate: {
            const double* a = Rows(step.a, first);
            for (size_t i = 0; i < count; ++i)
                target[i] = -a[i];
            break;
        }
        case EStep::kFunction: {
            const double* a = Rows(step.a, first);
            std::transform(a, a + count, target, step.function);
            break;
        }
        case EStep::kVectorFunction:
            ApplyVectorFunction(step.vector, step.degrees, Rows(step.a, first), target, count);
            break;
        }
    }
    fOut = nullptr;
}

void GRowProgram::LoadInputs(size_t first, size_t count) {
    // The load steps come first, up to four columns a pass.
    constexpr size_t kMostAtOnce = 4;
    SColumnRows cells[kMostAtOnce];
    double* buffers[kMostAtOnce];
    const double** in[kMostAtOnce];
    size_t loads = 0;
    auto pass = [&]() {
        switch (loads) {
        case 1:
            LoadColumnsRows<1>(cells, buffers, in, count);
            break;
        case 2:
            LoadColumnsRows<2>(cells, buffers, in, count);
            break;
        case 3:
            LoadColumnsRows<3>(cells, buffers, in, count);
            break;
        case 4:
            LoadColumnsRows<4>(cells, buffers, in, count);
            break;
        default:
            break;
        }
        loads = 0;
    };
    for (const Step& step : fSteps) {
        if (step.kind != EStep::kLoad)
            break;
        const GCellStore& rows = step.input->column->m_cells;
        cells[loads] = SColumnRows{rows.Numbers() + first, rows.Codes() + first};
        buffers[loads] = fInputBuffers[step.target].data();
        in[loads] = &fInputRows[step.target];
        if (++loads == kMostAtOnce)
            pass();
    }
    pass();
}

std::vector<double> GRowProgram::EvaluateAllRows() {
    // Each chunk is appended from a buffer in the cache: the rows are written once, never zeroed
    // first.
    const size_t n = GetNumRows();
    std::vector<double> rows;
    rows.reserve(n);
    double chunk[kChunkRows];
    for (size_t first = 0; first < n; first += kChunkRows) {
        const size_t count = std::min(kChunkRows, n - first);
        EvaluateChunk(first, count, chunk);
        rows.insert(rows.end(), chunk, chunk + count);
    }
    return rows;
}
