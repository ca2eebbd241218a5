#pragma once
// A graph of one trace for the analysis-box tests, and the shaded areas such a graph draws, recorded.

#include "graph/GraphTestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectRegistry.h"
#include "core/GXColor.h"
#include "page/GPage.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A graph of one trace, with boxes added to it as the graph's analysis commands add them.
struct AnalysisWorld {
    AnalysisWorld(const std::vector<double>& xs, const std::vector<double>& ys,
                  const std::wstring& xUnits = L"s", const std::wstring& yUnits = L"m") {
        run = world.AddDataSet(L"Run 1");
        x = world.AddColumn(run, L"Time", xUnits, xs);
        y = world.AddColumn(run, L"Position", yUnits, ys);
        graph = world.AddGraph(GRect(0.5, 0.5, 6.5, 4.5));
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        world.LayOut(graph);
    }
    template <class Box> Box* Add(double from, double to, bool entire = false) {
        auto* box = new Box(world.Page().Page());
        world.Page().Page()->InsertObject(box);
        box->SetUseEntireRange(entire);
        graph->AddHelperDataObjectWithOffset(box, y->GetID());
        box->SetRangeAndTrace(from, to, y->GetID());
        return box;
    }
    std::wstring Write() {
        std::wostringstream out;
        world.Page().Page()->WriteToXKDXStream(out);
        return out.str();
    }
    // The page's objects deleted, then read back from the text (the columns stay).
    void ReadBack(const std::wstring& text) {
        GPage* page = world.Page().Page();
        for (GUIObject* object : page->GetUIObjectList())
            object->SetTagged(true);
        page->DeleteAllChildren();
        std::wistringstream in(text);
        GFileIO reader(in);
        ClearObjectIDRemapping();
        ASSERT_EQ(reader.GetNextTag(), kTagPage);
        page->ReadFromFile(reader);
        ApplyObjectIDRemapping();
    }
    template <class T> std::vector<T*> All() {
        std::vector<T*> found;
        for (GStdObject* child : world.Page().Page()->GetChildList())
            if (auto* object = dynamic_cast<T*>(child))
                found.push_back(object);
        return found;
    }

    GraphWorld world;
    GDataSet* run = nullptr;
    GColumn* x = nullptr;
    GColumn* y = nullptr;
    GUIGraph2D* graph = nullptr;
};

// The polygons and peak separators the graph's shaded areas draw on an 8 x 6 inch recording.
struct SShadedDrawing {
    std::vector<std::pair<SXPenSpec, std::vector<GRealPoint>>> polygons; // device units
    size_t separators = 0;                                               // dark grey lines
};

inline SShadedDrawing DrawShadedAreas(GraphWorld& world, GUIGraph2D* graph) {
    auto& target = world.Target();
    target->Clear();
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0);
    graph->XDrawIntegralAreas(context);
    SShadedDrawing drawing;
    for (const SRecordedDrawing& op : target->Pens())
        for (const SXPenShape& shape : op.shapes) {
            if (shape.kind == SXPenShape::kPolygon)
                drawing.polygons.emplace_back(op.pen, shape.points);
            else if (shape.kind == SXPenShape::kPolyline &&
                     AreColorsEqual(op.pen.lineColor, GetStandardColor(44)))
                ++drawing.separators;
        }
    return drawing;
}
