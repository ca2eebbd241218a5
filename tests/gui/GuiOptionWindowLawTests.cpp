// The law of the options windows under Xvfb, one case per family of window: the GTK window hands what
// the user set on its widgets (a font picked on the font button, a typed limit, a base chosen in the
// pop-up with a column ticked in the tree) through OK to the object, which saves it; Undo gives the
// written form back. The meters fixture (a thermometer on a temperature column) is the document,
// with a graph of that column beside it.
#include "GuiDialogSupport.h"
#include "GuiMeterOptionsWorld.h"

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

#include <sstream>

using namespace guidialog;
using namespace meteroptions;

namespace {

// Presses OK and answers whether the window closed with OK.
bool PressOK(LXDialog& dialog) {
    int response = 0;
    sigc::connection watch = dialog.signal_response().connect([&response](int r) { response = r; });
    Click(dialog, LXDialog::kOKButtonID);
    watch.disconnect();
    return response == Gtk::RESPONSE_OK;
}

// The user picks the font in the button's chooser.
void PickFont(LXDialog& dialog, int32_t id, const char* name) {
    auto* button = ControlAs<LXWidgetFontButton>(dialog, id);
    ASSERT_NE(button, nullptr);
    button->set_font_name(name);
    g_signal_emit_by_name(button->gobj(), "font-set");
}

std::wstring Written(GStdObject* object) {
    std::wostringstream out;
    object->WriteToXKDXStream(out);
    return out.str();
}

class OptionWindowLawTest : public MeterOptionsWorld {
protected:
    void SetUp() override {
        MeterOptionsWorld::SetUp();
        Open("thermometer_fahrenheit.ckdx");
        thermometer = dynamic_cast<GUIThermometer*>(ObjectsOf<GUIThermometer>().front());
        ASSERT_NE(thermometer, nullptr);
        temperature = thermometer->GetColumn();
        ASSERT_NE(temperature, nullptr);
        auto* set = dynamic_cast<GDataSet*>(temperature->GetParent());
        graph = Add<GUIGraphCartesian>();
        graph->SetXBounds(GRect(2.5, 0.5, 7.5, 4.5));
        graph->SetXColumn(set->GetColumnIDs(true).front(), true);
        graph->AddYColumn(temperature->GetID(), 0);
        DeliverAllPendingMessages();
        app->ClearUndoAndRedo();
    }
    // Runs the edit with the window played; then the object's written form holds each text, and
    // Undo gives the form back.
    void Law(GUIObject* object, const std::function<bool()>& edit, const std::vector<std::wstring>& shows) {
        DeliverAllPendingMessages();
        app->ClearUndoAndRedo();
        const uint32_t id = object->GetID();
        const std::wstring before = Written(object);
        StScriptMessageBoxes boxes;
        EXPECT_TRUE(edit());
        DeliverAllPendingMessages();
        EXPECT_TRUE(boxes.Requests().empty())
            << (boxes.Requests().empty() ? "" : WideToUTF8String(boxes.Requests().front().message));
        const std::wstring after = Written(object);
        for (const std::wstring& text : shows) {
            EXPECT_EQ(before.find(text), std::wstring::npos) << WideToUTF8String(text);
            EXPECT_NE(after.find(text), std::wstring::npos) << WideToUTF8String(text) << " is saved";
        }
        ASSERT_EQ(app->GetUndoCount(), 1u);
        // Undo may rebuild the page's objects: the object is found again by its ID.
        app->DoAppUndo();
        DeliverAllPendingMessages();
        GStdObject* restored = GetObjectByID(id);
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(Written(restored), before);
    }

    GUIThermometer* thermometer = nullptr;
    GColumn* temperature = nullptr;
    GUIGraphCartesian* graph = nullptr;
};

TEST_F(OptionWindowLawTest, TheTextWindowAppliesTheFontItsButtonShows) {
    auto* text = Add<GUITextEdit>();
    const uint32_t id = text->GetID();
    Law(text,
        [&] {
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
        Click(d, LXDialog::kCancelButtonID);
    });
    auto* restored = dynamic_cast<GUIObject*>(GetObjectByID(id));
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(app->GetDocument()->GetCurrentPage()->EditTextOptions({restored}));
    EXPECT_EQ(shown, "Sans 12") << "after Undo the text is as it was";
}

TEST_F(OptionWindowLawTest, AStatisticsBoxTakesTheFontOfItsAppearanceWindow) {
    auto* box = new GUIHelperDataStatistics(page);
    page->InsertObject(box);
    graph->AddHelperDataObjectWithOffset(box, temperature->GetID());
    box->SetRangeAndTrace(0.0, 4.0, temperature->GetID());
    Law(box,
        [&] {
            WhenShown<LXHelperStatisticsOptionsDlg>([](LXHelperStatisticsOptionsDlg& d) {
                WhenShown<LXAppearanceSimpleText1ColorDlg>([](LXAppearanceSimpleText1ColorDlg& a) {
                    PickFont(a, GAppearanceDlg::kFontButton, "Serif Bold 14");
                    EXPECT_TRUE(PressOK(a));
                });
                Click(d, GHelperStatisticsOptionsDlg::kAppearanceButton);
                EXPECT_TRUE(PressOK(d));
            });
            return page->EditHelperDataStatisticsOptions({box});
        },
        {L"<Name>Serif</Name>", L"<Size> 14 </Size>", L"<Styles> 1 0 0"});
}

// A face the chooser names Oblique (the slanted face of a family without an italic one) is italic:
// the box keeps the style it shows, beside the weight and size.
TEST_F(OptionWindowLawTest, AStatisticsBoxKeepsTheItalicOfTheFacePicked) {
    auto* box = new GUIHelperDataStatistics(page);
    page->InsertObject(box);
    graph->AddHelperDataObjectWithOffset(box, temperature->GetID());
    box->SetRangeAndTrace(0.0, 4.0, temperature->GetID());
    Law(box,
        [&] {
            WhenShown<LXHelperStatisticsOptionsDlg>([](LXHelperStatisticsOptionsDlg& d) {
                WhenShown<LXAppearanceSimpleText1ColorDlg>([](LXAppearanceSimpleText1ColorDlg& a) {
                    PickFont(a, GAppearanceDlg::kFontButton, "DejaVu Sans Bold Oblique 14");
                    EXPECT_TRUE(PressOK(a));
                });
                Click(d, GHelperStatisticsOptionsDlg::kAppearanceButton);
                EXPECT_TRUE(PressOK(d));
            });
            return page->EditHelperDataStatisticsOptions({box});
        },
        {L"<Name>DejaVu Sans</Name>", L"<Size> 14 </Size>", L"<Styles> 1 1 0"});
}

TEST_F(OptionWindowLawTest, AThermometerTakesItsTypedMaximumAndStaysWhereItIs) {
    const GRect bounds = thermometer->GetXBounds();
    const GRect graphBounds = graph->GetXBounds();
    Law(thermometer,
        [&] {
            WhenShown<LXThermometerOptionsDlg>([](LXThermometerOptionsDlg& d) {
                ControlAs<Gtk::Entry>(d, GThermometerOptionsDlg::kMaxEdit)->set_text("60");
                EXPECT_TRUE(PressOK(d));
            });
            const bool applied = page->EditThermometerOptions({thermometer});
            EXPECT_EQ(thermometer->GetAxis().m_Max, 60.0);
            EXPECT_EQ(thermometer->GetXBounds().left, bounds.left);
            EXPECT_EQ(thermometer->GetXBounds().right, bounds.right);
            EXPECT_TRUE(thermometer->GetYLinkIDs().empty());
            EXPECT_EQ(graph->GetXBounds().left, graphBounds.left);
            return applied;
        },
        {L"<MeterAxisMax>60</MeterAxisMax>"});
}

TEST_F(OptionWindowLawTest, AnFFTGraphKeepsTheColumnTickedBeforeItsBaseWasChosen) {
    auto* fft = Add<GUIGraphFFT>();
    fft->Message(258, nullptr);
    DeliverAllPendingMessages();
    const std::wstring base = dynamic_cast<GDataSet*>(temperature->GetParent())
                                  ->GetColumn(graph->GetXColumnID())
                                  ->GetNameWithUnits();
    Law(fft,
        [&] {
            WhenShown<LXGraphFFTOptionsDlg>([&](LXGraphFFTOptionsDlg& d) {
                ControlAs<LXWidgetTree>(d, GGraphFFTOptionsDlg::kColumnTree)
                    ->SetSelectedIDs({temperature->GetID()});
                auto* popup = ControlAs<Gtk::ComboBoxText>(d, GGraphFFTOptionsDlg::kBaseColumnPopup);
                ASSERT_NE(popup, nullptr);
                // Another base, then the time base again: each choice refills the tree.
                popup->set_active(1);
                popup->set_active_text(WideToUTF8String(base));
                EXPECT_TRUE(PressOK(d));
            });
            const bool applied = page->EditGraphFFTOptions({fft});
            EXPECT_EQ(fft->GetFFTColumnIDs(), std::vector<uint32_t>{temperature->GetID()});
            EXPECT_EQ(fft->mBaseColumnName, base);
            return applied;
        },
        {});
}

TEST_F(OptionWindowLawTest, ALegendTakesTheFontOfItsButton) {
    graph->Message(kMsgGraphLegendOn, nullptr);
    DeliverAllPendingMessages();
    const std::vector<GUIObject*> legends = graph->GetSubordinateObjects(kTypePageHelperLegend);
    ASSERT_EQ(legends.size(), 1u);
    GUIObject* legend = legends.front();
    Law(legend,
        [&] {
            WhenShown<LXHelperLegendOptionsDlg>([](LXHelperLegendOptionsDlg& d) {
                PickFont(d, GHelperLegendOptionsDlg::kFontButton, "Serif Bold 14");
                EXPECT_TRUE(PressOK(d));
            });
            return page->EditHelperLegendOptions({legend});
        },
        {L"<Name>Serif</Name>", L"<Size> 14 </Size>", L"<Styles> 1 0 0"});
}

TEST_F(OptionWindowLawTest, AHistogramTakesTheBinSizeTypedOnItsAxesPage) {
    auto* histogram = Add<GUIGraphHistogram>();
    histogram->Message(kMsgObjectSetUpNew, nullptr);
    DeliverAllPendingMessages();
    Law(histogram,
        [&] {
            WhenShown<LXGraphHistogramOptsDlg>([](LXGraphHistogramOptsDlg& d) {
                auto* bins = ControlAs<Gtk::Entry>(d, GGraphHistogramAxesPanel::kBinSizeEdit);
                ASSERT_NE(bins, nullptr);
                bins->set_text("2");
                EXPECT_TRUE(PressOK(d));
            });
            return page->EditGraphHistogramOptions({histogram});
        },
        {L"<BinGraphBinSize>2</BinGraphBinSize>"});
}

TEST_F(OptionWindowLawTest, ATableShowsTheColumnTickedInItsTree) {
    auto* table = Add<GUITable>();
    const std::wstring shown = L"<TableColumn> " + std::to_wstring(temperature->GetID()) + L" ";
    Law(table,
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
TEST_F(OptionWindowLawTest, XLimitsTypedOnTheAxesPageReachTheLinkedGraph) {
    auto* other = Add<GUIGraphCartesian>();
    other->SetXBounds(GRect(4.6, 0.5, 7.5, 8.5));
    other->SetXColumn(graph->GetXColumnID(), true);
    other->AddYColumn(temperature->GetID(), 0);
    page->XLinkObjects({graph->GetID(), other->GetID()});
    DeliverAllPendingMessages();
    const uint32_t otherID = other->GetID();
    const std::wstring otherBefore = Written(other);
    Law(graph,
        [&] {
            WhenShown<LXGraphCartesianOptsDlg>([](LXGraphCartesianOptsDlg& d) {
                auto* mode = ControlAs<Gtk::ComboBoxText>(d, GGraphCartesianAxesPanel::kXMode);
                ASSERT_NE(mode, nullptr);
                mode->set_active(2); // manual limits
                ControlAs<Gtk::Entry>(d, GGraphCartesianAxesPanel::kXMinEdit)->set_text("2");
                ControlAs<Gtk::Entry>(d, GGraphCartesianAxesPanel::kXMaxEdit)->set_text("8");
                EXPECT_TRUE(PressOK(d));
            });
            const bool applied = page->EditGraphCartesianOptions({graph});
            DeliverAllPendingMessages();
            const std::wstring otherAfter = Written(other);
            EXPECT_NE(otherAfter.find(L"<GraphPlotXMin>2</GraphPlotXMin>"), std::wstring::npos);
            EXPECT_NE(otherAfter.find(L"<GraphPlotXMax>8</GraphPlotXMax>"), std::wstring::npos);
            return applied;
        },
        {L"<GraphPlotXMin>2</GraphPlotXMin>", L"<GraphPlotXMax>8</GraphPlotXMax>"});
    GStdObject* restored = GetObjectByID(otherID);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(Written(restored), otherBefore) << "Undo gives the linked graph back too";
}

// A thermometer Y-linked with the graph: the maximum typed in its window is the graph's too, and one
// Undo gives both back.
TEST_F(OptionWindowLawTest, AMaximumTypedForALinkedThermometerReachesItsGraph) {
    page->YLinkObjects({graph->GetID(), thermometer->GetID()});
    DeliverAllPendingMessages();
    const uint32_t graphID = graph->GetID();
    const std::wstring graphBefore = Written(graph);
    Law(thermometer,
        [&] {
            WhenShown<LXThermometerOptionsDlg>([](LXThermometerOptionsDlg& d) {
                ControlAs<Gtk::Entry>(d, GThermometerOptionsDlg::kMaxEdit)->set_text("160");
                EXPECT_TRUE(PressOK(d));
            });
            const bool applied = page->EditThermometerOptions({thermometer});
            DeliverAllPendingMessages();
            EXPECT_NE(Written(graph).find(L"<GraphPlotYMax>160</GraphPlotYMax>"), std::wstring::npos);
            return applied;
        },
        {L"<MeterAxisMax>160</MeterAxisMax>"});
    GStdObject* restored = GetObjectByID(graphID);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(Written(restored), graphBefore) << "Undo gives the linked graph back too";
}

} // namespace

// ---- The law over every control of every options window, the rows found from the windows' layouts.
//
// For each window of the set-up table and each control its layouts place, the control is driven by its
// kind to a value other than the one it shows (a check box turned over, another radio button of its
// group, a number one more or a text longer, another row of a pop-up, a slider moved, another font),
// then OK: the object's written form changed, the window opened again shows the value, Undo gives the
// form back; the same change cancelled changes nothing. A control the law does not drive is so by its
// kind or is listed below with its reason.

#include "GuiOptionWindowTable.h"

#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"

#include <gtkmm/comboboxentry.h>
#include <gtkmm/fontbutton.h>
#include <gtkmm/range.h>

namespace {

using namespace optionwindows;

// The controls the law does not drive, by their kind.
struct SKindNotDriven {
    const char* kind;
    const char* reason;
};
const SKindNotDriven kKindsNotDriven[] = {
    {"button", "a push button: opens another window or acts at once"},
    {"list", "a list of rows: the hand-written rows choose in it"},
    {"tree", "a tree of columns: the hand-written rows tick columns in it"},
    {"label", "a text the window shows: nothing to set"},
    {"image", "a picture the window shows"},
    {"frame", "a frame around other controls"},
    {"textview", "a text the window shows"},
    {"scrollbar", "scrolls the window's list"},
};

// The controls the law does not drive, each by name, with its reason: a control disabled or hidden in
// the state the set-up makes, or one whose change shows nowhere in the object's written form.
struct SControlNotDriven {
    const char* layout;
    const char* control;
    const char* reason;
};
const char kModeChoice[] =
    "chooses the collection mode: the window opens on that mode's pages, the mode's own row";
const SControlNotDriven kControlsNotDriven[] = {
    {"IDD_ANIMATEDMETER_OPTIONS", "IDC_ANIMATEDMETER_FOOTPRINTINTERVAL", "enabled with footprints on"},
    {"IDD_ANIMATEDMETER_OPTIONS", "IDC_ANIMATEDMETER_VMAX", "enabled with equal spacing off"},
    {"IDD_CONSTANT_OPTS", "IDC_PARAMETER_CONTROL_INCREMENT_ED", "the constant shown (pi) cannot be edited"},
    {"IDD_CONSTANT_OPTS", "IDC_PARAMETER_CONTROL_VALUE_ED", "the constant shown (pi) cannot be edited"},
    {"IDD_DIGITALMETER_OPTIONS", "IDC_METER_ALARM_ABOVE", "enabled with the alarm on"},
    {"IDD_DIGITALMETER_OPTIONS", "IDC_METER_ALARM_BELOW", "enabled with the alarm on"},
    {"IDD_DIGITALMETER_OPTIONS", "IDC_METER_ALARM_SOUND", "enabled with the alarm on"},
    {"IDD_DIGITALMETER_OPTIONS", "IDC_METER_ALARM_VALUE", "enabled with the alarm on"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_EDITABLE2_BN",
     "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_INCREMENT2_ED",
     "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_NAME2_ED", "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_PLACES2_COMBO",
     "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_UNITS2_ED",
     "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_VALUE2_ED",
     "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_EDITABLE3_BN",
     "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_INCREMENT3_ED",
     "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_NAME3_ED", "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_PLACES3_COMBO",
     "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_UNITS3_ED",
     "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_VALUE3_ED",
     "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_EDITABLE4_BN",
     "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_INCREMENT4_ED",
     "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_NAME4_ED", "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_PLACES4_COMBO",
     "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_UNITS4_ED",
     "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_VALUE4_ED",
     "hidden: the document has two constants"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_EDITABLE0_BN", "pi is never editable"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_INCREMENT0_ED",
     "the first row is pi, which cannot be edited"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_NAME0_ED",
     "the first row is pi, which cannot be edited"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_UNITS0_ED",
     "the first row is pi, which cannot be edited"},
    {"IDD_EDIT_MATH_CONSTANTS", "IDC_EDIT_MATH_CONSTANTS_VALUE0_ED",
     "the first row is pi, which cannot be edited"},
    {"IDD_GRAPH_CARTESIAN_AXIS_OPTIONS", "IDC_AXISOPTIONS_DOUBLEYAXIS_CB",
     "turned on alone it has no column for the right axis: the window asks to turn it off again"},
    {"IDD_GRAPH_CARTESIAN_AXIS_OPTIONS", "IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER",
     "enabled with the right axis on"},
    {"IDD_GRAPH_CARTESIAN_AXIS_OPTIONS", "IDC_AXISOPTIONS_DOUBLE_YAXIS_AUTOSCALE_COMBO",
     "enabled with the right axis on"},
    {"IDD_GRAPH_CARTESIAN_AXIS_OPTIONS", "IDC_AXISOPTIONS_DOUBLE_YAXIS_MAX_ED",
     "enabled with the right axis on"},
    {"IDD_GRAPH_CARTESIAN_AXIS_OPTIONS", "IDC_AXISOPTIONS_DOUBLE_YAXIS_MIN_ED",
     "enabled with the right axis on"},
    {"IDD_GRAPH_CARTESIAN_AXIS_OPTIONS", "IDC_AXISOPTIONS_DOUBLE_YLABEL_ED",
     "enabled with the right axis on"},
    {"IDD_GRAPH_CARTESIAN_AXIS_OPTIONS", "IDC_AXISOPTIONS_RIGHTYAXIS_LOG_CB",
     "enabled with the right axis on"},
    {"IDD_GRAPH_FFT_OPTIONS", "IDC_FFT_FFT_MAX", "enabled with manual scaling of the amplitude"},
    {"IDD_GRAPH_FFT_OPTIONS", "IDC_FFT_FFT_MIN", "enabled with manual scaling of the amplitude"},
    {"IDD_GRAPH_FFT_OPTIONS", "IDC_FFT_FREQ_MAX", "enabled with manual scaling of the frequency"},
    {"IDD_GRAPH_FFT_OPTIONS", "IDC_FFT_FREQ_MIN", "enabled with manual scaling of the frequency"},
    {"IDD_GRAPH_FFT_OPTIONS", "IDC_FFT_OPTIONS_PEAK_FREQUENCY", "enabled with a column transformed"},
    {"IDD_GRAPH_FFT_OPTIONS", "IDC_FFT_OPTIONS_SELECTED_REGION",
     "turned on alone it needs the region's start and end typed: the window asks for them"},
    {"IDD_GRAPH_FFT_OPTIONS", "IDC_FFT_OPTIONS_SELECTED_REGION_END", "enabled with the selected region on"},
    {"IDD_GRAPH_FFT_OPTIONS", "IDC_FFT_OPTIONS_SELECTED_REGION_START", "enabled with the selected region on"},
    {"IDD_GRAPH_HISTOGRAM_AXIS_OPTIONS", "IDC_BINAXIS_MAX", "enabled with manual scaling of the bins"},
    {"IDD_GRAPH_HISTOGRAM_AXIS_OPTIONS", "IDC_BINAXIS_MIN", "enabled with manual scaling of the bins"},
    {"IDD_GRAPH_HISTOGRAM_AXIS_OPTIONS", "IDC_COUNTSAXIS_MAX", "enabled with manual scaling of the counts"},
    {"IDD_GRAPH_HISTOGRAM_AXIS_OPTIONS", "IDC_COUNTSAXIS_MIN", "enabled with manual scaling of the counts"},
    {"IDD_HELPER_INTERPCALC_OPTIONS", "IDC_INTERPCALC_CURVE_FIT", "the graph holds one fit to choose"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_LABELS_AND_UNITS", "a group frame around the name and units"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_GENERATE_COLUMN",
     "generates values into the column once, after asking: a command, not an option that stays"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_GENERATE_TYPE", "enabled with generating values on"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_CONTROL1_EDIT", "enabled with generating values on"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_CONTROL2_EDIT", "enabled with generating values on"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_CONTROL3_EDIT", "enabled with generating values on"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_CONTROL1_COMBO", "shown for a kind of values generated"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_SHOW_LIVEREADOUTS", "shown for a sensor's column"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_TIME_OF_DAY_FORMAT", "shown for a time-of-day column"},
    {"IDD_MANUAL_COLUMN", "IDC_MANUAL_COLUMN_UNITS_COMBO", "shown for a sensor's column with other units"},
    {"IDD_DATA_SETS", "IDC_DATASETS_ADD_TO_NEW", "shown for a new column"},
    {"IDD_DATA_SETS", "IDC_DATASETS_ADD_TO_NEW_BOX", "a group frame, shown for a new column"},
    {"IDD_DATA_SETS", "IDC_DATASETS_NEW_DATASET_NAME", "shown for a new column"},
    {"IDD_COLUMN_OPTIONS_PAGE", "IDC_COLUMN_OPTIONS_ERROR_BAR_CONSTANT_EDIT", "enabled with error bars on"},
    {"IDD_COLUMN_OPTIONS_PAGE", "IDC_COLUMN_OPTIONS_ERROR_BAR_CONSTANT_RADIO", "enabled with error bars on"},
    {"IDD_COLUMN_OPTIONS_PAGE", "IDC_COLUMN_OPTIONS_ERROR_BAR_FIXED_VALUE_RADIO",
     "enabled with error bars on"},
    {"IDD_COLUMN_OPTIONS_PAGE", "IDC_COLUMN_OPTIONS_ERROR_BAR_PERCENTAGE_RADIO",
     "enabled with error bars on"},
    {"IDD_COLUMN_OPTIONS_PAGE", "IDC_COLUMN_OPTIONS_ERROR_BAR_USE_COLUMN_COMBO",
     "enabled with error bars from a column"},
    {"IDD_COLUMN_OPTIONS_PAGE", "IDC_COLUMN_OPTIONS_ERROR_BAR_USE_COLUMN_RADIO",
     "enabled with error bars on"},
    {"IDD_COLUMN_OPTIONS_PAGE", "IDC_COLUMN_OPTIONS_PP_USE_COLUMN_COMBO",
     "enabled with point protectors from a column"},
    {"IDD_DOUBLEYAXISOPTIONS", "IDC_DOUBLEYAXIS_CHECK",
     "turned on alone it has no column for the right axis: the window asks to turn it off again"},
    {"IDD_DOUBLEYAXISOPTIONS", "IDC_DOUBLEYAXIS_LABEL_ED", "enabled with the right axis on"},
    {"IDD_DOUBLEYAXISOPTIONS", "IDC_DOUBLEYAXIS_AUTOSCALE_COMBO", "enabled with the right axis on"},
    {"IDD_DOUBLEYAXISOPTIONS", "IDC_RIGHTYAXIS_LOG_CB", "enabled with the right axis on"},
    {"IDD_DOUBLEYAXISOPTIONS", "IDC_DOUBLEYAXIS_MAX_ED", "enabled with the right axis on"},
    {"IDD_DOUBLEYAXISOPTIONS", "IDC_DOUBLEYAXIS_MIN_ED", "enabled with the right axis on"},
    {"IDD_TEXTANNOTATION_OPTIONS", "IDC_TEXTANNOTATION_RIGHT_YAXIS", "enabled on a graph with a right axis"},
    {"IDD_PAGE_OPTIONS", "IDC_PAGE_OPTIONS_GRAPH_COLOR_COMBO", "enabled with graph paper on"},
    {"IDD_CALCULATED_COLUMN", "IDC_CALC_COLUMN_ADDTOALL_SIMILAR_DATASETS", "enabled for a new column only"},
    {"IDD_CALCULATED_COLUMN", "IDC_CALC_COLUMN_DESTINATION_DATASET_NAME", "enabled for a new column only"},
    {"IDD_HELPER_CURVEFIT_OPTIONS", "IDC_CURVEFIT_UNCERTAINTY",
     "the uncertainty is offered for linear fits only: disabled for the boxes' own options"},
    {"IDD_HELPER_EXAMINE_OPTIONS", "IDC_EXAMINE_OPTIONS_FONT",
     "hidden: this platform names no fonts for the list"},
    {"IDD_FILE_SETTINGS", "IDC_FILE_SETTINGS_GRAPH_MATCH_CONSTANT", "enabled with graph match shown"},
    {"IDD_FILE_SETTINGS", "IDC_FILE_SETTINGS_GRAPH_MATCH_LINEAR", "enabled with graph match shown"},
    {"IDD_FILE_SETTINGS", "IDC_FILE_SETTINGS_GRAPH_MATCH_QUADRATIC", "enabled with graph match shown"},
    {"IDD_FILE_SETTINGS", "IDC_GRAPH_MATCH_NUM_SECTIONS", "enabled with graph match shown"},
    {"IDD_PRINT_OPTIONS", "IDC_FILE_PRINT_OPTIONS_NAME", "enabled with the footer on"},
    {"IDD_PRINT_OPTIONS", "IDC_FILE_PRINT_OPTIONS_COMMENT", "enabled with the footer on"},
    {"IDD_PRINT_OPTIONS", "IDC_FILE_PRINT_OPTIONS_DATE", "enabled with the footer on"},
    {"IDD_PRINT_OPTIONS", "IDC_FILE_PRINT_OPTIONS_FILE_NAME", "enabled with the footer on"},
    {"IDD_PRINT_OPTIONS", "IDC_FILE_PRINT_OPTIONS_PAGE_NUMBER", "enabled with the footer on"},
    {"IDD_PRINT_OPTIONS", "IDC_FILE_PRINT_OPTIONS_PAGE_TITLE", "enabled with the footer on"},
    {"IDD_PRINT_OPTIONS", "IDC_PRINTOPTIONS_PRINT_RAINBOW_CB", "shown for a document with a rainbow graph"},
    {"IDD_USER_PREFERENCES", "IDC_PREFS_STARTUP_FILENEW", "enabled with a start-up file on"},
    {"IDD_USER_PREFERENCES", "IDC_PREFS_STARTUP_READONLY", "enabled with a start-up file on"},
    {"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDC_MANUAL_CURVEFIT_PARAMETER2_ED",
     "hidden: a line has two coefficients"},
    {"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDC_MANUAL_CURVEFIT_INCREMENT2_ED",
     "hidden: a line has two coefficients"},
    {"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDC_MANUAL_CURVEFIT_PARAMETER3_ED",
     "hidden: a line has two coefficients"},
    {"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDC_MANUAL_CURVEFIT_INCREMENT3_ED",
     "hidden: a line has two coefficients"},
    {"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDC_MANUAL_CURVEFIT_PARAMETER4_ED",
     "hidden: a line has two coefficients"},
    {"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDC_MANUAL_CURVEFIT_INCREMENT4_ED",
     "hidden: a line has two coefficients"},
    {"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDC_MANUAL_CURVEFIT_PARAMETER5_ED",
     "hidden: a line has two coefficients"},
    {"IDD_HELPER_MANUAL_CURVEFIT_OPTIONS", "IDC_MANUAL_CURVEFIT_INCREMENT5_ED",
     "hidden: a line has two coefficients"},
    {"IDD_PAGE_OPTIONS", "IDC_PAGE_OPTIONS_GRAPH_PAPER_SPACING", "enabled with graph paper on"},
    {"IDD_COLLECTION_PAGE0", "IDC_PAGE0_COLLECTION_MODE_COMBO", kModeChoice},
    {"IDD_COLLECTION_PAGE1", "IDC_PAGE1_COLLECTION_MODE_COMBO", kModeChoice},
    {"IDD_COLLECTION_PAGE2", "IDC_PAGE2_COLLECTION_MODE_COMBO", kModeChoice},
    {"IDD_COLLECTION_PAGE3", "IDC_PAGE3_COLLECTION_MODE_COMBO", kModeChoice},
    {"IDD_COLLECTION_PAGE4", "IDC_PAGE4_COLLECTION_MODE_COMBO", kModeChoice},
    {"IDD_COLLECTION_PAGE0", "IDC_DATACOLLECT_TIME_SLIDER_GROUPBOX",
     "a group frame around the sampling rate"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_STARTWHEN_ST", "a group frame around the sensor condition"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_KEYBOARD_RB", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_SENSOR_RB", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_SENSOR_COMBO", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_INCREASING_RB", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_DECREASING_RB", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_MANUAL_RB", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_VALUE_ET", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_CONSTANT_RB", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_CONSTANT_COMBO", "enabled with triggering on"},
    {"IDD_TRIGGERING", "IDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET", "enabled with triggering on"},
    {"IDD_COLLECTION_PAGE1", "IDC_DATACOLLECT_EWE_NUMCOLS_COMBO",
     "raised alone it adds a column with no name: the window asks for one"},
    {"IDD_COLLECTION_PAGE1", "IDC_DATACOLLECT_EWE_COL2_NAME_ET", "enabled with two columns or more"},
    {"IDD_COLLECTION_PAGE1", "IDC_DATACOLLECT_EWE_COL2_SHORTNAME_ET", "enabled with two columns or more"},
    {"IDD_COLLECTION_PAGE1", "IDC_DATACOLLECT_EWE_COL2_UNITS_ET", "enabled with two columns or more"},
    {"IDD_COLLECTION_PAGE1", "IDC_DATACOLLECT_EWE_COL3_NAME_ET", "enabled with three columns"},
    {"IDD_COLLECTION_PAGE1", "IDC_DATACOLLECT_EWE_COL3_SHORTNAME_ET", "enabled with three columns"},
    {"IDD_COLLECTION_PAGE1", "IDC_DATACOLLECT_EWE_COL3_UNITS_ET", "enabled with three columns"},
    {"IDD_COLLECTION_PAGE2", "IDC_DATACOLLECT_SELECT_TIMEUNITS_COMBO", "enabled with the time recorded"},
    {"IDD_COLLECTION_PAGE3", "IDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET",
     "enabled with the collection ending after a number of events"},
};

std::string KindOf(Gtk::Widget* widget) {
    if (dynamic_cast<LXWidgetTree*>(widget) != nullptr)
        return "tree";
    if (dynamic_cast<Gtk::FontButton*>(widget) != nullptr)
        return "font";
    if (dynamic_cast<Gtk::Range*>(widget) != nullptr && dynamic_cast<Gtk::Scrollbar*>(widget) == nullptr)
        return "slider";
    if (dynamic_cast<LXWidgetColorCombo*>(widget) != nullptr)
        return "colour";
    return WidgetKind(widget);
}

// The text as a whole number, NaN when it is none.
double AsNumber(const std::string& text) {
    const std::wstring wide = UTF8ToWideString(text);
    wchar_t* end = nullptr;
    const double value = std::wcstod(wide.c_str(), &end);
    return wide.empty() || end == nullptr || *end != L'\0' ? std::nan("") : value;
}

// The text of a pop-up's row (its active one for -1), empty for none.
std::string RowText(Gtk::ComboBox* combo, int row) {
    if (row < 0)
        row = combo->get_active_row_number();
    if (row < 0 || row >= static_cast<int>(combo->get_model()->children().size()))
        return "";
    Glib::ustring text;
    combo->get_model()->children()[static_cast<unsigned>(row)].get_value(0, text);
    return text.raw();
}

// What the control shows, as text.
std::string Shown(Gtk::Widget* widget) {
    const std::string kind = KindOf(widget);
    if (kind == "font")
        return dynamic_cast<Gtk::FontButton*>(widget)->get_font_name();
    if (kind == "slider")
        return std::to_string(dynamic_cast<Gtk::Range*>(widget)->get_value());
    if (kind == "check" || kind == "radio") {
        auto* tri = dynamic_cast<LXWidgetTriStateCheck*>(widget);
        return std::string(dynamic_cast<Gtk::ToggleButton*>(widget)->get_active() ? "on" : "off") +
               (tri != nullptr && !tri->IsDefinite() ? " mixed" : "");
    }
    if (kind == "entry")
        return dynamic_cast<Gtk::Entry*>(widget)->get_text();
    if (auto* withEntry = dynamic_cast<Gtk::ComboBoxEntry*>(widget))
        return withEntry->get_entry()->get_text();
    if (kind == "combo" || kind == "colour")
        return RowText(dynamic_cast<Gtk::ComboBox*>(widget), -1);
    return "";
}

bool SameShown(const std::string& wanted, const std::string& shown) {
    if (wanted == shown)
        return true;
    const double a = AsNumber(wanted), b = AsNumber(shown);
    return std::isfinite(a) && std::isfinite(b) && std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
}

// Drives the control to a value other than the one it shows: answers the reason when it does not.
std::string Drive(Gtk::Widget* widget) {
    const std::string kind = KindOf(widget);
    for (const SKindNotDriven& each : kKindsNotDriven)
        if (kind == each.kind)
            return each.reason;
    if (!widget->is_drawable())
        return "hidden in this state";
    if (!widget->is_sensitive())
        return "disabled in this state";
    if (kind == "font") {
        // Another family and style at the size shown: an object that sizes its text to its box keeps
        // no size of its own.
        auto* button = dynamic_cast<Gtk::FontButton*>(widget);
        const std::string shown = button->get_font_name();
        const std::string size = shown.substr(shown.find_last_of(' ') + 1);
        const std::string next = shown.rfind("Serif Bold ", 0) == 0 ? "Sans Italic " : "Serif Bold ";
        button->set_font_name(next + size);
        g_signal_emit_by_name(button->gobj(), "font-set");
        return "";
    }
    if (kind == "slider") {
        auto* range = dynamic_cast<Gtk::Range*>(widget);
        Gtk::Adjustment* adjustment = range->get_adjustment();
        const double low = adjustment->get_lower(),
                     high = adjustment->get_upper() - adjustment->get_page_size();
        range->set_value(range->get_value() == low ? (low + high) / 2 : low);
        return "";
    }
    if (kind == "radio") {
        auto* radio = dynamic_cast<Gtk::RadioButton*>(widget);
        if (radio->get_active())
            return "the choice shown: the other buttons of its group are its rows";
        radio->clicked();
        return "";
    }
    if (kind == "check") {
        dynamic_cast<Gtk::Button*>(widget)->clicked();
        return "";
    }
    if (kind == "entry") {
        auto* entry = dynamic_cast<Gtk::Entry*>(widget);
        if (!entry->get_editable())
            return "a text field the window only shows";
        const std::string text = entry->get_text();
        const double value = AsNumber(text);
        std::ostringstream next;
        if (std::isfinite(value))
            next << value + 1;
        else
            next << (text.empty() ? "Law" : text + "2");
        entry->set_text(next.str());
        return "";
    }
    if (kind == "combo" || kind == "colour") {
        auto* combo = dynamic_cast<Gtk::ComboBox*>(widget);
        const int rows = static_cast<int>(combo->get_model()->children().size());
        // A pop-up that takes typing shows its text in its field, which may match no row.
        auto* withEntry = dynamic_cast<Gtk::ComboBoxEntry*>(widget);
        const std::string shown = withEntry != nullptr ? withEntry->get_entry()->get_text() : "";
        const int active = combo->get_active_row_number();
        for (int step = 1; step < rows + (active < 0 ? 1 : 0); ++step) {
            const int row = (std::max(active, 0) + step - (active < 0 ? 1 : 0)) % rows;
            const std::string text = RowText(combo, row);
            // A colour list's Custom row opens the colour chooser.
            if ((kind == "colour" && text.rfind("Custom", 0) == 0) || (withEntry != nullptr && text == shown))
                continue;
            combo->set_active(row);
            return "";
        }
        return rows == 0 ? "a pop-up with no choice" : "a pop-up with one choice";
    }
    return "a control of kind " + kind;
}

const char* ListedReason(const std::string& layout, const std::string& control) {
    for (const SControlNotDriven& each : kControlsNotDriven)
        if (layout == each.layout && control == each.control)
            return each.reason;
    return nullptr;
}

// The first line where two written forms differ, in each.
std::string FirstDifference(const std::wstring& a, const std::wstring& b) {
    std::wistringstream left(a), right(b);
    std::wstring x, y;
    while (true) {
        const bool more = static_cast<bool>(std::getline(left, x));
        const bool moreRight = static_cast<bool>(std::getline(right, y));
        if (!more && !moreRight)
            return "the same";
        if (x != y || more != moreRight)
            return WideToUTF8String(x) + " | " + WideToUTF8String(y);
    }
}

struct SControl {
    int32_t id;
    std::string layout;
    std::string control;
};

class OptionWindowResourceLawTest : public OptionWindowsWorld {
protected:
    void Law(const SWindowSetUp& row) {
        GStdObject* object = row.make(*this);
        ASSERT_NE(object, nullptr);
        DeliverAllPendingMessages();
        app->ClearUndoAndRedo();
        // The document's written form (a window may change the object it opened on, the objects
        // linked with it, or the document's own settings), or where the row's window keeps them.
        const auto Saved = [&] { return Kept(*this, row); };
        const uint32_t id = object->GetID();
        // The controls the window places from its layouts.
        std::vector<SControl> controls;
        std::set<std::string> built;
        ASSERT_TRUE(OpenWindow(*this, row, id, [&](LXDialog& d) {
            for (const auto& [control, placed] : d.GetLayoutControls()) {
                controls.push_back(
                    {control, WideToUTF8String(placed.layout), WideToUTF8String(placed.control)});
                built.insert(controls.back().layout + " " + controls.back().control);
            }
            Click(d, LXDialog::kCancelButtonID);
        })) << "the window opened";
        // A window opened in another state is another row (the collection window shows the pages of
        // one mode): the controls it places from another row's layouts are that row's.
        std::set<std::string> others;
        for (const SWindowSetUp& other : WindowSetUps())
            for (const std::string& layout : other.layouts)
                if (std::find(row.layouts.begin(), row.layouts.end(), layout) == row.layouts.end())
                    others.insert(layout);
        controls.erase(std::remove_if(controls.begin(), controls.end(),
                                      [&](const SControl& c) { return others.count(c.layout) > 0; }),
                       controls.end());
        for (const std::string& layout : row.layouts) {
            EXPECT_TRUE(std::any_of(controls.begin(), controls.end(),
                                    [&](const SControl& c) { return c.layout == layout; }))
                << "the window is built from " << layout;
            for (const std::string& listed : LayoutControls(layout))
                if (built.count(layout + " " + listed) == 0 && ListedReason(layout, listed) == nullptr)
                    ADD_FAILURE() << layout << " lists " << listed << ", which the window does not place";
        }
        for (const SControl& control : controls) {
            SCOPED_TRACE(control.layout + " " + control.control);
            const std::wstring before = Saved();
            const size_t undo = app->GetUndoCount();
            const size_t told = boxes.Requests().size();
            std::string reason, value, shownBefore;
            bool closed = false;
            // A window whose OK is no undo step is put back by the row.
            const std::function<void()> restore = row.keep ? row.keep(*this) : nullptr;
            const auto GoBack = [&] {
                if (restore)
                    restore();
                while (app->GetUndoCount() > undo) {
                    app->DoAppUndo();
                    DeliverAllPendingMessages();
                }
                Refresh();
            };
            OpenWindow(*this, row, id, [&](LXDialog& d) {
                Gtk::Widget* widget = d.GetControlWidget(control.id);
                ShowPageOf(d, widget);
                shownBefore = Shown(widget);
                reason = Drive(widget);
                if (!reason.empty()) {
                    Click(d, LXDialog::kCancelButtonID);
                    return;
                }
                value = Shown(widget);
                closed = PressOK(d);
                if (!closed)
                    Click(d, LXDialog::kCancelButtonID);
            });
            const char* listed = ListedReason(control.layout, control.control);
            if (!reason.empty()) {
                // Not driven by its kind, or in this state: the latter is listed.
                const bool byKind = std::any_of(std::begin(kKindsNotDriven), std::end(kKindsNotDriven),
                                                [&](const SKindNotDriven& k) { return reason == k.reason; });
                EXPECT_TRUE(byKind || listed != nullptr || reason.rfind("the choice shown", 0) == 0)
                    << reason << ": list the control with its reason";
                EXPECT_EQ(Saved(), before);
                continue;
            }
            if (listed != nullptr) {
                GoBack();
                continue;
            }
            const std::wstring after = Saved();
            const bool said = boxes.Requests().size() > told;
            EXPECT_TRUE(closed) << "OK closes the window";
            EXPECT_FALSE(said) << (said ? WideToUTF8String(boxes.Requests().back().message) : "");
            EXPECT_NE(after, before) << "the change to \"" << value << "\" is saved";
            if (row.keep)
                EXPECT_EQ(app->GetUndoCount(), undo) << "the window's change is no undo step";
            else
                EXPECT_EQ(app->GetUndoCount(), undo + 1) << "in one step";
            // Opened again, the window shows the value.
            std::string shown;
            OpenWindow(*this, row, id, [&](LXDialog& d) {
                Gtk::Widget* widget = d.GetControlWidget(control.id);
                ShowPageOf(d, widget);
                shown = Shown(widget);
                Click(d, LXDialog::kCancelButtonID);
            });
            EXPECT_TRUE(SameShown(value, shown))
                << "set \"" << value << "\", shown again \"" << shown << "\"";
            GoBack();
            EXPECT_TRUE(Saved() == before) << (row.keep ? "put back: " : "Undo gives the written form back: ")
                                           << FirstDifference(Saved(), before);
            // The same change cancelled.
            OpenWindow(*this, row, id, [&](LXDialog& d) {
                Gtk::Widget* widget = d.GetControlWidget(control.id);
                ShowPageOf(d, widget);
                Drive(widget);
                Click(d, LXDialog::kCancelButtonID);
            });
            EXPECT_TRUE(Saved() == before) << "Cancel changes nothing: " << FirstDifference(Saved(), before);
            EXPECT_EQ(app->GetUndoCount(), undo);
            // A window that edits the program's own settings in place is checked where it shows them:
            // opened again after Cancel, it shows what it showed before.
            if (row.kept) {
                OpenWindow(*this, row, id, [&](LXDialog& d) {
                    Gtk::Widget* widget = d.GetControlWidget(control.id);
                    ShowPageOf(d, widget);
                    shown = Shown(widget);
                    Click(d, LXDialog::kCancelButtonID);
                });
                EXPECT_EQ(shown, shownBefore) << "Cancel leaves the setting as it was";
            }
        }
    }
};

TEST_F(OptionWindowResourceLawTest, EveryLayoutHasAWindowSetUpOrAReason) {
    ASSERT_GT(LayoutNames().size(), 50u);
    for (const std::string& layout : LayoutsWithoutEntry())
        ADD_FAILURE() << layout << " has no set-up in the options laws' window table and no reason there";
}

class OptionWindowResourceLawRows : public OptionWindowResourceLawTest,
                                    public testing::WithParamInterface<size_t> {};

TEST_P(OptionWindowResourceLawRows, EveryControlOfTheWindowAppliesStaysAndIsUndone) {
    const SWindowSetUp& row = WindowSetUps()[GetParam()];
    SCOPED_TRACE(row.layouts.front());
    Law(row);
}

INSTANTIATE_TEST_SUITE_P(Windows, OptionWindowResourceLawRows,
                         testing::Range<size_t>(0, WindowSetUps().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (char c : WindowSetUps()[info.param].layouts.front())
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

// ---- The law of the analysis boxes' fonts, run on the set-up table's rows of their options windows.
//
// Every font control that an analysis box's options window shows, in the window or in the Appearance
// window its Appearance button opens, has something to choose (a family on a font button, rows in a
// pop-up), and another choice there, then OK, reaches the box's written form in one undo step and
// shows when the windows are opened again. A list with nothing to choose is not shown.

// The set-up table's rows of the analysis boxes' windows.
std::vector<size_t> AnalysisBoxRows() {
    std::vector<size_t> rows;
    for (size_t k = 0; k < WindowSetUps().size(); ++k)
        if (WindowSetUps()[k].layouts.front().rfind("IDD_HELPER_", 0) == 0)
            rows.push_back(k);
    return rows;
}

bool IsFontControl(const std::string& control) {
    return control.find("_FONT") != std::string::npos || control.find("_SIZE") != std::string::npos;
}

// A dialog shown over the one given, or null.
LXDialog* ShownOver(const LXDialog* under) {
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (auto* dialog = dynamic_cast<LXDialog*>(window);
            dialog != nullptr && dialog != under && dialog->get_visible())
            return dialog;
    return nullptr;
}

// Drives a font control to another choice: a font button to another family in a face both bold and
// italic, which the box keeps with the family and the size; the other controls by their kind.
std::string DriveFont(Gtk::Widget* widget) {
    auto* button = dynamic_cast<Gtk::FontButton*>(widget);
    if (button == nullptr || !button->is_sensitive())
        return Drive(widget);
    const std::string shown = button->get_font_name();
    const std::string size = shown.substr(shown.find_last_of(' ') + 1);
    const char* face = shown.rfind("Serif Bold Italic ", 0) == 0 ? "Sans " : "Serif Bold Italic ";
    button->set_font_name(face + size);
    g_signal_emit_by_name(button->gobj(), "font-set");
    return "";
}

struct SFontControl {
    std::string name;  // layout and control
    int32_t id;        // in the window that places it
    bool inAppearance; // placed by the Appearance window
};

class AnalysisBoxFontLawRows : public OptionWindowsWorld, public testing::WithParamInterface<size_t> {
protected:
    // Opens the row's window on the object; the action gets the window that holds the control (the
    // options window, or the Appearance window its button opens over it) and answers whether to press
    // OK there. The options window is then closed with OK when its Appearance window was, else Cancel.
    void Play(const SWindowSetUp& row, uint32_t id, bool inAppearance,
              const std::function<bool(LXDialog&)>& act) {
        OpenWindow(*this, row, id, [&](LXDialog& d) {
            bool accept = false;
            if (!inAppearance) {
                accept = act(d);
            } else {
                const int32_t button = AppearanceButton(d);
                ASSERT_NE(button, 0);
                sigc::connection when = Glib::signal_timeout().connect(
                    [&] {
                        LXDialog* over = ShownOver(&d);
                        if (over == nullptr)
                            return true;
                        RunMainLoopFor(50);
                        accept = act(*over);
                        Click(*over, accept ? LXDialog::kOKButtonID : LXDialog::kCancelButtonID);
                        return false;
                    },
                    20);
                Click(d, button);
                when.disconnect();
            }
            if (!accept || !PressOK(d))
                Click(d, LXDialog::kCancelButtonID);
        });
    }

    // The control id of the window's Appearance button, 0 without one.
    static int32_t AppearanceButton(LXDialog& d) {
        for (const auto& [control, placed] : d.GetLayoutControls())
            if (WideToUTF8String(placed.control).find("APPEARANCE_BN") != std::string::npos)
                return control;
        return 0;
    }

    static void AddFontControls(LXDialog& d, bool inAppearance, std::vector<SFontControl>& found) {
        for (const auto& [control, placed] : d.GetLayoutControls())
            if (IsFontControl(WideToUTF8String(placed.control)))
                found.push_back(
                    {WideToUTF8String(placed.layout + L" " + placed.control), control, inAppearance});
    }
};

TEST_P(AnalysisBoxFontLawRows, EveryFontControlShownHasAChoiceThatReachesTheBox) {
    const SWindowSetUp& row = WindowSetUps()[GetParam()];
    SCOPED_TRACE(row.layouts.front());
    GStdObject* object = row.make(*this);
    ASSERT_NE(object, nullptr);
    DeliverAllPendingMessages();
    app->ClearUndoAndRedo();
    const uint32_t id = object->GetID();
    // The font controls of the window and of its Appearance window.
    std::vector<SFontControl> controls;
    bool withAppearance = false;
    OpenWindow(*this, row, id, [&](LXDialog& d) {
        AddFontControls(d, false, controls);
        withAppearance = AppearanceButton(d) != 0;
        Click(d, LXDialog::kCancelButtonID);
    });
    if (withAppearance)
        Play(row, id, true, [&](LXDialog& appearance) {
            AddFontControls(appearance, true, controls);
            return false;
        });
    ASSERT_FALSE(controls.empty()) << "the window or its Appearance window places the box's font";
    size_t shownControls = 0;
    for (const SFontControl& control : controls) {
        SCOPED_TRACE(control.name);
        const std::wstring before = Written(Document());
        const size_t undo = app->GetUndoCount();
        std::string value, reason = "the window did not open";
        Play(row, id, control.inAppearance, [&](LXDialog& d) {
            Gtk::Widget* widget = d.GetControlWidget(control.id);
            if (widget == nullptr || !widget->is_drawable()) {
                reason = "hidden";
                return false;
            }
            reason = DriveFont(widget);
            value = Shown(widget);
            return reason.empty();
        });
        if (reason == "hidden")
            continue;
        ++shownControls;
        ASSERT_EQ(reason, "") << "a font control shown has another choice";
        EXPECT_NE(Written(Document()), before) << "\"" << value << "\" reaches the box";
        EXPECT_EQ(app->GetUndoCount(), undo + 1) << "in one step";
        std::string shown;
        Play(row, id, control.inAppearance, [&](LXDialog& d) {
            shown = Shown(d.GetControlWidget(control.id));
            return false;
        });
        EXPECT_TRUE(SameShown(value, shown)) << "set \"" << value << "\", shown again \"" << shown << "\"";
        while (app->GetUndoCount() > undo) {
            app->DoAppUndo();
            DeliverAllPendingMessages();
        }
        Refresh();
    }
    EXPECT_GT(shownControls, 0u) << "the window offers the box's font";
}

INSTANTIATE_TEST_SUITE_P(Windows, AnalysisBoxFontLawRows, testing::ValuesIn(AnalysisBoxRows()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (char c : WindowSetUps()[info.param].layouts.front())
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

} // namespace
