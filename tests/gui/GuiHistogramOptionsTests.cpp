// The histogram graph options window under Xvfb, opened through its launcher's name by the shell's
// responder in the running program: records that come back as they went in, the endings, the page
// remembered from the last accepted OK, Help by page, the counts limits read as whole numbers, bin
// numbers that are refused or left undefined, Enter in every entry.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiOptionsRecordSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/dialogs/graph/LXGraphHistogramOptsDlg.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

using namespace guidialog;
using namespace optionsrecords;

namespace {

using P = GGraphHistogramOptsPanel;
using A = GGraphHistogramAxesPanel;

void Type(LXDialog& dialog, int32_t id, const char* text) {
    ControlAs<Gtk::Entry>(dialog, id)->set_text(text);
}

class HistogramOptionsTest : public AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        GDataSet* set = app->GetDataWorld()->CreateDataSet(L"Run 1");
        auto* column = new GColumn(set);
        column->SetName(L"Position", false);
        for (double value : {1.0, 3.0, 5.0, 7.0})
            column->AppendValue(value);
        set->InsertObject(column);
        position = column;
        previousOpener = SetHelpPageOpener([](const std::wstring&) {});
        GGraphHistogramOptsDlg::SetLastPage(0);
    }
    void TearDown() override {
        GGraphHistogramOptsDlg::SetLastPage(0);
        SetHelpPageOpener(previousOpener);
        AppWindowTest::TearDown();
    }

    // Every setting defined: bins of 2 from 0.5, both axes typed, the position column counted.
    SGUIGraphHistogramOptions Defined() const {
        SGUIGraphHistogramOptions r;
        r.m_title = L"Positions";
        r.m_titleColor = GXColor(65535, 0, 0);
        r.m_showLegend = true;
        r.m_majorTickStyle = 1;
        r.m_majorTickColor = GXColor(0, 0, 65535);
        r.m_minorTickStyle = 2;
        r.m_minorTickColor = GXColor(0, 32768, 0);
        r.m_addNewData = true;
        r.m_binSize = 2.0;
        r.m_binDivide = 0.5;
        r.m_xLabel = L"Position";
        r.m_xAutoscaleMode = 2;
        r.m_xMin = 0.0;
        r.m_xMax = 20.0;
        r.m_stackColumns = true;
        r.m_applyColumns = true;
        r.m_columns = {position->GetID()};
        r.m_yAutoscaleMode = 2;
        r.m_yMin = 0;
        r.m_yMax = 50;
        r.m_yLabel = L"Count";
        return r;
    }

    bool Run(SGUIGraphHistogramOptions& record, std::function<void(LXGraphHistogramOptsDlg&)> play) {
        WhenShown<LXGraphHistogramOptsDlg>(std::move(play));
        return AnswerDialog("OSGraphHistogramOptionsDialog", std::any(&record));
    }

    GColumn* position = nullptr;
    HelpPageOpener previousOpener;
};

TEST_F(HistogramOptionsTest, TheRecordComesBackAsItWentAndOnlyOKAnswersTrue) {
    SGUIGraphHistogramOptions undefined = Defined();
    for (bool* flag : {&undefined.m_applyTitle,          &undefined.m_applyTitleColor,
                       &undefined.m_applyShowLegend,     &undefined.m_applyMajorTickStyle,
                       &undefined.m_applyMajorTickColor, &undefined.m_applyMinorTickStyle,
                       &undefined.m_applyMinorTickColor, &undefined.m_applyXAutoscaleMode,
                       &undefined.m_applyXMin,           &undefined.m_applyXMax,
                       &undefined.m_applyAddNewData,     &undefined.m_applyBinSize,
                       &undefined.m_applyBinDivide,      &undefined.m_xLabelSet,
                       &undefined.m_applyStackColumns,   &undefined.m_applyColumns,
                       &undefined.m_applyYAutoscaleMode, &undefined.m_applyYMin,
                       &undefined.m_applyYMax,           &undefined.m_yLabelSet})
        *flag = false;
    StScriptMessageBoxes boxes;
    std::string title;
    for (const SEnding& ending : Endings()) {
        SCOPED_TRACE(ending.what);
        SGUIGraphHistogramOptions record = Defined();
        EXPECT_EQ(Run(record,
                      [&](LXGraphHistogramOptsDlg& d) {
                          title = d.get_title();
                          ending.end(d);
                      }),
                  ending.answer);
        EXPECT_EQ(HistogramSettings(record), HistogramSettings(Defined()));
        SGUIGraphHistogramOptions none = undefined;
        EXPECT_EQ(Run(none, [&](LXGraphHistogramOptsDlg& d) { ending.end(d); }), ending.answer);
        EXPECT_EQ(Flags(HistogramSettings(none)), Flags(HistogramSettings(undefined)));
    }
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_EQ(title, WideToUTF8String(GetStringByKey(L"IDSX_GRAPH_HISTOGRAM_OPTIONS")));
}

// The window opens on the page shown at the last accepted OK; Cancel and a refused OK keep it.
// Help follows the page shown and keeps the window open.
TEST_F(HistogramOptionsTest, ThePageOfTheLastAcceptedOKOpensNextAndHelpFollowsThePage) {
    const struct {
        const char* what;
        int32_t opensOn;
        int32_t shows;
        const char* binSize;
        std::function<void(LXDialog&)> end;
        bool answer;
    } steps[] = {
        {"OK on the axes page", 0, 1, "2", [](LXDialog& d) { Click(d, LXDialog::kOKButtonID); }, true},
        {"Cancel on the graph page", 1, 0, "2", [](LXDialog& d) { Click(d, LXDialog::kCancelButtonID); },
         false},
        {"a refused OK on the graph page", 1, 0, "0",
         [](LXDialog& d) {
             Click(d, LXDialog::kOKButtonID);
             RunMainLoopFor(50);
             Click(d, LXDialog::kCancelButtonID);
         },
         false},
        {"Enter in the title on the graph page", 1, 0, "2",
         [](LXDialog& d) { ControlAs<Gtk::Entry>(d, P::kTitleEdit)->activate(); }, true},
        {"OK on the axes page", 0, 1, "2", [](LXDialog& d) { Click(d, LXDialog::kOKButtonID); }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        StScriptMessageBoxes boxes;
        SGUIGraphHistogramOptions record = Defined();
        int32_t opened = -1;
        uint32_t help = 0;
        EXPECT_EQ(Run(record,
                      [&](LXGraphHistogramOptsDlg& d) {
                          opened = d.GetCurrentPage();
                          d.SetCurrentPage(step.shows);
                          RunMainLoopFor(100);
                          SaveScreenShot(step.shows == 0 ? "histogram-options-graph"
                                                         : "histogram-options-axes");
                          Type(d, A::kBinSizeEdit, step.binSize);
                          Click(d, LXDialog::kHelpButtonID);
                          help = OSLastHelpTopic();
                          step.end(d);
                      }),
                  step.answer);
        EXPECT_EQ(opened, step.opensOn);
        EXPECT_EQ(help, step.shows == 0 ? GGraphHistogramOptsDlg::kGraphHelpPage
                                        : GGraphHistogramOptsDlg::kBinsHelpPage);
    }
}

// What the axes page's typed numbers become: counts limits whole numbers toward zero, a bin size of
// 0 refused with its message (the window stays open), a bin number that is no finite number left
// undefined so that the histograms keep theirs.
TEST_F(HistogramOptionsTest, TypedAxisNumbersAreReadOrRefusedOnTheirField) {
    const struct {
        const char* what;
        int32_t id;
        const char* text;
        const wchar_t* message; // null: OK accepted; else the name of the field the refusal begins with
        Settings expected;      // the settings that differ from the defined record
    } cases[] = {
        {"counts maximum 2.9", A::kCountsMaxEdit, "2.9", nullptr, {{"y max", "2"}}},
        {"counts minimum -1.5", A::kCountsMinEdit, "-1.5", nullptr, {{"y min", "-1"}}},
        // A bin setting that is no number the graph takes is refused on its field, the record as it was.
        {"bin size 0", A::kBinSizeEdit, "0", L"IDSX_FIELD_BIN_SIZE", {}},
        {"bin size inf", A::kBinSizeEdit, "inf", L"IDSX_FIELD_BIN_SIZE", {}},
        {"bin start nan", A::kBinStartEdit, "nan", L"IDSX_FIELD_BIN_START", {}},
        {"bin minimum 1e999", A::kBinMinEdit, "1e999", L"IDSX_FIELD_MINIMUM", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StScriptMessageBoxes boxes;
        SGUIGraphHistogramOptions record = Defined();
        bool openAfterOK = false;
        const bool answer = Run(record, [&](LXGraphHistogramOptsDlg& d) {
            const auto responses = WatchResponses(d);
            d.SetCurrentPage(1);
            Type(d, c.id, c.text);
            Click(d, LXDialog::kOKButtonID);
            RunMainLoopFor(50);
            openAfterOK = responses->empty();
            if (openAfterOK)
                Click(d, LXDialog::kCancelButtonID);
        });
        EXPECT_EQ(answer, c.message == nullptr);
        EXPECT_EQ(openAfterOK, c.message != nullptr);
        if (c.message != nullptr) {
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].message.find(GetStringByKey(c.message)), 0u)
                << WideToUTF8String(boxes.Requests()[0].message);
        }
        Settings expected = HistogramSettings(Defined());
        for (const auto& [name, value] : c.expected)
            expected[name] = value;
        EXPECT_EQ(HistogramSettings(record), expected);
    }
}

// Enter in any entry of either page presses OK.
TEST_F(HistogramOptionsTest, EnterInEachEntryPressesOK) {
    for (int32_t id : std::vector<int32_t>{P::kTitleEdit, A::kCountsLabelEdit, A::kCountsMaxEdit,
                                           A::kCountsMinEdit, A::kBinLabelEdit, A::kBinSizeEdit,
                                           A::kBinStartEdit, A::kBinMinEdit, A::kBinMaxEdit}) {
        SCOPED_TRACE(id);
        SGUIGraphHistogramOptions record = Defined();
        EXPECT_TRUE(Run(record, [&](LXGraphHistogramOptsDlg& d) {
            d.SetCurrentPage(id == P::kTitleEdit ? 0 : 1);
            PressEnterIn(d, id);
        }));
    }
}

} // namespace
