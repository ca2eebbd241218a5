#pragma once
// A curve-fit or user-defined function kept in a data set as a data object of its own.
//
// A user-defined model holds its equation as an expression tree in the variable x and up to six
// coefficients, with the partial derivative of the equation for each coefficient, and the current
// coefficient values. Curve fits evaluate it through CalculateValueAndDerivatives.
//
// GUI thread only.

#include "core/GKRXData.h"
#include "data/GTreeNode.h"

#include <cstdint>
#include <vector>

class GFunctionModel : public GKRXData {
public:
    explicit GFunctionModel(GStdObject* parent);
    ~GFunctionModel() override;

    // Takes the equation tree of a user-defined model (owned from now on; null for none) and builds
    // the partial-derivative tree of the equation for each coefficient it holds.
    void SetEquationTree(GTreeNodePtr tree);
    const GTreeNode* GetEquationTree() const { return m_tree.get(); }
    // The partial derivative for coefficient index (0 for the first); null when the equation has no
    // such coefficient.
    const GTreeNode* GetDerivativeTree(size_t index) const;

    // The coefficients CalculateValue uses, coefficient 1 first.
    void SetCoefficients(const std::vector<double>& coefficients) { m_coefficients = coefficients; }
    const std::vector<double>& GetCoefficients() const { return m_coefficients; }

    // The model's value at x with its own coefficients; NaN when it cannot be computed. No side
    // effect.
    virtual double CalculateValue(double x) const;
    // The value at x with the given coefficients, and in derivatives (resized to the number of
    // coefficients) the partial derivative for each coefficient, 0 for one the equation lacks.
    // Returns 1, or 0 when the model cannot be evaluated there (no equation, fewer coefficients
    // than it uses, or a value that is not finite).
    virtual int32_t CalculateValueAndDerivatives(double x, const std::vector<double>& coefficients,
                                                 double& value, std::vector<double>& derivatives) const;

private:
    GTreeNodePtr m_tree;
    std::vector<GTreeNodePtr> m_derivatives; // by coefficient index; null for a missing coefficient
    size_t m_coefficientsUsed = 0;           // one past the highest coefficient index of the equation
    std::vector<double> m_coefficients;
};
