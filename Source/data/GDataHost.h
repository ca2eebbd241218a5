#pragma once
// What the data layer asks of the layers above it: the open document's settings and file state, and
// the application's undo stack and preferences. The document installs its host while it exists
// (SetDataHost) and removes it in its destructor; without one, every question gets the answer of
// "no document": nothing recorded, a new document's settings, an ordinary save of a current file.
//
// Tests install their own host to play the document and the controller.

#include "data/SMathConstant.h"

class GColumn;
class GDataSource;
class GFunctionModel;
class GStdObject;

#include <cstdint>
#include <string>
#include <vector>

// The kinds of document save (the document holds the one under way).
enum : int32_t {
    kSaveOrdinary = 0,  // computed columns leave out their rows
    kSaveAutomatic = 1, // no column writes its rows; they go to the binary column file
    kSaveHandheld = 2,  // every column that stores its rows writes them
};

class GDataHost {
public:
    GDataHost() = default;
    virtual ~GDataHost();
    GDataHost(const GDataHost&) = delete;
    GDataHost& operator=(const GDataHost&) = delete;

    // ---- The application controller.
    // Records one undo step under the name before a command changes the document. dataIncluded: the
    // step can change data sets, columns or cells. False when there is no undo stack to record it in
    // (without a document and its application).
    virtual bool RecordUndo(const std::wstring& name, bool dataIncluded, bool endLocalEdits);
    // After the change: the step just recorded goes again when the document is still as it holds it
    // (nothing without a document).
    virtual void DiscardUndoIfUnchanged();
    // Before a step that changes data: a running replay ends first, its data sets whole, so that it
    // puts back no copy of its own over what the step writes (nothing without a document).
    virtual void StopReplay();
    // Clear All Data's step for the pages: each page whose graphs all plot nothing gets default
    // columns on its last graph (nothing without a document).
    virtual void FillEmptyGraphs();
    // The preference that New Data Set starts from the default template, not from a copy of the
    // first data set (off).
    virtual bool UseNewDataSetTemplate() const;
    // The function model of the first curve fit on the document's pages that fits the Y column
    // against the X column (null: none, or no document).
    virtual const GFunctionModel* FindCurveFitModel(uint32_t xColumnID, uint32_t yColumnID) const;

    // ---- The document's settings.
    // The math constants equations refer to (a list holding pi alone).
    virtual const SMathConstantList& GetMathConstants() const;
    // Whether the document has a constant with exactly that name; copies the last such one into
    // record (false: without a document no constant is substituted).
    virtual bool GetMathConstant(const std::wstring& name, SMathConstant* record) const;
    // The windows of the derivative and smoothing built-ins (7 each).
    virtual int32_t GetNumDerivativePoints() const;
    virtual int32_t GetNumSmoothingPoints() const;

    // ---- The document file being written or read.
    // The kind of save under way (kSaveOrdinary).
    virtual int32_t GetSaveMode() const;
    // True while a save writes numbers with "." although the user's decimal point differs (false).
    virtual bool IsSavingWithUserDecimalPoint() const;
    // Advances the save's progress monitor by a number of cells (nothing).
    virtual void AdvanceSaveProgress(uint32_t cells);
    // Clears the document's flag that the file holds no live-readout settings (nothing).
    virtual void ClearNoLiveReadoutSettings();
    // Whether the document being read is older than the versions given for its three origins
    // (false: a document of the current version).
    virtual bool IsFileVersionBefore(const std::wstring& first, const std::wstring& second,
                                     const std::wstring& third) const;
    // The document's identification text as it stands (empty).
    virtual std::wstring GetDocumentFileID() const;

    // ---- The current page.
    // The first selected cell of the data table selected first on the current page: its row and
    // column ID; false (row -1, column 0) when that object is no table or the table has no selection.
    virtual bool GetSelectedTableCell(int32_t& row, uint32_t& columnID) const;

    // ---- The data-collection brain.
    // The sensor whose first data column the column is (its source existing): its ID name, its
    // display name with its source's name, the source's object ID and its unit-conversion names;
    // false without one (no sensors without an application).
    virtual bool GetSensorOfFirstColumn(uint32_t columnID, std::wstring* idName, std::wstring* displayName,
                                        int32_t* sourceID, std::vector<std::wstring>* conversionNames) const;
    // Lets the sensor whose first data column the column is switch its displayed units, which
    // converts its columns; false without such a sensor.
    virtual bool SwitchSensorUnits(uint32_t columnID, const std::wstring& units);
    // The collection settings follow an edited primary column: an events-with-entry column ("EWE"
    // and 1 to 3) gives its header, the row-index column the selected event's header (no settings
    // without an application).
    virtual void TakeCollectionColumnHeader(GColumn& column);
    // The mode of the current collection settings into *mode; false without the data-collection
    // brain (without an application).
    virtual bool GetCollectionMode(int32_t* mode) const;
    // The application's one live-readout choice of the motion detectors (off), and its change,
    // written to the preferences at once.
    virtual bool GetMotionDetectorLiveReadouts() const;
    virtual void SetMotionDetectorLiveReadouts(bool show);

    // A new device source (a data-collection interface type, 32 to 46) with the parent, offline;
    // null for a type nobody builds (and without a document). *keepElement (when given) becomes
    // true when the source's family is not built yet, so its document element is to be kept whole.
    virtual GDataSource* CreateDeviceSource(int32_t type, GStdObject* parent, bool* keepElement) const;
    // Whether the data-collection brain lists a sensor on the device source (false).
    virtual bool DeviceSourceHasSensors(uint32_t sourceID) const;

    // The message the opening of the document reports about an element it could not take; the last
    // one given wins (nothing without a document).
    virtual void SetDocumentParseErrorText(const std::wstring& text);

    // Where a chooser for a file to read starts, as the document's Open does: the folder the last
    // file opened or imported lay in, else the preferences' documents folder (empty without a
    // document: the chooser's own start).
    virtual std::wstring GetOpenFolder() const;
    // Notes the folder of a file the user chose to read, for the next chooser (nothing without a
    // document).
    virtual void SetOpenFolder(const std::wstring& folder);
};

// GetSelectedTableCell of the installed host.
bool GetSelectedTableCell(int32_t& row, uint32_t& columnID);

// The installed host, or the one that answers as without a document. Any thread may ask; the host
// is installed and removed on the GUI thread.
GDataHost& GetDataHost();
// Installs the host (null: the answers without a document) and returns the one it replaces. The
// caller keeps ownership.
GDataHost* SetDataHost(GDataHost* host);
