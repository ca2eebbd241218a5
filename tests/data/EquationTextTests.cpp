// Equation text conversion: quoted column names and function names set aside behind placeholders,
// the user's and the stored decimal separator, and the normalising of function equations.

#include "TestDataHost.h"
#include "TestSupport.h"

#include "core/GAppContext.h"
#include "core/GTextUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GEquationText.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

namespace {

std::string Narrow(const std::wstring& text) {
    return WideToUTF8String(text);
}

// Gives each test a fresh world to fill with data sets and columns, whose names are what the
// conversion looks for, and a host for the settings it reads.
class EquationTextTest : public ::testing::Test {
protected:
    // The world is given the set as a raw pointer and nothing here deletes it.
    GDataSet* AddSet(const std::wstring& name) {
        auto* set = new GDataSet(&fWorld);
        set->m_setName = name;
        fWorld.InsertObject(set);
        return set;
    }

    // Call order matters: placeholder numbers follow the order in which columns were inserted.
    void AddColumn(GDataSet* set, const std::wstring& name) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        set->InsertObject(column);
    }

    // Declared before the host, so it is destroyed after it.
    GDataWorld fWorld{nullptr};
    TestDataHost fHost;
};

TEST_F(EquationTextTest, ColumnNamesGoBehindPlaceholdersAndComeBack) {
    const std::wstring sep = GetStringByKey(L"IDSX_SEPARATOR");
    GDataSet* run1 = AddSet(L"Run 1");
    AddColumn(run1, L"Time");
    AddColumn(run1, L"T.1");
    GDataSet* run2 = AddSet(L"Run 2");
    AddColumn(run2, L"Time");

    std::wstring text = L"\"Time\"*2+\"Run 2" + sep + L"Time\"-\"T.1\"";
    const std::wstring original = text;
    std::vector<std::wstring> names;
    // The numbers are positions in names, which lists the bare names of Run 1 first (0 and 1) and
    // then the qualified names of both sets (2 to 4). Time of Run 2 is therefore 4.
    EXPECT_EQ(ReplaceColumnNames(text, &names, true), L"\";0\"*2+\";4\"-\";1\"");
    EXPECT_EQ(text, L"\";0\"*2+\";4\"-\";1\"");
    const std::vector<std::wstring> expected = {L"\"Time\"", L"\"T.1\"", L"\"Run 1" + sep + L"Time\"",
                                                L"\"Run 1" + sep + L"T.1\"", L"\"Run 2" + sep + L"Time\""};
    EXPECT_EQ(names, expected);
    // Restoring needs the list filled by the same call, as a placeholder holds nothing but a
    // position.
    EXPECT_EQ(RestoreColumnNames(text, names), original);

    // Without placeholders every known quoted name is removed.
    std::wstring removed = original;
    EXPECT_EQ(ReplaceColumnNames(removed, nullptr, false), L"*2+-");
}

TEST_F(EquationTextTest, PlaceholderOneIsNotInsidePlaceholderTen) {
    std::vector<std::wstring> names;
    std::wstring text;
    // The names run upwards and the placeholders downwards, so a mix-up of 1 with 10 or 11 would
    // show in the text.
    for (size_t i = 0; i < 12; ++i) {
        names.push_back(L"\"c" + std::to_wstring(i) + L"\"");
        text += MakeColumnNamePlaceholder(11 - i) + L"+";
    }
    const std::wstring restored = RestoreColumnNames(text, names);
    EXPECT_EQ(Narrow(restored),
              "\"c11\"+\"c10\"+\"c9\"+\"c8\"+\"c7\"+\"c6\"+\"c5\"+\"c4\"+\"c3\"+\"c2\"+\"c1\"+\"c0\"+");
    // Function placeholders carry "?" where column placeholders carry ";", so the two kinds cannot
    // be taken for each other.
    EXPECT_EQ(MakeFunctionNamePlaceholder(10), L"\"?10\"");
}

TEST_F(EquationTextTest, FunctionNamesAreProtectedLongestFirst) {
    const std::vector<std::wstring> names = GetBuiltInFunctionNames();
    // The built-ins are the strings from the sin key up to, but not including, the last_function
    // key, so the order of those keys matters.
    ASSERT_EQ(names.size(), GetStringIndexByKey(L"IDSX_last_function") - GetStringIndexByKey(L"IDSX_sin"));
    for (size_t i = 0; i < names.size(); ++i) {
        // The opening parenthesis is part of the name; a word without it, such as the sinh at the
        // end of the text below, is not a call and stays.
        EXPECT_EQ(names[i].back(), L'(');
        if (i > 0)
            EXPECT_GE(names[i - 1].size(), names[i].size());
    }
    // asin( is set aside whole, not as a followed by sin(.
    const std::wstring text = L"asin(x)+sin(max2(x, 2))-sinh";
    const std::wstring protectedText = ProtectFunctionNames(text);
    EXPECT_EQ(protectedText.find(L"sin("), std::wstring::npos);
    // A leftover a before a quote would mean that asin( had been split.
    EXPECT_EQ(protectedText.find(L"a\""), std::wstring::npos);
    EXPECT_NE(protectedText.find(L"-sinh"), std::wstring::npos);
    EXPECT_EQ(RestoreFunctionNames(protectedText), text);
}

TEST_F(EquationTextTest, FixupMakesImpliedProductsExplicit) {
    // The variable tells a product from a name: Bx becomes B*x when x is the variable, yet the
    // argument in sin(Bx) is left alone. x(x+1) is a product while exp( stays a call. Runs of dots
    // vanish, and an argument comma gets one blank unless it has one.
    const struct {
        const wchar_t* text;
        const wchar_t* variable;
        const wchar_t* fixed;
    } cases[] = {
        {L"2x", L"x", L"2*x"},
        {L"Ax^2+Bx+C", L"x", L"A*x^2+B*x+C"},
        {L"2(x+1)", L"x", L"2*(x+1)"},
        {L"x(x+1)", L"x", L"x*(x+1)"},
        {L"sin(Bx)", L"x", L"sin(Bx)"},
        {L"A*exp(-B*x)", L"x", L"A*exp(-B*x)"},
        {L"2t+3T", L"Time", L"2*t+3*T"},
        {L"a...b", L"x", L"ab"},
        {L"max2(a,b)", L"x", L"max2(a, b)"},
        {L"max2(a, b)", L"x", L"max2(a, b)"},
        {L"2", L"", L"2"},
        {L"", L"x", L""},
        // An operand after an operator and blanks takes no "*" (which would make "* *x").
        {L"A * x + B", L"x", L"A * x + B"},
        {L"A * (x + 1)", L"x", L"A * (x + 1)"},
        {L" x", L"x", L" x"},
        {L"2 x", L"x", L"2 *x"},
        {L"a (x)", L"x", L"a *(x)"},
    };
    // The text is changed in place, hence the copy.
    for (const auto& c : cases) {
        std::wstring text = c.text;
        FixupEquationString(&text, c.variable);
        EXPECT_EQ(Narrow(text), Narrow(c.fixed)) << Narrow(c.text);
    }
}

TEST_F(EquationTextTest, DecimalSeparatorsBetweenForms) {
    GDataSet* run = AddSet(L"Run 1");
    // The dot in this name must survive every conversion, since quoted names are not numbers.
    AddColumn(run, L"T.1");
    // With "." the forms agree.
    EXPECT_EQ(LocalizeEquationString(L"1.5*max2(a, 2.25)"), L"1.5*max2(a, 2.25)");
    EXPECT_EQ(DelocalizeEquationString(L"1.5*max2(a, 2.25)"), L"1.5*max2(a, 2.25)");

    // With "," the numbers shown keep the point (a formula's comma separates arguments); a number
    // typed with the comma still reads.
    StCommaDecimalPoint comma;
    EXPECT_EQ(LocalizeEquationString(L"1.5*\"T.1\"+max2(a, 2.25)"), L"1.5*\"T.1\"+max2(a, 2.25)");
    // A comma directly between digits is a decimal separator, while one followed by a blank
    // separates arguments: "2,25" becomes 2.25 but "a, 2" keeps its comma.
    EXPECT_EQ(DelocalizeEquationString(L"1,5*\"T.1\"+max2(a, 2,25)"), L"1.5*\"T.1\"+max2(a, 2.25)");
    EXPECT_EQ(DelocalizeEquationString(L"max2(1, 2);a,b"), L"max2(1, 2);a,b");
    std::wstring fixed = L"max2(a,b)";
    FixupEquationString(&fixed, L"x");
    // No blank is added after the comma while the comma is the decimal separator.
    EXPECT_EQ(fixed, L"max2(a,b)");
}

TEST_F(EquationTextTest, SavingWithTheUsersDecimalPointReadsCommas) {
    // This flag alone makes the comma count as a decimal separator; no comma locale is set here.
    fHost.savingWithUserDecimalPoint = true;
    EXPECT_EQ(DelocalizeEquationString(L"1,5+a, b"), L"1.5+a, b");
    std::wstring fixed = L"max2(a,b)";
    FixupEquationString(&fixed, L"x");
    EXPECT_EQ(fixed, L"max2(a,b)");
}

} // namespace
