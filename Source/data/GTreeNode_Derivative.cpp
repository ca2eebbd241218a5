// Partial-derivative trees for curve fits: reverse accumulation along the path from a leaf to the
// root. The accumulated tree starts as the literal 1 and is multiplied, step by step, by the
// derivative of each parent with respect to the child on the path; a coefficient that occurs more
// than once gets the sum of the paths from all its occurrences. Nothing is simplified, and every
// operand taken from the expression is a fresh copy, so the result shares no node with it.

#include "data/GTreeNode.h"

#include <string>

namespace {

// log10(e): the derivative of log(u) is this over u.
constexpr double kLog10OfE = 0.4342944819032518;

GTreeNode* Literal(double value) {
    return new GTreeNode(kNodeNumber, value, std::string());
}

GTreeNode* Copy(const GTreeNode* node) {
    return GTreeNode::CloneTree(nullptr, node);
}

GTreeNode* Function(int32_t type, GTreeNode* argument) {
    return MakeFunctionNode1(type, argument);
}

GTreeNode* BinaryNode(int32_t type, GTreeNode* a, GTreeNode* b) {
    GTreeNode* node = new GTreeNode(type, 0.0, std::string());
    AddChild(node, a);
    AddChild(node, b);
    return node;
}

// (D)^0.5 with D = 1 - u^2: the root in the derivatives of asin and acos.
GTreeNode* RootOfOneMinusSquare(const GTreeNode* u) {
    return MakePowerNode(BinaryNode(kNodeSubtract, Literal(1.0), MakeSquareNode(Copy(u))), Literal(0.5));
}

// Every node of the type in the tree, in pre-order.
void CollectNodesOfType(int32_t type, const GTreeNode* node, std::vector<const GTreeNode*>& nodes) {
    if (!node)
        return;
    if (node->m_nodeType == type)
        nodes.push_back(node);
    for (const GTreeNode* child : node->m_children)
        CollectNodesOfType(type, child, nodes);
}

// The derivative of the root with respect to the node along the one path up from it.
GTreeNode* DerivativeAlongPath(const GTreeNode* node) {
    GTreeNode* accumulated = Literal(1.0);
    for (const GTreeNode* b = node; b && b->m_parent; b = b->m_parent)
        ApplyChainRuleStep(accumulated, b);
    return accumulated;
}

} // namespace

void ApplyChainRuleStep(GTreeNode*& accumulated, const GTreeNode* node) {
    if (!node || !node->m_parent)
        return;
    const GTreeNode* parent = node->m_parent;
    const GTreeNode* u = parent->GetChild(0);
    const GTreeNode* v = parent->GetChild(1);
    const bool isFirst = node == u;
    GTreeNode* a = accumulated;

    switch (parent->m_nodeType) {
    case kNodeSubtract:
        if (!isFirst)
            a = MakeTimesMinusOneNode(a);
        break;
    case kNodeMultiply:
        a = MakeMultiplyNode(a, Copy(parent->GetOtherChild(node)));
        break;
    case kNodeDivide:
        if (isFirst)
            a = MakeDivisionNode(a, Copy(v));
        else
            a = MakeMultiplyNode(MakeTimesMinusOneNode(a),
                                 MakeDivisionNode(Copy(u), MakeSquareNode(Copy(v))));
        break;
    case kNodePower:
        if (isFirst)
            a = MakeMultiplyNode(
                a,
                MakeMultiplyNode(Copy(v), MakePowerNode(Copy(u), MakeSubtractNode(Copy(v), Literal(1.0)))));
        else
            a = MakeMultiplyNode(
                a,
                MakeMultiplyNode(Function(kNodeLn, Copy(u)),
                                 Function(kNodeExp, MakeMultiplyNode(Copy(v), Function(kNodeLn, Copy(u))))));
        break;
    case kNodeSin:
        a = MakeMultiplyNode(a, Function(kNodeCos, Copy(u)));
        break;
    case kNodeCos:
        a = MakeMultiplyNode(a, MakeTimesMinusOneNode(Function(kNodeSin, Copy(u))));
        break;
    case kNodeTan:
        a = MakeDivisionNode(a, MakeMultiplyNode(Function(kNodeCos, Copy(u)), Function(kNodeCos, Copy(u))));
        break;
    case kNodeExp:
        a = MakeMultiplyNode(a, Function(kNodeExp, Copy(u)));
        break;
    case kNodeLn:
        a = MakeDivisionNode(a, Copy(u));
        break;
    case kNodeLog:
        a = MakeMultiplyNode(a, MakeDivisionNode(Literal(kLog10OfE), Copy(u)));
        break;
    case kNodeAsin:
        a = MakeMultiplyNode(a, MakeReciprocalNode(RootOfOneMinusSquare(u)));
        break;
    case kNodeAcos:
        a = MakeMultiplyNode(a, MakeTimesMinusOneNode(MakeReciprocalNode(RootOfOneMinusSquare(u))));
        break;
    case kNodeAtan:
        a = MakeMultiplyNode(a,
                             MakeReciprocalNode(BinaryNode(kNodeAdd, Literal(1.0), MakeSquareNode(Copy(u)))));
        break;
    case kNodeSqrt:
        a = MakeMultiplyNode(MakeMultiplyNode(Literal(0.5), a), MakePowerNode(Copy(u), Literal(-0.5)));
        break;
    case kNodeSinh:
        a = MakeMultiplyNode(a, Function(kNodeCosh, Copy(u)));
        break;
    case kNodeCosh:
        a = MakeMultiplyNode(a, Function(kNodeSinh, Copy(u)));
        break;
    case kNodeTanh:
        a = MakeDivisionNode(a, MakeMultiplyNode(Function(kNodeCosh, Copy(u)), Function(kNodeCosh, Copy(u))));
        break;
    case kNodeNegate: {
        GTreeNode* negation = new GTreeNode(kNodeNegate, 0.0, std::string());
        AddChild(negation, a);
        a = negation;
        break;
    }
    default: // addition, parentheses, atan2 and every other type pass the accumulated tree through
        break;
    }
    accumulated = a;
}

void BuildPartialDerivativeTrees(const GTreeNode* tree, const std::vector<GTreeNode*>& leaves,
                                 std::vector<GTreeNode*>& derivatives) {
    for (const GTreeNode* leaf : leaves) {
        // A coefficient stands for every node of its type: the partial derivative is the sum of the
        // derivatives along the paths from each of them (A*x+A gives 1*x+1).
        std::vector<const GTreeNode*> occurrences;
        if (leaf && leaf->m_nodeType >= kNodeCoefficient1 && leaf->m_nodeType <= kNodeCoefficient6)
            CollectNodesOfType(leaf->m_nodeType, tree, occurrences);
        if (occurrences.empty())
            occurrences.push_back(leaf);
        GTreeNode* sum = nullptr;
        for (const GTreeNode* occurrence : occurrences) {
            GTreeNode* path = DerivativeAlongPath(occurrence);
            sum = sum ? MakeAddNode(sum, path) : path;
        }
        derivatives.push_back(sum);
    }
}
