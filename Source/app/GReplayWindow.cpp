// The replay window: messages, start and stop, the data-set list, the controls and their handlers.
#include "app/GReplayWindow.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GTypedField.h"
#include "core/GHelpTopics.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"

#include <cmath>

namespace {

// Runs the replay from the user's side: the handlers turn clicks into application messages, and
// Message answers these by starting, pausing or stopping a GReplaySource. A non-null
// m_replaySource means that a replay is running, and UpdateControls derives the state of the
// buttons from it and m_bPaused. When the source reaches its end it sends kMsgReplayEnded, on
// which this window destroys it; with repeat on, the source then posts a new start request. The
// selected data set, speed and repeat mark outlive each source and go into the next request.
const char* const kSourceFile = "GReplayWindow.cpp";

constexpr uint32_t kKDXBrainID = 4;
constexpr int32_t kMsgBrainStopReadouts = 301;
constexpr int32_t kMsgSensorUnitsWillChange = 329;
constexpr int32_t kSliderPage = 8;
constexpr uint32_t kReplayHelpTopic = 66;

constexpr int32_t kControls[] = {kReplayDataSetPopup, kReplayGoStopButton, kReplayHideButton,
                                 kReplayPauseButton,  kReplayRepeatCheck,  kReplaySpeedSlider,
                                 kReplaySpeedEdit};

GDataWorld* DataWorld() {
    return dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
}

// Showing, hiding and moving the window change no document: the document is marked modified only by
// a speed or repeat mark that the user changed, both of which it keeps.
void MarkDocumentModified() {
    SendMessageToID(kTypeDocument, kMsgDocSetModified, nullptr);
}

// ID 0 stands for no data set and is not looked up.
GDataSet* DataSetByID(uint32_t id) {
    return id != 0 ? dynamic_cast<GDataSet*>(GetObjectByID(id)) : nullptr;
}

// The information box naming the data set that cannot be replayed.
void ShowCannotReplay(const wchar_t* key, const GDataSet& dataSet) {
    // The part of the message to be replaced is itself a string fetched by key, so both strings
    // must agree on it.
    MessageBox(ReplaceAllInString(GetStringByKey(key), GetStringByKey(L"IDSX_CANT_REPLAY_DATASET_SUB"),
                                  dataSet.GetName()));
}

} // namespace

GReplayWindow::GReplayWindow(GStdObject* parent) : GUtilityWindow(kTypeReplayWindow, parent) {
    OSInitialize();
    SetFixedSize(false, GetWindowPosition());
    // The slider's position is an index into the speed table, not a speed, so its range ends at
    // the count minus one.
    OSSetScrollRange(fDialog, kReplaySpeedSlider, 0, kReplaySpeedCount - 1, kSliderPage);
    UpdateSpeedControls();
    UpdateControls();
    RebuildDataSetMenu();
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

GReplayWindow::~GReplayWindow() {
    // The replay must end while the timer and the controls still exist: stopping it uses the timer
    // and updates the controls. Passing true also clears a repeat that is waiting in the queue.
    StopReplay(true);
    m_messageTimer.Stop();
    OSDisposeWindow();
}

int32_t GReplayWindow::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgReplayToggleWindow:
        if (OSIsWindowVisible()) {
            OnClose();
        } else {
            NoteShownOnPage(true);
            ShowWindow();
        }
        return 0;
    case kMsgReplayStart:
        if (Assert(data != nullptr, kSourceFile, "Message", __LINE__, L"No replay request"))
            StartReplay(*static_cast<const SReplayRequest*>(data));
        return 0;
    case kMsgReplayEnded:
        // False means that the replay ended by itself, so with repeat on the controls keep showing
        // a running replay until the next one starts.
        StopReplay(false);
        return 0;
    case kMsgReplayStop:
        StopReplay(true);
        return 0;
    case kMsgReplayComplete:
    case kMsgSensorUnitsWillChange:
        // A document is about to be written, or a sensor's units to switch: the data set is restored
        // whole, whether or not the user interface may update now, so that the file gets every row
        // and a switch converts every row (the replay's copies hold the rows in the old units).
        if (IsReplaying())
            StopReplay(true);
        return 0;
    case kMsgReplaySetClock:
        return m_replaySource != nullptr ? m_replaySource->Message(messageID, data) : 0;
    case kMsgReplayPause:
        // The timer is not stopped here; DoReplay skips its unforced steps while the window is
        // paused. The tick is kept so that resuming can take the pause out of the clock.
        m_pauseTick = ReplayTickNow();
        m_bPaused = true;
        return 0;
    case kMsgReplayResume:
        // The start of the clock moves on by the length of the pause. With last tick 1000, a pause
        // at 4000 and a resume at 9000 it becomes 6000, so 3000 ms have been played, just as at
        // the pause.
        if (m_replaySource != nullptr)
            m_replaySource->SetLastTick(m_replaySource->GetLastTick() + (ReplayTickNow() - m_pauseTick));
        m_bPaused = false;
        return 0;
    case kMsgReplayDisable:
        OSDisable();
        return 0;
    case kMsgReplayEnable:
        OSEnable();
        return 0;
    case kMsgReplayDataSetRenamed: {
        const auto* pair = static_cast<const ObjectIDPair*>(data);
        if (pair == nullptr || pair->first != m_selectedDataSetID)
            return 0;
        // The pair holds the old ID and then the new one. The selection must follow before the
        // rebuild, which would otherwise not find the old ID and select the first set.
        m_selectedDataSetID = pair->second;
        RebuildDataSetMenu();
        return 0;
    }
    case 85:
    case 147:
    case 148:
    case 149:
    case 150:
    case 553:
    case 563:
        RebuildDataSetMenu();
        return 0;
    default: {
        // The base class goes first, and only a message it answers with 0 is passed on to a
        // running source. kMsgReplayCompleteNow has no case here and takes this way. The source
        // may be destroyed inside that call, so nothing of it is read afterwards.
        const int32_t answer = GUtilityWindow::Message(messageID, data);
        if (answer == 0 && m_replaySource != nullptr)
            return m_replaySource->Message(messageID, data);
        return answer;
    }
    }
}

void GReplayWindow::ShowWindow() {
    if (!OSIsWindowVisible())
        OSShow();
    // RebuildDataSetMenu does nothing while the window is hidden, so it has to follow OSShow; this
    // catches up with data sets that changed in the meantime.
    RebuildDataSetMenu();
}

GIntRect GReplayWindow::GetPlaceToSave() {
    // A hidden window that was given a place reports that place instead of its present position.
    return fHasPlaceGiven && !OSIsWindowVisible() ? fPlaceGiven : GetWindowPosition();
}

void GReplayWindow::OSEnable() {
    GUtilityWindow::OSEnable();
    for (int32_t id : kControls)
        OSEnableControl(fDialog, id, true);
}

void GReplayWindow::OSDisable() {
    GUtilityWindow::OSDisable();
    for (int32_t id : kControls)
        OSEnableControl(fDialog, id, false);
}

// ---- Replay.

void GReplayWindow::DestroyReplaySource() {
    GReplaySource* source = m_replaySource;
    // Cleared before the source stops, so messages sent during the restore find no running replay
    // here, and ForgetReplaySource, called from the source's destructor, returns at once.
    m_replaySource = nullptr;
    source->StopGenerating();
    if (GStdObject* parent = source->GetParent())
        DeleteDescendantByID(parent, source->GetID());
    else
        delete source;
}

// Called by the source's destructor, for a source that is deleted by something other than this
// window. The comparison keeps a dying older source from clearing the pointer to a newer one.
void GReplayWindow::ForgetReplaySource(const GReplaySource* source) {
    if (source != m_replaySource)
        return;
    m_replaySource = nullptr;
    m_bPaused = false;
    UpdateControls();
}

void GReplayWindow::StartReplay(const SReplayRequest& request) {
    // The old replay goes before the checks below: it had emptied its columns, and only stopping
    // it brings back the rows that IsEmpty and HasValidValues look for when the same set is played
    // again.
    if (m_replaySource != nullptr)
        DestroyReplaySource();
    GDataSet* dataSet = DataSetByID(request.m_dataSetID);
    if (dataSet == nullptr)
        return;
    if (dataSet->IsEmpty()) {
        ShowCannotReplay(L"IDSX_CANT_REPLAY_DATASET", *dataSet);
        return;
    }
    auto* base = dynamic_cast<GColumn*>(GetObjectByID(dataSet->GetBaseColumnID()));
    if (!Assert(base != nullptr, kSourceFile, "StartReplay", __LINE__, L"No base column"))
        return;
    // Rows are timed by the numbers in the base column, so a base column holding only text gives
    // the clock nothing to compare with.
    if (!base->HasValidValues()) {
        ShowCannotReplay(L"IDSX_CANT_REPLAY_TEXT_DATASET", *dataSet);
        return;
    }
    if (GDataWorld* world = DataWorld())
        world->ShowOrHideDataSet(dataSet->GetName(), true, false);
    m_selectedDataSetID = request.m_dataSetID;

    GStdObject* server = GetObjectByID(kTypeSourceServer);
    if (!Assert(server != nullptr, kSourceFile, "StartReplay", __LINE__, L"No source server"))
        return;
    m_replaySource = new GReplaySource(server);
    // The source server becomes the parent, through which DestroyReplaySource later deletes the
    // source.
    server->InsertObject(m_replaySource);
    UpdateControls();
    // The timer starts only after the columns have been cloned and emptied, as each step reads
    // from the clones.
    if (m_replaySource->Configure(request))
        m_replaySource->GenerateData(nullptr);
    SendMessageToID(kTypeMainWindow, kMsgRefreshDisplay, nullptr);
}

void GReplayWindow::StopReplay(bool user) {
    m_bPaused = false;
    if (m_replaySource != nullptr) {
        DestroyReplaySource();
        // After a natural end with repeat on, the controls are left alone so that they do not
        // flicker to the stopped state between two runs.
        if (user || !m_bRepeat)
            UpdateControls();
        SendMessageToID(kTypeMainWindow, kMsgRefreshDisplay, nullptr);
    } else if (user && m_bRepeat) {
        // No source exists between two repeated runs, but the next start may be waiting in the
        // queue. Without this the replay would begin again after the user stopped it.
        ClearPendingMessagesByMatchingID(kMsgReplayStart);
        UpdateControls();
    }
}

// ---- Data sets.

bool GReplayWindow::CanReplayDataSet(const GDataSet& dataSet) {
    // The sets the data browser does not show (the fit models) are none of the user's runs.
    return dataSet.IsVisible() && dataSet.m_bShowInDataBrowser && !dataSet.m_bHistogram && !dataSet.m_bFFT;
}

void GReplayWindow::RebuildDataSetMenu() {
    if (!OSIsWindowVisible())
        return;
    GDataWorld* world = DataWorld();
    if (world == nullptr)
        return;
    std::vector<uint32_t> kept;
    bool selectedKept = false;
    for (GStdObject* child : world->GetChildList()) {
        auto* dataSet = dynamic_cast<GDataSet*>(child);
        if (!Assert(dataSet != nullptr, kSourceFile, "RebuildDataSetMenu", __LINE__, L"Not a data set"))
            continue;
        if (!CanReplayDataSet(*dataSet))
            continue;
        kept.push_back(dataSet->GetID());
        // This window listens to each set it offers, so that it can hear of changes to them.
        dataSet->AddListener(GetID());
        selectedKept = selectedKept || dataSet->GetID() == m_selectedDataSetID;
    }
    // The selection stays only while its set is still offered; otherwise it moves to the first
    // offered set, or to 0 when there is none.
    if (!selectedKept)
        m_selectedDataSetID = kept.empty() ? 0 : kept.front();
    SetAllowableDataSets(kept);
}

void GReplayWindow::SetAllowableDataSets(const std::vector<uint32_t>& ids) {
    if (ids.empty()) {
        OSSetPopupItems(fDialog, kReplayDataSetPopup, {}, L"", -1);
        OSSetPopupIndex(fDialog, kReplayDataSetPopup, -1);
        return;
    }
    std::vector<std::wstring> names;
    std::wstring selected;
    for (uint32_t id : ids) {
        const GDataSet* dataSet = DataSetByID(id);
        if (!Assert(dataSet != nullptr, kSourceFile, "SetAllowableDataSets", __LINE__, L"No such data set"))
            continue;
        names.push_back(dataSet->GetName());
        if (id == m_selectedDataSetID)
            selected = dataSet->GetName();
    }
    // The list holds names only, without IDs, so OnSelectDataSet has to turn the chosen name back
    // into an ID.
    OSSetPopupItems(fDialog, kReplayDataSetPopup, names, selected, selected.empty() ? -1 : 0);
}

// ---- Speed and repeat.

void GReplayWindow::SetReplaySpeed(double speed) {
    // A speed read from a document comes from outside: one that is no number is ignored, others are
    // kept inside the table.
    if (!std::isfinite(speed))
        return;
    m_speed = ClampReplaySpeed(speed);
    if (m_replaySource != nullptr)
        m_replaySource->SetRate(MakeReplayRequest(m_selectedDataSetID, m_speed, m_bRepeat).m_rate);
}

void GReplayWindow::SetReplaySpeedIndex(int32_t index) {
    SetReplaySpeed(GetReplaySpeedAt(index));
}

void GReplayWindow::UpdateSpeedControls() {
    OSSetScrollPosition(fDialog, kReplaySpeedSlider, GetReplaySpeedIndex(m_speed));
    OSSetControlText(fDialog, kReplaySpeedEdit, FormatNumber(m_speed, 3, 1));
    OSSetCheckState(fDialog, kReplayRepeatCheck, m_bRepeat);
}

void GReplayWindow::UpdateControls() {
    const bool running = m_replaySource != nullptr;
    OSEnableControl(fDialog, kReplayDataSetPopup, !running);
    // While a replay is paused the speed is locked, because SetRate would count the ticks of the
    // pause as played time.
    OSEnableControl(fDialog, kReplaySpeedEdit, !running || !m_bPaused);
    OSEnableControl(fDialog, kReplaySpeedSlider, !running || !m_bPaused);
    OSEnableControl(fDialog, kReplayHideButton, !running);
    OSEnableControl(fDialog, kReplayPauseButton, running);
    OSSetControlText(fDialog, kReplayGoStopButton, GetStringByKey(running ? L"IDSX_STOP" : L"IDSX_START"));
    OSSetControlText(fDialog, kReplayPauseButton,
                     GetStringByKey(m_bPaused ? L"IDSX_REPLAY_RESUME" : L"IDSX_REPLAY_PAUSE"));
}

// ---- Handlers.

void GReplayWindow::OnSelectDataSet() {
    std::wstring name;
    OSGetControlText(fDialog, kReplayDataSetPopup, name);
    GDataWorld* world = DataWorld();
    m_selectedDataSetID = world != nullptr ? world->GetDataSetID(name) : 0;
}

void GReplayWindow::OnStartStopReplay() {
    if (m_replaySource != nullptr) {
        // The stop goes out as a message, and StopReplay does the work. The button has one handler
        // for both actions, and m_replaySource decides between them.
        SendAppMessage(kMsgReplayStop, nullptr);
        return;
    }
    // A speed typed that the table does not hold is refused with a word, not replaced.
    bool editable = true;
    OSIsControlEnabled(fDialog, kReplaySpeedEdit, &editable);
    if (editable && !TakeTypedNumber(fDialog, kReplaySpeedEdit, GetStringByKey(L"IDSX_FIELD_REPLAY_SPEED"),
                                     ReadTypedFieldNumber(fDialog, kReplaySpeedEdit), GetReplaySpeedAt(0),
                                     GetReplaySpeedAt(kReplaySpeedCount - 1)))
        return;
    // The readouts stop for the length of the replay; the source's StopGenerating sends the
    // message that restarts them.
    SendMessageToID(kKDXBrainID, kMsgBrainStopReadouts, nullptr);
    // The speed comes from m_speed, which OnSpeedEdit has set, and not from the text just checked.
    // The request is a local, so it must be used before SendAppMessage returns.
    SReplayRequest request = MakeReplayRequest(m_selectedDataSetID, m_speed, m_bRepeat);
    request.m_startTick = ReplayTickNow();
    SendAppMessage(kMsgReplayStart, &request);
}

void GReplayWindow::OnHideDataSet() {
    std::wstring name;
    OSGetControlText(fDialog, kReplayDataSetPopup, name);
    if (GDataWorld* world = DataWorld(); world != nullptr && !name.empty())
        world->ShowOrHideDataSet(name, false, true);
}

void GReplayWindow::OnPauseResume() {
    SendAppMessage(m_bPaused ? kMsgReplayResume : kMsgReplayPause, nullptr);
    // Comes after the message, because the button's text and the speed controls follow the
    // m_bPaused that the message changes.
    UpdateControls();
}

void GReplayWindow::OnRepeat() {
    const bool repeat = OSGetCheckState(fDialog, kReplayRepeatCheck);
    if (repeat == m_bRepeat)
        return;
    // The source asks for the repeat mark only when it reaches the end, so a change during a
    // replay still counts for that run.
    m_bRepeat = repeat;
    MarkDocumentModified();
}

void GReplayWindow::OnClose() {
    NoteShownOnPage(false);
    // Closing only hides the window; a running replay is not stopped by it.
    HideWindow();
}

void GReplayWindow::NoteShownOnPage(bool shown) {
    if (GPage* page = GetCurrentPageObject(dynamic_cast<GApplicationBrain*>(GetObjectByID(kTypeAppBrain))))
        page->SetReplayWindowState(shown);
}

void GReplayWindow::SetSpeedByUser(double speed) {
    const double before = m_speed;
    SetReplaySpeed(speed);
    // Compared after the clamping, so an entry that leaves the speed as it was does not mark the
    // document.
    if (m_speed != before)
        MarkDocumentModified();
}

void GReplayWindow::OnSpeedSlider() {
    // A slider that has a range can be read, in the shell's window as in the store.
    int32_t minimum = -1, maximum = -1;
    OSGetScrollRange(fDialog, kReplaySpeedSlider, &minimum, &maximum, nullptr);
    const int32_t position =
        maximum >= 0 ? OSGetScrollPosition(fDialog, kReplaySpeedSlider) : kReplayRealTimeIndex;
    OSSetControlText(fDialog, kReplaySpeedEdit, FormatNumber(GetReplaySpeedAt(position), 5, 1));
    OSInvalidateControl(fDialog, kReplaySpeedEdit);
    SetSpeedByUser(GetReplaySpeedAt(position));
}

void GReplayWindow::OnSpeedEdit() {
    std::wstring text;
    OSGetControlText(fDialog, kReplaySpeedEdit, text);
    // A text that is no number leaves the speed as it is.
    double value = 0.0;
    if (!StringToDoubleWithDecimalPoint(text, &value) || !std::isfinite(value))
        return;
    const double speed = ClampReplaySpeed(value);
    // Only the slider follows the typed number; the text is left as typed. A number beyond the
    // table is thus clamped in m_speed, while OnStartStopReplay still checks the text itself
    // against the table's ends.
    OSSetScrollPosition(fDialog, kReplaySpeedSlider, GetReplaySpeedIndex(speed));
    SetSpeedByUser(speed);
}

void GReplayWindow::OnHelp() {
    OSDisplayHTMLHelpPage(kReplayHelpTopic);
}
