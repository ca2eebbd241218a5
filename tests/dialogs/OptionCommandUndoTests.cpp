// Each options command end to end: the real command on a page object (or the document), its dialog
// played through the real logic on a control store (one setting changed, then OK), exactly one undo
// step under the command's name, the change applied, and Undo putting the document back as it was.
// The commands whose own tests already check their undo step (Cartesian graph, data set, FFT and
// histogram columns, curve-fit boxes, gauge) are not repeated here.

#include "dialogs/OptionStoreSupport.h"

#include "app/SAddPageRequest.h"
#include "core/GMessenger.h"
#include "data/SCalcColumnDlgOptions.h"
#include "dialogs/columns/GCalcColumnDefPanel.h"
#include "dialogs/columns/GCalcColumnOptsDlg.h"
#include "dialogs/columns/GColumnOptionsPanel.h"
#include "dialogs/displays/GAnimatedMeterOptionsDlg.h"
#include "dialogs/displays/GConstantOptsDlg.h"
#include "dialogs/displays/GDigitalMeterOptionsDlg.h"
#include "dialogs/displays/GTableOptionsDlg.h"
#include "dialogs/displays/GThermometerOptionsDlg.h"
#include "dialogs/graph/GDoubleYOptionsDlg.h"
#include "dialogs/graph/GGraphFFTOptionsDlg.h"
#include "dialogs/graph/GGraphHistogramAxesPanel.h"
#include "dialogs/graph/GGraphHistogramOptsDlg.h"
#include "dialogs/graph/GGraphHistogramOptsPanel.h"
#include "dialogs/graph/GXOptionsDlg.h"
#include "dialogs/graph/GYOptionsDlg.h"
#include "dialogs/pages/GAddNewPageDlg.h"
#include "dialogs/pages/GOvalAndRectOptionsDlg.h"
#include "dialogs/pages/GPageOptionsDlg.h"
#include "dialogs/pages/GTextAnnotationOptionsDlg.h"
#include "dialogs/pages/GTextOptionsDlg.h"
#include "page/SGPageDlgOptions.h"
#include "page/graph/GUIGraphFFT.h"
#include "page/graph/GUIGraphHistogram.h"
#include "page/graph/SGUIGraphCartesianMultiDlgOptions.h"
#include "page/meters/GUIAnimatedMeter.h"
#include "page/meters/GUIConstant.h"
#include "page/meters/GUIDigitalMeter.h"
#include "page/meters/GUIThermometer.h"
#include "page/meters/SGUIAnimatedMeterDlgOptions.h"
#include "page/meters/SGUIConstantDlgOptions.h"
#include "page/meters/SGUIDigitalMeterDlgOptions.h"
#include "page/meters/SGUIThermometerDlgOptions.h"
#include "page/shapes/GUIOval.h"
#include "page/shapes/GUIRect.h"
#include "page/shapes/SGUIOvalAndRectDlgOptions.h"
#include "page/table/GUITable.h"
#include "page/table/SGUITableDlgOptions.h"
#include "page/text/GUIText.h"
#include "page/text/GUITextAnnotation.h"
#include "page/text/GUITextEdit.h"

namespace {

using namespace optionstore;

// Checks options commands through a table: a row says how to prepare a world, run the command and
// play the dialog it opens, and one parameterised test does the rest. The test runs the command
// while a scripted dialog handler catches the request by name and passes its options record to the
// row's play function. That function works the dialog's logic on a control store, and its answer
// becomes the dialog's result. Proof comes from comparing written forms taken before the command,
// after it and after Undo, so a row needs a text fragment that is absent at first and appears with
// the change.
struct SCommandRow {
    const char* what;
    // Must equal the requested dialog's name exactly; a request under another name is answered
    // with false and is never played.
    const char* dialog;
    // A string key, not the text: the test resolves it and compares the result with the name on
    // the undo stack.
    const wchar_t* undoKey;
    const wchar_t* shows; // a line of the written form that only the change gives
    // Adds what the command edits; answers the object whose written form shows the change (0: the
    // whole document).
    std::function<uint32_t(BoxWorld&)> setUp;
    // Receives the object found again by the ID from setUp. The rows that edit a column, the page
    // options or the document ignore it and reach their target through the world. The result must
    // be true for the row to pass.
    std::function<bool(BoxWorld&, GUIObject*)> run;
    // The record holds a pointer to the command's options. A cast to any other pointer type
    // throws, so the type a row names must be exactly the one its command passes.
    std::function<bool(std::any)> play;
};

// The member function is a template argument, so the lambda captures nothing. It fits just the
// commands that take a list of objects and nothing else; those with an extra flag, such as the Y
// axis and interpolation rows, write their own lambda.
template <bool (GPage::*Edit)(const std::vector<GUIObject*>&)>
std::function<bool(BoxWorld&, GUIObject*)> PageEdit() {
    return [](BoxWorld& world, GUIObject* object) { return (world.page->*Edit)({object}); };
}

using Cartesian = SGUIGraphCartesianMultiDlgOptions;

// Built on the first call and kept for the whole run, so the reference stays valid.
const std::vector<SCommandRow>& Rows() {
    static const std::vector<SCommandRow> rows = {
        {"X axis", "OSXOptionsDialog", L"IDSX_ONGRAPHCARTESIANOPTIONS", L"<LogXAxis>1</LogXAxis>",
         [](BoxWorld& world) { return world.graph->GetID(); }, PageEdit<&GPage::EditGraphXAxisOptions>(),
         [](std::any record) {
             // The order is the same in the rows that are played by hand: Initialize fills the
             // controls from the record, Filled follows, and only then is a setting changed.
             // Changing it sooner would let the fill overwrite it.
             AnyStore store;
             GXOptionsDlg logic;
             // The command passes the whole graph record, but this dialog edits just the X axis
             // part. The Y axis and double Y rows take other parts of the same record type, and
             // all three share one undo name.
             logic.Initialize(store.Dialog(), &std::any_cast<Cartesian*>(record)->m_XAxis);
             store.Filled();
             store.Click(GXOptionsDlg::kLogCheck, true);
             // The click only changes the store, so the handler a real click would reach is called
             // here.
             logic.OnLogCheck();
             return logic.OnOK();
         }},
        {"Y axis", "OSYOptionsDialog", L"IDSX_ONGRAPHCARTESIANOPTIONS",
         L"<GraphPlotYLabel>Height</GraphPlotYLabel>", [](BoxWorld& world) { return world.graph->GetID(); },
         [](BoxWorld& world, GUIObject* graph) { return world.page->EditGraphYAxisOptions({graph}, false); },
         [](std::any record) {
             AnyStore store;
             GYOptionsDlg logic;
             logic.Initialize(store.Dialog(), &std::any_cast<Cartesian*>(record)->m_YAxis);
             store.Filled();
             // No handler follows the typing, so OnOK has to pick the label up from the control.
             store.Type(GYOptionsDlg::kLabelEdit, L"Height");
             return logic.OnOK();
         }},
        {"double Y", "OSDoubleYOptionsDialog", L"IDSX_ONGRAPHCARTESIANOPTIONS",
         L"<GraphPlotDoubleYLabel>Height</GraphPlotDoubleYLabel>",
         [](BoxWorld& world) { return world.graph->GetID(); },
         [](BoxWorld& world, GUIObject* graph) { return world.page->EditGraphYAxisOptions({graph}, true); },
         [](std::any record) {
             // This dialog needs two parts of the record, the right axis it edits and the ordinary
             // Y axis beside it. The command is the same one as for the Y axis row, with its flag
             // true instead of false.
             auto* options = std::any_cast<Cartesian*>(record);
             AnyStore store({}, {GDoubleYOptionsDlg::kColumnTree});
             GDoubleYOptionsDlg logic;
             logic.Initialize(store.Dialog(), &options->m_RightYAxis, &options->m_YAxis);
             store.Filled();
             // The axis is switched on, and its handler run, before its column and label are
             // filled in.
             store.Click(GDoubleYOptionsDlg::kDoubleYCheck, true);
             logic.OnDoubleYClick();
             store.ChooseColumn(GDoubleYOptionsDlg::kColumnTree);
             store.Type(GDoubleYOptionsDlg::kLabelEdit, L"Height");
             return logic.OnOK();
         }},
        {"histogram graph", "OSGraphHistogramOptionsDialog", L"IDSX_ONGRAPHHISTOGRAMOPTIONS",
         L"<GraphTitle>Spread</GraphTitle>", AddToPage<GUIGraphHistogram>,
         PageEdit<&GPage::EditGraphHistogramOptions>(),
         [](std::any record) {
             // Both panels and the shell work on one options record and one store.
             auto* options = std::any_cast<SGUIGraphHistogramOptions*>(record);
             AnyStore store({GGraphHistogramOptsPanel::kTitleColorSwatch,
                             GGraphHistogramOptsPanel::kMajorTickColorSwatch,
                             GGraphHistogramOptsPanel::kMinorTickColorSwatch},
                            {GGraphHistogramAxesPanel::kColumnTree});
             GGraphHistogramOptsPanel graph(store.Dialog(), options);
             GGraphHistogramAxesPanel bins(store.Dialog(), options);
             GGraphHistogramOptsDlg shell(store.Dialog(), options);
             graph.SetControls();
             bins.SetControls();
             store.Filled();
             store.ChooseColumn(GGraphHistogramAxesPanel::kColumnTree);
             store.Type(GGraphHistogramOptsPanel::kTitleEdit, L"Spread");
             graph.OnTitleChanged();
             // The shell is built without the panels and so cannot collect from them. Each panel
             // must write its controls into the shared record before the shell's OnOK runs, or the
             // title and the column choice would be missing from it.
             graph.GetControls();
             bins.GetControls();
             return shell.OnOK();
         }},
        {"FFT graph", "OSGraphFFTOptionsDialog", L"IDSX_ONGRAPHFFTOPTIONS",
         L"<GraphTitle>Spectrum</GraphTitle>", AddToPage<GUIGraphFFT>,
         PageEdit<&GPage::EditGraphFFTOptions>(),
         Play<GGraphFFTOptionsDlg, SGUIGraphFFTOptions>(
             [](GGraphFFTOptionsDlg& logic, const AnyStore& store) {
                 // Here and in the other rows that use Play, the lambda makes just the one change.
                 // It returns nothing, so filling the dialog beforehand and answering OK
                 // afterwards are left to Play.
                 store.ChooseColumn(GGraphFFTOptionsDlg::kColumnTree, 1);
                 store.Type(GGraphFFTOptionsDlg::kTitleEdit, L"Spectrum");
                 logic.OnTitleChanged();
             },
             {GGraphFFTOptionsDlg::kTitleColorSwatch, GGraphFFTOptionsDlg::kMajorTickColorSwatch,
              GGraphFFTOptionsDlg::kMinorTickColorSwatch},
             {GGraphFFTOptionsDlg::kColumnTree})},
        {"legend box", "OSHelperLegendOptionsDialog", L"IDSX_ONHELPERLEGENDOPTIONS", L"<Size> 72 </Size>",
         AddToPage<GUIHelperLegend>, PageEdit<&GPage::EditHelperLegendOptions>(),
         Play<GHelperLegendOptionsDlg, SGUIHelperLegendDlgOptions>(
             [](GHelperLegendOptionsDlg& logic, const AnyStore& store) {
                 // The last entry of the pop-up is 72, which gives the size line this row looks
                 // for. The examine box works the same way.
                 store.PickLast(GHelperLegendOptionsDlg::kSizePopup);
                 logic.OnSize();
             },
             // The pop-up layout: the size pop-up, no font button.
             {}, {}, {})},
        {"examine box", "OSHelperExamineOptionsDialog", L"IDSX_ONHELPEREXAMINEOPTIONS", L"<Size> 72 </Size>",
         AddToPage<GUIHelperPointsTangent>, PageEdit<&GPage::EditHelperExamineOptions>(),
         Play<GHelperExamineOptionsDlg, SGUIHelperPointsTangentDlgOptions>(
             [](GHelperExamineOptionsDlg& logic, const AnyStore& store) {
                 store.PickLast(GHelperExamineOptionsDlg::kSizePopup);
                 logic.OnSize();
             })},
        {"statistics box", "OSHelperStatisticsOptionsDialog", L"IDSX_ONHELPERSTATISTICSOPTIONS",
         L"<Visible>0</Visible>",
         [](BoxWorld& world) { return world.Add<GUIHelperDataStatistics>()->GetID(); },
         PageEdit<&GPage::EditHelperDataStatisticsOptions>(),
         Play<GHelperStatisticsOptionsDlg, SGUIHelperDataStatisticsDlgOptions>(
             [](GHelperStatisticsOptionsDlg& logic, const AnyStore& store) {
                 // The box is cleared, not ticked, because the object starts visible: the written
                 // flag goes from 1 to 0. The integral box row does the same.
                 store.Click(GHelperStatisticsOptionsDlg::kShowObjectBox, false);
                 logic.OnShowObject();
             })},
        {"integral box", "OSHelperIntegralOptionsDialog", L"IDSX_ONHELPERINTEGRALOPTIONS",
         L"<Visible>0</Visible>", [](BoxWorld& world) { return world.Add<GUIHelperDataIntegral>()->GetID(); },
         PageEdit<&GPage::EditHelperDataIntegralOptions>(),
         Play<GHelperIntegralOptionsDlg, SGUIHelperDataIntegralDlgOptions>(
             [](GHelperIntegralOptionsDlg& logic, const AnyStore& store) {
                 store.Click(GHelperIntegralOptionsDlg::kShowObjectBox, false);
                 logic.OnShowObject();
             })},
        {"interpolation box", "OSHelperInterpCalcOptionsDialog", L"IDSX_ONHELPERINTERPCALCOPTIONS",
         L"<PageHelperInterpCalcXValue>3</PageHelperInterpCalcXValue>",
         [](BoxWorld& world) { return world.AddCalc(world.AddLinearFit())->GetID(); },
         [](BoxWorld& world, GUIObject* box) {
             // The interpolation command takes a flag besides the object list, so PageEdit cannot
             // wrap it. Its box also needs a fit to read from, which is why setUp adds a linear
             // fit first.
             return world.page->EditHelperDataInterpCalcOptions({box}, true);
         },
         Play<GHelperInterpCalcOptionsDlg, SGUIHelperDataInterpCalcDlgOptions>(
             [](GHelperInterpCalcOptionsDlg& logic, const AnyStore& store) {
                 store.Type(GHelperInterpCalcOptionsDlg::kXValueEdit, L"3");
                 logic.OnValueX();
             })},
        {"digital meter", "OSDigitalMeterOptionsDialog", L"IDSX_ONMETEROPTIONS",
         L"<Styles> 1 0 0 0 0 0 </Styles>", AddMeter<GUIDigitalMeter>,
         PageEdit<&GPage::EditDigitalMeterOptions>(),
         Play<GDigitalMeterOptionsDlg, SGUIDigitalMeterDlgOptions>(
             [](GDigitalMeterOptionsDlg& logic, const AnyStore& store) {
                 // Bold is the first of the six style flags, so ticking it turns the written list
                 // into 1 0 0 0 0 0.
                 store.Click(GDigitalMeterOptionsDlg::kBoldCheck, true);
                 logic.OnBold();
             },
             {GDigitalMeterOptionsDlg::kBackColorSwatch}, {}, {GDigitalMeterOptionsDlg::kFontButton})},
        {"thermometer", "OSThermometerOptionsDialog", L"IDSX_ONTHERMOMETEROPTIONS",
         L"<MeterHideColumnName>1</MeterHideColumnName>", AddMeter<GUIThermometer>,
         PageEdit<&GPage::EditThermometerOptions>(),
         Play<GThermometerOptionsDlg, SGUIThermometerDlgOptions>(
             [](GThermometerOptionsDlg& logic, const AnyStore& store) {
                 store.Click(GThermometerOptionsDlg::kHideNameCheck, true);
                 logic.OnHideNameCheck();
             })},
        {"constant", "OSConstantOptionsDialog", L"IDSX_ONMATHCONSTANTSOPTIONS",
         L"<ConstantBackgroundColor>0xcccc 0x6666 0x6666", AddToPage<GUIConstant>,
         PageEdit<&GPage::EditConstantOptions>(),
         Play<GConstantOptsDlg, SGUIConstantDlgOptions>(
             [](GConstantOptsDlg& logic, const AnyStore& store) {
                 // The fragment this row looks for stops after the third colour component, without
                 // a closing tag. The search is for a substring, so whatever follows does not
                 // matter.
                 store.Pick(GConstantOptsDlg::kBackColorPopup, 3); // a standard colour
                 logic.OnBackColorPopup();
             },
             {GConstantOptsDlg::kBackColorPicker, GConstantOptsDlg::kTextColorPicker}, {},
             {GConstantOptsDlg::kFontButton})},
        {"animated display", "OSAnimatedMeterOptionsDialog", L"IDSX_ONANIMATEDMETEROPTIONS",
         L"<AnimatedMeterTrace>1</AnimatedMeterTrace>", AddToPage<GUIAnimatedMeter>,
         PageEdit<&GPage::EditAnimatedMeterOptions>(),
         Play<GAnimatedMeterOptionsDlg, SGUIAnimatedMeterDlgOptions>(
             [](GAnimatedMeterOptionsDlg& logic, const AnyStore& store) {
                 // Clicking to the opposite of the present state guarantees a change whatever the
                 // default is. The row expects a written 1, so it also relies on the trace being
                 // off at first.
                 store.Click(GAnimatedMeterOptionsDlg::kTraceCheck,
                             !store[GAnimatedMeterOptionsDlg::kTraceCheck].checked);
                 logic.OnTrace();
             },
             {GAnimatedMeterOptionsDlg::kColorSwatch})},
        {"text", "OSTextOptionsDialog", L"IDSX_ONTEXTOPTIONS", L"<Justification> 2 </Justification>",
         AddToPage<GUITextEdit>, PageEdit<&GPage::EditTextOptions>(),
         Play<GTextOptionsDlg, SGUITextDlgOptions>(
             [](GTextOptionsDlg& logic, const AnyStore&) {
                 // The handler takes the radio button's ID directly, so the store is not touched.
                 // The right-hand button is written as justification 2, here and for the text
                 // annotation.
                 logic.OnJustification(GTextOptionsDlg::kRightRadio);
             },
             {GTextOptionsDlg::kBackgroundSwatch}, {}, {GTextOptionsDlg::kFontButton})},
        {"text annotation", "OSTextAnnotationOptionsDialog", L"IDSX_ONTEXTANNOTATIONOPTIONS",
         L"<Justification> 2 </Justification>", AddToPage<GUITextAnnotation>,
         PageEdit<&GPage::EditTextAnnotationOptions>(),
         Play<GTextAnnotationOptionsDlg, SGUITextAnnotationDlgOptions>(
             [](GTextAnnotationOptionsDlg& logic, const AnyStore&) {
                 logic.OnJustification(GTextAnnotationOptionsDlg::kRightRadio);
             },
             {GTextAnnotationOptionsDlg::kBackgroundSwatch, GTextAnnotationOptionsDlg::kEdgeColorSwatch}, {},
             {GTextAnnotationOptionsDlg::kFontButton})},
        {"oval", "OSOvalAndRectOptionsDialog", L"IDSX_ONOVALOPTIONS", L"<EdgeThickness>6 </EdgeThickness>",
         AddToPage<GUIOval>, PageEdit<&GPage::EditOvalOptions>(),
         Play<GOvalAndRectOptionsDlg, SGUIOvalAndRectDlgOptions>(
             [](GOvalAndRectOptionsDlg& logic, const AnyStore& store) {
                 // The last thickness in the pop-up is 6.
                 store.PickLast(GOvalAndRectOptionsDlg::kThicknessPopup);
                 logic.OnThicknessPopup();
             },
             {GOvalAndRectOptionsDlg::kContentColorSwatch, GOvalAndRectOptionsDlg::kEdgeColorSwatch})},
        {"rectangle", "OSOvalAndRectOptionsDialog", L"IDSX_ONRECTANGLEOPTIONS",
         L"<EdgeThickness> 6 </EdgeThickness>", AddToPage<GUIRect>, PageEdit<&GPage::EditRectOptions>(),
         Play<GOvalAndRectOptionsDlg, SGUIOvalAndRectDlgOptions>(
             [](GOvalAndRectOptionsDlg& logic, const AnyStore& store) {
                 // The same dialog and step as for the oval, but a rectangle writes its thickness
                 // with a space before the 6 and an oval without one. The search is exact, so the
                 // two rows need different fragments.
                 store.PickLast(GOvalAndRectOptionsDlg::kThicknessPopup);
                 logic.OnThicknessPopup();
             },
             {GOvalAndRectOptionsDlg::kContentColorSwatch, GOvalAndRectOptionsDlg::kEdgeColorSwatch})},
        {"table", "OSTableOptionsDialog", L"IDSX_ONTABLEOPTIONS", L"<Styles> 1 0 0 0 0 0 </Styles>",
         AddToPage<GUITable>, PageEdit<&GPage::EditTableOptions>(),
         Play<GTableOptionsDlg, SGUITableDlgOptions>(
             [](GTableOptionsDlg& logic, const AnyStore& store) {
                 // A column is chosen first, and then bold is flipped from its present state. The
                 // expected list begins with 1, so bold must start off.
                 store.ChooseColumn(GTableOptionsDlg::kColumnTree);
                 store.Click(GTableOptionsDlg::kBold, !store[GTableOptionsDlg::kBold].checked);
                 logic.OnTriStateClicked(GTableOptionsDlg::kBold);
             },
             {}, {GTableOptionsDlg::kColumnTree})},
        {"calculated column", "OSCalculatedColumnDialog", L"IDSX_CURRENTCOLUMNOPTIONS", L"m/s",
         [](BoxWorld& world) {
             // The ID returned is the column's, so the units are looked for in the column's own
             // written form.
             return world.w.AddCalcColumn(world.run, L"Speed", L"\"Position\" * 2")->GetID();
         },
         [](BoxWorld& world, GUIObject*) {
             // The column was added last and is therefore at the back of the list. The command
             // takes the ID by address, so it is kept in a local that lives through the call.
             const uint32_t id = world.run->GetColumnIDs(true).back(); // the calculated column
             world.w.world->EditColumn(&id);
             // Nothing is learned from the call itself here; whether the edit worked is decided by
             // the later checks on the dialog, the undo step and the written form.
             return true;
         },
         [](std::any record) {
             auto* options = std::any_cast<SCalcColumnDlgOptions*>(record);
             AnyStore store;
             GCalcColumnDefPanel definition(store.Dialog(), options);
             // The second panel edits the display options nested inside the same record, so one OK
             // covers both panels.
             GColumnOptionsPanel columns(store.Dialog(), &options->m_displayOptions, true, false);
             GCalcColumnOptsDlg logic;
             // The logic is given both panels, yet filling them is a separate step that has to
             // come after this one and before any typing.
             logic.Initialize(store.Dialog(), options, &definition, &columns);
             definition.SetControls();
             columns.SetControls();
             store.Filled();
             store.Type(kCalcUnits, L"m/s");
             // Moves the typed units from the store into the record; OnOK comes after, when the
             // record is up to date.
             definition.GetControls();
             columns.GetControls();
             return logic.OnOK();
         }},
        {"page", "OSPageOptionsDialog", L"IDSX_PAGEOPTIONS", L"<PageTitle>Lab 3</PageTitle>",
         [](BoxWorld&) { return 0u; },
         [](BoxWorld& world, GUIObject*) { return world.page->EditPageOptions(); },
         Play<GPageOptionsDlg, SGPageDlgOptions>(
             [](GPageOptionsDlg& logic, const AnyStore& store) {
                 // This row's setUp answers 0, so the new title is searched for in the written
                 // form of the whole document.
                 store.Type(GPageOptionsDlg::kTitle, L"Lab 3");
                 logic.OnTitleChanged();
             },
             {GPageOptionsDlg::kPageColorPicker, GPageOptionsDlg::kLineColorPicker})},
        {"add page", "OSAddNewPageDialog", L"IDSX_NEWPAGE", L"<PageTitle>Lab 3</PageTitle>",
         [](BoxWorld&) { return 0u; },
         [](BoxWorld& world, GUIObject*) {
             // The count is taken before the call because success means exactly one more page. The
             // new page has no ID until the command has run, so this row too is judged on the
             // whole document.
             const size_t pages = world.w.brain->GetDocument()->GetPageCount();
             world.w.brain->GetDocument()->AddNewPage();
             return world.w.brain->GetDocument()->GetPageCount() == pages + 1;
         },
         Play<GAddNewPageDlg, SAddPageRequest>(
             [](GAddNewPageDlg& logic, const AnyStore& store) {
                 store.Type(GAddNewPageDlg::kTitleText, L"Lab 3");
                 logic.OnTitleChanged();
             },
             {GAddNewPageDlg::kBackColorPicker, GAddNewPageDlg::kLineColorPicker})},
    };
    return rows;
}

// GoogleTest finds this through the parameter's namespace and prints the row's short name in
// failure messages, instead of the raw bytes of the struct.
void PrintTo(const SCommandRow& row, std::ostream* out) {
    *out << row.what;
}

// Holds no state: each row gets its own world inside the test body, so no row can affect another.
class OptionCommandUndoTest : public ::testing::TestWithParam<SCommandRow> {};

TEST_P(OptionCommandUndoTest, OneUndoStepUnderItsNameRestoresTheDocument) {
    const SCommandRow& row = GetParam();
    BoxWorld world;
    const uint32_t id = row.setUp(world);
    // Messages still queued from setUp are delivered now, so that their effects are in the
    // snapshots below and are not mistaken for the command's.
    DeliverAllPendingMessages();
    // Steps recorded while preparing the world are dropped, so the count of 1 expected later can
    // come from the command alone.
    world.w.brain->ClearUndoAndRedo();
    GDocument* document = world.w.brain->GetDocument();
    // Looks the object up by ID at each call, so no pointer has to stay valid across the command
    // and the Undo.
    auto shown = [&] { return Written(id != 0 ? GetObjectByID(id) : document); };
    // Two snapshots, because the object's form shows the change itself while the document's form
    // catches side effects elsewhere.
    const std::wstring documentBefore = Written(document);
    const std::wstring before = shown();

    StRecordAssertions assertions;
    StScriptMessageBoxes boxes;
    std::vector<std::string> opened;
    {
        // The name is logged before it is judged, so an unexpected dialog shows up in the list.
        // The && keeps such a dialog from reaching play, where the record's type would not match
        // the cast. The inner block ends the script as soon as the command returns.
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            opened.push_back(name);
            return name == row.dialog && row.play(record);
        });
        EXPECT_TRUE(row.run(world, dynamic_cast<GUIObject*>(GetObjectByID(id))));
    }
    DeliverAllPendingMessages();
    // Comparing the whole list checks both the name and that the dialog opened exactly once.
    EXPECT_EQ(opened, std::vector<std::string>{row.dialog});
    EXPECT_TRUE(boxes.Requests().empty())
        << (boxes.Requests().empty() ? std::string() : WideToUTF8String(boxes.Requests().front().message));
    // A hard assertion, since the next line takes the last entry of the undo stack, which must not
    // be empty.
    ASSERT_EQ(world.w.brain->GetUndoCount(), 1u);
    EXPECT_EQ(world.w.brain->GetUndoStack().back().name, GetStringByKey(row.undoKey));
    // Without this check a row could pass on text that was there from the start. For the X axis,
    // the log flag must not be written as 1 until the command has run.
    EXPECT_EQ(before.find(row.shows), std::wstring::npos);
    EXPECT_NE(shown().find(row.shows), std::wstring::npos) << "the change was applied";

    world.w.brain->DoAppUndo();
    DeliverAllPendingMessages();
    EXPECT_EQ(shown(), before);
    // An object restored correctly is not enough: the rest of the document, including anything the
    // command touched on the side, must match as well.
    EXPECT_EQ(Written(document), documentBefore);
    // Undo uses up the one step and must not record another.
    EXPECT_EQ(world.w.brain->GetUndoCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Commands, OptionCommandUndoTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<SCommandRow>& info) {
                             // GoogleTest accepts just letters, digits and underscores in a
                             // parameter name, so spaces are dropped: "X axis" becomes "Xaxis".
                             // The names must still differ after that. The cast matters because
                             // isalnum is undefined for negative char values.
                             std::string name;
                             for (const char* c = info.param.what; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
