// A page holding a graph, an arrowhead and analysis boxes read from arbitrary text over a small data
// world, written, read again, laid out, autoscaled and drawn off screen; the boxes answer their
// messages and the graph the pointer (drags, cursors, tool tips, double-clicks); histogram and FFT
// graphs set up their sources, take drops of any IDs and show their legends: no crash, no hang, no
// failed internal check.

#include "FuzzSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "data/GSourceServer.h"
#include "data/SUnitConversionRequest.h"
#include "page/GPage.h"
#include "page/analysis/GUIHelperData.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataGCPeakIntegral.h"
#include "page/analysis/GUIHelperDataInterpCalc.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/analysis/GUIHelperGCPeakIntegralSummary.h"
#include "page/analysis/GUIHelperPointsTangent.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXDrawingTarget.h"
#include "page/draw/GXMouseEvent.h"
#include "page/graph/GUIGraph2D.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/graph/GUIGraphFFT.h"
#include "page/graph/GUIGraphWithBins.h"
#include "page/text/GUIArrowhead.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Draws nothing; measures each character as a tenth of a unit.
class NullTarget : public GXDrawingTarget {
public:
    void DrawPenShapes(const GXDrawingContext&, const SXPenSpec&, const std::vector<SXPenShape>&) override {}
    void PushClip(const GXDrawingContext&, const GRect&) override {}
    void PopClip(const GXDrawingContext&) override {}
    GRealPoint MeasureString(const GXDrawingContext&, const GFontSpec&, const std::wstring& text) override {
        return GRealPoint(0.1 * static_cast<double>(text.size()), 0.2);
    }
    void DrawStringInRect(const GXDrawingContext&, const GFontSpec&, const std::wstring&,
                          const GRect&) override {}
    std::shared_ptr<GXOffscreenImage>
    DrawToOffscreenImage(const GXDrawingContext& context, const GRect& bounds,
                         const std::function<void(GXDrawingContext&)>& draw) override {
        GXDrawingContext inner = context;
        const GRect local(0.0, 0.0, bounds.GetWidth(), bounds.GetHeight());
        const GRect device = context.ToDevice(bounds);
        if (local.GetWidth() > 0.0 && local.GetHeight() > 0.0 && device.GetWidth() > 0.0 &&
            device.GetHeight() > 0.0)
            inner.SetTransformation(local, GRect(0.0, 0.0, device.GetWidth(), device.GetHeight()));
        draw(inner);
        return std::make_shared<GXOffscreenImage>();
    }
    void DrawOffscreenImage(const GXDrawingContext&, const GXOffscreenImage&, const GRect&) override {}
};

GPage* ReadPage(GStdObject* document, const std::wstring& text) {
    auto* page = new GPage(document);
    document->InsertObject(page);
    std::wistringstream in(text);
    GFileIO reader(in);
    ClearObjectIDRemapping();
    if (reader.GetNextTag() == kTagPage)
        page->ReadFromFile(reader);
    ApplyObjectIDRemapping();
    return page;
}

std::wstring Write(GPage* page) {
    std::wostringstream out;
    page->WriteToXKDXStream(out);
    return out.str();
}

// Every ID the page's objects were read with, and a few that name nothing.
std::vector<uint32_t> IDsOf(GPage* page) {
    std::vector<uint32_t> ids = {0, 1, 6, 99999};
    for (GStdObject* child : page->GetChildList())
        ids.push_back(child->GetID());
    return ids;
}

void ExerciseBox(GUIHelperData* box, GXDrawingContext& context, const std::vector<uint32_t>& ids) {
    for (uint32_t id : ids) {
        ObjectIDPair pair{id, id + 1};
        box->Message(kMsgReplaceListenerID, &pair);
        std::vector<ObjectIDPair> pairs{pair};
        box->Message(kMsgHelperIDsReplaced, &pairs);
        box->Message(kMsgHelperColumnVisibility, &id);
        box->Message(kMsgHelperColumnGone, &id);
    }
    for (int32_t message : {83, 94, 209, 552})
        box->Message(message, nullptr);
    box->GetContentLines();
    box->GetRangeEndPoints(true);
    box->GetRangeEndPoints(false);
    GRealPoint end;
    box->GetEndPointForHelperLine(&end);
    box->ResizeElementAreas(context);
    box->SetXBoundsForSubordinate(context);
    box->PlaceCentredOnOwner(box->GetXBounds(), 1.0, 1.0);
    box->XDrawSubordinateData(context);
}

// A curve-fit box with the model the document named and then with the world's own model, in both
// methods: the calculation, the adjustment keys and an edit in place that cannot open here.
void ExerciseCurveFit(GUIHelperDataCurveFit* box, GXDrawingContext& context, uint32_t modelID) {
    box->mNumTrialVectors = 2; // a short search keeps each input quick
    for (uint32_t id : {box->mFunctionModelID, modelID}) {
        box->mFunctionModelID = id;
        for (int32_t method : {1, 0}) {
            box->SetFitMode(method);
            box->UpdateCalculation();
            box->mSelectedCoefficient = 0;
            for (int32_t code = 0; code <= 15; ++code)
                box->Message(kMsgCurveFitKey, &code);
            box->Message(581, nullptr);
            box->XDrawContent(context);
            box->GetSGUIHelperDataCurveFitDlgOptions();
        }
    }
}

// What each kind of analysis box computes from what a document gave it: peaks and their baselines,
// the summary over any ID list, the calculator's scans, the examine lines and the statistics.
void ExerciseAnalysisBox(GStdObject* child, GXDrawingContext& context, const std::vector<uint32_t>& ids) {
    if (auto* peak = dynamic_cast<GUIHelperDataGCPeakIntegral*>(child)) {
        peak->GetArea();
        peak->GetPeakPoint();
        peak->GetBaselineSlope();
        peak->CenterAndConstrainBounds();
        peak->XDrawContent(context);
    }
    if (auto* table = dynamic_cast<GUIHelperGCPeakIntegralSummary*>(child)) {
        table->RebuildContent();
        table->XComputeNewExtents(context);
        table->SetInitialBounds();
        table->ResizeElementAreas(context);
        table->XDraw(context);
        for (uint32_t id : ids) {
            ObjectIDPair pair{id, id + 7};
            table->Message(kMsgReplaceListenerID, &pair);
        }
        table->SetPeakIntegralIDs(ids);
        table->SetTagged(true);
    }
    if (auto* calc = dynamic_cast<GUIHelperDataInterpCalc*>(child)) {
        std::wstring text = L"{NAME} {VALUE} {UNITS}";
        calc->CalculateXFromY(&text);
        calc->CalculateYFromX(&text);
        calc->mComputeXFromY = !calc->mComputeXFromY;
        calc->UpdateCalculation();
        calc->CenterAndConstrainBounds();
        for (uint32_t id : ids)
            calc->SetCurveFitHelperID(static_cast<int32_t>(id));
        calc->UpdateCalculation();
    }
    if (auto* stats = dynamic_cast<GUIHelperDataStatistics*>(child)) {
        stats->SetUseEntireRange(!stats->UsesEntireRange());
        stats->UpdateCalculation();
        stats->CenterAndConstrainBounds();
        stats->GetJAWSText();
    }
    if (auto* readout = dynamic_cast<GUIHelperPointsTangent*>(child)) {
        for (double x : {0.5, -1e300, 1e300}) {
            readout->RebuildPointTangentStrings(x);
            readout->Message(kMsgExamineBroadcastValues, &x);
        }
        SExamineInfo info;
        info.m_SenderID = readout->GetOwnerID();
        readout->Message(kMsgExamineFromGraph, &info);
        readout->SetInitialBounds();
        readout->XDraw(context);
    }
}

void ExercisePointer(GUIGraph2D* graph, const std::vector<uint32_t>& ids) {
    static const wchar_t* const kAreas[] = {
        L"GXE_Graph2DDataArea",        L"GXE_Graph2DYAxisDropTarget", L"GXE_Graph2DRightYAxisDropTarget",
        L"GXE_Graph2DXAxisDropTarget", L"GXE_Graph2DTitle",           L""};
    for (size_t count : {size_t{0}, size_t{1}, ids.size()}) {
        SGraphDragInfo drag;
        drag.m_ObjectIDs.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(count));
        drag.m_SourceID = count == 1 ? graph->GetID() : 0;
        graph->XDragEnter(drag);
        for (const wchar_t* area : kAreas)
            graph->XDragOperationAllowedInArea(drag, area);
        graph->ClearCurrentArea();
    }
    graph->UpdateRangeHandles();
    const GRect b = graph->GetXBounds();
    for (const GRealPoint& point : {b.GetCenter(), GRealPoint(b.left, b.top), GRealPoint(-5.0, 1e9)}) {
        GXMouseEvent event;
        event.point = point;
        event.clickCount = 2;
        event.areaName = L"GXE_Graph2DDataArea";
        graph->XGetCursorType(event);
        graph->GetToolTipForArea(event);
        graph->HandleDoubleClick(event);
    }
}

// A binned graph read from the text: its source (a new one when the ID names none), drops of every
// ID, stored-run and rename messages, its options applied again, the peak line of its legend.
void ExerciseBinnedGraph(GUIGraphWithBins* graph, const std::vector<uint32_t>& ids) {
    graph->InitGraphDataSource();
    graph->MatchOutputColorsToInputs(0);
    SGraphDragInfo drag;
    drag.m_ObjectIDs = ids;
    graph->XDragPerformDropInArea(drag, L"");
    std::vector<ObjectIDPair> pairs;
    for (uint32_t id : ids)
        pairs.push_back({id, id + 1});
    graph->Message(358, &pairs);
    graph->AddNewDataObjects(ids);
    if (auto* fft = dynamic_cast<GUIGraphFFT*>(graph)) {
        fft->mShowPeakFrequency = true;
        SetSGUIGraphFFTOptions(*fft, GetSGUIGraphFFTOptions(*fft), false);
    }
    graph->GetBinLowerEdge(1.0);
    DeliverAllPendingMessages();
}

// The Cartesian graph's record read, checked and applied back, its pop-ups, its collection messages
// and the 2-D graph's messages with IDs that may name anything.
void ExerciseCartesian(GUIGraphCartesian* graph, const std::vector<uint32_t>& ids) {
    SGUIGraphCartesianMultiDlgOptions options = GetSGUIGraphCartesianMultiDlgOptions(graph);
    ValidateSGUIGraphCartesianMultiDlgOptions(options);
    SetSGUIGraphCartesianMultiDlgOptions(graph, options);
    options.m_XAxis.m_Autoscale = 4;
    options.m_XAxis.m_StripWidth = static_cast<double>(ids.size());
    SetSGUIGraphCartesianMultiDlgOptions(graph, options);
    for (int32_t axis = 0; axis < 3; ++axis) {
        const std::vector<std::wstring> names = GetPopupColumnNames(graph, axis);
        for (size_t i = 0; i + 1 < names.size() && i < 4; ++i)
            DoPopupColumnSelection(graph, GetPopupColumnNames(graph, axis), static_cast<int32_t>(i), axis);
    }
    std::vector<SLiveEntryRecord> live;
    std::vector<ObjectIDPair> pairs;
    for (uint32_t id : ids) {
        live.push_back({static_cast<double>(id), static_cast<int32_t>(id)});
        pairs.push_back({id, id + 1});
        SSensorRangeChange sensor{0.0, 100.0, -5.0, 5.0, static_cast<int32_t>(id)};
        graph->Message(kMsgCartesianSensorRange, &sensor);
        SCollectionLengthChange length{static_cast<int32_t>(id), graph->mXAxis.m_Max, 20.0};
        graph->Message(kMsgCartesianLengthChanged, &length);
        SUnitConversionRequest units;
        units.m_columnID = id;
        units.m_fromMax = static_cast<double>(id % 3);
        units.m_toMax = 100.0;
        graph->Message(kMsgGraphPrepareUnitsChange, nullptr);
        graph->Message(kMsgGraphUnitsChange, &units);
        SColumnRange range{id, 0, 3, true};
        graph->ColumnRowsChanged(&range);
        graph->Message(kMsgGraphErrorBarsChanged, GetObjectByID(id));
    }
    graph->Message(kMsgCartesianLiveEntries, &live);
    graph->Message(kMsgCartesianCollectionStopped, nullptr);
    graph->Message(kMsgCartesianInserted, nullptr);
    graph->Message(kMsgGraphStoredRun, &pairs);
    graph->Message(kMsgGraphSensorColumnsReset, nullptr);
    graph->Message(kMsgGraphRefreshPeaks, nullptr);
    graph->Message(kMsgGraphInterpolateOn, nullptr);
    graph->Message(kMsgGraphInterpolateOff, nullptr);
}

void Exercise(GPage* page, uint32_t modelID) {
    GXDrawingContext context;
    context.SetTransformation(GRect(0.0, 0.0, 8.0, 6.0), GRect(0.0, 0.0, 576.0, 432.0));
    context.SetTarget(std::make_shared<NullTarget>());
    context.SetOutputResolution(72);
    const std::vector<uint32_t> ids = IDsOf(page);
    // Boxes made on the way join the page's list and an object may go on the way (a binned graph
    // whose source lost everything): walk the IDs of a copy.
    std::vector<uint32_t> childIDs;
    for (GStdObject* each : page->GetChildList())
        childIDs.push_back(each->GetID());
    for (uint32_t childID : childIDs) {
        GStdObject* child = page->FindChildByID(childID);
        if (child == nullptr)
            continue;
        if (auto* graph = dynamic_cast<GUIGraph2D*>(child)) {
            graph->Message(kMsgGraphDocumentRead, nullptr);
            graph->ResizeElementAreas(context);
            graph->ValidateLinks();
            graph->Autoscale(6);
            graph->ZoomIn(true, true, true);
            graph->SetSelectionRect(GRect(0.0, 0.0, 1.0, 1.0), true);
            graph->mShowPoints = true;
            graph->SetExaminePosition(GRealPoint(1.0, 1.0));
            graph->BroadcastAxisState();
            graph->Message(kMsgGraphLegendOn, nullptr);
        }
        if (auto* binned = dynamic_cast<GUIGraphWithBins*>(child)) {
            ExerciseBinnedGraph(binned, ids);
            child = page->FindChildByID(childID);
            if (child == nullptr)
                continue;
        }
        if (auto* object = dynamic_cast<GUIObject*>(child))
            object->XDraw(context);
        if (auto* graph = dynamic_cast<GUIGraph2D*>(child))
            ExercisePointer(graph, ids);
        if (auto* graph = dynamic_cast<GUIGraphCartesian*>(child))
            ExerciseCartesian(graph, ids);
        if (auto* box = dynamic_cast<GUIHelperData*>(child))
            ExerciseBox(box, context, ids);
        if (auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(child))
            ExerciseCurveFit(fit, context, modelID);
        ExerciseAnalysisBox(child, context, ids);
    }
    // The clean-up the changes asked for, then the redraw of whatever is left.
    DeliverAllPendingMessages();
    const std::vector<GStdObject*> left = page->GetChildList();
    for (GStdObject* child : left)
        if (auto* object = dynamic_cast<GUIObject*>(child))
            object->XDraw(context);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    // The program's strings, read once: a key looked up without them is traced as missing every time.
    static GStdObject* application = [] {
        FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
        return new GStdObject(kTypeAppBrain, nullptr);
    }();
    FuzzAbortOnFailedAssertions();
    auto world = std::make_unique<GDataWorld>(application);
    auto server = std::make_unique<GSourceServer>(application);
    GDataSet* set = world->CreateDataSet(L"Run 1");
    for (int c = 0; c < 3; ++c) {
        auto* column = new GColumn(set);
        column->SetName(L"C" + std::to_wstring(c), false);
        for (int row = 0; row < 6; ++row)
            column->AppendValue(c == 0 ? row : (row - 2) * (c + 1.5));
        set->InsertObject(column);
    }
    // A model in the hidden curve-fit data set for the boxes to fit.
    GDataSet* fits = GetOrCreateCurveFitDataSet();
    GFunctionModel* model = fits != nullptr ? fits->AddNewFunctionModel(L"Fit") : nullptr;
    if (model != nullptr)
        model->SetModelType(11, 1, L"x");
    const uint32_t modelID = model != nullptr ? model->GetID() : 0;
    auto document = std::make_unique<GStdObject>(kTypeDocument, application);

    const std::wstring text = UTF8ToWideString(std::string(reinterpret_cast<const char*>(data), size));
    GPage* page = ReadPage(document.get(), text);
    Exercise(page, modelID);
    const std::wstring first = Write(page);
    Exercise(ReadPage(document.get(), first), modelID);
    document.reset();
    server.reset();
    world.reset();
    ClearPendingMessages();
    return 0;
}
