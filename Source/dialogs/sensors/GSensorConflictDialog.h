#pragma once
// The logic of the dialog in which the user locates the document's sensors that the live interfaces
// did not identify: for each missing sensor the user picks which sensor of its family it is and the
// interface and channel it is plugged into, and presses Connect. Once a second the dialog identifies
// the live interfaces again, so that plugging in identifying sensors or interfaces resolves rows by
// themselves. It never connects a sensor: it writes its decisions into the caller's conflict list.
//
// The dialog runs from its constructor: it builds its platform dialog, takes over the caller's list,
// runs modally (or, when the document does not want to see conflicts and every missing sensor has a
// place, assigns them without showing) and leaves whether every missing sensor was located in
// AllLocated() and in the record's answer. Cancelling (continue without collection) leaves the
// caller's list empty.
//
// Interfaces are held by their IDs and looked up whenever they are needed: one may go at any tick.
// An interface that goes while the dialog is up is reported once, and a connection to it is dropped.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"
#include "dialogs/sensors/SSensorConflictRow.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class GKDXBrain;
class GKRXTimer;
class GKRXTimerMessageObj;
struct SSensorConflictDialogRecord;

class GSensorConflictDialog : public GXPlatformDlg {
public:
    enum : int32_t {
        kConnectButton = 2198,
        kFoundText = 2199,
        kInfoText = 2200,
        kInterfaceAndChannelPopup = 2201,
        kMissingSensorsList = 2202,
        kScanForWirelessButton = 2203,
        kSensorPopup = 2204,
        kContinueWithoutCollectionButton = 2569,
        kWirelessConnectText = 2722,
        kHelpButton = 2153,
    };
    static constexpr int32_t kPeriodMS = 1000;
    static constexpr uint32_t kHelpTopic = 99;

    GSensorConflictDialog(GKDXBrain& brain, SSensorConflictDialogRecord* record);
    // Stops the timer, stores the live sources' auto-ID values (SensorSetupHasChanged) and disposes of
    // the platform dialog.
    ~GSensorConflictDialog() override;

    bool AllLocated() const { return m_bAllLocated; }
    const std::vector<SSensorConflictRow>& GetRows() const { return m_rows; }
    GKRXTimer& GetTimer() { return *m_timer; }

    // Called by the platform dialog once its controls exist: the instructions and the lists.
    void InitInfoText();
    // The handlers of the list, the two pop-ups and the buttons.
    void UpdatePopupsForSelection();
    void OnSensorType();
    void OnInterfaceAndChannel();
    void OnConnect();
    // The scan button: the wireless dynamics sensor family's first port.
    void OnScanForWirelessSensors();
    void OnHelp() override;
    // Every tick: identify the live interfaces again and follow what changed.
    void OnTimer() override;

    // The index of the row that the list's n-th entry shows; -1 when none does.
    int32_t RowIndexFromListIndex(int32_t n) const;

private:
    // The platform dialog: built, run modally, ended with Cancel, destroyed.
    bool OSInitialize();
    bool OSRunDialog();
    void OSCloseDialog();
    void OSDisposeDialog();

    void AddConflictRow(const SSensorConflict& conflict);
    void UpdateLists();
    bool AutoAssignMissingSensors();
    void AcceptUserChanges();
    void CommitAndClose();
    bool AllMissingSensorsConnected() const;
    // Connect is on while the interface-and-channel pop-up shows a channel.
    void UpdateConnectButton(const SSensorConflictRow& row);
    // The row that the list's selection shows, or null (asserted) for the handler named.
    SSensorConflictRow* SelectedRow(const char* function, int line);
    // Connections to interfaces that are no longer live are forgotten; answers those interfaces.
    std::vector<uint32_t> DropConnectionsToGoneSources(const std::vector<uint32_t>& liveIDs);
    // One message for the interfaces among the IDs that were not reported gone before.
    void ReportGoneSources(const std::vector<uint32_t>& goneIDs);

    GKDXBrain& m_brain;
    SSensorConflictDialogRecord* m_record; // not owned
    std::vector<uint32_t> m_liveSourceIDs;
    bool m_bAllLocated = false;
    bool m_bWindowReady = false;
    std::vector<SSensorConflictRow> m_rows;
    std::unique_ptr<GKRXTimerMessageObj> m_timerObject;
    std::unique_ptr<GKRXTimer> m_timer;
    std::set<uint32_t> fReportedGoneIDs;
};
