// The law of the options windows, one row per dialog and control: a control set to a value other than
// its current one and confirmed with OK changes what the object draws and what the document saves,
// in one undo step that gives the written form back; the same change cancelled changes nothing. The
// dialogs run their real logic on a control store, reached by control id, through the page's edits.

#include "dialogs/OptionStoreSupport.h"

#include "RecordingDrawingTarget.h"
#include "core/GMessenger.h"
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
#include "page/graph/GUIGraphFFT.h"
#include "page/graph/GUIGraphHistogram.h"
#include "page/graph/SGUIGraphCartesianMultiDlgOptions.h"
#include "page/meters/GUIDigitalMeter.h"
#include "page/meters/GUIGauge.h"
#include "page/meters/GUIThermometer.h"
#include "page/meters/SGUIDigitalMeterDlgOptions.h"
#include "page/meters/SGUIGaugeDlgOptions.h"
#include "page/meters/SGUIThermometerDlgOptions.h"
#include "page/table/GUITable.h"
#include "page/table/SGUITableDlgOptions.h"
#include "page/text/GUITextAnnotation.h"
#include "page/text/GUITextEdit.h"

#include <cmath>

namespace {

using namespace optionstore;

// The font the user picks in the chooser: every property known.
void PickFont(const AnyStore& store, int32_t id, const std::wstring& family, int32_t size, bool bold) {
    SFontButtonFont font;
    font.family = family;
    font.size = size;
    font.bold = bold;
    OSSetFontButtonFont(store.Dialog(), id, font);
}

struct SLawRow {
    const char* what;
    const char* dialog;
    std::vector<std::wstring> shows; // texts of the written form that only the change gives
    // Adds the object the dialog edits and answers its ID.
    std::function<uint32_t(BoxWorld&)> setUp;
    std::function<bool(BoxWorld&, GUIObject*)> run;
    // Plays the dialog named: the change, then what OK answers.
    std::function<bool(const std::string& name, std::any record)> play;
};

// A histogram set up as the insert command sets it up: it counts the run's last column.
uint32_t AddHistogram(BoxWorld& world) {
    auto* histogram = new GUIGraphHistogram(world.page);
    world.page->InsertObject(histogram);
    histogram->Message(kMsgObjectSetUpNew, nullptr);
    DeliverAllPendingMessages();
    return histogram->GetID();
}

// The graph's legend box, listing its column.
uint32_t AddLegend(BoxWorld& world) {
    world.graph->Message(kMsgGraphLegendOn, nullptr);
    const std::vector<GUIObject*> boxes = world.graph->GetSubordinateObjects(kTypePageHelperLegend);
    return boxes.empty() ? 0 : boxes.front()->GetID();
}

template <bool (GPage::*Edit)(const std::vector<GUIObject*>&)>
std::function<bool(BoxWorld&, GUIObject*)> PageEdit() {
    return [](BoxWorld& world, GUIObject* object) { return (world.page->*Edit)({object}); };
}

// One dialog's play: its logic on a store with the given controls.
template <class Logic, class Record>
std::function<bool(const std::string&, std::any)>
One(std::function<void(Logic&, const AnyStore&)> user, std::vector<int32_t> colorButtons = {},
    std::vector<int32_t> trees = {}, std::vector<int32_t> fontButtons = {}) {
    auto play = Play<Logic, Record>(std::move(user), std::move(colorButtons), std::move(trees),
                                    std::move(fontButtons));
    return [play](const std::string&, std::any record) { return play(record); };
}

// The appearance window an analysis box opens: Serif Bold 14 picked on its font button.
bool PlayAppearance(std::any record) {
    AnyStore store({}, {}, {GAppearanceDlg::kFontButton});
    GAppearanceDlg logic;
    logic.Initialize(store.Dialog(), std::any_cast<STextAppearance*>(record));
    store.Filled();
    PickFont(store, GAppearanceDlg::kFontButton, L"Serif", 14, true);
    return logic.OnOK();
}

std::vector<double> Corners(const GRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// A thermometer that OK must leave where it stood, beside a graph it is not linked to.
void KeepsItsPlace(BoxWorld& world, GUIObject* object, const GRect& bounds, const GRect& graphBounds) {
    auto* thermometer = dynamic_cast<GUIThermometer*>(object);
    ASSERT_NE(thermometer, nullptr);
    EXPECT_EQ(Corners(thermometer->GetXBounds()), Corners(bounds)) << "the thermometer stays put";
    EXPECT_TRUE(thermometer->GetYLinkIDs().empty()) << "and unlinked";
    EXPECT_EQ(Corners(world.graph->GetXBounds()), Corners(graphBounds)) << "the graph keeps its size";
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

// What the object draws on a recording target, fonts of its texts included.
std::string Drawn(GStdObject* object) {
    auto* element = dynamic_cast<GUIObject*>(object);
    if (element == nullptr)
        return {};
    // Laid out and drawn twice: a graph's areas settle on the text widths its first drawing measured.
    std::shared_ptr<RecordingDrawingTarget> target;
    for (int pass = 0; pass < 2; ++pass) {
        target.reset();
        GXDrawingContext context = MakeRecordingContext(target, 10.0, 8.0);
        element->ResizeElementAreas(context);
        element->OSDrawUncached(context);
    }
    std::string text = target->Text();
    for (const SRecordedDrawing& op : target->Operations())
        for (const GFontSpec& font : op.fonts)
            text += WideToUTF8String(font.m_name) + " " + std::to_string(font.m_size) + " styles " +
                    std::to_string(font.m_styles[GFontSpec::kStyleBold]) +
                    std::to_string(font.m_styles[GFontSpec::kStyleItalic]) +
                    std::to_string(font.m_styles[GFontSpec::kStyleUnderline]) + " justified " +
                    std::to_string(font.m_justification) + "\n";
    return text;
}

void PrintTo(const SLawRow& row, std::ostream* out) {
    *out << row.what;
}

class OptionWindowLawTest : public ::testing::TestWithParam<SLawRow> {
protected:
    // Runs the row's command with its dialog played, answering OK or Cancel; what the command answered.
    bool Run(BoxWorld& world, uint32_t id, bool confirm) {
        const SLawRow& row = GetParam();
        std::vector<std::string> opened;
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            opened.push_back(name);
            const bool ok = row.play(name, record);
            return name == row.dialog ? ok && confirm : ok;
        });
        const bool ran = row.run(world, dynamic_cast<GUIObject*>(GetObjectByID(id)));
        DeliverAllPendingMessages();
        EXPECT_FALSE(opened.empty());
        if (!opened.empty())
            EXPECT_EQ(opened.front(), row.dialog);
        return ran;
    }
};

TEST_P(OptionWindowLawTest, OKChangesTheDrawingAndTheDocumentAndUndoGivesItBack) {
    const SLawRow& row = GetParam();
    BoxWorld world;
    const uint32_t id = row.setUp(world);
    DeliverAllPendingMessages();
    world.w.brain->ClearUndoAndRedo();
    GDocument* document = world.w.brain->GetDocument();
    GStdObject* object = GetObjectByID(id);
    // Drawing lays the object out first: what it writes is read after.
    const std::string drawnBefore = Drawn(object);
    const std::wstring documentBefore = Written(document);
    const std::wstring before = Written(object);
    const GRect boundsBefore = dynamic_cast<GUIObject*>(object)->GetXBounds();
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
    EXPECT_NE(Drawn(object), drawnBefore) << "the change is drawn";
    if (auto* thermometer = dynamic_cast<GUIThermometer*>(object))
        KeepsItsPlace(world, thermometer, boundsBefore, graphBefore);
    ASSERT_EQ(world.w.brain->GetUndoCount(), 1u);

    world.w.brain->DoAppUndo();
    DeliverAllPendingMessages();
    EXPECT_EQ(Written(GetObjectByID(id)), before);
    EXPECT_EQ(Written(document), documentBefore);
}

TEST_P(OptionWindowLawTest, CancelChangesNothing) {
    const SLawRow& row = GetParam();
    BoxWorld world;
    const uint32_t id = row.setUp(world);
    DeliverAllPendingMessages();
    world.w.brain->ClearUndoAndRedo();
    GDocument* document = world.w.brain->GetDocument();
    GStdObject* object = GetObjectByID(id);
    const std::string drawnBefore = Drawn(object);
    const std::wstring documentBefore = Written(document);

    StRecordAssertions assertions;
    StScriptMessageBoxes boxes;
    EXPECT_FALSE(Run(world, id, false));
    EXPECT_EQ(Written(document), documentBefore);
    EXPECT_EQ(Drawn(object), drawnBefore);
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

// Bad input in the windows: a limit that is no number is refused with a plain message and changes
// nothing; a maximum below the minimum or far out of range, and font names that are long or hold
// markup, give a sound result that is drawn, saved escaped and undone.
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
        {"maximum far out", true, L"1e308", true, L"<MeterAxisMax>"},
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

INSTANTIATE_TEST_SUITE_P(Controls, OptionWindowLawTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<SLawRow>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
