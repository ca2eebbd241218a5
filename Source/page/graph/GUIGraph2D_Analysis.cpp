// The analyses started from a 2-D graph: which commands it enables, what each does, the analysis
// boxes made for chosen columns, the interpolation calculator, the peak integration and the
// prediction column of a sketched prediction.
#include "page/graph/GUIGraph2D.h"

#include "core/GLongWorkRows.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "data/SSelectNamesDlgOptions.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/GPageObjectFactory.h"
#include "page/analysis/GUIHelperData.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataGCPeakIntegral.h"
#include "page/analysis/GUIHelperDataInterpCalc.h"
#include "page/analysis/GUIHelperGCPeakIntegralSummary.h"
#include "page/analysis/SCurveFitDlgRecord.h"

#include <cmath>
#include <cwctype>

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
        return {L"IDSX_SELECT_LINEARFIT_COLUMNS", L"IDSX_SELECT_LINEARFIT_COLUMNS_INSTRUCTIONS"};
    default:
        return {L"IDSX_SELECT_COLUMNS", L"IDSX_SELECT_COLUMNS_INSTRUCTIONS"};
    }
}

// The text with every whole identifier found in the map replaced by its value.
std::wstring ReplaceIdentifiers(const std::wstring& text,
                                const std::vector<std::pair<std::wstring, std::wstring>>& map) {
    std::wstring out;
    for (size_t i = 0; i < text.size();) {
        const wchar_t c = text[i];
        if (c == L'"') { // a quoted name stays as it is
            const size_t end = text.find(L'"', i + 1);
            const size_t stop = end == std::wstring::npos ? text.size() : end + 1;
            out += text.substr(i, stop - i);
            i = stop;
            continue;
        }
        if (!(std::iswalpha(static_cast<wint_t>(c)) || c == L'_')) {
            out += c;
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && (std::iswalnum(static_cast<wint_t>(text[j])) || text[j] == L'_'))
            ++j;
        const std::wstring word = text.substr(i, j - i);
        std::wstring replacement = word;
        for (const auto& entry : map)
            if (entry.first == word)
                replacement = entry.second;
        out += replacement;
        i = j;
    }
    return out;
}

// A calculated column in the X column's data set whose formula is the model's equation over the X
// column, each coefficient a new document constant (its plain value without a document).
GColumn* MakeColumnFromFit(const GFunctionModel& model, GColumn& x) {
    auto* set = dynamic_cast<GDataSet*>(x.GetParent());
    if (!GASSERT(set != nullptr, L"the X column belongs to a data set"))
        return nullptr;
    std::vector<std::pair<std::wstring, std::wstring>> map;
    map.emplace_back(model.GetIndependentVariableName(), L"\"" + x.GetName() + L"\"");
    std::vector<std::wstring> names;
    if (const GTreeNode* tree = model.GetEquationTree())
        GetCoefficientNames(tree, &names);
    const std::vector<double>& values = model.GetCoefficients();
    GPageHost* host = GetPageHost();
    for (size_t k = 0; k < names.size() && k < values.size(); ++k) {
        std::wstring constant =
            host != nullptr ? host->AddMathConstant(names[k] + L"1", values[k]) : std::wstring();
        if (constant.empty())
            constant = L"(" + FormatNumber(values[k], 17, 0) + L")";
        map.emplace_back(names[k], constant);
    }
    const std::wstring formula = ReplaceIdentifiers(model.GetEquationString(false, false), map);
    return set->NewColumnFromNames(GetStringByKey(L"IDSX_CALC_COLUMN"),
                                   GetStringByKey(L"IDSX_CALC_COLUMN_SHORT_NAME"),
                                   GetStringByKey(L"IDSX_DEFAULT_UNITS"), formula);
}

// Takes away the hidden data set of the curve fits when the command that is taken back made it and
// left nothing in it: the document is as before the command.
void DropCurveFitDataSetMadeSince(bool existedBefore) {
    if (existedBefore)
        return;
    DeleteCurveFitDataSetIfEmpty();
}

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
        return ZoomIn(false, true, true);
    case kMsgGraphZoomOut:
        return true;
    default:
        return GUIGraph::IsEnabledForMessage(messageID);
    }
}

int32_t GUIGraph2D::DoAnalysisCommand(int32_t messageID) {
    switch (messageID) {
    case kMsgGraphExamineOn:
    case kMsgGraphExamineOff:
        mShowPoints = messageID == kMsgGraphExamineOn;
        CreateOrDestroyPointsTangent();
        break;
    case kMsgGraphTangentOn:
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
        CreateNewHelperDataOrNone(kTypePageHelperDataIntegral);
        break;
    case kMsgGraphPeakIntegration:
        return DoGCPeakIntegration();
    case kMsgGraphInterpCalc:
        CreateNewInterpCalc();
        break;
    case kMsgGraphStatistics:
        CreateNewHelperDataOrNone(kTypePageHelperDataStatistics);
        break;
    case kMsgGraphLinearFit:
        CreateNewHelperDataOrNone(kTypePageHelperDataCurveFit);
        break;
    default:
        return 0;
    }
    Invalidate();
    return 0;
}

std::vector<uint32_t> GUIGraph2D::CreateNewHelperData(int32_t typeLetter) {
    std::vector<uint32_t> created;
    const std::vector<uint32_t> candidates = GetYDataColumnIDs(false);
    if (candidates.empty())
        return created;
    std::vector<std::wstring> chosen;
    if (candidates.size() == 1) {
        if (auto* column = GetGraphColumn(candidates.front()))
            chosen.push_back(column->GetFullName());
    } else {
        SSelectNamesDlgOptions request;
        for (uint32_t id : candidates)
            if (auto* column = GetGraphColumn(id))
                request.m_names.push_back(column->GetFullName());
        for (size_t k = 0; k < candidates.size(); ++k)
            if (IsLatestRunColumn(candidates[k]))
                request.m_chosen.push_back(static_cast<int32_t>(k));
        if (request.m_chosen.empty())
            request.m_chosen.push_back(0);
        request.m_helpTopic = kAnalysisHelpTopic;
        request.m_bSingleChoice = false;
        const auto texts = SelectTexts(typeLetter);
        request.m_title = GetStringByKey(texts.first);
        request.m_instructions = GetStringByKey(texts.second);
        if (!OSSelectNamesDialog(request))
            return created;
        chosen = request.m_names;
    }
    GDataWorld* world = GetGraphDataWorld();
    GPage* page = GetHostCurrentPage();
    if (world == nullptr || page == nullptr)
        return created;
    for (const std::wstring& name : chosen) {
        GKRXData* column = world->GetDataObjectFromQualifiedName(name);
        if (column == nullptr)
            continue;
        auto* box = dynamic_cast<GUIHelperData*>(CreateObjectOfType(typeLetter, page));
        if (!GASSERT(box != nullptr, L""))
            continue;
        page->InsertObject(box);
        AddHelperDataObjectWithOffset(box, column->GetID());
        created.push_back(box->GetID());
    }
    return created;
}

void GUIGraph2D::CreateNewHelperDataOrNone(int32_t typeLetter) {
    const GLongWorkRows::StWatch watch;
    const bool fitDataSetBefore = GetCurveFitDataSet(false) != nullptr;
    const std::vector<uint32_t> created = CreateNewHelperData(typeLetter);
    // A Cancel of the scan for the analysis range ends the command there: the fit is not worked out
    // only to be taken back.
    if (typeLetter == kTypePageHelperDataCurveFit && !watch.WasCancelled())
        for (uint32_t id : created)
            if (auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(GetObjectByID(id)))
                fit->InitializeLinearFit();
    if (created.empty() || !watch.WasCancelled())
        return;
    // A calculation was cancelled: none of the boxes stays (nor a linear fit's model among the
    // data), and neither does the command's step.
    for (uint32_t id : created)
        if (auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(GetObjectByID(id)))
            if (GFunctionModel* model = fit->GetModel()) {
                RemoveYColumn(model->GetID());
                fit->mFitTraceAdded = false;
                DeleteDescendantByID(model->GetParent(), model->GetID());
            }
    if (GPage* page = GetHostCurrentPage())
        page->TakeBackNewObjects(created);
    DropCurveFitDataSetMadeSince(fitDataSetBefore);
    if (GPageHost* host = GetPageHost())
        host->DiscardUndoStepIfUnchanged();
}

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
    SGUIHelperDataInterpCalcDlgOptions record = calculator->GetSGUIHelperDataInterpCalcDlgOptions();
    record.m_graphID = static_cast<int32_t>(GetID());
    record.m_curveFitHelperID = static_cast<int32_t>(fit->GetID());
    calculator->SetSGUIHelperDataInterpCalcDlgOptions(record);
    calculator->UpdateCalculation();
    if (!page->EditHelperDataInterpCalcOptions({calculator}, false))
        page->DeleteGUIObjects({calculator->GetID()});
}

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

namespace {

// Whether the object is among its parent's children (an unlinked one is owned by whoever holds it).
bool IsLinkedChild(const GStdObject* object) {
    const GStdObject* parent = object->GetParent();
    return parent != nullptr && parent->FindChildByID(object->GetID()) == object;
}

// The step at which x was sampled, for the sine's check against half the sampling rate: the step between
// the first two values in order of x, whatever order the rows are in (a data set sorted by another
// column); 0 without two values.
double GetSamplingStep(GColumn& x) {
    std::vector<double> first;
    double value = 0;
    const uint32_t rows = static_cast<uint32_t>(x.GetNumRows());
    for (uint32_t row = 0; row < rows && first.size() < 2; ++row)
        if (x.GetValue(row, value, true))
            first.push_back(value);
    if (first.size() < 2 || x.IsSortedAscending())
        return first.size() == 2 ? std::fabs(first[1] - first[0]) : 0.0;
    // Rows out of order of x: the two smallest values, as a fit takes the points in order of x.
    double lowest = HUGE_VAL;
    double next = HUGE_VAL;
    for (uint32_t row = 0; row < rows; ++row) {
        if (!x.GetValue(row, value, true))
            continue;
        if (value < lowest) {
            next = lowest;
            lowest = value;
        } else if (value < next) {
            next = value;
        }
    }
    return std::isfinite(next) ? next - lowest : 0.0;
}

} // namespace

int32_t GUIGraph2D::DoCurveFit(bool automatic) {
    std::vector<uint32_t> candidates;
    for (uint32_t id : GetYDataColumnIDs(true))
        if (std::find(candidates.begin(), candidates.end(), id) == candidates.end())
            candidates.push_back(id);
    if (candidates.empty())
        return 0;
    uint32_t columnID = candidates.front();
    if (candidates.size() > 1) {
        SSelectNamesDlgOptions choice;
        for (uint32_t id : candidates)
            if (auto* column = GetGraphColumn(id))
                choice.m_names.push_back(column->GetFullName());
        choice.m_chosen = {0};
        choice.m_bSingleChoice = true;
        choice.m_helpTopic = kAnalysisHelpTopic;
        choice.m_title = GetStringByKey(L"IDSX_SELECT_CUREVFIT_COLUMN_TITLE");
        choice.m_instructions = GetStringByKey(L"IDSX_SELECT_CURVEFIT_COLUMN_INSTRUCTIONS");
        const std::vector<std::wstring> offered = choice.m_names;
        if (!OSSelectNamesDialog(choice) || choice.m_names.empty())
            return 0;
        const auto at = std::find(offered.begin(), offered.end(), choice.m_names.front());
        if (at == offered.end())
            return 0;
        columnID = candidates[static_cast<size_t>(at - offered.begin())];
    }
    SCurveFitDlgRecord record;
    record.m_graphID = static_cast<int32_t>(GetID());
    record.m_yColumnID = static_cast<int32_t>(columnID);
    record.m_bRightAxis = mShowRightYAxis && IsRightYAxisColumn(columnID);
    const uint32_t xID = GetXColumnForY(columnID);
    GColumn* x = GetGraphColumn(xID);
    if (!Assert(x != nullptr, "GUIGraph2D", "DoCurveFit", __LINE__))
        return 0;
    record.m_xSpacing = GetSamplingStep(*x);
    GPageHost* host = GetPageHost();
    if (host != nullptr) {
        host->GetUserFitEquations(record.m_userEquations, record.m_userDescriptions);
        record.m_bAutomaticAllowed = host->AllowsAutomaticCurveFit();
    }
    // The step is taken before the window makes its trial model among the data, so that Undo takes
    // the model away with the box; a window cancelled without a change leaves no step.
    const bool fitDataSetBefore = GetCurveFitDataSet(false) != nullptr;
    if (host != nullptr)
        host->RecordUndoStep(L"IDSX_NEWHELPER", true);
    const bool confirmed = OSCurveFitDialog(record, automatic ? kCurveFitDialogFit : kCurveFitDialogModel) &&
                           record.m_box != nullptr;
    // Equations the user defined or deleted in the dialog stay, also when it was cancelled.
    if (host != nullptr)
        host->SetUserFitEquations(record.m_userEquations, record.m_userDescriptions);
    if (!confirmed) {
        // The trial model went with the window; the data set made for it goes too.
        DropCurveFitDataSetMadeSince(fitDataSetBefore);
        if (host != nullptr)
            host->DiscardUndoStepIfUnchanged();
    }
    if (confirmed) {
        GUIHelperDataCurveFit* box = record.m_box;
        const GXColor color = GetStandardColor(46);
        GPage* page = GetHostCurrentPage();
        if (Assert(page != nullptr, "GUIGraph2D", "DoCurveFit", __LINE__)) {
            GFunctionModel* model = box->GetModel();
            if (record.m_bCreateColumn && model != nullptr) {
                // The data browser lends its selection before the change and selects the new
                // column with it after.
                SDataBrowserSelection selection;
                SendAppMessage(kMsgAppGetSelection, &selection);
                if (GColumn* column = MakeColumnFromFit(*model, *x)) {
                    if (record.m_bPlotColumn)
                        AddYColumn(column->GetID(), 0);
                    std::vector<uint32_t> created{column->GetID()};
                    SendAppMessage(kMsgGraphNewDataObjects, &created);
                    selection.m_objectIDs.push_back(column->GetID());
                    if (const GStdObject* set = column->GetParent())
                        selection.m_dataSetIDs.push_back(set->GetID());
                }
                SendAppMessage(kMsgAppRebuildDataBrowser, nullptr);
                SendAppMessage(kMsgAppSetSelection, &selection);
            }
            if (record.m_bShowCurveFit) {
                // The graph plots the model before the box is its own: the graph's news of its new
                // trace would have the box gather again (a while, over many rows) the points the
                // window fitted.
                if (model != nullptr) {
                    AddYColumn(model->GetID(), xID);
                    box->mFitTraceAdded = true;
                }
                // The dialog hands its box back unlinked from the objects that belong to no page;
                // becoming this graph's subordinate puts it on the page.
                if (box->GetOwnerID() != GetID())
                    AddHelperDataObjectWithOffset(box, columnID);
                // Coloured once it is this graph's: the colour also goes to its model and redraws
                // the graph.
                box->SetTextColor(color.red, color.green, color.blue);
                if (model != nullptr)
                    model->m_color = color;
            } else if (!IsLinkedChild(box)) {
                delete box;
            } else {
                box->DeleteSelf();
            }
        }
    }
    SetCachedBitmapStale();
    Invalidate();
    return 1;
}

uint32_t GUIGraph2D::AddNewPredictionColumn() {
    GDataWorld* world = GetGraphDataWorld();
    if (!GASSERT(world != nullptr, L""))
        return 0;
    GDataSet* set = world->CreateDataSet(GetStringByKey(L"IDSX_PREDICTION_DATASET"));
    if (set == nullptr)
        return 0;
    set->m_bPrediction = true;
    set->m_sourceName = GetStringByKey(L"IDSX_PREDICTION_SOURCE");
    const auto prepare = [](GColumn* column, const std::wstring& units) {
        column->SetUnits(units);
        column->DeleteRows(0, kNoRow);
        column->SetPrecision(3);
        column->m_bPrecisionDecimal = false;
        column->m_bAutomaticDecimal = false;
    };
    std::vector<uint32_t> created;
    GColumn* base = GetGraphColumn(GetXColumnID());
    GColumn* x = set->CreateColumn(base != nullptr ? base->GetName() : GetStringByKey(L"IDSX_X"));
    if (x != nullptr) {
        prepare(x, base != nullptr ? base->GetUnits() : std::wstring());
        if (base != nullptr) {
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
        AddYColumn(answer, 0);
    }
    SendAppMessage(kMsgGraphNewDataObjects, &created);
    return answer;
}

void GUIGraph2D::RefreshGCPeakBoxes() {
    // A peak box finds its group's end boxes by their IDs whenever it calculates, so recalculating
    // resolves them again.
    for (GUIObject* object : GetSubordinateObjects(kTypePageHelperDataGCPeakIntegral))
        if (auto* peak = dynamic_cast<GUIHelperDataGCPeakIntegral*>(object)) {
            peak->UpdateCalculation();
            peak->Invalidate();
        }
    for (GUIObject* object : GetSubordinateObjects(kTypePageHelperGCPeakIntegralSummary))
        if (auto* summary = dynamic_cast<GUIHelperGCPeakIntegralSummary*>(object)) {
            summary->RebuildContent();
            summary->Invalidate();
        }
    Invalidate();
}
