// The law of the options windows for the analysis boxes, the displays (with the animated display's
// point and vector windows), the shapes, the page, the table's columns shown, the data world's column
// and data-set windows and the document's math constants and file settings: one row per window and
// control. A column or a data set is drawn by the table that shows it, a document's setting by the page
// object that shows it.

#include "dialogs/OptionWindowLawSupport.h"

#include "app/SFileSettings.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SColumnDisplayOptions.h"
#include "data/SColumnOptions.h"
#include "data/SMathConstant.h"
#include "dialogs/analysis/GEditMathConstantsDlg.h"
#include "dialogs/analysis/GHelperDataCurveFitOptsDlg.h"
#include "dialogs/analysis/GHelperDataLinearFitOptsDlg.h"
#include "dialogs/analysis/GManualCurveFitOptsDlg.h"
#include "dialogs/columns/GCalcColumnDefPanel.h"
#include "dialogs/columns/GCalcColumnOptsDlg.h"
#include "dialogs/columns/GColumnOptionsPanel.h"
#include "dialogs/columns/GDataSetOptionsDlg.h"
#include "dialogs/columns/GFFTHistColumnOptsDlg.h"
#include "dialogs/displays/GAnimatedMeterOptionsDlg.h"
#include "dialogs/displays/GAnimatedPointDlg.h"
#include "dialogs/displays/GAnimatedVectorDlg.h"
#include "dialogs/displays/GConstantOptsDlg.h"
#include "dialogs/displays/GGaugeOptionsDlg.h"
#include "dialogs/displays/GTableOptionsDlg.h"
#include "dialogs/displays/GThermometerOptionsDlg.h"
#include "dialogs/pages/GOvalAndRectOptionsDlg.h"
#include "dialogs/pages/GPageOptionsDlg.h"
#include "dialogs/pages/GTextAnnotationOptionsDlg.h"
#include "dialogs/preferences/GFileSettingsDlg.h"
#include "page/SGPageDlgOptions.h"
#include "page/analysis/SGUIHelperDataCurveFitDlgOptions.h"
#include "page/graph/GUIGraph2DMessages.h"
#include "page/meters/GUIAnimatedMeter.h"
#include "page/meters/GUIConstant.h"
#include "page/meters/GUIGauge.h"
#include "page/meters/GUIThermometer.h"
#include "page/meters/SGUIAnimatedMeterDlgOptions.h"
#include "page/meters/SGUIConstantDlgOptions.h"
#include "page/meters/SGUIGaugeDlgOptions.h"
#include "page/meters/SGUIThermometerDlgOptions.h"
#include "page/shapes/GUIOval.h"
#include "page/shapes/GUIRect.h"
#include "page/shapes/SGUIOvalAndRectDlgOptions.h"
#include "page/table/GUITable.h"
#include "page/table/SGUITableDlgOptions.h"
#include "page/text/GUITextAnnotation.h"

#include <cwchar>

namespace {

using namespace optionlaw;

// Chooses the pop-up's entry of the text, as the user does.
void ChooseText(const AnyStore& store, int32_t popup, const std::wstring& text) {
    // The items are the ones the logic put into the pop-up, so this can be called only after the
    // window has been initialised.
    const std::vector<std::wstring>& items = store[popup].items;
    const auto found = std::find(items.begin(), items.end(), text);
    // The text must match an entry exactly. The assertion also keeps end() out of the subtraction
    // below, which would give an index one past the last item.
    ASSERT_NE(found, items.end()) << WideToUTF8String(text);
    // The distance from the start is the row: the third entry gives 2. The logic is not told, so
    // callers follow with the window's handler where it has one.
    store[popup].popupIndex = static_cast<int32_t>(found - items.begin());
}

// The fit options window of a linear or another automatic fit: 6 places chosen.
template <class Logic> bool FitPrecision(const std::string&, std::any record) {
    // The dialog hands over a request that points to the options, not the options themselves. Both
    // fit windows offer the same control ID and handlers, so one template plays either.
    auto* request = std::any_cast<SHelperFitOptionsRequest*>(record);
    AnyStore store;
    Logic logic;
    logic.Initialize(store.Dialog(), request->options);
    store.Filled();
    ChooseText(store, Logic::kPrecisionPopup, L"6");
    logic.OnPrecisionPopup();
    return logic.OnOK();
}

// A quadratic fit, fitted automatically, of measured heights that no parabola meets exactly.
uint32_t AddQuadraticFit(BoxWorld& world) {
    // For evenly spaced times a parabola needs equal second differences, and here they are 0.7,
    // -0.9, 0.9 and -1.1. The fitted coefficients are therefore not round, and showing 6 places
    // instead of 3 changes the drawing.
    GColumn* height = world.w.AddColumn(world.run, L"Height", {1.0, 4.8, 9.3, 12.9, 17.4, 20.8});
    world.graph->AddYColumn(height->GetID(), 0);
    // The box is placed on the page first, then attached to the graph beside the height column,
    // and given that column's trace from 0 to 10.
    auto* box = new GUIHelperDataCurveFit(world.page);
    world.page->InsertObject(box);
    world.graph->AddHelperDataObjectWithOffset(box, height->GetID());
    box->SetRangeAndTrace(0.0, 10.0, height->GetID());
    GFunctionModel* model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
    model->SetModelType(2, 1, L"t");
    box->mFunctionModelID = model->GetID();
    // The box starts at 3 places so that the 6 chosen in the window is a real change.
    box->SetPrecision(3);
    // Mode 1 makes the fit automatic. The manual fit row below sets 0 instead.
    box->SetFitMode(1);
    // A quadratic has three coefficients, and they get starting values before the calculation.
    // UpdateCalculation comes last because the model, the range and the mode must all be set by
    // then.
    model->SetCoefficients({1, 1, 1});
    box->UpdateCalculation();
    return box->GetID();
}

// The first flag tells a linear fit from another curve. The last argument is true for these
// automatic fits, while the manual fit row makes the same call with false.
std::function<bool(BoxWorld&, GUIObject*)> FitEdit(bool linear) {
    return [linear](BoxWorld& world, GUIObject* box) {
        return world.page->EditHelperDataCurveFitOptions({box}, linear, true);
    };
}

// A table showing the world's run.
GUITable* AddTable(BoxWorld& world) {
    // The column list is read from the run at this moment, so a row that wants a new column shown
    // must add that column before it calls this.
    auto* table = new GUITable(world.page);
    world.page->InsertObject(table);
    table->SetColumnList(world.run->GetColumnIDs(true), true);
    return table;
}

// The examine box the graph opens when examining starts.
uint32_t AddExamineBox(BoxWorld& world) {
    // The box is not constructed here. The graph creates it in answer to the message, and it is
    // then found on the page by its type.
    world.graph->Message(kMsgGraphExamineOn, nullptr);
    return FirstOnPage<GUIHelperPointsTangent>(world);
}

// A box the page does not draw while hidden: the page's drawing shows it.
uint32_t ThePage(BoxWorld& world) {
    // Serves in two ways: as the object edited in the graph paper row, and as the object whose
    // drawing is compared when the statistics box is hidden.
    return world.w.brain->GetDocument()->GetCurrentPage()->GetID();
}

// A standard colour as the document writes it, made without the string table: the rows are built
// before the tests load it.
std::wstring ColorText(int32_t n) {
    const GXColor color = GetStandardColor(n);
    // Room enough even for three full 32-bit values, which take 3 × 10 + 2 = 32 characters and the
    // terminator.
    wchar_t text[64];
    // Hexadecimal without padding, in the form 0xcccc 0x6666 0x6666. A zero part becomes 0x0, not
    // 0x0000.
    std::swprintf(text, 64, L"0x%x 0x%x 0x%x", color.red, color.green, color.blue);
    return text;
}

// Looks the histogram up anew at each call, so the edit step needs no pointer kept from the step
// that made it.
GUIGraphHistogram* HistogramOf(BoxWorld& world) {
    return dynamic_cast<GUIGraphHistogram*>(GetObjectByID(FirstOnPage<GUIGraphHistogram>(world)));
}

// Names the table as the object to draw in rows that edit a column, a data set or a document
// setting, since those have no picture of their own.
uint32_t TheTable(BoxWorld& world) {
    return FirstOnPage<GUITable>(world);
}

// The column options page of the manual-column window, played alone: its change, then its check.
std::function<bool(const std::string&, std::any)>
ColumnPage(std::function<void(GColumnOptionsPanel&, const AnyStore&)> user) {
    // The page has no OK of its own here, so the function does in order what closing the window
    // needs: fill the controls, let the user act, read them back, then check.
    return [user](const std::string&, std::any record) {
        auto* options = std::any_cast<SColumnOptions*>(record);
        AnyStore store({GColumnOptionsPanel::kColorPicker});
        // The panel works directly on the display options inside the record, so what GetControls
        // reads back is already where the command looks for it.
        GColumnOptionsPanel panel(store.Dialog(), &options->m_displayOptions, options->m_bEdit, false);
        panel.SetControls();
        store.Filled();
        user(panel, store);
        panel.GetControls();
        // Validate answers 0 when it finds nothing to object to, and that stands for a successful
        // OK. It must follow GetControls, which brings in the user's change.
        return panel.Validate() == 0;
    };
}

// The animated display's window, its point or vector button pressed: the point's or the vector's own
// window is played by the row, then OK on the display's.
std::function<bool(const std::string&, std::any)>
AnimatedThrough(void (GAnimatedMeterOptionsDlg::*button)(),
                std::function<bool(const std::string&, std::any)> inner) {
    return [button, inner](const std::string& name, std::any record) {
        // One script answers both windows. The display's window is played below, and its button
        // opens the second one, which calls this function again under another name and goes to
        // inner. The inner window has thus finished before the outer one presses OK.
        if (name != "OSAnimatedMeterOptionsDialog")
            return inner(name, record);
        AnyStore store({GAnimatedMeterOptionsDlg::kColorSwatch});
        GAnimatedMeterOptionsDlg logic;
        logic.Initialize(store.Dialog(), std::any_cast<SGUIAnimatedMeterDlgOptions*>(record));
        store.Filled();
        (logic.*button)();
        // The point or vector is confirmed by now, so this OK has to carry its change out along
        // with the display's own settings.
        return logic.OnOK();
    };
}

// The document: a window of its own is drawn by what its page shows of the change.
uint32_t TheDocument(BoxWorld& world) {
    // For rows whose setting belongs to the document. Each of them also names an object on the
    // page, a constant or the table, whose drawing must show the change.
    return world.w.brain->GetDocument()->GetID();
}

// The columns are those of the graph rows, and some rows go on after the play. The function given
// there answers the object whose drawing must change, when that is not the object edited.
const std::vector<SLawRow>& Rows() {
    static const std::vector<SLawRow> rows = {
        {"animated display point fixed X",
         "OSAnimatedMeterOptionsDialog",
         {L"<AnimatedMeterXY>3 0<"},
         AddToPage<GUIAnimatedMeter>,
         PageEdit<&GPage::EditAnimatedMeterOptions>(),
         AnimatedThrough(&GAnimatedMeterOptionsDlg::OnSetPoint,
                         [](const std::string&, std::any record) {
                             AnyStore store;
                             GAnimatedPointDlg point;
                             // The point's window works on the same kind of record as the
                             // display's window around it.
                             point.Initialize(store.Dialog(),
                                              std::any_cast<SGUIAnimatedMeterDlgOptions*>(record));
                             store.Filled();
                             // The entry is looked up in the string table while the window is
                             // played. The row itself is built before that table is loaded, so the
                             // text could not be fetched there.
                             ChooseText(store, GAnimatedPointDlg::kXComponentPopup,
                                        GetStringByKey(L"IDSX_FIXED_COMPONENT"));
                             // The component is made fixed, and the logic told, before the value
                             // is typed. Y is left alone, so the pair expected is 3 and 0.
                             point.OnXComponent();
                             store.Type(GAnimatedPointDlg::kFixedXEdit, L"3");
                             point.OnFixedX();
                             return point.OnOK();
                         })},
        {"animated display vector",
         "OSAnimatedMeterOptionsDialog",
         {L"<AnimatedMeterName>Speed<", L"<AnimatedMeterXY>30 20<"},
         AddToPage<GUIAnimatedMeter>,
         PageEdit<&GPage::EditAnimatedMeterOptions>(),
         AnimatedThrough(&GAnimatedMeterOptionsDlg::OnArrow1,
                         [](const std::string&, std::any record) {
                             // The vector's window gets a request instead: the display's record
                             // together with the vector to edit.
                             auto* request = std::any_cast<SAnimatedVectorRequest*>(record);
                             AnyStore store({GAnimatedVectorDlg::kColorSwatch});
                             GAnimatedVectorDlg vector;
                             vector.Initialize(store.Dialog(), request->record, request->vector);
                             store.Filled();
                             // Both components use the same entry, so its text is fetched once,
                             // and again during the play rather than when the row is built.
                             const std::wstring fixed = GetStringByKey(L"IDSX_FIXED_COMPONENT");
                             ChooseText(store, GAnimatedVectorDlg::kXComponentPopup, fixed);
                             vector.OnXComponent();
                             store.Type(GAnimatedVectorDlg::kFixedXEdit, L"30");
                             ChooseText(store, GAnimatedVectorDlg::kYComponentPopup, fixed);
                             vector.OnYComponent();
                             store.Type(GAnimatedVectorDlg::kFixedYEdit, L"20");
                             // With X typed as 30 and Y as 20 the display writes the pair 30 20.
                             // The name is a second change in the same window, and both must
                             // survive the two OKs.
                             store.Type(GAnimatedVectorDlg::kNameEdit, L"Speed");
                             vector.OnNameChanged();
                             return vector.OnOK();
                         })},
        {"math constant places",
         "OSEditMathConstantsDialog",
         {L"<MathConstantNumPlaces>6<"},
         [](BoxWorld& world) {
             // The constant is put on the page so that the new number of places has something to
             // be drawn by. The object edited is the document.
             AddToPage<GUIConstant>(world);
             return TheDocument(world);
         },
         Changes(TheDocument,
                 [](BoxWorld& world, uint32_t) { world.w.brain->GetDocument()->EditMathConstants(); }),
         One<GEditMathConstantsDlg, SMathConstantList>(
             [](GEditMathConstantsDlg& logic, const AnyStore& store) {
                 // The row picked is 6 and the markup expected is 6, as the entries count from 0
                 // places. Pick also fails the test if row 6 was showing already.
                 store.Pick(GEditMathConstantsDlg::kRows[0].places, 6);
                 logic.OnPlacesCombo();
             }),
         FirstOnPage<GUIConstant>},
        {"file settings angle in degrees",
         "OSFileSettingsDialog",
         {L"<Radians>0<"},
         [](BoxWorld& world) {
             // The sine of the time takes other values when the angle is read in degrees, so the
             // change can be seen in the table. The column must exist before AddTable, which lists
             // the columns the run has at that moment.
             world.w.AddCalcColumn(world.run, L"Sine", L"sin(\"Time\")");
             AddTable(world);
             return TheDocument(world);
         },
         Changes(TheDocument,
                 [](BoxWorld& world, uint32_t) { world.w.brain->GetDocument()->OnFileSettings(); }),
         One<GFileSettingsDlg, SFileSettings>([](GFileSettingsDlg& logic, const AnyStore& store) {
             // Choosing degrees is written as Radians 0.
             store.Click(GFileSettingsDlg::kDegreesRadio, true);
             logic.OnDegrees();
         }),
         TheTable,
         false,
         false},
        {"legend size",
         "OSHelperLegendOptionsDialog",
         {L"<Size> 72 </Size>"},
         AddLegend,
         PageEdit<&GPage::EditHelperLegendOptions>(),
         One<GHelperLegendOptionsDlg, SGUIHelperLegendDlgOptions>(
             [](GHelperLegendOptionsDlg& logic, const AnyStore& store) {
                 // The last entry must be 72, as the expected markup says. PickLast also insists
                 // that it was not showing before.
                 store.PickLast(GHelperLegendOptionsDlg::kSizePopup);
                 logic.OnSize();
             })},
        {"examine box size",
         "OSHelperExamineOptionsDialog",
         {L"<Size> 72 </Size>"},
         AddExamineBox,
         PageEdit<&GPage::EditHelperExamineOptions>(),
         One<GHelperExamineOptionsDlg, SGUIHelperPointsTangentDlgOptions>(
             [](GHelperExamineOptionsDlg& logic, const AnyStore& store) {
                 // The examine box follows the same pattern as the legend, with the last size
                 // again expected to be 72.
                 store.PickLast(GHelperExamineOptionsDlg::kSizePopup);
                 logic.OnSize();
             })},
        {"statistics box shown",
         "OSHelperStatisticsOptionsDialog",
         {L"<Visible>0</Visible>"},
         [](BoxWorld& world) { return world.Add<GUIHelperDataStatistics>()->GetID(); },
         PageEdit<&GPage::EditHelperDataStatisticsOptions>(),
         One<GHelperStatisticsOptionsDlg, SGUIHelperDataStatisticsDlgOptions>(
             [](GHelperStatisticsOptionsDlg& logic, const AnyStore& store) {
                 // Hiding the box takes it out of the picture, so the row compares the drawing of
                 // the whole page.
                 store.Click(GHelperStatisticsOptionsDlg::kShowObjectBox, false);
                 logic.OnShowObject();
             }),
         ThePage},
        {"integral box places",
         "OSHelperIntegralOptionsDialog",
         {L"<GUIHelperPrecision>6</GUIHelperPrecision>"},
         [](BoxWorld& world) { return world.Add<GUIHelperDataIntegral>()->GetID(); },
         PageEdit<&GPage::EditHelperDataIntegralOptions>(),
         One<GHelperIntegralOptionsDlg, SGUIHelperDataIntegralDlgOptions>(
             [](GHelperIntegralOptionsDlg&, const AnyStore& store) {
                 // This window's pop-up gets no handler call, so OnOK has to read the 6 itself.
                 ChooseText(store, GHelperIntegralOptionsDlg::kPrecisionPopup, L"6");
             })},
        {"interpolation box X value",
         "OSHelperInterpCalcOptionsDialog",
         {L"<PageHelperInterpCalcXValue>3</PageHelperInterpCalcXValue>"},
         [](BoxWorld& world) { return world.AddCalc(world.AddLinearFit())->GetID(); },
         [](BoxWorld& world, GUIObject* box) {
             // The command takes a flag as well as the boxes, so it is called directly instead of
             // through PageEdit.
             return world.page->EditHelperDataInterpCalcOptions({box}, true);
         },
         One<GHelperInterpCalcOptionsDlg, SGUIHelperDataInterpCalcDlgOptions>(
             [](GHelperInterpCalcOptionsDlg& logic, const AnyStore& store) {
                 store.Type(GHelperInterpCalcOptionsDlg::kXValueEdit, L"3");
                 logic.OnValueX();
             })},
        {"linear fit places",
         "OSHelperFitOptionsDialog",
         {L"<GUIHelperPrecision>6</GUIHelperPrecision>"},
         [](BoxWorld& world) { return world.AddLinearFit()->GetID(); },
         FitEdit(true),
         FitPrecision<GHelperDataLinearFitOptsDlg>},
        {"curve fit places",
         "OSHelperFitOptionsDialog",
         {L"<GUIHelperPrecision>6</GUIHelperPrecision>"},
         AddQuadraticFit,
         FitEdit(false),
         FitPrecision<GHelperDataCurveFitOptsDlg>,
         nullptr,
         true},
        {"manual fit coefficient",
         "OSManualCurveFitOptionsDialog",
         {L"<FunctionCoefficientArray>2 3 1 </FunctionCoefficientArray>"},
         [](BoxWorld& world) {
             // AddLinearFit makes the fit, and mode 0 then turns it into a manual one, whose
             // coefficients the user types.
             GUIHelperDataCurveFit* fit = world.AddLinearFit();
             fit->SetFitMode(0);
             fit->UpdateCalculation(); // as a manual fit stands once drawn: with its increments
             // The coefficients are written by the fit's model, not by the box, so the row watches
             // the model.
             return fit->GetModel()->GetID();
         },
         [](BoxWorld& world, GUIObject*) {
             // The object passed in is the model, which the page command cannot edit, so the fit's
             // box is looked up on the page. The closing false asks for the manual window.
             auto* fit = dynamic_cast<GUIObject*>(GetObjectByID(FirstOnPage<GUIHelperDataCurveFit>(world)));
             return world.page->EditHelperDataCurveFitOptions({fit}, true, false);
         },
         One<GManualCurveFitOptsDlg, SGUIHelperDataCurveFitDlgOptions>(
             [](GManualCurveFitOptsDlg&, const AnyStore& store) {
                 // The typed 3 is the 3 in the expected text 2 3 1. The other numbers must come
                 // through unchanged.
                 store.Type(GManualCurveFitOptsDlg::kFirstValueEdit, L"3");
             }),
         FirstOnPage<GUIHelperDataCurveFit>},
        {"gauge hide name",
         "OSGaugeOptionsDialog",
         {L"<MeterHideColumnName>1</MeterHideColumnName>"},
         AddMeter<GUIGauge>,
         PageEdit<&GPage::EditGaugeOptions>(),
         One<GGaugeOptionsDlg, SGUIGaugeDlgOptions>([](GGaugeOptionsDlg& logic, const AnyStore& store) {
             // One check box and its handler. The column name disappears from the drawing while
             // the gauge still shows the same column.
             store.Click(GGaugeOptionsDlg::kHideNameCheck, true);
             logic.OnHideName();
         })},
        {"gauge log scale",
         "OSGaugeOptionsDialog",
         {L"<MeterLog>1</MeterLog>"},
         AddMeter<GUIGauge>,
         PageEdit<&GPage::EditGaugeOptions>(),
         One<GGaugeOptionsDlg, SGUIGaugeDlgOptions>([](GGaugeOptionsDlg& logic, const AnyStore& store) {
             // The logarithmic scale is written as MeterLog, the same name the thermometer uses in
             // its row below.
             store.Click(GGaugeOptionsDlg::kLogCheck, true);
             logic.OnLog();
         })},
        {"thermometer second axis",
         "OSThermometerOptionsDialog",
         {L"<MeterSecondAxis>2</MeterSecondAxis>"},
         AddMeter<GUIThermometer>,
         PageEdit<&GPage::EditThermometerOptions>(),
         One<GThermometerOptionsDlg, SGUIThermometerDlgOptions>(
             [](GThermometerOptionsDlg& logic, const AnyStore& store) {
                 // Choosing this radio button is expected to write 2, not 1, as the second axis.
                 store.Click(GThermometerOptionsDlg::kSecondAxisFRadio, true);
                 logic.OnSecondAxisFRadio();
             })},
        {"thermometer log scale",
         "OSThermometerOptionsDialog",
         {L"<MeterLog>1</MeterLog>"},
         AddMeter<GUIThermometer>,
         PageEdit<&GPage::EditThermometerOptions>(),
         One<GThermometerOptionsDlg, SGUIThermometerDlgOptions>(
             [](GThermometerOptionsDlg& logic, const AnyStore& store) {
                 store.Click(GThermometerOptionsDlg::kLogCheck, true);
                 logic.OnLogCheck();
             })},
        {"annotation edge",
         "OSTextAnnotationOptionsDialog",
         {L"<TextAnnotShowEdge>0</TextAnnotShowEdge>"},
         AddToPage<GUITextAnnotation>,
         PageEdit<&GPage::EditTextAnnotationOptions>(),
         One<GTextAnnotationOptionsDlg, SGUITextAnnotationDlgOptions>(
             [](GTextAnnotationOptionsDlg& logic, const AnyStore& store) {
                 // The edge is switched off, so the expected value is 0. The store is given the
                 // two colour buttons and the font button this window uses.
                 store.Click(GTextAnnotationOptionsDlg::kShowEdgeBox, false);
                 logic.OnShowEdge();
             },
             {GTextAnnotationOptionsDlg::kBackgroundSwatch, GTextAnnotationOptionsDlg::kEdgeColorSwatch}, {},
             {GTextAnnotationOptionsDlg::kFontButton})},
        {"table black and white",
         "OSTableOptionsDialog",
         {L"<DisplayBlackAndWhite> 1 </DisplayBlackAndWhite>"},
         [](BoxWorld& world) {
             world.y->m_color = GetStandardColor(2); // a red column, drawn black in black and white
             // The row needs the ID, while AddTable answers the table itself.
             return AddTable(world)->GetID();
         },
         PageEdit<&GPage::EditTableOptions>(),
         One<GTableOptionsDlg, SGUITableDlgOptions>(
             [](GTableOptionsDlg& logic, const AnyStore& store) {
                 store.Click(GTableOptionsDlg::kBlackAndWhite, true);
                 // One handler serves the tri-state boxes of this window and is told which one was
                 // clicked, so both lines must name the same ID.
                 logic.OnTriStateClicked(GTableOptionsDlg::kBlackAndWhite);
             },
             {}, {GTableOptionsDlg::kColumnTree}, {GTableOptionsDlg::kFontButton})},
        {"animated display trace",
         "OSAnimatedMeterOptionsDialog",
         {L"<AnimatedMeterShowAxes>1</AnimatedMeterShowAxes>"},
         AddToPage<GUIAnimatedMeter>,
         PageEdit<&GPage::EditAnimatedMeterOptions>(),
         One<GAnimatedMeterOptionsDlg, SGUIAnimatedMeterDlgOptions>(
             [](GAnimatedMeterOptionsDlg& logic, const AnyStore& store) {
                 // What is switched on here is the display's axes, and the row looks for
                 // AnimatedMeterShowAxes.
                 store.Click(GAnimatedMeterOptionsDlg::kShowAxesCheck, true);
                 logic.OnShowAxes();
             },
             {GAnimatedMeterOptionsDlg::kColorSwatch})},
        {"constant background",
         "OSConstantOptionsDialog",
         {L"<ConstantBackgroundColor>0xcccc 0x6666 0x6666"},
         AddToPage<GUIConstant>,
         PageEdit<&GPage::EditConstantOptions>(),
         One<GConstantOptsDlg, SGUIConstantDlgOptions>(
             [](GConstantOptsDlg& logic, const AnyStore& store) {
                 store.Pick(GConstantOptsDlg::kBackColorPopup, 3); // a standard colour
                 logic.OnBackColorPopup();
             },
             {GConstantOptsDlg::kBackColorPicker, GConstantOptsDlg::kTextColorPicker}, {},
             {GConstantOptsDlg::kFontButton})},
        {"oval edge",
         "OSOvalAndRectOptionsDialog",
         {L"<EdgeThickness>6 </EdgeThickness>"},
         AddToPage<GUIOval>,
         PageEdit<&GPage::EditOvalOptions>(),
         One<GOvalAndRectOptionsDlg, SGUIOvalAndRectDlgOptions>(
             [](GOvalAndRectOptionsDlg& logic, const AnyStore& store) {
                 // The last thickness offered must be 6, in this row and in the rectangle's.
                 store.PickLast(GOvalAndRectOptionsDlg::kThicknessPopup);
                 logic.OnThicknessPopup();
             },
             {GOvalAndRectOptionsDlg::kContentColorSwatch, GOvalAndRectOptionsDlg::kEdgeColorSwatch})},
        {"rectangle edge",
         "OSOvalAndRectOptionsDialog",
         {L"<EdgeThickness> 6 </EdgeThickness>"},
         AddToPage<GUIRect>,
         PageEdit<&GPage::EditRectOptions>(),
         One<GOvalAndRectOptionsDlg, SGUIOvalAndRectDlgOptions>(
             [](GOvalAndRectOptionsDlg& logic, const AnyStore& store) {
                 // Played as for the oval, but the text expected differs: the rectangle writes a
                 // space before the 6 and the oval does not, so the two rows cannot share one
                 // string.
                 store.PickLast(GOvalAndRectOptionsDlg::kThicknessPopup);
                 logic.OnThicknessPopup();
             },
             {GOvalAndRectOptionsDlg::kContentColorSwatch, GOvalAndRectOptionsDlg::kEdgeColorSwatch})},
        {"table columns shown",
         "OSTableOptionsDialog",
         {L"<TableColumn>"},
         AddToPage<GUITable>,
         PageEdit<&GPage::EditTableOptions>(),
         One<GTableOptionsDlg, SGUITableDlgOptions>(
             [](GTableOptionsDlg&, const AnyStore& store) {
                 // The table comes from AddToPage and not AddTable, so it starts without columns,
                 // and any TableColumn in its markup is the result of this choice. The tree gets
                 // no handler call.
                 store.ChooseColumn(GTableOptionsDlg::kColumnTree, 1);
             },
             {}, {GTableOptionsDlg::kColumnTree}, {GTableOptionsDlg::kFontButton})},
        {"page graph paper",
         "OSPageOptionsDialog",
         {L"<PageGraphPaper>1"},
         ThePage,
         [](BoxWorld& world, GUIObject*) { return world.page->EditPageOptions(); },
         One<GPageOptionsDlg, SGPageDlgOptions>(
             [](GPageOptionsDlg& logic, const AnyStore& store) {
                 // The page is both the object edited and the one drawn, so the row needs no
                 // separate object for the drawing.
                 store.Click(GPageOptionsDlg::kGraphPaper, true);
                 logic.OnGraphPaperChanged();
             },
             {GPageOptionsDlg::kPageColorPicker, GPageOptionsDlg::kLineColorPicker})},
        {"column decimal places",
         "OSManualColumnDialog",
         {L"<DataObjectPrecision>5</DataObjectPrecision>", L"<DataObjectAutomaticDecimal>0"},
         [](BoxWorld& world) {
             // The table shows the run's columns and the row edits one of them. The new decimals
             // must appear in the table's drawing.
             AddTable(world);
             return world.y->GetID();
         },
         Changes([](BoxWorld& world) { return world.y->GetID(); },
                 [](BoxWorld& world, uint32_t id) { world.w.world->EditColumn(&id); }),
         ColumnPage([](GColumnOptionsPanel& panel, const AnyStore& store) {
             // Fixed decimal places are chosen first, which is what turns the automatic setting to
             // 0. The number of digits comes after, and GetControls reads it back.
             store.Click(GColumnOptionsPanel::kDecimalPlacesRadio, true);
             panel.OnDecimalPlacesRadio();
             ChooseText(store, GColumnOptionsPanel::kDigitsCombo, L"5");
         }),
         TheTable},
        {"data set name",
         "OSDataSetOptionsDialog",
         {L"<DataSetName>Trial</DataSetName>"},
         [](BoxWorld& world) {
             // The object edited is the data set, and the table that shows its columns is what
             // gets compared.
             AddTable(world);
             return world.run->GetID();
         },
         Changes([](BoxWorld& world) { return world.run->GetID(); },
                 [](BoxWorld& world, uint32_t id) {
                     // The command takes the address of a list. The list is a local that lives
                     // until the call, and with it the window, has finished.
                     const std::vector<uint32_t> ids{id};
                     world.w.world->EditDataSet(&ids);
                 }),
         One<GDataSetOptionsDlg, SDataSetOptions>([](GDataSetOptionsDlg&, const AnyStore& store) {
             store.Type(GDataSetOptionsDlg::kName, L"Trial");
         }),
         TheTable},
        {"histogram column colour",
         "OSFFTHistColumnOptionsDialog",
         {L"<DataObjectColor>" + ColorText(9)},
         [](BoxWorld& world) {
             const uint32_t id = AddHistogram(world);
             const std::vector<uint32_t> outputs =
                 dynamic_cast<GUIGraphHistogram*>(GetObjectByID(id))->GetSourceOutputIDs();
             // An answer of 0 means that the histogram has no output columns, and it keeps back()
             // from being called on an empty list.
             return outputs.empty() ? 0 : outputs.back();
         },
         Changes([](BoxWorld& world) { return HistogramOf(world)->GetSourceOutputIDs().back(); },
                 [](BoxWorld& world, uint32_t id) {
                     // The histogram is looked up again to find the same last output column, which
                     // is then passed as a list of one.
                     const std::vector<uint32_t> ids{id};
                     world.w.world->EditFFTHistColumns(&ids);
                 }),
         One<GFFTHistColumnOptsDlg, SColumnDisplayOptions>(
             [](GFFTHistColumnOptsDlg& logic, const AnyStore& store) {
                 // The combo's row 0 is not a standard colour, so standard colour 9, counted from
                 // 0, is on row 1 + 9 = 10. ColorText(9) in the expected markup names the same
                 // colour.
                 store.Pick(GFFTHistColumnOptsDlg::kColorCombo, 1 + 9); // the tenth standard colour
                 logic.OnColorCombo();
             },
             {GFFTHistColumnOptsDlg::kColorPicker}),
         FirstOnPage<GUIGraphHistogram>},
        {"calculated column units",
         "OSCalculatedColumnDialog",
         {L"<ColumnUnits>m/s</ColumnUnits>"},
         [](BoxWorld& world) {
             // The new column is the last of the run, which is how the edit step below finds it
             // again. It must also come before AddTable, or the table would not list it.
             const uint32_t id = world.w.AddCalcColumn(world.run, L"Speed", L"\"Position\" * 2")->GetID();
             AddTable(world);
             return id;
         },
         Changes([](BoxWorld& world) { return world.run->GetColumnIDs(true).back(); },
                 [](BoxWorld& world, uint32_t id) { world.w.world->EditColumn(&id); }),
         [](const std::string&, std::any record) {
             auto* options = std::any_cast<SCalcColumnDlgOptions*>(record);
             AnyStore store;
             // The window is made of two pages and a frame. The pages come first because the frame
             // is given their addresses, and they share its store and its record.
             GCalcColumnDefPanel definition(store.Dialog(), options);
             GColumnOptionsPanel columns(store.Dialog(), &options->m_displayOptions, true, false);
             GCalcColumnOptsDlg logic;
             logic.Initialize(store.Dialog(), options, &definition, &columns);
             // Both pages fill their controls before Filled looks for pop-ups, as in the graph
             // options window.
             definition.SetControls();
             columns.SetControls();
             store.Filled();
             store.Type(kCalcUnits, L"m/s");
             // The typed units reach the record when the pages are read back, so this must come
             // before the frame's OnOK.
             definition.GetControls();
             columns.GetControls();
             return logic.OnOK();
         },
         TheTable},
    };
    return rows;
}

// The same law and the same naming function as for the graph rows, under another prefix.
INSTANTIATE_TEST_SUITE_P(MoreControls, OptionWindowLawTest, ::testing::ValuesIn(Rows()), RowName);
// Both this constant and Rows are in an unnamed namespace, so the graph rows can use the same two
// names without a clash when the tests are linked together.
[[maybe_unused]] const bool kRowsEntered = EnterLawRows(&Rows);

} // namespace
