/*
 * Builds, copies, searches and releases expression trees, and answers questions about node types
 * from a catalogue indexed by type number. Builders hang their operands under a new node through
 * AddChild, which keeps the child list and the parent pointer in step. The recorded builders also
 * pass the node through Record, which appends it to the list set by SetCreatedNodesList, so a
 * parse must install its list before it builds anything. A tree is linked by raw pointers and each
 * node belongs to one parent, which is what lets DeleteTree release every node exactly once.
 */
#include "data/GTreeNode.h"

#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GDataHost.h"
#include "data/GMathEngine.h"
#include "data/GTreeNode_Private.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// The created-nodes list of the parse in progress, null outside a parse. GUI thread only.
std::vector<GTreeNode*>* gCreatedNodes = nullptr;

// Returns its argument so that a builder can wrap it around the construction. The list only notes
// the node and does not take it over from the tree.
GTreeNode* Record(GTreeNode* node) {
    if (gCreatedNodes)
        gCreatedNodes->push_back(node);
    return node;
}

// Leaves the new node off the created-nodes list; callers that want it there wrap the call in
// Record. A null operand is skipped without an assertion, which is how the unary builders share
// this with the binary ones.
GTreeNode* NewNode(int32_t type, GTreeNode* a = nullptr, GTreeNode* b = nullptr) {
    GTreeNode* node = new GTreeNode(type, 0.0, std::string());
    if (a)
        AddChild(node, a);
    if (b)
        AddChild(node, b);
    return node;
}

// Unlike NewNode this records the node itself, and a null argument reaches the assertion in
// AddChild instead of being passed over.
GTreeNode* NewFunctionNode(int32_t type, std::initializer_list<GTreeNode*> arguments) {
    GTreeNode* node = new GTreeNode(type, 0.0, std::string());
    for (GTreeNode* argument : arguments)
        AddChild(node, argument);
    return Record(node);
}

// One catalogue row. The type number is not stored: it follows from the row's position, so rows
// must stay in type order.
struct SFunctionEntry {
    const wchar_t* key;
    int32_t arguments;
};

// Types 5 to 82 in order, then 94 and 95.
const SFunctionEntry kFunctions[] = {
    {L"IDSX_sin", 1},
    {L"IDSX_cos", 1},
    {L"IDSX_tan", 1},
    {L"IDSX_exp", 1},
    {L"IDSX_ln", 1},
    {L"IDSX_log", 1},
    {L"IDSX_asin", 1},
    {L"IDSX_acos", 1},
    {L"IDSX_atan", 1},
    {L"IDSX_atan2", 2},
    {L"IDSX_sqrt", 1},
    {L"IDSX_sinh", 1},
    {L"IDSX_cosh", 1},
    {L"IDSX_tanh", 1},
    {L"IDSX_abs", 1},
    {L"IDSX_ceil", 1},
    {L"IDSX_collapse", 1},
    {L"IDSX_collapseIndirect", 2},
    {L"IDSX_systolic", 2},
    {L"IDSX_diastolic", 2},
    {L"IDSX_pulse", 2},
    {L"IDSX_meanArterialPressure", 2},
    {L"IDSX_Oscillations", 2},
    {L"IDSX_OscillatoryPeaks", 2},
    {L"IDSX_floor", 1},
    {L"IDSX_round", 1},
    {L"IDSX_sum", 1},
    {L"IDSX_mean", 1},
    {L"IDSX_median", 1},
    {L"IDSX_stddev", 1},
    {L"IDSX_modulo", 2},
    {L"IDSX_min2", 2},
    {L"IDSX_max2", 2},
    {L"IDSX_min", 1},
    {L"IDSX_max", 1},
    {L"IDSX_dataSets", 1},
    {L"IDSX_analysis", 3},
    {L"IDSX_smoothAve", 1},
    {L"IDSX_smoothSG", 2},
    {L"IDSX_derivative", 2},
    {L"IDSX_derivativeSG", 2},
    {L"IDSX_secondDerivative", 2},
    {L"IDSX_secondDerivativeSG", 2},
    {L"IDSX_derivativeTimeShift", 2},
    {L"IDSX_secondDerivativeTimeShift", 2},
    {L"IDSX_integral", 2},
    {L"IDSX_delta", 1},
    {L"IDSX_rate", 7},
    {L"IDSX_beatsPerMinute", 7},
    {L"IDSX_numRows", 1},
    {L"IDSX_step", 5},
    {L"IDSX_stepColumnBased", 5},
    {L"IDSX_randInt", 3},
    {L"IDSX_randReal", 3},
    {L"IDSX_subset", 3},
    {L"IDSX_constant", 2},
    {L"IDSX_BlockedToBlocked", 3},
    {L"IDSX_BlockedToUnblocked", 3},
    {L"IDSX_UnblockedToBlocked", 3},
    {L"IDSX_UnblockedToUnblocked", 3},
    {L"IDSX_BlockedMidTimes", 3},
    {L"IDSX_BlockedToUnblockedMidTimes", 3},
    {L"IDSX_UnblockedToBlockedMidTimes", 3},
    {L"IDSX_UnblockedMidTimes", 3},
    {L"IDSX_PendulumPeriod", 2},
    {L"IDSX_CountEventsOverTimeX", 3},
    {L"IDSX_CountEventsOverTimeY", 3},
    {L"IDSX_interpolate", 1},
    {L"IDSX_integer", 1},
    {L"IDSX_AND", 2},
    {L"IDSX_OR", 2},
    {L"IDSX_NOT", 1},
    {L"IDSX_XOR", 2},
    {L"IDSX_Value", 2},
    {L"IDSX_GreatCircleDistance", 2},
    {L"IDSX_StraightLineDistance", 3},
    {L"IDSX_TTest", 4},
    {L"IDSX_ElectrophoresisInterpolate", 3},
    {L"IDSX_period", 5},
    {L"IDSX_amplitude", 5},
};
// Catches a row added or dropped, but not two rows swapped: 78 rows for types 5 to 82 plus 2 for
// 94 and 95.
static_assert(sizeof kFunctions / sizeof kFunctions[0] == 80, "one entry per built-in function");

// Turns a type into a row position. Type 5 gives row 0 and type 82 row 77; 94 and 95 skip the leaf
// types between and follow directly, so 95 gives 77 + 1 + 1 = 79. Other types, operators and
// leaves included, give null.
const SFunctionEntry* FindFunction(int32_t type) {
    if (type >= kNodeSin && type <= kNodeElectrophoresisInterpolate)
        return &kFunctions[type - kNodeSin];
    if (type == kNodePeriod || type == kNodeAmplitude)
        return &kFunctions[kNodeElectrophoresisInterpolate - kNodeSin + 1 + (type - kNodePeriod)];
    return nullptr;
}

// The sign is tested before the cast to an unsigned type. With 3 constants the indexes 0 to 2
// pass; with none, nothing does.
bool IsConstantIndexIn(int32_t index, size_t count) {
    return index >= 0 && static_cast<size_t>(index) < count;
}

} // namespace

// ---- Document settings.

int32_t ConstantReferenceIndex(const std::string& name) {
    // Drops the marker and reads the rest, so "z3" gives 3. The empty case is handled apart
    // because substr(1) on an empty string throws; its 0 looks like a real index, so callers that
    // care must check the name first.
    return name.empty() ? 0 : StringToInt(UTF8ToWideString(name.substr(1)));
}

const SMathConstantList& TreeMathConstants() {
    return GetDataHost().GetMathConstants();
}

// ---- The node.

GTreeNode::GTreeNode(int32_t type, double value, const std::string& name)
    : m_nodeType(type), m_value(value), m_name(name) {}

GTreeNode::~GTreeNode() = default;

// The copy is not added to the parent's child list; the caller attaches it. Null child slots are
// copied as null, so child positions stay the same. Copies are not recorded in the created-nodes
// list, and the recursion goes one call deep per tree level.
GTreeNode* GTreeNode::CloneTree(GTreeNode* parent, const GTreeNode* node) {
    if (!node)
        return nullptr;
    auto* copy = new GTreeNode(node->m_nodeType, node->m_value, node->m_name);
    copy->m_parent = parent;
    copy->m_children.reserve(node->m_children.size());
    for (const GTreeNode* child : node->m_children)
        copy->m_children.push_back(CloneTree(copy, child));
    return copy;
}

GTreeNode* GTreeNode::GetChild(size_t index) const {
    return index < m_children.size() ? m_children[index] : nullptr;
}

// Meant for the two operands of a binary node. For the only child of a unary node the result is
// null, and a pointer that is no child at all gives the first child.
GTreeNode* GTreeNode::GetOtherChild(const GTreeNode* child) const {
    return GetChild(0) == child ? GetChild(1) : GetChild(0);
}

// Looks at this node alone, not at its children. The 0 is a marker for the whole column, not the
// smallest window, so taking a plain maximum over several nodes would lose it.
int32_t GTreeNode::GetOwnPointsNeeded() const {
    switch (m_nodeType) {
    case kNodeSum:
    case kNodeMean:
    case kNodeMedian:
    case kNodeStddev:
    case kNodeMin:
    case kNodeMax:
    case kNodeDataSets:
    case kNodeAnalysis:
    case kNodeIntegral:
    case kNodeDelta:
    case kNodeNumRows:
    case kNodeStep:
    case kNodeStepColumnBased:
    case kNodeRandInt:
    case kNodeRandReal:
    case kNodeSubset:
    case kNodeConstant:
    case kNodeElectrophoresisInterpolate:
        return 0;
    case kNodeSmoothAve:
    case kNodeSmoothSG:
        return CurrentNumSmoothingPoints();
    case kNodeDerivative:
    case kNodeDerivativeSG:
    case kNodeSecondDerivative:
    case kNodeSecondDerivativeSG:
        return CurrentNumDerivativePoints();
    // Fixed at a row and one neighbour on each side, whatever number of derivative points the
    // document has set.
    case kNodeDerivativeTimeShift:
    case kNodeSecondDerivativeTimeShift:
        return 3;
    default:
        return 1;
    }
}

// The list is not cleared first, so results of several calls can be gathered. The pointers remain
// part of the tree and are valid only as long as it is.
void GTreeNode::FindNodesOfType(int32_t type, GTreeNode* node, std::vector<GTreeNode*>& nodes) {
    if (!node)
        return;
    if (node->m_nodeType == type)
        nodes.push_back(node);
    for (GTreeNode* child : node->m_children)
        FindNodesOfType(type, child, nodes);
}

// A single walk keeps both kinds in pre-order together; two FindNodesOfType calls would group them
// by type instead.
void GTreeNode::FindDataSetsAndAnalysisNodes(GTreeNode* node, std::vector<GTreeNode*>& nodes) {
    if (!node)
        return;
    if (node->m_nodeType == kNodeDataSets || node->m_nodeType == kNodeAnalysis)
        nodes.push_back(node);
    for (GTreeNode* child : node->m_children)
        FindDataSetsAndAnalysisNodes(child, nodes);
}

// Replacing comes first because it reports which coefficient type became free. If type 84 was
// replaced, 85 becomes 84 and 86 becomes 85, so the coefficients stay consecutive.
void GTreeNode::SubstituteConstant(const SMathConstant& constant) {
    int32_t replacedType = kNodeUnset;
    ReplaceCoeficientToConstant(this, constant, replacedType);
    // With nothing replaced the type is still -1, and renumbering above -1 would shift every
    // coefficient, turning 83 into the function type 82.
    if (replacedType != kNodeUnset)
        RenumberCoefficientsAbove(this, replacedType);
}

// Does not unlink node from a parent, so a subtree must be taken out of its parent's child list
// before it is released here.
void DeleteTree(GTreeNode* node) {
    // Without recursion: a tree too deep for the recursive walks must still be released.
    std::vector<GTreeNode*> pending;
    if (node)
        pending.push_back(node);
    while (!pending.empty()) {
        GTreeNode* next = pending.back();
        pending.pop_back();
        // The children are queued before the delete, since the child list goes away with its node.
        for (GTreeNode* child : next->m_children)
            if (child)
                pending.push_back(child);
        delete next;
    }
}

// Each pending entry carries its own depth, the root counting as 1. A sine over the sum of two
// leaves gives 3.
int32_t GetTreeDepth(const GTreeNode* node) {
    int32_t deepest = 0;
    std::vector<std::pair<const GTreeNode*, int32_t>> pending;
    if (node)
        pending.emplace_back(node, 1);
    while (!pending.empty()) {
        // Taken by value: a reference into the vector would dangle after the pop_back below.
        const auto [next, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const GTreeNode* child : next->m_children)
            if (child)
                pending.emplace_back(child, depth + 1);
    }
    return deepest;
}

// A null child asserts, while a null node is ignored quietly; in both cases nothing is linked and
// the child stays with the caller. The child is not removed from an earlier parent, so a node
// already in a tree must be detached or cloned first, or two trees would release it.
void AddChild(GTreeNode* node, GTreeNode* child) {
    if (!Assert(child != nullptr, "GTreeNode", "AddChild", __LINE__, L"missing child") || !node)
        return;
    node->m_children.push_back(child);
    child->m_parent = node;
}

// ---- Catalogue.

const wchar_t* GetFunctionNameKey(int32_t type) {
    const SFunctionEntry* entry = FindFunction(type);
    return entry ? entry->key : nullptr;
}

// The 0 is unambiguous, as each catalogue row has at least one argument.
int32_t GetFunctionArgumentCount(int32_t type) {
    const SFunctionEntry* entry = FindFunction(type);
    return entry ? entry->arguments : 0;
}

// ---- Builders.

GTreeNode* MakeNumberNode(double value, const std::string& name) {
    return Record(new GTreeNode(kNodeNumber, value, name));
}

// The ID goes into a double, which holds every 32-bit number exactly. The reference text is kept
// as the name.
GTreeNode* MakeColumnNode(const std::string& text) {
    return Record(new GTreeNode(kNodeColumn, static_cast<double>(GetReferenceNumber(text)), text));
}

// The constant's value is copied into the node, so a later edit in the document does not reach
// trees already built. The name stays too, which keeps the reference recognisable.
GTreeNode* MakeNameNode(int32_t type, const std::string& name) {
    // A lone marker has no index and stays an ordinary name. With 3 constants "z2" becomes a
    // number node, while "z3" falls through to a node of the given type.
    if (name.size() > 1 && name[0] == kConstantMarker) {
        const SMathConstantList& constants = TreeMathConstants();
        const int32_t index = ConstantReferenceIndex(name);
        if (IsConstantIndexIn(index, constants.size()))
            return MakeNumberNode(constants[static_cast<size_t>(index)].value, name);
    }
    return Record(new GTreeNode(type, 0.0, name));
}

// Here and in the operator builders below, Record is needed around NewNode; without it a failed
// parse could not find this node to release it.
GTreeNode* MakeNegateNode(GTreeNode* a) {
    return Record(NewNode(kNodeNegate, a));
}
GTreeNode* MakeParenthesesNode(GTreeNode* a) {
    return Record(NewNode(kNodeParentheses, a));
}
GTreeNode* MakeAddNode(GTreeNode* a, GTreeNode* b) {
    return Record(NewNode(kNodeAdd, a, b));
}
GTreeNode* MakeSubtractNode(GTreeNode* a, GTreeNode* b) {
    return Record(NewNode(kNodeSubtract, a, b));
}
GTreeNode* MakeMultiplyNode(GTreeNode* a, GTreeNode* b) {
    return Record(NewNode(kNodeMultiply, a, b));
}
GTreeNode* MakeDivisionNode(GTreeNode* a, GTreeNode* b) {
    return Record(NewNode(kNodeDivide, a, b));
}
GTreeNode* MakePowerNode(GTreeNode* a, GTreeNode* b) {
    return Record(NewNode(kNodePower, a, b));
}

// The fixed-count builders take type and operands as given, without consulting the catalogue; the
// caller matches the count to GetFunctionArgumentCount.
GTreeNode* MakeFunctionNode1(int32_t type, GTreeNode* a) {
    return NewFunctionNode(type, {a});
}
GTreeNode* MakeFunctionNode2(int32_t type, GTreeNode* a, GTreeNode* b) {
    return NewFunctionNode(type, {a, b});
}
GTreeNode* MakeFunctionNode3(int32_t type, GTreeNode* a, GTreeNode* b, GTreeNode* c) {
    return NewFunctionNode(type, {a, b, c});
}
GTreeNode* MakeFunctionNode4(int32_t type, GTreeNode* a, GTreeNode* b, GTreeNode* c, GTreeNode* d) {
    return NewFunctionNode(type, {a, b, c, d});
}
GTreeNode* MakeFunctionNode5(int32_t type, GTreeNode* a, GTreeNode* b, GTreeNode* c, GTreeNode* d,
                             GTreeNode* e) {
    return NewFunctionNode(type, {a, b, c, d, e});
}
GTreeNode* MakeFunctionNode6(int32_t type, GTreeNode* a, GTreeNode* b, GTreeNode* c, GTreeNode* d,
                             GTreeNode* e, GTreeNode* f) {
    return NewFunctionNode(type, {a, b, c, d, e, f});
}
GTreeNode* MakeFunctionNode7(int32_t type, GTreeNode* a, GTreeNode* b, GTreeNode* c, GTreeNode* d,
                             GTreeNode* e, GTreeNode* f, GTreeNode* g) {
    return NewFunctionNode(type, {a, b, c, d, e, f, g});
}

// The literal is made with new because MakeNumberNode would record it during a parse. The result
// takes over a, so using the same operand twice in one tree requires a clone.
GTreeNode* MakeSquareNode(GTreeNode* a) {
    return NewNode(kNodePower, a, new GTreeNode(kNodeNumber, 2.0, std::string()));
}

// The literal goes first because child 0 is the dividend.
GTreeNode* MakeReciprocalNode(GTreeNode* a) {
    return NewNode(kNodeDivide, new GTreeNode(kNodeNumber, 1.0, std::string()), a);
}

// Gives a multiply node, not kNodeNegate, so IsOperator is true for the result.
GTreeNode* MakeTimesMinusOneNode(GTreeNode* a) {
    return NewNode(kNodeMultiply, new GTreeNode(kNodeNumber, -1.0, std::string()), a);
}

// The list is borrowed and must outlive its installation. Returning the previous one lets a caller
// put it back afterwards.
std::vector<GTreeNode*>* SetCreatedNodesList(std::vector<GTreeNode*>* list) {
    std::vector<GTreeNode*>* previous = gCreatedNodes;
    gCreatedNodes = list;
    return previous;
}

std::vector<GTreeNode*>* GetCreatedNodesList() {
    return gCreatedNodes;
}

// ---- Classification.

bool IsOperator(const GTreeNode* node) {
    if (!Assert(node != nullptr, "GTreeNode", "IsOperator", __LINE__, L"missing node"))
        return false;
    return node->m_nodeType >= kNodeAdd && node->m_nodeType <= kNodePower;
}

// This range is wider than what IsFunctionAtX accepts: kNodeAtan2 (14) counts here but cannot be
// evaluated at a single x.
bool IsDifferentiableFunction(const GTreeNode* node) {
    if (!Assert(node != nullptr, "GTreeNode", "IsDifferentiableFunction", __LINE__, L"missing node"))
        return false;
    return node->m_nodeType >= kNodeSin && node->m_nodeType <= kNodeTanh;
}

bool IsNonDifferentiableFunction(const GTreeNode* node) {
    if (!Assert(node != nullptr, "GTreeNode", "IsNonDifferentiableFunction", __LINE__, L"missing node"))
        return false;
    const int32_t type = node->m_nodeType;
    // 94 and 95 are tested apart because the leaves, parentheses and unary minus occupy 83 to 93,
    // which one continuous range would take in.
    return (type >= kNodeAbs && type <= kNodeElectrophoresisInterpolate) || type == kNodePeriod ||
           type == kNodeAmplitude;
}
