// Graph match in a document: the target's time grid follows the collection settings the document
// was saved with (time between samples and number of samples).
#include "DocumentOpenSaveTests.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "page/graph/GUIGraphCartesian.h"

#include <cstdlib>

namespace {

TEST_F(DocumentFilesTest, GraphMatchTakesTheDocumentsSampleGrid) {
    GKDXBrain& brain = *app.application.GetKDXBrainObject();
    GDataSet* run = app.world->CreateDataSet(L"Run 1");
    run->m_bLatest = true;
    GColumn* time = run->AddNewColumn(L"Time", L"t", L"s", false, true);
    time->m_matchTag = L"Time";
    GColumn* position = run->AddNewColumn(L"Position", L"x", L"m", false, true);
    for (int i = 0; i <= 40; ++i) {
        time->AppendValue(0.25 * i);
        position->AppendValue(0.5 + 0.01 * i);
    }
    GPage* page = doc.GetCurrentPage();
    auto* graph = new GUIGraphCartesian(page);
    page->InsertObject(graph);
    graph->SetXBounds(GRect(0.5, 0.5, 6.5, 4.5));
    graph->SetXColumn(time->GetID(), true);
    graph->AddYColumn(position->GetID(), time->GetID());
    SGraphLimits limits = graph->GetAxisLimits();
    limits.m_XMin = 0;
    limits.m_XMax = 12; // room for more than the collection's samples
    graph->SetAxisLimits(limits);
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

    GDataSet* target = nullptr;
    for (GStdObject* child : app.world->GetChildList())
        if (auto* set = dynamic_cast<GDataSet*>(child); set != nullptr && set->m_bGraphMatch)
            target = set;
    ASSERT_NE(target, nullptr);
    GColumn* grid = target->GetColumnByNameWithUnits(L"Time (s)");
    ASSERT_NE(grid, nullptr);
    const std::vector<double> values = grid->GetValuesWithNANs();
    ASSERT_EQ(values.size(), 201u);
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_NEAR(values[i], 0.05 * i, 1e-9) << i;
}

} // namespace
