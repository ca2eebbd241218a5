// Checks of equation text, validation of calculated-column definitions and the handheld unit's
// equation shapes.

#include "ColumnCommandsTestWorld.h"
#include "TestSupport.h"

#include "core/GTextUtils_Resources.h"
#include "data/GCalcColumnOXFunctionDefinitions.h"
#include "data/GCalcColumnValidation.h"
#include "data/GEquationChecks.h"
#include "data/SCalcColumnDlgOptions.h"

#include <gtest/gtest.h>

namespace {

using columns_test::CommandWorld;

// Expected texts come from the same string table as the messages, so a changed wording does not
// break the tests.
std::wstring Key(const wchar_t* key) {
    return GetStringByKey(key);
}

// The placeholder is a string resource too, so both the text and the part to be replaced are
// looked up by key before the value goes in.
std::wstring With(const wchar_t* key, const wchar_t* sub, const std::wstring& value) {
    return ReplaceAllInString(Key(key), Key(sub), value);
}

// Two runs that share Time and Position. Speed exists in Run 2 alone, which lets a test ask for a
// name that is free in the destination but taken in the other run.
class EquationCheckTest : public ::testing::Test {
protected:
    EquationCheckTest() {
        run1 = w.NewSet(L"Run 1");
        run2 = w.NewSet(L"Run 2");
        w.AddColumn(run1, L"Time", {0, 1, 2});
        w.AddColumn(run1, L"Position", {0, 1, 2});
        w.AddColumn(run2, L"Time", {0, 1});
        w.AddColumn(run2, L"Position", {0, 1});
        w.AddColumn(run2, L"Speed", {0, 1});
    }
    CommandWorld w;
    GDataSet* run1 = nullptr;
    GDataSet* run2 = nullptr;
};

TEST_F(EquationCheckTest, EquationTextChecksNameTheFirstProblem) {
    // An empty message means the equation is accepted. With one closing parenthesis too many, the
    // message ends with the text up to and including it; with an opening one left over, it ends
    // with a lone "(".
    struct Case {
        std::wstring text, message;
    } cases[] = {
        {L"", Key(L"IDSX_EXPRESSION_IS_EMPTY")},
        {L"\"Time\" + \"Pos", Key(L"IDSX_UNMATCHED_QUOTE") + L"\""},
        {L"(\"Time\"+1))", Key(L"IDSX_MISMATCHED_PAREN") + L"(\"Time\"+1))"},
        {L"((\"Time\")", Key(L"IDSX_MISMATCHED_PAREN") + L"("},
        {L"\"Nothing\" * 2",
         With(L"IDSX_ERROR_IN_EXPRESSION_STRING", L"IDSX_ERROR_IN_EXPRESSION_STRING_SUB1", L"Nothing")},
        {L"\"Run 1|Position\" * (2)", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateEquationString(c.text), c.message) << c.text;
    // The parenthesis stands inside a quoted column name and so does not count as open.
    EXPECT_EQ(CheckParentheses(L"\"x(1\" + 1"), L"");
    EXPECT_EQ(ValidateFunctionEquationString(L"", L"x"), Key(L"IDSX_EXPRESSION_IS_EMPTY"));
    // The second argument names the variable. abs is refused although x is present, since it can't
    // be differentiated everywhere.
    EXPECT_EQ(ValidateFunctionEquationString(L"2*abs(x)", L"x"),
              With(L"IDSX_NON_DIFF_FUNCTION", L"IDSX_NON_DIFF_FUNCTION_SUB", L"abs"));
    EXPECT_EQ(ValidateFunctionEquationString(L"A+B", L"x"),
              With(L"IDSX_NO_VARIABLE", L"IDSX_NO_VARIABLE_SUB", L"x"));
    // A and B are accepted as free names here, while in the case before, an equation of nothing
    // but such names failed for lack of the variable.
    EXPECT_EQ(ValidateFunctionEquationString(L"A*x+B", L"x"), L"");
}

TEST_F(EquationCheckTest, ColumnNamesOfferNothingThatDependsOnTheColumnDefined) {
    EXPECT_TRUE(GetColumnNames({}, {}).empty());
    // Double is computed from Position. Offering it while Position is being defined would allow a
    // circle, so it must be missing along with Position itself; Time depends on neither and stays
    // on offer.
    GColumn* calc = w.AddCalcColumn(run1, L"Double", L"\"Position\" * 2");
    GColumn* position = run1->GetColumnByName(L"Position");
    const std::vector<std::wstring> names = GetColumnNames({position->GetID()}, {});
    EXPECT_NE(std::find(names.begin(), names.end(), L"Run 1|Time"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), L"Run 1|Position"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), L"Run 1|Double"), names.end()) << calc->GetID();
}

TEST_F(EquationCheckTest, DefinitionsAreCheckedInEveryDataSetTheyLiveIn) {
    GDataSet* run3 = w.NewSet(L"Run 3");
    w.AddColumn(run3, L"Position", {0, 1});
    // B is computed from A, so the last case, which redefines A by means of B, closes a circle. It
    // lies in Run 3 although the destination given is Run 1.
    GColumn* a = w.AddCalcColumn(run3, L"A", L"\"Position\" + 1");
    w.AddCalcColumn(run3, L"B", L"\"A\" * 2");
    struct Case {
        const char* what;
        // True for a change to the existing column A, false for the definition of a new column.
        bool edit;
        std::wstring name, shortName, equation;
        std::vector<int> answers; // message boxes and questions
        int32_t result;
        // Empty when no message box may appear.
        std::wstring message;
    } cases[] = {
        {"valid", false, L"V", L"V", L"\"Position\" * 2", {}, kCalcDefinitionValid, L""},
        {"taken in a similar data set",
         false,
         L"Speed",
         L"S",
         L"\"Position\"",
         {},
         kCalcDefinitionBadName,
         With(L"IDSX_NAMES_MUST_BE_UNIQUE_ERROR", L"IDSX_NAMES_MUST_BE_UNIQUE_ERROR_SUB", L"Speed")},
        {"empty name", false, L"", L"", L"1", {}, kCalcDefinitionBadName, Key(L"IDSX_EMPTY_NAME_ERROR")},
        {"short name declined",
         false,
         L"V",
         L"Vel",
         L"1",
         {-9},
         kCalcDefinitionShortNameDeclined,
         Key(L"IDSX_SHORT_NAME_TOO_LONG")},
        {"a bare name",
         false,
         L"V",
         L"V",
         L"A * \"Position\"",
         {},
         kCalcDefinitionBadEquation,
         With(L"IDSX_ERROR_IN_EXPRESSION_STRING", L"IDSX_ERROR_IN_EXPRESSION_STRING_SUB1", L"A")},
        // An equation that does not parse says what it cannot go on with and where.
        {"two numbers",
         false,
         L"V",
         L"V",
         L"12 34 + 5",
         {},
         kCalcDefinitionBadEquation,
         With(L"IDSX_PARSE_TOKEN_ERROR_AT", L"IDSX_PARSE_TOKEN_ERROR_SUB", L"34") + L"12 34"},
        {"an operator twice",
         false,
         L"V",
         L"V",
         L"\"Position\" * * 2",
         {},
         kCalcDefinitionBadEquation,
         With(L"IDSX_PARSE_TOKEN_ERROR_AT", L"IDSX_PARSE_TOKEN_ERROR_SUB", L"*") + L"\"Position\" * *"},
        {"a column after a number",
         false,
         L"V",
         L"V",
         L"2 \"Position\" + 1",
         {},
         kCalcDefinitionBadEquation,
         With(L"IDSX_PARSE_TOKEN_ERROR_AT", L"IDSX_PARSE_TOKEN_ERROR_SUB", L"\"Position\"") +
             L"2 \"Position\""},
        {"cut short",
         false,
         L"V",
         L"V",
         L"\"Position\" +",
         {},
         kCalcDefinitionBadEquation,
         Key(L"IDSX_PARSE_END_ERROR_AT") + L"\"Position\" +"},
        // A number no double holds in every row leaves the column empty: said and refused; an
        // equation that overflows only in some rows is kept.
        {"overflows in every row",
         false,
         L"V",
         L"V",
         L"1e308*10",
         {},
         kCalcDefinitionBadEquation,
         Key(L"IDSX_CALC_EQUATION_BEYOND")},
        {"overflows in some rows",
         false,
         L"V",
         L"V",
         L"1e308*\"Position\"*10",
         {},
         kCalcDefinitionValid,
         L""},
        {"beyond a column in every row",
         false,
         L"V",
         L"V",
         L"1e200",
         {},
         kCalcDefinitionBadEquation,
         Key(L"IDSX_CALC_EQUATION_BEYOND")},
        {"beyond a column negated",
         false,
         L"V",
         L"V",
         L"-1e307*10",
         {},
         kCalcDefinitionBadEquation,
         Key(L"IDSX_CALC_EQUATION_BEYOND")},
        {"the largest a column keeps", false, L"V", L"V", L"1e99", {}, kCalcDefinitionValid, L""},
        {"circular columns",
         true,
         L"A",
         L"A",
         L"\"B\" + 1",
         {},
         kCalcDefinitionBadEquation,
         ReplaceAllInString(
             With(L"IDSX_CIRCULAR_COLUMNS_IN_EXPRESSION", L"IDSX_CIRCULAR_COLUMNS_IN_EXPRESSION_SUB1", L"A"),
             Key(L"IDSX_CIRCULAR_COLUMNS_IN_EXPRESSION_SUB2"), L"Run 3")},
    };
    // How the number cases differ: 1e308*10 is too large for a double, while -1e307*10 fits a
    // double but not a column, as does 1e200. With "Position" as a factor, row 0 gives 1e308*0*10
    // = 0, so at least one row has a value and the equation is kept.
    for (const Case& c : cases) {
        SCalcColumnDlgOptions options;
        options.m_bEdit = c.edit;
        options.m_name = c.name;
        options.m_shortName = c.shortName;
        options.m_equation = c.equation;
        options.m_destinationDataSetID = run1->GetID();
        if (c.edit)
            options.m_editedColumnIDs = {a->GetID()};
        // Created anew for each case, so the recorded requests belong to this case alone. Only the
        // short name case supplies an answer; the others are decided without one.
        StScriptMessageBoxes boxes(std::deque<int>(c.answers.begin(), c.answers.end()));
        EXPECT_EQ(ValidateCalcColumnMultiDlgOptions(options), c.result) << c.what;
        std::vector<std::wstring> messages;
        // For an equation that does not parse, the expected text names the token that could not
        // follow and then quotes the equation up to and including it: "12 34 + 5" is reported with
        // 34 and "12 34".
        for (const SMessageBoxRequest& request : boxes.Requests())
            messages.push_back(request.message);
        // The complete lists are compared, so a second box for the same mistake would fail as well
        // as a missing one.
        EXPECT_EQ(messages,
                  c.message.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.message})
            << c.what;
    }
}

// Stopped inside a function's arguments, the message goes on with that function's form.
TEST_F(EquationCheckTest, AnEquationStoppedInAFunctionSaysWhereAndTheFunctionsForm) {
    SCalcColumnDlgOptions options;
    options.m_name = options.m_shortName = L"V";
    // Parsing stops at the 2, which follows the column inside sin's arguments with neither a
    // separator nor an operator between them.
    options.m_equation = L"1 + sin(\"Position\" 2) * 3";
    options.m_destinationDataSetID = run1->GetID();
    StScriptMessageBoxes boxes;
    EXPECT_EQ(ValidateCalcColumnMultiDlgOptions(options), kCalcDefinitionBadEquation);
    // Ends the test when the count is wrong, because the next line takes the first entry.
    ASSERT_EQ(boxes.Requests().size(), 1u);
    const std::wstring& message = boxes.Requests()[0].message;
    const std::wstring first =
        With(L"IDSX_PARSE_TOKEN_ERROR_AT", L"IDSX_PARSE_TOKEN_ERROR_SUB", L"2") + L"1 + sin(\"Position\" 2";
    // Just the beginning is compared, since the part about the function follows it.
    EXPECT_EQ(message.substr(0, first.size()), first);
    EXPECT_NE(message.find(With(L"IDSX_PARSE_FUNCTION_ERROR", L"IDSX_PARSE_FUNCTION_ERROR_SUB", L"sin")),
              std::wstring::npos)
        << message;
}

// Matching works on the text alone, so no data world is set up and the column names need not
// exist.
TEST(HandheldDefinitions, EquationShapesNameTheHandheldFunction) {
    struct Case {
        std::wstring equation;
        std::wstring name; // empty: no fit
        std::vector<std::wstring> columns;
        // Numbers in the order in which they stand in the equation, with their signs:
        // 2*sin(3*"t"+1)+4 gives {2, 3, 1, 4}, and -2*"X"+-3 gives {-2, -3}.
        std::vector<double> coefficients;
        std::vector<std::wstring> parameters;
    } cases[] = {
        {L"\"Temp\"+5", L"XaddA()", {L"Temp"}, {5}, {}},
        {L"5 + \"Temp\"", L"XaddA()", {L"Temp"}, {5}, {}},
        {L"5-\"Temp\"", L"", {}, {}, {}},
        {L" \"Temp\"+5", L"", {}, {}, {}},
        {L"2.5/\"X\"", L"AdivX()", {L"X"}, {2.5}, {}},
        {L"k/\"X\"", L"AdivX()", {L"X"}, {}, {L"k"}},
        {L"1.5e-3*\"X\"", L"XdotA()", {L"X"}, {0.0015}, {}},
        {L"-2*\"X\"+-3", L"AdotXaddB()", {L"X"}, {-2, -3}, {}},
        {L"2*\"X\"^2+3*\"X\"+1", L"QUADRATIC()", {L"X"}, {2, 3, 1}, {}},
        {L"2*\"X\"^2+3*\"Y\"+1", L"", {}, {}, {}},
        {L"2*sin(\"Angle\")", L"AsinX()", {}, {2}, {L"Angle"}},
        {L"2*sin(3*\"t\"+1)+4", L"DaddAsinBdotXaddC()", {L"t"}, {2, 3, 1, 4}, {L"sin"}},
        {L"3*10^\"X\"", L"Adot10powX()", {L"X"}, {3}, {}},
        {L"3*10 ^ \"X\"", L"", {}, {}, {}},
        {L"log(100/\"X\")", L"log100divX()", {L"X"}, {}, {}},
        {L"integral(\"Time\", \"Velocity\")", L"integral()", {L"Time", L"Velocity"}, {}, {}},
        {L"stepColumnBased(\"X\", 1, k, 2, 3)", L"stepColumnBased()", {L"X"}, {1, 2, 3}, {L"k"}},
        {L"\"X\"+\"Y\"", L"XaddY()", {L"X", L"Y"}, {}, {}},
        {L"", L"", {}, {}, {}},
    };
    // The shapes are strict about form: blanks around + are accepted in 5 + "Temp", but a leading
    // blank or blanks around ^ mean no fit. The quadratic shape wants the same column in both
    // places, so a mix of X and Y is refused.
    for (const Case& c : cases) {
        // A fresh record for each case, so a text that does not fit has to leave its name and
        // lists empty.
        SCalcFunctionRecord record;
        // The record is optional: a null pointer gives the same answer without the details.
        EXPECT_EQ(MatchOXDefinition(c.equation, nullptr), !c.name.empty()) << c.equation;
        EXPECT_EQ(MatchOXDefinition(c.equation, &record), !c.name.empty()) << c.equation;
        EXPECT_EQ(record.m_functionName, c.name) << c.equation;
        EXPECT_EQ(record.m_columnNames, c.columns) << c.equation;
        EXPECT_EQ(record.m_coefficients, c.coefficients) << c.equation;
        EXPECT_EQ(record.m_userParameterNames, c.parameters) << c.equation;
    }
    // A match the engine abandons for its complexity counts as no fit.
    EXPECT_FALSE(
        MatchOXDefinition(L"\"" + std::wstring(20000, L'a') + L" " + std::wstring(20000, L'-'), nullptr));
}

} // namespace
