// The options windows' hand-written cases under Xvfb, one per family of window: the GTK window hands
// what the user set on its widgets (a font picked on the font button, a typed limit, a base chosen in
// the pop-up with a column ticked in the tree) through OK to the object, which saves it; Undo gives the
// written form back. The options windows' world (a thermometer on a temperature column, a graph of that
// column beside it) is the document.
#include "GuiOptionWindowTable.h"

#include "Linux/gtk/LXWidgetFontButton.h"
#include "Linux/gtk/LXWidgetTree.h"
#include "Linux/gtk/dialogs/analysis/LXHelperLegendOptionsDlg.h"
#include "Linux/gtk/dialogs/analysis/LXHelperStatisticsOptionsDlg.h"
#include "Linux/gtk/dialogs/displays/LXTableOptionsDlg.h"
#include "Linux/gtk/dialogs/displays/LXThermometerOptionsDlg.h"
#include "Linux/gtk/dialogs/graph/LXGraphCartesianOptsDlg.h"
#include "Linux/gtk/dialogs/graph/LXGraphFFTOptionsDlg.h"
#include "Linux/gtk/dialogs/graph/LXGraphHistogramOptsDlg.h"
#include "Linux/gtk/dialogs/pages/LXAppearanceSimpleText1ColorDlg.h"
#include "Linux/gtk/dialogs/pages/LXTextOptionsDlg.h"
#include "core/GObjectTypes.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "dialogs/graph/GGraphCartesianAxesPanel.h"
#include "dialogs/graph/GGraphHistogramAxesPanel.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/graph/GUIGraphFFT.h"
#include "page/graph/GUIGraphHistogram.h"
#include "page/meters/GUIThermometer.h"
#include "page/table/GUITable.h"
#include "page/text/GUITextEdit.h"

#include <gtest/gtest.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>

using namespace guidialog;
using namespace meteroptions;
using namespace optionwindows;

namespace {

// The user picks the font in the button's chooser.
void PickFont(LXDialog& dialog, int32_t id, const char* name) {
    // A failed ASSERT returns from this helper alone: the play that called it still goes on to
    // press OK, and the case then fails on the form that was not saved.
    auto* button = ControlAs<LXWidgetFontButton>(dialog, id);
    ASSERT_NE(button, nullptr);
    button->set_font_name(name);
    // GTK emits font-set only when the user chooses a font, not for set_font_name, so the signal
    // is sent by hand; without it, a handler waiting for the signal would not learn of the new
    // font.
    g_signal_emit_by_name(button->gobj(), "font-set");
}

// The fixture holds the two objects the cases edit or compare, and one round trip,
// EditedAndUndone, through which the cases below run their edits.
class OptionWindowCaseTest : public OptionWindowsWorld {
protected:
    void SetUp() override {
        OptionWindowsWorld::SetUp();
        thermometer = dynamic_cast<GUIThermometer*>(Thermometer());
        // A fatal failure in SetUp keeps googletest from running the test body, so the cases use
        // both pointers without a check.
        ASSERT_NE(thermometer, nullptr);
        graph = Graph();
        ASSERT_NE(graph, nullptr);
    }
    // Runs the edit with the window played; then the object's written form holds each text, and
    // Undo gives the form back.
    void EditedAndUndone(GUIObject* object, const std::function<bool()>& edit,
                         const std::vector<std::wstring>& shows) {
        // Messages still waiting from the making of the object are delivered before the undo list
        // is cleared. Delivered later, they could change the form or add a step in the middle of
        // the edit, and the count of one step below would no longer be that of the edit alone.
        DeliverAllPendingMessages();
        app->ClearUndoAndRedo();
        const uint32_t id = object->GetID();
        const std::wstring before = Written(object);
        StScriptMessageBoxes boxes;
        EXPECT_TRUE(edit());
        DeliverAllPendingMessages();
        // The edit is to go through without a message box. If one was asked for, the text of the
        // first is printed with the failure.
        EXPECT_TRUE(boxes.Requests().empty())
            << (boxes.Requests().empty() ? "" : WideToUTF8String(boxes.Requests().front().message));
        // The form is read after the messages the edit has posted are delivered, so that it is the
        // settled one.
        const std::wstring after = Written(object);
        for (const std::wstring& text : shows) {
            // A text already there before the edit would prove nothing: had the thermometer's
            // maximum been 60 from the start, finding <MeterAxisMax>60</MeterAxisMax> afterwards
            // would pass with no edit at all. An empty list skips both checks, and the edit then
            // has to make its own, as the FFT case does.
            EXPECT_EQ(before.find(text), std::wstring::npos) << WideToUTF8String(text);
            EXPECT_NE(after.find(text), std::wstring::npos) << WideToUTF8String(text) << " is saved";
        }
        // The count has to be exactly one: with none there would be nothing to undo, and with two
        // the single Undo below would go back only part of the way.
        ASSERT_EQ(app->GetUndoCount(), 1u);
        // Undo may rebuild the page's objects: the object is found again by its ID.
        app->DoAppUndo();
        DeliverAllPendingMessages();
        GStdObject* restored = GetObjectByID(id);
        ASSERT_NE(restored, nullptr);
        // The whole form is compared, not just the listed texts, so anything else the edit changed
        // in the object has to come back too.
        EXPECT_EQ(Written(restored), before);
    }

    // Both pointers are set in SetUp and are good until the Undo in EditedAndUndone; what a case
    // needs of an object after that, it finds by an ID taken earlier.
    GUIThermometer* thermometer = nullptr;
    GUIGraphCartesian* graph = nullptr;
};

TEST_F(OptionWindowCaseTest, TheTextWindowAppliesTheFontItsButtonShows) {
    auto* text = Add<GUITextEdit>();
    const uint32_t id = text->GetID();
    EditedAndUndone(text,
                    [&] {
                        // The play is set before the window is opened, because the call that opens
                        // it answers only once the window is closed.
                        WhenShown<LXTextOptionsDlg>([](LXTextOptionsDlg& d) {
                            PickFont(d, GTextOptionsDlg::kFontButton, "Serif Bold 14");
                            EXPECT_TRUE(PressOK(d));
                        });
                        return page->EditTextOptions({text});
                    },
                    {L"<Name>Serif</Name>", L"<Size> 14 </Size>", L"<Styles> 1 0 0"});
    // Opened again, the button shows the font the text has.
    std::string shown;
    WhenShown<LXTextOptionsDlg>([&](LXTextOptionsDlg& d) {
        shown = ControlAs<LXWidgetFontButton>(d, GTextOptionsDlg::kFontButton)->get_font_name();
        // The second window is only read and then cancelled, which is why EditTextOptions is
        // expected to answer false below.
        Click(d, LXDialog::kCancelButtonID);
    });
    auto* restored = dynamic_cast<GUIObject*>(GetObjectByID(id));
    ASSERT_NE(restored, nullptr);
    // The page is asked of the document again, so the check does not rest on the fixture's page
    // pointer, which was set before Undo.
    EXPECT_FALSE(app->GetDocument()->GetCurrentPage()->EditTextOptions({restored}));
    EXPECT_EQ(shown, "Sans 12") << "after Undo the text is as it was";
}

// A statistics box takes the font of its appearance window, as the chooser names it: a face the
// chooser names Oblique (the slanted face of a family without an italic one) is italic, beside the
// weight and size. Each row in a world of its own, since Undo may rebuild the page's objects.
struct SPickedFont {
    // Becomes the end of the test's name, where googletest takes only letters, digits and
    // underscores; hence SerifBold without a space.
    const char* name;
    // Family, style words and size in one text, as a font button names them: "DejaVu Sans Bold
    // Oblique 14" is the family DejaVu Sans, bold and oblique, at 14.
    const char* picked;
    // The texts the saved form has to hold. In Styles the first number is 1 for both bold rows,
    // and the second is 1 only for the oblique one: 1 0 0 for Serif Bold, 1 1 0 for DejaVu Sans
    // Bold Oblique.
    std::vector<std::wstring> saved;
};

class OptionWindowStatisticsFont : public OptionWindowCaseTest,
                                   public testing::WithParamInterface<SPickedFont> {};

TEST_P(OptionWindowStatisticsFont, AStatisticsBoxTakesTheFontOfItsAppearanceWindow) {
    // The box is placed, given to the graph and set to its range before the round trip starts, so
    // these steps are part of the form Undo has to give back and are not counted as the edit's.
    auto* box = new GUIHelperDataStatistics(page);
    page->InsertObject(box);
    graph->AddHelperDataObjectWithOffset(box, temperature->GetID());
    box->SetRangeAndTrace(0.0, 4.0, temperature->GetID());
    const char* picked = GetParam().picked;
    EditedAndUndone(
        box,
        [&] {
            WhenShown<LXHelperStatisticsOptionsDlg>([picked](LXHelperStatisticsOptionsDlg& d) {
                // The inner window's play is set before the click that opens it. The font goes
                // through two OKs, first that of the appearance window, then that of the
                // statistics window.
                WhenShown<LXAppearanceSimpleText1ColorDlg>([picked](LXAppearanceSimpleText1ColorDlg& a) {
                    PickFont(a, GAppearanceDlg::kFontButton, picked);
                    EXPECT_TRUE(PressOK(a));
                });
                Click(d, GHelperStatisticsOptionsDlg::kAppearanceButton);
                EXPECT_TRUE(PressOK(d));
            });
            return page->EditHelperDataStatisticsOptions({box});
        },
        GetParam().saved);
}

// Makes one test per row, named for instance
// Faces/OptionWindowStatisticsFont.AStatisticsBoxTakesTheFontOfItsAppearanceWindow/SerifBold.
INSTANTIATE_TEST_SUITE_P(
    Faces, OptionWindowStatisticsFont,
    testing::Values(SPickedFont{"SerifBold",
                                "Serif Bold 14",
                                {L"<Name>Serif</Name>", L"<Size> 14 </Size>", L"<Styles> 1 0 0"}},
                    SPickedFont{"SansBoldOblique",
                                "DejaVu Sans Bold Oblique 14",
                                {L"<Name>DejaVu Sans</Name>", L"<Size> 14 </Size>", L"<Styles> 1 1 0"}}),
    [](const testing::TestParamInfo<SPickedFont>& info) { return std::string(info.param.name); });

TEST_F(OptionWindowCaseTest, AThermometerTakesItsTypedMaximumAndStaysWhereItIs) {
    // Copies taken before the edit, to show that a new maximum moves neither the thermometer nor
    // the graph beside it.
    const GRect bounds = thermometer->GetXBounds();
    const GRect graphBounds = graph->GetXBounds();
    EditedAndUndone(thermometer,
                    [&] {
                        WhenShown<LXThermometerOptionsDlg>([](LXThermometerOptionsDlg& d) {
                            ControlAs<Gtk::Entry>(d, GThermometerOptionsDlg::kMaxEdit)->set_text("60");
                            EXPECT_TRUE(PressOK(d));
                        });
                        // The answer is kept so that the object can be checked while the edit
                        // still stands: once this function returns, EditedAndUndone undoes it.
                        const bool applied = page->EditThermometerOptions({thermometer});
                        EXPECT_EQ(thermometer->GetAxis().m_Max, 60.0);
                        EXPECT_EQ(thermometer->GetXBounds().left, bounds.left);
                        EXPECT_EQ(thermometer->GetXBounds().right, bounds.right);
                        // The typed maximum must not link the thermometer with anything; the
                        // linked case has a test of its own at the end.
                        EXPECT_TRUE(thermometer->GetYLinkIDs().empty());
                        EXPECT_EQ(graph->GetXBounds().left, graphBounds.left);
                        return applied;
                    },
                    {L"<MeterAxisMax>60</MeterAxisMax>"});
}

TEST_F(OptionWindowCaseTest, AnFFTGraphKeepsTheColumnTickedBeforeItsBaseWasChosen) {
    auto* fft = Add<GUIGraphFFT>();
    fft->Message(258, nullptr);
    DeliverAllPendingMessages();
    // The name is taken with its units because the pop-up is set by its row's text, which has to
    // match exactly. The same text is then expected in mBaseColumnName.
    const std::wstring base = dynamic_cast<GDataSet*>(temperature->GetParent())
                                  ->GetColumn(graph->GetXColumnID())
                                  ->GetNameWithUnits();
    EditedAndUndone(fft,
                    [&] {
                        WhenShown<LXGraphFFTOptionsDlg>([&](LXGraphFFTOptionsDlg& d) {
                            // The column is ticked before the base is touched. Ticked afterwards,
                            // it would hide a refill of the tree that loses the ticks.
                            ControlAs<LXWidgetTree>(d, GGraphFFTOptionsDlg::kColumnTree)
                                ->SetSelectedIDs({temperature->GetID()});
                            auto* popup =
                                ControlAs<Gtk::ComboBoxText>(d, GGraphFFTOptionsDlg::kBaseColumnPopup);
                            ASSERT_NE(popup, nullptr);
                            // Another base, then the time base again: each choice refills the tree.
                            popup->set_active(1);
                            popup->set_active_text(WideToUTF8String(base));
                            EXPECT_TRUE(PressOK(d));
                        });
                        const bool applied = page->EditGraphFFTOptions({fft});
                        // The whole list is compared, so a lost column fails here, and so does an
                        // extra one left by a refill.
                        EXPECT_EQ(fft->GetFFTColumnIDs(), std::vector<uint32_t>{temperature->GetID()});
                        EXPECT_EQ(fft->mBaseColumnName, base);
                        return applied;
                    },
                    {});
}

TEST_F(OptionWindowCaseTest, ALegendTakesTheFontOfItsButton) {
    // The legend is made by the graph itself on this message, so it is looked for only after the
    // messages are delivered.
    graph->Message(kMsgGraphLegendOn, nullptr);
    DeliverAllPendingMessages();
    const std::vector<GUIObject*> legends = graph->GetSubordinateObjects(kTypePageHelperLegend);
    // Exactly one is asked for, since front() on an empty list is undefined.
    ASSERT_EQ(legends.size(), 1u);
    GUIObject* legend = legends.front();
    EditedAndUndone(legend,
                    [&] {
                        WhenShown<LXHelperLegendOptionsDlg>([](LXHelperLegendOptionsDlg& d) {
                            PickFont(d, GHelperLegendOptionsDlg::kFontButton, "Serif Bold 14");
                            EXPECT_TRUE(PressOK(d));
                        });
                        return page->EditHelperLegendOptions({legend});
                    },
                    {L"<Name>Serif</Name>", L"<Size> 14 </Size>", L"<Styles> 1 0 0"});
}

TEST_F(OptionWindowCaseTest, AHistogramTakesTheBinSizeTypedOnItsAxesPage) {
    auto* histogram = Add<GUIGraphHistogram>();
    // The histogram is set up before the round trip, so that its starting values belong to the
    // form before the edit.
    histogram->Message(kMsgObjectSetUpNew, nullptr);
    DeliverAllPendingMessages();
    EditedAndUndone(histogram,
                    [&] {
                        WhenShown<LXGraphHistogramOptsDlg>([](LXGraphHistogramOptsDlg& d) {
                            auto* bins = ControlAs<Gtk::Entry>(d, GGraphHistogramAxesPanel::kBinSizeEdit);
                            ASSERT_NE(bins, nullptr);
                            // The number has to differ from the bin size a new histogram starts
                            // with; if that became 2, the check of the form before the edit would
                            // fail.
                            bins->set_text("2");
                            EXPECT_TRUE(PressOK(d));
                        });
                        return page->EditGraphHistogramOptions({histogram});
                    },
                    {L"<BinGraphBinSize>2</BinGraphBinSize>"});
}

TEST_F(OptionWindowCaseTest, ATableShowsTheColumnTickedInItsTree) {
    auto* table = Add<GUITable>();
    // The space after the ID keeps a longer one from matching: for column 12 the text
    // "<TableColumn> 12 " is not found in "<TableColumn> 123 ".
    const std::wstring shown = L"<TableColumn> " + std::to_wstring(temperature->GetID()) + L" ";
    EditedAndUndone(table,
                    [&] {
                        WhenShown<LXTableOptionsDlg>([&](LXTableOptionsDlg& d) {
                            d.GetColumnTree().SetSelectedIDs({temperature->GetID()});
                            EXPECT_TRUE(PressOK(d));
                        });
                        const bool applied = page->EditTableOptions({table});
                        EXPECT_EQ(table->GetColumnIDVector(), std::vector<uint32_t>{temperature->GetID()});
                        return applied;
                    },
                    {shown});
}

// Two graphs whose X axes are linked: limits typed on the axes page of one are drawn and saved by
// both, and one Undo gives both back.
TEST_F(OptionWindowCaseTest, XLimitsTypedOnTheAxesPageReachTheLinkedGraph) {
    auto* other = Add<GUIGraphCartesian>();
    other->SetXBounds(GRect(4.6, 0.5, 7.5, 8.5));
    other->SetXColumn(graph->GetXColumnID(), true);
    other->AddYColumn(temperature->GetID(), 0);
    page->XLinkObjects({graph->GetID(), other->GetID()});
    DeliverAllPendingMessages();
    const uint32_t otherID = other->GetID();
    // Taken once the link is made and its messages delivered. EditedAndUndone clears the undo list
    // first, so Undo goes back to the linked graphs, not to the time before the link.
    const std::wstring otherBefore = Written(other);
    EditedAndUndone(graph,
                    [&] {
                        WhenShown<LXGraphCartesianOptsDlg>([](LXGraphCartesianOptsDlg& d) {
                            auto* mode = ControlAs<Gtk::ComboBoxText>(d, GGraphCartesianAxesPanel::kXMode);
                            ASSERT_NE(mode, nullptr);
                            // The row is chosen by its position, so a row added before it in the
                            // pop-up would change what this case sets.
                            mode->set_active(2); // manual limits
                            ControlAs<Gtk::Entry>(d, GGraphCartesianAxesPanel::kXMinEdit)->set_text("2");
                            ControlAs<Gtk::Entry>(d, GGraphCartesianAxesPanel::kXMaxEdit)->set_text("8");
                            EXPECT_TRUE(PressOK(d));
                        });
                        const bool applied = page->EditGraphCartesianOptions({graph});
                        // EditedAndUndone delivers messages only after the edit returns, too late
                        // for the look at the other graph just below.
                        DeliverAllPendingMessages();
                        const std::wstring otherAfter = Written(other);
                        EXPECT_NE(otherAfter.find(L"<GraphPlotXMin>2</GraphPlotXMin>"), std::wstring::npos);
                        EXPECT_NE(otherAfter.find(L"<GraphPlotXMax>8</GraphPlotXMax>"), std::wstring::npos);
                        return applied;
                    },
                    {L"<GraphPlotXMin>2</GraphPlotXMin>", L"<GraphPlotXMax>8</GraphPlotXMax>"});
    // EditedAndUndone compares only the object it was given. The linked graph is compared here,
    // and as one undo step was counted, that step has to hold the changes of both.
    GStdObject* restored = GetObjectByID(otherID);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(Written(restored), otherBefore) << "Undo gives the linked graph back too";
}

// A thermometer Y-linked with the graph: the maximum typed in its window is the graph's too, and one
// Undo gives both back.
TEST_F(OptionWindowCaseTest, AMaximumTypedForALinkedThermometerReachesItsGraph) {
    // Linked before the round trip, so the link is in both written forms and stays after Undo.
    page->YLinkObjects({graph->GetID(), thermometer->GetID()});
    DeliverAllPendingMessages();
    const uint32_t graphID = graph->GetID();
    const std::wstring graphBefore = Written(graph);
    EditedAndUndone(thermometer,
                    [&] {
                        WhenShown<LXThermometerOptionsDlg>([](LXThermometerOptionsDlg& d) {
                            ControlAs<Gtk::Entry>(d, GThermometerOptionsDlg::kMaxEdit)->set_text("160");
                            EXPECT_TRUE(PressOK(d));
                        });
                        const bool applied = page->EditThermometerOptions({thermometer});
                        DeliverAllPendingMessages();
                        // The window was opened on the thermometer alone, so a maximum of 160 in
                        // the graph's form can have come only through the link.
                        EXPECT_NE(Written(graph).find(L"<GraphPlotYMax>160</GraphPlotYMax>"),
                                  std::wstring::npos);
                        return applied;
                    },
                    {L"<MeterAxisMax>160</MeterAxisMax>"});
    GStdObject* restored = GetObjectByID(graphID);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(Written(restored), graphBefore) << "Undo gives the linked graph back too";
}

} // namespace
