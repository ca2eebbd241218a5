// The user-equation dialog logic over the in-memory control store.

#include "TestApplication.h"
#include "TestSupport.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/analysis/GCustomCurveFitDlg.h"
#include "dialogs/analysis/SCustomCurveFitRecord.h"

#include <gtest/gtest.h>

namespace {

using C = GCustomCurveFitDlg;

// Expected messages are looked up by key, so the tests compare against the program's own strings
// and not against copies of their wording.
std::wstring Key(const wchar_t* key) {
    return GetStringByKey(key);
}
// The placeholder is itself a string looked up by key, so the template and the mark to be replaced
// both come from the string table.
std::wstring With(const wchar_t* key, const wchar_t* placeholder, const std::wstring& value) {
    return ReplaceAllInString(Key(key), Key(placeholder), value);
}

class CustomCurveFitDialog : public ::testing::Test {
protected:
    // Only the three controls these tests read or set are added to the store.
    CustomCurveFitDialog() : fDialog(OSNewDialogStore()) {
        for (int32_t id : {C::kFunctionFormLabel, C::kEquationEdit, C::kDescriptionEdit})
            OSAddControl(fDialog, id, EControlKind::kText);
        // The members are the equation, the variable name and the description, in that order.
        fRecord = {L"y = A*x^2+B", L"x", L"Parabola"};
    }
    // The body runs before the members are destroyed, so the store goes while fDlg and
    // fApplication still exist.
    ~CustomCurveFitDialog() override { OSDeleteDialogStore(fDialog); }
    // Dereferences the result unchecked, so it may only be asked for the ids added in the
    // constructor.
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }

    TestApplication fApplication; // the data world the equation checks read column names from
    SPlatformDialog* fDialog;
    SCustomCurveFitRecord fRecord;
    GCustomCurveFitDlg fDlg;
};

} // namespace

TEST_F(CustomCurveFitDialog, TheEquationSplitsAtItsFirstEquals) {
    // The label takes the text up to and including the first equals sign and the edit takes the
    // rest unchanged, with its leading space. "y(x)=A*x=B==C" gives "y(x)=" and "A*x=B==C";
    // without an equals sign the label is empty and the whole text can be edited.
    struct Case {
        const wchar_t* equation;
        const wchar_t* label;
        const wchar_t* edit;
    } cases[] = {
        {L"y = A*x^2+B", L"y =", L" A*x^2+B"},
        {L"A*x+B", L"", L"A*x+B"},
        {L"y(x)=A*x=B==C", L"y(x)=", L"A*x=B==C"},
        {L"=A*x", L"=", L"A*x"},
        {L"y=", L"y=", L""},
    };
    // One store serves all cases, so Initialize must also overwrite what the previous case left:
    // the second case expects an empty label after "y =".
    for (const Case& c : cases) {
        fRecord.m_equation = c.equation;
        fDlg.Initialize(fDialog, &fRecord);
        EXPECT_EQ(Control(C::kFunctionFormLabel).text, c.label) << c.equation;
        EXPECT_EQ(Control(C::kEquationEdit).text, c.edit) << c.equation;
        EXPECT_EQ(Control(C::kDescriptionEdit).text, L"Parabola");
    }
}

TEST_F(CustomCurveFitDialog, OKRefusesWithTheFirstCheckThatFails) {
    // An expression of dots alone counts as empty. For an unclosed parenthesis the message is
    // followed by the text up to and including it, "A*(" for "A*(x+B". A to G are seven
    // coefficients and are refused. The variable is the one named in the record, so "A*x+B" is
    // refused for t.
    struct Case {
        const wchar_t* typed;
        const wchar_t* variable;
        std::wstring message; // empty: accepted
    } cases[] = {
        {L"", L"x", Key(L"IDSX_EXPRESSION_IS_EMPTY")},
        {L"...", L"x", Key(L"IDSX_EXPRESSION_IS_EMPTY")},
        {L"A*\"Time\"+x", L"x", Key(L"IDSX_FUNCTION_SHOULD_NOT_HAVE_QUOTES")},
        {L"A*(x+B", L"x", Key(L"IDSX_MISMATCHED_PAREN") + L"A*("},
        {L"A*x+*", L"x", Key(L"IDSX_GENERAL_PARSER_ERROR")},
        {L"A*x+B+C+D+E+F+G", L"x", Key(L"IDSX_TOO_MANY_COEFFICIENTS")},
        {L"A*abs(x)", L"x", With(L"IDSX_NON_DIFF_FUNCTION", L"IDSX_NON_DIFF_FUNCTION_SUB", L"abs")},
        {L"A*t+B", L"x", With(L"IDSX_NO_VARIABLE", L"IDSX_NO_VARIABLE_SUB", L"x")},
        {L"A*x+B", L"t", With(L"IDSX_NO_VARIABLE", L"IDSX_NO_VARIABLE_SUB", L"t")},
        {L"A*t^2+B", L"t", L""},
        {L"A*x^2+B*x+C", L"x", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fRecord.m_variableName = c.variable;
        fDlg.Initialize(fDialog, &fRecord);
        // Typing comes after Initialize, which fills the controls from the record and would
        // overwrite it.
        OSSetControlText(fDialog, C::kEquationEdit, c.typed);
        OSSetControlText(fDialog, C::kDescriptionEdit, L"Mine");
        // Focus starts away from the equation, so that a refusal has to move it there and an
        // accepted OK is seen to leave it alone.
        OSSetFocus(fDialog, C::kDescriptionEdit);
        StScriptMessageBoxes boxes;
        const bool accepted = fDlg.OnOK();
        EXPECT_EQ(accepted, c.message.empty());
        // The record holds what was typed either way; the caller reads it only after OK.
        EXPECT_EQ(fRecord.m_equation, c.typed);
        EXPECT_EQ(fRecord.m_description, L"Mine");
        if (accepted) {
            EXPECT_TRUE(boxes.Requests().empty());
            EXPECT_EQ(OSFocusedControl(fDialog), C::kDescriptionEdit);
        } else {
            // Stops the test before the next line indexes an empty list.
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].message, c.message);
            EXPECT_EQ(OSFocusedControl(fDialog), C::kEquationEdit);
        }
    }
}

TEST_F(CustomCurveFitDialog, ThroughItsLauncherCancelKeepsTheRecordAndHelpOpensItsPage) {
    // A copy to compare with, since the dialog edits fRecord itself through the pointer it is
    // given.
    const SCustomCurveFitRecord entry = fRecord;
    // Cancel runs first: the OK pass changes fRecord, which would then no longer match the copy.
    for (bool confirm : {false, true}) {
        // Stands in for the platform dialog: it gets the dialog's name and a pointer to the
        // record, drives a dialog of its own over the fixture's store and returns whether the user
        // confirmed.
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            auto* edited = std::any_cast<SCustomCurveFitRecord*>(record);
            GCustomCurveFitDlg dlg;
            dlg.Initialize(fDialog, edited);
            OSSetControlText(fDialog, C::kEquationEdit, L"A*exp(-B*x)");
            dlg.OnHelp();
            // The && skips OnOK when the user cancels. The typed equation then stays in the
            // control and never reaches the record.
            return name == "OSCustomCurveFitDialog" && confirm && dlg.OnOK();
        });
        const bool ok = OSCustomCurveFitDialog(fRecord);
        EXPECT_EQ(ok, confirm);
        EXPECT_EQ(OSLastHelpTopic(), C::kHelpPage);
        EXPECT_EQ(std::wstring(GetHelpTopicPage(C::kHelpPage)), L"DefineFunction.html");
        EXPECT_EQ(fRecord.m_equation, confirm ? L"A*exp(-B*x)" : entry.m_equation);
        EXPECT_EQ(fRecord.m_variableName, L"x");
        EXPECT_EQ(fRecord.m_description, entry.m_description);
    }
}

// The variable is read in capitals and small letters alike; OK says which names were read so, and
// No keeps the dialog open on the equation for a rename.
TEST_F(CustomCurveFitDialog, OKSaysWhichNamesWereReadAsTheVariable) {
    // Builds the expected question by filling two placeholders in turn, first the names and then
    // the variable.
    const auto question = [](const std::wstring& names, const std::wstring& variable) {
        return ReplaceAllInString(
            With(L"IDSX_NAME_READ_AS_VARIABLE", L"IDSX_NAME_READ_AS_VARIABLE_SUB1", names),
            Key(L"IDSX_NAME_READ_AS_VARIABLE_SUB2"), variable);
    };
    // A name is asked about when it differs from the variable only in case. Each spelling is
    // listed once, in order of appearance, and the exact one is left out: DT, Dt and dt with the
    // variable dt give "DT, Dt". T alone is enough to count as the variable t, while tau is a
    // different name and raises no question.
    struct Case {
        const wchar_t* typed;
        const wchar_t* variable;
        std::wstring asked; // empty: accepted without a question
    } cases[] = {
        {L"K*exp(-t/T)", L"t", question(L"T", L"t")},
        {L"A*X^2+B*x", L"x", question(L"X", L"x")},
        {L"A*T+B*T^2", L"t", question(L"T", L"t")},
        {L"A*DT+B*Dt^2+C*dt", L"dt", question(L"DT, Dt", L"dt")},
        {L"K*exp(-t/tau)", L"t", L""},
        {L"A*t+B", L"t", L""},
    };
    for (const Case& c : cases) {
        for (bool keep : {false, true}) {
            SCOPED_TRACE(std::wstring(c.typed) + (keep ? L" kept" : L" refused"));
            fRecord.m_variableName = c.variable;
            fDlg.Initialize(fDialog, &fRecord);
            OSSetControlText(fDialog, C::kEquationEdit, c.typed);
            OSSetFocus(fDialog, C::kDescriptionEdit);
            // The scripted answer to the question: with -8 OnOK accepts, with -9 it refuses.
            StScriptMessageBoxes boxes({keep ? -8 : -9});
            const bool accepted = fDlg.OnOK();
            // Without a question the scripted answer goes unused, so both passes must accept.
            if (c.asked.empty()) {
                EXPECT_TRUE(accepted);
                EXPECT_TRUE(boxes.Requests().empty());
                continue;
            }
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kYesNo);
            EXPECT_EQ(boxes.Requests()[0].message, c.asked);
            EXPECT_EQ(accepted, keep);
            // Only a refusal moves the focus to the equation; otherwise it stays where it was set
            // above.
            EXPECT_EQ(OSFocusedControl(fDialog), keep ? C::kDescriptionEdit : C::kEquationEdit);
        }
    }
}
