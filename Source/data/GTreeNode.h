#pragma once
// Expression trees over one independent variable x and a set of coefficients (A*x+B and the like),
// as unit conversions, calibrations and function models use them. So far the nodes are numbers, x,
// coefficients and the four arithmetic operators; parsing comes with the formula language.

#include <cstdint>
#include <memory>
#include <vector>

class GTreeNode {
public:
    enum Kind : int32_t { kNumber, kVariableX, kCoefficient, kAdd, kSubtract, kMultiply, kDivide };

    static std::unique_ptr<GTreeNode> Number(double value);
    static std::unique_ptr<GTreeNode> X();
    static std::unique_ptr<GTreeNode> Coefficient(int32_t index);
    static std::unique_ptr<GTreeNode> Operator(Kind kind, std::unique_ptr<GTreeNode> left,
                                               std::unique_ptr<GTreeNode> right);

    Kind m_kind = kNumber;
    double m_value = 0.0;
    int32_t m_index = 0;
    std::unique_ptr<GTreeNode> m_left;
    std::unique_ptr<GTreeNode> m_right;
};

// Evaluates the tree at x with the coefficients into result. A node that cannot be evaluated (a
// division by zero, a missing coefficient, no tree) leaves result as it was: callers preset NaN.
void EvaluateTreeAtX(const GTreeNode* root, double x, const std::vector<double>& coefficients,
                     double* result);
