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
#include <utility>
#include <vector>

// ---- Displays of sensor columns: what the brain sees of the page objects it arranges.
// A Cartesian graph.
struct SCollectGraph {
    uint32_t graphID = 0;
    uint32_t pageID = 0;
    uint32_t xColumnID = 0;
    bool rightYAxisShown = false;
    bool autoCreated = false;
    bool logXAxis = false;
    int32_t xAutoscaleMode = 0; // 4: strip chart
    bool logYAxis = false;
    // The left Y axis' shown bottom and top.
    double yMin = 0.0;
    double yMax = 0.0;
    size_t traceCount = 0;                // its trace pairs
    bool showsNoColumn = true;            // no trace names a column
    std::vector<uint32_t> yColumnIDs;     // every plotted trace
    std::vector<uint32_t> yDataColumnIDs; // the plotted data columns
    std::vector<uint32_t> visibleYDataColumnIDs;
    std::vector<uint32_t> leftYColumnIDs;
    std::vector<uint32_t> rightYColumnIDs;
};
// A meter (digital meter, gauge or thermometer).
struct SCollectMeter {
    uint32_t meterID = 0;
    uint32_t pageID = 0;
    uint32_t columnID = 0;
};
// One axis of a graph for SetGraphAxis: its limits, stored as defaults too, and its autoscaling.
struct SCollectAxis {
    bool setLimits = false;
    double min = 0.0;
    double max = 0.0;
    bool setAutoscale = false;
    int32_t autoscaleMode = 0;
    bool autoscaleOnFirstData = false;
    double autoscaleHint = 0.0;
    bool broadcast = false; // Y limits are broadcast to the linked objects
};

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
    // Whether the open document lets the program set up sensor columns, graphs and meters by itself
    // (true without an application, which has no pages to arrange).
    virtual bool IsAutomaticSetupEnabled() const;
    // Adds a document constant for a photogate's distance under the first free photogate constant
    // name and answers the name used; empty without a document.
    virtual std::wstring AddPhotogateDistanceConstant(double value, double increment,
                                                      const std::wstring& units);
    // The analog output's document constants (read through the data host's GetMathConstant).
    // Appends a constant and answers the name used (made unique); empty without a document.
    virtual std::wstring AddMathConstant(const std::wstring& name, double value, double increment,
                                         const std::wstring& units);
    // Changes the first constant of the name; nothing without a document or such a constant.
    virtual void SetMathConstantValue(const std::wstring& name, double value, double increment,
                                      const std::wstring& units);
    // A constant display (insert command 228) of the named constant on the current page; false
    // without a page or when the page made no constant display.
    virtual bool ShowConstantOnCurrentPage(const std::wstring& name);
    // ---- Connection and sensor setup.
    // Stores the ports to open automatically in the preferences ("LastGoodAutoOpenPortNames";
    // nothing without an application).
    virtual void SetLastGoodAutoOpenPortNames(const std::wstring& names);
    // Sends the message to the document's current page (nothing without one); GUI thread.
    virtual void SendToCurrentPage(int32_t messageID, void* data);
    // ---- The automatic set-up of live interfaces (GUI thread).
    // Switches the application's manual sensor configuration (in which the set-up neither
    // identifies nor reconciles; IsManualSensorConfiguration below); nothing without an application.
    virtual void SetManualSensorConfiguration(bool manual);
    // Whether the open document's collection settings came from its file (false).
    virtual bool AreCollectionSettingsFromFile() const;
    // Clears the open document's permission for the first reconciliation after reading to follow
    // the sensors without asking (nothing).
    virtual void ClearFollowSensorsWithoutAsking();
    // Whether the open document was opened as the template of a new document, and whether it puts
    // its sensor conflicts to the user (its "SensorConflictEnabled"); both false without a document.
    virtual bool IsDocumentOpenedAsTemplate() const;
    virtual bool IsDocumentSensorConflictEnabled() const;
    // ---- Devices coming and going (GUI thread).
    // The ports to open at start ("LastGoodAutoOpenPortNames"; empty without an application).
    virtual std::wstring GetLastGoodAutoOpenPortNames() const;
    // Whether the application is between its sleep and its wake-up handling (false).
    virtual bool IsApplicationAsleep() const;
    // Whether a modal dialog runs (false).
    virtual bool IsInModalDialog() const;
    // Shows the source's sensor-setup window when it is not visible (nothing).
    virtual void ShowSensorSetupWindow(uint32_t sourceID);
    // Hides the source's sensor-setup window when it is shown (nothing).
    virtual void HideSensorSetupWindow(uint32_t sourceID);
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
    // ---- Displays of sensor columns (GUI thread). Without an application there are no pages:
    // lists are empty, commands change nothing and a new object is 0.
    // The document's pages in order, and the current one (0 without).
    virtual std::vector<uint32_t> GetPageIDs() const;
    virtual uint32_t GetCurrentPageID() const;
    // The Cartesian graphs of the page (0: of every page, page after page), in page order.
    virtual std::vector<SCollectGraph> GetCartesianGraphs(uint32_t pageID) const;
    // The meters of the object type (76 digital meter, 77 thermometer, 78 gauge) on every page.
    virtual std::vector<SCollectMeter> GetMeters(int32_t type) const;
    virtual void SetMeterColumn(uint32_t meterID, uint32_t columnID);
    // A new object of the insert command on the current page, marked auto-created; 0 when none was
    // made.
    virtual uint32_t CreatePageObject(int32_t insertCommand);
    virtual void SetGraphXColumn(uint32_t graphID, uint32_t columnID);
    // Replaces the graph's Y data columns.
    virtual void SetGraphYColumns(uint32_t graphID, const std::vector<uint32_t>& columnIDs);
    // Empties the graph's Y column lists and turns its right Y axis off.
    virtual void ClearGraphColumns(uint32_t graphID);
    // axis 0 X, 1 Y.
    virtual void SetGraphAxis(uint32_t graphID, int32_t axis, const SCollectAxis& settings);
    // The object's X or Y links (objects that are gone left out), and their replacement.
    virtual std::vector<uint32_t> GetObjectLinks(uint32_t objectID, bool yLinks) const;
    virtual void SetObjectLinks(uint32_t objectID, bool yLinks, const std::vector<uint32_t>& ids);
    // The page arranges its objects again.
    virtual void RequestAutoArrange(uint32_t pageID);
    // ---- Connecting and removing sensors (GUI thread).
    // The open document's modified flag (false without one), and its restoring: a sensor change
    // does not by itself mark the document changed.
    virtual bool IsDocumentModified() const;
    virtual void RestoreDocumentModified(bool modified);
    // Hides the toolbar's zero button when it was shown automatically (nothing without a document).
    virtual void HideAutomaticZeroButton();
    // Whether the application is in manual sensor configuration, in which sensor columns are made
    // but no display is changed (without an application: IDSX_MANUAL_SENSOR_CONFIG reads 1).
    virtual bool IsManualSensorConfiguration() const;
    // Some page of the document holds an object of the type (73: a data table).
    virtual bool HasPageObjectOfType(int32_t type) const;
    // A new object of the insert command on the page, marked auto-created; 0 when none was made.
    virtual uint32_t CreatePageObjectOnPage(uint32_t pageID, int32_t insertCommand);
    // Plots the column (its X column from its own data set) unless the graph plots it already.
    virtual void AddGraphYColumn(uint32_t graphID, uint32_t columnID);
    virtual void RemoveGraphYColumn(uint32_t graphID, uint32_t columnID);
    // Turns the right Y axis on and puts the column on it (plotted when it is not).
    virtual void AddGraphRightYAxisColumn(uint32_t graphID, uint32_t columnID);
    virtual void RemoveGraphRightYAxisColumn(uint32_t graphID, uint32_t columnID);
    // The X autoscale mode (4: strip chart, which also turns a log X axis off).
    virtual void SetGraphAutoscaleMode(uint32_t graphID, int32_t mode);
    virtual void SetGraphPointProtectors(uint32_t graphID, bool shown);
    virtual void SetGraphConnectLines(uint32_t graphID, bool connected);
    virtual void SetGraphTitle(uint32_t graphID, const std::wstring& title);
    // The page gives the graphs the first one's X range and log setting and links their X axes.
    virtual void LinkGraphXAxes(uint32_t pageID, const std::vector<uint32_t>& graphIDs);
    // The page redraws every object.
    virtual void InvalidatePage(uint32_t pageID);
    // Selects or deselects every object of the page.
    virtual void SelectAllOnPage(uint32_t pageID, bool selected);
    // Some object of the page is selected (false without a page).
    virtual bool HasSelectionOnPage(uint32_t pageID) const;

    // ---- Runs stored on devices (GUI thread). Without an application there is no document: nothing
    // is imported or opened.
    // Whether the application and its document exist.
    virtual bool HasDocument() const;
    // Imports the data sets of a document file into the open document (no undo step of its own):
    // the IDs of the imported data sets and the ID of the file's independent column (0 when none).
    virtual std::vector<uint32_t> ImportDocumentDataSets(const std::wstring& path, uint32_t* baseColumnID);
    // Each pair's Y column (second) is plotted against its X column (first); a new graph may be
    // made only when allowed.
    virtual void EnsureColumnsAreGraphed(const std::vector<std::pair<uint32_t, uint32_t>>& pairs,
                                         bool allowNewGraph);
    // The user chooses a document to open in place of the open one; false when none was opened.
    virtual bool OpenDocumentChosenByUser();
    // Opens the document file in place of the open one, under the file's own name; false when it
    // was not opened.
    virtual bool OpenDocumentFile(const std::wstring& path);
    // The open document forgets its file and name: it becomes new and unnamed.
    virtual void ForgetDocumentFile();
    // Writes the application's preferences.
    virtual void WritePreferences();
};

// The installed host, else the one of no application.
GCollectHost& GetCollectHost();
// Installs a host (null: none) and returns the one it replaces.
GCollectHost* SetCollectHost(GCollectHost* host);
