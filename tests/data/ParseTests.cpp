// Parsing equations: the tokens, the grammar's precedence and the trees it builds, names as
// variable, coefficients and constants, the messages of failed parses, and texts from outside that
// must not crash, leak or hang the parser.

#include "TestDataHost.h"
#include "TestSupport.h"
#include "TreeNodeTests.h"

#include "core/GAppContext.h"
#include "core/GTextUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GEquationParser.h"
#include "data/GTreeNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The parse messages' keys, for as long as the installed resource files lack them.
const char kParseKeys[] = R"KEYS(IDSX_DEFAULT_EQ_VAR_SUB                "x"
IDSX_PARSE_TOKEN_ERROR                 "The equation cannot continue with ^0 here."
IDSX_PARSE_TOKEN_ERROR_SUB             "^0"
IDSX_PARSE_TOKEN_ERROR_MISSING_ARG     "The equation is incomplete: an argument, an operator or a parenthesis is missing."
IDSX_PARSE_FUNCTION_ERROR              "Check the arguments of ^0."
IDSX_PARSE_FUNCTION_ERROR_SUB          "^0"
IDSX_PARSE_FUNCTION_SYNTAX             "Its form is:\n"
IDSX_FUNCTION_DESCRIPTIONS_SPECIAL_CHAR "#"
IDSX_COMMA_PARAMETER_WARNING           "With a comma as decimal point, separate arguments with a semicolon (;)."
IDSX_sin_description                   "#sin(x)"
IDSX_sin_description_1                 "The sine of x."
IDSX_sum_description                   "#sum(column)"
IDSX_sum_description_1                 "The sum of the column's values."
IDSX_last_function_description         ""
)KEYS";

void EnsureParseKeys() {
    std::wstring text;
    if (FindStringByKey(L"IDSX_PARSE_TOKEN_ERROR", text))
        return;
    const std::string path = WriteTestFile(MakeTestFolder("parse_keys") + "/ParseKeys.txt", kParseKeys);
    ASSERT_TRUE(ReadStringsFromFile(Wide(path)));
}

std::string Number(double value) {
    std::ostringstream out;
    out.precision(17);
    out << value;
    return out.str();
}

// The tree as an S-expression: operators by their prefix heads (TreeNodeTests.h), functions as
// f<type>, leaves as name#type, numbers and columns with =value. A child whose parent link is wrong
// is marked "!parent".
std::string Dump(const GTreeNode* node) {
    if (node == nullptr)
        return "null";
    std::string head;
    if (const char* op = treetest::OperatorHead(node->m_nodeType))
        head = op;
    else if (node->m_nodeType == kNodeNumber || node->m_nodeType == kNodeColumn)
        return node->m_name + "=" + Number(node->m_value);
    else if (node->m_children.empty())
        return node->m_name + "#" + std::to_string(node->m_nodeType);
    else
        head = "f" + std::to_string(node->m_nodeType);
    std::string text = "(" + head;
    for (const GTreeNode* child : node->m_children)
        text += " " + Dump(child) + (child && child->m_parent != node ? "!parent" : "");
    return text + ")";
}

class ParseTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureParseKeys();
        gParseErrorText.clear();
    }

    // The dump of the parse, "null" when it failed.
    static std::string Parsed(const std::wstring& text) {
        GTreeNodePtr tree(ParseEquationString(text));
        return Dump(tree.get());
    }

    static std::string ParsedFunction(std::wstring text, const std::wstring& variable) {
        GTreeNodePtr tree(ParseFunctionEquation(text, variable));
        return Dump(tree.get());
    }

    GColumn* AddColumn(const std::wstring& name) {
        if (fSet == nullptr) {
            fSet = new GDataSet(&fWorld);
            fSet->m_setName = L"Run 1";
            fWorld.InsertObject(fSet);
        }
        auto* column = new GColumn(fSet);
        column->SetName(name, false);
        fSet->InsertObject(column);
        return column;
    }

    GDataWorld fWorld{nullptr};
    TestDataHost fHost;
    GDataSet* fSet = nullptr;
};

TEST_F(ParseTest, WorkedExampleBuildsItsTree) {
    std::wstring text = L"A * exp(-B * x) + !7.";
    EXPECT_EQ(ParsedFunction(text, L"x"), "(+ (* A#83 (f8 (* (neg B#84) x#89))) !7.=7)");
    EXPECT_TRUE(gParseErrorText.empty());
}

TEST_F(ParseTest, PrecedenceAndAssociativity) {
    const struct {
        const wchar_t* text;
        const char* tree;
    } cases[] = {
        {L"a-b-c", "(- (- a#83 b#84) c#85)"},
        {L"a^b^c", "(^ (^ a#83 b#84) c#85)"},
        {L"-a^b", "(neg (^ a#83 b#84))"},
        {L"2^-3^2", "(^ =2 (neg (^ =3 =2)))"},
        {L"-a*b", "(* (neg a#83) b#84)"},
        {L"a^-b", "(^ a#83 (neg b#84))"},
        {L"a+b*c", "(+ a#83 (* b#84 c#85))"},
        {L"a/b/c", "(/ (/ a#83 b#84) c#85)"},
        {L"a*b+c/d", "(+ (* a#83 b#84) (/ c#85 d#86))"},
        {L"(a+b)*c", "(* (par (+ a#83 b#84)) c#85)"},
        {L"--a", "(neg (neg a#83))"},
        {L"a--b", "(- a#83 (neg b#84))"},
        {L"((a))", "(par (par a#83))"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.text), c.tree) << std::string(c.text, c.text + wcslen(c.text));
}

TEST_F(ParseTest, TokensAndTheirLimits) {
    const struct {
        const wchar_t* text;
        const char* tree; // "null": a syntax error
    } cases[] = {
        {L".5", "=0.5"},
        {L"1e5", "=100000"},
        {L"1E+5", "=100000"},
        {L"1.5e-3", "=0.0015"},
        {L"007", "=7"},
        {L"2.", "null"},
        {L"1e", "null"},      // 1 followed by the name e
        {L"1e400*2", "null"}, // a number no double holds
        {L"2*1.5e309", "null"},
        {L"12abc", "null"}, // two operands
        {L"x[1]", "x[1]#83"},
        {L"\u00E9t\u00E9_2", "\xC3\xA9t\xC3\xA9_2#83"},
        {L"SIN(x)", "null"}, // function names match their case exactly
        {L"sin(x)", "(f5 x#89)"},
        {L"sin(1; 2)", "null"},
        {L"atan2(1, 2)", "(f14 =1 =2)"},
        {L"atan2(1; 2)", "(f14 =1 =2)"},
        {L"atan2(1)", "null"},
        {L"max2(1, sin(x))", "(f37 =1 (f5 x#89))"},
        {L"rate(a, b, c, d, e, f, g)", "(f52 a#83 b#84 c#85 d#86 e#87 f#88 g#-1)"},
        {L"period(1, 2, 3, 4, 5)", "(f94 =1 =2 =3 =4 =5)"},
        {L"#NAN", "=nan"},
        {L"x $ anything (", "x#89"},
        {L"!12.", "!12.=12"},
        {L"@12.", "@12.=12"},
        {L"!12+1", "null"},
        {L"!x", "null"},
        {L"+a", "null"},
        {L"a = b", "null"},
        {L"a\nb", "null"},
        {L"#COMMA atan2(1,5; 2)", "(f14 =1.5 =2)"},
        {L"#COMMA atan2(1,5)", "null"},
        {L"a b", "null"},
        {L"", "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.text), c.tree) << std::string(c.text, c.text + wcslen(c.text));
}

// Every built-in function is found by its English name (the block beside the localized names) and
// takes exactly its argument count.
TEST_F(ParseTest, EveryBuiltInFunctionParsesWithItsArgumentCount) {
    std::vector<int32_t> types;
    for (int32_t type = kNodeSin; type <= kNodeElectrophoresisInterpolate; ++type)
        types.push_back(type);
    types.push_back(kNodePeriod);
    types.push_back(kNodeAmplitude);
    const uint32_t localizedBase = GetStringIndexByKey(L"IDSX_sin");
    const uint32_t englishBase = GetStringIndexByKey(L"IDSX_sin_ENGLISH");
    for (int32_t type : types) {
        const std::wstring name =
            GetStringByIndex(englishBase + (GetStringIndexByKey(GetFunctionNameKey(type)) - localizedBase));
        const int32_t count = GetFunctionArgumentCount(type);
        std::wstring call = name + L"(1";
        for (int32_t i = 1; i < count; ++i)
            call += L", 1";
        GTreeNodePtr tree(ParseEquationString(call + L")"));
        ASSERT_TRUE(tree) << WideToUTF8String(call);
        EXPECT_EQ(tree->m_nodeType, type);
        EXPECT_EQ(tree->m_children.size(), static_cast<size_t>(count));
        EXPECT_EQ(ParseEquationString(call + L", 1)"), nullptr) << WideToUTF8String(call);
    }
}

TEST_F(ParseTest, NamesBecomeVariableCoefficientsOrConstants) {
    // The variable in either case; coefficients numbered in order of first appearance.
    EXPECT_EQ(ParsedFunction(L"A*t+T+B*A", L"t"), "(+ (+ (* A#83 t#89) T#89) (* B#84 A#83))");
    EXPECT_EQ(Parsed(L"X+x"), "(+ X#89 x#89)");
    // A seventh distinct coefficient stays unset and the tree is invalid.
    GTreeNodePtr seven(ParseEquationString(L"A * x^2 + B * x + C + D + E + F + G"));
    ASSERT_TRUE(seven);
    EXPECT_EQ(Dump(seven.get()),
              "(+ (+ (+ (+ (+ (+ (* A#83 (^ x#89 =2)) (* B#84 x#89)) C#85) D#86) E#87) F#88) G#-1)");
    bool valid = true;
    IsTreeValid(seven.get(), &valid);
    EXPECT_FALSE(valid);

    // "z" and an index below the constants' count names a constant; the document's first is pi.
    const double pi = fHost.GetMathConstants()[0].value;
    EXPECT_EQ(Parsed(L"z0*a"), "(* z0=" + Number(pi) + " a#84)"); // z0 still took a coefficient slot
    EXPECT_EQ(Parsed(L"z + z12"), "(+ z#83 z12#84)");
}

TEST_F(ParseTest, FunctionEquationsUseTheDocumentsPi) {
    fHost.AddMathConstant(L"g", 9.81, 1, L"m/s^2");
    const int32_t index = fHost.GetMathConstantIndex(GetStringByKey(L"IDSX_PI"));
    const std::string piNode =
        "z" + std::to_string(index) + "=" + Number(fHost.GetMathConstants()[index].value);

    std::wstring text = L"A * sin(" + GetStringByKey(L"IDSX_PI") + L" * x)";
    GTreeNodePtr tree(ParseFunctionEquation(text, L"x"));
    EXPECT_EQ(Dump(tree.get()), "(* A#83 (f5 (* " + piNode + " x#89)))");

    std::wstring swapped = GetStringByKey(L"IDSX_PI") + L" * A";
    EXPECT_EQ(ParsedFunction(swapped, L"x"), "(* " + piNode + " A#83)");
    // The text is normalised in place for the caller.
    std::wstring implied = L"2x";
    GTreeNodePtr product(ParseFunctionEquation(implied, L"x"));
    EXPECT_EQ(implied, L"2*x");
    EXPECT_EQ(Dump(product.get()), "(* =2 x#89)");
}

TEST_F(ParseTest, FailedParseLeavesItsMessageAndTheNextSucceeds) {
    const std::wstring missing = GetStringByKey(L"IDSX_PARSE_TOKEN_ERROR_MISSING_ARG");
    const std::wstring sinError =
        ReplaceAllInString(GetStringByKey(L"IDSX_PARSE_FUNCTION_ERROR"),
                           GetStringByKey(L"IDSX_PARSE_FUNCTION_ERROR_SUB"), L"sin");
    const std::wstring syntax = GetStringByKey(L"IDSX_PARSE_FUNCTION_SYNTAX");

    EXPECT_EQ(ParseEquationString(L"max2(1, sin(x + )"), nullptr);
    const std::wstring message = gParseErrorText;
    EXPECT_EQ(message.find(missing + L"\n\n" + sinError + L"\n" + syntax + L"sin("), 0u) << message;
    EXPECT_EQ(message.find(L"max2"), std::wstring::npos);
    EXPECT_EQ(message.find(GetStringByKey(L"IDSX_COMMA_PARAMETER_WARNING")), std::wstring::npos);

    // Nothing of the failed parse stays in play: function names, coefficients, nodes.
    EXPECT_EQ(Parsed(L"B + A"), "(+ B#83 A#84)");
    EXPECT_TRUE(gParseErrorText.empty());

    // A number no double holds is named as typed.
    EXPECT_EQ(ParseEquationString(L"1e400*2"), nullptr);
    EXPECT_EQ(gParseErrorText,
              ReplaceAllInString(GetStringByKey(L"IDSX_PARSE_NUMBER_BEYOND"), L"{NUMBER}", L"1e400"));
    EXPECT_FALSE(gParseErrorText.empty());

    // A function name without its parenthesis describes that function.
    EXPECT_EQ(ParseEquationString(L"sum + 1"), nullptr);
    EXPECT_NE(gParseErrorText.find(L"sum("), std::wstring::npos) << gParseErrorText;

    // With ',' as decimal point the comma warning follows.
    StCommaDecimalPoint comma;
    EXPECT_EQ(ParseEquationString(L"max2(1; sin(x + )"), nullptr);
    EXPECT_NE(gParseErrorText.find(L"\n" + GetStringByKey(L"IDSX_COMMA_PARAMETER_WARNING")),
              std::wstring::npos);
}

TEST_F(ParseTest, ErrorsAtTheEndLeaveNoMessage) {
    for (const wchar_t* text : {L"", L"2 +", L"sin(x", L"(a", L"   "}) {
        gParseErrorText = L"stale";
        EXPECT_EQ(ParseEquationString(text), nullptr);
        EXPECT_TRUE(gParseErrorText.empty());
    }
}

TEST_F(ParseTest, ColumnTokenErrorNamesTheColumn) {
    GColumn* time = AddColumn(L"Time");
    const std::wstring text = L"2 !" + std::to_wstring(time->GetID()) + L".";
    EXPECT_EQ(ParseEquationString(text), nullptr);
    const std::wstring expected =
        ReplaceAllInString(GetStringByKey(L"IDSX_PARSE_TOKEN_ERROR"),
                           GetStringByKey(L"IDSX_PARSE_TOKEN_ERROR_SUB"), L"\"Time\"");
    EXPECT_EQ(gParseErrorText, expected);
    // A reference to no column reads as a missing argument.
    EXPECT_EQ(ParseEquationString(L"2 !99999."), nullptr);
    EXPECT_EQ(gParseErrorText, GetStringByKey(L"IDSX_PARSE_TOKEN_ERROR_MISSING_ARG"));
}

TEST_F(ParseTest, CommaDecimalPointStateLastsOneParse) {
    {
        StCommaDecimalPoint comma;
        // The user's 1,5 is a number; a comma before a blank separates arguments.
        EXPECT_EQ(Parsed(L"atan2(1,5; 2)"), "(f14 =1.5 =2)");
        EXPECT_EQ(Parsed(L"atan2(1, 5)"), "(f14 =1 =5)");
        EXPECT_EQ(Parsed(L"atan2(1,5)"), "null");
    }
    EXPECT_EQ(Parsed(L"#COMMA 1,5"), "=1.5");
    EXPECT_EQ(Parsed(L"1,5"), "null");
}

TEST_F(ParseTest, LongTokensAndDeepNestingAreHandled) {
    const std::string longName(1000, 'k');
    EXPECT_EQ(Parsed(std::wstring(longName.begin(), longName.end()) + L" + 1"), "(+ " + longName + "#83 =1)");
    const std::wstring longColumn = L"!" + std::wstring(300, L'0') + L"7.";
    GTreeNodePtr column(ParseEquationString(longColumn));
    ASSERT_TRUE(column);
    EXPECT_EQ(column->m_name.size(), longColumn.size());
    EXPECT_EQ(Parsed(L"1" + std::wstring(5000, L'0')), "null"); // past what a double holds: refused
    EXPECT_EQ(Parsed(L"1" + std::wstring(300, L'0')), "=1.0000000000000001e+300");

    // A long flat sum grows the scanner's buffer; a long token crosses its 2048-byte boundary.
    std::wstring sum = L"1";
    for (int i = 0; i < 700; ++i)
        sum += L" + 1";
    GTreeNodePtr flat(ParseEquationString(sum));
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->m_nodeType, kNodeAdd);
    EXPECT_EQ(Parsed(std::wstring(2040, L' ') + L"abcdefghijklmnop"), "abcdefghijklmnop#83");

    // Nesting within the grammar's stack parses; deeper nesting fails cleanly (no leak, no crash).
    auto nested = [](int depth) { return std::wstring(depth, L'(') + L"x" + std::wstring(depth, L')'); };
    EXPECT_NE(Parsed(nested(kMaxTreeDepth - 1)), "null");
    EXPECT_EQ(ParseEquationString(nested(kMaxTreeDepth)), nullptr);
    EXPECT_EQ(ParseEquationString(nested(20000)), nullptr);
    EXPECT_FALSE(gParseErrorText.empty());
    EXPECT_EQ(ParseEquationString(std::wstring(20000, L'-') + L"x"), nullptr);
    EXPECT_EQ(Parsed(L"x"), "x#89");

    // A flat chain the grammar takes easily but whose tree is deeper than the walks over trees allow
    // is refused with a message.
    std::wstring chain = L"1";
    for (int i = 0; i < 5000; ++i)
        chain += L"+1";
    gParseErrorText.clear();
    EXPECT_EQ(ParseEquationString(chain), nullptr);
    EXPECT_EQ(gParseErrorText, GetStringByKey(L"IDSX_PARSE_TOO_DEEP"));
    EXPECT_EQ(Parsed(L"x"), "x#89");
}

TEST_F(ParseTest, OddBytesAreSyntaxErrors) {
    for (const char* text : {"a \" b", "a : b", "a < b", "\r", "a ? b", "2 # 3", "a , b", "a ; b", ". 5"}) {
        const std::wstring wide = UTF8ToWideString(text);
        EXPECT_EQ(ParseEquationString(wide), nullptr) << text;
    }
}

// Printing a parsed tree in stored form and parsing that gives the same tree.
TEST_F(ParseTest, StoredFormParsesBackToTheSameTree) {
    const wchar_t* equations[] = {
        L"A*x+B",
        L"A*exp(-B*x)+C",
        L"A*sin(B*x+C)+D",
        L"A/(1+x^B)",
        L"A*x^2+B*x+C",
        L"(a+b)*c",
        L"a+b*c",
        L"a--b",
        L"-(x)",
        L"2^-x",
        L"-a^b",
        L"2^-3^2",
        L"a-b-c",
        L"a-(b-c)",
        L"a/b/c",
        L"a/(b/c)",
        L"a^b^c",
        L"a^(b^c)",
        L"0.1+0.2",
        L"1.5e-3*x",
        L"6.02214076e23*A",
        L"1e-20+x",
        L"123456789012345678*x",
        L"0.30000000000000004",
        L"3.141592653589793*x",
        L"1/3",
        L"x*0.1234567890123",
        L"sqrt(abs(x))",
        L"ln(x)+log(x)",
        L"asin(x)+acos(x)+atan(x)",
        L"atan2(x, 1)",
        L"sinh(x)*cosh(x)/tanh(x)",
        L"tan(cos(x))",
        L"ceil(x)+floor(x)+round(x)",
        L"sum(x)/mean(x)",
        L"median(x)-stddev(x)",
        L"modulo(x, 3)",
        L"min2(a, b)+max2(a, b)",
        L"min(x)+max(x)",
        L"smoothAve(x)",
        L"smoothSG(x, 2)",
        L"derivative(x, a)",
        L"secondDerivativeSG(x, a)",
        L"derivativeTimeShift(x, a)",
        L"integral(x, a)",
        L"delta(x)",
        L"rate(a, b, c, d, e, f, 1)",
        L"numRows(x)",
        L"step(1, 2, 3, 4, 5)",
        L"randInt(1, 6, 10)",
        L"randReal(0, 1, 10)",
        L"subset(x, 2, 5)",
        L"constant(2, 10)",
        L"AND(a, b)+OR(a, b)+XOR(a, b)+NOT(a)",
        L"interpolate(x)+integer(x)",
        L"GreatCircleDistance(a, b)",
        L"StraightLineDistance(a, b, c)",
        L"period(x, a, b, c, d)",
        L"amplitude(x, a, b, c, d)",
        L"CountEventsOverTimeX(a, b, c)",
        L"BlockedToUnblocked(a, b, c)",
        L"PendulumPeriod(a, b)",
        L"collapseIndirect(a, b)",
        L"systolic(a, b)+diastolic(a, b)",
        L"exp(-(x-a)^2/(2*b^2))",
        L"---x",
        L"((((x))))",
    };
    size_t checked = 0;
    for (const wchar_t* equation : equations) {
        const std::string label(equation, equation + wcslen(equation));
        GTreeNodePtr first(ParseEquationString(equation));
        ASSERT_TRUE(first) << label;
        std::wstring stored;
        GetTreeAsString(first.get(), stored, true, false, true, 0);
        GTreeNodePtr second(ParseEquationString(stored));
        EXPECT_EQ(Dump(second.get()), Dump(first.get()))
            << label << " printed as " << std::string(stored.begin(), stored.end());
        ++checked;
    }
    EXPECT_GE(checked, 50u);
}

} // namespace

TEST_F(ParseTest, ReleasingParseNodesPassesOverEmptyEntries) {
    EXPECT_EQ(ParseEquationString(L"1 + sin(x + )"), nullptr);
    EXPECT_TRUE(GetParseNodeList().empty());
    EXPECT_EQ(GetParseResult(), nullptr);

    // A list with holes: only the nodes present are deleted (the sanitizer sees any leak or double
    // delete), then the list is empty and the result none.
    GetParseNodeList() = {nullptr, MakeNumberNode(1, "1"), nullptr, MakeNumberNode(2, "2")};
    ReleaseParseNodes();
    EXPECT_TRUE(GetParseNodeList().empty());
    EXPECT_EQ(GetParseResult(), nullptr);

    // The next parse starts with an empty list and builds a fresh tree.
    EXPECT_EQ(Parsed(L"x * 2"), "(* x#89 =2)");
}
