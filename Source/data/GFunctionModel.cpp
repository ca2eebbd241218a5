#include "data/GFunctionModel.h"

#include "core/GObjectTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>

GFunctionModel::GFunctionModel(GStdObject* parent) : GKRXData(kTypeFunctionModel, parent) {}

GFunctionModel::~GFunctionModel() = default;

void GFunctionModel::SetEquationTree(GTreeNodePtr tree) {
    m_derivatives.clear();
    m_coefficientsUsed = 0;
    m_tree = std::move(tree);
    if (!m_tree)
        return;
    std::vector<GTreeNode*> leaves;
    GetCoefficientNodes(m_tree.get(), leaves);
    std::vector<GTreeNode*> derivatives;
    BuildPartialDerivativeTrees(m_tree.get(), leaves, derivatives);
    m_derivatives.resize(kMaxCoefficients);
    for (size_t i = 0; i < leaves.size() && i < derivatives.size(); ++i) {
        const size_t index = static_cast<size_t>(leaves[i]->m_nodeType - kNodeCoefficient1);
        m_derivatives[index].reset(derivatives[i]);
        m_coefficientsUsed = std::max(m_coefficientsUsed, index + 1);
    }
    for (size_t i = leaves.size(); i < derivatives.size(); ++i)
        DeleteTree(derivatives[i]);
}

const GTreeNode* GFunctionModel::GetDerivativeTree(size_t index) const {
    return index < m_derivatives.size() ? m_derivatives[index].get() : nullptr;
}

double GFunctionModel::CalculateValue(double x) const {
    double value = std::numeric_limits<double>::quiet_NaN();
    if (m_tree && m_coefficients.size() >= m_coefficientsUsed)
        EvaluateTreeAtX(m_tree.get(), x, m_coefficients, &value);
    return value;
}

int32_t GFunctionModel::CalculateValueAndDerivatives(double x, const std::vector<double>& coefficients,
                                                     double& value, std::vector<double>& derivatives) const {
    derivatives.assign(coefficients.size(), 0.0);
    value = std::numeric_limits<double>::quiet_NaN();
    if (!m_tree || coefficients.size() < m_coefficientsUsed)
        return 0;
    EvaluateTreeAtX(m_tree.get(), x, coefficients, &value);
    if (!std::isfinite(value))
        return 0;
    for (size_t i = 0; i < derivatives.size() && i < m_derivatives.size(); ++i) {
        if (!m_derivatives[i])
            continue;
        double derivative = std::numeric_limits<double>::quiet_NaN();
        EvaluateTreeAtX(m_derivatives[i].get(), x, coefficients, &derivative);
        derivatives[i] = derivative;
    }
    return 1;
}
