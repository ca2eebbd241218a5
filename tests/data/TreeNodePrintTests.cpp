// Printing expression trees: the stored and the user's form, exact numbers, constants and column
// references by name, the time offset of function models, and the naming of a non-differentiable
// function.

#include "TreeNodeTests.h"

#include "TestDataHost.h"
#include "TestSupport.h"

#include "core/GAppContext.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>

using treetest::Stored;
using treetest::Tree;

namespace {

// The user's form: localized function names (third argument false), with the time offset off, so
// the last two arguments have no effect.
std::wstring Shown(const GTreeNode* tree) {
    std::wstring text;
    GetTreeAsString(tree, text, false, false, true, 0);
    return text;
}

// Parses the whole text with strtod, through UTF-8. The check on the end pointer fails when a
// character is left over, so "1,5" would be reported instead of quietly read as 1.
double ReadBack(const std::wstring& text) {
    const std::string narrow = WideToUTF8String(text);
    char* end = nullptr;
    const double value = std::strtod(narrow.c_str(), &end);
    EXPECT_EQ(*end, '\0') << narrow;
    return value;
}

// Compares the bytes, because == would also accept -0 for 0. The round-trip test asks for the
// identical double, not merely an equal one.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// Brackets come from par nodes and function calls, not from precedence: (- A (neg B)) is expected
// as A--B, and (neg (par x)) as -(x). A tree built without par nodes can therefore print as text
// that groups differently. A column that does not exist prints as nothing but keeps its comma, as
// in amplitude(, 2, 3, 4, 5).
TEST(TreeNodePrint, StoredFormKeepsTheUsersGrouping) {
    const struct {
        const char* tree;
        const wchar_t* text;
    } cases[] = {
        {"(* (par (+ A B)) C)", L"(A+B)*C"},
        {"(+ A (* B C))", L"A+B*C"},
        {"(- A (neg B))", L"A--B"},
        {"(neg x)", L"-x"},
        {"(neg (par x))", L"-(x)"},
        {"(^ 2 (neg x))", L"2^-x"},
        {"(max2 x 1)", L"max2(x, 1)"},
        {"(atan2 (sin x) (- 1 x))", L"atan2(sin(x), 1-x)"},
        {"(TTest 1 2 3 4)", L"TTest(1, 2, 3, 4)"},
        {"(amplitude !1. 2 3 4 5)", L"amplitude(, 2, 3, 4, 5)"}, // column 1 does not exist
        {"(sum)", L"sum()"},
        {"(+ 0.5 (* 2 1e-20))", L"0.5+2*1E-20"},
        {"(+ 1e20 (- 123456789012 0.1))", L"1E+20+123456789012-0.1"},
        {"(* -1 x)", L"-1*x"},
        {"z0", L"pi"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stored(Tree(c.tree).get()), c.text) << c.tree;
    // The text is appended to what the caller passes in, so "y=" survives, and a null tree adds
    // nothing.
    std::wstring appended = L"y=";
    GetTreeAsString(Tree("(+ 1 x)").get(), appended, true, false, true, 0);
    EXPECT_EQ(appended, L"y=1+x");
    GetTreeAsString(nullptr, appended, true, false, true, 0);
    EXPECT_EQ(appended, L"y=1+x");
}

TEST(TreeNodePrint, NumbersReadBackToTheSameDouble) {
    // Edge cases of double: 5e-324 is the smallest positive value and 1.7976931348623157e308 the
    // largest. nextafter gives the first double above 1, which needs 17 significant digits.
    // 123456789012345678 lies above 2^53, where neighbouring doubles are 16 apart.
    const double values[] = {0.1,
                             1.0 / 3,
                             2.0 / 3 * 1e-7,
                             6.02214076e23,
                             299792458,
                             1e-20,
                             5e-324,
                             1.7976931348623157e308,
                             123456789012345678.0,
                             0.30000000000000004,
                             9.999999999999999e22,
                             std::nextafter(1.0, 2.0),
                             0};
    for (double value : values) {
        GTreeNodePtr node(new GTreeNode(kNodeNumber, value, ""));
        const std::wstring stored = Stored(node.get());
        EXPECT_TRUE(SameBits(ReadBack(stored), value)) << value;
        // The exponent letter must be a capital E, as in 1E-20, and no comma may appear; either a
        // small e or a comma fails here.
        EXPECT_EQ(stored.find_first_of(L"e,"), std::wstring::npos) << stored;

        // A formula's number keeps the point under a decimal-comma preference.
        StCommaDecimalPoint comma;
        const std::wstring shown = Shown(node.get());
        EXPECT_EQ(shown.find(L','), std::wstring::npos) << shown;
        EXPECT_TRUE(SameBits(ReadBack(shown), value)) << value;
    }
    // NaN is tested apart from the table because its text, #NAN, is not a number that ReadBack
    // could parse.
    GTreeNodePtr nan(new GTreeNode(kNodeNumber, std::nan(""), ""));
    EXPECT_EQ(Stored(nan.get()), L"#NAN");
}

// Only max2 gets a new localized name. The stored form is checked before and after the
// decimal-comma preference is set, with the localized name in force both times: neither setting
// may reach stored text. In the user's form the number keeps its point, so the comma in "máx2(x,
// 0.1)" only separates arguments.
TEST(TreeNodePrint, UserFormUsesLocalizedNamesAndThePoint) {
    StReplaceKeyText localized(L"IDSX_max2", L"máx2");
    GTreeNodePtr tree = Tree("(* (max2 x 0.1) (round 2.5))");
    EXPECT_EQ(Stored(tree.get()), L"max2(x, 0.1)*round(2.5)");
    StCommaDecimalPoint comma;
    EXPECT_EQ(Shown(tree.get()), L"máx2(x, 0.1)*round(2.5)");
    EXPECT_EQ(Stored(tree.get()), L"max2(x, 0.1)*round(2.5)");
}

TEST(TreeNodePrint, ConstantsByName) {
    TestDataHost document;
    document.AddMathConstant(L"g", 9.81, 1, L"");
    document.AddMathConstant(L"k", 2, 1, L"");
    // pi is constant 0, g is 1 and k is 2, so z2 prints as k. The host has to exist before Tree
    // runs, because MakeNameNode looks up the index in the document while the node is being made.
    GTreeNodePtr tree = Tree("(* z2 (+ z1 z0))");
    EXPECT_EQ(Stored(tree.get()), L"k*g+pi");

    std::wostringstream trace;
    SetTraceCapture(&trace);
    // Three constants exist, 0 to 2, so z3 is one past the end. It prints as nothing and leaves no
    // trace, unlike the malformed names below. The node is made directly because MakeNameNode
    // would not turn z3 into a constant reference.
    GTreeNodePtr beyond(new GTreeNode(kNodeNumber, 1, "z3"));
    EXPECT_EQ(Stored(beyond.get()), L"");
    EXPECT_EQ(trace.str(), L"");
    GTreeNodePtr q(new GTreeNode(kNodeNumber, 1, "q"));
    EXPECT_EQ(Stored(q.get()), L"");
    GTreeNodePtr z(new GTreeNode(kNodeNumber, 1, "z"));
    EXPECT_EQ(Stored(z.get()), L"");
    // An unset node prints as nothing while its parent still writes the operator, which gives
    // "1+".
    GTreeNodePtr unset = Tree("(+ 1 ?)");
    EXPECT_EQ(Stored(unset.get()), L"1+");
    // The capture refers to a local stream, so it is ended before that stream goes out of scope.
    SetTraceCapture(nullptr);
    EXPECT_NE(trace.str().find(L"Bad constant in GetNodeTypeAsString: q"), std::wstring::npos);
    EXPECT_NE(trace.str().find(L"Bad constant in GetNodeTypeAsString: z"), std::wstring::npos);
    EXPECT_NE(trace.str().find(L"Bad Node in GetNodeTypeAsString"), std::wstring::npos);
}

TEST(TreeNodePrint, ColumnReferencesByQuotedName) {
    GDataWorld world(nullptr);
    auto* set = new GDataSet(&world);
    set->m_setName = L"Run 1";
    world.InsertObject(set);
    auto* column = new GColumn(set);
    column->SetName(L"Temperature", false);
    set->InsertObject(column);
    // The ID is known only at run time, so the tree texts below are assembled from it.
    const std::string id = std::to_string(column->GetID());

    // A reference with ! prints the column's name alone. One with @ puts the data set's name and
    // the separator in front, inside the same pair of quotes.
    EXPECT_EQ(Stored(Tree("(+ !" + id + ". 1)").get()), L"\"Temperature\"+1");
    EXPECT_EQ(Stored(Tree("@" + id + ".").get()),
              L"\"Run 1" + GetStringByKey(L"IDSX_SEPARATOR") + L"Temperature\"");
    GTreeNodePtr deleted = Tree("(* 2 !999999.)");
    EXPECT_EQ(Stored(deleted.get()), L"2*");
    GTreeNodePtr bare(new GTreeNode(kNodeColumn, 0, "!"));
    EXPECT_EQ(Stored(bare.get()), L"");
}

TEST(TreeNodePrint, VariableWithTimeOffset) {
    std::wstring t0;
    if (!FindStringByKey(L"IDSX_TIME_OFFSET_T0", t0)) {
        // Until the resource files hold the key, give it its English text here.
        ASSERT_TRUE(ReadStringsFromFile(
            Wide(WriteTestFile(MakeTestFolder("t0") + "/t0.txt", "IDSX_TIME_OFFSET_T0 \"0\"\n"))));
        ASSERT_TRUE(FindStringByKey(L"IDSX_TIME_OFFSET_T0", t0));
    }
    // With the offset switched on, the variable t becomes a bracketed difference: t minus the
    // symbol t0, or minus the offset's value. Switched off, the symbolic flag and the offset of 3
    // change nothing. The value is written with six significant digits and a small e, so 1234567.5
    // gives 1.23457e+06, whereas numbers stored in the tree print exactly.
    GTreeNodePtr tree = Tree("(* A t)");
    const struct {
        bool useTimeOffset, symbolic;
        double offset;
        std::wstring text;
    } cases[] = {
        {false, true, 3, L"A*t"},
        {false, false, 3, L"A*t"},
        {true, true, 3, L"A*(t-t" + t0 + L")"},
        {true, false, 3, L"A*(t-3)"},
        {true, false, 2.5e-5, L"A*(t-2.5e-05)"},
        {true, false, 1234567.5, L"A*(t-1.23457e+06)"},
    };
    for (const auto& c : cases) {
        std::wstring text;
        GetTreeAsString(tree.get(), text, true, c.useTimeOffset, c.symbolic, c.offset);
        EXPECT_EQ(text, c.text);
    }
    // In the user's form, too, the offset keeps its point under the decimal-comma preference.
    StCommaDecimalPoint comma;
    std::wstring text;
    GetTreeAsString(tree.get(), text, false, true, false, 0.5);
    EXPECT_EQ(text, L"A*(t-0.5)");
}

// The name reported is the localized one. An outer function wins over one nested in its argument,
// so (abs (round x)) gives abs. In the first case round, directly under the sum, wins over the abs
// inside sin. A tree without such a function leaves the caller's text as it was.
TEST(TreeNodePrint, NonDifferentiableFunctionName) {
    StReplaceKeyText localized(L"IDSX_round", L"redondear");
    const struct {
        const char* tree;
        const wchar_t* name;
    } cases[] = {
        {"(+ (sin (abs x)) (round x))", L"redondear"},
        {"(abs (round x))", L"abs"},
        {"(sin x)", L"unchanged"},
        {"(* (period x 1 2 3 4) (tanh x))", L"period"},
    };
    for (const auto& c : cases) {
        std::wstring name = L"unchanged";
        FindNonDifferentiableFunctionName(Tree(c.tree).get(), name);
        EXPECT_EQ(name, c.name) << c.tree;
    }
}
