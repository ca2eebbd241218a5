// Undo and Redo of the boxes, annotations, arrowheads and legends the page view lays out as it draws
// them: the markup holds the bounds the view gives them, and a step's Undo and Redo give back, to the
// last digit, the places a save wrote before and after the step, whether or not the view had drawn.
#include "GuiUndoShownTest.h"

// Each step changes what a box of a graph shows (a fit that loses its points, a tangent whose graph
// plots other columns, a box minimized) and the markup is taken before the view draws: it holds the
// bounds the view then gives the box, and Undo and Redo, which rebuild the boxes for the view to lay
// out afresh, give them back.
TEST_F(GuiUndoShownTest, TheMarkupHoldsTheBoundsTheViewGivesDrawnOrNot) {
    StScriptMessageBoxes boxes;
    const auto minimize = [this](size_t index) {
        return [this, index] {
            const std::vector<GUIHelper*> helpers = MinimizableBoxes();
            app->RecordComboUndo(L"Minimize", false, false);
            helpers[index]->SetMinimized(!helpers[index]->IsMinimized());
            helpers[index]->Invalidate();
        };
    };
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"hide the data set",
         [this] {
             std::wstring name = FirstDataSet()->GetName();
             SendMessageToID(kTypeDataWorld, kMsgDWHideDataSet, &name);
         }},
        {"delete the FFT graph",
         [this] {
             Select(kTypePageGraphFFT);
             SendMessageToID(kTypeAppBrain, 21, nullptr);
         }},
        {"minimize box 0", minimize(0)},
        {"minimize box 1", minimize(1)},
        {"minimize box 2", minimize(2)},
    };
    for (const char* fixture : {"graph/fits_and_fft.ckdx", "graph/analysis_boxes.ckdx"})
        for (const auto& [name, step] : steps) {
            SCOPED_TRACE(std::string(fixture) + ": " + name);
            ASSERT_TRUE(OpenShown(fixture));
            GPage* page = document->GetCurrentPage();
            if (name == "delete the FFT graph" && page->GetObjectIDsOfType(kTypePageGraphFFT).empty())
                continue;
            if (name.back() - '0' >= int(MinimizableBoxes().size()) && name.rfind("minimize", 0) == 0)
                continue;
            const std::wstring before = Markup();
            const size_t recorded = app->GetUndoCount();
            step();
            Delivered();
            const std::wstring after = Markup();
            ASSERT_EQ(app->GetUndoCount(), recorded + 1);
            ASSERT_NE(FirstMarkupDifference(before, after), "");
            Drawn();
            EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "drawn after the step";
            ExpectUndoAndRedoGiveBack(before, after);
        }
}

// A box of a graph left sticking out past its graph's lower edge (its place beside the graph set as a
// move leaves it), on graphs whose edges lie at many awkward sums: the layout brings the box back
// within its graph, and a second layout, as Redo's of the box read back with the place it was
// brought to, leaves it where the first did, to the last digit.
TEST_F(GuiUndoShownTest, ABoxBroughtBackWithinItsGraphStaysWhereItWasBrought) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/fits_and_fft.ckdx"));
    Select(kTypePageGraphCartesian);
    std::vector<GUIObject*> graphs = document->GetCurrentPage()->GetListOfSelected();
    ASSERT_FALSE(graphs.empty());
    GUIObject* graph = graphs.front();
    GUIObject* box = BoxAddedBy(L"Stat", graph, kTypePageHelperDataStatistics);
    ASSERT_NE(box, nullptr);
    int moved = 0;
    for (int k = 0; k < 200; ++k) {
        const double top = 0.0082 + 0.0137 * k + 1e-7 * (k % 7), height = 1.97 + 0.00113 * (k % 13);
        graph->SetXBounds(GRect(1.1, top, 6.3, top + height));
        box->SetSubordinateOffset(GRealPoint(2.25, 1.9 + 0.1 * (k % 5)));
        Markup();
        const GRect first = box->GetXBounds();
        const GRealPoint place = box->GetSubordinateOffset();
        Markup();
        if (!first.IsEqual(box->GetXBounds()) || place.y != box->GetSubordinateOffset().y)
            ++moved;
    }
    EXPECT_EQ(moved, 0) << "of 200 places brought back, moved again by a second layout";
}

// An annotation given to a graph that then moves to many places of awkward sums (as Auto Arrange
// moves it): the annotation follows its graph, sized from its text where it lands, and a second
// layout, as Redo's of the annotation read back, leaves it where the first did, to the last digit.
TEST_F(GuiUndoShownTest, AnAnnotationFollowingItsGraphStaysWhereTheFirstLayoutLeftIt) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/arrow_on_graph.ckdx"));
    GUIObject* annotation = nullptr;
    for (GUIObject* object : document->GetCurrentPage()->GetUIObjectList())
        if (object->GetType() == kTypePageTextAnnotation && object->GetOwner() != nullptr)
            annotation = object;
    ASSERT_NE(annotation, nullptr);
    GUIObject* graph = annotation->GetOwner();
    Drawn();
    int moved = 0;
    for (int k = 0; k < 200; ++k) {
        const double left = 0.5 + 0.0731 * k + 1e-7 * (k % 7), top = 0.3 + 0.0123 * (k % 17);
        graph->SetXBounds(GRect(left, top, left + 4.1, top + 3.3));
        Markup();
        const GRect first = annotation->GetXBounds();
        Markup();
        if (!first.IsEqual(annotation->GetXBounds()))
            ++moved;
    }
    EXPECT_EQ(moved, 0) << "of 200 places, moved again by a second layout";
}

// Each box that names its column with the column's data set (the readout box too, with the graph
// interpolating and nothing examined yet), on a graph whose data set is then renamed from its options
// window to a longer name or a shorter one: the box names it anew at once and takes the width of its
// new lines, which is what Redo gives back.
TEST_F(GuiUndoShownTest, ABoxNamingARenamedDataSetTakesTheNewNamesWidthAtOnce) {
    StScriptMessageBoxes boxes;
    struct SRow {
        std::vector<const wchar_t*> commands;
        int32_t box;
    };
    const SRow rows[] = {
        {{L"TgTg"}, kTypePageHelperPointsTangent}, {{L"InTg", L"TgTg"}, kTypePageHelperPointsTangent},
        {{L"Intg"}, kTypePageHelperDataIntegral},  {{L"Stat"}, kTypePageHelperDataStatistics},
        {{L"LnFt"}, kTypePageHelperDataCurveFit},  {{L"Lgnd"}, kTypePageHelperLegend}};
    for (const std::wstring renamed : {L"A data set given a much longer name", L"1"})
        for (const SRow& row : rows) {
            std::string commands;
            for (const wchar_t* command : row.commands)
                commands += WideToUTF8String(command) + " ";
            SCOPED_TRACE(commands + "renamed " + WideToUTF8String(renamed));
            ASSERT_TRUE(OpenShown("graph/fits_and_fft.ckdx"));
            for (const wchar_t* command : row.commands) {
                Select(kTypePageGraphCartesian);
                GMenuDispatcher().Dispatch(command);
                Drawn();
            }
            GUIHelper* box = nullptr;
            for (GUIObject* object : document->GetCurrentPage()->GetUIObjectList())
                if (object->GetType() == row.box)
                    box = dynamic_cast<GUIHelper*>(object);
            ASSERT_NE(box, nullptr);
            const double width = box->GetXBounds().GetWidth();
            GDataWorld* world = app->GetDataWorld();
            GDataSet* set = nullptr;
            for (GStdObject* child : world->GetChildList())
                if (auto* shown = dynamic_cast<GDataSet*>(child);
                    set == nullptr && shown != nullptr && shown->IsVisible() && shown->m_bShowInDataBrowser)
                    set = shown;
            ASSERT_NE(set, nullptr);
            StScriptDialogs dialogs([&renamed](const std::string& dialog, std::any record) {
                if (dialog != "OSDataSetOptionsDialog")
                    return false;
                std::any_cast<SDataSetOptions*>(record)->m_name = renamed;
                return true;
            });
            std::vector<uint32_t> ids{set->GetID()};
            world->Message(kMsgDWEditDataSet, &ids);
            Drawn();
            ASSERT_NE(world->GetDataSet(renamed), nullptr);
            bool named = false;
            for (const std::wstring& line : box->GetContentLines())
                named = named || line.find(renamed + L" ") != std::wstring::npos;
            EXPECT_TRUE(named) << "the box's lines name the data set anew";
            if (renamed.size() > 1)
                EXPECT_GT(box->GetXBounds().GetWidth(), width) << "the box is as wide as its new lines";
            ExpectRedoGivesBackTheStep();
        }
}

// Each box placed from its owner (a graph's analysis boxes; the arrowhead of an annotation given to a
// graph, which takes its anchor on the graph from where it is left) moved as a drag moves it (by a
// fraction of the page; 0.3 past its owner's left edge, where a graph stops its box; far past the
// page's edge, where the page stops it): Redo gives back the bounds the move left, to the last digit.
TEST_F(GuiUndoShownTest, ABoxMovedByTheMouseComesBackByRedoWhereItWasLeft) {
    StScriptMessageBoxes boxes;
    const auto placedFromOwner = [](const GUIObject* object) {
        return dynamic_cast<const GUIHelper*>(object) != nullptr ||
               dynamic_cast<const GUIArrowhead*>(object) != nullptr;
    };
    struct SRow {
        const char* fixture;
        bool annotated; // the graph given a text annotation first
    };
    for (const SRow row : {SRow{"graph/fits_and_fft.ckdx", false}, SRow{"graph/fits_and_fft.ckdx", true}}) {
        const auto shown = [&] {
            if (!OpenShown(row.fixture))
                return std::vector<GUIObject*>();
            Drawn();
            if (row.annotated) {
                Select(kTypePageGraphCartesian);
                GMenuDispatcher().Dispatch(L"Anno");
                SendAppMessage(GApplicationBrain::kMsgAppEndInPlaceEdits, nullptr);
                Drawn();
            }
            std::vector<GUIObject*> placed;
            for (GUIObject* object : document->GetCurrentPage()->GetUIObjectList())
                if (placedFromOwner(object) && (!row.annotated || dynamic_cast<GUIArrowhead*>(object)))
                    placed.push_back(object);
            return placed;
        };
        const size_t count = shown().size();
        ASSERT_GT(count, 0u) << row.fixture;
        for (size_t i = 0; i < count; ++i)
            for (const GRealPoint delta :
                 {GRealPoint(-0.137, 0.291), GRealPoint(0.0, 0.05), GRealPoint(-40.0, 0.1)}) {
                SCOPED_TRACE(std::string(row.fixture) + (row.annotated ? " annotated" : "") + ": box " +
                             std::to_string(i) + " moved by " + std::to_string(delta.x));
                const std::vector<GUIObject*> placed = shown();
                ASSERT_EQ(placed.size(), count);
                GPage* page = document->GetCurrentPage();
                page->SelectAll(false);
                placed[i]->SetSelected(true);
                const GRect at = placed[i]->GetXBounds();
                const GRealPoint from((at.left + at.right) / 2, (at.top + at.bottom) / 2);
                const GUIObject* owner = placed[i]->GetOwner();
                const double dx =
                    delta.x != 0.0 || owner == nullptr ? delta.x : owner->GetXBounds().left - at.left - 0.3;
                page->XMoveOrResizeInMouseEvent(kMouseModeMove, GRealPoint(from.x + dx, from.y + delta.y),
                                                from, {placed[i]}, false, true);
                ExpectRedoGivesBackTheStep();
            }
    }
}

// The examine box of a graph whose X column holds text reads the text of the row examined, the first
// when nothing is: a sort that brings another text to the first row changes the line without telling
// the box. The markup taken at once after the sort, before the view draws, holds the bounds of the
// box's new lines: those the drawn view keeps and those Redo builds again.
TEST_F(GuiUndoShownTest, AnExamineBoxTakesTheSizeOfItsLinesAfterASortDrawnOrNot) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/examine_text_x.ckdx"));
    Drawn();
    int32_t sortMessage = 0;
    for (size_t i = 0; i < GetMenuFamilyCount(); ++i)
        if (std::wstring(GetMenuFamily(i).subMenuCode) == L"StDS")
            sortMessage = GetMenuFamily(i).number;
    ASSERT_NE(sortMessage, 0);
    const std::wstring before = Markup();
    {
        StScriptDialogs dialogs([](const std::string&, std::any record) {
            auto* sort = std::any_cast<SSortDataSetRecord*>(record);
            sort->m_sortColumnName = sort->m_columnNames.front();
            sort->m_bAscending = false;
            return true;
        });
        std::vector<uint32_t> ids{FirstDataSet()->GetID()};
        SendAppMessage(sortMessage, &ids);
    }
    Delivered();
    const std::wstring after = Markup();
    ASSERT_NE(FirstMarkupDifference(before, after), "");
    Drawn();
    EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "drawn after the step";
    ExpectUndoAndRedoGiveBack(before, after);
}

// An annotation's arrowhead points at a point of the graph above its Y range after autoscaling; the
// head stays where it last was within the graph. Undo and Redo read the graph and the head back, and
// the graph lays out its axes at its first drawing after them: until then the head keeps its place,
// rather than going to the graph's corner, where it would stay for its anchor is off the axes.
TEST_F(GuiUndoShownTest, AnArrowheadOffTheAxesComesBackWhereItWas) {
    StScriptMessageBoxes boxes;
    for (const wchar_t* code : {L"AScl", L"ZOut", L"Zoom"}) {
        SCOPED_TRACE(WideToUTF8String(code));
        ASSERT_TRUE(OpenShown("graph/arrow_on_graph.ckdx"));
        Drawn();
        const std::wstring before = Markup();
        Select(kTypePageGraphCartesian);
        GMenuDispatcher().Dispatch(code);
        Drawn();
        const std::wstring after = Markup();
        ASSERT_NE(FirstMarkupDifference(before, after), "");
        ExpectUndoAndRedoGiveBack(before, after);
    }
}

// A column dragged onto a graph scaled by hand and left without traces, a column of texts or one
// shown in scientific notation: no autoscale moves the limits, yet the Y axis labels the column's
// values as the column shows them, wider than the numbers it had, so the plot area narrows at once
// and the annotation's arrowhead, anchored on the graph's data, follows it. Undo and Redo, which
// read the graph back, give back the layout the drop made.
TEST_F(GuiUndoShownTest, AColumnDroppedOnAGraphWithoutTracesIsLabelledAtOnce) {
    StScriptMessageBoxes boxes;
    for (const bool texts : {true, false}) {
        SCOPED_TRACE(texts ? "texts" : "scientific notation");
        ASSERT_TRUE(OpenShown("graph/arrow_on_graph.ckdx"));
        Drawn();
        GPage* page = document->GetCurrentPage();
        const std::vector<uint32_t> graphs = page->GetObjectIDsOfType(kTypePageGraphCartesian);
        const std::vector<uint32_t> heads = page->GetObjectIDsOfType(kTypePageArrowHead);
        ASSERT_EQ(graphs.size(), 1u);
        ASSERT_EQ(heads.size(), 1u);
        auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(graphs.front()));
        auto* position = dynamic_cast<GColumn*>(GetObjectByID(30008));
        ASSERT_NE(graph, nullptr);
        ASSERT_NE(position, nullptr);
        graph->SetAutoscaleMode(2);
        graph->mYAutoscaleMode = 2;
        graph->ClearAxisColumnLists();
        for (uint32_t row = 0; texts && row < position->GetNumRows(); ++row)
            position->SetText(row, L"row " + std::to_wstring(row) + L" of the run");
        position->m_bForceScientific = !texts;
        Drawn();
        const double plotLeft = graph->GetDataAreaRect().left;
        const std::wstring before = Markup();
        GDragInfo drag;
        drag.m_kind = L"column";
        drag.m_ids = {position->GetID()};
        graph->XDragEntered(drag);
        ASSERT_TRUE(graph->XDropInArea(drag, L"GXE_Graph2DDataArea", GXMouseEvent{}));
        Drawn();
        const std::wstring after = Markup();
        EXPECT_GT(graph->GetDataAreaRect().left, plotLeft + 0.1) << "the wider labels' room";
        auto* head = dynamic_cast<GUIArrowhead*>(GetObjectByID(heads.front()));
        ASSERT_NE(head, nullptr);
        const GRealPoint anchor = graph->LocalToPagePoint(
            graph->DataPointToPagePoint(GRealPoint(head->m_AnchorX, head->m_AnchorY), false));
        EXPECT_NEAR(head->GetXBounds().GetCenter().x, anchor.x, 1e-9);
        EXPECT_NEAR(head->GetXBounds().GetCenter().y, anchor.y, 1e-9);
        ExpectUndoAndRedoGiveBack(before, after);
    }
}

// An annotation's arrowhead dragged on its graph takes its anchor from where it was left; its place
// is the one that anchor gives, so that a graph that places its heads again with its axes unchanged
// (after a drawing, a range told again, a read back by Redo) leaves it where it is, to the last digit.
TEST_F(GuiUndoShownTest, AnArrowheadDraggedOnItsGraphStaysWhereItsAnchorPlacesIt) {
    StScriptMessageBoxes boxes;
    for (const GRealPoint delta :
         {GRealPoint(-0.137, 0.291), GRealPoint(0.2413, -0.0917), GRealPoint(1.0317, 0.4471),
          GRealPoint(-0.5531, -0.3119), GRealPoint(2.364000108506944, -0.028606047453703765),
          GRealPoint(0.7771, 0.1234567), GRealPoint(-1.1111, 0.6789)}) {
        SCOPED_TRACE(std::to_string(delta.x) + ", " + std::to_string(delta.y));
        ASSERT_TRUE(OpenShown("graph/arrow_on_graph.ckdx"));
        Drawn();
        GPage* page = document->GetCurrentPage();
        const std::vector<uint32_t> heads = page->GetObjectIDsOfType(kTypePageArrowHead);
        ASSERT_EQ(heads.size(), 1u);
        auto* head = dynamic_cast<GUIObject*>(GetObjectByID(heads.front()));
        ASSERT_NE(head, nullptr);
        page->SelectAll(false);
        head->SetSelected(true);
        const GRealPoint from = head->GetXBounds().GetCenter();
        page->XMoveOrResizeInMouseEvent(kMouseModeMove, GRealPoint(from.x + delta.x, from.y + delta.y), from,
                                        {head}, false, true);
        Drawn();
        const std::wstring after = Markup();
        head->Message(kMsgGraphLaidOut, nullptr);
        EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "placed again";
        ExpectRedoGivesBackTheStep();
        head = dynamic_cast<GUIObject*>(GetObjectByID(heads.front()));
        ASSERT_NE(head, nullptr);
        head->Message(kMsgGraphLaidOut, nullptr);
        EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "placed again after Redo";
    }
}

// A head left a rounding away from the place its anchor gives (by a paste, a document, a drag) is
// placed again by its graph with the axes unchanged: it stays where it is, to the last digit, so that
// the markup does not depend on whether the graph placed it again after the step or after Redo.
TEST_F(GuiUndoShownTest, AnArrowheadPlacedAgainWithItsAxesUnchangedStaysWhereItIs) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/arrow_on_graph.ckdx"));
    Drawn();
    const std::vector<uint32_t> heads = document->GetCurrentPage()->GetObjectIDsOfType(kTypePageArrowHead);
    ASSERT_EQ(heads.size(), 1u);
    auto* head = dynamic_cast<GUIObject*>(GetObjectByID(heads.front()));
    ASSERT_NE(head, nullptr);
    head->Message(kMsgGraphLaidOut, nullptr);
    const GRect placed = head->GetXBounds();
    for (const GRealPoint off :
         {GRealPoint(1e-14, 0.0), GRealPoint(0.0, -3e-15), GRealPoint(-2e-13, 4e-13)}) {
        SCOPED_TRACE(std::to_string(off.x) + ", " + std::to_string(off.y));
        GRect left = placed;
        left.Offset(off.x, off.y);
        head->SetXBounds(left);
        head->Message(kMsgGraphLaidOut, nullptr);
        ExpectSameBounds(head->GetXBounds(), left);
    }
}

// An annotation whose bounds stand within rounding of the size its text gives (left so by a move
// with its graph, or by a document or snapshot that wrote them to the last digit) keeps them when it
// is laid out again: Redo, which reads it back where the step left it, gives back those bounds.
TEST_F(GuiUndoShownTest, AnAnnotationLaidOutAgainWithinRoundingKeepsItsBounds) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/arrow_on_graph.ckdx"));
    Drawn();
    const std::vector<uint32_t> notes =
        document->GetCurrentPage()->GetObjectIDsOfType(kTypePageTextAnnotation);
    ASSERT_EQ(notes.size(), 1u);
    auto* note = dynamic_cast<GUIObject*>(GetObjectByID(notes.front()));
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->IsSubordinate());
    Markup();
    const GRect placed = note->GetXBounds();
    for (const GRealPoint off :
         {GRealPoint(4e-16, 0.0), GRealPoint(0.0, -3e-15), GRealPoint(-2e-13, 5e-14)}) {
        SCOPED_TRACE(std::to_string(off.x) + ", " + std::to_string(off.y));
        GRect left = placed;
        left.right += off.x;
        left.bottom += off.y;
        note->SetXBounds(left);
        note->Invalidate();
        Markup();
        ExpectSameBounds(note->GetXBounds(), left);
    }
}

// Every command of the command table that gives the selected graph a box, the box then dragged past
// its graph's right and lower edges by many awkward amounts, as far as the page lets it: the graph
// brings it back to one place, to the last digit, from wherever the drag left it (the graph's edges
// and the box's size give the place, not the sum of a shift from where it stood), and Redo of each
// drag gives back the markup the drag made.
TEST_F(GuiUndoShownTest, EachBoxBroughtBackWithinItsGraphComesToOnePlaceAndBackByRedo) {
    StScriptMessageBoxes boxes;
    StScriptDialogs dialogs([](const std::string&, std::any) { return false; });
    size_t rows = 0;
    for (size_t i = 0; i < kMenuCommandCount; ++i) {
        const SMenuCommand& command = GetMenuCommand(i);
        if (command.action != EMenuAction::kApp || command.receiver != EMenuReceiver::kPage)
            continue;
        SCOPED_TRACE(WideToUTF8String(command.code));
        ASSERT_TRUE(OpenShown("graph/fits_and_fft.ckdx"));
        Select(kTypePageGraphCartesian);
        GPage* page = document->GetCurrentPage();
        const std::vector<GUIObject*> graphs = page->GetListOfSelected();
        ASSERT_FALSE(graphs.empty());
        GUIObject* graph = graphs.front();
        page->SelectAll(false);
        graph->SetSelected(true);
        if (!IsMenuItemEnabled(command.code))
            continue;
        std::set<uint32_t> had;
        for (const GUIObject* object : page->GetUIObjectList())
            had.insert(object->GetID());
        GMenuDispatcher().Dispatch(command.code);
        Drawn();
        GUIObject* box = nullptr;
        for (GUIObject* object : page->GetUIObjectList())
            if (had.count(object->GetID()) == 0 && object->GetOwner() == graph &&
                dynamic_cast<GUIHelper*>(object) != nullptr && object->MovesWithOwner())
                box = object;
        if (box == nullptr)
            continue; // the command makes no box that follows the graph
        ++rows;
        bool first = true;
        GRect place;
        GRealPoint offset;
        for (int k = 0; k < 12; ++k) {
            SCOPED_TRACE("drag " + std::to_string(k));
            page = document->GetCurrentPage();
            page->SelectAll(false);
            box->SetSelected(true);
            const GRect at = box->GetXBounds();
            const GRealPoint from((at.left + at.right) / 2, (at.top + at.bottom) / 2);
            const GRect g = graph->GetXBounds();
            const double dx = g.right - at.left + 0.0137 * (k + 1) + 1e-7 * (k % 5);
            const double dy = g.bottom - at.top + 0.0291 * (k % 4 + 1) + 1e-9 * (k % 3);
            page->XMoveOrResizeInMouseEvent(kMouseModeMove, GRealPoint(from.x + dx, from.y + dy), from, {box},
                                            false, true);
            Drawn(100);
            const std::wstring after = Markup();
            if (first) {
                place = box->GetXBounds();
                offset = box->GetSubordinateOffset();
                first = false;
            } else {
                ExpectSameBounds(box->GetXBounds(), place);
                EXPECT_EQ(box->GetSubordinateOffset().x, offset.x);
                EXPECT_EQ(box->GetSubordinateOffset().y, offset.y);
            }
            app->DoAppUndo();
            Drawn(100);
            app->DoAppRedo();
            Drawn(100);
            EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "Redo";
            // Back where it stood for the next drag.
            app->DoAppUndo();
            Drawn(100);
            box = nullptr;
            for (GUIObject* object : document->GetCurrentPage()->GetUIObjectList())
                if (had.count(object->GetID()) == 0 && object->GetOwner() != nullptr &&
                    dynamic_cast<GUIHelper*>(object) != nullptr && object->MovesWithOwner())
                    box = object;
            ASSERT_NE(box, nullptr);
            graph = box->GetOwner();
        }
    }
    EXPECT_GE(rows, 4u);
}

// A box wider than its graph, brought within it flush with its edges at the top, and a legend then
// given to the graph: the legend takes its place over the box's top only as it is laid out, after the
// box, from a first place away from it. The first layout leaves the boxes where every later one and
// Redo's of the boxes read back leave them.
TEST_F(GuiUndoShownTest, ALegendGivenOverABoxWiderThanItsGraphLeavesTheBoxWhereRedoPutsIt) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("documents/sensor_displays/time_axes.ckdx"));
    GUIObject* graph = nullptr;
    for (uint32_t id : document->GetCurrentPage()->GetObjectIDsOfType(kTypePageGraphCartesian))
        if (auto* candidate = dynamic_cast<GUIGraph2D*>(GetObjectByID(id));
            candidate != nullptr && graph == nullptr && !candidate->GetPlottedColumns(false).empty())
            graph = candidate;
    ASSERT_NE(graph, nullptr);
    GUIObject* tangent = BoxAddedBy(L"TgTg", graph, kTypePageHelperPointsTangent);
    ASSERT_NE(tangent, nullptr);
    // Narrower than the box, the graph brings it flush with both its edges, at the legend's top; moved
    // down, it leaves the legend's first place, at the page's top, clear of the box.
    const GRect bounds = graph->GetXBounds();
    graph->SetXBounds(GRect(bounds.left, bounds.top + 2.0,
                            bounds.left + tangent->GetXBounds().GetWidth() * 0.7, bounds.bottom + 2.0));
    tangent->SetSubordinateOffset(GRealPoint(0.0, 0.25));
    Drawn();
    app->ClearUndoAndRedo();
    const std::wstring before = Markup();

    GMenuDispatcher().Dispatch(L"Lgnd");
    Delivered();
    const std::wstring after = Markup();
    ASSERT_NE(after.find(L"<PageHelperLegend>"), std::wstring::npos);
    EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "a second layout";
    ExpectUndoAndRedoGiveBack(before, after);
}
