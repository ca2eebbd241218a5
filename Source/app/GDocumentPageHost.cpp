// The document's answers to the page layer, and their installation while documents exist.
#include "app/GDocumentPageHost.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GTextUtils.h"
#include "core/GTimeUtils.h"
#include "data/GGraphMatch.h"

namespace {

// Gives the page layer access to the document, the controller's undo stack, the preferences and
// the collection settings, looking each of them up again on every call. When the object asked for
// is missing, actions are skipped, except that RunAsCommand still runs its command, and questions
// get a fixed default. That default is mostly false or empty, but the grid-line and automatic-fit
// preferences count as on. Undo steps arrive as string keys and are turned into text here before
// they reach the controller.
GDocumentPageHost gHost;
// This file's own count, apart from the one of the same name in GDocumentDataHost.cpp: the unnamed
// namespace keeps them separate. Each host therefore needs its own install and remove calls.
int gDocumentsAlive = 0;

} // namespace

// Only the call that finds the count at 0 sets the host; later documents just raise the count.
void GDocumentPageHost::InstallForDocument() {
    if (gDocumentsAlive++ == 0)
        SetPageHost(&gHost);
}

// Two installs need two removals before the host goes. A removal at count 0 is ignored and cannot
// drive the count negative.
void GDocumentPageHost::RemoveForDocument() {
    if (gDocumentsAlive > 0 && --gDocumentsAlive == 0)
        SetPageHost(nullptr);
}

// The leading :: is required. Without it the name would resolve to this method, which takes no
// argument, and the call would not compile.
GPage* GDocumentPageHost::GetCurrentPage() {
    return ::GetCurrentPage(false);
}

// Passes true for ending local edits; RecordUndoStepKeepingEdits is the same call with false. Call
// it before the change, so that the step can hold the state to return to.
void GDocumentPageHost::RecordUndoStep(const std::wstring& nameKey, bool dataIncluded) {
    if (GApplicationBrain* app = GetApplicationBrain())
        app->RecordComboUndo(GetStringByKey(nameKey), dataIncluded, true);
}

void GDocumentPageHost::DiscardUndoStepIfUnchanged() {
    if (GApplicationBrain* app = GetApplicationBrain())
        app->DiscardLastUndoIfUnchanged();
}

bool GDocumentPageHost::TakesBackCancelledSteps() {
    const GApplicationBrain* app = GetApplicationBrain();
    return app != nullptr && app->TakesBackCancelledSteps();
}

// The command runs in either case, and its result reaches the caller even without a controller. On
// that direct path an empty std::function throws std::bad_function_call, so callers must pass a
// real callable.
int32_t GDocumentPageHost::RunAsCommand(const std::function<int32_t()>& command) {
    GApplicationBrain* app = GetApplicationBrain();
    return app != nullptr ? app->RunCommand(command) : command();
}

bool GDocumentPageHost::IsBrainWaitingForUser() {
    const GKDXBrain* brain = GetKDXBrain(false);
    return brain != nullptr && brain->IsWaitingForKeyboardTrigger();
}

void GDocumentPageHost::SetDocumentModified() {
    if (GDocument* document = GetCurrentDocument())
        document->SetModified(true);
}

bool GDocumentPageHost::MovesTableSelectionDown() {
    const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    return prefs != nullptr && prefs->m_bMoveTableSelectionDown;
}

// Without preferences the answer is true, unlike PrintsRainbow and MovesTableSelectionDown. The
// null test must stay first, as it also guards the member access.
bool GDocumentPageHost::PrintsGridLinesBlack() {
    const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    return prefs == nullptr || prefs->m_bPrintGridLinesBlack;
}

bool GDocumentPageHost::PrintsRainbow() {
    const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    return prefs != nullptr && prefs->m_bPrintRainbow;
}

// The brain supplies the length in seconds together with the unit to show it in, and the
// conversion happens here. On false, length keeps the caller's value.
bool GDocumentPageHost::GetCollectionLengthInTimeUnits(double& length) {
    const GKDXBrain* brain = GetKDXBrain(false);
    double seconds = 0.0;
    int32_t unit = 0;
    if (brain == nullptr || !brain->GetCollectionLength(seconds, unit))
        return false;
    length = ConvertSecondsToTimeUnits(seconds, unit);
    return true;
}

std::wstring GDocumentPageHost::GetDocumentFileID() {
    const GApplicationBrain* app = GetApplicationBrain();
    const GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    return document != nullptr ? document->GetFileIDString() : std::wstring();
}

// Without a document nothing is added and the result is an empty string.
std::wstring GDocumentPageHost::AddMathConstant(const std::wstring& name, double value) {
    GApplicationBrain* app = GetApplicationBrain();
    GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    return document != nullptr ? document->AddMathConstant(name, value, 1.0, std::wstring()) : std::wstring();
}

bool GDocumentPageHost::IsDocumentModified() {
    const GDocument* document = GetCurrentDocument();
    return document != nullptr && document->IsModified();
}

bool GDocumentPageHost::IsRestoringUndo() {
    const GDocument* document = GetCurrentDocument();
    return document != nullptr && document->IsRestoringUndo();
}

bool GDocumentPageHost::IsAwaitingRestoredCells() {
    const GDocument* document = GetCurrentDocument();
    return document != nullptr && document->IsAwaitingRestoredCells();
}

bool GDocumentPageHost::IsReadingDocument() {
    const GDocument* document = GetCurrentDocument();
    return document != nullptr && document->IsReadingFile();
}

// For edits still in progress: false leaves the local edits open where RecordUndoStep would end
// them.
void GDocumentPageHost::RecordUndoStepKeepingEdits(const std::wstring& nameKey, bool dataIncluded) {
    if (GApplicationBrain* app = GetApplicationBrain())
        app->RecordComboUndo(GetStringByKey(nameKey), dataIncluded, false);
}

// An unknown name changes nothing, and the document replaces a step that is too small by 1.
// Neither this call nor the document's method records undo, marks the document modified or sends
// the constants message, so a caller that wants those must ask for them separately.
void GDocumentPageHost::SetMathConstantValue(const std::wstring& name, double value, double increment,
                                             const std::wstring& units) {
    if (GDocument* document = GetCurrentDocument())
        document->SetMathConstantValue(name, value, increment, units);
}

void GDocumentPageHost::GetUserFitEquations(std::vector<std::wstring>& equations,
                                            std::vector<std::wstring>& names) {
    // Cleared first so that a caller without a document gets two empty lists, not leftovers from
    // an earlier call. Entry i of one list belongs to entry i of the other.
    equations.clear();
    names.clear();
    if (const GDocument* document = GetCurrentDocument()) {
        equations = document->GetCustomCurveFits();
        names = document->GetCustomCurveFitDescriptions();
    }
}

bool GDocumentPageHost::AllowsAutomaticCurveFit() {
    const GPreferences* prefs = GApplicationBrain::GetAppPrefs();
    return prefs == nullptr || prefs->m_bAllowAutomaticCurveFit;
}

// Lists equal to the stored ones return early, so confirming a dialog without changes does not
// mark the document modified. Both lists are compared, so a changed name alone is enough to
// replace them.
void GDocumentPageHost::SetUserFitEquations(const std::vector<std::wstring>& equations,
                                            const std::vector<std::wstring>& names) {
    GDocument* document = GetCurrentDocument();
    if (document == nullptr ||
        (equations == document->GetCustomCurveFits() && names == document->GetCustomCurveFitDescriptions()))
        return;
    // The old pairs go first because the loop only adds. It stops at the shorter list: three
    // equations with two names store two pairs.
    document->ClearCustomCurveFits();
    // The document keeps the two lists of one length.
    for (size_t i = 0; i < equations.size() && i < names.size(); ++i)
        document->AddCustomCurveFit(equations[i], names[i]);
    // An equation the user defined is kept only when the document is saved.
    document->SetModified(true);
}

// The base version fills the settings first and stands when there is no document. Otherwise the
// document overrides only the four fields below, and the others keep what they had.
void GDocumentPageHost::GetGraphMatchKinds(SGraphMatchSettings& settings) {
    GPageHost::GetGraphMatchKinds(settings);
    const GApplicationBrain* app = GetApplicationBrain();
    const GDocument* document = app != nullptr ? app->GetDocument() : nullptr;
    if (document == nullptr)
        return;
    settings.m_bUseConstant = document->GetGraphMatchUseConstant();
    settings.m_bUseLinear = document->GetGraphMatchUseLinear();
    settings.m_bUseQuadratic = document->GetGraphMatchUseQuadratic();
    settings.m_numSections = document->GetGraphMatchNumSections();
}

// Without a brain the result holds the struct's own defaults. The interval is converted from
// seconds to the collection's time unit, so it must not be used as seconds.
SGraphMatchSampling GDocumentPageHost::GetGraphMatchSampling() {
    SGraphMatchSampling sampling;
    GKDXBrain* brain = GetKDXBrain(false);
    if (brain == nullptr)
        return sampling;
    const GCollectionRecord& record = brain->GetCollectionRecord();
    sampling.m_deltaT = ConvertSecondsToTimeUnits(record.m_deltaT, record.m_timeUnit);
    sampling.m_numSamples = record.m_numSamples;
    sampling.m_bSampleAtZero = record.m_bSampleAtZero;
    return sampling;
}

// A column without a sensor and a column of another sensor type both give false.
bool GDocumentPageHost::IsPhotogateColumn(uint32_t columnID) {
    const GKDXBrain* brain = GetKDXBrain(false);
    const GKDXSensor* sensor = brain != nullptr ? brain->GetSensorForColumnID(columnID) : nullptr;
    return sensor != nullptr && sensor->GetSensorType() == kSensorTypePhotogate;
}
