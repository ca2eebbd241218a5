// The sensor conflict dialog's resolving without the user: the periodic identification of the live
// interfaces, and the default choice of every missing sensor when the dialog is not shown.
#include "dialogs/sensors/GSensorConflictDialog.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GSensorConflicts.h"
#include "collect/sensors/SAutoIDValue.h"
#include "collect/sensors/SSensorConflictDialogRecord.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "dialogs/sensors/GSensorConflictPopups.h"

#include <algorithm>

namespace {

// Resolves rows without the user, in two separate ways. On each tick OnTimer identifies the live
// sources afresh, matches the resulting conflicts against m_rows, drops and adds rows to fit, and
// commits when nothing is missing any more. Before the dialog is shown, AutoAssignMissingSensors
// tries the default channel of each missing sensor, and AcceptUserChanges writes the result if
// that succeeded. AcceptUserChanges must follow a successful AutoAssignMissingSensors, whose menus
// and indexes it reads from the rows.
constexpr char kSourceFile[] = "GSensorConflictDialog";

bool Contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

void GSensorConflictDialog::OnTimer() {
    DeliverAllPendingMessages();
    const std::vector<uint32_t> liveIDs = m_brain.GetLiveSourceIDs(0);
    const bool sourcesChanged = liveIDs != m_liveSourceIDs;
    std::vector<uint32_t> gone;
    for (uint32_t id : m_liveSourceIDs)
        if (!Contains(liveIDs, id))
            gone.push_back(id);
    // Stored before the message box below can let in another tick, which would otherwise find the
    // same sources gone again.
    m_liveSourceIDs = liveIDs;

    SAutoIDLists primary;
    SAutoIDLists secondary;
    SSensorConflictList fresh;
    m_brain.AutoIDAllSources(&primary, false, false);
    m_brain.GetFullIdentificationOfAllSources(&secondary);
    FixSourcesWithChangableSensors(&primary);
    IdentifySensorConflicts(&primary, &secondary, &fresh);

    // Each row keeps its place while the fresh list still holds it; a row connected to an interface
    // that went has no counterpart any more.
    bool anyStale = false;
    for (SSensorConflictRow& row : m_rows) {
        row.m_stale = true;
        // The row is dropped even if its conflict persists; that conflict then stays unmarked and
        // returns below as a new, unconnected row.
        if (row.m_connectedSourceID != 0 && !Contains(liveIDs, row.m_connectedSourceID)) {
            anyStale = true;
            continue;
        }
        for (SSensorConflict& conflict : fresh)
            if (!conflict.m_dialogMark && conflict.m_kind == row.m_conflict.m_kind &&
                conflict == row.m_conflict) {
                // A marked conflict is used up and cannot match a second row. Two equal rows
                // against one fresh conflict leave the second row stale, and conflicts still
                // unmarked at the end are new.
                conflict.m_dialogMark = true;
                row.m_stale = false;
                break;
            }
        anyStale = anyStale || row.m_stale;
    }
    // Erased before new rows are added, because AddConflictRow hands m_rows to GetChannelPopup and
    // stale rows must not be among them.
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                [](const SSensorConflictRow& row) { return row.m_stale; }),
                 m_rows.end());

    bool added = false;
    bool anyMissing = false;
    for (const SSensorConflict& conflict : fresh) {
        if (!conflict.m_dialogMark) {
            AddConflictRow(conflict);
            added = true;
        }
        anyMissing = anyMissing || conflict.m_kind == SSensorConflict::kNeedsDecision;
    }
    if (anyStale || added || sourcesChanged)
        UpdateLists();
    // Judged by the fresh conflicts, not by the user's connections: a sensor connected by hand
    // still counts as missing here, and OnConnect does that commit. The rows left now match the
    // fresh list, so none needs a decision.
    if (!anyMissing)
        CommitAndClose();
    // Last: the message box runs a loop of its own, in which another tick may come.
    ReportGoneSources(gone);
}

bool GSensorConflictDialog::AutoAssignMissingSensors() {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        SSensorConflictRow& row = m_rows[i];
        if (row.m_conflict.m_kind != SSensorConflict::kNeedsDecision || !row.m_hasExpectedSource)
            continue;
        // The menus are made again row by row, since GetChannelPopup is given m_rows with the
        // connections of the earlier rows already set.
        row.m_chosenSensorText = GetSensorPopup(row, &row.m_sensorMenuNames, &row.m_sensorIDNames);
        row.m_chosenChannelIndex = GetChannelPopup(m_brain, m_rows, row, GetSensorIDNameFromMenu(row),
                                                   &row.m_channelTexts, &row.m_channelEntries);
        const int32_t index = row.m_chosenChannelIndex;
        if (index < 0 || static_cast<size_t>(index) >= row.m_channelEntries.size() ||
            row.m_channelEntries[static_cast<size_t>(index)].m_sourceID == 0) {
            // All or nothing: if row 2 finds no channel, rows 0 to 2 are reset and the dialog
            // starts without half-made assignments. Later rows were not touched yet.
            for (size_t j = 0; j <= i; ++j) {
                m_rows[j].m_connected = false;
                m_rows[j].m_connectedSourceID = 0;
                m_rows[j].m_connectedChannel = -1;
            }
            return false;
        }
        // m_connectedSensorIDName is not filled in: these rows are written by AcceptUserChanges,
        // which takes the sensor from the menu, and not by CommitAndClose.
        row.m_connected = true;
        row.m_connectedSourceID = row.m_channelEntries[static_cast<size_t>(index)].m_sourceID;
        row.m_connectedChannel = row.m_channelEntries[static_cast<size_t>(index)].m_channel;
    }
    return true;
}

void GSensorConflictDialog::AcceptUserChanges() {
    for (SSensorConflictRow& row : m_rows) {
        SSensorConflict& conflict = row.m_conflict;
        if (conflict.m_kind != SSensorConflict::kNeedsDecision)
            continue;
        const int32_t index = row.m_chosenChannelIndex;
        if (row.m_hasExpectedSource && index >= 0 &&
            static_cast<size_t>(index) < row.m_channelEntries.size()) {
            const SSensorConflictChannel& entry = row.m_channelEntries[static_cast<size_t>(index)];
            conflict.m_liveSourceID = entry.m_sourceID;
            conflict.m_liveChannel = entry.m_channel;
            conflict.m_sensorToUse = GetSensorIDNameFromMenu(row);
            Assert(!conflict.m_sensorToUse.empty(), kSourceFile, "AcceptUserChanges", __LINE__,
                   L"The chosen sensor is not on the menu");
        } else {
            Assert(!row.m_hasExpectedSource, kSourceFile, "AcceptUserChanges", __LINE__,
                   L"A missing sensor without a channel");
            // A sensor the document expected on no source gets no channel either: source 0,
            // channel -1 and the blank sensor text. It still counts as settled, so it does not
            // hold up the automatic assignment.
            conflict.m_liveSourceID = 0;
            conflict.m_liveChannel = -1;
            conflict.m_sensorToUse = GetStringByKey(L"IDSX_BLANK");
        }
        conflict.m_kind = SSensorConflict::kSettled;
    }
    // Appends all rows, including those settled from the start, in row order; the constructor has
    // emptied the list.
    for (const SSensorConflictRow& row : m_rows)
        m_record->m_conflicts.push_back(row.m_conflict);
}
