// Undo and Redo of the analysis boxes and fits of a shown graph: a box brought back by a step shows
// the lines and names it showed, and a refit its step made comes back with it.
#include "GuiUndoShownTest.h"

// The readout box of a graph that shows its tangent, when the examine readout is turned on as well
// (and off again), or when the latest run is cleared under it: its lines, and the bounds they give
// it, are those that Redo builds again. (Graphs linked in X clean up after Redo reads them, with
// nothing examined yet.)
TEST_F(GuiUndoShownTest, AReadoutBoxComesBackByRedoWithItsLines) {
    StScriptMessageBoxes boxes;
    for (const char* fixture : {"graph/analysis_boxes.ckdx", "documents/sensor_displays/time_axes.ckdx",
                                "documents/sensor_displays/merge.ckdx"})
        for (const std::vector<const wchar_t*>& steps :
             std::vector<std::vector<const wchar_t*>>{{L"TgTg", L"ExTg"},
                                                      {L"ExTg", L"TgTg"},
                                                      {L"TgTg", L"ExTg", L"ExTg"},
                                                      {L"InTg", L"Zoom", L"InTg"},
                                                      {L"InTg", L"TgTg"},
                                                      {L"InTg", L"ClRn"}}) {
            SCOPED_TRACE(fixture);
            ASSERT_TRUE(OpenShown(fixture));
            for (const wchar_t* code : steps)
                ExpectRedoGivesBackTheGraphCommand(code);
        }
}

// A strip chart with a linear fit, beside a filtered column it listens to, zoomed out (a document the
// walk made): Redo gives back the range the zoom gave it. The filter computes twice after the
// restore, from the restore's own messages, each time giving back the cells read (before, the second
// time counted as a change, and the clean-up it asked for fitted the strip chart's range to its data:
// X from -50 to 150 came back as 0 to 200).
// A linear fit read with no points in its range (a document the walk made), on a page copied by New
// Page: the copy is pasted as a restore is read, but its columns hold their cells, and the box on the
// page it came from goes on showing its failed fit (before, it showed the fit it was read with while
// the copy was pasted, and Redo of New Page gave it back shorter).
TEST_F(GuiUndoShownTest, NewPageCopyingAFitWithoutPointsComesBackByRedo) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/fit_without_points.ckdx"));
    StScriptDialogs dialogs([](const std::string&, std::any record) {
        std::any_cast<SAddPageRequest*>(record)->m_content = SAddPageRequest::kCopyOfCurrentPage;
        return true;
    });
    document->AddNewPage();
    ASSERT_EQ(document->GetPageCount(), 2u);
    ExpectRedoGivesBackTheStep();
}

// A second linear fit on one graph shares the first one's short name: Redo reads it back with the
// short name the step gave it, the first fit's model still in the hidden data set.
TEST_F(GuiUndoShownTest, ASecondLinearFitComesBackByRedoWithItsShortName) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/fits_and_fft.ckdx"));
    Select(kTypePageGraphCartesian);
    GMenuDispatcher().Dispatch(L"LnFt");
    Drawn();
    ExpectRedoGivesBackTheGraphCommand(L"LnFt");
}

// A value typed into a column a tangent box reads, longer than the ones it had (and with more places
// than the column showed): the box's lines follow the column as the ones Redo builds do, and Redo
// gives back the box's size the step made.
TEST_F(GuiUndoShownTest, ATypedValueComesBackByRedoWithTheTangentBoxsLines) {
    StScriptMessageBoxes boxes;
    // Interpolated, the lines show the values at the position the box was built at, which a box
    // read back has not: the typed value's lines are built where they were.
    for (const bool interpolate : {false, true}) {
        SCOPED_TRACE(interpolate ? "interpolated" : "at the points");
        ASSERT_TRUE(OpenShown("documents/sensor_displays/time_axes.ckdx"));
        GUIGraph2D* graph = nullptr;
        GColumn* column = nullptr;
        for (uint32_t id : document->GetCurrentPage()->GetObjectIDsOfType(kTypePageGraphCartesian))
            if (auto* candidate = dynamic_cast<GUIGraph2D*>(GetObjectByID(id));
                candidate != nullptr && !column)
                for (const STraceIDPair& pair : candidate->GetPlottedColumns(false))
                    if (auto* trace = dynamic_cast<GColumn*>(GetObjectByID(pair.m_TraceID));
                        trace && !column) {
                        graph = candidate;
                        column = trace;
                    }
        ASSERT_NE(column, nullptr);
        document->GetCurrentPage()->SelectAll(false);
        graph->SetSelected(true);
        GMenuDispatcher().Dispatch(L"TgTg");
        if (interpolate)
            GMenuDispatcher().Dispatch(L"InTg");
        Drawn();
        ASSERT_TRUE(graph->mShowTangent);
        ASSERT_EQ(graph->mInterpolate, interpolate);
        ASSERT_GT(column->GetNumRows(), 0u);
        // As the table stores a typed cell: one undo step, the cells, the column's news.
        ASSERT_NE(GetPageHost(), nullptr);
        GetPageHost()->RecordUndoStep(L"IDSX_TABLEEDITCELL", true);
        for (uint32_t row = 0; row < column->GetNumRows(); ++row)
            column->SetCellFromTypedText(row, L"-12345.125");
        column->Broadcast(kMsgColumnDataChanged, column);
        ExpectRedoGivesBackTheStep();
    }
}

// A linear fit given on a graph zoomed past all its points but one, where a line cannot be fitted:
// the box says so, and Redo, which reads the box back with its points, gives back the box the step
// made, its error and its size, not a fit of the coefficients the line started with.
TEST_F(GuiUndoShownTest, AFitOverTooFewPointsComesBackByRedoWithItsError) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("documents/sensor_displays/suitability.ckdx"));
    GPage* page = document->GetCurrentPage();
    page->SelectAll(false);
    auto* graph = dynamic_cast<GUIObject*>(GetObjectByID(page->GetGraphIDs().front()));
    ASSERT_NE(graph, nullptr);
    graph->SetSelected(true);
    GMenuDispatcher().Dispatch(L"Zoom");
    Drawn();
    GMenuDispatcher().Dispatch(L"LnFt");
    ExpectRedoGivesBackTheStep();
}

// A linear fit asked for on a graph whose axes show fewer than two of its points says that the
// points are too few; Undo and Redo read the box back, with the coefficients it was made with, and
// it says so again: its lines, and the size they give it, are those the step made.
TEST_F(GuiUndoShownTest, ALinearFitOfTooFewPointsComesBackByRedoSayingSo) {
    StScriptMessageBoxes boxes;
    for (const double from : {1.95, 2.5}) { // one point shown, none
        SCOPED_TRACE(from);
        ASSERT_TRUE(OpenShown("graph/arrow_on_graph.ckdx"));
        Drawn();
        const std::vector<uint32_t> graphs =
            document->GetCurrentPage()->GetObjectIDsOfType(kTypePageGraphCartesian);
        ASSERT_EQ(graphs.size(), 1u);
        auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(graphs.front()));
        ASSERT_NE(graph, nullptr);
        graph->SetXAxisMin(from, false);
        graph->SetXAxisMax(from + 1.0, false);
        Drawn();
        Select(kTypePageGraphCartesian);
        GMenuDispatcher().Dispatch(L"LnFt");
        ExpectRedoGivesBackTheStep();
    }
}

// A handheld added without hardware takes over the latest run's time column, whose short name "Time"
// (no name for an equation's variable) becomes "t": a model box made before, which no data change fits
// again, names the new variable at once, sized for it, and an Undo that builds the box again from its
// step gives back the same box.
TEST_F(GuiUndoShownTest, AModelBoxFollowsTheShortNameASensorSetUpGivesItsTimeColumn) {
    ASSERT_TRUE(OpenShown("documents/sensor_displays/merge.ckdx"));
    bool shown = false;
    {
        StAnsweredWindows windows(RunShellDialog);
        guidialog::WhenShown<LXCurveFitDlg>([&](LXCurveFitDlg& dialog) {
            shown = true;
            guidialog::Click(dialog, GCurveFitDlg::kEquationRow0 + 3); // A+Bx+Cx^2+Dx^3
            guidialog::Click(dialog, LXDialog::kOKButtonID);
        });
        Select(kTypePageGraphCartesian);
        GMenuDispatcher().Dispatch(L"Modl");
        Drawn();
    }
    ASSERT_TRUE(shown);
    GPage* page = document->GetCurrentPage();
    const auto equation = [&] {
        for (const auto& [id, lines] : BoxLines(page))
            if (lines.size() >= 2)
                return WideToUTF8String(lines[1]);
        return std::string();
    };
    ASSERT_NE(equation().find("Dx^3"), std::string::npos) << equation();
    GMenuDispatcher().Dispatch(L"AdOX");
    Drawn();
    EXPECT_NE(equation().find("Dt^3"), std::string::npos) << equation();
    ExpectUndoOfAZoomOutGivesBack(Markup());
}

// Every command of the menu table that puts an analysis box on the selected graphs, the curve-fit
// window answered with an equation of the variable (fitted by Try Fit where the window fits) and any
// other window cancelled: after the sensor set-up renames the time column the boxes show, each box
// shows what an Undo that builds it again from the markup shows, with the same bounds to the last
// digit.
TEST_F(GuiUndoShownTest, EveryAnalysisBoxFollowsTheTimeColumnASensorSetUpRenames) {
    StAnsweredWindows windows([](const std::string& name, std::any record) {
        if (name != "OSCurveFitDialog")
            return false;
        guidialog::WhenShown<LXCurveFitDlg>([](LXCurveFitDlg& dialog) {
            // The line: the document's traces hold three rows, fewer than a cubic's four coefficients,
            // which the window refuses to fit with its OK greyed.
            guidialog::Click(dialog, GCurveFitDlg::kEquationRow0 + 1);
            if (dialog.GetControlWidget(GCurveFitDlg::kTryFit)->get_visible())
                guidialog::Click(dialog, GCurveFitDlg::kTryFit);
            if (!guidialog::PressOK(dialog)) {
                ADD_FAILURE() << "the curve-fit window refused its fit";
                guidialog::Click(dialog, LXDialog::kCancelButtonID);
            }
        });
        return RunShellDialog(name, std::move(record));
    });
    const char* const kDocument = "documents/sensor_displays/merge.ckdx";
    ASSERT_TRUE(OpenShown(kDocument));
    const auto graphs = [&] {
        return document->GetCurrentPage()->GetObjectIDsOfType(kTypePageGraphCartesian);
    };
    const size_t opened = graphs().size();
    std::set<int32_t> kinds;
    for (size_t i = 0; i < kMenuCommandCount; ++i) {
        const SMenuCommand& command = GetMenuCommand(i);
        if (command.action != EMenuAction::kApp || command.receiver != EMenuReceiver::kPage)
            continue;
        // A command that took the graphs away (a cut, a delete) leaves them to open again.
        if (graphs().size() != opened)
            ASSERT_TRUE(OpenShown(kDocument));
        GPage* page = document->GetCurrentPage();
        const size_t boxes = BoxLines(page).size();
        Select(kTypePageGraphCartesian);
        GMenuDispatcher().Dispatch(command.code);
        Delivered();
        if (BoxLines(page).size() <= boxes)
            continue;
        Drawn();
        SCOPED_TRACE(WideToUTF8String(command.code));
        for (GUIObject* object : page->GetUIObjectList())
            if (dynamic_cast<GUIHelper*>(object) != nullptr)
                kinds.insert(object->GetType());
        GMenuDispatcher().Dispatch(L"AdOX");
        Drawn();
        const std::wstring before = Markup();
        const auto shown = BoxLines(document->GetCurrentPage());
        ExpectUndoOfAZoomOutGivesBack(before);
        EXPECT_EQ(BoxLines(document->GetCurrentPage()), shown) << "the lines the boxes show";
        // The handheld added stays with the program: the next row starts in a program of its own.
        TearDown();
        SetUp();
        ASSERT_TRUE(OpenShown(kDocument));
    }
    EXPECT_GE(kinds.size(), 4u) << "the kinds of box the commands made";
}

// A column chosen for the X axis fits the graph's curve-fit boxes again, whose models the data sets
// hold: Undo gives back the models' coefficients with the boxes, and Redo the new fits, whichever way
// the column is chosen (before, those steps kept no data, and Undo left the models fitted to the new
// column).
TEST_F(GuiUndoShownTest, AnXColumnChosenForAGraphIsUndoneWithItsRefits) {
    using Choose = std::function<void(GUIGraphCartesian&, const std::wstring&)>;
    const std::vector<std::pair<const char*, Choose>> ways = {
        {"the axis menu",
         [](GUIGraphCartesian& graph, const std::wstring& name) {
             const std::vector<std::wstring> names = GetPopupColumnNames(&graph, 0);
             const auto found = std::find(names.begin(), names.end(), name);
             ASSERT_NE(found, names.end());
             DoPopupColumnSelection(&graph, names, int32_t(found - names.begin()), 0);
         }},
        {"the graph's options",
         [](GUIGraphCartesian& graph, const std::wstring& name) {
             bool chosen = false;
             guidialog::WhenShown<LXGraphCartesianOptsDlg>([&](LXGraphCartesianOptsDlg& dialog) {
                 auto* combo =
                     guidialog::ControlAs<Gtk::ComboBoxText>(dialog, GGraphCartesianAxesPanel::kXColumnPopup);
                 for (const Gtk::TreeRow& row : combo->get_model()->children()) {
                     Glib::ustring text;
                     row.get_value(0, text);
                     if (!chosen && UTF8ToWideString(text.raw()).rfind(name, 0) == 0) {
                         combo->set_active(row);
                         chosen = true;
                     }
                 }
                 guidialog::Click(dialog, LXDialog::kOKButtonID);
             });
             StAnsweredWindows windows(RunShellDialog);
             graph.GetPage()->EditGraphCartesianOptions({&graph});
             EXPECT_TRUE(chosen);
         }},
    };
    for (const auto& [way, choose] : ways) {
        SCOPED_TRACE(way);
        StScriptMessageBoxes boxes;
        ASSERT_TRUE(OpenShown("graph/fits_and_fft.ckdx"));
        GUIGraphCartesian* graph = nullptr;
        for (uint32_t id : document->GetCurrentPage()->GetGraphIDs())
            if (GetObjectTypeFromID(id) == kTypePageGraphCartesian)
                graph = dynamic_cast<GUIGraphCartesian*>(GetObjectByID(id));
        ASSERT_NE(graph, nullptr);
        Drawn();
        const std::wstring before = Markup();
        ASSERT_NE(before.find(L"<FunctionCoefficientArray>"), std::wstring::npos);
        choose(*graph, L"Position");
        Drawn();
        const std::wstring after = Markup();
        ASSERT_NE(FirstMarkupDifference(before, after), "");
        ExpectUndoAndRedoGiveBack(before, after);
    }
}
