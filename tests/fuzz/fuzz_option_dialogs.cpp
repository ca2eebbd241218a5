// Every options command run on the objects of a page or a document read from arbitrary bytes: each
// kind of page object, selected, goes through its options edit; the data sets and columns through
// their edits; the page, file settings and add-page commands too. The dialog is played through its
// real logic on an in-memory control store (opened on the record the command built, a few controls
// changed as the input says, then OK), so records filled from a damaged file reach the logic as they
// would in the program. No crash, no sanitizer report, no failed internal check.
//
// The first byte chooses: bit 0 the message boxes' answer (set: all No/Cancel, else all Yes/OK),
// bit 1 the form (set: a document, else a page), bit 2 whether the undo steps are put back
// afterwards. The next byte seeds the user's changes; the rest is the file.

#include "FuzzSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/SAddPageRequest.h"
#include "app/SFileSettings.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "core/OSTestingSeams.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SColumnDisplayOptions.h"
#include "dialogs/analysis/GHelperDataCurveFitOptsDlg.h"
#include "dialogs/analysis/GHelperDataLinearFitOptsDlg.h"
#include "dialogs/analysis/GHelperExamineOptionsDlg.h"
#include "dialogs/analysis/GHelperIntegralOptionsDlg.h"
#include "dialogs/analysis/GHelperInterpCalcOptionsDlg.h"
#include "dialogs/analysis/GHelperLegendOptionsDlg.h"
#include "dialogs/analysis/GHelperStatisticsOptionsDlg.h"
#include "dialogs/analysis/GManualCurveFitOptsDlg.h"
#include "dialogs/columns/GCalcColumnDefPanel.h"
#include "dialogs/columns/GCalcColumnOptsDlg.h"
#include "dialogs/columns/GColumnOptionsPanel.h"
#include "dialogs/columns/GDataSetOptionsDlg.h"
#include "dialogs/columns/GFFTHistColumnOptsDlg.h"
#include "dialogs/displays/GAnimatedMeterOptionsDlg.h"
#include "dialogs/displays/GAnimatedPointDlg.h"
#include "dialogs/displays/GAnimatedVectorDlg.h"
#include "dialogs/displays/GConstantOptsDlg.h"
#include "dialogs/displays/GDigitalMeterOptionsDlg.h"
#include "dialogs/displays/GGaugeOptionsDlg.h"
#include "dialogs/displays/GTableOptionsDlg.h"
#include "dialogs/displays/GThermometerOptionsDlg.h"
#include "dialogs/graph/GDoubleYOptionsDlg.h"
#include "dialogs/graph/GGraphCartesianAxesPanel.h"
#include "dialogs/graph/GGraphCartesianOptsDlg.h"
#include "dialogs/graph/GGraphCartesianOptsPanel.h"
#include "dialogs/graph/GGraphFFTOptionsDlg.h"
#include "dialogs/graph/GGraphHistogramAxesPanel.h"
#include "dialogs/graph/GGraphHistogramOptsDlg.h"
#include "dialogs/graph/GGraphHistogramOptsPanel.h"
#include "dialogs/graph/GXOptionsDlg.h"
#include "dialogs/graph/GYOptionsDlg.h"
#include "dialogs/pages/GAddNewPageDlg.h"
#include "dialogs/pages/GAppearanceDlg.h"
#include "dialogs/pages/GOvalAndRectOptionsDlg.h"
#include "dialogs/pages/GPageOptionsDlg.h"
#include "dialogs/pages/GTextAnnotationOptionsDlg.h"
#include "dialogs/pages/GTextOptionsDlg.h"
#include "dialogs/preferences/GFileSettingsDlg.h"
#include "page/GPage.h"
#include "page/GUIObject.h"
#include "page/SGPageDlgOptions.h"
#include "page/STextAppearance.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/analysis/GUIHelperDataInterpCalc.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/analysis/GUIHelperLegend.h"
#include "page/analysis/GUIHelperPointsTangent.h"
#include "page/analysis/SGUIHelperDataCurveFitDlgOptions.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/graph/GUIGraphFFT.h"
#include "page/graph/GUIGraphHistogram.h"
#include "page/graph/SGUIGraphCartesianMultiDlgOptions.h"
#include "page/meters/SGUIAnimatedMeterDlgOptions.h"
#include "page/meters/SGUIConstantDlgOptions.h"
#include "page/meters/SGUIDigitalMeterDlgOptions.h"
#include "page/meters/SGUIGaugeDlgOptions.h"
#include "page/meters/SGUIThermometerDlgOptions.h"
#include "page/shapes/SGUIOvalAndRectDlgOptions.h"
#include "page/table/SGUITableDlgOptions.h"
#include "page/text/GUIText.h"
#include "page/text/GUITextAnnotation.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

// The control IDs the options dialogs use lie in this range; every one gets a control in the store.
constexpr int32_t kFirstControl = 100;
constexpr int32_t kLastControl = 3000;
// Undo steps put back at most.
constexpr size_t kMostUndos = 8;

// An in-memory dialog with a text control for every ID, until the logic fills it: a control the
// logic gave items is a pop-up from then on. Each control is made when the logic first names it.
class FuzzStore {
public:
    FuzzStore() : fDialog(OSNewDialogStore()) {
        OSAddControlRange(fDialog, kFirstControl, kLastControl, EControlKind::kText);
    }
    ~FuzzStore() { OSDeleteDialogStore(fDialog); }
    FuzzStore(const FuzzStore&) = delete;
    FuzzStore& operator=(const FuzzStore&) = delete;
    SPlatformDialog* Dialog() const { return fDialog; }

    // After the logic filled the controls: pop-ups become pop-ups, then the user changes a few of
    // them (a pop-up's row, none included; a tri-state box toggled) as the seed says.
    void PlayUser(uint32_t seed) {
        std::vector<SControlState*> popups;
        std::vector<SControlState*> others;
        // A control the logic never named is still empty: only the made ones can have changed.
        for (int32_t id : OSMadeControlIDs(fDialog)) {
            SControlState* control = OSControlState(fDialog, id);
            if (control == nullptr)
                continue;
            if (!control->items.empty()) {
                control->kind = EControlKind::kPopup;
                popups.push_back(control);
            } else if (!control->text.empty() || control->checked) {
                others.push_back(control);
            }
        }
        for (uint32_t turn = seed & 3u; turn > 0; --turn) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t pick = seed >> 8;
            if ((seed & 0x10u) != 0 && !popups.empty()) {
                SControlState& popup = *popups[pick % popups.size()];
                popup.popupIndex = static_cast<int32_t>((pick >> 4) % (popup.items.size() + 1)) - 1;
            } else if (!others.empty()) {
                SControlState& control = *others[pick % others.size()];
                if ((seed & 0x20u) != 0)
                    control.checked = !control.checked;
                else
                    control.text = (seed & 0x40u) != 0 ? L"12abc" : L"-1e308";
            }
        }
    }

private:
    SPlatformDialog* fDialog;
};

uint32_t gSeed = 0;

// Initializes the logic on the record, lets the user act, and answers its OK.
template <class Logic, class Record> bool PlaySingle(std::any record) {
    auto* typed = std::any_cast<Record*>(record);
    FuzzStore store;
    Logic logic;
    logic.Initialize(store.Dialog(), typed);
    store.PlayUser(gSeed++);
    return logic.OnOK();
}

bool PlayCartesian(std::any record) {
    auto* typed = std::any_cast<SGUIGraphCartesianMultiDlgOptions*>(record);
    FuzzStore store;
    GGraphCartesianOptsDlg shell;
    GGraphCartesianOptsPanel graph;
    GGraphCartesianAxesPanel axes;
    shell.Initialize(store.Dialog(), typed);
    graph.Initialize(store.Dialog(), typed);
    axes.Initialize(store.Dialog(), typed);
    graph.SetControls();
    axes.SetControls();
    store.PlayUser(gSeed++);
    graph.GetControls();
    axes.GetControls();
    return shell.OnOK();
}

bool PlayHistogram(std::any record) {
    auto* typed = std::any_cast<SGUIGraphHistogramOptions*>(record);
    FuzzStore store;
    GGraphHistogramOptsPanel graph(store.Dialog(), typed);
    GGraphHistogramAxesPanel bins(store.Dialog(), typed);
    GGraphHistogramOptsDlg shell(store.Dialog(), typed);
    graph.SetControls();
    bins.SetControls();
    store.PlayUser(gSeed++);
    graph.GetControls();
    bins.GetControls();
    return shell.OnOK();
}

bool PlayAxis(const std::string& name, std::any record) {
    auto* typed = std::any_cast<SGUIGraphCartesianMultiDlgOptions*>(record);
    FuzzStore store;
    if (name == "OSXOptionsDialog") {
        GXOptionsDlg logic;
        logic.Initialize(store.Dialog(), &typed->m_XAxis);
        store.PlayUser(gSeed++);
        return logic.OnOK();
    }
    if (name == "OSYOptionsDialog") {
        GYOptionsDlg logic;
        logic.Initialize(store.Dialog(), &typed->m_YAxis);
        store.PlayUser(gSeed++);
        return logic.OnOK();
    }
    GDoubleYOptionsDlg logic;
    logic.Initialize(store.Dialog(), &typed->m_RightYAxis, &typed->m_YAxis);
    store.PlayUser(gSeed++);
    return logic.OnOK();
}

bool PlayFitOptions(std::any record) {
    auto* request = std::any_cast<SHelperFitOptionsRequest*>(record);
    FuzzStore store;
    if (request->linearFit) {
        GHelperDataLinearFitOptsDlg logic;
        logic.Initialize(store.Dialog(), request->options);
        store.PlayUser(gSeed++);
        return logic.OnOK();
    }
    GHelperDataCurveFitOptsDlg logic;
    logic.Initialize(store.Dialog(), request->options);
    store.PlayUser(gSeed++);
    return logic.OnOK();
}

bool PlayVector(std::any record) {
    auto* request = std::any_cast<SAnimatedVectorRequest*>(record);
    FuzzStore store;
    GAnimatedVectorDlg logic;
    logic.Initialize(store.Dialog(), request->record, request->vector);
    store.PlayUser(gSeed++);
    return logic.OnOK();
}

bool PlayCalcColumn(std::any record) {
    auto* typed = std::any_cast<SCalcColumnDlgOptions*>(record);
    FuzzStore store;
    GCalcColumnDefPanel definition(store.Dialog(), typed);
    GColumnOptionsPanel columns(store.Dialog(), &typed->m_displayOptions, typed->m_bEdit, false);
    GCalcColumnOptsDlg logic;
    logic.Initialize(store.Dialog(), typed, &definition, &columns);
    definition.SetControls();
    columns.SetControls();
    store.PlayUser(gSeed++);
    definition.GetControls();
    columns.GetControls();
    return logic.OnOK();
}

bool gUserConfirms = true;

// Every dialog the commands open, played through its logic; any other dialog (the manual-column
// dialog among them) is cancelled.
bool PlayDialog(const std::string& name, std::any record) {
    if (name == "OSGraphCartesianOptionsDialog")
        return PlayCartesian(record);
    if (name == "OSXOptionsDialog" || name == "OSYOptionsDialog" || name == "OSDoubleYOptionsDialog")
        return PlayAxis(name, record);
    if (name == "OSGraphHistogramOptionsDialog")
        return PlayHistogram(record);
    if (name == "OSGraphFFTOptionsDialog")
        return PlaySingle<GGraphFFTOptionsDlg, SGUIGraphFFTOptions>(record);
    if (name == "OSHelperLegendOptionsDialog")
        return PlaySingle<GHelperLegendOptionsDlg, SGUIHelperLegendDlgOptions>(record);
    if (name == "OSHelperFitOptionsDialog")
        return PlayFitOptions(record);
    if (name == "OSManualCurveFitOptionsDialog")
        return PlaySingle<GManualCurveFitOptsDlg, SGUIHelperDataCurveFitDlgOptions>(record);
    if (name == "OSHelperExamineOptionsDialog")
        return PlaySingle<GHelperExamineOptionsDlg, SGUIHelperPointsTangentDlgOptions>(record);
    if (name == "OSHelperStatisticsOptionsDialog")
        return PlaySingle<GHelperStatisticsOptionsDlg, SGUIHelperDataStatisticsDlgOptions>(record);
    if (name == "OSHelperIntegralOptionsDialog")
        return PlaySingle<GHelperIntegralOptionsDlg, SGUIHelperDataIntegralDlgOptions>(record);
    if (name == "OSHelperInterpCalcOptionsDialog")
        return PlaySingle<GHelperInterpCalcOptionsDlg, SGUIHelperDataInterpCalcDlgOptions>(record);
    if (name == "OSDigitalMeterOptionsDialog")
        return PlaySingle<GDigitalMeterOptionsDlg, SGUIDigitalMeterDlgOptions>(record);
    if (name == "OSThermometerOptionsDialog")
        return PlaySingle<GThermometerOptionsDlg, SGUIThermometerDlgOptions>(record);
    if (name == "OSGaugeOptionsDialog")
        return PlaySingle<GGaugeOptionsDlg, SGUIGaugeDlgOptions>(record);
    if (name == "OSConstantOptionsDialog")
        return PlaySingle<GConstantOptsDlg, SGUIConstantDlgOptions>(record);
    if (name == "OSAnimatedMeterOptionsDialog")
        return PlaySingle<GAnimatedMeterOptionsDlg, SGUIAnimatedMeterDlgOptions>(record);
    if (name == "OSAnimatedPointDialog")
        return PlaySingle<GAnimatedPointDlg, SGUIAnimatedMeterDlgOptions>(record);
    if (name == "OSAnimatedVectorDialog")
        return PlayVector(record);
    if (name == "OSTableOptionsDialog")
        return PlaySingle<GTableOptionsDlg, SGUITableDlgOptions>(record);
    if (name == "OSOvalAndRectOptionsDialog")
        return PlaySingle<GOvalAndRectOptionsDlg, SGUIOvalAndRectDlgOptions>(record);
    if (name == "OSTextOptionsDialog")
        return PlaySingle<GTextOptionsDlg, SGUITextDlgOptions>(record);
    if (name == "OSTextAnnotationOptionsDialog")
        return PlaySingle<GTextAnnotationOptionsDlg, SGUITextAnnotationDlgOptions>(record);
    if (name == "OSPageOptionsDialog")
        return PlaySingle<GPageOptionsDlg, SGPageDlgOptions>(record);
    if (name == "OSAppearanceDialog")
        return PlaySingle<GAppearanceDlg, STextAppearance>(record);
    if (name == "OSDataSetOptionsDialog")
        return PlaySingle<GDataSetOptionsDlg, SDataSetOptions>(record);
    if (name == "OSFFTHistColumnOptionsDialog")
        return PlaySingle<GFFTHistColumnOptsDlg, SColumnDisplayOptions>(record);
    if (name == "OSCalculatedColumnDialog")
        return PlayCalcColumn(record);
    if (name == "OSAddNewPageDialog")
        return PlaySingle<GAddNewPageDlg, SAddPageRequest>(record);
    if (name == "OSFileSettingsDialog")
        return PlaySingle<GFileSettingsDlg, SFileSettings>(record);
    if (name == "OSChooseColor")
        return gUserConfirms;
    return false;
}

// All Yes (OK) or all No (Cancel), as the input chose.
int AnswerBox(const SMessageBoxRequest& request) {
    switch (request.kind) {
    case EMessageBoxKind::kMessage:
    case EMessageBoxKind::kNote:
    case EMessageBoxKind::kError:
        return -5;
    case EMessageBoxKind::kOKCancel:
        return gUserConfirms ? -5 : -6;
    case EMessageBoxKind::kYesNo:
    case EMessageBoxKind::kYesNoCancel:
        return gUserConfirms ? -8 : -9;
    case EMessageBoxKind::kCustom:
        return gUserConfirms || request.buttonLabels.empty()
                   ? 0
                   : static_cast<int>(request.buttonLabels.size()) - 1;
    }
    return -5;
}

// The IDs of the page objects of the type.
std::vector<uint32_t> IDsOfType(GPage& page, int32_t typeCode) {
    std::vector<uint32_t> ids;
    for (GUIObject* object : page.GetUIObjectList())
        if (object->GetType() == typeCode)
            ids.push_back(object->GetID());
    return ids;
}

// The page's options messages, with the type each edits.
struct SPageEdit {
    int32_t message;
    int32_t typeCode;
};
// The analysis boxes come first: an edit's link check (52) takes away boxes whose columns are gone.
constexpr SPageEdit kPageEdits[] = {
    {384, kTypePageHelperPointsTangent},
    {385, kTypePageHelperLegend},
    {387, kTypePageHelperDataCurveFit},
    {388, kTypePageHelperDataCurveFit},
    {389, kTypePageHelperDataStatistics},
    {390, kTypePageHelperDataIntegral},
    {392, kTypePageHelperDataInterpCalc},
    {376, kTypePageOval},
    {377, kTypePageRectangle},
    {380, kTypePageTable},
    {381, kTypePageText},
    {382, kTypePageConstant},
    {383, kTypePageTextAnnotation},
    {393, kTypePageDigitalMeter},
    {394, kTypePageThermometer},
    {395, kTypePageGauge},
    {396, kTypePageAnimatedMeter},
    {201, kTypePageGraphCartesian},
    {204, kTypePageGraphHistogram},
    {205, kTypePageGraphFFT},
};

// Runs every options command of the page on its objects: the objects of one kind selected, then
// the kind's options message; the axis dialogs on each Cartesian graph; the page's own options.
void EditPageObjects(GPage& page) {
    for (const SPageEdit& edit : kPageEdits) {
        const std::vector<uint32_t> ids = IDsOfType(page, edit.typeCode);
        if (ids.empty())
            continue;
        page.SelectAll(false);
        page.SelectObjectIDs(ids);
        page.EditObjectOptions(edit.message, nullptr);
        ClearPendingMessages();
    }
    page.SelectAll(false);
    for (uint32_t id : IDsOfType(page, kTypePageGraphCartesian)) {
        // An earlier edit may have rebuilt the page: look the graph up again.
        auto* graph = dynamic_cast<GUIObject*>(GetObjectByID(id));
        if (graph == nullptr)
            continue;
        page.EditObjectOptions(202, graph);
        if ((graph = dynamic_cast<GUIObject*>(GetObjectByID(id))) != nullptr)
            page.EditObjectOptions(203, graph);
        if ((graph = dynamic_cast<GUIObject*>(GetObjectByID(id))) != nullptr)
            page.EditGraphYAxisOptions({graph}, true);
        ClearPendingMessages();
    }
    page.EditObjectOptions(419, nullptr);
    ClearPendingMessages();
}

// The data set options of every data set and the column options of each data set's columns.
void EditDataWorld() {
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (world == nullptr)
        return;
    std::vector<uint32_t> sets;
    for (GStdObject* child : world->GetChildList())
        if (dynamic_cast<GDataSet*>(child) != nullptr)
            sets.push_back(child->GetID());
    for (uint32_t id : sets) {
        if (dynamic_cast<GDataSet*>(GetObjectByID(id)) == nullptr)
            continue;
        const std::vector<uint32_t> one{id};
        world->EditDataSet(&one);
        ClearPendingMessages();
        std::vector<uint32_t> columns = world->GetColumnIDsInDataSet(id);
        if (!columns.empty())
            world->EditColumns(&columns);
        ClearPendingMessages();
    }
}

// Reads a Page element into a new page of the document; null when the text holds none.
GPage* ReadPage(GDocument* document, const std::wstring& text) {
    std::wistringstream in(text);
    GFileIO reader(in);
    ClearObjectIDRemapping();
    if (reader.GetNextTag() != kTagPage)
        return nullptr;
    auto* page = new GPage(document);
    document->InsertObject(page);
    page->ReadFromFile(reader);
    ApplyObjectIDRemapping();
    return page;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    if (size < 2)
        return 0;
    static GApplicationBrain* application = [] {
        FuzzUseOwnFolders("/tmp/fuzz-option-dialogs-XXXXXX");
        FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
        ::unsetenv("XDG_CACHE_HOME");
        return new GApplicationBrain(); // lives for the whole run
    }();
    FuzzAbortOnFailedAssertions();
    SetDialogResponder(&PlayDialog);
    SetMessageBoxResponder(&AnswerBox);

    const uint8_t flags = data[0];
    gUserConfirms = (flags & 1) == 0;
    gSeed = data[1];
    const bool asDocument = (flags & 2) != 0;
    GDocument* document = application->GetDocument();

    if (asDocument) {
        const std::string input = WideToUTF8String(OSGetTempFolder()) + "fuzz-option-dialogs.ckdx";
        if (!FuzzWriteInputFile(input, data + 2, size - 2, false))
            return 0;
        GFileRef file(UTF8ToWideString(input));
        std::wstring name;
        document->SetModified(false); // the last input's edits are not saved first
        document->OpenFile(&file, false, name, false);
        FuzzCheckAndRemoveDamageReports();
    } else {
        // The page goes after the document's pages and is shown, as a pasted page would be.
        const std::wstring text =
            UTF8ToWideString(std::string(reinterpret_cast<const char*>(data + 2), size - 2));
        if (ReadPage(document, text) == nullptr)
            return 0;
        document->SetCurrentPageIndex(static_cast<uint32_t>(document->GetPageCount() - 1), false);
    }
    ClearPendingMessages();
    application->ClearUndoAndRedo();

    // Undo rebuilds pages: each is looked up by its index.
    for (size_t i = 0; i < document->GetPageCount(); ++i)
        if (GPage* page = document->GetPage(static_cast<uint32_t>(i));
            page != nullptr && (asDocument || i + 1 == document->GetPageCount()))
            EditPageObjects(*page);
    if (asDocument) {
        EditDataWorld();
        document->OnFileSettings();
        ClearPendingMessages();
        document->AddNewPage();
        ClearPendingMessages();
    }
    if ((flags & 4) != 0)
        for (size_t i = 0; i < kMostUndos && application->GetUndoCount() > 0; ++i) {
            application->DoAppUndo();
            ClearPendingMessages();
        }
    if (!asDocument && document->GetPageCount() > 1) {
        // The page read for this input goes again.
        document->SetCurrentPageIndex(static_cast<uint32_t>(document->GetPageCount() - 1), false);
        document->DoDeleteCurrentPage();
    }
    application->ClearUndoAndRedo();
    ClearPendingMessages();
    SetDialogResponder({});
    return 0;
}
