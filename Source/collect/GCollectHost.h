#pragma once
// What the collection layer asks of the layers above it: the application's preferences and the open
// document. The application installs its host while it exists (SetCollectHost) and removes it when it
// ends; without one, every question gets the answer of no application (the preferences' defaults, no
// document).
//
// Any thread: workers ask too, so the host pointer is held atomically and every answer is read at the
// time of the question (the document's answers belong to the GUI thread). Tests install their own host to
// play the application.

#include <cstdint>
#include <string>

class GCollectHost {
public:
    GCollectHost() = default;
    virtual ~GCollectHost();
    GCollectHost(const GCollectHost&) = delete;
    GCollectHost& operator=(const GCollectHost&) = delete;

    // The room temperature of the preferences in degrees Celsius (20), which the speed of sound of
    // the motion detectors follows.
    virtual double GetTemperatureInCelsius() const;
    // The version text the open document was written by (its Version element); false without a
    // document.
    virtual bool GetDocumentVersionText(std::wstring& version) const;
    // The open document's creator-application value (its CreatorApp element); 0 without a document.
    virtual int GetDocumentCreatorApplication() const;
    // Whether the preferences show the motion detectors' live readouts (off).
    virtual bool IsMDLiveReadoutsEnabled() const;
    // Empties the application's undo and redo stacks: a sensor's calibration changed, and earlier
    // states no longer fit it (GUI thread).
    virtual void ClearUndoAndRedo();
    // Sets the open document's creator-application value; false without a document.
    virtual bool SetDocumentCreatorApplication(int32_t creator) const;
    // Whether the replay window replays a run (false without one).
    virtual bool IsReplaying() const;
    // Marks the open document modified (nothing without a document).
    virtual void SetDocumentModified();

    // ---- Runs and columns (GUI thread).
    // Whether the open document sets up sensor columns, graphs and meters by itself (true).
    virtual bool IsAutomaticSetupEnabled() const;
    // Adds a document constant for a photogate's distance under the first free photogate constant
    // name and answers the name used; empty without a document.
    virtual std::wstring AddPhotogateDistanceConstant(double value, double increment,
                                                      const std::wstring& units);
    // ---- Connection and sensor setup.
    // Stores the ports to open automatically in the preferences ("LastGoodAutoOpenPortNames";
    // nothing without an application).
    virtual void SetLastGoodAutoOpenPortNames(const std::wstring& names);
    // Sends the message to the document's current page (nothing without one); GUI thread.
    virtual void SendToCurrentPage(int32_t messageID, void* data);
    // ---- Running collections (GUI thread).
    // Keeps the computer awake for a run, and lets it sleep again after (nothing).
    virtual void PreventSleep();
    virtual void AllowSleep();
    // Whether the preferences autosave the document (off), the autosave timer started again with
    // its count reset at a start, stopped at a stop with a save queued for a modified document.
    virtual bool IsAutoSaveEnabled() const;
    virtual void RestartAutoSaveTimer();
    virtual void StopAutoSaveTimerAndSave();
    // Whether the preferences store the latest run without asking before a new one (off).
    virtual bool IsAutomaticallyStoreRunsOn() const;
    // Whether the user interface may be updated now (true).
    virtual bool CanUpdateUI() const;
    // Sends the message to the objects of the current page: its graphs, its graphs and data tables,
    // or all of them (nothing without a document).
    enum : int32_t { kPageGraphs = 1, kPageGraphsAndTables = 2, kPageAllObjects = 3 };
    virtual void SendToCurrentPageObjects(int32_t messageID, int32_t which);
};

// The installed host, else the one of no application.
GCollectHost& GetCollectHost();
// Installs a host (null: none) and returns the one it replaces.
GCollectHost* SetCollectHost(GCollectHost* host);
