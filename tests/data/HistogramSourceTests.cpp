// The histogram source: bins from the owning graph, recomputation after edits, its output columns and
// deleting inputs.
#include "DerivedSourceTestWorld.h"

#include "data/GHistogramSource.h"

#include <cmath>

namespace {

using IDs = std::vector<uint32_t>;

TEST_F(DerivedSourceTest, BinsFollowTheOwningGraph) {
    struct Case {
        double size;
        double divide;
        std::vector<double> centres;
    };
    // Size 1 with divide 0 puts edges on whole numbers, so the value 0 falls in the bin centred on
    // 0.5. Divide 0.5 moves the edges to the halves and the centres to 0, 1, 2 and so on. A
    // negative size acts as its absolute value. Size 0 gives no bins, and neither does 1e-6, which
    // would need about ten million.
    const Case cases[] = {
        {1, 0, {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5}},
        {1, 0.5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {-1, 0, {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5}},
        {0, 0, {}},
        {1e-6, 0, {}},
    };
    GColumn* input = Column(L"Count", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, L"N");
    GHistogramSource source(nullptr);
    TestBinGraph graph(kTypePageGraphHistogram);
    // The source takes its bin settings from the graph that listens to it, so the graph must be
    // added before anything is binned.
    source.AddListener(graph.GetID());
    std::vector<uint32_t> inputs{input->GetID()};
    source.Message(500, &inputs);
    ASSERT_EQ(source.GetOutputIDs().size(), 2u);
    for (const Case& c : cases) {
        graph.binSize = c.size;
        graph.binDivide = c.divide;
        DeliverAllPendingMessages();
        // The settings were changed directly in the graph's fields, so the recomputation is asked
        // for explicitly.
        source.FilterData(nullptr);
        EXPECT_EQ(Values(source.GetOutputIDs()[0]), c.centres) << c.size << " " << c.divide;
        EXPECT_EQ(Values(source.GetOutputIDs()[1]), std::vector<double>(c.centres.size(), 1.0));
    }
}

TEST_F(DerivedSourceTest, HistogramFollowsEditsAndItsBinsKeepTheInputsUnitsButNotItsCounts) {
    GColumn* input = Column(L"Mass", {1, 1, 2}, L"g");
    input->m_shortName = L"m";
    GHistogramSource source(nullptr);
    TestBinGraph graph(kTypePageGraphHistogram);
    source.AddListener(graph.GetID());
    source.AddDataObjectInputs({input->GetID(), input->GetID()});
    source.AddDataObjectInputs({input->GetID()});
    ASSERT_EQ(source.GetOutputIDs().size(), 2u) << "an input already held makes no new columns";
    DeliverAllPendingMessages();
    auto* bins = dynamic_cast<GColumn*>(GetObjectByID(source.GetOutputIDs()[0]));
    auto* counts = dynamic_cast<GColumn*>(GetObjectByID(source.GetOutputIDs()[1]));
    ASSERT_TRUE(bins && counts);
    EXPECT_EQ(bins->m_name, L"Mass - " + GetStringByKey(L"IDSX_BIN"));
    EXPECT_EQ(counts->m_shortName, L"m-" + GetStringByKey(L"IDSX_HIST"));
    EXPECT_EQ(bins->GetUnits(), L"g");
    EXPECT_EQ(counts->GetUnits(), L"") << "a count has no unit";
    EXPECT_TRUE(counts->m_bProtected);
    EXPECT_TRUE(dynamic_cast<GDataSet*>(bins->GetParent())->m_bHistogram);
    // The values 1, 1 and 2 fall in bins of width 1 centred on 1.5 and 2.5, which hold two and
    // one.
    EXPECT_EQ(counts->GetValuesWithNANs(), (std::vector<double>{2, 1}));

    input->AppendValue(2);
    input->AppendValue(4);
    // No pending messages are delivered before the checks, so the broadcast itself must bring the
    // outputs up to date. The data is now 1, 1, 2, 2, 4, and the empty bin at 3.5 keeps its row
    // with a count of 0.
    input->Broadcast(kMsgColumnDataChanged, input);
    EXPECT_EQ(bins->GetValuesWithNANs(), (std::vector<double>{1.5, 2.5, 3.5, 4.5}));
    EXPECT_EQ(counts->GetValuesWithNANs(), (std::vector<double>{2, 2, 0, 1}));
}

TEST_F(DerivedSourceTest, WithoutAGraphOrAfterDeletionNothingIsBinned) {
    GColumn* first = Column(L"A", {1, 2});
    GColumn* second = Column(L"B", {3, 4});
    GHistogramSource source(nullptr);
    // Without a listening graph the bin size is NaN. The output columns are still made, but they
    // stay empty.
    EXPECT_TRUE(std::isnan(source.GetBinSize()));
    source.AddDataObjectInputs({first->GetID(), second->GetID()});
    DeliverAllPendingMessages();
    // Outputs come in pairs in input order: 0 and 1 belong to the first column, 2 and 3 to the
    // second. The copy keeps the old IDs for comparison after the removal.
    const IDs outputs = source.GetOutputIDs();
    ASSERT_EQ(outputs.size(), 4u);
    EXPECT_TRUE(Values(outputs[0]).empty());
    // Only the source is told of the deletion. It must drop that input and its pair of outputs,
    // while the second pair keeps its IDs so that whatever refers to them still works.
    source.DependentObjectDeleted(first->GetID());
    DeliverAllPendingMessages();
    EXPECT_EQ(source.GetInputIDs(), IDs{second->GetID()});
    EXPECT_EQ(source.GetOutputIDs(), (IDs{outputs[2], outputs[3]}));
    EXPECT_EQ(GetObjectByID(outputs[0]), nullptr);
    EXPECT_EQ(source.GetOutputIDsForInputs({second->GetID()}), (IDs{outputs[2], outputs[3]}));
}

} // namespace
