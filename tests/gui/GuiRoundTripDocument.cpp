// The document the round-trip tests make in the window.
#include "GuiRoundTripDocument.h"

#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "page/GPage.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/graph/GUIGraph2D.h"

#include <cmath>
#include <string>
#include <vector>

bool MakeRunWithFitsAndAnFFTGraph(GPage* page, GDataWorld* world) {
    if (page == nullptr || world == nullptr)
        return false;
    GUIGraph2D* graph = nullptr;
    for (GStdObject* child : page->GetChildList())
        if (auto* found = dynamic_cast<GUIGraph2D*>(child); found != nullptr && graph == nullptr)
            graph = found;
    if (graph == nullptr)
        graph = dynamic_cast<GUIGraph2D*>(page->FindChildByID(page->CreateNewUIObject(197, nullptr)));
    if (graph == nullptr)
        return false;

    GDataSet* set = world->CreateDataSet(L"Run 1");
    auto* time = new GColumn(set);
    time->SetName(L"Time", false);
    time->SetUnits(L"s");
    time->m_shortName = L"t";
    auto* position = new GColumn(set);
    position->SetName(L"Position", false);
    position->SetUnits(L"m");
    for (int i = 0; i < 48; ++i) {
        const double t = 0.2 * i;
        time->AppendValue(t);
        position->AppendValue(3.0 + 2.0 * std::sin(2 * M_PI * 0.8 * t) + 0.1 * t * t - 0.003 * t * t * t);
    }
    set->AddColumn(time, false);
    set->AddColumn(position, false);
    graph->ClearAxisColumnLists();
    graph->SetXColumn(time->GetID(), true);
    graph->AddYColumn(position->GetID(), 0);

    for (bool offset : {false, true}) {
        auto* box = new GUIHelperDataCurveFit(page);
        page->InsertObject(box);
        graph->AddHelperDataObjectWithOffset(box, position->GetID());
        box->SetUseEntireRange(true);
        box->InitializeFit(offset ? L"IDSX_EQ4" : L"IDSX_EQ3", offset ? 3 : 2,
                           "MakeRunWithFitsAndAnFFTGraph");
        GFunctionModel* model = box->GetModel();
        if (model == nullptr)
            return false;
        if (offset) {
            // As the curve-fit window sets a time offset: the model named with (t-t0), then fitted.
            model->SetTimeOffset(true, 0.4);
            model->SetName(model->GetEquationString(true, true), true);
            box->UpdateCalculation();
        }
    }
    return page->CreateNewUIObject(199, nullptr) != 0; // the FFT graph of the run
}

bool MovePositionPoint(GDataWorld* world) {
    const std::vector<uint32_t> ids =
        world != nullptr ? world->FindColumnsByName(L"Position") : std::vector<uint32_t>();
    auto* position = ids.empty() ? nullptr : GetColumnFromID(ids.front());
    if (position == nullptr)
        return false;
    const uint32_t row = position->GetNumRows() / 2;
    double value = 0;
    if (!position->GetValue(row, value, true))
        return false;
    // As a cell typed in the table: the value, then the word that the column's data changed, and the
    // column's news to its graphs, which recalculate their boxes.
    position->SetCellFromTypedText(row, std::to_wstring(value + 0.5));
    position->Broadcast(kMsgColumnDataChanged, position);
    position->Broadcast(kMsgObjectRead, position);
    return true;
}
