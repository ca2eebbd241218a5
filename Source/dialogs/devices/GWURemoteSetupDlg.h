#pragma once
// The logic of the power meter's logging set-up dialog: the user chooses the quantities the meter logs
// into its own memory, the logging interval and what happens when the memory is full. Each change of
// channel goes to the meter at once, which then tells how many records its memory holds; the dialog
// shows a summary of the meter and the channels, and how long the memory lasts. The record is the
// caller's and is edited in place.
//
// Every exchange with the meter runs with live activity stopped, so that the live-readout worker does
// not read the meter at the same time. A failed exchange is reported and ends the dialog with Cancel.
// No exchange waits on the GUI thread: the capacity is asked, and a 50 ms timer takes the answer
// (live activity stays stopped meanwhile) until the meter's reply time-out, when the read has failed.
//
// GUI thread only.

#include "collect/brain/StStopKDXActivity.h"
#include "core/GXPlatformDlg.h"
#include "core/OSThreads.h"
#include "dialogs/GKRXTimerMessageObj.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

struct SWURemoteSetupRecord;
class GKDXWattsUpSource;

class GWURemoteSetupDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kIDChannelBoxName = 2849,
        kIDFirstChannelBox = 2850, // to 2854
        kIDChannelScroll = 2855,
        kIDInfo = 2856,
        kIDSettingsBoxName = 2857,
        kIDDurationSummary = 2858,
        kIDFullMemoryLabel = 2859,
        kIDFullMemoryPopup = 2860,
        kIDInterval = 2861,
        kIDIntervalPostfix = 2862,
        kIDIntervalPrefix = 2863,
        kIDSettingsSummary = 2864,
        kIDOK = 10000,
    };
    // Check boxes shown at a time; the interval the meter is told before the dialog's first exchange.
    enum : int32_t { kChannelBoxes = 5, kInitialLoggingInterval = 100 };
    static constexpr uint32_t kHelpTopic = 151; // "WattsUpRemote.html"
    // The capacity timer's period.
    static constexpr int32_t kCapacityPollMS = 50;

    // The record a showing of the dialog edits for the meter: the set-up the source keeps (its
    // channels, interval and memory-full handling) and the catalogue's names of the meter's channels.
    static SWURemoteSetupRecord MakeRecord(GKDXWattsUpSource& meter);
    // The confirmed record becomes the set-up its meter (found by ID) keeps and sends: the interval
    // in whole seconds rounded up, at least 1. False when the meter is gone.
    static bool KeepRecordOnMeter(const SWURemoteSetupRecord& record);

    GWURemoteSetupDlg();
    // Stops the capacity timer before its target goes.
    ~GWURemoteSetupDlg() override;

    // Keeps the dialog and the record, fills the labels, the pop-up, the scroll bar and the interval
    // field, asks the meter its capacity and shows the summaries and the boxes.
    void Initialize(SPlatformDialog* dialog, SWURemoteSetupRecord* record);
    // The user clicked check box k (0..4): the channel it shows is toggled and, while any channel
    // stays on, the selection goes to the meter.
    void OnChannelCheckBox(int32_t box);
    void OnChannelScroll();
    void OnIntervalEdited();
    void OnMemoryFullHandlerPopup();
    // An interval under 1 s (or no number) becomes 1 s; refused (with a message) while no channel is on.
    bool OnOK() override;
    void OnHelp() override;
    // One tick of the capacity timer: the meter's answer into the summaries, the question asked again
    // when another command dropped its answer, or the read failed once the meter's reply time-out
    // passed.
    void OnTimer() override;
    bool IsReadingCapacity() const { return !fCapacityActivity.empty(); }

    int32_t GetChannelOffset() const { return fOffset; }
    int32_t GetRecordCapacity() const { return fCapacity; }
    const std::vector<int32_t>& GetChannelBoxIDs() const { return fBoxIDs; }

private:
    void UpdateChannelControls();
    void UpdateCollectionSettings();
    // Asks the meter its capacity (an answer already there is taken at once).
    void RefreshMemoryCapacity();
    void PollMemoryCapacity();
    // Stops the capacity timer and lets live activity run again.
    void EndCapacityRead();
    void ReportSetupFailure();
    GKDXWattsUpSource* FindMeter() const;

    SWURemoteSetupRecord* fRecord = nullptr; // not owned
    int32_t fOffset = 0;
    std::vector<int32_t> fBoxIDs;
    int32_t fCapacity = 0;
    // The capacity read under way: its timer, the live activity it keeps stopped, when it asked and
    // the meter's command count just after the question.
    GKRXTimerMessageObj fTimerTarget;
    GKRXTimer fCapacityTimer;
    std::vector<std::unique_ptr<StStopKDXActivity>> fCapacityActivity;
    std::chrono::steady_clock::time_point fCapacityAskedAt;
    uint32_t fCapacityQuestion = 0;
    // The meter is told its logging interval once the first capacity read answered.
    bool fInitialIntervalPending = false;
};
