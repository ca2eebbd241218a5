// Undo and Redo with the document shown in the main window: the page view lays its boxes out from
// their text as it draws them, and what a step's Undo and Redo of a page, a graph's scaling, a data set
// or a document's column gives back is, to the last digit, what a save wrote before and after the
// step, whether or not the view had drawn meanwhile.
#include "GuiUndoShownTest.h"

// Every insert command and every command the page carries out, of the command table, given where
// it is enabled on a new document (its graph without data) and on documents with data, shown in the
// window: what the step made, as the view has laid it out and drawn it, is what Redo gives back after
// Undo took it away. (A binned graph's source computes again as its graph is read, and the graph
// fits its range to the bins a second time; a graph without data is read with the limits it has.)
TEST_F(GuiUndoShownTest, EachPageCommandComesBackByRedoAsItWasMade) {
    StScriptMessageBoxes boxes;
    StScriptDialogs dialogs([](const std::string&, std::any) { return false; });
    // File choosers are cancelled.
    const FileChooserResponder choosers =
        SetFileChooserResponder([](const SFileChooserRequest&) { return SFileChooserAnswer(); });
    constexpr int kDrawn = 100; // the page view draws the window's page in less
    size_t stepped = 0;
    for (const char* fixture : {"", "documents/sensor_displays/time_axes.ckdx", "graph/fits_and_fft.ckdx"}) {
        bool fresh = false;
        for (size_t i = 0; i < kMenuCommandCount; ++i) {
            const SMenuCommand& command = GetMenuCommand(i);
            const bool insert = command.action == EMenuAction::kInsert;
            if (!insert && !(command.action == EMenuAction::kApp && command.receiver == EMenuReceiver::kPage))
                continue;
            SCOPED_TRACE(std::string(fixture) + ": " + WideToUTF8String(command.code));
            if (!fresh)
                ASSERT_TRUE(*fixture == '\0' ? OpenNew() : OpenShown(fixture));
            fresh = true;
            if (!IsMenuItemEnabled(command.code))
                continue;
            const size_t recorded = app->GetUndoCount();
            if (insert)
                document->GetCurrentPage()->OnInsertCommand(command.number, nullptr);
            else
                GMenuDispatcher().Dispatch(command.code);
            Drawn(kDrawn);
            if (app->GetUndoCount() != recorded + 1) {
                // Nothing done (a placeholder, a cancelled window), or more than one step.
                fresh = app->GetUndoCount() == recorded;
                continue;
            }
            ++stepped;
            const std::wstring after = Markup();
            app->DoAppUndo();
            Drawn(kDrawn);
            app->DoAppRedo();
            Drawn(kDrawn);
            EXPECT_EQ(FirstMarkupDifference(after, Markup()), "") << "Redo";
            // Undo again takes the document back to where the next command starts.
            app->DoAppUndo();
            Drawn(kDrawn);
        }
    }
    SetFileChooserResponder(choosers);
    EXPECT_GT(stepped, 30u);
}

// A zoom on graphs whose columns a restore gives back or computes again: Redo gives back the zoomed
// range, which the graph keeps through the columns' changes the restore itself made.
TEST_F(GuiUndoShownTest, AZoomComesBackByRedoThroughTheColumnsRestored) {
    StScriptMessageBoxes boxes;
    for (const char* fixture : {"documents/sensor_displays/merge.ckdx", "documents/calc_columns.ckdx",
                                "documents/import_run.ckdx"}) {
        SCOPED_TRACE(fixture);
        ASSERT_TRUE(OpenShown(fixture));
        ExpectRedoGivesBackTheGraphCommand(L"Zoom");
    }
}

// A strip chart of a data filter's column: the restore computes the column twice, each time giving
// back the cells read, and neither autoscales the strip chart's X range zoomed out.
TEST_F(GuiUndoShownTest, AZoomedOutStripChartOfAFilteredColumnComesBackByRedo) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/strip_chart_filtered.ckdx"));
    ExpectRedoGivesBackTheGraphCommand(L"ZOut");
}

// Rows struck out over the lower half of the range a graph of bins shows (an FFT graph, a histogram
// new on the page) or of the graph of the FFT's inputs: the graph of bins fits its range to the rows
// left, and Redo gives back that range and the rows struck out, through the outputs their source
// works out again as Redo reads it.
TEST_F(GuiUndoShownTest, RowsStruckOutOnAGraphOfBinsOrOfItsInputsComeBackByRedo) {
    StScriptMessageBoxes boxes;
    const auto statuses = [this] {
        std::wstring all;
        for (GStdObject* set : app->GetDataWorld()->GetChildList())
            for (GStdObject* child : set->GetChildList())
                if (const auto* column = dynamic_cast<const GColumn*>(child)) {
                    all += column->GetName() + L":";
                    for (size_t row = 0; row < column->GetCells().size(); ++row)
                        all += std::to_wstring(column->GetCells().Status(row));
                    all += L" ";
                }
        return all;
    };
    struct SRow {
        int32_t inserted; // the graph the page is given first, 0 for none
        int32_t type;     // the graph whose selection is struck out
    };
    for (const SRow row :
         {SRow{0, kTypePageGraphFFT}, SRow{198, kTypePageGraphHistogram}, SRow{0, kTypePageGraphCartesian}}) {
        SCOPED_TRACE("graph of type " + std::to_string(row.type));
        ASSERT_TRUE(OpenShown("graph/fits_and_fft.ckdx"));
        if (row.inserted != 0)
            document->GetCurrentPage()->OnInsertCommand(row.inserted, nullptr);
        Drawn();
        Select(row.type);
        const std::vector<uint32_t> graphs = document->GetCurrentPage()->GetObjectIDsOfType(row.type);
        ASSERT_FALSE(graphs.empty());
        auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(graphs.front()));
        ASSERT_NE(graph, nullptr);
        const auto [low, high] = graph->GetXAxisLimits();
        graph->SetSelectionRect(GRect(low - 1.0, 0.0, (low + high) / 2, 1.0), false);
        const std::wstring before = Markup();
        const std::wstring unstruck = statuses();
        const size_t recorded = app->GetUndoCount();
        GMenuDispatcher().Dispatch(L"Strk");
        Drawn();
        ASSERT_EQ(app->GetUndoCount(), recorded + 1);
        const std::wstring struck = statuses();
        ASSERT_NE(struck, unstruck);
        ExpectUndoAndRedoGiveBack(before, Markup());
        EXPECT_EQ(statuses(), struck) << "Redo gives back the rows struck out";
    }
}

// Hiding a data set, from its options window or from the Data menu, with a tangent box on each graph
// (whose lines lose the data set's traces): Redo gives back what the step made.
TEST_F(GuiUndoShownTest, HidingADataSetFromEitherPlaceComesBackByRedoAsItWasMade) {
    StScriptMessageBoxes boxes;
    for (const char* fixture : {"graph/fits_and_fft.ckdx"}) {
        ASSERT_TRUE(OpenShown(fixture));
        std::vector<std::wstring> names;
        for (GStdObject* child : app->GetDataWorld()->GetChildList())
            if (auto* set = dynamic_cast<GDataSet*>(child); set != nullptr && set->IsVisible())
                names.push_back(set->GetName());
        ASSERT_FALSE(names.empty()) << fixture;
        for (const std::wstring& name : names) {
            for (int way = 0; way < 2; ++way) {
                SCOPED_TRACE(std::string(fixture) + ": " + WideToUTF8String(name) +
                             (way == 0 ? " hidden from its options" : " hidden from the Data menu"));
                ASSERT_TRUE(OpenShown(fixture));
                // A tangent on each graph, whose readout loses its points with the data set.
                for (uint32_t graphID : document->GetCurrentPage()->GetGraphIDs()) {
                    document->GetCurrentPage()->SelectAll(false);
                    if (auto* graph = dynamic_cast<GUIObject*>(GetObjectByID(graphID)))
                        graph->SetSelected(true);
                    GMenuDispatcher().Dispatch(L"TgTg");
                    Delivered();
                }
                GDataWorld* world = app->GetDataWorld();
                GDataSet* set = world->GetDataSet(name);
                ASSERT_NE(set, nullptr);
                if (way == 0) {
                    StScriptDialogs dialogs([](const std::string& dialog, std::any record) {
                        if (dialog != "OSDataSetOptionsDialog")
                            return false;
                        std::any_cast<SDataSetOptions*>(record)->m_bHidden = true;
                        return true;
                    });
                    std::vector<uint32_t> ids{set->GetID()};
                    world->Message(kMsgDWEditDataSet, &ids);
                } else {
                    std::wstring hidden = name;
                    world->Message(kMsgDWHideDataSet, &hidden);
                }
                Delivered();
                ASSERT_FALSE(world->GetDataSet(name)->IsVisible());
                ExpectRedoGivesBackTheStep();
                EXPECT_FALSE(world->GetDataSet(name)->IsVisible()) << "Redo";
            }
        }
    }
}

// Renaming each data set the data browser shows from its options window, with a tangent box on each
// graph (whose lines name the columns with their data set): the lines take the new name, and Redo gives back
// what the step made.
TEST_F(GuiUndoShownTest, RenamingADataSetComesBackByRedoAsItWasMade) {
    StScriptMessageBoxes boxes;
    for (const char* fixture : {"graph/fits_and_fft.ckdx", "documents/sensor_displays/merge.ckdx"}) {
        ASSERT_TRUE(OpenShown(fixture));
        std::vector<std::wstring> names;
        for (GStdObject* child : app->GetDataWorld()->GetChildList())
            if (auto* set = dynamic_cast<GDataSet*>(child);
                set != nullptr && set->IsVisible() && set->m_bShowInDataBrowser)
                names.push_back(set->GetName());
        ASSERT_FALSE(names.empty()) << fixture;
        for (const std::wstring& name : names) {
            SCOPED_TRACE(std::string(fixture) + ": " + WideToUTF8String(name) + " renamed");
            ASSERT_TRUE(OpenShown(fixture));
            for (uint32_t graphID : document->GetCurrentPage()->GetGraphIDs()) {
                document->GetCurrentPage()->SelectAll(false);
                if (auto* graph = dynamic_cast<GUIObject*>(GetObjectByID(graphID)))
                    graph->SetSelected(true);
                GMenuDispatcher().Dispatch(L"TgTg");
                Delivered();
            }
            Drawn();
            GDataWorld* world = app->GetDataWorld();
            GDataSet* set = world->GetDataSet(name);
            ASSERT_NE(set, nullptr);
            StScriptDialogs dialogs([](const std::string& dialog, std::any record) {
                if (dialog != "OSDataSetOptionsDialog")
                    return false;
                std::any_cast<SDataSetOptions*>(record)->m_name = L"100";
                return true;
            });
            std::vector<uint32_t> ids{set->GetID()};
            world->Message(kMsgDWEditDataSet, &ids);
            Delivered();
            ASSERT_NE(world->GetDataSet(L"100"), nullptr);
            ExpectRedoGivesBackTheStep();
        }
    }
}

// A click on a new document's graph while the page predicts draws a prediction of one point; the
// graph, which waits for its first data to scale to, holds its axes while the pen is down: Undo gives
// back the graph as it scaled before, and Redo the prediction.
TEST_F(GuiUndoShownTest, APredictionClickIsUndoneWithTheGraphsScaling) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenNew());
    GMenuDispatcher().Dispatch(L"Pred");
    Drawn();
    const std::vector<uint32_t> graphs =
        document->GetCurrentPage()->GetObjectIDsOfType(kTypePageGraphCartesian);
    ASSERT_FALSE(graphs.empty());
    auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(graphs.front()));
    ASSERT_NE(graph, nullptr);
    const std::wstring before = Markup();
    const size_t recorded = app->GetUndoCount();
    ClickAt(graph->LocalToPagePoint(graph->GetDataAreaRect().GetCenter()));
    Drawn();
    ASSERT_EQ(app->GetUndoCount(), recorded + 1);
    const std::wstring after = Markup();
    ASSERT_NE(FirstMarkupDifference(before, after), "");
    ExpectUndoAndRedoGiveBack(before, after);
}

// A document saved while its second page was shown opens on its first page, the second hidden as
// every page but the current one is: a new page, and its Undo, which shows the first page again and
// hides the page it leaves, give back the document as it was opened.
TEST_F(GuiUndoShownTest, ADocumentSavedOnItsSecondPageOpensWithOnlyItsFirstShown) {
    StScriptMessageBoxes boxes;
    StScriptDialogs dialogs([](const std::string&, std::any) { return true; });
    ASSERT_TRUE(OpenNew());
    document->AddNewPage();
    Drawn();
    ASSERT_EQ(document->GetChildCount(), 2u);
    ASSERT_EQ(document->GetCurrentPageIndex(), 1u);
    const std::string path = MakeTestFolder("GuiUndoShownPages") + "/two-pages.ckdx";
    const GFileRef target(UTF8ToWideString(path));
    bool saved = false;
    document->SaveCurrentFileAs(kSavePurposeNormal, 0, &target, L"", false, &saved);
    ASSERT_TRUE(saved);
    document->SetModified(false);
    GFileRef file(UTF8ToWideString(path));
    std::wstring name;
    ASSERT_TRUE(document->OpenFile(&file, false, name, false));
    Drawn();
    ASSERT_EQ(document->GetCurrentPageIndex(), 0u);
    EXPECT_TRUE(document->GetChildAtIndex(0)->IsVisible());
    EXPECT_FALSE(document->GetChildAtIndex(1)->IsVisible());
    const std::wstring opened = Markup();
    document->AddNewPage();
    Drawn();
    ASSERT_EQ(document->GetChildCount(), 3u);
    app->DoAppUndo();
    Drawn();
    EXPECT_EQ(FirstMarkupDifference(opened, Markup()), "") << "Undo";
}

// A prediction sketched on a graph that scales itself: the graph holds its range still while the
// pen draws and scales itself again once it is lifted; Undo gives back the graph as it was before
// the sketch, still scaling itself.
TEST_F(GuiUndoShownTest, UndoOfAPredictionGivesBackTheGraphsScaling) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("graph/fits_and_fft.ckdx"));
    GPage* page = document->GetCurrentPage();
    GUIGraph2D* graph = nullptr;
    for (GUIObject* object : page->GetUIObjectList())
        if (object->GetType() == kTypePageGraphCartesian)
            graph = dynamic_cast<GUIGraph2D*>(object);
    ASSERT_NE(graph, nullptr);
    Drawn();
    const std::wstring before = Markup();
    page->Message(kMsgPagePredictOn, nullptr);
    const GRect area = graph->GetDataAreaRect();
    const GRealPoint from = graph->LocalToPagePoint(area.GetCenter());
    const GRealPoint to(from.x + 0.3, from.y - 0.2);
    GXMouseEvent press;
    press.point = from;
    press.areaName = L"GXE_Graph2DDataArea";
    graph->XMouseDown(press);
    GXMouseEvent release;
    release.point = to;
    graph->XMouseUp(release, to, from);
    Drawn();
    ASSERT_NE(FirstMarkupDifference(before, Markup()), "") << "a prediction was drawn";
    app->DoAppUndo();
    Drawn();
    EXPECT_EQ(FirstMarkupDifference(before, Markup()), "") << "Undo";
}

// A strip chart, which follows the latest data over its width and fits its Y axis, zoomed in on a
// document whose calculated columns the restore computes again: those computations, delivered after
// the restore ends, are its own work and ask for no autoscale, so Redo gives back the zoomed range.
TEST_F(GuiUndoShownTest, AZoomOnAStripChartComesBackByRedo) {
    StScriptMessageBoxes boxes;
    for (const char* fixture : {"documents/calc_columns.ckdx", "documents/import_run.ckdx"}) {
        SCOPED_TRACE(fixture);
        ASSERT_TRUE(OpenShown(fixture));
        Drawn();
        document->GetCurrentPage()->OnInsertCommand(200, nullptr);
        Drawn();
        const std::wstring before = Markup();
        Select(kTypePageGraphCartesian);
        GMenuDispatcher().Dispatch(L"Zoom");
        Drawn();
        const std::wstring after = Markup();
        ASSERT_NE(FirstMarkupDifference(before, after), "");
        ExpectUndoAndRedoGiveBack(before, after);
    }
}

// A graph copied from a document that shares this one's identity (both saved from one file) pastes
// as within the document, plotting its own columns by their IDs; this document's data set of a
// spectrum, shown by no graph, is its own data and stays, so that the graph plots its Time and Undo
// and Redo give back what the paste made.
TEST_F(GuiUndoShownTest, APastedGraphLeavesTheDocumentsSpectrumDataSetWithoutAGraph) {
    StScriptMessageBoxes boxes;
    LXClipboard clipboard;
    ASSERT_TRUE(OpenShown("documents/sensor_displays/suitability.ckdx"));
    Drawn();
    const std::vector<uint32_t> graphs =
        document->GetCurrentPage()->GetObjectIDsOfType(kTypePageGraphCartesian);
    ASSERT_EQ(graphs.size(), 2u);
    document->GetCurrentPage()->CopyObjectsToClipboard({dynamic_cast<GUIObject*>(GetObjectByID(graphs[1]))});
    ASSERT_TRUE(OpenShown("documents/fft_only.ckdx"));
    Drawn();
    GDataSet* run = FirstDataSet();
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->m_bFFT);
    const uint32_t time = run->GetColumnByName(L"Time")->GetID();
    const std::wstring before = Markup();
    document->GetCurrentPage()->PasteFromClipboard();
    Drawn();
    EXPECT_EQ(FirstDataSet(), run);
    const std::vector<uint32_t> pasted =
        document->GetCurrentPage()->GetObjectIDsOfType(kTypePageGraphCartesian);
    ASSERT_EQ(pasted.size(), 1u);
    auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(pasted.front()));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetXColumnID(), time);
    ExpectUndoAndRedoGiveBack(before, Markup());
}

// A sensor of a document whose file lacks one of the sensor's columns (cut out, as a damaged file
// opened halfway leaves it) keeps the match it read for that column; the Undo of a step that holds
// the data, which puts back the sensors' columns as the data sets are read again, gives back that
// match too.
TEST_F(GuiUndoShownTest, ASensorsMatchOfAColumnTheFileLacksComesBackByUndo) {
    StScriptMessageBoxes boxes;
    std::ifstream in(FixturePath("documents/sensors/memory_page_and_rotary.ckdx"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t id = text.find("<ID>110 </ID>");
    ASSERT_NE(id, std::string::npos);
    const size_t from = text.rfind("<DataColumn>", id);
    const size_t to = text.find("</DataColumn>", id);
    ASSERT_NE(to, std::string::npos);
    text.erase(from, to + std::strlen("</DataColumn>") - from);
    ASSERT_NE(text.find("<KDXChannelMatch0>110"), std::string::npos);
    const std::string path = MakeTestFolder("GuiUndoShownSensor") + "/without-ph.ckdx";
    std::ofstream(path, std::ios::binary) << text;
    document->SetModified(false);
    GFileRef file(UTF8ToWideString(path));
    std::wstring name;
    ASSERT_TRUE(document->OpenFile(&file, false, name, false));
    GPage* page = document->GetCurrentPage();
    page->OnInsertCommand(200, nullptr);
    Drawn();
    ASSERT_FALSE(page->GetUIObjectList().empty());
    const std::wstring before = Markup();
    ASSERT_NE(before.find(L"<KDXChannelMatch0>110\rpH</KDXChannelMatch0>"), std::wstring::npos);
    // A paste, whose undo step holds the data.
    LXClipboard clipboard;
    page->CopyObjectsToClipboard({page->GetUIObjectList().front()});
    page->PasteFromClipboard();
    Drawn();
    ExpectUndoAndRedoGiveBack(before, Markup());
}

// A meter that names a column the document no longer holds keeps the ID it was read with. Another
// document's data imported brings a column of that ID: the meter shows it at once, as Redo, which
// reads the meter back, links it, so that Redo gives back what the import made.
TEST_F(GuiUndoShownTest, AnImportGivingAMetersColumnComesBackByRedoAsItWasMade) {
    StScriptMessageBoxes boxes;
    const std::string folder = MakeTestFolder("meter-import");
    // The meter's Pressure (106) renamed to an ID the imported document's Temperature keeps (111).
    std::string bytes = ReadTestFile(FixturePath("documents/meters/digital_meter.ckdx"));
    const std::string from = "<MeterColumnID>106</MeterColumnID>";
    ASSERT_NE(bytes.find(from), std::string::npos);
    bytes.replace(bytes.find(from), from.size(), "<MeterColumnID>111</MeterColumnID>");
    const std::string path = WriteTestFile(folder + "/meter.ckdx", bytes);
    document->SetModified(false);
    GFileRef meterFile(UTF8ToWideString(path));
    std::wstring name;
    ASSERT_TRUE(document->OpenFile(&meterFile, false, name, false));
    Drawn();
    ASSERT_EQ(GetObjectByID(111), nullptr);
    const std::wstring before = Markup();
    GFileRef other(UTF8ToWideString(FixturePath("documents/sensors/temperature_and_trigger.ckdx")));
    ASSERT_FALSE(document->OnFileImportDatrionPro(0, &other, 0, true, false).dataSetIDs.empty());
    Drawn();
    auto* column = dynamic_cast<GStdObject*>(GetObjectByID(111));
    ASSERT_NE(column, nullptr);
    EXPECT_TRUE(column->IsListener(108)) << "the meter listens to the column it names";
    ExpectUndoAndRedoGiveBack(before, Markup());
}

// A gauge inserted after one with a logarithmic scale takes its scale, and its range from the graph
// of its column, whose Y axis starts at 0: the new gauge's scale starts at 1, as a logarithmic scale
// read back does, so that Redo gives back the gauge the command made.
TEST_F(GuiUndoShownTest, AGaugeInsertedAfterALogarithmicOneComesBackByRedoAsItWasMade) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown("documents/meters/log_gauge.ckdx"));
    GPage* page = document->GetCurrentPage();
    page->OnInsertCommand(197, nullptr);
    Drawn();
    const std::vector<uint32_t> graphs = page->GetObjectIDsOfType(kTypePageGraphCartesian);
    ASSERT_EQ(graphs.size(), 1u);
    auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(graphs.front()));
    ASSERT_NE(graph, nullptr);
    // The temperature, which the new gauge shows (the first gauge shows the pressure), on an axis
    // from 0.
    graph->SetYColumns({122});
    graph->mYAxis.m_Min = 0.0;
    graph->mYAxis.m_Max = 150.0;
    Drawn();
    const std::wstring before = Markup();
    page->OnInsertCommand(409, nullptr);
    Drawn();
    const std::vector<uint32_t> gauges = page->GetObjectIDsOfType(kTypePageGauge);
    ASSERT_EQ(gauges.size(), 2u);
    const std::wstring after = Markup();
    EXPECT_NE(after.find(L"<MeterLog>1</MeterLog>", after.rfind(L"<PageGauge>")), std::wstring::npos);
    ExpectUndoAndRedoGiveBack(before, after);
}
