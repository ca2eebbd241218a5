// What the graph's curve-fit command does with the box its dialog hands back: the box takes its place
// on the graph before it is coloured, so nothing reports a box without its graph.
#include "graph/GraphTestSupport.h"

#include "TestSupport.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GXColor.h"
#include "data/GDataSet.h"
#include "data/GFunctionModel.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/SCurveFitDlgRecord.h"
#include "page/graph/GUIGraph2D.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

namespace {

// Runs the command once with the fit shown and once without. A scripted dialog answer builds the
// box, and the test then looks it up by ID to see whether it stayed on the graph or was deleted.
TEST(CurveFitCommandTest, TheConfirmedBoxIsColouredOnItsGraphOrDropped) {
    for (const bool show : {true, false}) {
        SCOPED_TRACE(show ? "shown" : "not shown");
        GraphWorld world;
        GDataSet* set = world.AddDataSet(L"Run 1");
        GColumn* x = world.AddColumn(set, L"Time", L"s", {0, 1, 2, 3, 4});
        GColumn* y = world.AddColumn(set, L"Position", L"m", {1, 3, 5, 7, 9});
        GUIGraph2D* graph = world.AddGraph();
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);

        // The ID is kept instead of the pointer because the box may be gone by the time it is
        // checked; a lookup by ID can then give null where a pointer would dangle.
        uint32_t boxID = 0;
        StScriptDialogs script([&](const std::string&, std::any record) {
            auto* request = std::any_cast<SCurveFitDlgRecord*>(record);
            GPage* page = world.Page().Page();
            auto* box = new GUIHelperDataCurveFit(page);
            page->InsertObject(box);
            GFunctionModel* model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
            model->SetModelType(1, 1, L"t");
            box->mFunctionModelID = model->GetID();
            // Confirming a box without a valid fit counts as a cancel, so without this flag the
            // shown case would lose its box too.
            box->mFitValid = true;
            request->m_box = box;
            request->m_bShowCurveFit = show;
            boxID = box->GetID();
            return true;
        });
        // Capturing has to start before the command runs, since the search below covers what is
        // reported during it.
        TraceCapture traces;
        // The command answers 1 in both cases, so the result alone does not tell whether the box
        // was kept.
        EXPECT_EQ(graph->Message(kMsgGraphCurveFit, nullptr), 1);
        EXPECT_EQ(traces.Text().find(L"without its graph"), std::wstring::npos)
            << WideToUTF8String(traces.Text());
        DeliverAllPendingMessages(); // a dropped box deletes itself through the queue
        auto* box = dynamic_cast<GUIHelperDataCurveFit*>(GetObjectByID(boxID));
        if (!show) {
            EXPECT_EQ(box, nullptr);
            continue;
        }
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetOwnerID(), graph->GetID());
        const GXColor black = GetStandardColor(46);
        // The loop's list dereferences the model, so a null one must end the test here.
        ASSERT_NE(box->GetModel(), nullptr);
        for (const GXColor& color : {box->GetTextStyle().m_color, box->GetModel()->m_color}) {
            EXPECT_EQ(color.red, black.red);
            EXPECT_EQ(color.green, black.green);
            EXPECT_EQ(color.blue, black.blue);
        }
    }
}

} // namespace
