// The curve-fit box: set-up, its model, precision, options, messages and its document element.
#include "page/analysis/GUIHelperDataCurveFit.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Fit.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/graph/GUIGraph2D.h"

#include <cmath>
#include <cwctype>
#include <sstream>

namespace {

// The model stores the precision, so this value is what GetPrecision reports while the box has no
// model, and what InitializeFit gives a newly taken one.
constexpr int32_t kDefaultFitPrecision = 4;
constexpr bool kDefaultFitPrecisionDecimal = false;

// The setting is compared as a double before the cast, because casting a double that an int cannot
// hold is undefined. A NaN fails both comparisons and gives the fallback too.
int32_t SettingInt(const wchar_t* key, int32_t fallback) {
    const double value = GetStringNumberByKey(key, fallback);
    // A setting past what an int holds keeps its default.
    if (!(value > -1e9 && value < 1e9))
        return fallback;
    // The cast drops the fraction, so a setting of 40.9 becomes 40.
    return static_cast<int32_t>(value);
}

} // namespace

GUIHelperDataCurveFit::GUIHelperDataCurveFit(GStdObject* parent)
    : GUIHelperData(kTypePageHelperDataCurveFit, kTagPageHelperDataCurveFit, parent) {
    mNumTrialVectors = SettingInt(L"IDSX_CURVEFIT_NUM_TRIAL_VECTORS", 130);
    mNumTrialIterations = SettingInt(L"IDSX_CURVEFIT_NUM_TRIAL_ITERATIONS", 40);
    mTrialVectorDataThreshold = SettingInt(L"IDSX_CURVEFIT_TRIALVECTOR_DATA_THRESHOLD", 300);
    mMinChangeForImprovement = GetStringNumberByKey(L"IDSX_CURVEFIT_MINCHANGE_FOR_IMPROVEMENT", 0.00001);
    mTrialMaxNoChangeIterations = SettingInt(L"IDSX_CURVEFIT_TRIAL_MAX_NUMBER_NOCHANGE_ITERATIONS", 4);
    mTrialMaxChiSqr = GetStringNumberByKey(L"IDSX_CURVEFIT_TRIAL_MAX_CHISQR", 1e10);
    // mFitMethod still has its initial value 1 here, so the call returns before its manual-fit
    // part, which asserts a model that a new box does not have yet.
    SetSGUIHelperDataCurveFitDlgOptions(SGUIHelperDataCurveFitDlgOptions());
    SetPrecision(kDefaultFitPrecision);
    SetPrecisionDecimal(kDefaultFitPrecisionDecimal);
    // The handler captures this, which holds because mEdit is a member and goes away with the box.
    mEdit.SetKeyHandler([this](int32_t code) { HandleEditKey(code); });
}

// An open editor is closed first, with accept set, and only then is its OS side disposed of.
GUIHelperDataCurveFit::~GUIHelperDataCurveFit() {
    if (mEdit.IsOpen())
        DeactivateLocalEdit(true);
    mEdit.OSDisposeEdit();
}

// ---- Model access and set-up ----

GFunctionModel* GUIHelperDataCurveFit::GetCurveFitFunctionModel(uint32_t id) {
    // ID 0 means that the box has no model, as before InitializeFit has run or a document has
    // named one.
    if (id == 0)
        return nullptr;
    GDataSet* set = GetCurveFitDataSet(false);
    if (set == nullptr)
        return nullptr;
    // The model is looked up by ID at each call and no pointer is kept, so a model that has left
    // the data set shows up as null instead of dangling. The search ends at the first child with
    // the ID; one that is not a function model also gives null.
    for (GStdObject* child : set->GetChildList())
        if (child->GetID() == id)
            return dynamic_cast<GFunctionModel*>(child);
    return nullptr;
}

bool GUIHelperDataCurveFit::IsLinearFit() const {
    const GFunctionModel* model = GetModel();
    // Type 1 is the one InitializeLinearFit creates. A box without a model counts as not linear.
    return model != nullptr && model->GetModelType() == 1;
}

void GUIHelperDataCurveFit::InitializeLinearFit() {
    InitializeFit(L"IDSX_EQ2", 1, "InitializeLinearFit");
}

void GUIHelperDataCurveFit::InitializeExponentialFit() {
    InitializeFit(L"IDSX_EQ14", 13, "InitializeExponentialFit");
}

// The trace must be set before this runs, since both the variable name and the X column are looked
// up from mTraceColumnID. If no data set or model can be had, the box stays as it was, without a
// model.
void GUIHelperDataCurveFit::InitializeFit(const wchar_t* nameKey, int32_t modelType, const char* function) {
    GDataSet* set = GetOrCreateCurveFitDataSet();
    GFunctionModel* model = set != nullptr ? set->AddNewFunctionModel(GetStringByKey(nameKey)) : nullptr;
    if (model == nullptr)
        return;
    model->SetModelType(modelType, 1.0, GetShortVariableName());
    mShowUncertainty = false;
    GUIGraph2D* graph = GetOwnerGraph(function);
    if (GASSERT(graph != nullptr, L"a curve fit belongs to a graph")) {
        // The box takes its model once the graph plots it: the graph's news of its new trace would
        // have it gather its points (a while, over many rows) before the calculation below.
        graph->AddYColumn(model->GetID(), graph->GetXColumnForY(mTraceColumnID));
        // Without a graph the flag stays false and the model is still taken and calculated;
        // AddFitTraceToGraph can then plot it later.
        mFitTraceAdded = true;
    }
    mFunctionModelID = model->GetID();
    // The box's precision lives in its model, which it has taken only now.
    SetPrecision(kDefaultFitPrecision);
    SetPrecisionDecimal(kDefaultFitPrecisionDecimal);
    // The calculation finds its model through mFunctionModelID, so it has to come after that ID is
    // set.
    UpdateCalculation();
    Invalidate();
}

// Choosing an equation gives up the fit read from a document, whose coefficients belong to the old
// one. With fit false the model changes type but keeps no new result until the caller has the box
// calculate.
void GUIHelperDataCurveFit::SetFitFunction(int32_t type, double n, bool fit) {
    fHoldsReadFit = false;
    if (GFunctionModel* model = GetModel()) {
        model->SetModelType(type, n, GetShortVariableName());
        if (fit)
            UpdateCalculation();
    }
}

bool GUIHelperDataCurveFit::SetCustomFitEquation(const std::wstring& equation,
                                                 const std::wstring& variableName) {
    fHoldsReadFit = false;
    if (GFunctionModel* model = GetModel()) {
        model->SetCustomEquation(equation, variableName);
        // The equation is first read in the variable it was written in and then renamed: one given
        // in x, on a graph whose X column has the short name t, ends up in t. No calculation is
        // started here.
        model->SetIndependentVariableName(GetShortVariableName());
    }
    return true;
}

// Switching the method also resets the RMSE line: shown for the automatic fit (1), hidden for the
// manual one (0). A caller that wants another setting has to set mShowRMSE afterwards.
void GUIHelperDataCurveFit::SetFitMode(int32_t method) {
    mFitMethod = method;
    mShowRMSE = method == 1;
}

bool GUIHelperDataCurveFit::OSIsUsableVariableName(const std::wstring& name) {
    // The coefficients of the built-in equations: A to F, the slope and intercept, the power, the
    // normal Gaussian's spread and mean.
    static const std::wstring kCoefficientLetters = L"abcdefmbnsu";
    // The size test comes first and guards name[0] against an empty name. "T" passes, "N" is
    // lowered to n and refused, and "time" fails on its length.
    return name.size() == 1 &&
           kCoefficientLetters.find(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(name[0])))) ==
               std::wstring::npos;
}

// The default variable stands unless the graph plots the trace against a column whose short name
// is usable; a missing graph, a missing X column or a longer name all leave the default.
std::wstring GUIHelperDataCurveFit::GetShortVariableName() const {
    std::wstring name = GetStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB");
    const GUIGraph2D* graph = GetOwnerGraph("GetShortVariableName");
    if (graph == nullptr)
        return name;
    const auto* x = dynamic_cast<const GKRXData*>(GetObjectByID(graph->GetXColumnForY(mTraceColumnID)));
    if (x != nullptr && OSIsUsableVariableName(x->m_shortName))
        name = x->m_shortName;
    return name;
}

// mFitTraceAdded makes a repeated call harmless: the curve is added to the graph once. The box
// must already hold its model's ID, which is what gets plotted.
void GUIHelperDataCurveFit::AddFitTraceToGraph(GUIGraph2D* graph) {
    if (graph == nullptr || mFitTraceAdded)
        return;
    graph->AddYColumn(mFunctionModelID, graph->GetXColumnForY(mTraceColumnID));
    mFitTraceAdded = true;
}

void GUIHelperDataCurveFit::SetCoefficientsAndRefresh(const std::vector<double>& coefficients) {
    GFunctionModel* model = GetModel();
    if (!GASSERT(model != nullptr, L"the box has a model"))
        return;
    // Cleared before the calculation, since a box that holds a read fit keeps the figures from the
    // document instead of working out new ones.
    fHoldsReadFit = false;
    model->SetCoefficients(coefficients);
    UpdateCalculation();
    // The lines are built after the calculation so that they show the RMSE of the new
    // coefficients. The graph is redrawn as well, because it is the graph that draws the curve.
    mContentLines = BuildContentLines();
    Invalidate();
    if (GUIGraph2D* graph = GetOwnerGraph("SetCoefficientsAndRefresh"))
        graph->Invalidate();
}

std::vector<std::wstring> GUIHelperDataCurveFit::GetCoefficientValueTexts() const {
    const GFunctionModel* model = GetModel();
    if (model == nullptr)
        return {};
    return model->GetCoefficientTexts(GetPrecision(), IsPrecisionDecimal(), false);
}

// ---- Precision ----

void GUIHelperDataCurveFit::SetPrecision(int32_t precision) {
    // This override leaves the base class's mPrecision alone. Without a model the value is
    // dropped, which is why InitializeFit sets the precision again once the box has its model.
    if (GFunctionModel* model = GetModel())
        model->SetPrecision(precision);
}

int32_t GUIHelperDataCurveFit::GetPrecision() const {
    const GFunctionModel* model = GetModel();
    return model != nullptr ? model->m_precision : kDefaultFitPrecision;
}

void GUIHelperDataCurveFit::SetPrecisionDecimal(bool decimal) {
    if (GFunctionModel* model = GetModel()) {
        model->m_bPrecisionDecimal = decimal;
        // Turning decimals off also ends the model's automatic choice of them; turning them on
        // leaves that flag as it is.
        if (!decimal)
            model->m_bAutomaticDecimal = false;
    }
}

bool GUIHelperDataCurveFit::IsPrecisionDecimal() const {
    const GFunctionModel* model = GetModel();
    return model != nullptr ? model->m_bPrecisionDecimal : kDefaultFitPrecisionDecimal;
}

std::wstring GUIHelperDataCurveFit::FormatWithBoxPrecision(double x) const {
    return FormatNumber(x, GetPrecision(), IsPrecisionDecimal() ? 1 : 2);
}

// ---- Options ----

SGUIHelperDataCurveFitDlgOptions GUIHelperDataCurveFit::GetSGUIHelperDataCurveFitDlgOptions() const {
    SGUIHelperDataCurveFitDlgOptions options;
    const GFontSpec& style = GetTextStyle();
    options.m_fontName = style.m_name;
    options.m_fontSize = style.m_size;
    options.m_styles.Fill(style);
    options.m_textColor = style.m_color;
    options.m_precision = GetPrecision();
    options.m_bDecimal = IsPrecisionDecimal();
    options.m_bUncertainty = mShowUncertainty;
    options.m_bVisible = IsVisible();
    options.m_bRMSE = mShowRMSE;
    options.m_bAllData = mUseEntireRange;
    const GFunctionModel* model = GetModel();
    // Coefficients, increments and names are filled in for a manual fit only, with each one marked
    // as given, so handing the record back to the setter applies the whole set.
    if (mFitMethod == 0 && model != nullptr) {
        options.m_coefficients = model->GetCoefficients();
        options.m_increments = mManualIncrements;
        options.m_coefficientNames = model->GetCoefficientNames();
        const size_t count = model->GetCoefficientCount();
        options.m_coefficientGiven.assign(count, true);
        options.m_incrementGiven.assign(count, true);
        options.m_coefficientNameGiven.assign(count, true);
    }
    return options;
}

// A value whose Given flag is off leaves the box's own setting alone, so a partly filled record
// changes just what it names. Coefficients and increments are taken by a manual fit only.
void GUIHelperDataCurveFit::SetSGUIHelperDataCurveFitDlgOptions(
    const SGUIHelperDataCurveFitDlgOptions& options) {
    // Broadcasts stay suspended until the function returns, on each of its return paths.
    StSuspendBroadcasts suspend(this);
    GFontSpec style = GetTextStyle();
    if (options.m_bFontNameGiven)
        style.SetFontName(options.m_fontName);
    if (options.m_bFontSizeGiven)
        style.m_size = options.m_fontSize;
    options.m_styles.ApplyTo(style);
    SetTextStyle(style);
    if (options.m_bTextColorGiven)
        SetTextColor(options.m_textColor.red, options.m_textColor.green, options.m_textColor.blue);
    if (options.m_bPrecisionGiven)
        SetPrecision(options.m_precision);
    if (options.m_bDecimalGiven)
        SetPrecisionDecimal(options.m_bDecimal);
    if (options.m_bUncertaintyGiven)
        mShowUncertainty = options.m_bUncertainty;
    if (options.m_bVisibleGiven)
        SetVisible(options.m_bVisible);
    if (options.m_bRMSEGiven)
        mShowRMSE = options.m_bRMSE;
    // A recalculation is needed only when the flag really changes. It is stored first because it
    // decides which points count as in range.
    if (options.m_bAllDataGiven && options.m_bAllData != mUseEntireRange) {
        mUseEntireRange = options.m_bAllData;
        UpdateCalculation();
    }
    if (mFitMethod != 0)
        return;
    GFunctionModel* model = GetModel();
    if (!GASSERT(model != nullptr, L"a manual fit has a model"))
        return;
    // Starting from the current coefficients keeps those not given. With three coefficients, flags
    // {false, true} and values {0, 5}, the second becomes 5 and the others stay. The loop stops at
    // the shortest of the three lists, so they need not match in length.
    std::vector<double> coefficients = model->GetCoefficients();
    for (size_t i = 0; i < coefficients.size() && i < options.m_coefficientGiven.size() &&
                       i < options.m_coefficients.size();
         ++i)
        if (options.m_coefficientGiven[i])
            coefficients[i] = options.m_coefficients[i];
    SetCoefficientsAndRefresh(coefficients);
    // The increments are only the steps of the adjustment keys, so they can change after the
    // calculation without another one.
    for (size_t i = 0; i < mManualIncrements.size() && i < options.m_incrementGiven.size() &&
                       i < options.m_increments.size();
         ++i)
        if (options.m_incrementGiven[i])
            mManualIncrements[i] = options.m_increments[i];
}

// ---- Replaced operations ----

void GUIHelperDataCurveFit::SetTextColor(uint16_t red, uint16_t green, uint16_t blue) {
    // The text and the fitted curve share one colour: the model takes it too, and the graph is
    // redrawn to show it.
    GUIHelper::SetTextColor(red, green, blue);
    if (GFunctionModel* model = GetModel()) {
        model->m_color = GXColor(red, green, blue);
        if (GUIGraph2D* graph = GetOwnerGraph("SetTextColor"))
            graph->Invalidate();
    }
}

bool GUIHelperDataCurveFit::IsDataReady() const {
    // A manual fit has its coefficients from the user, so it need not wait for a trace that is
    // still being filled.
    return mFitMethod == 0 || GUIHelperData::IsDataReady();
}

bool GUIHelperDataCurveFit::IsInRange(double x) const {
    // With a manual fit every x counts as in range, whatever range is stored.
    return mFitMethod == 0 || GUIHelperData::IsInRange(x);
}

// A model with a time offset takes the start of the new range as its offset: moving the range from
// 2–8 to 5–8 makes the offset 5. The value is passed as given, so with the ends reversed it is the
// larger one.
void GUIHelperDataCurveFit::SetRangeAndTrace(double from, double to, uint32_t columnID) {
    if (GFunctionModel* model = GetModel())
        if (model->UsesTimeOffset())
            model->SetTimeOffset(true, from);
    GUIHelperData::SetRangeAndTrace(from, to, columnID);
}

void GUIHelperDataCurveFit::CenterAndConstrainBounds() {
    const GUIGraph2D* graph = GetOwnerGraph("CenterAndConstrainBounds");
    if (!GASSERT(graph != nullptr, L"a curve fit belongs to a graph"))
        return;
    // The box aims for the middle of the selection if there is one, else of the data limits. That
    // point passes through two conversions before PlaceCentredOnOwner, which expects page
    // coordinates.
    const GRect limits = graph->HasSelection() ? graph->GetSelectionRect() : graph->GetDataLimits();
    const GRealPoint centre = graph->DataPointToPagePoint(limits.GetCenter(), false);
    const GRealPoint page = graph->LocalToPagePoint(centre);
    PlaceCentredOnOwner(GetXBounds(), page.x, page.y);
}

bool GUIHelperDataCurveFit::HandleDoubleClick(const GXMouseEvent& /*event*/) {
    // Only a box on the page being shown is double-clicked; without one nothing opens.
    if (GPage* page = GetHostCurrentPage())
        page->EditSelectedObjectsOfType(GetType(), IsLinearFit(), mFitMethod == 1);
    return false;
}

std::wstring GUIHelperDataCurveFit::GetRMBMenuName() const {
    return GetStringByKey(IsLinearFit() ? L"IDSX_RMB_HELPER_LINEAR_FIT" : L"IDSX_RMB_HELPER_CURVE_FIT");
}

void GUIHelperDataCurveFit::DebugTrace() {
    GUIHelperData::DebugTrace();
    if (const GFunctionModel* model = GetModel())
        Trace(L"    CurveFit: (" + std::to_wstring(mFunctionModelID) + L") Function Type: " +
              std::to_wstring(model->GetModelType()) + L"\r    FunctionDisplay " +
              model->GetEquationString(true, true) + L"\r");
}

// ---- Messages ----

int32_t GUIHelperDataCurveFit::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case 54:
    case kMsgHelperRecalculate:
    case 92:
    case 95:
    case 141:
    case 196:
    case 245:
    case 309:
    case kMsgObjectRead:
        // These messages recalculate at once, within the call, unlike message 94 and
        // kMsgHelperDocumentRead, which put kMsgCurveFitRecalculate in the queue.
        UpdateCalculation();
        Invalidate();
        return 0;
    case kMsgCurveFitVariableName:
    case 91: // a column or its data set renamed: the lines name it anew, the fit stays
        RefreshVariableName();
        Invalidate();
        return 0;
    // Only a change to the trace's own Y or X column matters. The tests against 0 keep a box
    // without a trace or X column from reacting.
    case 94: {
        const auto* column = static_cast<const GStdObject*>(data);
        const uint32_t x = GetXColumnID();
        if (column != nullptr && mTraceColumnID != 0 && x != 0 &&
            (column->GetID() == mTraceColumnID || column->GetID() == x))
            PostAsyncMessageNoData(GetID(), kMsgCurveFitRecalculate, "GUIHelperDataCurveFit", "Message",
                                   __LINE__);
        return 0;
    }
    case 147:
    case 148:
    case 149:
    case 150:
        // A pasted box fits the points of the graph it arrives on, not those it was copied with.
        if (messageID == kMsgObjectDataChanged)
            fHoldsReadFit = false;
        // The graph may now plot against another X column, so the model's variable is looked up
        // again; this case does not itself calculate.
        if (GFunctionModel* model = GetModel())
            model->SetIndependentVariableName(GetShortVariableName());
        return 0;
    case kMsgHelperDocumentRead:
        PostAsyncMessageNoData(GetID(), kMsgCurveFitRecalculate, "GUIHelperDataCurveFit", "Message",
                               __LINE__);
        return 0;
    // This is where the queued requests arrive.
    case kMsgCurveFitRecalculate:
        UpdateCalculation();
        Invalidate();
        SendAppMessage(kMsgPageInvalidateAll, nullptr);
        return 0;
    case kMsgCurveFitRefresh:
        // Rebuilds the content without asking for a new fit, then tells the listeners.
        RefreshContent();
        Broadcast(kMsgObjectRead, this);
        return 0;
    case kMsgAboutToDelete:
        // The editor is closed and the curve taken off the graph while the box can still reach
        // both; the base class handles the message last.
        if (mEdit.IsOpen())
            DeactivateLocalEdit(true);
        if (GUIGraph2D* graph = GetOwnerGraph("Message"))
            graph->RemoveYColumn(mFunctionModelID);
        return GUIHelperData::Message(messageID, data);
    case kMsgReplaceListenerID: {
        // The base class replaces its own IDs first, then the model's ID follows. If the model
        // changes from 57 to 91, the box must hold 91, or GetModel would no longer find it.
        GUIHelperData::Message(messageID, data);
        if (const auto* pair = static_cast<const ObjectIDPair*>(data))
            if (pair->first == mFunctionModelID)
                mFunctionModelID = pair->second;
        return 0;
    }
    case 560:
        if (IsLinearFit())
            UpdateCalculation();
        return 0;
    case 568:
        mLastKeyCommand = 0;
        return 0;
    case 579:
        SetSelected(false);
        if (mEdit.IsOpen())
            DeactivateLocalEdit(true);
        return 0;
    case 581:
        if (mEdit.IsOpen())
            DeactivateLocalEdit(true);
        return 0;
    case kMsgCurveFitKey:
        // Returns 1 when the key was used and 0 when there was no key code or HandleAdjustmentKey
        // refused it.
        return data != nullptr && HandleAdjustmentKey(*static_cast<const int32_t*>(data)) ? 1 : 0;
    default:
        return GUIHelperData::Message(messageID, data);
    }
}

// ---- Document ----

void GUIHelperDataCurveFit::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, m_ElementTag, true);
    // GUIObject is called directly, since GUIHelperData::WriteToXKDXStream would put the kind's
    // element around its output a second time.
    GUIObject::WriteToXKDXStream(out);
    WriteHelperDataElements(out);
    WriteValueElement(out, kTagCurveFitFunctionID, std::to_wstring(mFunctionModelID));
    WriteValueElement(out, kTagCurveFitColumnID, std::to_wstring(mFitColumnID));
    WriteValueElement(out, kTagCurveFitError, RealToDocumentText(mRMSE));
    // The method has to be written before kTagManualCurveFitShowRMSE: reading it calls SetFitMode,
    // which resets mShowRMSE, and the later element then restores the saved value.
    WriteValueElement(out, kTagCurveFitMethod, std::to_wstring(mFitMethod));
    WriteValueElement(out, kTagCurveFitUncertainty, mShowUncertainty ? L"1" : L"0");
    // The count, then each increment at full precision.
    std::wstring increments = std::to_wstring(mManualIncrements.size()) + L" ";
    // A space follows each value, the last included: two increments give the count 2 and then both
    // values, and an empty list gives just the count 0.
    for (double d : mManualIncrements)
        increments += RealToDocumentText(d) + L" ";
    WriteValueElement(out, kTagManualCurveFitIncrements, increments);
    WriteValueElement(out, kTagManualCurveFitShowRMSE, mShowRMSE ? L"1" : L"0");
    WriteEndTag(out, m_ElementTag, true);
}

bool GUIHelperDataCurveFit::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagCurveFitFunctionID:
        mFunctionModelID = static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag)));
        // Naming a model marks its fit as read from the document, to be kept. Both digests are
        // forgotten, since they would describe the points of an earlier fit.
        fHoldsReadFit = true;
        fReadFitInputKnown = false;
        fFitInputKnown = false;
        return true;
    case kTagCurveFitColumnID:
        mFitColumnID = static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagCurveFitError:
        mRMSE = StringToDouble(reader.GetTagContent(tag));
        return true;
    case kTagCurveFitMethod:
        SetFitMode(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagCurveFitUncertainty:
        mShowUncertainty = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagManualCurveFitShowRMSE:
        mShowRMSE = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    // Either element can turn the uncertainties on, but a value other than 1 changes nothing, so
    // the second cannot undo the first. kTagCurveFitUncertainty, in contrast, sets the flag both
    // ways.
    case kTagCurveFitStdDevSlope:
    case kTagCurveFitStdDevYIntercept:
        if (StringToInt(reader.GetTagContent(tag)) == 1)
            mShowUncertainty = true;
        return true;
    case kTagManualCurveFitIncrements:
        mManualIncrements = StringToDoubleVector(reader.GetTagContent(tag));
        return true;
    default:
        return GUIHelperData::ProcessTag(reader, tag);
    }
}
