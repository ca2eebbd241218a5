#pragma once
// The replay window's logic (object type and ID 9): the tool window from which the user replays a
// stored data set. It lists the data sets that can be replayed, hides the chosen one, starts, pauses
// and stops the replay, keeps the repeat mark and the speed (a multiple of real time, from a table of
// 181 speeds behind the slider, or typed), and owns the replay source and the message timer that
// drives it. The main window logic creates it as its child and keeps it for its life.
//
// The controls are reached through the platform's control calls by ID; the platform gives the logic
// the shell's window when the shell offers one, else it keeps them in a store, so that the logic runs
// headless.
//
// The document lifecycle uses IsReplaying, StopReplay, RebuildDataSetMenu, the speed and repeat
// accessors and the utility window's position calls.
//
// GUI thread only.

#include "app/GReplaySource.h"
#include "core/OSThreads.h"
#include "page/GUtilityWindow.h"

#include <cstdint>
#include <vector>

class GDataSet;
struct SPlatformDialog;

// The window's controls.
enum : int32_t {
    kReplayDataSetPopup = 2465,
    kReplayGoStopButton = 2466,
    kReplayHideButton = 2467,
    kReplayPauseButton = 2468,
    kReplayRepeatCheck = 2469,
    kReplaySpeedSlider = 2470,
    kReplaySpeedEdit = 2471,
};

// Messages the replay window handles besides a utility window's.
enum : int32_t {
    kMsgReplayToggleWindow = 173,
    kMsgReplayDisable = 308,
    kMsgReplayEnable = 309,
    kMsgReplayDataSetRenamed = 359, // data: ObjectIDPair* (old ID, new ID)
};

// The speed table: 181 speeds, index 90 is real time.
constexpr int32_t kReplaySpeedCount = 181;
constexpr int32_t kReplayRealTimeIndex = 90;
// table[index]; the index is clamped to the table.
double GetReplaySpeedAt(int32_t index);
// The lowest speed below it, the top speed above it, else x (NaN passes unchanged).
double ClampReplaySpeed(double x);
// The index i (0-179) with table[i] <= x < table[i+1]; 181 for any other x.
int32_t GetReplaySpeedIndex(double x);

class GReplayWindow : public GUtilityWindow {
public:
    explicit GReplayWindow(GStdObject* parent);
    // Stops a replay (as the user would) and destroys the control store.
    ~GReplayWindow() override;

    int32_t Message(int32_t messageID, void* data) override;
    // Makes the shell's window, or, without one, the control store with the seven controls.
    bool OSInitialize() override;
    // The window (or the store) shows, hides and places the window.
    bool OSIsWindowVisible() const override;
    void OSShow() override;
    void OSHide() override;
    GIntRect OSGetWindowPosition() override;
    void OSSetWindowPosition(const GIntRect& rect) override;
    // Shows a hidden window, then rebuilds the data-set list.
    void ShowWindow() override;
    // All seven controls at once.
    void OSEnable() override;
    void OSDisable() override;

    // ---- Replay.
    bool IsReplaying() const { return m_replaySource != nullptr; }
    bool IsPaused() const { return m_bPaused; }
    GReplaySource* GetReplaySource() const { return m_replaySource; }
    // Stops a running replay, then starts the request's data set (when it can be replayed).
    void StartReplay(const SReplayRequest& request);
    // Stops and destroys the replay source and restores its data set. With user set or repeat off the
    // controls show the idle state; a user stop without a replay cancels a queued restart.
    void StopReplay(bool user);
    GKRXTimer& GetMessageTimer() { return m_messageTimer; }
    // Called by a replay source that is being destroyed by someone else (the source server).
    void ForgetReplaySource(const GReplaySource* source);

    // ---- Data sets.
    uint32_t GetDataSetID() const { return m_selectedDataSetID; }
    void SetDataSetID(uint32_t id) { m_selectedDataSetID = id; }
    // Visible and neither a histogram nor an FFT data set.
    static bool CanReplayDataSet(const GDataSet& dataSet);
    // Refills the data-set list (only while the window is visible).
    void RebuildDataSetMenu();
    void SetAllowableDataSets(const std::vector<uint32_t>& ids);

    // ---- Speed and repeat.
    double GetReplaySpeed() const { return m_speed; }
    // Limited to the table; a speed that is no finite number is ignored.
    void SetReplaySpeed(double speed);
    void SetReplaySpeedIndex(int32_t index);
    bool GetRepeat() const { return m_bRepeat; }
    void SetRepeat(bool repeat) { m_bRepeat = repeat; }
    void UpdateSpeedControls();
    void UpdateControls();

    // ---- Handlers of the controls.
    void OnSelectDataSet();
    void OnStartStopReplay();
    void OnHideDataSet();
    void OnPauseResume();
    void OnRepeat();
    void OnSpeedSlider();
    void OnSpeedEdit();
    void OnHelp();
    // Cancel and the window's close box: the window hides and the current page notes it; nothing of
    // the document changes.
    void OnClose();

    SPlatformDialog* GetPlatformDialog() const { return fDialog; }

    // ---- The place a document gives the window.
    // A window not shown since the document gave its place stands nowhere of its own: the document
    // is saved with the place it gave. Showing the window, or a document cleared, forgets it.
    void KeepPlaceGiven(const GIntRect& rect) {
        fPlaceGiven = rect;
        fHasPlaceGiven = true;
    }
    void ForgetPlaceGiven() { fHasPlaceGiven = false; }
    // The place a document is saved with: the one given while the window stays hidden since, else
    // the window's own.
    GIntRect GetPlaceToSave();

private:
    void DestroyReplaySource();
    // The current page's mark of the window shown, with the window's place; no modification.
    void NoteShownOnPage(bool shown);
    // A speed the user chose; the document is modified when it differs from the one kept.
    void SetSpeedByUser(double speed);
    // Destroys the window or the control store that OSInitialize made.
    void OSDisposeWindow();

    GReplaySource* m_replaySource = nullptr;
    uint32_t m_selectedDataSetID = 0;
    double m_speed = 1.0;
    bool m_bPaused = false;
    uint32_t m_pauseTick = 0;
    bool m_bRepeat = false;
    GKRXTimer m_messageTimer;
    SPlatformDialog* fDialog = nullptr;
    GIntRect fPlaceGiven;
    bool fHasPlaceGiven = false;
};
