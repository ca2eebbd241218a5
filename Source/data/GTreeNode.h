#pragma once
// Expression trees of the formula language: calculated-column equations, curve-fit and user-defined
// function models, calibrations and unit conversions are all held, once parsed, as trees of
// GTreeNode. This header gives the node, the fixed node-type numbers, the builders the grammar and
// the symbolic derivative use, the queries and rewrites callers run over finished trees, evaluation
// at a single x, printing as text and the partial-derivative trees of curve fits.
//
// Ownership: whoever receives a tree (from the parser, CloneTree or the derivative) owns it and
// releases it with DeleteTree; deleting a node alone does not release its children. GTreeNodePtr and
// a shared_ptr made with DeleteTree as its deleter do that automatically.
//
// Trees are built, walked and released on the GUI thread only; nothing here is locked.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SMathConstant;

// Node types. The numbers are stored in trees and compared throughout the formula language; they
// never change.
enum ETreeNodeType : int32_t {
    kNodeUnset = -1,
    // Binary operators.
    kNodeAdd = 0,
    kNodeSubtract = 1,
    kNodeMultiply = 2,
    kNodeDivide = 3,
    kNodePower = 4,
    // Built-in functions; 5 to 18 are the differentiable ones.
    kNodeSin = 5,
    kNodeCos = 6,
    kNodeTan = 7,
    kNodeExp = 8,
    kNodeLn = 9,
    kNodeLog = 10,
    kNodeAsin = 11,
    kNodeAcos = 12,
    kNodeAtan = 13,
    kNodeAtan2 = 14,
    kNodeSqrt = 15,
    kNodeSinh = 16,
    kNodeCosh = 17,
    kNodeTanh = 18,
    kNodeAbs = 19,
    kNodeCeil = 20,
    kNodeCollapse = 21,
    kNodeCollapseIndirect = 22,
    kNodeSystolic = 23,
    kNodeDiastolic = 24,
    kNodePulse = 25,
    kNodeMeanArterialPressure = 26,
    kNodeOscillations = 27,
    kNodeOscillatoryPeaks = 28,
    kNodeFloor = 29,
    kNodeRound = 30,
    kNodeSum = 31,
    kNodeMean = 32,
    kNodeMedian = 33,
    kNodeStddev = 34,
    kNodeModulo = 35,
    kNodeMin2 = 36,
    kNodeMax2 = 37,
    kNodeMin = 38,
    kNodeMax = 39,
    kNodeDataSets = 40,
    kNodeAnalysis = 41,
    kNodeSmoothAve = 42,
    kNodeSmoothSG = 43,
    kNodeDerivative = 44,
    kNodeDerivativeSG = 45,
    kNodeSecondDerivative = 46,
    kNodeSecondDerivativeSG = 47,
    kNodeDerivativeTimeShift = 48,
    kNodeSecondDerivativeTimeShift = 49,
    kNodeIntegral = 50,
    kNodeDelta = 51,
    kNodeRate = 52,
    kNodeBeatsPerMinute = 53,
    kNodeNumRows = 54,
    kNodeStep = 55,
    kNodeStepColumnBased = 56,
    kNodeRandInt = 57,
    kNodeRandReal = 58,
    kNodeSubset = 59,
    kNodeConstant = 60,
    kNodeBlockedToBlocked = 61,
    kNodeBlockedToUnblocked = 62,
    kNodeUnblockedToBlocked = 63,
    kNodeUnblockedToUnblocked = 64,
    kNodeBlockedMidTimes = 65,
    kNodeBlockedToUnblockedMidTimes = 66,
    kNodeUnblockedToBlockedMidTimes = 67,
    kNodeUnblockedMidTimes = 68,
    kNodePendulumPeriod = 69,
    kNodeCountEventsOverTimeX = 70,
    kNodeCountEventsOverTimeY = 71,
    kNodeInterpolate = 72,
    kNodeInteger = 73,
    kNodeAND = 74,
    kNodeOR = 75,
    kNodeNOT = 76,
    kNodeXOR = 77,
    kNodeValue = 78,
    kNodeGreatCircleDistance = 79,
    kNodeStraightLineDistance = 80,
    kNodeTTest = 81,
    kNodeElectrophoresisInterpolate = 82,
    // Leaves: coefficients 1 to 6 in order of first appearance, the variable, numbers (literals and
    // user math constants "z<index>"), column references (value = the column's object ID).
    kNodeCoefficient1 = 83,
    kNodeCoefficient6 = 88,
    kNodeVariable = 89,
    kNodeNumber = 90,
    kNodeColumn = 91,
    // A parenthesised subexpression (kept so that printing reproduces the brackets) and unary minus.
    kNodeParentheses = 92,
    kNodeNegate = 93,
    // Two more built-in functions.
    kNodePeriod = 94,
    kNodeAmplitude = 95,
};

// The most coefficients an equation may have (types 83 to 88).
constexpr int32_t kMaxCoefficients = 6;
// The marker that begins a reference to a user math constant ("z3").
constexpr char kConstantMarker = 'z';

class GTreeNode {
public:
    GTreeNode() = default;
    GTreeNode(int32_t type, double value, const std::string& name);
    // Releases the node's own name and child list, not the children: use DeleteTree for a tree.
    virtual ~GTreeNode();
    GTreeNode(const GTreeNode&) = delete;
    GTreeNode& operator=(const GTreeNode&) = delete;

    // Deep copy of node and its subtree, the copy's parent set to parent; null for null.
    static GTreeNode* CloneTree(GTreeNode* parent, const GTreeNode* node);
    // The child at index, null when there is none.
    GTreeNode* GetChild(size_t index) const;
    // The second child when child is the first, else the first child (null when missing).
    GTreeNode* GetOtherChild(const GTreeNode* child) const;
    // The rows around a row this node itself needs: 0 for whole-column functions, the document's
    // smoothing or derivative points for those functions, 3 for time-shift derivatives, else 1.
    int32_t GetOwnPointsNeeded() const;

    // Every node of the type in the tree under node (nested ones included) appended to nodes.
    static void FindNodesOfType(int32_t type, GTreeNode* node, std::vector<GTreeNode*>& nodes);
    // Every dataSets or analysis node in the tree under node appended to nodes.
    static void FindDataSetsAndAnalysisNodes(GTreeNode* node, std::vector<GTreeNode*>& nodes);
    // Turns the coefficients named like the constant into references to it (when the document holds
    // it) and closes up the types of the coefficients after it.
    void SubstituteConstant(const SMathConstant& constant);

    int32_t m_nodeType = kNodeUnset;
    double m_value = 0.0;
    std::string m_name;                 // UTF-8
    std::vector<GTreeNode*> m_children; // owned
    GTreeNode* m_parent = nullptr;      // not owned
};

// Releases node and its whole subtree, however deep; null is allowed.
void DeleteTree(GTreeNode* node);

// The walks over a tree (evaluation, printing, copying, the queries) recurse once per level, so the
// depth of a tree is bounded where equation text enters: a parsed tree deeper than this is refused.
// Real equations stay far below it; "1+1+...+1" of a few thousand terms would not.
constexpr int32_t kMaxTreeDepth = 1000;
// The number of nodes on the longest path from node down to a leaf (0 for null), found without
// recursion so that it is safe on any tree.
int32_t GetTreeDepth(const GTreeNode* node);

struct GTreeDeleter {
    void operator()(GTreeNode* node) const { DeleteTree(node); }
};
using GTreeNodePtr = std::unique_ptr<GTreeNode, GTreeDeleter>;

// Appends child (required) to the children of node and makes node its parent.
void AddChild(GTreeNode* node, GTreeNode* child);

// ---- The built-in function catalogue.
// The resource key of the function's localized name ("IDSX_sin"; the English name is under the key
// followed by "_ENGLISH"), or null when type is no built-in function.
const wchar_t* GetFunctionNameKey(int32_t type);
// The exact argument count of a built-in function (1 to 7), 0 for any other type.
int32_t GetFunctionArgumentCount(int32_t type);

// ---- Builders. Each makes a new node, value 0 and empty name unless said otherwise, with the
// operands as children in the order given. The recorded ones also append the new node to the
// created-nodes list of a parse in progress (see SetCreatedNodesList).
GTreeNode* MakeNumberNode(double value, const std::string& name);
// A column reference ("!12." or "@12."): value = the number after the marker.
GTreeNode* MakeColumnNode(const std::string& text);
// A name token: a reference to a user math constant ("z" + an index below the number of the
// document's constants) becomes a number node with the constant's value; anything else becomes a
// node of type (the parser's classification: variable, coefficient or unset) named name.
GTreeNode* MakeNameNode(int32_t type, const std::string& name);
GTreeNode* MakeNegateNode(GTreeNode* a);
GTreeNode* MakeParenthesesNode(GTreeNode* a);
GTreeNode* MakeAddNode(GTreeNode* a, GTreeNode* b);
GTreeNode* MakeSubtractNode(GTreeNode* a, GTreeNode* b);
GTreeNode* MakeMultiplyNode(GTreeNode* a, GTreeNode* b);
GTreeNode* MakeDivisionNode(GTreeNode* a, GTreeNode* b);
GTreeNode* MakePowerNode(GTreeNode* a, GTreeNode* b);
GTreeNode* MakeFunctionNode1(int32_t type, GTreeNode* a);
GTreeNode* MakeFunctionNode2(int32_t type, GTreeNode* a, GTreeNode* b);
GTreeNode* MakeFunctionNode3(int32_t type, GTreeNode* a, GTreeNode* b, GTreeNode* c);
GTreeNode* MakeFunctionNode4(int32_t type, GTreeNode* a, GTreeNode* b, GTreeNode* c, GTreeNode* d);
GTreeNode* MakeFunctionNode5(int32_t type, GTreeNode* a, GTreeNode* b, GTreeNode* c, GTreeNode* d,
                             GTreeNode* e);
GTreeNode* MakeFunctionNode6(int32_t type, GTreeNode* a, GTreeNode* b, GTreeNode* c, GTreeNode* d,
                             GTreeNode* e, GTreeNode* f);
GTreeNode* MakeFunctionNode7(int32_t type, GTreeNode* a, GTreeNode* b, GTreeNode* c, GTreeNode* d,
                             GTreeNode* e, GTreeNode* f, GTreeNode* g);
// Not recorded: a ^ 2, 1 / a and -1 * a.
GTreeNode* MakeSquareNode(GTreeNode* a);
GTreeNode* MakeReciprocalNode(GTreeNode* a);
GTreeNode* MakeTimesMinusOneNode(GTreeNode* a);

// The created-nodes list of the parse in progress. The parser installs its own list for the length
// of a parse (and null afterwards); while one is installed the recorded builders append every node
// they make, so that the parser can release the nodes of a failed parse one by one. Outside a parse
// nothing is recorded. Returns the list installed before. GUI thread only, like the parser state.
std::vector<GTreeNode*>* SetCreatedNodesList(std::vector<GTreeNode*>* list);
std::vector<GTreeNode*>* GetCreatedNodesList();

// ---- Classification (node required).
bool IsOperator(const GTreeNode* node);                  // types 0 to 4
bool IsDifferentiableFunction(const GTreeNode* node);    // types 5 to 18
bool IsNonDifferentiableFunction(const GTreeNode* node); // types 19 to 82, 94, 95

// ---- Queries. Every whole-tree operation accepts a null tree and then does nothing; the walks go
// in pre-order, children left to right.
// Sets *valid to false when any node is unset; never sets it to true (valid required).
void IsTreeValid(const GTreeNode* node, bool* valid);
void ContainsVariable(const GTreeNode* node, bool& found);
void ContainsDataSetsOrAnalysis(const GTreeNode* node, bool& found);
// found := each node of the type in turn (the last in pre-order wins), not searching below a match.
void FindLastNodeOfType(int32_t type, GTreeNode* node, GTreeNode*& found);
// Cleared, then for types 83 to 88 in order the node FindLastNodeOfType finds, when there is one.
void GetCoefficientNodes(GTreeNode* node, std::vector<GTreeNode*>& nodes);
// Appends each coefficient name once, in order of first appearance (names required).
void GetCoefficientNames(const GTreeNode* node, std::vector<std::wstring>* names);
// For each constant reference the name of the constant it refers to (once), or an empty text for an
// index beyond constantNames (every time). names required.
void GetMathConstantNames(const GTreeNode* node, const std::vector<std::wstring>& constantNames,
                          std::vector<std::wstring>* names);
// The object IDs of the columns the tree refers to, duplicates kept; a dataSets or analysis call
// also brings every column of the same name as its first argument (or 0).
void GetColumnIDs(const GTreeNode* node, std::vector<uint32_t>& ids);
// The decimal number after the first character of a reference text ("!12." gives 12, "z3" gives 3);
// 0 when there is none.
uint32_t GetReferenceNumber(const std::string& text);
uint32_t GetReferenceNumber(const std::wstring& text);

// ---- Rewrites.
// Column nodes whose ID is ids.first get ids.second (their text stays).
void ReplaceColumnID(GTreeNode* node, const std::pair<uint32_t, uint32_t>& ids);
// Renames constant references "z<old>" to "z<new>" after the document's list changed (map required);
// a reference the map lacks is traced ("Bad Constant!") and kept.
void ChangeConstantIndex(GTreeNode* node, const std::map<int32_t, int32_t>* map);
// Coefficients named like the constant become references to it (when the document holds it);
// replacedType (start it at -1) receives the type they had.
void ReplaceCoeficientToConstant(GTreeNode* node, const SMathConstant& constant, int32_t& replacedType);
// Coefficients of a type above type move down by one.
void RenumberCoefficientsAbove(GTreeNode* node, int32_t type);

// The odd number of consecutive rows centred on a row that the expression needs to compute it; 0
// means the whole column. Also written to points.
int32_t GetTreePointsNeeded(const GTreeNode* node, int32_t& points);

// ---- Evaluation at a single x (function models, unit conversions, calibrations).
// A domain error while evaluating at x: 0 division by zero (also 0 to a negative power), 1 logarithm
// or square root outside its domain, 2 arc sine or arc cosine outside -1..1, 3 a negative number to
// a power that is not whole.
class GCurveFitException {
public:
    explicit GCurveFitException(int32_t code) : m_code(code) {}
    int32_t GetCode() const { return m_code; }

private:
    int32_t m_code;
};

// Evaluates the tree at x; coefficient node 83 + i reads coefficients[i]. The result is written only
// when the evaluation succeeds (callers preset NaN): a domain error, a node that cannot be evaluated
// at x or a missing coefficient leaves it as it was. Only CAssertException passes through.
void EvaluateTreeAtX(const GTreeNode* root, double x, const std::vector<double>& coefficients,
                     double* result);
// One node into out; its children go through EvaluateTreeAtX, each into a slot starting at NaN.
void RecursiveEvaluateTreeAtX(const GTreeNode* node, double x, const std::vector<double>& coefficients,
                              double& out);
// Every entry v replaced by the coefficient-free tree's value at v; a failing entry keeps its value.
void EvaluateTreeAtEachX(const GTreeNode* tree, std::vector<double>& values);

// ---- Printing.
// Appends the equation text of the tree to text: the stored form (english true: English names) or the
// user's form (localized names), numbers in either with "." and reading back to the same double. With
// useTimeOffset the variable prints as (t-t0) (symbolicTimeOffset) or (t-<timeOffset>).
void GetTreeAsString(const GTreeNode* node, std::wstring& text, bool english, bool useTimeOffset,
                     bool symbolicTimeOffset, double timeOffset);
// The node's own text only: an operator sign, a function name, a leaf's text.
std::wstring GetNodeTypeAsString(const GTreeNode* node, bool english, bool useTimeOffset,
                                 bool symbolicTimeOffset, double timeOffset);
// name := the localized name of the last non-differentiable function met (not looking inside a
// match); unchanged when the tree has none.
void FindNonDifferentiableFunctionName(const GTreeNode* node, std::wstring& name);

// ---- Symbolic derivative (curve fits).
// For each leaf (a node of tree) appends a new tree: the derivative of the whole expression with
// respect to that leaf. A coefficient leaf stands for its coefficient: the derivative is the sum, in
// pre-order, of the derivatives along the paths from every node of that coefficient in tree (so one
// leaf per coefficient, as GetCoefficientNodes gives them, is enough). The caller owns the new trees;
// they share no node with tree.
void BuildPartialDerivativeTrees(const GTreeNode* tree, const std::vector<GTreeNode*>& leaves,
                                 std::vector<GTreeNode*>& derivatives);
// Replaces accumulated by its product with the derivative of node's parent with respect to node.
void ApplyChainRuleStep(GTreeNode*& accumulated, const GTreeNode* node);
