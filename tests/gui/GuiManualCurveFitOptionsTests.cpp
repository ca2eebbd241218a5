// The manual curve-fit options window under Xvfb, opened through its launcher's name by the shell's
// responder: records that come back as they went in, the endings, the coefficient rows shown, the
// refused values and steps (one message each, the focus on the last), and the user's choices on the
// radios, the digits, the mixed boxes and the appearance reaching the record.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiOptionsRecordSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/dialogs/analysis/LXManualCurveFitOptsDlg.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "page/STextAppearance.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>
#include <vector>

using namespace guidialog;
using namespace optionsrecords;

namespace {

using M = GManualCurveFitOptsDlg;

void Type(LXDialog& dialog, int32_t id, const char* text) {
    ControlAs<Gtk::Entry>(dialog, id)->set_text(text);
}

// Three coefficients, every setting defined.
SGUIHelperDataCurveFitDlgOptions Defined() {
    SGUIHelperDataCurveFitDlgOptions r;
    r.m_bManualFit = true;
    r.m_precision = 3;
    r.m_bDecimal = true;
    r.m_bVisible = true;
    r.m_bRMSE = false;
    r.m_bAllData = true;
    r.m_coefficientGiven = {true, true, true};
    r.m_coefficients = {1.5, -2.0, 0.25};
    r.m_incrementGiven = {true, true, true};
    r.m_increments = {0.1, 0.2, 0.5};
    r.m_coefficientNameGiven = {true, true, true};
    r.m_coefficientNames = {L"A", L"B", L"C"};
    return r;
}

SGUIHelperDataCurveFitDlgOptions Undefined() {
    SGUIHelperDataCurveFitDlgOptions r = Defined();
    r.m_bPrecisionGiven = false;
    r.m_bDecimalGiven = false;
    r.m_bVisibleGiven = false;
    r.m_bRMSEGiven = false;
    r.m_bAllDataGiven = false;
    r.m_coefficientGiven = {false, false, false};
    r.m_incrementGiven = {false, false, false};
    return r;
}

class ManualFitOptionsTest : public AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        previousOpener = SetHelpPageOpener([](const std::wstring&) {});
    }
    void TearDown() override {
        SetHelpPageOpener(previousOpener);
        AppWindowTest::TearDown();
    }
    bool Run(SGUIHelperDataCurveFitDlgOptions& record, std::function<void(LXManualCurveFitOptsDlg&)> play) {
        WhenShown<LXManualCurveFitOptsDlg>(std::move(play));
        return OSManualCurveFitOptionsDialog(record);
    }
    HelpPageOpener previousOpener;
};

TEST_F(ManualFitOptionsTest, TheRecordComesBackAsItWentAndOnlyOKAnswersTrue) {
    for (const SEnding& ending : Endings()) {
        SCOPED_TRACE(ending.what);
        SGUIHelperDataCurveFitDlgOptions record = Defined();
        EXPECT_EQ(Run(record, [&](LXManualCurveFitOptsDlg& d) { ending.end(d); }), ending.answer);
        EXPECT_EQ(ManualFitSettings(record), ManualFitSettings(Defined()));
        SGUIHelperDataCurveFitDlgOptions none = Undefined();
        EXPECT_EQ(Run(none, [&](LXManualCurveFitOptsDlg& d) { ending.end(d); }), ending.answer);
        const Settings flags = Flags(ManualFitSettings(none));
        EXPECT_EQ(flags, Flags(ManualFitSettings(Undefined())));
        EXPECT_EQ(none.m_coefficientGiven, Undefined().m_coefficientGiven);
        EXPECT_EQ(none.m_incrementGiven, Undefined().m_incrementGiven);
    }
}

// A fit of three coefficients shows rows 0 to 2 with their names, values and steps and hides the
// other three rows; Help opens the curve-fit page and keeps the window.
TEST_F(ManualFitOptionsTest, OnlyTheFitsCoefficientRowsShow) {
    SGUIHelperDataCurveFitDlgOptions record = Defined();
    std::vector<bool> shown;
    std::vector<std::string> texts;
    bool open = false;
    Run(record, [&](LXManualCurveFitOptsDlg& d) {
        for (int32_t row = 0; row < 6; ++row)
            for (int32_t id : {M::kFirstNameLabel + row, M::kFirstValueEdit + row, M::kFirstStepEdit + row})
                shown.push_back(d.GetControlWidget(id)->get_visible());
        for (int32_t row = 0; row < 3; ++row)
            texts.push_back(ControlAs<Gtk::Label>(d, M::kFirstNameLabel + row)->get_text() + " " +
                            ControlAs<Gtk::Entry>(d, M::kFirstValueEdit + row)->get_text() + " " +
                            ControlAs<Gtk::Entry>(d, M::kFirstStepEdit + row)->get_text());
        Click(d, LXDialog::kHelpButtonID);
        open = d.get_visible();
        RunMainLoopFor(100);
        SaveScreenShot("manual-curve-fit-options");
        Click(d, LXDialog::kCancelButtonID);
    });
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, true, true, true, true, true, false, false,
                                        false, false, false, false, false, false, false}));
    EXPECT_EQ(texts, (std::vector<std::string>{"A 1.5 0.1", "B -2 0.2", "C 0.25 0.5"}));
    EXPECT_TRUE(open);
    EXPECT_EQ(OSLastHelpTopic(), M::kHelpPage);
}

// Every bad common value or step shows its own message in row order, the focus ends on the last and
// the window stays open; a row the boxes differ on passes whatever its text.
TEST_F(ManualFitOptionsTest, EachBadEntryShowsItsMessageAndTheFocusEndsOnTheLast) {
    const struct {
        const char* what;
        std::vector<std::pair<int32_t, const char*>> typed;
        bool rowOneDiffers;
        std::vector<const wchar_t*> messages;
        int32_t focus; // 0: closed
    } cases[] = {
        {"letters as value 0 and a step of 0 in row 2",
         {{M::kFirstValueEdit, "abc"}, {M::kFirstStepEdit + 2, "0"}},
         false,
         {L"IDSX_BAD_USER_PARARMETER", L"IDSX_BAD_USER_INCREMENT"},
         M::kFirstStepEdit + 2},
        {"inf",
         {{M::kFirstValueEdit + 1, "inf"}},
         false,
         {L"IDSX_BAD_USER_PARARMETER"},
         M::kFirstValueEdit + 1},
        {"nan",
         {{M::kFirstValueEdit + 1, "nan"}},
         false,
         {L"IDSX_BAD_USER_PARARMETER"},
         M::kFirstValueEdit + 1},
        {"1e999 as a step",
         {{M::kFirstStepEdit, "1e999"}},
         false,
         {L"IDSX_BAD_USER_INCREMENT"},
         M::kFirstStepEdit},
        {"a negative step",
         {{M::kFirstStepEdit + 1, "-1"}},
         false,
         {L"IDSX_BAD_USER_INCREMENT"},
         M::kFirstStepEdit + 1},
        {"a row the boxes differ on, left as shown", {}, true, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StScriptMessageBoxes boxes;
        SGUIHelperDataCurveFitDlgOptions record = Defined();
        if (c.rowOneDiffers) {
            // The boxes differ: the row shows a value no finite number reads as.
            record.m_coefficientGiven[1] = false;
            record.m_coefficients[1] = std::nan("");
        }
        int32_t focus = 0;
        const bool answer = Run(record, [&](LXManualCurveFitOptsDlg& d) {
            const auto responses = WatchResponses(d);
            for (const auto& [id, text] : c.typed)
                Type(d, id, text);
            Click(d, LXDialog::kOKButtonID);
            RunMainLoopFor(50);
            if (!responses->empty())
                return;
            focus = FocusedControl(d);
            Click(d, LXDialog::kCancelButtonID);
        });
        EXPECT_EQ(answer, c.focus == 0);
        EXPECT_EQ(focus, c.focus);
        std::vector<std::wstring> shown;
        for (const auto& request : boxes.Requests())
            shown.push_back(request.message);
        std::vector<std::wstring> expected;
        for (const wchar_t* key : c.messages)
            expected.push_back(GetStringByKey(key));
        EXPECT_EQ(shown, expected);
    }
}

// The user's choices on controls that opened undecided reach the record.
TEST_F(ManualFitOptionsTest, ChoicesOnUndecidedControlsReachTheRecord) {
    const struct {
        const char* what;
        std::function<void(LXManualCurveFitOptsDlg&)> play;
        Settings expected; // the settings that change from the undecided record
    } cases[] = {
        {"significant figures chosen",
         [](LXManualCurveFitOptsDlg& d) { Click(d, M::kSigFigsRadio); },
         {{"kind?", "set"}, {"decimal places", "unset"}}},
        {"decimal places and a count chosen",
         [](LXManualCurveFitOptsDlg& d) {
             Click(d, M::kDecimalPlacesRadio);
             ControlAs<Gtk::ComboBox>(d, M::kPrecisionPopup)->set_active(5);
         },
         {{"kind?", "set"}, {"decimal places", "set"}, {"precision?", "set"}, {"precision", "5"}}},
        {"the mixed boxes clicked",
         [](LXManualCurveFitOptsDlg& d) {
             for (int32_t id : {M::kShowRMSECheck, M::kShowBoxCheck, M::kEntireRangeCheck})
                 Click(d, id);
         },
         // With neither radio on the kind stays undecided; its value reads as significant figures.
         {{"rmse?", "set"},
          {"rmse", "set"},
          {"box?", "set"},
          {"box", "unset"},
          {"entire range?", "set"},
          {"entire range", "unset"},
          {"decimal places", "unset"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SGUIHelperDataCurveFitDlgOptions record = Undefined();
        Settings expected = ManualFitSettings(record);
        for (const auto& [name, value] : c.expected)
            expected[name] = value;
        EXPECT_TRUE(Run(record, [&](LXManualCurveFitOptsDlg& d) {
            c.play(d);
            Click(d, LXDialog::kOKButtonID);
        }));
        EXPECT_EQ(ManualFitSettings(record), expected);
    }
}

// The appearance button edits the boxes' text style through the one-colour appearance window.
TEST_F(ManualFitOptionsTest, TheAppearanceButtonEditsTheTextStyle) {
    SGUIHelperDataCurveFitDlgOptions record = Defined();
    std::vector<std::string> asked;
    EXPECT_TRUE(Run(record, [&](LXManualCurveFitOptsDlg& d) {
        {
            StScriptDialogs dialogs([&asked](const std::string& name, std::any appearance) {
                asked.push_back(name);
                auto* const* typed = std::any_cast<STextAppearance*>(&appearance);
                if (typed == nullptr || *typed == nullptr)
                    return false;
                asked.push_back(std::to_string((*typed)->m_layoutKind));
                (*typed)->m_fontSize = 24;
                return true;
            });
            Click(d, M::kAppearanceButton);
        }
        Click(d, LXDialog::kOKButtonID);
    }));
    EXPECT_EQ(asked, (std::vector<std::string>{"OSAppearanceDialog", "2"}));
    EXPECT_EQ(record.m_fontSize, 24);
}

} // namespace
