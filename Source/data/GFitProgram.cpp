// Compiling a user model's value and partial-derivative trees into shared steps, and evaluating them
// over blocks of points.
#include "data/GFitProgram.h"

#include "core/GUtils.h"
#include "data/GFunctionModel.h"
#include "data/GTreeNode.h"
#include "data/GTreeNode_Private.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <typeinfo>

namespace {

// Turns a user equation's tree and its partial-derivative trees into one flat list of steps and
// runs that list over a block of points. Compiling goes depth first, so a step's operands stand
// before it in the list, and equal steps are merged as they are added. Evaluation then needs a
// single forward pass, with one buffer per step. A program is kept per thread and reused while a
// flat description of the trees, written and read back in the same order, still matches the model.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Comparing bit patterns tells 0.0 from -0.0 and lets a NaN equal itself, which == does not. It
// also gives the step map a strict order, which a NaN as a double key would break.
uint64_t Bits(double x) {
    uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// A domain error gives NaN, as the node's own evaluation at x leaves its slot.
template <class F> double OrNaN(F f) {
    try {
        return f();
    } catch (const GCurveFitException&) {
        // GCurveFitException alone becomes a value; another exception leaves the evaluation of the
        // whole block.
        return kNaN;
    }
}

// Stands for an absent tree or child in a description: no node type reaches it.
constexpr uint64_t kNoNode = ~uint64_t{0};

bool IsCompilable(const GFunctionModel& model) {
    // typeid compares the exact class, where a dynamic_cast would also let derived models through.
    return typeid(model) == typeid(GFunctionModel) && model.GetModelType() == kModelTypeUser &&
           model.GetEquationTree() != nullptr;
}
} // namespace

GFitProgram& GFitProgram::ForModel(const GFunctionModel& model, size_t partials) {
    // One per thread: a fit on another thread never sees this one's buffers.
    thread_local std::unique_ptr<GFitProgram> last;
    if (!last || !last->IsCompiledFrom(model, partials)) {
        last = std::make_unique<GFitProgram>(model, partials);
        // The constructor leaves fSource empty, so the description must be stored here for the
        // next call to have something to compare with. A tree holding an unsupported node is
        // described too, so its unusable program is reused rather than compiled again at each
        // call.
        Describe(model, partials, last->fSource);
    }
    return *last;
}

bool GFitProgram::IsCompiledFrom(const GFunctionModel& model, size_t partials) const {
    // An empty source stands for every model that cannot be compiled, so one unusable program
    // serves them all.
    if (!IsCompilable(model))
        return fSource.empty();
    const uint64_t* at = fSource.data();
    const uint64_t* end = at + fSource.size();
    if (at == end || *at++ != partials || !IsSameTree(model.GetEquationTree(), at, end))
        return false;
    for (size_t l = 0; l < partials; ++l)
        if (!IsSameTree(model.GetDerivativeTree(l), at, end))
            return false;
    return at == end;
}

bool GFitProgram::IsSameTree(const GTreeNode* node, const uint64_t*& at, const uint64_t* end) {
    // Read as DescribeTree writes.
    if (!node)
        return at != end && *at++ == kNoNode;
    // The length test comes first, so the three words read next lie within the source. A number
    // node 2.0, for instance, is its type, the bits of 2.0 and a child count of 0.
    if (end - at < 3 || at[0] != static_cast<uint32_t>(node->m_nodeType) || at[1] != Bits(node->m_value) ||
        at[2] != node->m_children.size())
        return false;
    at += 3;
    for (const GTreeNode* child : node->m_children)
        if (!IsSameTree(child, at, end))
            return false;
    return true;
}

void GFitProgram::Describe(const GFunctionModel& model, size_t partials, std::vector<uint64_t>& out) {
    out.clear();
    if (!IsCompilable(model))
        return;
    out.push_back(partials);
    DescribeTree(model.GetEquationTree(), out);
    for (size_t l = 0; l < partials; ++l)
        DescribeTree(model.GetDerivativeTree(l), out);
}

void GFitProgram::DescribeTree(const GTreeNode* node, std::vector<uint64_t>& out) {
    if (!node) {
        out.push_back(kNoNode);
        return;
    }
    // The cast to 32 unsigned bits keeps a type from ever equalling kNoNode: a negative type
    // widened directly could become all ones.
    out.push_back(static_cast<uint32_t>(node->m_nodeType));
    out.push_back(Bits(node->m_value));
    // The child count makes the flat list unambiguous: a reader knows where each subtree ends
    // without closing marks.
    out.push_back(node->m_children.size());
    for (const GTreeNode* child : node->m_children)
        DescribeTree(child, out);
}

GFitProgram::GFitProgram(const GFunctionModel& model, size_t partials) {
    if (!IsCompilable(model))
        return;
    fValue = Compile(model.GetEquationTree());
    bool usable = fValue >= 0;
    for (size_t l = 0; usable && l < partials; ++l) {
        const GTreeNode* derivative = model.GetDerivativeTree(l);
        fPartials.push_back(derivative ? Compile(derivative) : -1);
        // A -1 means two things here: an absent derivative, whose partial is 0, or a tree that
        // could not be compiled. Only the second makes the program unusable, and it ends the loop.
        usable = !derivative || fPartials.back() >= 0;
    }
    fUsable = usable;
    fMade.clear();
    if (fUsable)
        fBuffers.resize(fSteps.size() * kBlockPoints);
    else
        fSteps.clear();
}

int32_t GFitProgram::Add(const Step& step) {
    // Fields an operation does not use keep their defaults, so two equal operations give equal
    // keys. Each field that affects the result must be part of this key, or different steps would
    // be merged.
    const auto key = std::make_tuple(static_cast<int>(step.op), step.type, step.a, step.b, Bits(step.number),
                                     step.coefficient);
    const auto found = fMade.find(key);
    if (found != fMade.end())
        return found->second;
    // A new step goes to the end, after the operands it names. Evaluate relies on this order.
    fSteps.push_back(step);
    const auto index = static_cast<int32_t>(fSteps.size() - 1);
    fMade.emplace(key, index);
    return index;
}

int32_t GFitProgram::Compile(const GTreeNode* node) {
    if (!node)
        return -1;
    const int32_t type = node->m_nodeType;
    const size_t children = node->m_children.size();
    Step step;
    switch (type) {
    case kNodeVariable:
        step.op = EOp::kX;
        return Add(step);
    case kNodeNumber:
        step.op = EOp::kNumber;
        step.number = node->m_value;
        return Add(step);
    case kNodeParentheses:
        // Parentheses make no step of their own; the parent refers to the inner step directly.
        return children >= 1 ? Compile(node->GetChild(0)) : -1;
    case kNodeNegate: {
        const int32_t a = children >= 1 ? Compile(node->GetChild(0)) : -1;
        if (a < 0)
            return -1;
        if (fSteps[static_cast<size_t>(a)].op == EOp::kNumber) {
            step.op = EOp::kNumber;
            // The sign is folded into the number: -(3) becomes a number step of -3.
            step.number = -fSteps[static_cast<size_t>(a)].number;
            return Add(step);
        }
        step.op = EOp::kNegate;
        step.a = a;
        return Add(step);
    }
    case kNodeAdd:
    case kNodeSubtract:
    case kNodeMultiply:
    case kNodeDivide:
    case kNodePower: {
        if (children < 2)
            return -1;
        const int32_t a = Compile(node->GetChild(0));
        // The right side is compiled only if the left was, so the one test of b below catches a
        // failure on either side.
        const int32_t b = a < 0 ? -1 : Compile(node->GetChild(1));
        if (b < 0)
            return -1;
        // These references may be taken only once both operands are compiled, since compiling can
        // grow fSteps and move its elements.
        const Step& left = fSteps[static_cast<size_t>(a)];
        const Step& right = fSteps[static_cast<size_t>(b)];
        const bool leftNumber = left.op == EOp::kNumber;
        const bool rightNumber = right.op == EOp::kNumber;
        // 1 * y and y * 1 are y, bit for bit.
        if (type == kNodeMultiply && leftNumber && Bits(left.number) == Bits(1.0))
            return b;
        if (type == kNodeMultiply && rightNumber && Bits(right.number) == Bits(1.0))
            return a;
        static const EOp kOps[] = {EOp::kAdd, EOp::kSubtract, EOp::kMultiply, EOp::kDivide, EOp::kPower};
        // The index relies on the five node types being consecutive, in the order of kOps.
        step.op = kOps[type - kNodeAdd];
        step.a = a;
        step.b = b;
        if (leftNumber && rightNumber) {
            // Numbers alone: the step's one value now.
            const double x = left.number;
            const double y = right.number;
            Step folded;
            folded.op = EOp::kNumber;
            // Folding goes through the same code as evaluation, so 2 / 0 becomes NaN here just as
            // it would at a point.
            Evaluate1(step.op, 0, &x, &y, &folded.number, 1);
            return Add(folded);
        }
        return Add(step);
    }
    default:
        break;
    }
    if (type >= kNodeCoefficient1 && type <= kNodeCoefficient6) {
        step.op = EOp::kCoefficient;
        // The six coefficient types are consecutive, so kNodeCoefficient1 gives index 0 and
        // kNodeCoefficient6 index 5.
        step.coefficient = static_cast<size_t>(type - kNodeCoefficient1);
        return Add(step);
    }
    if (IsFunctionAtX(type) && children >= 1) {
        // Not folded for numbers: trigonometry follows the angle unit in force when evaluating.
        step.op = EOp::kFunction;
        step.type = type;
        step.a = Compile(node->GetChild(0));
        return step.a < 0 ? -1 : Add(step);
    }
    // An unknown node, or a function without an argument, gives -1, which passes up through every
    // parent to the constructor.
    return -1;
}

void GFitProgram::Evaluate1(EOp op, int32_t type, const double* a, const double* b, double* out,
                            size_t count) {
    switch (op) {
    case EOp::kAdd:
        for (size_t i = 0; i < count; ++i)
            out[i] = a[i] + b[i];
        break;
    case EOp::kSubtract:
        for (size_t i = 0; i < count; ++i)
            out[i] = a[i] - b[i];
        break;
    case EOp::kMultiply:
        for (size_t i = 0; i < count; ++i)
            out[i] = a[i] * b[i];
        break;
    case EOp::kDivide:
        // A zero divisor of either sign gives NaN, not the infinity of plain division.
        for (size_t i = 0; i < count; ++i)
            out[i] = b[i] == 0 ? kNaN : a[i] / b[i];
        break;
    case EOp::kPower:
        for (size_t i = 0; i < count; ++i)
            out[i] = OrNaN([&] { return PowerAtX(a[i], b[i]); });
        break;
    case EOp::kNegate:
        for (size_t i = 0; i < count; ++i)
            out[i] = -a[i];
        break;
    case EOp::kFunction:
        for (size_t i = 0; i < count; ++i)
            out[i] = OrNaN([&] { return FunctionAtX(type, a[i]); });
        break;
    case EOp::kX:
    case EOp::kNumber:
    case EOp::kCoefficient:
        // Evaluate fills the buffers of these leaf steps itself, as they have no operands.
        break;
    }
}

void GFitProgram::Evaluate(const double* x, size_t count, const std::vector<double>& coefficients,
                           double* values, double* partials) {
    // On failure the caller's arrays are left as they were.
    if (!Assert(fUsable && count <= kBlockPoints, "GFitProgram", "Evaluate", __LINE__,
                L"no block to evaluate"))
        return;
    for (size_t s = 0; s < fSteps.size(); ++s) {
        const Step& step = fSteps[s];
        double* out = Buffer(static_cast<int32_t>(s));
        switch (step.op) {
        case EOp::kX:
            std::copy(x, x + count, out);
            break;
        case EOp::kNumber:
            std::fill(out, out + count, step.number);
            break;
        case EOp::kCoefficient:
            // A coefficient the list lacks cannot be evaluated: NaN, as at a single x.
            std::fill(out, out + count,
                      step.coefficient < coefficients.size() ? coefficients[step.coefficient] : kNaN);
            break;
        default:
            // Negation and functions have no second operand and never read the null pointer.
            Evaluate1(step.op, step.type, Buffer(step.a), step.b >= 0 ? Buffer(step.b) : nullptr, out, count);
            break;
        }
    }
    std::copy(Buffer(fValue), Buffer(fValue) + count, values);
    for (size_t l = 0; l < fPartials.size(); ++l) {
        // Partials lie kBlockPoints apart even when count is smaller: partial 2 starts at 512 for
        // a block of 10 points too.
        double* partial = partials + l * kBlockPoints;
        if (fPartials[l] < 0)
            std::fill(partial, partial + count, 0.0);
        else
            std::copy(Buffer(fPartials[l]), Buffer(fPartials[l]) + count, partial);
    }
}
