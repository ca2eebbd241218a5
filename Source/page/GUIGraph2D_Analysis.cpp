// The analyses started from a 2-D graph: which commands it enables, what each does, the analysis
// boxes made for chosen columns, the interpolation calculator, the peak integration and the
// prediction column of a sketched prediction.
#include "page/GUIGraph2D.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SSelectNamesDlgOptions.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GPageObjectFactory.h"
#include "page/GUIHelperData.h"
#include "page/GUIHelperDataCurveFit.h"
#include "page/GUIHelperDataInterpCalc.h"

namespace {

constexpr uint32_t kAnalysisHelpTopic = 28;

// The select-names texts for a kind of box.
std::pair<const wchar_t*, const wchar_t*> SelectTexts(int32_t letter) {
    switch (letter) {
    case kTypePageHelperDataStatistics:
        return {L"IDSX_SELECT_STATISTICS_COLUMNS", L"IDSX_SELECT_STATISTICS_COLUMNS_INSTRUCTIONS"};
    case kTypePageHelperDataIntegral:
        return {L"IDSX_SELECT_INTEGRAL_COLUMNS", L"IDSX_SELECT_INTEGRAL_COLUMNS_INSTRUCTIONS"};
    case kTypePageHelperDataCurveFit:
        // The linear-fit texts serve the curve-fit letter because the linear-fit command is what
        // asks CreateNewHelperData for that kind of box.
        return {L"IDSX_SELECT_LINEARFIT_COLUMNS", L"IDSX_SELECT_LINEARFIT_COLUMNS_INSTRUCTIONS"};
    default:
        return {L"IDSX_SELECT_COLUMNS", L"IDSX_SELECT_COLUMNS_INSTRUCTIONS"};
    }
}

// The run is judged by the data set that is the column's parent. An ID that names nothing, or a
// parent that is no data set, answers false.
bool IsLatestRunColumn(uint32_t id) {
    GStdObject* column = GetObjectByID(id);
    auto* set = column != nullptr ? dynamic_cast<GDataSet*>(column->GetParent()) : nullptr;
    return set != nullptr && set->m_bLatest;
}

} // namespace

bool GUIGraph2D::IsEnabledForMessage(int32_t messageID) {
    const bool columnTrace = !GetPlottedColumns(false).empty();
    switch (messageID) {
    case kMsgGraphStrike:
    case kMsgGraphRestore:
        return mHasSelection;
    case kMsgGraphExamineOn:
    case kMsgGraphIntegral:
    case kMsgGraphPeakIntegration:
    case kMsgGraphStatistics:
    case kMsgGraphLinearFit:
    case 226:
    case 227:
    case kMsgGraphInterpolateOn:
        return columnTrace;
    case kMsgGraphTangentOn:
        return CanShowTangent() && columnTrace;
    case kMsgGraphInterpCalc:
        return !GetFunctionModelTraceIDs().empty();
    case kMsgGraphZoomIn:
        // With false as its first argument ZoomIn serves as the test for the menu; Message passes
        // true there to carry the zoom out.
        return ZoomIn(false, true, true);
    case kMsgGraphZoomOut:
        return true;
    default:
        return GUIGraph::IsEnabledForMessage(messageID);
    }
}

// Commands that leave the switch by break share the redraw at the end. Peak integration returns
// its own answer directly, and an unknown command returns 0 without a redraw.
int32_t GUIGraph2D::DoAnalysisCommand(int32_t messageID) {
    switch (messageID) {
    case kMsgGraphExamineOn:
    case kMsgGraphExamineOff:
        mShowPoints = messageID == kMsgGraphExamineOn;
        CreateOrDestroyPointsTangent();
        break;
    case kMsgGraphTangentOn:
        // Tested again here because Message routes the command without asking IsEnabledForMessage
        // first.
        if (CanShowTangent()) {
            mShowTangent = true;
            CreateOrDestroyPointsTangent();
        }
        break;
    case kMsgGraphTangentOff:
        mShowTangent = false;
        CreateOrDestroyPointsTangent();
        break;
    case kMsgGraphIntegral:
        CreateNewHelperData(kTypePageHelperDataIntegral);
        break;
    case kMsgGraphPeakIntegration:
        return DoGCPeakIntegration();
    case kMsgGraphInterpCalc:
        CreateNewInterpCalc();
        break;
    case kMsgGraphStatistics:
        CreateNewHelperData(kTypePageHelperDataStatistics);
        break;
    case kMsgGraphLinearFit:
        // A linear fit starts as an ordinary curve-fit box: the boxes are made and attached first,
        // then each is found by its ID and set up as a linear fit.
        for (uint32_t id : CreateNewHelperData(kTypePageHelperDataCurveFit))
            if (auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(GetObjectByID(id)))
                fit->InitializeLinearFit();
        break;
    default:
        return 0;
    }
    Invalidate();
    return 0;
}

// Makes one box per chosen column and answers the IDs of the boxes made. The answer is empty when
// the graph has no candidate column, the dialog is cancelled, or there is no data world or current
// page.
std::vector<uint32_t> GUIGraph2D::CreateNewHelperData(int32_t typeLetter) {
    std::vector<uint32_t> created;
    const std::vector<uint32_t> candidates = GetYDataColumnIDs(false);
    if (candidates.empty())
        return created;
    std::vector<std::wstring> chosen;
    // With a single candidate there is nothing to choose, so the dialog is skipped.
    if (candidates.size() == 1) {
        if (auto* column = GetGraphColumn(candidates.front()))
            chosen.push_back(column->GetFullName());
    } else {
        SSelectNamesDlgOptions request;
        for (uint32_t id : candidates)
            if (auto* column = GetGraphColumn(id))
                request.m_names.push_back(column->GetFullName());
        // Preselects by position the columns of data sets marked latest. Of three columns whose
        // second and third belong to such a set, positions 1 and 2 are marked.
        for (size_t k = 0; k < candidates.size(); ++k)
            if (IsLatestRunColumn(candidates[k]))
                request.m_chosen.push_back(static_cast<int32_t>(k));
        // Without a column from a latest set the first entry is marked, so the dialog does not
        // open with nothing chosen.
        if (request.m_chosen.empty())
            request.m_chosen.push_back(0);
        request.m_helpTopic = kAnalysisHelpTopic;
        request.m_bSingleChoice = false;
        const auto texts = SelectTexts(typeLetter);
        request.m_title = GetStringByKey(texts.first);
        request.m_instructions = GetStringByKey(texts.second);
        if (!OSSelectNamesDialog(request))
            return created;
        // The field serves both ways: it goes in as the list of names on offer and is read back as
        // the names chosen.
        chosen = request.m_names;
    }
    GDataWorld* world = GetGraphDataWorld();
    GPage* page = GetHostCurrentPage();
    if (world == nullptr || page == nullptr)
        return created;
    for (const std::wstring& name : chosen) {
        GKRXData* column = world->GetDataObjectFromQualifiedName(name);
        // A name that no longer finds its column is passed over, and the remaining names still get
        // their boxes.
        if (column == nullptr)
            continue;
        auto* box = dynamic_cast<GUIHelperData*>(CreateObjectOfType(typeLetter, page));
        if (!GASSERT(box != nullptr, L""))
            continue;
        // The box joins the page before the graph attaches and places it; CreateNewInterpCalc
        // keeps the same order.
        page->InsertObject(box);
        AddHelperDataObjectWithOffset(box, column->GetID());
        created.push_back(box->GetID());
    }
    return created;
}

// Does nothing when the graph has no curve-fit box among its subordinates or no page is current.
// With several fits the first one listed is used.
void GUIGraph2D::CreateNewInterpCalc() {
    const std::vector<GUIObject*> fits = GetSubordinateObjects(kTypePageHelperDataCurveFit);
    auto* fit = fits.empty() ? nullptr : dynamic_cast<GUIHelperData*>(fits.front());
    GPage* page = GetHostCurrentPage();
    if (fit == nullptr || page == nullptr)
        return;
    // The calculator is bound to the first fit and its range; a cancelled dialog takes it away again.
    auto* calculator =
        dynamic_cast<GUIHelperDataInterpCalc*>(CreateObjectOfType(kTypePageHelperDataInterpCalc, page));
    if (!GASSERT(calculator != nullptr, L""))
        return;
    page->InsertObject(calculator);
    calculator->SetRangeAndTrace(fit->GetRangeFrom(), fit->GetRangeTo(), fit->GetColumnID());
    AddHelperDataObjectWithOffset(calculator, fit->GetColumnID());
    // The record is a copy, so it is read, given the two IDs and written back; the calculator's
    // other options keep their values.
    SGUIHelperDataInterpCalcDlgOptions record = calculator->GetSGUIHelperDataInterpCalcDlgOptions();
    record.m_graphID = static_cast<int32_t>(GetID());
    record.m_curveFitHelperID = static_cast<int32_t>(fit->GetID());
    calculator->SetSGUIHelperDataInterpCalcDlgOptions(record);
    // Runs once the record names the graph and the fit, and before the dialog opens, so the dialog
    // starts from a calculated state.
    calculator->UpdateCalculation();
    if (!page->EditHelperDataInterpCalcOptions({calculator}, false))
        page->DeleteGUIObjects({calculator->GetID()});
}

// Finds the column to integrate, asking when there are several, and answers 0 on every path, so
// the answer does not tell a cancelled choice from a completed one.
int32_t GUIGraph2D::DoGCPeakIntegration() {
    const std::vector<uint32_t> candidates = GetYDataColumnIDs(false);
    if (candidates.empty())
        return 0;
    uint32_t column = candidates.front();
    if (candidates.size() > 1) {
        SSelectNamesDlgOptions request;
        for (uint32_t id : candidates)
            if (auto* each = GetGraphColumn(id))
                request.m_names.push_back(each->GetFullName());
        request.m_helpTopic = kAnalysisHelpTopic;
        request.m_bSingleChoice = true;
        request.m_chosen = {0};
        request.m_title = GetStringByKey(L"IDSX_SELECT_PEAKINTEGRATION_COLUMN_TITLE");
        request.m_instructions = GetStringByKey(L"IDSX_SELECT_PEAKINTEGRATION_COLUMN_INSTRUCTIONS");
        // An accepted dialog can still bring back no name, and front() on an empty list would be
        // undefined, so both are tested.
        if (!OSSelectNamesDialog(request) || request.m_names.empty())
            return 0;
        GDataWorld* world = GetGraphDataWorld();
        GKRXData* chosen =
            world != nullptr ? world->GetDataObjectFromQualifiedName(request.m_names.front()) : nullptr;
        if (chosen == nullptr)
            return 0;
        column = chosen->GetID();
    }
    // This platform has no peak-integration dialog: the boxes stay as they are, with no undo step to
    // take back a change.
    Trace(L"GUIGraph2D: peak integration of column " + std::to_wstring(column) + L" is not offered here");
    return 0;
}

// Answers the ID of the new Y column, or 0 when the data world, the data set or that column is not
// to be had. A missing X column does not stop the Y column from being made.
uint32_t GUIGraph2D::AddNewPredictionColumn() {
    GDataWorld* world = GetGraphDataWorld();
    if (!GASSERT(world != nullptr, L""))
        return 0;
    // The undo step is recorded before the data set is created, so that it precedes every change
    // made here. Without a page host the prediction is still made, with no undo step.
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_DRAWPREDICTION", true);
    GDataSet* set = world->CreateDataSet(GetStringByKey(L"IDSX_PREDICTION_DATASET"));
    if (set == nullptr)
        return 0;
    set->m_bPrediction = true;
    set->m_sourceName = GetStringByKey(L"IDSX_PREDICTION_SOURCE");
    // Both columns go through this, so they start without rows and with the same number format;
    // only the units differ.
    const auto prepare = [](GColumn* column, const std::wstring& units) {
        column->SetUnits(units);
        column->DeleteRows(0, kNoRow);
        column->SetPrecision(3);
        column->m_bPrecisionDecimal = false;
        column->m_bAutomaticDecimal = false;
    };
    std::vector<uint32_t> created;
    // Null when the graph has no X column; the new one then gets a default name and empty units.
    GColumn* base = GetGraphColumn(GetXColumnID());
    GColumn* x = set->CreateColumn(base != nullptr ? base->GetName() : GetStringByKey(L"IDSX_X"));
    if (x != nullptr) {
        prepare(x, base != nullptr ? base->GetUnits() : std::wstring());
        if (base != nullptr) {
            // The data type and display format are taken over for time-of-day columns only, while
            // the two start times below are copied from any base column.
            if (base->IsTimeOfDay()) {
                x->SetDataType(base->GetDataType());
                x->m_timeOfDayFormat = base->m_timeOfDayFormat;
            }
            x->m_startTime = base->m_startTime;
            x->m_startCollectTime = base->m_startCollectTime;
        }
        created.push_back(x->GetID());
    }
    std::wstring units;
    // Read before the prediction column is added to the graph, so the units come from a trace that
    // was already plotted. With no such trace they stay empty.
    const std::vector<uint32_t> traces = GetYDataColumnIDs(false);
    if (!traces.empty()) {
        GColumn* first = GetGraphColumn(traces.front());
        if (GASSERT(first != nullptr, L""))
            units = first->GetUnits();
    }
    uint32_t answer = 0;
    GColumn* y = set->CreateColumn(GetStringByKey(L"IDSX_PREDICTION_LONG_NAME"));
    if (y != nullptr) {
        y->m_shortName = GetStringByKey(L"IDSX_PREDICTION_SHORT_NAME");
        prepare(y, units);
        answer = y->GetID();
        created.push_back(answer);
        // The column joins the graph after its units are set and its rows removed, so the graph
        // does not meet it half prepared.
        AddYColumn(answer, 0);
    }
    // Sent once both columns exist, with X ahead of Y in the list. GUIGraph2D::Message reads this
    // data as a vector of IDs; the vector is a local, so a receiver must not keep the pointer.
    SendAppMessage(kMsgGraphNewDataObjects, &created);
    return answer;
}
