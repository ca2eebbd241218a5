#include "data/GTreeNode.h"

#include "core/GUtils.h"

std::unique_ptr<GTreeNode> GTreeNode::Number(double value) {
    auto node = std::make_unique<GTreeNode>();
    node->m_kind = kNumber;
    node->m_value = value;
    return node;
}

std::unique_ptr<GTreeNode> GTreeNode::X() {
    auto node = std::make_unique<GTreeNode>();
    node->m_kind = kVariableX;
    return node;
}

std::unique_ptr<GTreeNode> GTreeNode::Coefficient(int32_t index) {
    auto node = std::make_unique<GTreeNode>();
    node->m_kind = kCoefficient;
    node->m_index = index;
    return node;
}

std::unique_ptr<GTreeNode> GTreeNode::Operator(Kind kind, std::unique_ptr<GTreeNode> left,
                                               std::unique_ptr<GTreeNode> right) {
    auto node = std::make_unique<GTreeNode>();
    node->m_kind = kind;
    node->m_left = std::move(left);
    node->m_right = std::move(right);
    return node;
}

namespace {

bool Evaluate(const GTreeNode* node, double x, const std::vector<double>& coefficients, double& out) {
    if (!node)
        return false;
    switch (node->m_kind) {
    case GTreeNode::kNumber:
        out = node->m_value;
        return true;
    case GTreeNode::kVariableX:
        out = x;
        return true;
    case GTreeNode::kCoefficient:
        if (node->m_index < 0 || static_cast<size_t>(node->m_index) >= coefficients.size())
            return false;
        out = coefficients[node->m_index];
        return true;
    default:
        break;
    }
    double a = 0.0;
    double b = 0.0;
    if (!Evaluate(node->m_left.get(), x, coefficients, a) ||
        !Evaluate(node->m_right.get(), x, coefficients, b))
        return false;
    switch (node->m_kind) {
    case GTreeNode::kAdd:
        out = a + b;
        return true;
    case GTreeNode::kSubtract:
        out = a - b;
        return true;
    case GTreeNode::kMultiply:
        out = a * b;
        return true;
    case GTreeNode::kDivide:
        if (b == 0.0)
            return false;
        out = a / b;
        return true;
    default:
        return false;
    }
}

} // namespace

void EvaluateTreeAtX(const GTreeNode* root, double x, const std::vector<double>& coefficients,
                     double* result) {
    if (!Assert(result != nullptr, "GTreeNode", "EvaluateTreeAtX", __LINE__, L""))
        return;
    double value = 0.0;
    if (Evaluate(root, x, coefficients, value))
        *result = value;
}
