// Page-object markup pasted into a whole document: a copied curve-fit box comes back with a model of
// its own, named by its new ID.
#include "DocumentTestSupport.h"

#include "app/GApplicationBrain.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GFunctionModel.h"
#include "page/GPage.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/graph/GUIGraphCartesian.h"

#include <gtest/gtest.h>

TEST(PagePasteDocumentTest, APastedCurveFitBoxFitsIntoAModelOfItsOwn) {
    STestApplication app;
    GPage* page = GetCurrentPage(true);
    ASSERT_NE(page, nullptr);
    GDataSet* set = app.world->CreateDataSet(L"Run 1");
    GColumn* x = set->AddNewColumn(L"Time", L"t", L"s", false, true);
    GColumn* y = set->AddNewColumn(L"Position", L"x", L"m", false, true);
    for (int i = 0; i < 5; ++i) {
        x->AppendValue(i);
        y->AppendValue(2.0 * i + 0.5);
    }
    auto* graph = new GUIGraphCartesian(page);
    page->InsertObject(graph);
    graph->SetXBounds(GRect(1.0, 1.0, 6.0, 5.0));
    graph->SetXColumn(x->GetID(), true);
    graph->AddYColumn(y->GetID(), 0);
    auto* box = new GUIHelperDataCurveFit(page);
    page->InsertObject(box);
    graph->AddHelperDataObjectWithOffset(box, y->GetID());
    GFunctionModel* model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
    model->SetModelType(1, 1, L"t"); // a line
    model->SetCoefficients({2.0, 0.5});
    box->mFunctionModelID = model->GetID();

    page->CopyObjectsToClipboard({graph, box});
    page->PasteFromClipboard();
    GUIHelperDataCurveFit* pasted = nullptr;
    for (GUIObject* object : page->GetUIObjectList())
        if (object != box && object->IsSelected())
            if (auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(object))
                pasted = fit;
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pasted->GetModel(), nullptr);
    EXPECT_NE(pasted->GetModel(), model);
    EXPECT_EQ(pasted->GetModel()->GetCoefficients(), model->GetCoefficients());
    EXPECT_EQ(box->GetModel(), model);
    ClearPageClipboard();
}
