// Menu enabling: one row per command code, each reading only what it names.
#include "app/GMenuEnabling.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuCommands.h"
#include "app/GPreferences.h"
#include "app/GReplayWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXSourceFactory.h"
#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GProgressMonitor.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GUIObject.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/graph/GAudioGraphs.h"
#include "page/graph/GUIGraph.h"

#include <unordered_map>

namespace {

// Answers whether a menu code is enabled at this moment. IsMenuItemEnabled first applies the
// checks that hold for all codes, then asks the page itself about the linking and alignment codes,
// and for the rest finds the code's predicate in a table built once. The predicate reads a fresh
// SEnableState, which gathers the application's objects and keeps its lookups for that one call. A
// code without a row is disabled, so a new command stays grey until it gets one.
bool IsSelectedChild(const GStdObject* child) {
    const auto* object = dynamic_cast<const GUIObject*>(child);
    return object != nullptr && object->IsSelected();
}

// What the rows read, each part looked up at most once per call: the parts as fields of the record,
// the focus looked up once behind its method.
class SEnableState {
public:
    // Keeps references only, so a state must not outlive the call that made it. Whether a
    // collection runs is read once here, so that all the tests within a row see the same answer.
    SEnableState(const GApplicationBrain& theApp, GKDXBrain& theBrain, const GDocument& theDocument,
                 GPage& thePage, const GDataWorld& theWorld)
        : app(theApp), brain(theBrain), document(theDocument), page(thePage), world(theWorld),
          collecting(theBrain.IsCollecting()) {
        // The replay window may not exist; without one nothing counts as replaying.
        const GReplayWindow* replay = GetReplayWindow(&theApp);
        replaying = replay != nullptr && replay->IsReplaying();
    }
    // The first selected object, or the page when nothing is selected.
    GStdObject* Focus() {
        // A separate flag marks the lookup as done, because null is a possible result too and
        // would otherwise be looked up again on each call.
        if (!fFocusRead) {
            fFocus = GetObjectByID(page.GetFirstSelectedObjectID());
            fFocusRead = true;
        }
        return fFocus;
    }
    // Asks the focused object whether it would accept the message, so the rule for cut, copy or a
    // text style stays with the object. When the focus can't be found the command is disabled.
    bool FocusAllows(int32_t message) {
        GStdObject* focus = Focus();
        return focus != nullptr && focus->IsEnabledForMessage(message);
    }
    // The brain answers by writing through the pointer, not by the return value of Message. A
    // message that leaves the flag untouched therefore reads as no.
    bool BrainAnswers(int32_t message) {
        bool answer = false;
        brain.Message(message, &answer);
        return answer;
    }
    // Needs one child that has both the type and the selection; a selected child of another type
    // doesn't help. A child that is not a GUIObject counts as unselected.
    bool SelectedOfType(int32_t type) const {
        for (GStdObject* child : page.GetChildList())
            if (child->GetType() == type && IsSelectedChild(child))
                return true;
        return false;
    }
    bool OnPage(int32_t type) const {
        for (GStdObject* child : page.GetChildList())
            if (child->GetType() == type)
                return true;
        return false;
    }
    // Some graph of the selection (every graph when none is selected) allows the message.
    bool SelectedGraphsAllow(int32_t message) const {
        bool allowed = false;
        for (uint32_t id : page.GetSelectedGraphIDs(true)) {
            GStdObject* graph = page.FindChildByID(id);
            // The graph is asked on the left of the ||, so each graph in the list is asked even
            // after one has allowed the message. With the operands swapped, the graphs after the
            // first that allows would be skipped.
            allowed = (graph != nullptr && graph->IsEnabledForMessage(message)) || allowed;
        }
        return allowed;
    }
    // Looks at the page's graphs whatever the selection, and stops at the first that allows the
    // message. Zooming uses this, whereas the analysis rows go by the selected graphs.
    bool AnyGraphAllows(int32_t message) const {
        for (uint32_t id : page.GetGraphIDs())
            if (GStdObject* graph = page.FindChildByID(id);
                graph != nullptr && graph->IsEnabledForMessage(message))
                return true;
        return false;
    }
    // Matches by class, so a box of a class derived from Box counts as well. VisibleSelectedOfType
    // compares the type code instead and accepts that one code only.
    template <class Box> bool VisibleSelectedBox() const {
        for (GStdObject* child : page.GetChildList())
            if (dynamic_cast<Box*>(child) != nullptr && child->IsVisible() && IsSelectedChild(child))
                return true;
        return false;
    }
    // The type code must be equal. As in VisibleSelectedBox, a hidden child doesn't count even
    // when it is selected.
    bool VisibleSelectedOfType(int32_t type) const {
        for (GStdObject* child : page.GetChildList())
            if (child->GetType() == type && child->IsVisible() && IsSelectedChild(child))
                return true;
        return false;
    }
    // A layering command has something to move: some but not every object is selected.
    bool SomeButNotAllSelected() const {
        size_t selected = 0;
        for (GStdObject* child : page.GetChildList())
            selected += IsSelectedChild(child) ? 1 : 0;
        // With 3 children, 1 or 2 selected gives true, while 0 or 3 gives false. A page with a
        // single child can never pass, since there is nothing to move it in front of or behind.
        return selected > 0 && selected < page.GetChildCount();
    }

    const GApplicationBrain& app;
    GKDXBrain& brain;
    const GDocument& document;
    GPage& page;
    const GDataWorld& world;
    // Set from the constructor's parameter and constant afterwards, so a row can test it
    // repeatedly at no cost.
    const bool collecting;
    bool replaying = false;
    // Three values are needed because "not available" is an answer worth keeping, distinct from
    // "not looked up yet". HandheldAvailable fills it in.
    int32_t handheldAvailable = -1; // looked up once: -1 not yet, else 0 or 1

private:
    bool fFocusRead = false;
    GStdObject* fFocus = nullptr;
};

using SRow = bool (*)(SEnableState&);

// Sets no condition of its own. The checks at the top of IsMenuItemEnabled still apply, so even
// these codes are disabled without a page or during a firmware update.
bool Always(SEnableState&) {
    return true;
}
bool Never(SEnableState&) {
    return false;
}
bool NotCollecting(SEnableState& s) {
    return !s.collecting;
}
// The handheld commands need an open handheld source or a connected handheld that no source uses.
bool HandheldAvailable(SEnableState& s) {
    if (s.handheldAvailable < 0) {
        // A live source settles the question at once; the unused ports are searched only when
        // there is none.
        bool available = !s.brain.GetLiveSourceIDs(kTypeSourceKDXOmbrix).empty();
        if (!available) {
            std::vector<std::wstring> free;
            GKDXOmbrixBaseSource::GetUnusedPortsOfType(false, false, &free, nullptr);
            available = !free.empty();
        }
        s.handheldAvailable = available ? 1 : 0;
    }
    return s.handheldAvailable == 1;
}
// Adding an interface without its hardware: not while collecting, and only for a kind this program
// can make a source of (the spectrometer and the data-acquisition device have none, and their entries
// would do nothing).
bool CanAddOfflineInterface(SEnableState& s, const wchar_t* code) {
    // The interface kind comes from the command table, the same row the dispatcher uses, so the
    // entry is enabled for exactly the kind that would be added. The null and action tests come
    // before the number is used, because in rows of other actions that number means something
    // else.
    const SMenuCommand* command = FindMenuCommand(code);
    return !s.collecting && command != nullptr && command->action == EMenuAction::kAddInterface &&
           IsKDXSourceTypeCreatable(command->number);
}
// The map page needs a latitude and a longitude: two columns with values.
bool NotCollectingWithTwoValueColumns(SEnableState& s) {
    // Only the number of columns is tested, not what they hold: any two value columns enable the
    // command, and one does not.
    return !s.collecting && s.world.GetValidValueColumnIDs().size() >= 2;
}

// A graph that autoscale can rescale is on the page.
bool CanAutoscale(SEnableState& s) {
    return s.OnPage(kTypePageGraphCartesian) || s.OnPage(kTypePageGraphHistogram) ||
           s.OnPage(kTypePageGraphFFT);
}

// An ID that no longer leads to an object, or leads to something other than a column, is passed
// over. One row in one column is enough.
bool AnyColumnHasCells(const GDataWorld& world) {
    for (uint32_t id : world.GetColumnIDs()) {
        const auto* column = dynamic_cast<const GColumn*>(GetObjectByID(id));
        if (column != nullptr && column->GetNumRows() > 0)
            return true;
    }
    return false;
}

// Having a latest data set is not enough: its columns may all still be empty, and then there is no
// run to store, clear or lengthen. One column with at least one row makes it true.
bool LatestRunHasData() {
    const GDataSet* latest = GetLatestDataSetPtr();
    if (latest == nullptr)
        return false;
    for (uint32_t id : latest->GetColumnIDs(true)) {
        const auto* column = dynamic_cast<const GColumn*>(GetObjectByID(id));
        if (column != nullptr && column->GetNumRows() > 0)
            return true;
    }
    return false;
}

bool HasTemperatureSensor(const GKDXBrain& brain) {
    for (const GKDXSensor* sensor : brain.GetSensorPtrVector(0, 0)) {
        // Goes by the sensor's unit family, not by its name or kind, so any sensor whose family is
        // exactly this text counts.
        if (sensor->GetSensorRecord().m_UnitConversionFamily == L"Temperature")
            return true;
    }
    return false;
}

// Data sets flagged as FFT or histogram are excluded, as are hidden ones.
bool IsReplayable(const GDataSet& dataSet) {
    return dataSet.IsVisible() && !dataSet.m_bFFT && !dataSet.m_bHistogram;
}

// A selection is not required: one meter of any of the four kinds on the page is enough, and the
// answer is false only when there is none.
bool MetersForCommand(SEnableState& s) {
    const int32_t meters[] = {kTypePageDigitalMeter, kTypePageThermometer, kTypePageGauge,
                              kTypePageAnimatedMeter};
    for (int32_t type : meters)
        if (s.SelectedOfType(type))
            return true;
    for (int32_t type : meters)
        if (s.OnPage(type))
            return true;
    return false;
}

// A selected, visible curve-fit box whose model is the linear fit (model type 1), or, for the other
// options, one whose model is any other fit. A box without a model is neither.
bool SelectedCurveFit(SEnableState& s, bool linear) {
    for (GStdObject* child : s.page.GetChildList()) {
        const auto* box = dynamic_cast<const GUIHelperDataCurveFit*>(child);
        // The model test has to come before the comparison below. IsLinearFit gives a yes or a no,
        // so a box without a model would otherwise match one of the two options.
        if (box == nullptr || !box->IsSelected() || !box->IsVisible() || box->GetModel() == nullptr)
            continue;
        // A box of the other kind doesn't end the search. With a linear and a non-linear box both
        // selected, the call answers true for either value of the argument, so both option entries
        // are enabled.
        if (box->IsLinearFit() == linear)
            return true;
    }
    return false;
}

// Makes one table entry: the L is pasted onto the code's literal, and the body becomes a lambda
// without captures, which is what lets it convert to the plain function pointer SRow. A body can
// therefore use s and names known at file level, but no locals. A comma outside parentheses would
// be read as a further macro argument. The cast to void keeps rows that don't read s, such as
// "FAuG", free of an unused-parameter warning.
#define ROW(code, body)                                                                                      \
    {                                                                                                        \
        L##code, [](SEnableState& s) -> bool {                                                               \
            (void)s;                                                                                         \
            return body;                                                                                     \
        }                                                                                                    \
    }

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. The table holds functions, not answers: building it reads no application state, and each
// lookup evaluates its row anew.
const std::unordered_map<std::wstring, SRow>& Rows() {
    static const std::unordered_map<std::wstring, SRow> rows = [] {
        // The bare numbers in the rows are message numbers passed to IsEnabledForMessage. Several
        // rows depend on the order of their tests: "Rcnt" checks the preferences pointer before
        // reading through it, and "RpLt" checks the latest data set for null before dereferencing
        // it. In "FSav" a modified ordinary document can be saved, while a modified stationery
        // document can be saved only as long as its path is empty. In "ExCo" a running collection
        // is tested for fast sampling, and the device and stored-run tests matter only when none
        // is running.
        std::unordered_map<std::wstring, SRow> table = {
            // File.
            ROW("Rcnt", s.app.GetPreferences() != nullptr && s.app.GetPreferences()->m_bShowMostRecentFiles &&
                            !s.app.GetPreferences()->GetRecentFileNames().empty()),
            ROW("FSav", s.document.IsModified() &&
                            (!s.document.IsStationery() || s.document.GetFileRef().GetPathName().empty())),
            ROW("FAuG", IsEnableAudioGraphsMenu()),
            ROW("FAuM", MetersForCommand(s)),
            ROW("PrDt", !s.collecting && s.OnPage(kTypePageTable)),
            ROW("PrGr", !s.collecting && !s.page.GetGraphIDs().empty()),
            // Edit.
            ROW("Undo", !s.collecting && !s.replaying && !s.app.GetUndoStack().empty()),
            ROW("Redo", !s.collecting && !s.replaying && !s.app.GetRedoStack().empty()),
            ROW("ECut", !s.collecting && s.FocusAllows(13)),
            ROW("ECpy", !s.collecting && s.FocusAllows(14)),
            ROW("EPst", !s.collecting && s.FocusAllows(15)),
            ROW("EClr", s.FocusAllows(20)),
            ROW("Dele", s.FocusAllows(21)),
            ROW("SAll", s.FocusAllows(24)),
            ROW("Strk", s.FocusAllows(26)),
            ROW("Rstr", s.FocusAllows(27)),
            ROW("SelN", s.page.GetChildCount() > 0),
            ROW("SelP", s.page.GetChildCount() > 0),
            ROW("TxBd", !s.collecting && s.FocusAllows(28)),
            ROW("TxIt", !s.collecting && s.FocusAllows(29)),
            ROW("TxUn", !s.collecting && s.FocusAllows(30)),
            ROW("TxCo", !s.collecting && s.FocusAllows(31)),
            ROW("TxSz", !s.collecting && s.FocusAllows(32)),
            ROW("TxIn", !s.collecting && s.FocusAllows(33)),
            // Experiment.
            ROW("Coll", s.brain.IsDoCollectOK()),
            ROW("SvRn", !s.collecting && LatestRunHasData()),
            ROW("ClRn", !s.collecting && LatestRunHasData()),
            ROW("Keep", s.BrainAnswers(kMsgKDXCanKeep)),
            // Lengthening a time-based run asks for a run going on, a run to lengthen, or a device
            // that can collect one.
            ROW("ExCo", s.brain.GetCollectionRecord().m_collectionMode == GCollectionRecord::kModeTime &&
                            !s.brain.GetCollectionRecord().m_bContinuous &&
                            (s.collecting ? !s.brain.IsFastSamplingNeeded()
                                          : s.brain.IsDoCollectOK() || LatestRunHasData())),
            // Disconnecting every interface needs one to disconnect.
            ROW("EDiA", !s.collecting && !s.brain.GetKDXSourceIDs(0).empty()),
            ROW("ZERO", s.BrainAnswers(kMsgKDXCanZero) && !s.collecting),
            ROW("Read", s.BrainAnswers(kMsgKDXAnySourceOnPort)),
            ROW("ESwi", !s.collecting && s.brain.GetTemperatureSwitchTarget() != 0),
            ROW("AdZa", CanAddOfflineInterface(s, L"AdZa")),
            ROW("AdVa", CanAddOfflineInterface(s, L"AdVa")),
            ROW("AdTv", CanAddOfflineInterface(s, L"AdTv")),
            ROW("AdGP", CanAddOfflineInterface(s, L"AdGP")),
            ROW("AdTe", CanAddOfflineInterface(s, L"AdTe")),
            ROW("AdOh", CanAddOfflineInterface(s, L"AdOh")),
            ROW("AdOo", CanAddOfflineInterface(s, L"AdOo")),
            ROW("AdSy", CanAddOfflineInterface(s, L"AdSy")),
            ROW("AdKo", CanAddOfflineInterface(s, L"AdKo")),
            ROW("AdOX", CanAddOfflineInterface(s, L"AdOX")),
            ROW("AdOM", CanAddOfflineInterface(s, L"AdOM")),
            // Data.
            ROW("CCol", !s.collecting && !s.replaying && !GetUsableDataSetIDs(&s.app).empty()),
            ROW("MCol", !s.collecting && !s.replaying),
            ROW("DelC", !s.collecting && !s.replaying),
            ROW("DelD", !s.collecting &&
                            (!s.world.GetDeletableDataSetNames(false).empty() || AnyColumnHasCells(s.world))),
            ROW("DDE1", HaveValidDataSets()),
            ROW("DDO1", HaveValidDataSets()),
            // Analyze.
            ROW("RpDs", !s.collecting && HaveReplayableDataSets()),
            ROW("RpLt", !s.collecting && (LatestRunHasData() || s.replaying) &&
                            (GetLatestDataSetPtr() == nullptr || IsReplayable(*GetLatestDataSetPtr()))),
            ROW("ExTg", s.SelectedGraphsAllow(212)),
            ROW("InTg", s.SelectedGraphsAllow(235)),
            ROW("TgTg", s.SelectedGraphsAllow(215)),
            ROW("Intg", s.SelectedGraphsAllow(218)),
            ROW("IntA", s.SelectedGraphsAllow(219)),
            ROW("Intc", s.SelectedGraphsAllow(220)),
            ROW("Stat", s.SelectedGraphsAllow(221)),
            ROW("LnFt", s.SelectedGraphsAllow(225)),
            ROW("CvFt", s.SelectedGraphsAllow(226)),
            ROW("Modl", s.SelectedGraphsAllow(227)),
            ROW("Lgnd", s.SelectedGraphsAllow(222)),
            ROW("Zoom", s.AnyGraphAllows(238)),
            ROW("ZOut", s.AnyGraphAllows(239)),
            ROW("AScl", s.page.IsEnabledForMessage(240)),
            ROW("ASc0", s.page.IsEnabledForMessage(241)),
            ROW("Pred", s.OnPage(kTypePageGraphCartesian)),
            ROW("GMat", s.document.GetShowGraphMatchOnToolbar() && s.OnPage(kTypePageGraphCartesian) &&
                            s.world.GetLatestDataSetID() != 0 && !s.collecting),
            ROW("GraM", s.document.GetShowGraphMatchOnToolbar() && s.OnPage(kTypePageGraphCartesian) &&
                            s.world.GetLatestDataSetID() != 0 && !s.collecting),
            // Insert.
            ROW("Thrm", HasTemperatureSensor(s.brain)),
            ROW("Anno", s.OnPage(kTypePageGraphCartesian) || s.OnPage(kTypePageGraphHistogram) ||
                            s.OnPage(kTypePageGraphFFT) || s.OnPage(kTypePageQTPicture)),
            // Options.
            ROW("GrOp", s.SelectedOfType(kTypePageGraphCartesian)),
            ROW("HsOp", s.SelectedOfType(kTypePageGraphHistogram)),
            ROW("FFOp", s.SelectedOfType(kTypePageGraphFFT)),
            ROW("TbOp", s.SelectedOfType(kTypePageTable)),
            ROW("DgOp", s.SelectedOfType(kTypePageDigitalMeter)),
            ROW("TmOp", s.SelectedOfType(kTypePageThermometer)),
            ROW("GaOp", s.SelectedOfType(kTypePageGauge)),
            ROW("AAOp", s.SelectedOfType(kTypePageAnimatedMeter)),
            ROW("TxOp", s.SelectedOfType(kTypePageText)),
            ROW("AnOp", s.SelectedOfType(kTypePageTextAnnotation)),
            ROW("CoOp", s.SelectedOfType(kTypePageConstant)),
            ROW("RcOp", s.SelectedOfType(kTypePageRectangle)),
            ROW("OvOp", s.SelectedOfType(kTypePageOval)),
            ROW("HEOp", s.SelectedOfType(kTypePageHelperPointsTangent)),
            ROW("HLOp", s.SelectedOfType(kTypePageHelperLegend)),
            ROW("HAOp", s.SelectedOfType(kTypePageArrowHead)),
            ROW("HIOp", s.VisibleSelectedBox<GUIHelperDataIntegral>()),
            ROW("HTOp", s.VisibleSelectedOfType(kTypePageHelperDataInterpCalc)),
            ROW("HSOp", s.VisibleSelectedBox<GUIHelperDataStatistics>()),
            ROW("HGOp", s.VisibleSelectedOfType(kTypePageHelperDataGCPeakIntegral)),
            ROW("HFOp", SelectedCurveFit(s, true)),
            ROW("HCOp", SelectedCurveFit(s, false)),
            ROW("HHOp",
                [&s] {
                    // Goes through the whole document, not just the current page, so the entry is
                    // enabled when a page out of view accepts the message. The lambda is called on
                    // the spot because a row's body has to be a single expression.
                    for (uint32_t i = 0; i < s.document.GetPageCount(); ++i)
                        if (GPage* each = s.document.GetPage(i);
                            each != nullptr && each->IsEnabledForMessage(9))
                            return true;
                    return false;
                }()),
            // Page.
            ROW("PrPg", s.document.GetCurrentPageIndex() != 0),
            ROW("NxPg", s.document.GetCurrentPageIndex() + 1 < s.document.GetPageCount()),
            ROW("DlPg", s.document.GetPageCount() >= 2),
            ROW("MvFr", s.SomeButNotAllSelected()),
            ROW("MvFw", s.SomeButNotAllSelected()),
            ROW("MvBw", s.SomeButNotAllSelected()),
            ROW("MvBk", s.SomeButNotAllSelected()),
            ROW("Lock", !s.page.GetSelectedUnlockedObjectIDs().empty()),
            ROW("Unlk", !s.page.GetSelectedLockedObjectIDs().empty()),
            ROW("Auto", s.page.GetLockedObjectIDs().empty()),
            // Help, debug and tool bar.
            // The menu's Autoscale (Ctrl+J) and the tool bar's button give the same command: one rule.
            ROW("AScg", CanAutoscale(s)),
            ROW("ASca", CanAutoscale(s)),
            ROW("Heat", s.BrainAnswers(kMsgKDXHasHeatPulser)),
            ROW("OOTb", s.BrainAnswers(kMsgKDXHasSpectrometer)),
        };
        // These lists add to the rows above with emplace, which leaves an existing entry alone: a
        // code that already has a row would keep it, and its place in a list would have no effect.
        // Case matters, as "HLHe" and "HlHe" are two separate codes.
        for (const wchar_t* code :
             {L"FNew", L"FOpN", L"FSas", L"Quit", L"NwPg", L"UEnW", L"FulS", L"HLPR", L"HTIP", L"DTRC",
              L"ToLg", L"DUNP", L"DTS1", L"DASS", L"Stai", L"DCAu", L"DQP4", L"DFGS", L"DJAW", L"OXTe",
              L"ESIA", L"EHIA", L"xCfg", L"DBrw", L"DSet", L"EMaC", L"Graf", L"HstG", L"FFTG", L"StrG",
              L"Tabl", L"Pict", L"PiSA", L"PiGA", L"InsM", L"Metr", L"Gage", L"AMet", L"Text", L"Cons",
              L"Rect", L"Oval", L"TaHe", L"PaHe", L"OvHe", L"ReHe", L"TeHe", L"CoHe", L"HLHe", L"HSHe",
              L"HIHe", L"HTHe", L"HlHe", L"HCHe", L"HEHe", L"PiHe", L"DMHe", L"TAHe", L"MoHe", L"ArHe",
              L"GaHe", L"ThHe", L"GCHe", L"GHHe", L"GFHe", L"DBHe", L"HPHe", L"AMHe", L"HALP", L"HAKS"})
            table.emplace(code, &Always);
        // These read or write files, print, or change settings and data; they have no condition
        // besides the absence of a running collection.
        for (const wchar_t* code : {L"ImTx", L"ImCV", L"ExTx", L"EGIS", L"ExCS", L"PgSe", L"PrOp", L"Prvw",
                                    L"Prin", L"Pref", L"fset", L"DelO"})
            table.emplace(code, &NotCollecting);
        // No source here can set itself up, and the preferences' movie support is never set: these
        // rows answer false.
        for (const wchar_t* code : {L"EADS", L"Moov"})
            table.emplace(code, &Never);
        // The movie, the picture and the photogate-distance box are placeholders: their options
        // have nothing to show.
        for (const wchar_t* code : {L"MvOp", L"PcOp", L"HPOp"})
            table.emplace(code, &Never);
        table.emplace(L"EGoo", &NotCollectingWithTwoValueColumns);
        // One rule for all five handheld codes, so they are enabled and disabled together.
        for (const wchar_t* code : {L"OXB_", L"OXBO", L"OXBA", L"OXBD", L"OXBI"})
            table.emplace(code, &HandheldAvailable);
        // The page options and another document's data sets are reached at any time but during a
        // collection (the import asks to stop it). No object answers the imports from a calculator and
        // from the organizer program nor the import entry; the menu file hides them.
        table.emplace(L"PgOp", &Always);
        for (const wchar_t* code : {L"ImTI", L"ImQP", L"ImLO"})
            table.emplace(code, &NotCollecting);
        // The power meter's entry gives no command (the menu file hides it).
        table.emplace(L"AdWU", &NotCollecting);
        return table;
    }();
    return rows;
}

#undef ROW

} // namespace

// Finds the application and its data world by itself, since it can be called outside a row, where
// no SEnableState has tested them. Without either, the answer is false. No row count is tested,
// unlike in LatestRunHasData.
bool HaveValidDataSets() {
    const GApplicationBrain* app = GetApplicationBrain();
    const GDataWorld* world = app != nullptr ? app->GetDataWorld() : nullptr;
    if (world == nullptr)
        return false;
    for (uint32_t id : world->GetChildIDVector()) {
        // The world's child IDs may include ones that give no data set, hence the null test before
        // the columns are read.
        const GDataSet* dataSet = world->GetDataSetByID(id);
        if (dataSet != nullptr && !dataSet->GetColumnIDs(true).empty())
            return true;
    }
    return false;
}

bool HaveReplayableDataSets() {
    const GApplicationBrain* app = GetApplicationBrain();
    const GDataWorld* world = app != nullptr ? app->GetDataWorld() : nullptr;
    if (world == nullptr)
        return false;
    // The stricter test applies only once a replay window exists. Before that, any data set with
    // columns is enough; afterwards a hidden, FFT or histogram data set no longer counts.
    const bool anyWindow = GetReplayWindow(app) != nullptr;
    for (uint32_t id : world->GetChildIDVector()) {
        const GDataSet* dataSet = world->GetDataSetByID(id);
        if (dataSet != nullptr && !dataSet->GetColumnIDs(true).empty() &&
            (!anyWindow || IsReplayable(*dataSet)))
            return true;
    }
    return false;
}

// The order of the checks matters. The null tests come first because the SEnableState below takes
// the brain, document, page and data world by reference. The answer describes this moment only, so
// a caller has to ask again after anything changes.
bool IsMenuItemEnabled(const std::wstring& code) {
    const GApplicationBrain* app = GetApplicationBrain();
    if (app == nullptr || app->GetKDXBrainObject() == nullptr || app->GetDocument() == nullptr ||
        app->GetDataWorld() == nullptr)
        return false;
    GPage* page = GetCurrentPageObject(app);
    // This stands before the progress-monitor test, so during a firmware update even Quit is
    // disabled.
    if (page == nullptr || app->GetKDXBrainObject()->IsAnyFirmwareUpdateRunning())
        return false;
    // While long work runs (or a progress window shows) every command waits for its end: each could
    // change what the work reads. Quit asks to stop the work first.
    if (GProgressMonitor::IsAnyMonitorShown())
        return code == L"Quit";
    // Zero stands for "not a page code", which works because none of the numbers in the map is
    // zero.
    int32_t pageMessage = 0;
    static const std::unordered_map<std::wstring, int32_t> pageRows = {
        {L"Link", 420}, {L"Ylnk", 421}, {L"Unli", 422}, {L"Top_", 423}, {L"Left", 424},
        {L"Rght", 425}, {L"Botm", 426}, {L"CntH", 427}, {L"CntV", 428}, {L"Acrs", 429},
        {L"Down", 430}, {L"WdSm", 431}, {L"HtSm", 432}};
    // For these codes the map gives only the message number, and the page decides: "Left" becomes
    // 424 and the answer is page->IsEnabledForMessage(424).
    if (const auto found = pageRows.find(code); found != pageRows.end())
        pageMessage = found->second;
    // Returns before any state is built, so these codes never reach the table, and a row added
    // there for one of them would not be read.
    if (pageMessage != 0)
        return page->IsEnabledForMessage(pageMessage);
    const auto& rows = Rows();
    const auto row = rows.find(code);
    if (row == rows.end())
        return false;
    // Made new for each call, so nothing remembered in it, such as the focus or the handheld
    // search, can be stale for the next code. The price is that a menu with many entries repeats
    // those lookups for each one.
    SEnableState state(*app, *app->GetKDXBrainObject(), *app->GetDocument(), *page, *app->GetDataWorld());
    return row->second(state);
}
