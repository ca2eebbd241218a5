// The sensor conflict dialog: its run, its rows and lists, the pop-up and Connect handlers, and the
// commit of the user's decisions into the caller's list.
#include "dialogs/sensors/GSensorConflictDialog.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorConflictDialogRecord.h"
#include "core/GHelpTopics.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "core/OSThreads.h"
#include "dialogs/GKRXTimerMessageObj.h"
#include "dialogs/sensors/GSensorConflictPopups.h"

#include <algorithm>

namespace {

// Turns the caller's conflicts into rows, lets the user connect the missing ones to live channels,
// and writes the rows back as settled conflicts. The constructor spans the whole run: it fills
// m_rows, empties the caller's list, starts the timer, then either assigns without showing or runs
// the modal loop. The handlers find their row through the list's selection, change it and redraw
// from m_rows. OnConnect commits once no missing row is left unconnected. The timer tick adds and
// erases rows too, so no row pointer or index may be kept across a message loop.
constexpr char kSourceFile[] = "GSensorConflictDialog";

bool Contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The sign is tested before the cast: -1, which stands for no selection here, would otherwise
// become a huge size_t.
bool InRange(int32_t index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

} // namespace

GSensorConflictDialog::GSensorConflictDialog(GKDXBrain& brain, SSensorConflictDialogRecord* record)
    : m_brain(brain), m_record(record), m_timerObject(std::make_unique<GKRXTimerMessageObj>(*this)),
      m_timer(std::make_unique<GKRXTimer>()) {
    if (!Assert(record != nullptr, kSourceFile, "GSensorConflictDialog", __LINE__, L"No record"))
        return;
    OSInitialize();
    DeliverAllPendingMessages();
    // A copy, so that the rows are built from a fixed list whatever happens to the record
    // meanwhile.
    const SSensorConflictList given = m_record->m_conflicts;
    for (const SSensorConflict& conflict : given)
        AddConflictRow(conflict);
    // Emptied before the run: a cancelled dialog writes nothing back, so the caller then finds no
    // conflicts. AcceptUserChanges also relies on this, because it appends without clearing.
    m_record->m_conflicts.clear();
    m_brain.SetConflictDialogShown(true);
    m_timer->Init(kPeriodMS, m_timerObject.get(), kMsgTimerTick, nullptr);
    OSStartTimer(m_timer.get());
    // The baseline for OnTimer, which compares the live sources with this list to find those that
    // came or went.
    m_liveSourceIDs = m_brain.GetLiveSourceIDs(0);
    m_bAllLocated = true;
    // The order of the two tests matters: AutoAssignMissingSensors changes the rows, so it may run
    // only when the document does not want to see conflicts. If it fails, it has taken its
    // connections back and the dialog is shown after all.
    if (!GetCollectHost().IsDocumentSensorConflictEnabled() && AutoAssignMissingSensors()) {
        AcceptUserChanges();
    } else {
        UpdateLists();
        OSRunDialog();
        // CommitAndClose turns connected rows into settled ones, so a row still needing a decision
        // here means the run ended without a place for it. With two missing sensors and one
        // connected, a cancel leaves both rows undecided and the answer is false.
        if (std::any_of(m_rows.begin(), m_rows.end(), [](const SSensorConflictRow& row) {
                return row.m_conflict.m_kind == SSensorConflict::kNeedsDecision;
            }))
            m_bAllLocated = false;
    }
    m_brain.SetConflictDialogShown(false);
    m_record->m_answer = m_bAllLocated;
}

GSensorConflictDialog::~GSensorConflictDialog() {
    // Stopped first, so that no tick works on the rows or controls while they are being taken
    // down.
    m_timer->Stop();
    m_brain.SensorSetupHasChanged(true);
    OSDisposeDialog();
}

void GSensorConflictDialog::InitInfoText() {
    // Must be set before UpdateLists, which returns at once while the flag is false.
    m_bWindowReady = true;
    OSSetControlText(m_dialog, kInfoText, GetStringByKey(L"IDSX_LOCATE_SENSORS_INFO"));
    UpdateLists();
}

// Counts listed rows only, since the list control skips the others. With rows listed, unlisted,
// listed, entry 1 is row 2: row 0 takes count 0, row 1 is passed over, row 2 takes count 1. Entry
// 2 gives -1.
int32_t GSensorConflictDialog::RowIndexFromListIndex(int32_t n) const {
    if (n < 0)
        return -1;
    int32_t listed = 0;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].IsListed() && listed++ == n)
            return static_cast<int32_t>(i);
    return -1;
}

// The pointer leads into m_rows and is valid only until a row is added or erased, so handlers
// fetch it anew on each call.
SSensorConflictRow* GSensorConflictDialog::SelectedRow(const char* function, int line) {
    const int32_t index = RowIndexFromListIndex(OSGetPopupIndex(m_dialog, kMissingSensorsList));
    if (!Assert(index != -1, kSourceFile, function, line, L"No missing sensor is selected"))
        return nullptr;
    return &m_rows[static_cast<size_t>(index)];
}

void GSensorConflictDialog::AddConflictRow(const SSensorConflict& conflict) {
    SSensorConflictRow row;
    row.m_conflict = conflict;
    // The sensor menu comes first because GetSensorIDNameFromMenu reads it from the row to choose
    // the channel menu. The row is not yet in m_rows while its channels are worked out.
    row.m_chosenSensorText = GetSensorPopup(row, &row.m_sensorMenuNames, &row.m_sensorIDNames);
    row.m_chosenChannelIndex = GetChannelPopup(m_brain, m_rows, row, GetSensorIDNameFromMenu(row),
                                               &row.m_channelTexts, &row.m_channelEntries);
    row.m_hasExpectedSource = conflict.m_documentSourceID != 0;
    m_rows.push_back(std::move(row));
    // A new conflict may change where the others belong: every earlier Connect is forgotten.
    for (SSensorConflictRow& each : m_rows)
        each.m_connected = false;
    UpdateLists();
}

// Redraws the list of missing sensors, the pop-ups that depend on its selection, and the text of
// found sensors, all from m_rows. Call it after any change to the rows or their connections.
void GSensorConflictDialog::UpdateLists() {
    if (!m_bWindowReady)
        return;
    std::vector<std::wstring> listed;
    for (const SSensorConflictRow& row : m_rows)
        if (row.IsListed())
            listed.push_back(GetSensorDisplayNameFromIDName(GetRowSensorIDName(row)));
    if (!listed.empty()) {
        OSSetPopupItems(m_dialog, kMissingSensorsList, listed, std::wstring(), 0);
        UpdatePopupsForSelection();
    }
    // Settled rows show the row's own sensor, connected ones the sensor the user picked at
    // Connect, which may be another of the family. One settled and one connected row give two
    // lines.
    std::wstring found;
    for (const SSensorConflictRow& row : m_rows) {
        if (row.m_conflict.m_kind == SSensorConflict::kSettled)
            found += GetSensorDisplayNameFromIDName(GetRowSensorIDName(row)) + L"\n";
        else if (row.m_connected)
            found += GetSensorDisplayNameFromIDName(row.m_connectedSensorIDName) + L"\n";
    }
    OSSetControlText(m_dialog, kFoundText, found);
}

// Works from left to right: the list's selection gives the row, the row its sensor menu, and the
// sensor then showing its channel menu. Without a selected row the controls stay as they are.
void GSensorConflictDialog::UpdatePopupsForSelection() {
    const int32_t index = RowIndexFromListIndex(OSGetPopupIndex(m_dialog, kMissingSensorsList));
    if (index == -1)
        return;
    SSensorConflictRow& row = m_rows[static_cast<size_t>(index)];
    row.m_chosenSensorText = GetSensorPopup(row, &row.m_sensorMenuNames, &row.m_sensorIDNames);
    OSSetPopupItems(m_dialog, kSensorPopup, row.m_sensorMenuNames, row.m_chosenSensorText, -1);
    // Read back from the control, because m_chosenSensorText is a text while the ID names are
    // found by position.
    const int32_t sensor = OSGetPopupIndex(m_dialog, kSensorPopup);
    if (InRange(sensor, row.m_sensorIDNames.size()))
        row.m_chosenChannelIndex =
            GetChannelPopup(m_brain, m_rows, row, row.m_sensorIDNames[static_cast<size_t>(sensor)],
                            &row.m_channelTexts, &row.m_channelEntries);
    // The range is tested as well as the texts: without a valid sensor the channel texts were not
    // rebuilt and may still belong to an earlier choice.
    if (!InRange(sensor, row.m_sensorIDNames.size()) || row.m_channelTexts.empty()) {
        OSSetPopupItems(m_dialog, kInterfaceAndChannelPopup,
                        {GetStringByKey(L"IDSX_LOCATE_SENSORS_NO_SOURCE_AVAILABLE")}, std::wstring(), 0);
        for (int32_t id : {kInterfaceAndChannelPopup, kSensorPopup, kConnectButton})
            OSEnableControl(m_dialog, id, false);
        return;
    }
    OSSetPopupItems(m_dialog, kInterfaceAndChannelPopup, row.m_channelTexts, std::wstring(),
                    row.m_chosenChannelIndex);
    // Needed on every pass, as a row shown earlier without any channel leaves both pop-ups
    // disabled.
    for (int32_t id : {kInterfaceAndChannelPopup, kSensorPopup})
        OSEnableControl(m_dialog, id, true);
    UpdateConnectButton(row);
}

void GSensorConflictDialog::UpdateConnectButton(const SSensorConflictRow& row) {
    // Connect needs a channel: not a separator, nor a text without an entry (a row found on a channel
    // but expected nowhere).
    const int32_t chosen = OSGetPopupIndex(m_dialog, kInterfaceAndChannelPopup);
    OSEnableControl(m_dialog, kConnectButton,
                    InRange(chosen, row.m_channelEntries.size()) &&
                        row.m_channelEntries[static_cast<size_t>(chosen)].m_sourceID != 0);
}

void GSensorConflictDialog::OnSensorType() {
    SSensorConflictRow* row = SelectedRow("OnSensorType", __LINE__);
    if (row == nullptr)
        return;
    const int32_t sensor = OSGetPopupIndex(m_dialog, kSensorPopup);
    if (!Assert(InRange(sensor, row->m_sensorIDNames.size()), kSourceFile, "OnSensorType", __LINE__,
                L"No sensor is selected"))
        return;
    const int32_t channel = OSGetPopupIndex(m_dialog, kInterfaceAndChannelPopup);
    // Copied before GetChannelPopup refills m_channelTexts, which would overwrite the text to
    // compare with.
    const std::wstring remembered = InRange(channel, row->m_channelTexts.size())
                                        ? row->m_channelTexts[static_cast<size_t>(channel)]
                                        : std::wstring();
    const int32_t newDefault =
        GetChannelPopup(m_brain, m_rows, *row, row->m_sensorIDNames[static_cast<size_t>(sensor)],
                        &row->m_channelTexts, &row->m_channelEntries);
    // The channel is kept only if the same text stands at the same position in the new menu. A
    // text that moved from position 2 to 3 is not followed; the new default is selected instead.
    const bool keep = InRange(channel, row->m_channelTexts.size()) &&
                      row->m_channelTexts[static_cast<size_t>(channel)] == remembered;
    OSSetPopupItems(m_dialog, kInterfaceAndChannelPopup, row->m_channelTexts,
                    keep ? remembered : std::wstring(), keep ? channel : newDefault);
    if (!InRange(row->m_chosenChannelIndex, row->m_channelTexts.size()))
        UpdatePopupsForSelection();
    else
        UpdateConnectButton(*row);
}

void GSensorConflictDialog::OnInterfaceAndChannel() {
    SSensorConflictRow* row = SelectedRow("OnInterfaceAndChannel", __LINE__);
    if (row == nullptr)
        return;
    const int32_t channel = OSGetPopupIndex(m_dialog, kInterfaceAndChannelPopup);
    if (!Assert(channel >= 0, kSourceFile, "OnInterfaceAndChannel", __LINE__, L"No channel is selected"))
        return;
    // A position without a source cannot be chosen: if channel 1 was chosen and the user picks a
    // separator at 2, the pop-up goes back to 1.
    if (InRange(channel, row->m_channelEntries.size()) &&
        row->m_channelEntries[static_cast<size_t>(channel)].m_sourceID != 0)
        row->m_chosenChannelIndex = channel;
    else
        OSSetPopupIndex(m_dialog, kInterfaceAndChannelPopup, row->m_chosenChannelIndex);
    UpdateConnectButton(*row);
}

void GSensorConflictDialog::OnConnect() {
    SSensorConflictRow* row = SelectedRow("OnConnect", __LINE__);
    if (row == nullptr)
        return;
    const int32_t channel = OSGetPopupIndex(m_dialog, kInterfaceAndChannelPopup);
    const int32_t sensor = OSGetPopupIndex(m_dialog, kSensorPopup);
    if (!Assert(channel >= 0 && InRange(sensor, row->m_sensorIDNames.size()), kSourceFile, "OnConnect",
                __LINE__, L"No channel or sensor is selected"))
        return;
    // Connect stays disabled where the pop-up names no channel entry; a stray click changes nothing.
    if (!InRange(channel, row->m_channelEntries.size()) ||
        row->m_channelEntries[static_cast<size_t>(channel)].m_sourceID == 0) {
        Trace(L"Connect without a channel entry", kSourceFile, "OnConnect", __LINE__);
        return;
    }
    const SSensorConflictChannel entry = row->m_channelEntries[static_cast<size_t>(channel)];
    row->m_connected = true;
    row->m_connectedSourceID = entry.m_sourceID;
    row->m_connectedChannel = entry.m_channel;
    row->m_connectedSensorIDName = row->m_sensorIDNames[static_cast<size_t>(sensor)];
    // The interface may have gone since the last tick: nothing is committed for it.
    const std::vector<uint32_t> gone = DropConnectionsToGoneSources(m_brain.GetLiveSourceIDs(0));
    UpdateLists();
    // Any dropped connection keeps the dialog open. With two missing sensors, the first Connect
    // leaves it open and the second commits.
    if (gone.empty() && AllMissingSensorsConnected())
        CommitAndClose();
    // Last: the message box runs a loop of its own, in which a tick may come.
    ReportGoneSources(gone);
}

void GSensorConflictDialog::OnScanForWirelessSensors() {
    m_brain.AddOnlineSourceOrCheckForRemoteData(0, kTypeSourceKDXWendrix);
}

void GSensorConflictDialog::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

// Rows that need no decision count as done, so an empty list of rows answers true.
bool GSensorConflictDialog::AllMissingSensorsConnected() const {
    return std::all_of(m_rows.begin(), m_rows.end(), [](const SSensorConflictRow& row) {
        return row.m_conflict.m_kind != SSensorConflict::kNeedsDecision || row.m_connected;
    });
}

// The rows stay and can be connected again. An ID appears once per dropped row, so it may be
// repeated; ReportGoneSources copes with that. The source ID goes back to 0, which OnTimer reads
// as no connection.
std::vector<uint32_t>
GSensorConflictDialog::DropConnectionsToGoneSources(const std::vector<uint32_t>& liveIDs) {
    std::vector<uint32_t> gone;
    for (SSensorConflictRow& row : m_rows)
        if (row.m_connected && !Contains(liveIDs, row.m_connectedSourceID)) {
            gone.push_back(row.m_connectedSourceID);
            row.m_connected = false;
            row.m_connectedSourceID = 0;
            row.m_connectedChannel = -1;
            row.m_connectedSensorIDName.clear();
        }
    return gone;
}

void GSensorConflictDialog::ReportGoneSources(const std::vector<uint32_t>& goneIDs) {
    bool fresh = false;
    // The insert stands before the || so that it runs for every ID; the other way round, IDs after
    // the first new one would not be recorded. With 5 known and 7 new, one message appears. IDs
    // are never taken out again.
    for (uint32_t id : goneIDs)
        fresh = fReportedGoneIDs.insert(id).second || fresh;
    if (fresh)
        MessageBox(GetStringByKey(L"IDSX_LOCATE_SENSORS_INTERFACE_GONE"));
}

// Clears the list before filling it, so a second call before the loop ends writes the same result
// instead of doubling it. Rows that are not connected are written as they stand.
void GSensorConflictDialog::CommitAndClose() {
    m_record->m_conflicts.clear();
    for (SSensorConflictRow& row : m_rows) {
        if (row.m_connected) {
            // The constructor looks at this kind after the run to decide whether all sensors were
            // located.
            row.m_conflict.m_kind = SSensorConflict::kSettled;
            row.m_conflict.m_liveSourceID = row.m_connectedSourceID;
            row.m_conflict.m_liveChannel = row.m_connectedChannel;
            row.m_conflict.m_sensorToUse = row.m_connectedSensorIDName;
        }
        m_record->m_conflicts.push_back(row.m_conflict);
    }
    OSCloseDialog();
}
