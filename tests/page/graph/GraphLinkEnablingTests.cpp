// The page's Link command (X axes) is offered when two of the graphs it would link plot against base
// columns of the same name: the selected graphs, or every graph when none is selected.
#include "graph/GraphTestSupport.h"

#include "TestSupport.h"

#include "page/GPageMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(GraphLinkEnablingTest, LinkNeedsTwoAffectedGraphsOnBaseColumnsOfOneName) {
    struct SCase {
        const char* name;
        std::vector<const wchar_t*> baseNames; // one graph each
        std::vector<bool> selected;
        bool allowed;
    } const cases[] = {
        {"two graphs of Time, none selected", {L"Time", L"Time"}, {false, false}, true},
        {"two graphs of Time, both selected", {L"Time", L"Time"}, {true, true}, true},
        {"only one of them selected", {L"Time", L"Time"}, {true, false}, false},
        {"Time and Distance", {L"Time", L"Distance"}, {false, false}, false},
        {"one graph", {L"Time"}, {false}, false},
        {"the pair among three, the third selected with them",
         {L"Time", L"Distance", L"Time"},
         {true, true, true},
         true},
        {"the pair among three, the odd one and one of the pair selected",
         {L"Time", L"Distance", L"Time"},
         {true, true, false},
         false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        GraphWorld world;
        for (size_t i = 0; i < c.baseNames.size(); ++i) {
            // Each graph plots a run of its own against a column named as the case says.
            GDataSet* set = world.AddDataSet(L"Run " + std::to_wstring(i + 1), i == 0);
            GColumn* base = world.AddColumn(set, c.baseNames[i], L"s", Ramp(3));
            GColumn* y = world.AddColumn(set, L"Y" + std::to_wstring(i), L"m", Ramp(3));
            GUIGraphCartesian* graph = world.AddGraph();
            graph->SetXColumn(base->GetID(), false);
            graph->AddYColumn(y->GetID(), 0);
            graph->SetSelected(c.selected[i]);
        }
        EXPECT_EQ(world.Page().Page()->IsEnabledForMessage(kMsgPageXLink), c.allowed);
    }
}
