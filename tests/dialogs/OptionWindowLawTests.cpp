// The law of the options windows, one row per dialog and control: a control set to a value other than
// its current one and confirmed with OK changes what the object draws and what the document saves, in
// one undo step that gives the written form back (none for a window whose settings the document keeps
// without undo), and the window opened again and confirmed as it opens keeps it; the same change
// cancelled changes nothing. The dialogs run their real logic on a control store, reached by control
// id, through the page's edits.

#include "dialogs/OptionWindowLawSupport.h"

#include "data/GFunctionModel.h"
#include "dialogs/columns/GDataSetOptionsDlg.h"
#include "dialogs/displays/GDigitalMeterOptionsDlg.h"
#include "dialogs/displays/GGaugeOptionsDlg.h"
#include "dialogs/displays/GTableOptionsDlg.h"
#include "dialogs/displays/GThermometerOptionsDlg.h"
#include "dialogs/graph/GGraphFFTOptionsDlg.h"
#include "dialogs/graph/GGraphHistogramAxesPanel.h"
#include "dialogs/graph/GGraphHistogramOptsDlg.h"
#include "dialogs/graph/GGraphHistogramOptsPanel.h"
#include "dialogs/graph/GYOptionsDlg.h"
#include "dialogs/pages/GAppearanceDlg.h"
#include "dialogs/pages/GTextAnnotationOptionsDlg.h"
#include "dialogs/pages/GTextOptionsDlg.h"
#include "page/graph/GUIGraph2D.h"
#include "page/graph/GUIGraphFFT.h"
#include "page/graph/GUIGraphHistogram.h"
#include "page/graph/SGUIGraphCartesianMultiDlgOptions.h"
#include "page/meters/GUIDigitalMeter.h"
#include "page/meters/GUIGauge.h"
#include "page/meters/GUIThermometer.h"
#include "page/meters/SGUIDigitalMeterDlgOptions.h"
#include "page/meters/SGUIGaugeDlgOptions.h"
#include "page/meters/SGUIThermometerDlgOptions.h"
#include "page/options/GOptionEdit.h"
#include "page/table/GUITable.h"
#include "page/table/SGUITableDlgOptions.h"
#include "page/text/GUITextAnnotation.h"
#include "page/text/GUITextEdit.h"

#include <cmath>
#include <map>
#include <regex>
#include <set>

namespace {

using namespace optionlaw;

// The appearance window an analysis box opens: Serif Bold 14 picked on its font button.
bool PlayAppearance(std::any record) {
    AnyStore store({}, {}, {GAppearanceDlg::kFontButton});
    GAppearanceDlg logic;
    logic.Initialize(store.Dialog(), std::any_cast<STextAppearance*>(record));
    store.Filled();
    PickFont(store, GAppearanceDlg::kFontButton, L"Serif", 14, true);
    return logic.OnOK();
}

using Cartesian = SGUIGraphCartesianMultiDlgOptions;
using T = GThermometerOptionsDlg;

const std::vector<SLawRow>& Rows() {
    static const std::vector<SLawRow> rows = {
        {"text font",
         "OSTextOptionsDialog",
         {L"Serif", L"<Size> 14 </Size>", L"<Styles> 1 0 0"},
         AddToPage<GUITextEdit>,
         PageEdit<&GPage::EditTextOptions>(),
         One<GTextOptionsDlg, SGUITextDlgOptions>(
             [](GTextOptionsDlg&, const AnyStore& store) {
                 PickFont(store, GTextOptionsDlg::kFontButton, L"Serif", 14, true);
             },
             {GTextOptionsDlg::kBackgroundSwatch}, {}, {GTextOptionsDlg::kFontButton})},
        {"text justification",
         "OSTextOptionsDialog",
         {L"<Justification> 2 </Justification>"},
         AddToPage<GUITextEdit>,
         PageEdit<&GPage::EditTextOptions>(),
         One<GTextOptionsDlg, SGUITextDlgOptions>(
             [](GTextOptionsDlg& logic, const AnyStore&) {
                 logic.OnJustification(GTextOptionsDlg::kRightRadio);
             },
             {GTextOptionsDlg::kBackgroundSwatch}, {}, {GTextOptionsDlg::kFontButton})},
        {"annotation font",
         "OSTextAnnotationOptionsDialog",
         {L"Serif", L"<Size> 14 </Size>", L"<Styles> 1 0 0"},
         AddToPage<GUITextAnnotation>,
         PageEdit<&GPage::EditTextAnnotationOptions>(),
         One<GTextAnnotationOptionsDlg, SGUITextAnnotationDlgOptions>(
             [](GTextAnnotationOptionsDlg&, const AnyStore& store) {
                 PickFont(store, GTextAnnotationOptionsDlg::kFontButton, L"Serif", 14, true);
             },
             {GTextAnnotationOptionsDlg::kBackgroundSwatch, GTextAnnotationOptionsDlg::kEdgeColorSwatch}, {},
             {GTextAnnotationOptionsDlg::kFontButton})},
        {"statistics box appearance font",
         "OSHelperStatisticsOptionsDialog",
         {L"Serif", L"<Size> 14 </Size>", L"<Styles> 1 0 0"},
         [](BoxWorld& world) { return world.Add<GUIHelperDataStatistics>()->GetID(); },
         PageEdit<&GPage::EditHelperDataStatisticsOptions>(),
         [](const std::string& name, std::any record) {
             if (name == "OSAppearanceDialog")
                 return PlayAppearance(record);
             AnyStore store;
             GHelperStatisticsOptionsDlg logic;
             logic.Initialize(store.Dialog(), std::any_cast<SGUIHelperDataStatisticsDlgOptions*>(record));
             store.Filled();
             logic.OnAppearance();
             return logic.OnOK();
         }},
        {"legend font",
         "OSHelperLegendOptionsDialog",
         {L"Serif", L"<Size> 14 </Size>", L"<Styles> 1 0 0"},
         AddLegend,
         PageEdit<&GPage::EditHelperLegendOptions>(),
         One<GHelperLegendOptionsDlg, SGUIHelperLegendDlgOptions>(
             [](GHelperLegendOptionsDlg&, const AnyStore& store) {
                 PickFont(store, GHelperLegendOptionsDlg::kFontButton, L"Serif", 14, true);
             },
             {}, {}, {GHelperLegendOptionsDlg::kFontButton})},
        {"thermometer maximum",
         "OSThermometerOptionsDialog",
         {L"<MeterAxisMax>60</MeterAxisMax>"},
         AddMeter<GUIThermometer>,
         PageEdit<&GPage::EditThermometerOptions>(),
         One<T, SGUIThermometerDlgOptions>(
             [](T&, const AnyStore& store) { store.Type(T::kMaxEdit, L"60"); })},
        {"thermometer hide name",
         "OSThermometerOptionsDialog",
         {L"<MeterHideColumnName>1</MeterHideColumnName>"},
         AddMeter<GUIThermometer>,
         PageEdit<&GPage::EditThermometerOptions>(),
         One<T, SGUIThermometerDlgOptions>([](T& logic, const AnyStore& store) {
             store.Click(T::kHideNameCheck, true);
             logic.OnHideNameCheck();
         })},
        {"gauge maximum",
         "OSGaugeOptionsDialog",
         {L"<MeterAxisMax>60</MeterAxisMax>"},
         AddMeter<GUIGauge>,
         PageEdit<&GPage::EditGaugeOptions>(),
         One<GGaugeOptionsDlg, SGUIGaugeDlgOptions>([](GGaugeOptionsDlg& logic, const AnyStore& store) {
             store.Click(GGaugeOptionsDlg::kAutoscaleCheck, false);
             logic.OnAutoscale();
             store.Type(GGaugeOptionsDlg::kMaxEdit, L"60");
         })},
        {"digital meter font",
         "OSDigitalMeterOptionsDialog",
         {L"Serif"},
         AddMeter<GUIDigitalMeter>,
         PageEdit<&GPage::EditDigitalMeterOptions>(),
         One<GDigitalMeterOptionsDlg, SGUIDigitalMeterDlgOptions>(
             [](GDigitalMeterOptionsDlg&, const AnyStore& store) {
                 PickFont(store, GDigitalMeterOptionsDlg::kFontButton, L"Serif", 14, false);
             },
             {GDigitalMeterOptionsDlg::kBackColorSwatch}, {}, {GDigitalMeterOptionsDlg::kFontButton})},
        {"table font",
         "OSTableOptionsDialog",
         {L"Serif", L"<Size> 14 </Size>"},
         AddToPage<GUITable>,
         PageEdit<&GPage::EditTableOptions>(),
         One<GTableOptionsDlg, SGUITableDlgOptions>(
             [](GTableOptionsDlg&, const AnyStore& store) {
                 store.ChooseColumn(GTableOptionsDlg::kColumnTree);
                 PickFont(store, GTableOptionsDlg::kFontButton, L"Serif", 14, false);
             },
             {}, {GTableOptionsDlg::kColumnTree}, {GTableOptionsDlg::kFontButton})},
        {"Y axis maximum",
         "OSYOptionsDialog",
         {L"<GraphPlotYMax>60</GraphPlotYMax>"},
         [](BoxWorld& world) { return world.graph->GetID(); },
         [](BoxWorld& world, GUIObject* graph) { return world.page->EditGraphYAxisOptions({graph}, false); },
         [](const std::string&, std::any record) {
             AnyStore store;
             GYOptionsDlg logic;
             logic.Initialize(store.Dialog(), &std::any_cast<Cartesian*>(record)->m_YAxis);
             store.Filled();
             store.Pick(GYOptionsDlg::kAutoscalePopup, 2); // manual limits
             logic.OnAutoscalePopup();
             store.Type(GYOptionsDlg::kMaxEdit, L"60");
             return logic.OnOK();
         }},
        {"histogram bin size",
         "OSGraphHistogramOptionsDialog",
         {L"<BinGraphBinSize>2</BinGraphBinSize>"},
         AddHistogram,
         PageEdit<&GPage::EditGraphHistogramOptions>(),
         [](const std::string&, std::any record) {
             using A = GGraphHistogramAxesPanel;
             auto* options = std::any_cast<SGUIGraphHistogramOptions*>(record);
             AnyStore store({GGraphHistogramOptsPanel::kTitleColorSwatch,
                             GGraphHistogramOptsPanel::kMajorTickColorSwatch,
                             GGraphHistogramOptsPanel::kMinorTickColorSwatch},
                            {A::kColumnTree});
             GGraphHistogramOptsPanel graph(store.Dialog(), options);
             A bins(store.Dialog(), options);
             GGraphHistogramOptsDlg shell(store.Dialog(), options);
             graph.SetControls();
             bins.SetControls();
             store.Filled();
             store.Type(A::kBinSizeEdit, L"2");
             graph.GetControls();
             bins.GetControls();
             return shell.OnOK();
         }},
        {"FFT graph base column",
         "OSGraphFFTOptionsDialog",
         {L"<FFTBaseColumnName>Time (s)</FFTBaseColumnName>"},
         AddToPage<GUIGraphFFT>,
         PageEdit<&GPage::EditGraphFFTOptions>(),
         One<GGraphFFTOptionsDlg, SGUIGraphFFTOptions>(
             [](GGraphFFTOptionsDlg& logic, const AnyStore& store) {
                 // The column ticked first, the base chosen after it.
                 store.ChooseColumn(GGraphFFTOptionsDlg::kColumnTree, 1);
                 const std::vector<std::wstring>& names = store[GGraphFFTOptionsDlg::kBaseColumnPopup].items;
                 const auto time = std::find(names.begin(), names.end(), L"Time (s)");
                 ASSERT_NE(time, names.end());
                 store[GGraphFFTOptionsDlg::kBaseColumnPopup].popupIndex =
                     static_cast<int32_t>(time - names.begin());
                 logic.OnBaseColumnChanged();
             },
             {GGraphFFTOptionsDlg::kTitleColorSwatch, GGraphFFTOptionsDlg::kMajorTickColorSwatch,
              GGraphFFTOptionsDlg::kMinorTickColorSwatch},
             {GGraphFFTOptionsDlg::kColumnTree})},
    };
    return rows;
}

TEST_P(OptionWindowLawTest, OKChangesTheDrawingAndTheDocumentAndUndoGivesItBack) {
    const SLawRow& row = GetParam();
    BoxWorld world;
    const uint32_t id = row.setUp(world);
    DeliverAllPendingMessages();
    world.w.brain->ClearUndoAndRedo();
    GDocument* document = world.w.brain->GetDocument();
    GStdObject* object = GetObjectByID(id);
    const uint32_t drawer = DrawerID(world, id);
    // Drawing lays the object out first: what it writes is read after.
    const std::string drawnBefore = Drawn(GetObjectByID(drawer));
    const std::wstring documentBefore = Written(document);
    const std::wstring before = Written(object);
    auto* element = dynamic_cast<GUIObject*>(object);
    const GRect boundsBefore = element != nullptr ? element->GetXBounds() : GRect();
    const GRect graphBefore = world.graph->GetXBounds();

    StRecordAssertions assertions;
    StScriptMessageBoxes boxes;
    EXPECT_TRUE(Run(world, id, true));
    EXPECT_TRUE(boxes.Requests().empty())
        << (boxes.Requests().empty() ? std::string() : WideToUTF8String(boxes.Requests().front().message));
    const std::wstring after = Written(object);
    for (const std::wstring& shows : row.shows) {
        EXPECT_EQ(before.find(shows), std::wstring::npos) << WideToUTF8String(shows);
        EXPECT_NE(after.find(shows), std::wstring::npos) << WideToUTF8String(shows) << " is saved";
    }
    const std::string drawnAfter = Drawn(GetObjectByID(drawer));
    EXPECT_NE(drawnAfter, drawnBefore) << "the change is drawn";
    if (auto* thermometer = dynamic_cast<GUIThermometer*>(object))
        KeepsItsPlace(world, thermometer, boundsBefore, graphBefore);
    EXPECT_EQ(world.w.brain->GetUndoCount(), row.undoable ? 1u : 0u);

    // Opened again, the window holds what was chosen: confirmed as it opens, it keeps it.
    {
        StScriptDialogs again([](const std::string&, std::any) { return true; });
        row.run(world, dynamic_cast<GUIObject*>(GetObjectByID(id)));
    }
    DeliverAllPendingMessages();
    const std::wstring again = Written(GetObjectByID(id));
    for (const std::wstring& shows : row.shows)
        EXPECT_NE(again.find(shows), std::wstring::npos)
            << WideToUTF8String(shows) << " is kept when opened again";
    EXPECT_EQ(Drawn(GetObjectByID(drawer)), drawnAfter) << "opened again and confirmed as it opens";
    if (!row.undoable)
        return;

    for (size_t steps = world.w.brain->GetUndoCount(); steps > 0; --steps) {
        world.w.brain->DoAppUndo();
        DeliverAllPendingMessages();
    }
    auto undone = [&row](const std::wstring& text) { return row.refits ? WithoutFitErrors(text) : text; };
    EXPECT_EQ(undone(Written(GetObjectByID(id))), undone(before));
    EXPECT_EQ(undone(Written(document)), undone(documentBefore));
}

TEST_P(OptionWindowLawTest, CancelChangesNothing) {
    const SLawRow& row = GetParam();
    BoxWorld world;
    const uint32_t id = row.setUp(world);
    DeliverAllPendingMessages();
    world.w.brain->ClearUndoAndRedo();
    GDocument* document = world.w.brain->GetDocument();
    const uint32_t drawer = DrawerID(world, id);
    const std::string drawnBefore = Drawn(GetObjectByID(drawer));
    const std::wstring documentBefore = Written(document);

    StRecordAssertions assertions;
    StScriptMessageBoxes boxes;
    EXPECT_FALSE(Run(world, id, false));
    EXPECT_EQ(Written(document), documentBefore);
    EXPECT_EQ(Drawn(GetObjectByID(drawer)), drawnBefore);
    EXPECT_EQ(world.w.brain->GetUndoCount(), 0u) << row.what;
}

// OK on a window whose controls were left as they opened changes nothing the document saves or the
// page draws, and leaves no step to undo.
TEST(OptionWindowUntouchedTest, OKWithNothingChangedChangesNothing) {
    struct SCase {
        const char* what;
        std::function<uint32_t(BoxWorld&)> setUp;
        std::function<bool(BoxWorld&, GUIObject*)> run;
        std::function<bool(std::any)> play;
    } cases[] = {
        {"text", AddToPage<GUITextEdit>, PageEdit<&GPage::EditTextOptions>(),
         Play<GTextOptionsDlg, SGUITextDlgOptions>([](GTextOptionsDlg&, const AnyStore&) {},
                                                   {GTextOptionsDlg::kBackgroundSwatch}, {},
                                                   {GTextOptionsDlg::kFontButton})},
        {"thermometer", AddMeter<GUIThermometer>, PageEdit<&GPage::EditThermometerOptions>(),
         Play<T, SGUIThermometerDlgOptions>([](T&, const AnyStore&) {})},
        {"legend", AddLegend, PageEdit<&GPage::EditHelperLegendOptions>(),
         Play<GHelperLegendOptionsDlg, SGUIHelperLegendDlgOptions>(
             [](GHelperLegendOptionsDlg&, const AnyStore&) {}, {}, {},
             {GHelperLegendOptionsDlg::kFontButton})},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        BoxWorld world;
        const uint32_t id = c.setUp(world);
        GStdObject* object = GetObjectByID(id);
        const std::string drawn = Drawn(object);
        DeliverAllPendingMessages();
        world.w.brain->ClearUndoAndRedo();
        GDocument* document = world.w.brain->GetDocument();
        const std::wstring before = Written(document);
        StRecordAssertions assertions;
        StScriptMessageBoxes boxes;
        {
            StScriptDialogs dialogs([&](const std::string&, std::any record) { return c.play(record); });
            c.run(world, dynamic_cast<GUIObject*>(object));
        }
        DeliverAllPendingMessages();
        EXPECT_EQ(Written(document), before);
        EXPECT_EQ(Drawn(object), drawn);
        // An options OK that changes nothing records no undo step (the shared undo mechanism's part).
        EXPECT_EQ(world.w.brain->GetUndoCount(), 0u);
    }
}

// Bad input in the windows: a limit that is no number or one past the magnitudes a scale keeps is
// refused with a plain message and changes nothing; a maximum below the minimum, and font names that
// are long or hold markup, give a sound result that is drawn, saved escaped and undone.
TEST(OptionWindowBadInputTest, RefusedOrSoundAndNeverLost) {
    const std::wstring longName(500, L'F');
    struct SCase {
        const char* what;
        bool thermometer;
        std::wstring typed;
        bool applied;
        std::wstring shows; // in the written form after OK
    } cases[] = {
        {"maximum not a number", true, L"nan", false, L""},
        {"maximum below the minimum", true, L"-20", true, L"<MeterAxisMax>-20</MeterAxisMax>"},
        {"maximum far out", true, L"1e308", false, L""},
        {"font name of 500 characters", false, longName, true, L"<Name>" + longName + L"</Name>"},
        {"font name with markup", false, L"<b>Sans</b>", true, L"<Name>&#60;b&#62;Sans&#60;/b&#62;</Name>"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        BoxWorld world;
        GUIObject* object = c.thermometer
                                ? dynamic_cast<GUIObject*>(GetObjectByID(AddMeter<GUIThermometer>(world)))
                                : dynamic_cast<GUIObject*>(GetObjectByID(AddToPage<GUITextEdit>(world)));
        const uint32_t id = object->GetID();
        Drawn(object);
        DeliverAllPendingMessages();
        world.w.brain->ClearUndoAndRedo();
        const std::wstring before = Written(object);
        StRecordAssertions assertions;
        StScriptMessageBoxes boxes;
        bool ran = false;
        {
            StScriptDialogs dialogs([&](const std::string&, std::any record) {
                if (c.thermometer)
                    return Play<T, SGUIThermometerDlgOptions>(
                        [&](T&, const AnyStore& store) { store.Type(T::kMaxEdit, c.typed); })(record);
                return Play<GTextOptionsDlg, SGUITextDlgOptions>(
                    [&](GTextOptionsDlg&, const AnyStore& store) {
                        PickFont(store, GTextOptionsDlg::kFontButton, c.typed, 14, false);
                    },
                    {GTextOptionsDlg::kBackgroundSwatch}, {}, {GTextOptionsDlg::kFontButton})(record);
            });
            ran = c.thermometer ? world.page->EditThermometerOptions({object})
                                : world.page->EditTextOptions({object});
        }
        DeliverAllPendingMessages();
        EXPECT_EQ(ran, c.applied);
        EXPECT_EQ(boxes.Requests().empty(), c.applied) << "a refusal says why";
        EXPECT_TRUE(assertions.Failures().empty());
        const std::wstring after = Written(object);
        EXPECT_FALSE(Drawn(object).empty());
        if (!c.applied) {
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_NE(after.find(c.shows), std::wstring::npos) << WideToUTF8String(after.substr(0, 2000));
        if (c.thermometer)
            EXPECT_TRUE(std::isfinite(dynamic_cast<GUIThermometer*>(object)->GetAxis().m_Max));
        world.w.brain->DoAppUndo();
        DeliverAllPendingMessages();
        EXPECT_EQ(Written(GetObjectByID(id)), before);
    }
}

// Undo of an options change gives back every number of the document to the last digit, also those
// written through the stream's own number format: the coefficients of a manual fit after Undo of the
// data set's options, and a thermometer's limit beside them.
TEST(OptionWindowUndoTest, NumbersComeBackExactly) {
    const double limit = 1.2345678901234567;
    BoxWorld world;
    const uint32_t thermometerID = AddMeter<GUIThermometer>(world);
    dynamic_cast<GUIThermometer*>(GetObjectByID(thermometerID))->SetAxisMax(limit, false);
    GUIHelperDataCurveFit* fit = world.AddLinearFit();
    fit->SetFitMode(0);
    GFunctionModel* model = fit->GetModel();
    ASSERT_NE(model, nullptr);
    const uint32_t modelID = model->GetID();
    const std::vector<double> coefficients{2.0123456789012345, 0.98765432109876543};
    model->SetCoefficients(coefficients);
    DeliverAllPendingMessages();
    world.w.brain->ClearUndoAndRedo();
    {
        StScriptDialogs dialogs([](const std::string&, std::any record) {
            return Play<GDataSetOptionsDlg, SDataSetOptions>([](GDataSetOptionsDlg&, const AnyStore& store) {
                store.Type(GDataSetOptionsDlg::kName, L"Trial");
            })(record);
        });
        const std::vector<uint32_t> ids{world.run->GetID()};
        world.w.world->EditDataSet(&ids);
    }
    ASSERT_EQ(world.w.brain->GetUndoCount(), 1u);
    world.w.brain->DoAppUndo();
    DeliverAllPendingMessages();
    auto* restored = dynamic_cast<GFunctionModel*>(GetObjectByID(modelID));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetCoefficients(), coefficients);
    auto* thermometer = dynamic_cast<GUIThermometer*>(GetObjectByID(thermometerID));
    ASSERT_NE(thermometer, nullptr);
    EXPECT_EQ(thermometer->GetAxis().m_Max, limit);
}

// The page's options windows are those its routes open: the edit a double click starts on the selected
// objects of each type code, as the page's own table of edits answers. Every one has rows of the law
// above, and the route opens the window those rows play on an object of the type: an options window
// added to the table without rows fails here by its edit's name.
TEST(OptionWindowRoutesTest, EveryWindowThePageOpensHasRowsOfTheLaw) {
    // The edit of each type code that has one.
    std::map<int32_t, std::wstring> edits;
    {
        BoxWorld world;
        std::wstring started;
        const OptionEditWatcher previous =
            SetOptionEditWatcher([&started](const std::wstring& edit, const std::vector<GUIObject*>&, bool) {
                started = edit;
                return false;
            });
        for (int32_t type = 0; type < 256; ++type) {
            started.clear();
            world.page->EditSelectedObjectsOfType(type, false, true);
            if (!started.empty())
                edits[type] = started;
        }
        SetOptionEditWatcher(previous);
    }
    ASSERT_GE(edits.size(), 15u);

    // The type codes whose route opens the window of a row set up on an object of the type.
    std::set<int32_t> covered;
    for (LawRowTable table : LawRowTables())
        for (const SLawRow& row : table()) {
            BoxWorld world;
            auto* object = dynamic_cast<GUIObject*>(GetObjectByID(row.setUp(world)));
            DeliverAllPendingMessages();
            if (object == nullptr || edits.count(object->GetType()) == 0)
                continue; // a window of the data, of the page itself or of an axis
            const auto* fit = dynamic_cast<const GUIHelperDataCurveFit*>(object);
            world.page->SelectAll(false);
            object->SetSelected(true);
            StRecordAssertions assertions;
            StScriptMessageBoxes boxes;
            std::vector<std::string> opened;
            {
                StScriptDialogs dialogs([&opened](const std::string& name, std::any) {
                    opened.push_back(name);
                    return false;
                });
                world.page->EditSelectedObjectsOfType(object->GetType(), fit != nullptr && fit->IsLinearFit(),
                                                      fit == nullptr || fit->GetFitMode() == 1);
            }
            DeliverAllPendingMessages();
            if (!opened.empty() && opened.front() == row.dialog)
                covered.insert(object->GetType());
        }
    for (const auto& [type, edit] : edits)
        EXPECT_EQ(covered.count(type), 1u) << "no row of the law plays the window " << WideToUTF8String(edit)
                                           << " opens (type " << char(type) << ")";
}

// The windows of the program's dialog table that have no rows here, each with its reason: most hold no
// options to keep; the few that do keep them where this law does not look, and the on-screen law's
// table of windows (tests/gui/GuiOptionWindowTable.h) holds them.
// clang-format off
const std::map<std::string, const char*> kWindowsWithoutRows = {
    {"OSPrefsDialog", "the user's preferences, kept in the preferences file: held by the on-screen law"},
    {"OSPrintOptionsDialog", "the user's print options, kept in the preferences file: held by the on-screen law"},
    {"LXDataCollectionDlg", "the collection set-up, one page per mode on the collection brain's sensors: "
                            "held by the on-screen law, a row per mode"},
    {"OSAboutDialog", "shows the program's name and version: nothing to set"},
    {"OSAboutKestromDialog", "shows the interface maker's notice: nothing to set"},
    {"OSAppErrorDialog", "the report of a failed check"},
    {"LXCollectWarningDlg", "a question before a collection"},
    {"LXWaitForDisconnectDlg", "waits for a device to be unplugged"},
    {"LXSensorConflictDlg", "a question about the sensors a device reports"},
    {"GSensorConflictDialog::OSRunDialog", "the form of the sensor question"},
    {"OSRemoteDataDetectedDialog", "a question about data stored on a device"},
    {"OSRemoteRetrieveDialog", "the retrieval of data stored on a device"},
    {"LXGPSGarminRetrieveRemoteDataDlg", "the retrieval of a GPS receiver's logs"},
    {"OSWendrixRetrieveRemoteDataDialog", "the retrieval of a wireless sensor's logs"},
    {"LXWendrixLostSignalDlg", "a lost wireless connection"},
    {"OSOXTerminalDialog", "the handheld's terminal"},
    {"OSOmbrixFileTransportDialog", "the handheld's file transfer"},
    {"LXLaunchGoogleMapsDlg", "writes a web map: its settings are not saved in the document"},
    {"OSAnalogOutDialog", "drives a device's output: nothing is saved"},
    {"OSDigitalOutDialog", "drives a device's output lines: nothing is saved"},
    {"OSVantrelRemoteSetupDialog", "a device's remote set-up: kept by the device"},
    {"LXTessaroRemoteSetupDlg", "a device's remote set-up: kept by the device"},
    {"OSWendrixRemoteSetupDialog", "a device's remote set-up: kept by the device"},
    {"OSWattsUpRemoteSetupDialog", "a device's remote set-up: kept by the device"},
    {"kCalibrateDialogName", "a sensor's calibration: a procedure on a connected sensor"},
    {"OSCalibrateDropCounterDialog", "a sensor's calibration: a procedure on a connected sensor"},
    {"OSBurnSmartSensorDialog", "writes a calibration into a sensor"},
    {"OSSetOffsetDialog", "a sensor parameter of a connected device"},
    {"OSSetTemperatureDialog", "a sensor parameter of a connected device"},
    {"OSSetRadiationIntervalDialog", "a sensor parameter of a connected device"},
    {"OSSetDistanceLengthDialog", "a photogate's distance: a sensor parameter of a connected device"},
    {"OSEventsWithEntryDialog", "the entry of one collected event's value, during a collection"},
    {"OSSimpleEditDialog", "a prompt for one text, used by many commands"},
    {"OSPageShowInfoDialog", "shows the page's information text: nothing to set"},
    {"OSAddNewPageDialog", "makes a page: nothing held to open again"},
    {"OSSortDataSetDialog", "a command (sort) rather than options"},
    {"OSCurveFitDialog", "makes a fit: the fit box's own options window has rows"},
    {"OSCustomCurveFitDialog", "a user equation, reached from the curve fit's window"},
    {"OSSetDeltaDialog", "a coefficient's step, reached from the curve fit's window"},
};
// clang-format on

// The windows the program has, under the names their launchers ask for, as its dialog table enters
// them: a name in quotes, or the constant that holds it.
std::set<std::string> DialogTableNames() {
    const std::string table = ReadTestFile(SourceDir() + "/Source/Linux/gtk/LXDialogTable.cpp");
    const std::regex entry(R"re(RegisterDialogWindow(?:<[^>]*>)?\(\s*(?:"([^"]+)"|(k\w+)))re");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), entry); it != std::sregex_iterator();
         ++it)
        names.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
    return names;
}

// Every window of the program's dialog table is one that rows of the law open (a row's own window, or
// one its window opens, as a box's appearance), or is named above with why it has none.
// A window entered in the table later fails here by its name until it has rows or a reason.
TEST(OptionWindowRoutesTest, EveryWindowOfTheDialogTableHasRowsOfTheLawOrAReason) {
    const std::set<std::string> windows = DialogTableNames();
    ASSERT_GE(windows.size(), 60u);

    std::set<std::string> played;
    for (LawRowTable table : LawRowTables())
        for (const SLawRow& row : table()) {
            BoxWorld world;
            const uint32_t id = row.setUp(world);
            DeliverAllPendingMessages();
            StRecordAssertions assertions;
            StScriptMessageBoxes boxes;
            {
                StScriptDialogs dialogs([&](const std::string& name, std::any record) {
                    played.insert(name);
                    return row.play(name, record);
                });
                row.run(world, dynamic_cast<GUIObject*>(GetObjectByID(id)));
            }
            DeliverAllPendingMessages();
        }
    for (const std::string& window : windows)
        EXPECT_TRUE(played.count(window) + kWindowsWithoutRows.count(window) == 1)
            << window
            << (played.count(window) == 0 ? " has no row of the law and no reason"
                                          : " has rows of the law and a reason");
    for (const auto& [window, reason] : kWindowsWithoutRows)
        EXPECT_EQ(windows.count(window), 1u) << window << " is no longer in the dialog table";
}

INSTANTIATE_TEST_SUITE_P(Controls, OptionWindowLawTest, ::testing::ValuesIn(Rows()), RowName);
[[maybe_unused]] const bool kRowsEntered = EnterLawRows(&Rows);

} // namespace
