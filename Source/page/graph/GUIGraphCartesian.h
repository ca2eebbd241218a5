#pragma once
// The Cartesian graph (type 'F'), the X-Y graph of the page and, with X autoscale mode 4, the strip
// chart. Its document element is a PageGraphCartesian block around the graph's elements. It adds
// behaviour only: the options record the dialogs and new graphs read and change it through, the
// answers to new rows, live entry values, sensor ranges and collection lengths, a first trace for a
// graph the user inserts, the settings of the last graph made, and the axis title pop-ups.
//
// Sources: GUIGraphCartesian.cpp (construction, messages, new rows, new graphs),
// GUIGraphCartesian_Options.cpp (the options record), GUIGraphCartesian_Validate.cpp (its checks),
// GUIGraphCartesian_Popup.cpp (axis title pop-ups).
//
// GUI thread only.

#include "page/graph/GUIGraph2D.h"
#include "page/graph/SGUIGraphCartesianMultiDlgOptions.h"

#include <string>
#include <vector>

// Message 105's records: a live value of an events-with-entry collection.
struct SLiveEntryRecord {
    double m_Value = 0.0;
    int32_t m_ColumnID = 0;
};

// Message 283: a sensor's range was set on a column.
struct SSensorRangeChange {
    double m_OldMin = 0.0;
    double m_OldMax = 0.0;
    double m_NewMin = 0.0;
    double m_NewMax = 0.0;
    int32_t m_ColumnID = 0;
};

// Message 360: the expected length of a column changed.
struct SCollectionLengthChange {
    int32_t m_ColumnID = 0;
    double m_Old = 0.0;
    double m_New = 0.0;
};

enum : int32_t {
    kMsgCartesianLiveEntries = 105, // data: std::vector<SLiveEntryRecord>*
    kMsgCartesianCollectionStopped = 106,
    kMsgCartesianInserted = 258,      // sent by the page to an object it has just inserted
    kMsgCartesianSensorRange = 283,   // data: SSensorRangeChange*
    kMsgCartesianLengthChanged = 360, // data: SCollectionLengthChange*
};

class GUIGraphCartesian : public GUIGraph2D {
public:
    explicit GUIGraphCartesian(GStdObject* owner);
    ~GUIGraphCartesian() override;

    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void UserCreated() override;
    void CopyFromMostRecentlyCreated(GUIObject* source) override;
    void ColumnRowsChanged(void* change) override;
    std::wstring GetRMBMenuName() const override;

    // ---- Axis column menus (GUIGraphCartesian_Popup.cpp); axis 0 X, 1 left Y, 2 right Y.
    // A click on an axis title pops up that axis' column menu.
    void HandleAxisTitleClick(const GXMouseEvent& event, int32_t which) override;
    // The axis' column names as a pop-up menu at the pointer; nothing for a graph a dialog shows
    // in a widget of its own.
    void OSShowAxisColumnMenu(int32_t axis);
    // Entry index of the axis' menu was chosen: the names are built again and the choice applied.
    void OSAxisColumnMenuChosen(int32_t axis, int32_t index);
    // The axis column menu's choice: {axis, index}.
    void HandlePopupSelection(const SPopupSelection& selection) override;

private:
    void SetLiveEntryValues(const std::vector<SLiveEntryRecord>& records);
    void SetStripChartRangeFromCollection();
    void ApplySensorRange(const SSensorRangeChange& change);
    void ApplyCollectionLength(const SCollectionLengthChange& change);
    // Whether a valid value of the column between the rows leaves the axis or meets an axis still
    // waiting for its first data.
    bool RowsLeaveAxis(uint32_t columnID, int32_t first, int32_t last, const GAxis& axis,
                       bool awaitingFirst) const;
};

// The options record of a graph, applied to a graph, and the record of a new graph.
SGUIGraphCartesianMultiDlgOptions GetSGUIGraphCartesianMultiDlgOptions(GUIGraphCartesian* graph);
void SetSGUIGraphCartesianMultiDlgOptions(GUIGraphCartesian* graph,
                                          const SGUIGraphCartesianMultiDlgOptions& options);
SGUIGraphCartesianMultiDlgOptions GetDefaultSGUIGraphCartesianMultiDlgOptions();

// 0 when the record may be applied, else the code of the first failed check (its message shown).
int32_t ValidateSGUIGraphCartesianMultiDlgOptions(const SGUIGraphCartesianMultiDlgOptions& options);
int32_t ValidateXAxisOptions(const SXAxisDlgOptions& options);
int32_t ValidateYAxisOptions(const SYAxisDlgOptions& options);
int32_t ValidateRightYAxisOptions(const SYAxisDlgOptions& right, const SYAxisDlgOptions& left);

// The axis title pop-ups; axis 0 X, 1 left Y, 2 right Y.
std::vector<std::wstring> GetPopupColumnNames(GUIGraphCartesian* graph, int32_t axis);
void DoPopupColumnSelection(GUIGraphCartesian* graph, const std::vector<std::wstring>& list, int32_t index,
                            int32_t axis);
