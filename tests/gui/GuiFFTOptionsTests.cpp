// The FFT and histogram column options and the FFT graph options windows under Xvfb, opened through
// their launchers' names by the shell's responder in the running program: records that come back
// as they went in, the endings, the user's choices on mixed boxes and radios, the log-scale limits,
// refused OKs with the focus on the control at fault, Enter in every entry, Help.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiOptionsRecordSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/columns/LXFFTHistColumnOptsDlg.h"
#include "Linux/gtk/dialogs/graph/LXGraphFFTOptionsDlg.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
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

using C = GFFTHistColumnOptsDlg;
using F = GGraphFFTOptionsDlg;

std::string ControlText(LXDialog& dialog, int32_t id) {
    std::wstring text;
    OSGetControlText(dialog.GetHandle(), id, text);
    return WideToUTF8String(text);
}

void Type(LXDialog& dialog, int32_t id, const char* text) {
    ControlAs<Gtk::Entry>(dialog, id)->set_text(text);
}

void ChoosePopup(LXDialog& dialog, int32_t id, int row) {
    ControlAs<Gtk::ComboBox>(dialog, id)->set_active(row);
}

// The program with one run of time and position data and the page's FFT options launcher's name.
class FFTOptionsTest : public AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        GDataSet* set = app->GetDataWorld()->CreateDataSet(L"Run 1");
        time = AddColumn(set, L"Time", L"s", {0, 1, 2, 3});
        position = AddColumn(set, L"Position", L"m", {1, 3, 5, 7});
        previousOpener = SetHelpPageOpener([](const std::wstring&) {});
    }
    void TearDown() override {
        SetHelpPageOpener(previousOpener);
        AppWindowTest::TearDown();
    }

    static GColumn* AddColumn(GDataSet* set, const wchar_t* name, const wchar_t* units,
                              const std::vector<double>& values) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        column->SetUnits(units);
        for (double value : values)
            column->AppendValue(value);
        set->InsertObject(column);
        return column;
    }

    // Every setting defined: the position column's FFT against time, a linear frequency axis typed
    // 0 to 50 Hz, an FFT axis typed 0 to 10.
    SGUIGraphFFTOptions Defined() const {
        SGUIGraphFFTOptions r;
        r.m_title = L"Spectrum";
        r.m_titleColor = GXColor(65535, 0, 0);
        r.m_showLegend = true;
        r.m_showPeakFrequency = true;
        r.m_highPassFilter = false;
        r.m_window = true;
        r.m_selectedRegion = true;
        r.m_regionFrom = 0.5;
        r.m_regionTo = 2.5;
        r.m_majorTickStyle = 1;
        r.m_majorTickColor = GXColor(0, 0, 65535);
        r.m_minorTickStyle = 2;
        r.m_minorTickColor = GXColor(0, 32768, 0);
        r.m_baseColumnName = L"Time (s)";
        r.m_columns = {position->GetID()};
        r.m_xLabel = L"Frequency";
        r.m_xAutoscaleMode = 2;
        r.m_xMin = 0.0;
        r.m_xMax = 50.0;
        r.m_yLabel = L"Amplitude";
        r.m_yAutoscaleMode = 2;
        r.m_yMin = 0.0;
        r.m_yMax = 10.0;
        return r;
    }

    // Runs the launcher's name on the record; the play acts on the shown window.
    template <class TDialog, class TRecord>
    bool Run(const char* name, TRecord& record, std::function<void(TDialog&)> play) {
        WhenShown<TDialog>(std::move(play));
        return AnswerDialog(name, std::any(&record));
    }

    GColumn* time = nullptr;
    GColumn* position = nullptr;
    HelpPageOpener previousOpener;
};

SColumnDisplayOptions DefinedColumn() {
    SColumnDisplayOptions r{};
    r.m_bUseColor = true;
    r.m_color = GXColor(0, 0, 65535);
    r.m_bUsePrecisionDecimal = true;
    r.m_bPrecisionDecimal = true;
    r.m_bUsePrecision = true;
    r.m_precision = 4;
    r.m_bUseAutomaticDecimal = true;
    r.m_bAutomaticDecimal = false;
    r.m_bUseForceScientific = true;
    r.m_bForceScientific = true;
    return r;
}

// Columns that disagree on every setting.
SColumnDisplayOptions Undecided() {
    SColumnDisplayOptions r = DefinedColumn();
    r.m_bUseColor = false;
    r.m_bUsePrecisionDecimal = false;
    r.m_bUsePrecision = false;
    r.m_bUseAutomaticDecimal = false;
    r.m_bUseForceScientific = false;
    r.m_color = GXColor();
    return r;
}

// ---- The column options.

// A record with every setting defined comes back unchanged from OK; one with none keeps every
// setting undefined; Cancel, Escape and the close box answer false and leave the record.
TEST_F(FFTOptionsTest, ColumnOptionsKeepTheirRecordAndOnlyOKAnswersTrue) {
    SColumnDisplayOptions undefined{};
    for (const SEnding& ending : Endings()) {
        SCOPED_TRACE(ending.what);
        SColumnDisplayOptions record = DefinedColumn();
        EXPECT_EQ(Run<LXFFTHistColumnOptsDlg>("OSFFTHistColumnOptionsDialog", record,
                                              [&](LXFFTHistColumnOptsDlg& d) { ending.end(d); }),
                  ending.answer);
        EXPECT_EQ(ColumnSettings(record), ColumnSettings(DefinedColumn()));
        SColumnDisplayOptions none = undefined;
        EXPECT_EQ(Run<LXFFTHistColumnOptsDlg>("OSFFTHistColumnOptionsDialog", none,
                                              [&](LXFFTHistColumnOptsDlg& d) { ending.end(d); }),
                  ending.answer);
        EXPECT_EQ(Flags(ColumnSettings(none)), Flags(ColumnSettings(undefined)));
    }
}

// The user's choices on controls that opened undecided reach the record: a click decides the
// mixed scientific box, a radio decides the precision kind and refills the digits.
TEST_F(FFTOptionsTest, ColumnOptionsApplyChoicesOnUndecidedControls) {
    const struct {
        const char* what;
        std::function<void(LXFFTHistColumnOptsDlg&)> play;
        Settings expected; // the settings that change from the undecided record
    } cases[] = {
        {"the mixed scientific box clicked",
         [](LXFFTHistColumnOptsDlg& d) { Click(d, C::kForceScientific); },
         {{"scientific?", "set"}, {"scientific", "unset"}}},
        {"significant figures chosen",
         [](LXFFTHistColumnOptsDlg& d) { Click(d, C::kSigFigs); },
         {{"kind?", "set"}, {"decimal places", "unset"}}},
        {"decimal places and a count chosen",
         [](LXFFTHistColumnOptsDlg& d) {
             Click(d, C::kDecimalPlaces);
             ChoosePopup(d, C::kDigitsCombo, 3);
         },
         {{"kind?", "set"},
          {"decimal places", "set"},
          {"digits?", "set"},
          {"digits", "3"},
          {"automatic?", "set"},
          {"automatic", "unset"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SColumnDisplayOptions record = Undecided();
        Settings expected = ColumnSettings(record);
        for (const auto& [name, value] : c.expected)
            expected[name] = value;
        EXPECT_TRUE(Run<LXFFTHistColumnOptsDlg>("OSFFTHistColumnOptionsDialog", record,
                                                [&](LXFFTHistColumnOptsDlg& d) {
                                                    c.play(d);
                                                    Click(d, LXDialog::kOKButtonID);
                                                }));
        EXPECT_EQ(ColumnSettings(record), expected);
    }
}

// Switching the radio that is on off through the control call leaves neither on; Help opens its
// page and keeps the window.
TEST_F(FFTOptionsTest, ColumnOptionsRadioClearsAndHelpKeepsTheWindow) {
    SColumnDisplayOptions record = DefinedColumn();
    bool decimalOn = false;
    bool anyOn = true;
    bool open = false;
    Run<LXFFTHistColumnOptsDlg>("OSFFTHistColumnOptionsDialog", record, [&](LXFFTHistColumnOptsDlg& d) {
        decimalOn = OSGetCheckState(d.GetHandle(), C::kDecimalPlaces);
        OSSetCheckState(d.GetHandle(), C::kDecimalPlaces, false);
        anyOn =
            OSGetCheckState(d.GetHandle(), C::kSigFigs) || OSGetCheckState(d.GetHandle(), C::kDecimalPlaces);
        Click(d, LXDialog::kHelpButtonID);
        open = d.get_visible();
        RunMainLoopFor(100);
        SaveScreenShot("fft-hist-column-options");
        Click(d, LXDialog::kCancelButtonID);
    });
    EXPECT_TRUE(decimalOn);
    EXPECT_FALSE(anyOn);
    EXPECT_TRUE(open);
    EXPECT_EQ(OSLastHelpTopic(), LXFFTHistColumnOptsDlg::kHelpPage);
}

// ---- The FFT graph options.

TEST_F(FFTOptionsTest, GraphOptionsKeepTheirRecordAndOnlyOKAnswersTrue) {
    SGUIGraphFFTOptions undefined = Defined();
    for (bool* flag : {&undefined.m_applyTitle,
                       &undefined.m_applyTitleColor,
                       &undefined.m_applyShowLegend,
                       &undefined.m_applyMajorTickStyle,
                       &undefined.m_applyMajorTickColor,
                       &undefined.m_applyMinorTickStyle,
                       &undefined.m_applyMinorTickColor,
                       &undefined.m_applyXAutoscaleMode,
                       &undefined.m_applyXMin,
                       &undefined.m_applyXMax,
                       &undefined.m_applyShowPeakFrequency,
                       &undefined.m_applyHighPassFilter,
                       &undefined.m_applyWindow,
                       &undefined.m_applyConnectLines,
                       &undefined.m_applyBaseColumnName,
                       &undefined.m_applyColumns,
                       &undefined.m_applyXLabel,
                       &undefined.m_applyXLog,
                       &undefined.m_applyYLabel,
                       &undefined.m_applyYAutoscaleMode,
                       &undefined.m_applyYMin,
                       &undefined.m_applyYMax,
                       &undefined.m_applyYLog})
        *flag = false;
    StScriptMessageBoxes boxes;
    for (const SEnding& ending : Endings()) {
        SCOPED_TRACE(ending.what);
        SGUIGraphFFTOptions record = Defined();
        EXPECT_EQ(Run<LXGraphFFTOptionsDlg>("OSGraphFFTOptionsDialog", record,
                                            [&](LXGraphFFTOptionsDlg& d) { ending.end(d); }),
                  ending.answer);
        EXPECT_EQ(FFTSettings(record), FFTSettings(Defined()));
        SGUIGraphFFTOptions none = undefined;
        EXPECT_EQ(Run<LXGraphFFTOptionsDlg>("OSGraphFFTOptionsDialog", none,
                                            [&](LXGraphFFTOptionsDlg& d) { ending.end(d); }),
                  ending.answer);
        EXPECT_EQ(Flags(FFTSettings(none)), Flags(FFTSettings(undefined)));
    }
}

// A data set without the chosen base is not offered: its columns could not be transformed. With
// the other base chosen, the tree offers that data set alone.
TEST_F(FFTOptionsTest, TheColumnTreeOffersOnlyTheDataSetsHoldingTheBase) {
    GDataSet* mine = app->GetDataWorld()->CreateDataSet(L"mine");
    AddColumn(mine, L"t", L"", {0, 1, 2});
    AddColumn(mine, L"x", L"", {4, 5, 6});
    SGUIGraphFFTOptions record = Defined();
    std::vector<std::string> shown;
    const auto names = [](Gtk::TreeView& tree) {
        std::string text;
        for (const Gtk::TreeRow& row : tree.get_model()->children()) {
            Glib::ustring name;
            row.get_value(1, name);
            text += name + "|";
        }
        return text;
    };
    EXPECT_FALSE(Run<LXGraphFFTOptionsDlg>("OSGraphFFTOptionsDialog", record, [&](LXGraphFFTOptionsDlg& d) {
        auto* scrolled = ControlAs<Gtk::ScrolledWindow>(d, F::kColumnTree);
        auto* tree = scrolled != nullptr ? dynamic_cast<Gtk::TreeView*>(scrolled->get_child()) : nullptr;
        ASSERT_NE(tree, nullptr);
        shown.push_back(names(*tree));
        auto* base = ControlAs<Gtk::ComboBox>(d, F::kBaseColumnPopup);
        for (int row = 0; row < 4; ++row) {
            base->set_active(row);
            if (ControlText(d, F::kBaseColumnPopup) == "t")
                break;
        }
        shown.push_back(names(*tree));
        Click(d, LXDialog::kCancelButtonID);
    }));
    EXPECT_EQ(shown, (std::vector<std::string>{"Run 1|", "mine|"}));
}

// On a linear frequency axis the log box shows the log pair 1 to 1000000; unchecking it shows the
// pair typed before. Filling the window triggered no handler: the undefined title stays so.
TEST_F(FFTOptionsTest, TheFrequencyLogBoxSwapsTheRememberedLimits) {
    SGUIGraphFFTOptions record = Defined();
    record.m_applyTitle = false;
    std::vector<std::string> shown;
    const bool answer =
        Run<LXGraphFFTOptionsDlg>("OSGraphFFTOptionsDialog", record, [&](LXGraphFFTOptionsDlg& d) {
            Type(d, F::kFrequencyMinEdit, "3");
            Type(d, F::kFrequencyMaxEdit, "40");
            Click(d, F::kFrequencyLogCheck);
            shown.push_back(ControlText(d, F::kFrequencyMinEdit) + " " +
                            ControlText(d, F::kFrequencyMaxEdit));
            RunMainLoopFor(100);
            SaveScreenShot("fft-graph-options-log-frequency");
            Click(d, F::kFrequencyLogCheck);
            shown.push_back(ControlText(d, F::kFrequencyMinEdit) + " " +
                            ControlText(d, F::kFrequencyMaxEdit));
            Click(d, LXDialog::kOKButtonID);
        });
    EXPECT_TRUE(answer);
    EXPECT_EQ(shown, (std::vector<std::string>{"1 1000000", "3 40"}));
    EXPECT_FALSE(record.m_applyTitle);
    EXPECT_DOUBLE_EQ(record.m_xMin, 3.0);
    EXPECT_DOUBLE_EQ(record.m_xMax, 40.0);
}

// A frequency minimum that no log axis can show refuses OK with the focus on it, the window stays
// open and Cancel then answers false; one that is no finite number leaves the minimum undefined, so
// that the graphs keep theirs.
TEST_F(FFTOptionsTest, ABadFrequencyMinimumIsRefusedOrLeftUndefined) {
    const struct {
        const char* what;
        bool log;
        const char* minimum;
        bool refused;
    } cases[] = {{"log scale, minimum 0", true, "0", true},
                 {"inf", false, "inf", false},
                 {"nan", false, "nan", false},
                 {"1e999", false, "1e999", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StScriptMessageBoxes boxes;
        SGUIGraphFFTOptions record = Defined();
        bool open = false;
        int32_t focus = 0;
        const bool answer =
            Run<LXGraphFFTOptionsDlg>("OSGraphFFTOptionsDialog", record, [&](LXGraphFFTOptionsDlg& d) {
                const auto responses = WatchResponses(d);
                if (c.log)
                    Click(d, F::kFrequencyLogCheck);
                ChoosePopup(d, F::kFrequencyScalingPopup, 2);
                Type(d, F::kFrequencyMinEdit, c.minimum);
                Click(d, LXDialog::kOKButtonID);
                RunMainLoopFor(50);
                open = responses->empty();
                focus = FocusedControl(d);
                if (open)
                    Click(d, LXDialog::kCancelButtonID);
            });
        EXPECT_EQ(answer, !c.refused);
        EXPECT_EQ(open, c.refused);
        EXPECT_EQ(boxes.Requests().size(), c.refused ? 1u : 0u);
        if (c.refused)
            EXPECT_EQ(focus, F::kFrequencyMinEdit);
        else
            EXPECT_FALSE(record.m_applyXMin);
    }
}

// Enter in any of the nine entries presses OK; Help opens page 5 and keeps the window.
TEST_F(FFTOptionsTest, EnterInEachEntryPressesOKAndHelpKeepsTheWindow) {
    for (int32_t id : {F::kTitleEdit, F::kFrequencyLabelEdit, F::kAmplitudeLabelEdit, F::kFrequencyMinEdit,
                       F::kFrequencyMaxEdit, F::kAmplitudeMinEdit, F::kAmplitudeMaxEdit, F::kRegionStartEdit,
                       F::kRegionEndEdit}) {
        SCOPED_TRACE(id);
        SGUIGraphFFTOptions record = Defined();
        bool open = false;
        const bool answer =
            Run<LXGraphFFTOptionsDlg>("OSGraphFFTOptionsDialog", record, [&](LXGraphFFTOptionsDlg& d) {
                const auto responses = WatchResponses(d);
                Click(d, LXDialog::kHelpButtonID);
                open = responses->empty();
                PressEnterIn(d, id);
            });
        EXPECT_TRUE(answer);
        EXPECT_TRUE(open);
        EXPECT_EQ(OSLastHelpTopic(), F::kHelpPage);
    }
}

// The legend box greys the peak-frequency box at once; the scaling popups grey their limits on
// entries 0 and 1 only.
TEST_F(FFTOptionsTest, TheLegendAndScalingChoicesGreyTheirDependants) {
    SGUIGraphFFTOptions record = Defined();
    std::vector<bool> states;
    Run<LXGraphFFTOptionsDlg>("OSGraphFFTOptionsDialog", record, [&](LXGraphFFTOptionsDlg& d) {
        const auto sensitive = [&d](int32_t id) { return d.GetControlWidget(id)->is_sensitive(); };
        states.push_back(sensitive(F::kPeakFrequencyCheck));
        Click(d, F::kLegendCheck);
        states.push_back(sensitive(F::kPeakFrequencyCheck));
        for (int row = 0; row < 4; ++row) {
            ChoosePopup(d, F::kAmplitudeScalingPopup, row);
            states.push_back(sensitive(F::kAmplitudeMinEdit) && sensitive(F::kAmplitudeMaxEdit));
        }
        SaveScreenShot("fft-graph-options");
        Click(d, LXDialog::kCancelButtonID);
    });
    EXPECT_EQ(states, (std::vector<bool>{true, false, false, false, true, true}));
}

} // namespace
