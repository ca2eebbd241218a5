// Evaluation of an expression tree at a single x, in plain doubles: function models, unit
// conversions and calibrations. A domain error abandons the node where it occurs (a
// GCurveFitException caught at that node's own evaluation), so its slot keeps NaN and the parent
// computes with NaN.

#include "data/GTreeNode.h"

#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GMathEngine.h"
#include "data/GTreeNode_Private.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

enum EDomainError : int32_t {
    kDivisionByZero = 0,
    kOutsideLogDomain = 1,
    kOutsideArcDomain = 2,
    kNegativeToFraction = 3,
};

bool Compute(const GTreeNode* node, double x, const std::vector<double>& coefficients, double& out);

// One node through its own guard: true when out was written. A domain error, a node that cannot be
// evaluated at x and any exception but an assertion leave out as it was.
bool Evaluate(const GTreeNode* node, double x, const std::vector<double>& coefficients, double& out) {
    try {
        return Compute(node, x, coefficients, out);
    } catch (const CAssertException&) {
        throw;
    } catch (...) {
        return false;
    }
}

double ChildValue(const GTreeNode* node, size_t index, double x, const std::vector<double>& coefficients) {
    double slot = kNaN;
    Evaluate(node->GetChild(index), x, coefficients, slot);
    return slot;
}

bool Compute(const GTreeNode* node, double x, const std::vector<double>& coefficients, double& out) {
    if (!node)
        return false;
    const int32_t type = node->m_nodeType;
    switch (type) {
    case kNodeAdd:
    case kNodeSubtract:
    case kNodeMultiply:
    case kNodeDivide:
    case kNodePower: {
        const double a = ChildValue(node, 0, x, coefficients);
        const double b = ChildValue(node, 1, x, coefficients);
        if (type == kNodeAdd)
            out = a + b;
        else if (type == kNodeSubtract)
            out = a - b;
        else if (type == kNodeMultiply)
            out = a * b;
        else if (type == kNodeDivide) {
            if (b == 0)
                throw GCurveFitException(kDivisionByZero);
            out = a / b;
        } else
            out = PowerAtX(a, b);
        return true;
    }
    case kNodeSin:
    case kNodeCos:
    case kNodeTan:
    case kNodeExp:
    case kNodeLn:
    case kNodeLog:
    case kNodeAsin:
    case kNodeAcos:
    case kNodeAtan:
    case kNodeSqrt:
    case kNodeSinh:
    case kNodeCosh:
    case kNodeTanh:
        out = FunctionAtX(type, ChildValue(node, 0, x, coefficients));
        return true;
    case kNodeVariable:
        out = x;
        return true;
    case kNodeNumber:
        out = node->m_value;
        return true;
    case kNodeParentheses:
        return Evaluate(node->GetChild(0), x, coefficients, out);
    case kNodeNegate:
        // Negated only when the operand was computed: a failed operand must not turn the slot's
        // previous value (the caller's, at the root) into its negative.
        if (!Evaluate(node->GetChild(0), x, coefficients, out))
            return false;
        out = -out;
        return true;
    default:
        break;
    }
    if (type >= kNodeCoefficient1 && type <= kNodeCoefficient6) {
        const size_t index = static_cast<size_t>(type - kNodeCoefficient1);
        if (index >= coefficients.size())
            return false;
        out = coefficients[index];
        return true;
    }
    Trace(L"Bad Node in EvaluateTreeAtX", "GTreeNode", "RecursiveEvaluateTreeAtX", __LINE__);
    return false;
}

} // namespace

double PowerAtX(double a, double b) {
    if (b < 0 && a == 0)
        throw GCurveFitException(kDivisionByZero);
    if (std::floor(b) < b && a < 0)
        throw GCurveFitException(kNegativeToFraction);
    return ClampToValidRange(std::pow(a, b));
}

double FunctionAtX(int32_t type, double v) {
    switch (type) {
    case kNodeSin:
        return CallWithAngleArgument(v, [](double a) { return std::sin(a); });
    case kNodeCos:
        return CallWithAngleArgument(v, [](double a) { return std::cos(a); });
    case kNodeTan:
        return CallWithAngleArgument(v, [](double a) { return std::tan(a); });
    case kNodeSinh:
        return CallWithAngleArgument(v, [](double a) { return std::sinh(a); });
    case kNodeCosh:
        return CallWithAngleArgument(v, [](double a) { return std::cosh(a); });
    case kNodeTanh:
        return CallWithAngleArgument(v, [](double a) { return std::tanh(a); });
    case kNodeExp:
        return std::exp(v);
    case kNodeLn:
        if (v <= 0)
            throw GCurveFitException(kOutsideLogDomain);
        return std::log(v);
    case kNodeLog:
        if (v <= 0)
            throw GCurveFitException(kOutsideLogDomain);
        return std::log10(v);
    case kNodeAsin:
        if (v < -1 || v > 1)
            throw GCurveFitException(kOutsideArcDomain);
        return CallWithAngleResult(v, [](double a) { return std::asin(a); });
    case kNodeAcos:
        if (v < -1 || v > 1)
            throw GCurveFitException(kOutsideArcDomain);
        return CallWithAngleResult(v, [](double a) { return std::acos(a); });
    case kNodeAtan:
        return CallWithAngleResult(v, [](double a) { return std::atan(a); });
    default: // kNodeSqrt
        if (v < 0)
            throw GCurveFitException(kOutsideLogDomain);
        return std::sqrt(v);
    }
}

bool IsFunctionAtX(int32_t type) {
    switch (type) {
    case kNodeSin:
    case kNodeCos:
    case kNodeTan:
    case kNodeExp:
    case kNodeLn:
    case kNodeLog:
    case kNodeAsin:
    case kNodeAcos:
    case kNodeAtan:
    case kNodeSqrt:
    case kNodeSinh:
    case kNodeCosh:
    case kNodeTanh:
        return true;
    default:
        return false;
    }
}

void EvaluateTreeAtX(const GTreeNode* root, double x, const std::vector<double>& coefficients,
                     double* result) {
    // The message is made only on failure: the evaluation runs per value and allocates nothing.
    if (result == nullptr) {
        Assert(false, "GTreeNode", "EvaluateTreeAtX", __LINE__, L"missing result");
        return;
    }
    double value = *result;
    if (Evaluate(root, x, coefficients, value))
        *result = value;
}

void RecursiveEvaluateTreeAtX(const GTreeNode* node, double x, const std::vector<double>& coefficients,
                              double& out) {
    Compute(node, x, coefficients, out);
}

void EvaluateTreeAtEachX(const GTreeNode* tree, std::vector<double>& values) {
    const std::vector<double> noCoefficients;
    for (double& value : values)
        EvaluateTreeAtX(tree, value, noCoefficients, &value);
}
