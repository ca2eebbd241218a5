// The expression tree: node types and the built-in catalogue, builders and ownership, the queries
// and rewrites over finished trees, and the rows a tree needs.

#include "TreeNodeTests.h"

#include "TestDataHost.h"
#include "TestSupport.h"

#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

using treetest::Stored;
using treetest::Tree;

namespace {

using Names = std::vector<std::wstring>;

// A document holding pi and the constants c1 .. c(count-1) of value 1 .. count-1 (played by a test
// host).
std::unique_ptr<TestDataHost> DocumentWithConstants(int count) {
    // Index 0 is pi, so the loop starts at 1 and each added constant's value equals its index: z3
    // reads as 3. The caller must keep the returned host alive while it builds trees, since names
    // are resolved against the current document.
    auto document = std::make_unique<TestDataHost>();
    for (int i = 1; i < count; ++i)
        document->AddMathConstant(L"c" + std::to_wstring(i), i, 1, L"");
    return document;
}

// Each pointer is dereferenced, so a null entry left in a query's result would crash here.
std::vector<int32_t> TypesOf(const std::vector<GTreeNode*>& nodes) {
    std::vector<int32_t> types;
    for (const GTreeNode* node : nodes)
        types.push_back(node->m_nodeType);
    return types;
}

} // namespace

TEST(TreeNodeTypes, ClassificationFollowsTheTypeTable) {
    // The range runs past both ends of the table, from the unset type -1 up to 96. Types 83 to 93
    // are not functions, which splits the non-differentiable functions into 19 to 82 and the pair
    // 94 and 95.
    for (int32_t type = -1; type <= 96; ++type) {
        GTreeNode node(type, 0, "");
        const bool function = GetFunctionNameKey(type) != nullptr;
        EXPECT_EQ(IsOperator(&node), type >= 0 && type <= 4) << type;
        EXPECT_EQ(IsDifferentiableFunction(&node), type >= 5 && type <= 18) << type;
        EXPECT_EQ(IsNonDifferentiableFunction(&node), (type >= 19 && type <= 82) || type == 94 || type == 95)
            << type;
        EXPECT_EQ(function, (type >= 5 && type <= 82) || type == 94 || type == 95) << type;
        // The argument count doubles as a test for being a function: it is positive exactly for
        // the types that have a name key.
        EXPECT_EQ(GetFunctionArgumentCount(type) > 0, function) << type;
    }
    // A null node gives false and raises one assertion in each of the three queries.
    StRecordAssertions assertions;
    EXPECT_FALSE(IsOperator(nullptr));
    EXPECT_FALSE(IsDifferentiableFunction(nullptr));
    EXPECT_FALSE(IsNonDifferentiableFunction(nullptr));
    EXPECT_EQ(assertions.Count(), 3u);
}

TEST(TreeNodeTypes, EveryFunctionHasItsNamesInStep) {
    // The English name of a function is found at its localized key's distance from the start of the
    // block, so both blocks must name the functions in the same order.
    const uint32_t localizedBase = GetStringIndexByKey(L"IDSX_sin");
    const uint32_t englishBase = GetStringIndexByKey(L"IDSX_sin_ENGLISH");
    for (int32_t type = kNodeSin; type <= kNodeAmplitude; ++type) {
        const wchar_t* key = GetFunctionNameKey(type);
        // Types between the two blocks of functions have no name key and are skipped.
        if (!key)
            continue;
        // Drops the five characters of "IDSX_", which leaves the English name: IDSX_sin gives sin.
        const std::wstring name = std::wstring(key).substr(5);
        EXPECT_EQ(GetStringByKey(std::wstring(key) + L"_ENGLISH"), name);
        EXPECT_EQ(GetStringIndexByKey(key) - localizedBase,
                  GetStringIndexByKey(std::wstring(key) + L"_ENGLISH") - englishBase)
            << key;
    }
    const struct {
        int32_t type, arguments;
    } counts[] = {{kNodeSin, 1},      {kNodeAtan2, 2},
                  {kNodeAnalysis, 3}, {kNodeTTest, 4},
                  {kNodeStep, 5},     {kNodeRate, 7},
                  {kNodePeriod, 5},   {kNodeAmplitude, 5},
                  {kNodeAND, 2},      {kNodeStraightLineDistance, 3}};
    for (const auto& c : counts)
        EXPECT_EQ(GetFunctionArgumentCount(c.type), c.arguments) << c.type;
}

TEST(TreeNodeBuild, BuildersLinkChildrenAndRecordOnlyDuringAParse) {
    std::vector<GTreeNode*> created;
    // SetCreatedNodesList returns the list it replaces: null here, and this test's own list when
    // recording is switched off below.
    ASSERT_EQ(SetCreatedNodesList(&created), nullptr);
    GTreeNode* x = MakeNameNode(kNodeVariable, "x");
    // C++ leaves the order in which arguments are evaluated open, so the order of the recorded
    // nodes is not fixed here. The test relies only on their number and on the last one.
    GTreeNode* root = MakeAddNode(
        MakeNegateNode(x), MakeFunctionNode2(kNodeAtan2, MakeNumberNode(1, ""), MakeColumnNode("!12.")));
    GTreeNode* square = MakeSquareNode(MakeNumberNode(3, "")); // the square's own nodes are not recorded
    EXPECT_EQ(SetCreatedNodesList(nullptr), &created);
    // Six nodes belong to root: x, its negation, the number 1, the column, atan2 and the sum. The
    // seventh is the number 3, recorded by MakeNumberNode before MakeSquareNode received it.
    EXPECT_EQ(created.size(), 7u);
    EXPECT_EQ(created.back(), square->GetChild(0));

    ASSERT_EQ(root->m_children.size(), 2u);
    EXPECT_EQ(root->m_nodeType, kNodeAdd);
    EXPECT_EQ(x->m_parent, root->GetChild(0));
    EXPECT_EQ(root->GetChild(0)->m_parent, root);
    const GTreeNode* atan2 = root->GetChild(1);
    // The column ID is parsed from the name into m_value, while the name keeps its original
    // spelling.
    EXPECT_EQ(atan2->GetChild(1)->m_value, 12);
    EXPECT_EQ(atan2->GetChild(1)->m_name, "!12.");
    // Asking for a child past the last one gives null.
    EXPECT_EQ(atan2->GetChild(2), nullptr);
    EXPECT_EQ(atan2->GetOtherChild(atan2->GetChild(0)), atan2->GetChild(1));
    EXPECT_EQ(atan2->GetOtherChild(atan2->GetChild(1)), atan2->GetChild(0));
    EXPECT_EQ(square->GetChild(1)->m_value, 2);

    // A failed parse releases every recorded node one by one.
    created.pop_back();
    // This works because deleting a node leaves its children alone; DeleteTree is the call that
    // releases a whole tree.
    for (GTreeNode* node : created)
        delete node;
    DeleteTree(square);

    // Recording is off by now, so the list must stay at six entries. Its pointers are already
    // released and only its size may be read. The text 1/-1*4 has no brackets because these
    // builders add no par node.
    GTreeNodePtr unrecorded(MakeReciprocalNode(MakeTimesMinusOneNode(MakeNumberNode(4, ""))));
    EXPECT_EQ(Stored(unrecorded.get()), L"1/-1*4");
    EXPECT_EQ(created.size(), 6u);
}

TEST(TreeNodeBuild, CloneIsDeepAndIndependent) {
    GTreeNodePtr tree = Tree("(+ (* A x) (sin (par z0)))");
    GTreeNode parent;
    GTreeNodePtr copy(GTreeNode::CloneTree(&parent, tree.get()));
    EXPECT_EQ(copy->m_parent, &parent);
    // The original is released before the copy is printed, so a node shared between the two would
    // be read after its release.
    tree.reset();
    // The double brackets are one pair from the call of sin and one from the par node.
    EXPECT_EQ(Stored(copy.get()), L"A*x+sin((pi))");
    EXPECT_EQ(copy->GetChild(1)->GetChild(0)->m_parent, copy->GetChild(1));
    EXPECT_EQ(GTreeNode::CloneTree(nullptr, nullptr), nullptr);

    // Adding a null child raises an assertion and leaves the list of children unchanged.
    StRecordAssertions assertions;
    AddChild(copy.get(), nullptr);
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_EQ(copy->m_children.size(), 2u);
}

TEST(TreeNodeBuild, NamesBecomeConstantReferencesOnlyForKnownIndices) {
    auto document = DocumentWithConstants(5);
    const struct {
        const char* name;
        int32_t type;
        double value;
    } cases[] = {
        {"z", kNodeCoefficient1, 0}, // one letter: never a constant
        {"zeta", kNodeNumber, M_PI}, // the rest reads as 0: constant 0
        {"z1", kNodeNumber, 1},      // in a fit a coefficient named z1 is a constant too
        {"z4", kNodeNumber, 4},        {"z5", kNodeCoefficient1, 0},  // beyond the five constants
        {"z12", kNodeCoefficient1, 0}, {"z-1", kNodeCoefficient1, 0}, // a negative index is no constant
        {"Z1", kNodeCoefficient1, 0},
    };
    for (const auto& c : cases) {
        // The type passed in applies only when the name is not a known constant. A constant gets
        // the number type and the constant's value but keeps its name as written, even "zeta".
        GTreeNodePtr node(MakeNameNode(kNodeCoefficient1, c.name));
        EXPECT_EQ(node->m_nodeType, c.type) << c.name;
        EXPECT_EQ(node->m_value, c.value) << c.name;
        EXPECT_EQ(node->m_name, c.name);
    }
    document.reset();
    // Without a document the constants of a new one hold: pi alone.
    GTreeNodePtr pi(MakeNameNode(kNodeCoefficient1, "z0"));
    EXPECT_EQ(pi->m_nodeType, kNodeNumber);
    EXPECT_EQ(pi->m_value, M_PI);
    // The same name that was a constant with five constants in the document now falls back to the
    // type asked for, because index 1 no longer exists.
    EXPECT_EQ(GTreeNodePtr(MakeNameNode(kNodeVariable, "z1"))->m_nodeType, kNodeVariable);
}

TEST(TreeNodeQueries, ValidityAndContents) {
    const struct {
        const char* tree;
        bool valid, variable, dataSets;
    } cases[] = {
        {"(+ A x)", true, true, false},
        {"(* 2 (sin (neg ?)))", false, false, false},
        {"?", false, false, false},
        {"(dataSets !3.)", true, false, true},
        {"(+ 1 (analysis !3. 1 x))", true, true, true},
    };
    for (const auto& c : cases) {
        GTreeNodePtr tree = Tree(c.tree);
        // The flags start at the value that the queries do not write: IsTreeValid only reports a
        // failure, and the two Contains queries only report a find.
        bool valid = true, variable = false, dataSets = false;
        IsTreeValid(tree.get(), &valid);
        ContainsVariable(tree.get(), variable);
        ContainsDataSetsOrAnalysis(tree.get(), dataSets);
        EXPECT_EQ(valid, c.valid) << c.tree;
        EXPECT_EQ(variable, c.variable) << c.tree;
        EXPECT_EQ(dataSets, c.dataSets) << c.tree;
    }
    // A valid tree must not turn an earlier false back to true. One flag can thus gather the
    // result over several trees, provided the caller starts it at true.
    bool stays = false;
    IsTreeValid(Tree("1").get(), &stays);
    EXPECT_FALSE(stays);
    IsTreeValid(nullptr, &stays);
    StRecordAssertions assertions;
    IsTreeValid(Tree("1").get(), nullptr);
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST(TreeNodeQueries, CoefficientsInOrder) {
    GTreeNodePtr gaps = Tree("(+ (* C x) (+ A (* A C)))");
    // The null entry shows that the list is replaced, not extended. The result is ordered by type,
    // with no slot for the absent B: A is 83 and C is 85.
    std::vector<GTreeNode*> nodes{nullptr};
    GetCoefficientNodes(gaps.get(), nodes);
    EXPECT_EQ(TypesOf(nodes), (std::vector<int32_t>{83, 85}));
    // The last occurrence in pre-order of each type.
    EXPECT_EQ(nodes[0], gaps->GetChild(1)->GetChild(1)->GetChild(0));
    EXPECT_EQ(nodes[1], gaps->GetChild(1)->GetChild(1)->GetChild(1));

    GTreeNodePtr repeated = Tree("(+ (+ (* A x) (* B x)) A)");
    // Names, in contrast, are appended after what the list already holds, and the second A adds no
    // further entry.
    Names names{L"old"};
    GetCoefficientNames(repeated.get(), &names);
    EXPECT_EQ(names, (Names{L"old", L"A", L"B"}));

    std::vector<GTreeNode*> powers;
    // The search goes on below a match: the outer power and the two nested in it are all found.
    GTreeNodePtr nested = Tree("(^ (^ x 2) (^ 2 A))");
    GTreeNode::FindNodesOfType(kNodePower, nested.get(), powers);
    EXPECT_EQ(powers.size(), 3u);
    std::vector<GTreeNode*> calls;
    // The analysis inside dataSets is found as well, after the node that encloses it; sum is not
    // part of this query.
    GTreeNodePtr data = Tree("(+ (dataSets (analysis !1. 2 3)) (sum !1.))");
    GTreeNode::FindDataSetsAndAnalysisNodes(data.get(), calls);
    EXPECT_EQ(TypesOf(calls), (std::vector<int32_t>{kNodeDataSets, kNodeAnalysis}));
}

TEST(TreeNodeQueries, MathConstantNames) {
    auto document = DocumentWithConstants(5);
    const Names constants{L"pi", L"g", L"k", L"m", L"c"};
    // The document is needed only so that the builders accept z1 and z4; the names come from the
    // list passed in. They are collected in order of first appearance and without repeats, so the
    // three uses of z1 give one g. Plain numbers such as 2 and 7 have no name and are passed over.
    GTreeNodePtr tree = Tree("(+ (* z1 z1) (+ (* z4 2) (+ z0 (+ 7 (+ (par z1) 0)))))");
    // z7 cannot be made through the builders with five constants; set one by hand.
    AddChild(tree.get(), new GTreeNode(kNodeNumber, 0, "z7"));
    AddChild(tree.get(), new GTreeNode(kNodeNumber, 0, "z7"));
    Names names;
    GetMathConstantNames(tree.get(), constants, &names);
    // An index beyond the list gives an empty name, and these are not merged: two z7 nodes give
    // two empty entries.
    EXPECT_EQ(names, (Names{L"g", L"c", L"pi", L"", L""}));
}

TEST(TreeNodeRewrites, ChangeConstantIndex) {
    auto document = DocumentWithConstants(10);
    GTreeNodePtr tree = Tree("(+ (* z2 5) (- z9 z3))");
    // Maps old index to new index: z2 becomes z0 and z3 becomes z1. Index 9 has no entry, so z9
    // keeps its name and a message is traced.
    const std::map<int32_t, int32_t> map{{2, 0}, {3, 1}};
    std::wostringstream trace;
    SetTraceCapture(&trace);
    ChangeConstantIndex(tree.get(), &map);
    SetTraceCapture(nullptr);
    EXPECT_EQ(tree->GetChild(0)->GetChild(0)->m_name, "z0");
    EXPECT_EQ(tree->GetChild(0)->GetChild(0)->m_value, 2); // the value stays
    EXPECT_EQ(tree->GetChild(0)->GetChild(1)->m_value, 5);
    EXPECT_EQ(tree->GetChild(1)->GetChild(0)->m_name, "z9");
    EXPECT_EQ(tree->GetChild(1)->GetChild(1)->m_name, "z1");
    EXPECT_NE(trace.str().find(L"Bad Constant!"), std::wstring::npos);

    StRecordAssertions assertions;
    // A null map raises an assertion.
    ChangeConstantIndex(tree.get(), nullptr);
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST(TreeNodeRewrites, ColumnIDsAndCoefficientRenumbering) {
    GTreeNodePtr tree = Tree("(+ (* !12. @12.) (- !13. (* B C)))");
    // The pair is the old ID and the new one, and it applies to both ! and @ references.
    ReplaceColumnID(tree.get(), {12, 40});
    std::vector<uint32_t> ids;
    GetColumnIDs(tree.get(), ids);
    // IDs are listed in tree order with repeats kept, so a column used twice appears twice.
    EXPECT_EQ(ids, (std::vector<uint32_t>{40, 40, 13}));
    // Only m_value changes. The name still says 12, so m_value is what holds the current ID after
    // a replacement.
    EXPECT_EQ(tree->GetChild(0)->GetChild(0)->m_name, "!12.");

    // Types strictly above the limit move down by one: B at 84 stays and C goes from 85 to 84, so
    // both end up as the same coefficient.
    RenumberCoefficientsAbove(tree.get(), kNodeCoefficient1 + 1);
    EXPECT_EQ(tree->GetChild(1)->GetChild(1)->GetChild(0)->m_nodeType, kNodeCoefficient1 + 1);
    EXPECT_EQ(tree->GetChild(1)->GetChild(1)->GetChild(1)->m_nodeType, kNodeCoefficient1 + 1);
}

TEST(TreeNodeRewrites, SubstituteConstantClosesUpTheCoefficients) {
    auto document = DocumentWithConstants(2); // pi, c1
    // After pi and c1 this constant gets index 2, hence the name z2 below.
    document->AddMathConstant(L"p", 3.25, 1, L"");
    SMathConstant p;
    ASSERT_TRUE(document->GetMathConstant(L"p", &p));

    // p * A: p was the first coefficient, A moves down to 83.
    GTreeNodePtr tree(
        MakeMultiplyNode(MakeNameNode(kNodeCoefficient1, "p"), MakeNameNode(kNodeCoefficient1 + 1, "A")));
    tree->SubstituteConstant(p);
    EXPECT_EQ(tree->GetChild(0)->m_nodeType, kNodeNumber);
    EXPECT_EQ(tree->GetChild(0)->m_name, "z2");
    EXPECT_EQ(tree->GetChild(0)->m_value, 3.25);
    EXPECT_EQ(tree->GetChild(1)->m_nodeType, kNodeCoefficient1);

    // A * sin(p * x): A stays first.
    GTreeNodePtr model(MakeMultiplyNode(
        MakeNameNode(kNodeCoefficient1, "A"),
        MakeFunctionNode1(kNodeSin, MakeMultiplyNode(MakeNameNode(kNodeCoefficient1 + 1, "p"),
                                                     MakeNameNode(kNodeVariable, "x")))));
    // Here p has type 84, above A, so removing it leaves no gap below and A keeps 83. The text
    // still shows p, now as the name of constant 2 instead of the coefficient's own.
    model->SubstituteConstant(p);
    EXPECT_EQ(model->GetChild(0)->m_nodeType, kNodeCoefficient1);
    EXPECT_EQ(Stored(model.get()), L"A*sin(p*x)");

    // Coefficients of one name but different types cannot both stand for the constant.
    GTreeNodePtr mixed(
        MakeAddNode(new GTreeNode(kNodeCoefficient1, 0, "p"), new GTreeNode(kNodeCoefficient1 + 1, 0, "p")));
    {
        StRecordAssertions assertions;
        mixed->SubstituteConstant(p);
        EXPECT_EQ(assertions.Count(), 1u);
    }

    // A name the document lacks stays a coefficient.
    SMathConstant missing;
    missing.name = L"q";
    GTreeNodePtr q(MakeNameNode(kNodeCoefficient1, "q"));
    q->SubstituteConstant(missing);
    EXPECT_EQ(q->m_nodeType, kNodeCoefficient1);
}

// The first character is skipped whatever it is, and the digits after it are read with or without
// a closing point. No digits, or a number above 4294967295, gives 0. The narrow and the wide
// overload must agree.
TEST(TreeNodeQueries, ReferenceNumbers) {
    const struct {
        const char* text;
        uint32_t number;
    } cases[] = {{"!12.", 12},
                 {"@7.", 7},
                 {"z3", 3},
                 {"!", 0},
                 {"", 0},
                 {"!x1", 0},
                 {"!4294967295.", 4294967295u},
                 {"!4294967296.", 0},
                 {"!99999999999999999999.", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetReferenceNumber(std::string(c.text)), c.number) << c.text;
        EXPECT_EQ(GetReferenceNumber(UTF8ToWideString(c.text)), c.number) << c.text;
    }
}

class TreeNodeColumnTest : public ::testing::Test {
protected:
    // Every column gets a data set of its own, so that several columns can share one name.
    GColumn* AddColumn(const std::wstring& setName, const std::wstring& name) {
        auto* set = new GDataSet(&fWorld);
        set->m_setName = setName;
        fWorld.InsertObject(set);
        auto* column = new GColumn(set);
        column->SetName(name, false);
        set->InsertObject(column);
        return column;
    }

    GDataWorld fWorld{nullptr};
};

// An analysis call on one column brings in the columns of the same name from the other data sets.
// Time in runs 1, 2 and 4 is listed in the order of the sets, and Pressure is left out. The
// reference inside the call is then listed once more by itself, which is why the second column's
// ID appears twice.
TEST_F(TreeNodeColumnTest, DataSetsAndAnalysisBringSameNamedColumns) {
    GColumn* a = AddColumn(L"Run 1", L"Time");
    GColumn* b = AddColumn(L"Run 2", L"Time");
    AddColumn(L"Run 3", L"Pressure");
    GColumn* c = AddColumn(L"Run 4", L"Time");
    const std::string ref = "!" + std::to_string(b->GetID()) + ".";

    std::vector<uint32_t> ids;
    GetColumnIDs(Tree("(analysis " + ref + " 1 2)").get(), ids);
    EXPECT_EQ(ids, (std::vector<uint32_t>{a->GetID(), b->GetID(), c->GetID(), b->GetID()}));

    // Cleared so that the list holds only the next tree's IDs. An argument that is no column, or a
    // column that does not exist, contributes a single 0. The missing column's own reference still
    // adds 999999 after it.
    ids.clear();
    GetColumnIDs(Tree("(+ (dataSets 2) (dataSets !999999.))").get(), ids);
    EXPECT_EQ(ids, (std::vector<uint32_t>{0, 0, 999999}));
}

TEST(TreeNodePoints, RowsNeeded) {
    TestDataHost document;
    // The window sizes come from the document, and nested windows overlap by one row: a derivative
    // of a derivative needs 5 + 5 - 1 = 9 rows, and smoothing a derivative needs 3 + 5 - 1 = 7.
    // Functions such as sum and mean give 0, and one of them anywhere in these trees makes the
    // whole result 0, even beside a derivative's 5.
    document.derivativePoints = 5;
    document.smoothingPoints = 3;
    const struct {
        const char* tree;
        int32_t points;
    } cases[] = {
        {"2", 1},
        {"(+ !1. !2.)", 1},
        {"(derivative !1. !2.)", 5},
        {"(derivative (derivative !1. !2.) !2.)", 9},
        {"(sum !1.)", 0},
        {"(mean !1.)", 0},
        {"(* 2 (sum !1.))", 0},
        {"(+ (derivative !1. !2.) (sum !1.))", 0},
        {"(derivativeTimeShift !1. !2.)", 3},
        {"(smoothAve (derivative !1. !2.))", 7},
        {"(smoothSG (secondDerivativeSG !1. !2.) 3)", 7},
    };
    for (const auto& c : cases) {
        // Starts at a value that is no valid answer, so the check below shows that the output was
        // written as well as returned.
        int32_t points = -5;
        EXPECT_EQ(GetTreePointsNeeded(Tree(c.tree).get(), points), c.points) << c.tree;
        EXPECT_EQ(points, c.points) << c.tree;
    }
    // A null tree needs one row, like a constant.
    int32_t none = 0;
    EXPECT_EQ(GetTreePointsNeeded(nullptr, none), 1);
}

TEST(TreeNodeDepth, DeepTreesAreMeasuredAndReleasedWithoutRecursion) {
    EXPECT_EQ(GetTreeDepth(nullptr), 0);
    EXPECT_EQ(GetTreeDepth(Tree("x").get()), 1);
    // The longest path counts, with its leaf: +, sin, par, neg and x make 5.
    EXPECT_EQ(GetTreeDepth(Tree("(+ (* A x) (sin (par (neg x))))").get()), 5);

    // Far deeper than any walk could recurse: only measured and released.
    GTreeNode* chain = MakeNameNode(kNodeVariable, "x");
    // Each round puts one addition on top, so 19999 rounds over the single leaf give a depth of
    // 20000.
    for (int i = 1; i < 20000; ++i)
        chain = MakeAddNode(chain, MakeNumberNode(1, ""));
    EXPECT_EQ(GetTreeDepth(chain), 20000);
    DeleteTree(chain);
}

TEST(TreeNodeDepth, EveryWalkCopesWithTheDeepestAcceptedTree) {
    // Operators, functions, negations and parentheses down to kMaxTreeDepth levels.
    GTreeNode* root = MakeNameNode(kNodeCoefficient1, "A");
    // At the top of each round, depth equals the number of levels in root: the leaf is 1, sin
    // makes 2, the negation 3. The brackets and their sum add two levels at once, hence the extra
    // increment. The loop can therefore end at kMaxTreeDepth - 1 or exactly at kMaxTreeDepth,
    // which is what the two assertions after it allow.
    for (int32_t depth = 1; depth < kMaxTreeDepth - 1; ++depth) {
        switch (depth % 4) {
        case 0:
            root = MakeMultiplyNode(root, MakeNameNode(kNodeVariable, "x"));
            break;
        case 1:
            root = MakeFunctionNode1(kNodeSin, root);
            break;
        case 2:
            root = MakeNegateNode(root);
            break;
        default:
            root = MakeParenthesesNode(MakeAddNode(root, MakeNumberNode(0.5, "")));
            ++depth;
        }
    }
    GTreeNodePtr tree(root);
    ASSERT_LE(GetTreeDepth(tree.get()), kMaxTreeDepth);
    ASSERT_GE(GetTreeDepth(tree.get()), kMaxTreeDepth - 1);
    // Starts as NaN so that an evaluation that wrote nothing would fail. The value itself stays
    // small at any depth, because every sin brings it back between -1 and 1.
    double value = NAN;
    EvaluateTreeAtX(tree.get(), 0.5, {0.25}, &value);
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_FALSE(Stored(tree.get()).empty());
    GTreeNodePtr copy(GTreeNode::CloneTree(nullptr, tree.get()));
    int32_t points = 0;
    EXPECT_EQ(GetTreePointsNeeded(copy.get(), points), 1);
    std::vector<GTreeNode*> leaves, derivatives;
    GetCoefficientNodes(tree.get(), leaves);
    // One derivative tree is built for each coefficient node passed in. A is the only coefficient
    // here, so one tree is expected, and the caller has to release it.
    BuildPartialDerivativeTrees(tree.get(), leaves, derivatives);
    ASSERT_EQ(derivatives.size(), 1u);
    double slope = NAN;
    EvaluateTreeAtX(derivatives[0], 0.5, {0.25}, &slope);
    EXPECT_TRUE(std::isfinite(slope));
    DeleteTree(derivatives[0]);
}
