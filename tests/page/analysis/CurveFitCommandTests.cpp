// The curve-fit box as the user reaches it: the curve-fit command's calculated column and user
// equations, coefficient selection with the mouse, and which boxes the options commands and a double
// click edit.
#include "graph/GraphTestSupport.h"

#include "TestDataHost.h"
#include "TestSupport.h"

#include "data/GCalcColumnSource.h"
#include "data/GDataSet.h"
#include "data/GFunctionModel.h"
#include "data/GSourceServer.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/SCurveFitDlgRecord.h"
#include "page/analysis/SGUIHelperDataCurveFitDlgOptions.h"
#include "page/draw/GXMouseEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// The page host with the document's constants (kept by the test data host) and user equations,
// installed over the world's own host for its life.
class DocumentPageHost : public TestPageHost {
public:
    explicit DocumentPageHost(GPage* page) {
        fPage = page;
        fPrevious = SetPageHost(this);
    }
    ~DocumentPageHost() override { SetPageHost(fPrevious); }
    DocumentPageHost(const DocumentPageHost&) = delete;
    DocumentPageHost& operator=(const DocumentPageHost&) = delete;

    std::wstring AddMathConstant(const std::wstring& name, double value) override {
        return fData.AddMathConstant(name, value);
    }
    void GetUserFitEquations(std::vector<std::wstring>& equations,
                             std::vector<std::wstring>& names) override {
        equations = fEquations;
        names = fNames;
    }
    void SetUserFitEquations(const std::vector<std::wstring>& equations,
                             const std::vector<std::wstring>& names) override {
        fEquations = equations;
        fNames = names;
        ++fEquationWrites;
    }

    TestDataHost fData;
    std::vector<std::wstring> fEquations{L"A*x^3"};
    std::vector<std::wstring> fNames{L"Cubic"};
    int fEquationWrites = 0;

private:
    GPageHost* fPrevious = nullptr;
};

// A graph of y = 2 ln(t) for t from 1 to 8.
struct CommandWorld {
    CommandWorld() : host(world.Page().Page()) {
        GDataSet* set = world.AddDataSet(L"Run 1");
        const std::vector<double> t = Ramp(8, 1);
        std::vector<double> y;
        for (double v : t)
            y.push_back(2 * std::log(v));
        x = world.AddColumn(set, L"Time", L"s", t);
        yColumn = world.AddColumn(set, L"Rate", L"1/s", y);
        graph = world.AddGraph();
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(yColumn->GetID(), 0);
        world.LayOut(graph);
    }
    // The dialog as the user runs it: a trial box fitting A ln(B t), the request's flags set, and
    // the answer given.
    int32_t RunCommand(bool createColumn, bool plotColumn, bool showFit, bool ok) {
        StScriptDialogs script([&](const std::string&, std::any record) {
            auto* request = std::any_cast<SCurveFitDlgRecord*>(record);
            fOffered = request->m_userEquations;
            GPage* page = world.Page().Page();
            box = new GUIHelperDataCurveFit(page);
            page->InsertObject(box);
            GFunctionModel* model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
            model->SetModelType(12, 1, L"t");
            model->SetCoefficients({2, 1});
            box->mFunctionModelID = model->GetID();
            box->mFitValid = fFitValid; // what the dialog's last trial fit left
            request->m_box = box;
            request->m_bCreateColumn = createColumn;
            request->m_bPlotColumn = plotColumn;
            request->m_bShowCurveFit = showFit;
            request->m_userEquations.push_back(L"A*sin(x)");
            request->m_userDescriptions.push_back(L"Wave");
            return ok;
        });
        return graph->Message(kMsgGraphCurveFit, nullptr);
    }
    // The columns of the run that are neither the X nor the Y column.
    std::vector<GColumn*> NewColumns() {
        std::vector<GColumn*> found;
        for (GStdObject* child : x->GetParent()->GetChildList())
            if (auto* column = dynamic_cast<GColumn*>(child);
                column != nullptr && column != x && column != yColumn)
                found.push_back(column);
        return found;
    }

    GraphWorld world;
    DocumentPageHost host;
    GColumn* x = nullptr;
    GColumn* yColumn = nullptr;
    GUIGraph2D* graph = nullptr;
    GUIHelperDataCurveFit* box = nullptr;
    std::vector<std::wstring> fOffered;
    bool fFitValid = true;
};

TEST(CurveFitCommandTest, CalculatedColumnHoldsTheModelWithItsCoefficientsAsConstants) {
    CommandWorld w;
    GSourceServer server(nullptr);
    ASSERT_EQ(w.RunCommand(true, true, true, true), 1);
    GFunctionModel* model = w.box->GetModel();
    ASSERT_NE(model, nullptr);
    const std::vector<GColumn*> made = w.NewColumns();
    ASSERT_EQ(made.size(), 1u);
    GColumn* column = made.front();

    // The formula names the X column and one new document constant a coefficient.
    auto* source = dynamic_cast<GCalcColumnSource*>(GetObjectByID(column->m_dataSourceID));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetEquationString(), L"A1*ln(B1*\"Time\")");
    const SMathConstantList& constants = w.host.fData.mathConstants;
    for (size_t i = 0; i < 2; ++i) {
        const int32_t k = w.host.fData.GetMathConstantIndex(i == 0 ? L"A1" : L"B1");
        ASSERT_GE(k, 0) << i;
        EXPECT_EQ(constants[static_cast<size_t>(k)].value, model->GetCoefficients()[i]);
    }

    // Its rows are the model's values at the X column's rows.
    ASSERT_EQ(column->GetNumRows(), w.x->GetNumRows());
    for (uint32_t row = 0; row < column->GetNumRows(); ++row) {
        double t = 0, value = 0;
        ASSERT_TRUE(w.x->GetValue(row, t, true));
        ASSERT_TRUE(column->GetValue(row, value, true)) << row;
        EXPECT_NEAR(value, model->CalculateValue(t), 1e-12 * std::fabs(value)) << row;
    }
    // Plotted, with the fit's box and curve on the graph.
    const std::vector<uint32_t> plotted = w.graph->GetYDataColumnIDs(false);
    EXPECT_NE(std::find(plotted.begin(), plotted.end(), column->GetID()), plotted.end());
    EXPECT_EQ(w.box->GetOwnerID(), w.graph->GetID());
    EXPECT_EQ(w.graph->GetFunctionModelTraceIDs(), std::vector<uint32_t>{model->GetID()});
}

// Whatever else is ticked with Create Column, the data browser lends its selection record before
// the column is made and gets it back after, with the new column selected in it.
TEST(CurveFitCommandTest, CreatedColumnGoesThroughTheDataBrowsersSelection) {
    const struct { bool plot, show; } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        CommandWorld w;
        GSourceServer server(nullptr);
        ASSERT_EQ(w.RunCommand(true, c.plot, c.show, true), 1) << c.plot << c.show;
        const std::vector<GColumn*> made = w.NewColumns();
        ASSERT_EQ(made.size(), 1u);
        const GraphApplication& app = w.world.Page().App();
        EXPECT_EQ(app.fSelectionExchanges, (std::vector<std::pair<int32_t, bool>>{
                                               {kMsgAppGetSelection, true}, {kMsgAppSetSelection, true}}))
            << c.plot << c.show;
        ASSERT_EQ(app.fSelectionsHandedBack.size(), 1u);
        EXPECT_EQ(app.fSelectionsHandedBack[0].m_objectIDs, std::vector<uint32_t>{made[0]->GetID()});
        EXPECT_EQ(app.fSelectionsHandedBack[0].m_dataSetIDs,
                  std::vector<uint32_t>{w.x->GetParent()->GetID()});
        EXPECT_EQ(app.Count(kMsgAppRebuildDataBrowser), 1);
    }
}

TEST(CurveFitCommandTest, UserEquationsAreWrittenBackWhateverTheAnswer) {
    for (bool ok : {true, false}) {
        CommandWorld w;
        EXPECT_EQ(w.RunCommand(false, false, true, ok), 1) << ok;
        EXPECT_EQ(w.fOffered, std::vector<std::wstring>{L"A*x^3"});
        EXPECT_EQ(w.host.fEquationWrites, 1);
        EXPECT_EQ(w.host.fEquations, (std::vector<std::wstring>{L"A*x^3", L"A*sin(x)"}));
        EXPECT_EQ(w.host.fNames, (std::vector<std::wstring>{L"Cubic", L"Wave"}));
        EXPECT_TRUE(w.NewColumns().empty());
    }
}

// OK on a box whose last trial fit failed counts as a cancel: no box, no curve, and the undo step
// taken before the window (with the data, which the window's trial model joins) goes again unchanged.
TEST(CurveFitCommandTest, ConfirmingWithoutAValidFitAddsNothing) {
    CommandWorld w;
    w.fFitValid = false;
    EXPECT_EQ(w.RunCommand(true, true, true, true), 1);
    EXPECT_TRUE(w.graph->GetFunctionModelTraceIDs().empty());
    EXPECT_NE(w.box->GetOwnerID(), w.graph->GetID());
    EXPECT_TRUE(w.NewColumns().empty());
    ASSERT_EQ(w.host.fUndoSteps.size(), 1u);
    EXPECT_TRUE(w.host.fUndoSteps.front().second) << "with the data";
    EXPECT_EQ(w.host.fDiscardRequests, 1);
}

// ---- Coefficient selection with the mouse ----

// A selected box in the manual method over A t² + B t + C, drawn so that its coefficient lines have
// their rectangles.
struct ManualWorld {
    ManualWorld() {
        GDataSet* set = world.AddDataSet(L"Run 1");
        GColumn* x = world.AddColumn(set, L"Time", L"s", {0, 1, 2, 3});
        GColumn* y = world.AddColumn(set, L"Position", L"m", {1, 2, 5, 10});
        graph = world.AddGraph();
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        GPage* page = world.Page().Page();
        box = new GUIHelperDataCurveFit(page);
        page->InsertObject(box);
        graph->AddHelperDataObjectWithOffset(box, y->GetID());
        box->SetUseEntireRange(true);
        model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
        model->SetModelType(11, 1, L"t");
        box->mFunctionModelID = model->GetID();
        box->SetFitMode(0);
        model->SetCoefficients({1, 0.5, 1});
        box->UpdateCalculation();
        box->SetSelected(true);
        Draw();
    }
    void Draw() {
        GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
        box->ResizeElementAreas(context);
        box->XDraw(context);
    }
    // A press and a release at two points of the box (element coordinates) on the page.
    void Click(const GRealPoint& down, const GRealPoint& up) {
        GXMouseEvent event;
        event.point = box->LocalToPagePoint(down);
        world.Page().Page()->XHandleMouseEvent(event);
        event.kind = GXMouseEvent::kUp;
        event.point = box->LocalToPagePoint(up);
        world.Page().Page()->XHandleMouseEvent(event);
    }
    int32_t CursorAt(const GRealPoint& local) {
        GXMouseEvent event;
        event.point = box->LocalToPagePoint(local);
        return box->XGetCursorType(event);
    }

    GraphWorld world;
    GUIGraph2D* graph = nullptr;
    GUIHelperDataCurveFit* box = nullptr;
    GFunctionModel* model = nullptr;
};

GRealPoint Middle(const GRect& r) {
    return GRealPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A point of the line left of its value: on the coefficient's name.
GRealPoint OnName(const GRect& line, const GRect& value) {
    return GRealPoint((line.left + value.left) / 2, (line.top + line.bottom) / 2);
}

TEST(CurveFitMouseTest, AClickSelectsACoefficientAndAClickOnItsValueOpensTheEditor) {
    ManualWorld w;
    ASSERT_EQ(w.box->mCoefficientLineRects.size(), 3u);
    ASSERT_EQ(w.box->mCoefficientValueRects.size(), 3u);
    const std::vector<GRect> lines = w.box->mCoefficientLineRects;
    const std::vector<GRect> values = w.box->mCoefficientValueRects;

    // Cursors: the value, the rest of its line, elsewhere in the box; the automatic method only the box's.
    EXPECT_EQ(w.CursorAt(Middle(values[1])), 19);
    EXPECT_EQ(w.CursorAt(OnName(lines[1], values[1])), 20);
    EXPECT_EQ(w.CursorAt(GRealPoint(lines[0].left + 0.01, lines[0].top - 0.02)), 16);

    // On a name: selected at the release, no editor.
    w.Click(OnName(lines[1], values[1]), OnName(lines[1], values[1]));
    EXPECT_EQ(w.box->mSelectedCoefficient, 1);
    EXPECT_FALSE(w.box->IsEditing());
    // Pressed on a value, released elsewhere: selected, no editor.
    w.Draw();
    w.Click(Middle(values[0]), GRealPoint(lines[0].left - 1, lines[0].top));
    EXPECT_EQ(w.box->mSelectedCoefficient, 0);
    EXPECT_FALSE(w.box->IsEditing());

    // Pressed and released on a value: the editor opens over it with the value, and a typed value
    // with Return sets the coefficient in one undo step.
    w.Draw();
    const size_t undoBefore = w.world.Page().Host().fUndoSteps.size();
    w.Click(Middle(values[2]), Middle(values[2]));
    EXPECT_EQ(w.box->mSelectedCoefficient, 2);
    ASSERT_TRUE(w.box->IsEditing());
    EXPECT_EQ(w.box->mEdit.OSGetText(), L"1");
    w.box->mEdit.OSSetText(L"2.5");
    w.box->mEdit.PassKey(7);
    EXPECT_FALSE(w.box->IsEditing());
    EXPECT_EQ(w.model->GetCoefficients()[2], 2.5);
    EXPECT_EQ(w.world.Page().Host().fUndoSteps.size(), undoBefore + 1);

    // Outside the coefficients a click changes nothing.
    w.Draw();
    w.Click(GRealPoint(lines[0].left + 0.01, lines[0].top - 0.02),
            GRealPoint(lines[0].left + 0.01, lines[0].top));
    EXPECT_EQ(w.box->mSelectedCoefficient, 2);

    w.box->SetFitMode(1);
    EXPECT_EQ(w.CursorAt(Middle(values[1])), 16);
}

// ---- Which boxes the options commands and a double click edit ----

TEST(CurveFitMouseTest, OptionsCommandsTakeTheFirstSelectedFitsModeAndADoubleClickTheBoxsOwn) {
    ManualWorld w;
    GPage* page = w.world.Page().Page();
    auto addBox = [&](int32_t type, int32_t method) {
        auto* box = new GUIHelperDataCurveFit(page);
        page->InsertObject(box);
        w.graph->AddHelperDataObjectWithOffset(box, w.box->GetColumnID());
        GFunctionModel* model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
        model->SetModelType(type, 1, L"t");
        box->mFunctionModelID = model->GetID();
        box->SetFitMode(method);
        box->SetPrecision(4);
        box->SetSelected(true);
        return box;
    };
    // In page order: a manual line, an automatic line, an automatic general fit (and the manual
    // quadratic of the world, first of all).
    w.box->SetSelected(false);
    GUIHelperDataCurveFit* manualLine = addBox(1, 0);
    GUIHelperDataCurveFit* automaticLine = addBox(1, 1);
    GUIHelperDataCurveFit* automaticGeneral = addBox(11, 1);
    const std::vector<GUIHelperDataCurveFit*> all{manualLine, automaticLine, automaticGeneral};

    std::vector<std::string> dialogs;
    int32_t precision = 5;
    StScriptDialogs script([&](const std::string& dialog, std::any record) {
        dialogs.push_back(dialog);
        auto* options = dialog == "OSHelperFitOptionsDialog"
                            ? std::any_cast<SHelperFitOptionsRequest*>(record)->options
                            : std::any_cast<SGUIHelperDataCurveFitDlgOptions*>(record);
        options->m_precision = precision;
        return true;
    });
    struct Case {
        const char* what;
        std::function<void()> start;
        const char* dialog; // nullptr: none opens
        GUIHelperDataCurveFit* edited;
    };
    const Case cases[] = {
        {"387: the first selected is manual", [&] { page->Message(387, nullptr); },
         "OSManualCurveFitOptionsDialog", manualLine},
        {"388: no manual general fit", [&] { page->Message(388, nullptr); }, nullptr, nullptr},
        {"double click on the automatic line", [&] { automaticLine->HandleDoubleClick(GXMouseEvent()); },
         "OSHelperFitOptionsDialog", automaticLine},
        {"double click on the general fit", [&] { automaticGeneral->HandleDoubleClick(GXMouseEvent()); },
         "OSHelperFitOptionsDialog", automaticGeneral},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        ++precision;
        c.start();
        EXPECT_EQ(dialogs,
                  c.dialog != nullptr ? std::vector<std::string>{c.dialog} : std::vector<std::string>{})
            << c.what;
        for (GUIHelperDataCurveFit* box : all)
            EXPECT_EQ(box->GetPrecision() == precision, box == c.edited) << c.what;
    }

    // With an automatic box selected first, 387 edits the automatic line.
    manualLine->SetSelected(false);
    dialogs.clear();
    ++precision;
    page->Message(387, nullptr);
    EXPECT_EQ(dialogs, std::vector<std::string>{"OSHelperFitOptionsDialog"});
    EXPECT_EQ(automaticLine->GetPrecision(), precision);
}

} // namespace
