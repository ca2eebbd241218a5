// The law of the options windows for graphs: the graph options window (its graph page and its axes
// page), the single-axis windows, and the axes that linking ties together. A limit set on one of two
// linked objects is drawn and saved by both, in the one undo step that gives both back; Cancel leaves
// both as they were.

#include "dialogs/OptionWindowLawSupport.h"

#include "dialogs/displays/GGaugeOptionsDlg.h"
#include "dialogs/displays/GThermometerOptionsDlg.h"
#include "dialogs/graph/GDoubleYOptionsDlg.h"
#include "dialogs/graph/GGraphCartesianAxesPanel.h"
#include "dialogs/graph/GGraphCartesianOptsDlg.h"
#include "dialogs/graph/GGraphCartesianOptsPanel.h"
#include "dialogs/graph/GGraphFFTOptionsDlg.h"
#include "dialogs/graph/GXOptionsDlg.h"
#include "dialogs/graph/GYOptionsDlg.h"
#include "page/GPageMessages.h"
#include "page/graph/GUIGraphFFT.h"
#include "page/graph/SGUIGraphCartesianMultiDlgOptions.h"
#include "page/meters/GUIGauge.h"
#include "page/meters/GUIThermometer.h"
#include "page/meters/SGUIGaugeDlgOptions.h"
#include "page/meters/SGUIThermometerDlgOptions.h"

namespace {

using namespace optionlaw;
using Cartesian = SGUIGraphCartesianMultiDlgOptions;
using P = GGraphCartesianOptsPanel;
using A = GGraphCartesianAxesPanel;

// Chooses a row of a pop-up the logic filled, whatever it showed before.
void Choose(const AnyStore& store, int32_t popup, int32_t row) {
    // A fatal assertion returns from Choose alone, so after a row out of range the caller still
    // runs on with the pop-up unchanged. Row 2, which the axis changes below ask for, needs at
    // least three items.
    ASSERT_LT(row, static_cast<int32_t>(store[popup].items.size()));
    // Setting the index tells the logic nothing, so the caller must call the window's own handler
    // next. Unlike AnyStore::Pick, this accepts a row that is already showing.
    store[popup].popupIndex = row;
}

// The graph options window as it runs: both pages shown, the user's change, both pages read back at OK.
std::function<bool(const std::string&, std::any)> Graph(std::function<void(const AnyStore&, P&, A&)> user) {
    // The returned function holds its own copy of the user's change, because it is kept in static
    // tables long after this call has returned.
    return [user](const std::string&, std::any record) {
        // The cast throws std::bad_any_cast when the record is of another type, so a command that
        // opened a different window cannot have its record misread here.
        auto* options = std::any_cast<Cartesian*>(record);
        AnyStore store({P::kTitleColorSwatch, P::kMajorTickColorSwatch, P::kMinorTickColorSwatch},
                       {A::kLeftTree, A::kRightTree});
        // The shell and the two pages work on one store and one record, so a change made through
        // either page is in the record that the shell confirms.
        GGraphCartesianOptsDlg shell;
        P graph;
        A axes;
        shell.Initialize(store.Dialog(), options);
        graph.Initialize(store.Dialog(), options);
        axes.Initialize(store.Dialog(), options);
        // Both pages must fill their controls before Filled runs, since Filled turns into pop-ups
        // just those text controls that have items by then.
        graph.SetControls();
        axes.SetControls();
        store.Filled();
        user(store, graph, axes);
        graph.GetControls();
        axes.GetControls();
        // The shell's answer stands for the OK button. The scripted dialog passes it on as the
        // window's result.
        return shell.OnOK();
    };
}

// The axes page's X limits made manual, 2 to 8.
void XLimits(const AnyStore& store, P&, A& axes) {
    // The mode is made manual first, and its handler told, before any limit is typed. Each typed
    // text is then followed by its own handler, because the store changes a control without
    // calling the logic.
    Choose(store, A::kXMode, 2);
    axes.OnXAutoscaleChanged();
    store.Type(A::kXMinEdit, L"2");
    axes.OnXMinChanged();
    store.Type(A::kXMaxEdit, L"8");
    axes.OnXMaxChanged();
}

// The axes page's left Y maximum made manual, 60.
void LeftYMax(const AnyStore& store, P&, A& axes) {
    // The minimum is left as the manual mode shows it, so the rows that use this change look for
    // the maximum of 60 and nothing else.
    Choose(store, A::kLeftMode, 2);
    axes.OnYAutoscaleChanged();
    store.Type(A::kLeftMaxEdit, L"60");
    axes.OnYMaxChanged();
}

// The box and its handler go together, as with the limits. The change serves both a row of the law
// and an X-linked pair, where LogXAxis must read 1 in both graphs.
void XLog(const AnyStore& store, P&, A& axes) {
    store.Click(A::kXLogBox, true);
    axes.OnXLogClick();
}

// Used with a linked thermometer, where one click must appear under two names: LogYAxis in the
// graph and MeterLog in the meter.
void LeftYLog(const AnyStore& store, P&, A& axes) {
    store.Click(A::kLeftLogBox, true);
    axes.OnYLogClick();
}

// An axis window (GXOptionsDlg for the X axis, GYOptionsDlg for the Y axis): manual limits, the
// maximum typed.
template <typename Dialog, auto Axis> bool AxisWindowMax(const wchar_t* maximum, std::any record) {
    AnyStore store;
    Dialog logic;
    // Axis is a pointer to a member, so the window receives the address of one axis inside the
    // graph's own record. What it changes there is already in the record the page command handed
    // out, and nothing has to be copied back.
    logic.Initialize(store.Dialog(), &(std::any_cast<Cartesian*>(record)->*Axis));
    store.Filled();
    // Row 2 is the manual mode here too, and it comes before the maximum for the same reason as on
    // the axes page.
    Choose(store, Dialog::kAutoscalePopup, 2);
    logic.OnAutoscalePopup();
    store.Type(Dialog::kMaxEdit, maximum);
    logic.OnMaxEdit();
    return logic.OnOK();
}
// The 8 typed here is what the rows look for as GraphPlotXMax, in the graph itself and in an
// X-linked partner.
bool XWindowMax(const std::string&, std::any record) {
    return AxisWindowMax<GXOptionsDlg, &Cartesian::m_XAxis>(L"8", record);
}
// The 60 typed here appears as GraphPlotYMax in a graph and as MeterAxisMax in a linked
// thermometer or gauge.
bool YWindowMax(const std::string&, std::any record) {
    return AxisWindowMax<GYOptionsDlg, &Cartesian::m_YAxis>(L"60", record);
}

bool ThermometerMax(const std::string&, std::any record) {
    // Play answers a function that takes the record alone, so it is built and called at once, and
    // the dialog's name is dropped to fit the signature of the tables.
    return Play<GThermometerOptionsDlg, SGUIThermometerDlgOptions>(
        [](GThermometerOptionsDlg&, const AnyStore& store) {
            // No handler follows the typing: OnOK itself has to pick the 60 up from the edit.
            store.Type(GThermometerOptionsDlg::kMaxEdit, L"60");
        })(record);
}

bool GaugeMax(const std::string&, std::any record) {
    return Play<GGaugeOptionsDlg, SGUIGaugeDlgOptions>([](GGaugeOptionsDlg& logic, const AnyStore& store) {
        // Autoscaling is switched off, and the logic told, before the maximum is typed, so that
        // the 60 is entered as a limit of the user's own.
        store.Click(GGaugeOptionsDlg::kAutoscaleCheck, false);
        logic.OnAutoscale();
        store.Type(GGaugeOptionsDlg::kMaxEdit, L"60");
        logic.OnMaxChanged();
    })(record);
}

// Makes nothing, since the world already has its graph. It has the same form as AddToPage and
// AddMeter, so a row can name any of them as the source of its object.
uint32_t TheGraph(BoxWorld& world) {
    return world.graph->GetID();
}

// The page command takes a flag besides the objects, so the call is written out here instead of
// going through PageEdit. The double Y axis row passes true, the rows for the plain Y axis window
// pass false.
std::function<bool(BoxWorld&, GUIObject*)> YAxisEdit(bool both) {
    return [both](BoxWorld& world, GUIObject* graph) {
        return world.page->EditGraphYAxisOptions({graph}, both);
    };
}

// The table is built on the first call and kept, so the reference stays valid for later callers. A
// row gives its title, the dialog expected, the markup to look for, the function that answers the
// object's ID, the command that opens the window, and the user's part.
const std::vector<SLawRow>& Rows() {
    static const std::vector<SLawRow> rows = {
        {"graph title",
         "OSGraphCartesianOptionsDialog",
         {L"<GraphTitle>Motion</GraphTitle>"},
         TheGraph,
         PageEdit<&GPage::EditGraphCartesianOptions>(),
         Graph([](const AnyStore& store, P& graph, A&) {
             // Typing changes just the control's text. The handler called next is what tells the
             // page that the title is now the user's.
             store.Type(P::kTitleEdit, L"Motion");
             graph.OnTitleChanged();
         })},
        {"graph connecting lines",
         "OSGraphCartesianOptionsDialog",
         {L"<GraphConnectLines>0</GraphConnectLines>"},
         TheGraph,
         PageEdit<&GPage::EditGraphCartesianOptions>(),
         Graph([](const AnyStore& store, P& graph, A&) {
             // The click passes false, so the box ends unchecked and the markup expected is 0.
             store.Click(P::kConnectingLinesBox, false);
             // This handler is told which box was clicked, so the ID must be the one used in the
             // click above.
             graph.OnTriStateClick(P::kConnectingLinesBox);
         })},
        {"graph axes page X limits",
         "OSGraphCartesianOptionsDialog",
         {L"<GraphPlotXMin>2</GraphPlotXMin>", L"<GraphPlotXMax>8</GraphPlotXMax>"},
         TheGraph,
         PageEdit<&GPage::EditGraphCartesianOptions>(),
         Graph(XLimits)},
        {"graph axes page left Y maximum",
         "OSGraphCartesianOptionsDialog",
         {L"<GraphPlotYMax>60</GraphPlotYMax>"},
         TheGraph,
         PageEdit<&GPage::EditGraphCartesianOptions>(),
         Graph(LeftYMax)},
        {"graph axes page X log scale",
         "OSGraphCartesianOptionsDialog",
         {L"<LogXAxis>1</LogXAxis>"},
         TheGraph,
         PageEdit<&GPage::EditGraphCartesianOptions>(),
         Graph(XLog)},
        {"X axis window maximum",
         "OSXOptionsDialog",
         {L"<GraphPlotXMax>8</GraphPlotXMax>"},
         TheGraph,
         PageEdit<&GPage::EditGraphXAxisOptions>(),
         XWindowMax},
        {"X axis window every value a major tick",
         "OSXOptionsDialog",
         {L"<ShowAllValuesAsMajorTicks>1</ShowAllValuesAsMajorTicks>"},
         TheGraph,
         PageEdit<&GPage::EditGraphXAxisOptions>(),
         [](const std::string&, std::any record) {
             // Played out here because AxisWindowMax would also make the limits manual, and this
             // row is about the check box alone.
             AnyStore store;
             GXOptionsDlg logic;
             logic.Initialize(store.Dialog(), &std::any_cast<Cartesian*>(record)->m_XAxis);
             store.Filled();
             // There is no handler call for this box, so its state has to be read when OK is
             // pressed.
             store.Click(GXOptionsDlg::kShowAllCheck, true);
             return logic.OnOK();
         }},
        {"double Y axis window right axis",
         "OSDoubleYOptionsDialog",
         {L"<GraphPlotDoubleYLabel>Height</GraphPlotDoubleYLabel>"},
         TheGraph,
         YAxisEdit(true),
         [](const std::string&, std::any record) {
             auto* options = std::any_cast<Cartesian*>(record);
             // The store needs a column tree under this ID, or ChooseColumn would find no data
             // sets to choose from.
             AnyStore store({}, {GDoubleYOptionsDlg::kColumnTree});
             GDoubleYOptionsDlg logic;
             // The right axis goes first and the left one second. Both are parts of the same graph
             // record.
             logic.Initialize(store.Dialog(), &options->m_RightYAxis, &options->m_YAxis);
             store.Filled();
             // The second axis is switched on before its column and label are given. The label,
             // Height, is what the row finds again in GraphPlotDoubleYLabel.
             store.Click(GDoubleYOptionsDlg::kDoubleYCheck, true);
             logic.OnDoubleYClick();
             store.ChooseColumn(GDoubleYOptionsDlg::kColumnTree, 0);
             store.Type(GDoubleYOptionsDlg::kLabelEdit, L"Height");
             return logic.OnOK();
         }},
        {"FFT graph title",
         "OSGraphFFTOptionsDialog",
         {L"<GraphTitle>Spectrum</GraphTitle>"},
         AddToPage<GUIGraphFFT>,
         PageEdit<&GPage::EditGraphFFTOptions>(),
         One<GGraphFFTOptionsDlg, SGUIGraphFFTOptions>(
             [](GGraphFFTOptionsDlg& logic, const AnyStore& store) {
                 // AddToPage gives the new graph no column, so the change chooses one itself:
                 // index 1, the second column of the first data set the tree offers.
                 store.ChooseColumn(GGraphFFTOptionsDlg::kColumnTree, 1);
                 store.Type(GGraphFFTOptionsDlg::kTitleEdit, L"Spectrum");
                 logic.OnTitleChanged();
             },
             {GGraphFFTOptionsDlg::kTitleColorSwatch, GGraphFFTOptionsDlg::kMajorTickColorSwatch,
              GGraphFFTOptionsDlg::kMinorTickColorSwatch},
             {GGraphFFTOptionsDlg::kColumnTree})},
    };
    return rows;
}

// The suite is shared with the other file of rows, so the prefix GraphControls keeps the two sets
// of test names apart.
INSTANTIATE_TEST_SUITE_P(GraphControls, OptionWindowLawTest, ::testing::ValuesIn(Rows()), RowName);
// The constant exists for its initialiser, which hands over the address of Rows at program start.
// Its value is not read, hence maybe_unused.
[[maybe_unused]] const bool kRowsEntered = EnterLawRows(&Rows);

// ---- Linked axes ----

// A second Cartesian graph of the world's run, below the first.
uint32_t AddSecondGraph(BoxWorld& world) {
    // The graph goes onto the page before it gets its columns, and plots the world's x and y. Its
    // ID is answered rather than a pointer, because the tests look the object up anew after each
    // step, Undo included.
    auto* graph = new GUIGraphCartesian(world.page);
    world.page->InsertObject(graph);
    graph->SetXColumn(world.x->GetID(), true);
    graph->AddYColumn(world.y->GetID(), 0);
    return graph->GetID();
}

// One linked pair and one edit. The partner is made and linked to the graph, run opens a window on
// one of the two, play acts as the user in it, and the two lists say what each object must then
// write.
struct SLinkCase {
    const char* what;
    std::function<uint32_t(BoxWorld&)> partner;
    bool yLink;       // Y link (graphs and meters) or X link (graphs)
    bool editPartner; // the partner's window is the one used, not the graph's
    // The name of the one window that may open during the run, and it must open exactly once.
    const char* dialog;
    std::function<bool(BoxWorld&, GUIObject*)> run;
    std::function<bool(const std::string&, std::any)> play;
    std::vector<std::wstring> graphShows;   // in the graph's written form after OK
    std::vector<std::wstring> partnerShows; // in the partner's
};

// The same value may be written under different names on the two sides: a graph's Y maximum of 60
// is GraphPlotYMax, a meter's is MeterAxisMax. Each case therefore lists the graph's markup and
// the partner's separately.
const std::vector<SLinkCase>& LinkCases() {
    static const std::vector<SLinkCase> cases = {
        {"X-linked graph follows the axes page's X limits",
         AddSecondGraph,
         false,
         false,
         "OSGraphCartesianOptionsDialog",
         PageEdit<&GPage::EditGraphCartesianOptions>(),
         Graph(XLimits),
         {L"<GraphPlotXMin>2</GraphPlotXMin>", L"<GraphPlotXMax>8</GraphPlotXMax>"},
         {L"<GraphPlotXMin>2</GraphPlotXMin>", L"<GraphPlotXMax>8</GraphPlotXMax>"}},
        {"X-linked graph follows the X axis window",
         AddSecondGraph,
         false,
         false,
         "OSXOptionsDialog",
         PageEdit<&GPage::EditGraphXAxisOptions>(),
         XWindowMax,
         {L"<GraphPlotXMax>8</GraphPlotXMax>"},
         {L"<GraphPlotXMax>8</GraphPlotXMax>"}},
        {"X-linked graph follows the axes page's X log scale",
         AddSecondGraph,
         false,
         false,
         "OSGraphCartesianOptionsDialog",
         PageEdit<&GPage::EditGraphCartesianOptions>(),
         Graph(XLog),
         {L"<LogXAxis>1</LogXAxis>"},
         {L"<LogXAxis>1</LogXAxis>"}},
        {"Y-linked thermometer follows the axes page's left Y log scale",
         AddMeter<GUIThermometer>,
         true,
         false,
         "OSGraphCartesianOptionsDialog",
         PageEdit<&GPage::EditGraphCartesianOptions>(),
         Graph(LeftYLog),
         {L"<LogYAxis>1</LogYAxis>"},
         {L"<MeterLog>1</MeterLog>"}},
        {"Y-linked graph follows the axes page's left Y maximum",
         AddSecondGraph,
         true,
         false,
         "OSGraphCartesianOptionsDialog",
         PageEdit<&GPage::EditGraphCartesianOptions>(),
         Graph(LeftYMax),
         {L"<GraphPlotYMax>60</GraphPlotYMax>"},
         {L"<GraphPlotYMax>60</GraphPlotYMax>"}},
        {"Y-linked graph follows the Y axis window",
         AddSecondGraph,
         true,
         false,
         "OSYOptionsDialog",
         YAxisEdit(false),
         YWindowMax,
         {L"<GraphPlotYMax>60</GraphPlotYMax>"},
         {L"<GraphPlotYMax>60</GraphPlotYMax>"}},
        {"Y-linked thermometer follows the graph's Y maximum",
         AddMeter<GUIThermometer>,
         true,
         false,
         "OSYOptionsDialog",
         YAxisEdit(false),
         YWindowMax,
         {L"<GraphPlotYMax>60</GraphPlotYMax>"},
         {L"<MeterAxisMax>60</MeterAxisMax>"}},
        {"graph follows its Y-linked thermometer's maximum",
         AddMeter<GUIThermometer>,
         true,
         true,
         "OSThermometerOptionsDialog",
         PageEdit<&GPage::EditThermometerOptions>(),
         ThermometerMax,
         {L"<GraphPlotYMax>60</GraphPlotYMax>"},
         {L"<MeterAxisMax>60</MeterAxisMax>"}},
        {"Y-linked gauge follows the graph's Y maximum",
         AddMeter<GUIGauge>,
         true,
         false,
         "OSYOptionsDialog",
         YAxisEdit(false),
         YWindowMax,
         {L"<GraphPlotYMax>60</GraphPlotYMax>"},
         {L"<MeterAxisMax>60</MeterAxisMax>"}},
        {"graph follows its Y-linked gauge's maximum",
         AddMeter<GUIGauge>,
         true,
         true,
         "OSGaugeOptionsDialog",
         PageEdit<&GPage::EditGaugeOptions>(),
         GaugeMax,
         {L"<GraphPlotYMax>60</GraphPlotYMax>"},
         {L"<MeterAxisMax>60</MeterAxisMax>"}},
    };
    return cases;
}

// GoogleTest finds this overload by the type's namespace and prints the case's title in a failure,
// in place of the bytes of the structure.
void PrintTo(const SLinkCase& c, std::ostream* out) {
    *out << c.what;
}

// Every test gets a new world, already linked and with no undo steps, so the counts in the tests
// start from zero.
class LinkedAxesLawTest : public ::testing::TestWithParam<SLinkCase> {
protected:
    // The world's graph and the case's partner, linked by the page's link command.
    void SetUp() override {
        const SLinkCase& c = GetParam();
        graphID = world.graph->GetID();
        partnerID = c.partner(world);
        // Messages left over from making the partner are delivered before the two are linked.
        DeliverAllPendingMessages();
        if (c.yLink)
            world.page->YLinkObjects({graphID, partnerID});
        else
            world.page->XLinkObjects({graphID, partnerID});
        DeliverAllPendingMessages();
        // Linking is an undo step of its own. Without this the count after one edit would be 2,
        // and after Cancel it would be 1.
        world.w.brain->ClearUndoAndRedo();
    }
    // Plays the case's window on the graph or on the partner and answers what the page command
    // answered. With confirm false the user still makes the change, and the window then reports
    // Cancel.
    bool Run(bool confirm) {
        const SLinkCase& c = GetParam();
        std::vector<std::string> opened;
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            opened.push_back(name);
            // The play must stand first: with confirm tested first, the && would skip the change
            // on Cancel, and the test would prove nothing about discarding one.
            return c.play(name, record) && confirm;
        });
        const bool ran =
            c.run(world, dynamic_cast<GUIObject*>(GetObjectByID(c.editPartner ? partnerID : graphID)));
        DeliverAllPendingMessages();
        // Checked for OK and Cancel alike. A command that opened no window, or two, fails here
        // even if its result looks right.
        EXPECT_EQ(opened, std::vector<std::string>{c.dialog});
        return ran;
    }

    BoxWorld world;
    uint32_t graphID = 0;
    uint32_t partnerID = 0;
};

TEST_P(LinkedAxesLawTest, TheChangeShowsOnBothAndOneUndoGivesBothBack) {
    const SLinkCase& c = GetParam();
    GDocument* document = world.w.brain->GetDocument();
    // Drawings and markup are taken before the run and compared again afterwards. Objects are
    // fetched by ID each time, so no pointer is held across the edit or the undo.
    const std::string graphDrawn = Drawn(GetObjectByID(graphID));
    const std::string partnerDrawn = Drawn(GetObjectByID(partnerID));
    const std::wstring graphBefore = Written(GetObjectByID(graphID));
    const std::wstring partnerBefore = Written(GetObjectByID(partnerID));
    const std::wstring documentBefore = Written(document);

    // Both recorders are made before the run so that they cover it: the edit must raise no
    // assertion and ask the user nothing.
    StRecordAssertions assertions;
    StScriptMessageBoxes boxes;
    EXPECT_TRUE(Run(true));
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_TRUE(assertions.Failures().empty());
    const std::wstring graphAfter = Written(GetObjectByID(graphID));
    const std::wstring partnerAfter = Written(GetObjectByID(partnerID));
    for (const std::wstring& shows : c.graphShows) {
        // The text must be missing beforehand, or a value that was there all along would pass as a
        // change. For an X maximum of 8, the graph must not already write 8.
        EXPECT_EQ(graphBefore.find(shows), std::wstring::npos) << WideToUTF8String(shows);
        EXPECT_NE(graphAfter.find(shows), std::wstring::npos)
            << "the graph saves " << WideToUTF8String(shows);
    }
    for (const std::wstring& shows : c.partnerShows) {
        EXPECT_EQ(partnerBefore.find(shows), std::wstring::npos) << WideToUTF8String(shows);
        EXPECT_NE(partnerAfter.find(shows), std::wstring::npos)
            << "the partner saves " << WideToUTF8String(shows);
    }
    // The markup could change while the picture stays stale, so the drawing of each object is
    // compared as well.
    EXPECT_NE(Drawn(GetObjectByID(graphID)), graphDrawn) << "the graph draws the change";
    EXPECT_NE(Drawn(GetObjectByID(partnerID)), partnerDrawn) << "the partner draws the change";
    // Fatal, because the undo below means something only when there is exactly one step to take
    // back.
    ASSERT_EQ(world.w.brain->GetUndoCount(), 1u);

    world.w.brain->DoAppUndo();
    DeliverAllPendingMessages();
    // One undo has to restore both objects and the document around them. Written empties the
    // modification time, so a clock that moved on during the test makes no difference.
    EXPECT_EQ(Written(GetObjectByID(graphID)), graphBefore);
    EXPECT_EQ(Written(GetObjectByID(partnerID)), partnerBefore);
    EXPECT_EQ(Written(document), documentBefore);
}

TEST_P(LinkedAxesLawTest, CancelChangesNeither) {
    GDocument* document = world.w.brain->GetDocument();
    const std::string partnerDrawn = Drawn(GetObjectByID(partnerID));
    const std::wstring documentBefore = Written(document);
    StRecordAssertions assertions;
    StScriptMessageBoxes boxes;
    // The play has changed the record by now, yet the command must answer false, leave the
    // document's markup as it was and record no undo step.
    EXPECT_FALSE(Run(false));
    EXPECT_EQ(Written(document), documentBefore);
    EXPECT_EQ(Drawn(GetObjectByID(partnerID)), partnerDrawn);
    EXPECT_EQ(world.w.brain->GetUndoCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedAxesLawTest, ::testing::ValuesIn(LinkCases()),
                         [](const ::testing::TestParamInfo<SLinkCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so the title loses its spaces and signs: "X-linked graph
                             // follows the X axis window" becomes
                             // XlinkedgraphfollowstheXaxiswindow. Titles must stay distinct once
                             // stripped.
                             std::string name;
                             for (const char* c = info.param.what; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

// The page's link commands: each is one undo step under its name; linking gives the later objects the
// first one's limits, unlinking empties both link lists, and Undo gives back both objects' markup.
TEST(LinkCommandLawTest, OneUndoStepGivesBothObjectsBack) {
    struct SCase {
        const char* what;
        std::function<uint32_t(BoxWorld&)> partner;
        // The key of the step's name in the string table. The test compares the name on the undo
        // stack with the text found under it.
        const wchar_t* undoKey;
        std::function<void(GPage&, const std::vector<uint32_t>&)> command;
        std::function<void(GPage&, const std::vector<uint32_t>&)> before; // links made earlier
        std::vector<std::wstring> partnerShows;
    } cases[] = {
        {"X link of two graphs",
         AddSecondGraph,
         L"IDSX_UNDO_XLINK",
         [](GPage& page, const std::vector<uint32_t>& ids) { page.XLinkObjects(ids); },
         nullptr,
         {L"<GraphPlotXMin>-3</GraphPlotXMin>", L"<GraphPlotXMax>30</GraphPlotXMax>"}},
        {"Y link of a graph and a thermometer",
         AddMeter<GUIThermometer>,
         L"IDSX_UNDO_YLINK",
         [](GPage& page, const std::vector<uint32_t>& ids) { page.YLinkObjects(ids); },
         nullptr,
         {L"<MeterAxisMin>-5</MeterAxisMin>", L"<MeterAxisMax>40</MeterAxisMax>"}},
        {"Y link of a graph and a gauge",
         AddMeter<GUIGauge>,
         L"IDSX_UNDO_YLINK",
         [](GPage& page, const std::vector<uint32_t>& ids) { page.YLinkObjects(ids); },
         nullptr,
         {L"<MeterAxisMax>40</MeterAxisMax>"}},
        {"unlink of Y-linked graphs",
         AddSecondGraph,
         L"IDSX_UNDO_UNLINK",
         [](GPage& page, const std::vector<uint32_t>& ids) { page.UnlinkObjects(ids); },
         [](GPage& page, const std::vector<uint32_t>& ids) { page.YLinkObjects(ids); },
         {L"<YLinkedIDs>0 </YLinkedIDs>"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        BoxWorld world;
        // The graph gets limits that are easy to recognise in the partner: X from -3 to 30 and Y
        // from -5 to 40. The X link must carry over -3 and 30, the Y link to the thermometer -5
        // and 40.
        world.graph->SetXAxisMin(-3.0, false);
        world.graph->SetXAxisMax(30.0, false);
        world.graph->SetYAxisMin(-5.0, false, false);
        world.graph->SetYAxisMax(40.0, false, false);
        const uint32_t graphID = world.graph->GetID();
        const uint32_t partnerID = c.partner(world);
        // The graph stands first on purpose, since the first object's limits are the ones handed
        // on.
        const std::vector<uint32_t> ids{graphID, partnerID};
        // An empty function counts as false, so this runs just for the unlink case, which needs a
        // link to undo. The step it makes is cleared below with the others.
        if (c.before)
            c.before(*world.page, ids);
        DeliverAllPendingMessages();
        world.w.brain->ClearUndoAndRedo();
        const std::wstring graphBefore = Written(GetObjectByID(graphID));
        const std::wstring partnerBefore = Written(GetObjectByID(partnerID));
        StRecordAssertions assertions;
        c.command(*world.page, ids);
        DeliverAllPendingMessages();
        EXPECT_TRUE(assertions.Failures().empty());
        // Fatal, since back() on an empty undo stack would be undefined.
        ASSERT_EQ(world.w.brain->GetUndoCount(), 1u);
        EXPECT_EQ(world.w.brain->GetUndoStack().back().name, GetStringByKey(c.undoKey));
        const std::wstring partnerAfter = Written(GetObjectByID(partnerID));
        for (const std::wstring& shows : c.partnerShows) {
            EXPECT_EQ(partnerBefore.find(shows), std::wstring::npos) << WideToUTF8String(shows);
            EXPECT_NE(partnerAfter.find(shows), std::wstring::npos) << WideToUTF8String(shows);
        }
        auto* partner = dynamic_cast<GUIObject*>(GetObjectByID(partnerID));
        ASSERT_NE(partner, nullptr);
        // Both lists count, so after an unlink the X links and the Y links must be empty together,
        // while after a link one of them holding an ID is enough.
        const bool linked = partner->GetXLinkIDs().size() + partner->GetYLinkIDs().size() > 0;
        EXPECT_EQ(linked, c.before == nullptr) << "linked after a link, unlinked after an unlink";

        world.w.brain->DoAppUndo();
        DeliverAllPendingMessages();
        EXPECT_EQ(Written(GetObjectByID(graphID)), graphBefore);
        EXPECT_EQ(Written(GetObjectByID(partnerID)), partnerBefore);
    }
}

// Link Y Axes is offered for a graph and a meter when nothing is selected, and for a selection only
// when it holds two objects with a value scale.
TEST(LinkCommandLawTest, LinkYAxesIsOfferedForTwoScales) {
    struct SCase {
        const char* what;
        bool selectGraph;
        bool selectThermometer;
        bool offered;
    } const cases[] = {
        {"nothing selected", false, false, true},
        {"the graph alone", true, false, false},
        {"both", true, true, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The world already holds one graph, so adding a thermometer gives exactly the pair that
        // the first case expects to be offered with nothing selected.
        BoxWorld world;
        auto* thermometer = dynamic_cast<GUIObject*>(GetObjectByID(AddMeter<GUIThermometer>(world)));
        // Everything is deselected first, then each object's state is set outright, so a selection
        // left from inserting cannot affect the answer.
        world.page->SelectAll(false);
        world.graph->SetSelected(c.selectGraph);
        thermometer->SetSelected(c.selectThermometer);
        EXPECT_EQ(world.page->IsEnabledForMessage(kMsgPageYLink), c.offered);
    }
}

} // namespace
