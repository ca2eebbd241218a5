#pragma once
// A page with a data world for the graph tests: data sets with named columns, Cartesian graphs laid
// out on a recording context, and a listener that copies the axis messages a graph broadcasts.

#include "PageTestSupport.h"
#include "RecordingDrawingTarget.h"

#include "core/GObjectTypes.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/graph/GUIGraph2D.h"
#include "page/graph/GUIGraphCartesian.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Copies the data of messages 254 to 256 and 552 as they arrive.
class AxisMessageListener : public GStdObject {
public:
    AxisMessageListener() : GStdObject(kTypeTimerMessageObj, nullptr) {
        GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
    }
    int32_t Message(int32_t messageID, void* data) override {
        fMessages.push_back(messageID);
        if (messageID == kMsgGraphRangeChange && data != nullptr)
            fRanges.push_back(*static_cast<SGraphRangeChange*>(data));
        if ((messageID == kMsgGraphLogChange || messageID == kMsgGraphAutoscaleChange) && data != nullptr)
            fAxes.push_back(*static_cast<SGraphAxisChange*>(data));
        return 0;
    }
    int Count(int32_t messageID) const {
        int n = 0;
        for (int32_t id : fMessages)
            n += id == messageID;
        return n;
    }
    void Clear() {
        fMessages.clear();
        fRanges.clear();
        fAxes.clear();
    }
    std::vector<int32_t> fMessages;
    std::vector<SGraphRangeChange> fRanges;
    std::vector<SGraphAxisChange> fAxes;
};

// The application object for graph tests: records the messages it is sent, with a copy of the rows
// a selection sends (message 123) and of the data browser's selection exchange, and passes units switches
// (329, 328) on to the pages.
class GraphApplication : public GStdObject {
public:
    GraphApplication() : GStdObject(kTypeAppBrain, nullptr) {}
    int32_t Message(int32_t messageID, void* data) override {
        fMessages.push_back(messageID);
        if (messageID == kMsgGraphSelectedRows && data != nullptr)
            fSelectedRows.push_back(*static_cast<SSelectedRows*>(data));
        // The data browser's selection exchange: whether a record came, and a copy of each handed
        // back.
        if (messageID == kMsgAppGetSelection || messageID == kMsgAppSetSelection) {
            fSelectionExchanges.emplace_back(messageID, data != nullptr);
            if (messageID == kMsgAppSetSelection && data != nullptr)
                fSelectionsHandedBack.push_back(*static_cast<SDataBrowserSelection*>(data));
        }
        // A units switch reaches every page object, as the application passes it on.
        if (messageID == kMsgGraphUnitsChange || messageID == kMsgGraphPrepareUnitsChange)
            for (GStdObject* page : fPages)
                page->Message(messageID, data);
        return GStdObject::Message(messageID, data);
    }
    int Count(int32_t messageID) const {
        int n = 0;
        for (int32_t id : fMessages)
            n += id == messageID;
        return n;
    }
    std::vector<int32_t> fMessages;
    std::vector<SSelectedRows> fSelectedRows;
    std::vector<std::pair<int32_t, bool>> fSelectionExchanges;
    std::vector<SDataBrowserSelection> fSelectionsHandedBack;
    std::vector<GStdObject*> fPages;
};

// The world of a graph test: the application, a data world, a document with one 8 by 6 page that a
// test page host answers as the current one.
using GraphPageWorld = PageWorldOf<GraphApplication>;

class GraphWorld {
public:
    GraphWorld() {
        fData = new GDataWorld(&fPage.App());
        fPage.App().InsertObject(fData);
        fPage.App().fPages.push_back(fPage.Page());
        fTarget = std::make_shared<RecordingDrawingTarget>();
    }

    GDataSet* AddDataSet(const std::wstring& name, bool latest = false) {
        GDataSet* set = fData->CreateDataSet(name);
        set->m_bLatest = latest;
        return set;
    }
    // A column of numbers; NaN makes a blank row.
    GColumn* AddColumn(GDataSet* set, const std::wstring& name, const std::wstring& units,
                       const std::vector<double>& values) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        column->SetUnits(units);
        for (double x : values) {
            if (std::isnan(x))
                column->AppendEmptyNumber();
            else
                column->AppendValue(x);
        }
        set->InsertObject(column);
        return column;
    }
    // A Cartesian graph on the page, laid out (its axes have their rectangles).
    GUIGraphCartesian* AddGraph(const GRect& bounds = GRect(0.5, 0.5, 6.5, 4.5)) {
        auto* graph = fPage.Add<GUIGraphCartesian>(bounds);
        LayOut(graph);
        return graph;
    }
    // A graph that has never been laid out.
    GUIGraphCartesian* AddGraphWithoutLayout(const GRect& bounds = GRect(0.5, 0.5, 6.5, 4.5)) {
        return fPage.Add<GUIGraphCartesian>(bounds);
    }
    void LayOut(GUIGraph2D* graph) {
        GXDrawingContext context = MakeRecordingContext(fTarget, 8.0, 6.0);
        graph->ResizeElementAreas(context);
    }
    GDataWorld* Data() const { return fData; }
    GraphPageWorld& Page() { return fPage; }
    std::shared_ptr<RecordingDrawingTarget>& Target() { return fTarget; }

private:
    GraphPageWorld fPage;
    GDataWorld* fData = nullptr;
    std::shared_ptr<RecordingDrawingTarget> fTarget;
};

inline std::vector<double> Ramp(int n, double start = 0.0, double step = 1.0) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i)
        values.push_back(start + step * i);
    return values;
}
