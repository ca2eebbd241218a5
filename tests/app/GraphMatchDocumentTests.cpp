// Graph match in a document: the target's time grid follows the collection settings the document
// was saved with (time between samples and number of samples).
#include "DocumentOpenSaveTests.h"
#include "RoundTripSupport.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "page/graph/GUIGraphCartesian.h"

#include <cstdlib>

namespace {

// A latest run of time and position plotted on the page's graph, with room for more than the
// collection's samples.
void MakePlottedRun(GDataWorld* world, GPage* page) {
    GDataSet* run = world->CreateDataSet(L"Run 1");
    run->m_bLatest = true;
    GColumn* time = run->AddNewColumn(L"Time", L"t", L"s", false, true);
    time->m_matchTag = L"Time";
    GColumn* position = run->AddNewColumn(L"Position", L"x", L"m", false, true);
    for (int i = 0; i <= 40; ++i) {
        time->AppendValue(0.25 * i);
        position->AppendValue(0.5 + 0.01 * i);
    }
    auto* graph = new GUIGraphCartesian(page);
    page->InsertObject(graph);
    graph->SetXBounds(GRect(0.5, 0.5, 6.5, 4.5));
    graph->SetXColumn(time->GetID(), true);
    graph->AddYColumn(position->GetID(), time->GetID());
    SGraphLimits limits = graph->GetAxisLimits();
    limits.m_XMin = 0;
    limits.m_XMax = 12;
    graph->SetAxisLimits(limits);
}

GDataSet* GraphMatchSet(GDataWorld* world) {
    GDataSet* target = nullptr;
    for (GStdObject* child : world->GetChildList())
        if (auto* set = dynamic_cast<GDataSet*>(child); set != nullptr && set->m_bGraphMatch)
            target = set;
    return target;
}

TEST_F(DocumentFilesTest, GraphMatchTakesTheDocumentsSampleGrid) {
    GKDXBrain& brain = *app.application.GetKDXBrainObject();
    MakePlottedRun(app.world, doc.GetCurrentPage());
    GCollectionRecord& record = brain.GetCollectionRecord();
    record.m_timeUnit = 1;
    record.SetDeltaT(0.05);
    record.m_numSamples = 201;
    record.m_bSampleAtZero = true;
    doc.SetModified(true);
    ASSERT_TRUE(SaveTo(PathOf("grid.ckdx")));

    brain.GetCollectionRecord() = GCollectionRecord();
    ASSERT_TRUE(Open(PathOf("grid.ckdx")));
    DeliverAllPendingMessages();
    std::srand(3);
    doc.GetCurrentPage()->Message(kMsgPageGraphMatch, nullptr);
    DeliverAllPendingMessages();

    GDataSet* target = GraphMatchSet(app.world);
    ASSERT_NE(target, nullptr);
    GColumn* grid = target->GetColumnByNameWithUnits(L"Time (s)");
    ASSERT_NE(grid, nullptr);
    const std::vector<double> values = grid->GetValuesWithNANs();
    ASSERT_EQ(values.size(), 201u);
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_NEAR(values[i], 0.05 * i, 1e-9) << i;
}

// The target's columns show the decimal places graph match gives them, its time in steps finer than
// them and its random trace in many more, and an opened document shows the same: before, the places
// stayed automatic and the read values raised them (to 3 for the time and 9 for the trace), so the
// document saved again wrote other places.
// A calculated column on the graph too, whose values have many places: its target is calculated as
// well and keeps the places it was given.
TEST_F(DocumentFilesTest, GraphMatchTargetsKeepTheirDecimalPlacesThroughSaveAndOpen) {
    MakePlottedRun(app.world, doc.GetCurrentPage());
    GColumn* speed =
        app.world->GetDataSet(L"Run 1")->NewColumnFromNames(L"Speed", L"v", L"m/s", L"\"Position\"/3");
    ASSERT_NE(speed, nullptr);
    auto* graph = dynamic_cast<GUIGraphCartesian*>(doc.GetCurrentPage()->GetUIObjectList().front());
    ASSERT_NE(graph, nullptr);
    graph->AddYColumn(speed->GetID(), 0);
    GCollectionRecord& record = app.application.GetKDXBrainObject()->GetCollectionRecord();
    record.m_timeUnit = 1;
    record.SetDeltaT(0.025);
    record.m_numSamples = 401;
    std::srand(5);
    doc.GetCurrentPage()->Message(kMsgPageGraphMatch, nullptr);
    DeliverAllPendingMessages();
    const auto places = [this] {
        std::vector<std::pair<std::wstring, int32_t>> found;
        if (GDataSet* target = GraphMatchSet(app.world))
            for (uint32_t id : target->GetColumnIDs(true))
                if (const GColumn* column = target->GetColumn(id))
                    found.emplace_back(column->GetName(), column->m_precision);
        return found;
    };
    const std::vector<std::pair<std::wstring, int32_t>> made = places();
    ASSERT_EQ(made,
              (std::vector<std::pair<std::wstring, int32_t>>{{L"Time", 2}, {L"Position", 3}, {L"Speed", 3}}));

    ASSERT_TRUE(SaveTo(PathOf("match.ckdx")));
    ASSERT_TRUE(Open(PathOf("match.ckdx")));
    DeliverAllPendingMessages();
    EXPECT_EQ(places(), made);
    std::filesystem::create_directories(folder + "/again");
    ASSERT_TRUE(SaveTo(PathOf("again/match.ckdx")));
    EXPECT_EQ(FirstMarkupDifference(FileText(PathOf("match.ckdx")), FileText(PathOf("again/match.ckdx"))),
              "");
}

} // namespace
