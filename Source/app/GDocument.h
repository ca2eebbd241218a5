#pragma once
// The open document (object type and ID 5). Exactly one exists while the application runs; opening,
// new and clearing reuse it. It owns the pages as its children in display order (page index n is
// the n-th child), keeps the current page index, the file reference and the name shown to the user,
// the modified state, the document settings, the math constants and the custom curve-fit equations.
// Data sets, sources and sensors belong to other objects: the document only orders their blocks in
// the file.
//
// The angle unit is the formula engine's process-wide flag (GetUseRadians), not a member; the
// document reads and writes it with its settings.
//
// While it exists the document answers the data layer's questions (data/GDataHost.h, through
// GDocumentDataHost): its settings and math constants, the kind of save under way, the file version
// being read and the progress of a save.
//
// GUI thread only.

#include "app/GDocumentMessages.h"
#include "app/SFileSettings.h"
#include "core/GFileRef.h"
#include "core/GIntRect.h"
#include "core/GMessageIDs.h"
#include "core/GRect.h"
#include "core/GStdObject.h"
#include "data/GCellStore.h"
#include "data/SMathConstant.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class GFileIO;
class GPage;
struct SKeptDocument;

// What an import of another document brought: its data sets in file order, and the column the other
// file plotted as its base under the ID it has now (0 when the file names none).
struct SImportResult {
    std::vector<uint32_t> dataSetIDs;
    uint32_t baseColumnID = 0;
};

// Save purposes (GetSaveInProgress): what the object writers are writing for.
enum : int32_t {
    kSavePurposeNormal = 0,
    kSavePurposeAutosave = 1, // columns leave their cells to the autosave's companion file
    kSavePurposeHandheld = 2, // a copy for the handheld unit
    kSavePurposeUndo = 3,     // an undo snapshot
};

class GDocument : public GStdObject {
public:
    // withFirstPage: the document starts with one page (the application always asks for it). The
    // broadcast level is raised to the working level last.
    explicit GDocument(bool withFirstPage);
    ~GDocument() override;

    // ---- The document file (GDocument_File.cpp).
    // The whole Document element: header, settings, custom fits, constants, then the blocks of the
    // pages, the data sets, the data-source registry and the data-collection brain.
    void WriteToXKDXStream(std::wostream& out) override;
    // Reads the Document element (after its start tag, up to its end tag), then refreshes the pages.
    void ReadFromFile(GFileIO& reader) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    // The six elements of each math constant, in list order, with no enclosing element.
    void WriteMathConstants(std::wostream& out) const;
    // Whether the file being read is older than the version given for its creator application (the
    // first text for creator 2, the second for 1, the third for 0); lexicographic comparisons. False
    // once the file's absolute version is at least the current one, and for other creators.
    bool IsFileVersionBefore(const std::wstring& forCreator2, const std::wstring& forCreator1,
                             const std::wstring& forCreator0) const;

    // ---- Messages and debugging.
    int32_t Message(int32_t messageID, void* data) override;
    // The object's own dump, then kMsgPageDebugTrace to every page.
    void DebugTrace() override;
    bool OSInitialize() override;

    // ---- Pages (GDocument_Pages.cpp).
    size_t GetPageCount() const { return GetChildCount(); }
    // The page at the index; the first page when the index is at or past the end; null without pages.
    GPage* GetPage(uint32_t index) const;
    // GetPage of the current page index (the first page while no page has been chosen).
    GPage* GetCurrentPage() const;
    uint32_t GetCurrentPageID() const;
    uint32_t GetCurrentPageIndex() const { return m_currentPageIndex; }
    // The 1-based position of the page with the ID: 1 without pages, the page count + 1 for no page.
    uint32_t GetPageNumber(uint32_t pageID) const;
    // The first page holding the object among its descendants; 0 when none.
    uint32_t GetPageIDOfObject(uint32_t objectID) const;
    // A new empty page of this document with the shared new-page rectangle; not linked in.
    GPage* NewPage();
    // Appends a new page, makes it current without telling anybody and shows it.
    void AddFirstPage();
    // Makes the page at the index current. Out-of-range indexes and all ones are ignored. With show,
    // the old page is hidden and the new one shown, with the page-switch messages around it.
    void SetCurrentPageIndex(uint32_t index, bool show);
    // The new-page command: asks the add-page dialog, then inserts the page before or after the
    // current one and fills it as asked.
    void AddNewPage();
    // The delete-page command: deletes the current page unless it is the only one.
    void DoDeleteCurrentPage();
    // The page menu's entry for the page at the index; empty without pages.
    std::wstring GetPageMenuText(uint32_t index) const;
    // The IDs of the page objects of the type (0 every object) on all pages, in page order.
    std::vector<uint32_t> GetObjectIDsOfTypeOnAllPages(int32_t type) const;
    // Every page deletes those of the listed objects that it holds.
    void DeleteGUIObjects(const std::vector<uint32_t>& ids);
    // Fits every page's objects into the page rectangle, which may have changed since the bounds.
    void FitObjectsIntoPossibleResizedWindow(const GRect& bounds);
    // Gives every page the page view's aspect ratio at the current page's logical width.
    void UseEntireWindow();

    // ---- State and settings.
    bool IsModified() const { return m_bModified; }
    // Updates the window title on every change.
    void SetModified(bool modified);
    // The file-settings command (kMsgDocFileSettings).
    void OnFileSettings();
    SFileSettings GetFileSettings() const;
    // Radians, 7 derivative and 7 smoothing points, Zero button off, sensor-conflict checking on,
    // graph-match button off, graph match with every kind of piece and 0 sections.
    void ResetFileSettings();
    int32_t GetNumDerivativePoints() const { return m_numDerivativePoints; }
    int32_t GetNumSmoothingPoints() const { return m_numSmoothingPoints; }
    // Clamped to 3..97 (never snapped to the window sizes of the numerical methods).
    void SetNumDerivativePoints(int32_t points);
    void SetNumSmoothingPoints(int32_t points);
    bool GetShowZeroOnToolbar() const { return m_bShowZeroOnToolbar; }
    // automatic: sensor set-up turns the button on or off, not the user. A change that is not
    // automatic clears the shown-automatically mark; an automatic one that shows the hidden button
    // sets it.
    void SetShowZeroOnToolbar(bool show, bool automatic);
    bool IsZeroShownAutomatically() const { return m_bZeroShownAutomatically; }
    bool GetShowGraphMatchOnToolbar() const { return m_bShowGraphMatchOnToolbar; }
    void SetShowGraphMatchOnToolbar(bool show) { m_bShowGraphMatchOnToolbar = show; }
    bool GetGraphMatchUseConstant() const { return m_bGraphMatchUseConstant; }
    bool GetGraphMatchUseLinear() const { return m_bGraphMatchUseLinear; }
    bool GetGraphMatchUseQuadratic() const { return m_bGraphMatchUseQuadratic; }
    uint32_t GetGraphMatchNumSections() const { return m_graphMatchNumSections; }
    bool IsSensorConflictEnabled() const { return m_bSensorConflictEnabled; }
    bool IsStationery() const { return m_bStationery; }
    void SetStationery(bool stationery) { m_bStationery = stationery; }
    int32_t GetMathType() const { return m_mathType; }
    bool GetAllowOptionsDialogs() const { return m_bAllowOptionsDialogs; }
    bool GetAllowAutoCurveFit() const { return m_bAllowAutoCurveFit; }
    bool GetIncludeZeroAutoscale() const { return m_bIncludeZeroAutoscale; }
    void SetIncludeZeroAutoscale(bool include) { m_bIncludeZeroAutoscale = include; }

    // ---- Identity and file state.
    const std::wstring& GetVersionText() const { return m_versionText; }
    const std::wstring& GetDisplayName() const { return m_displayName; }
    void SetDisplayName(const std::wstring& name) { m_displayName = name; }
    const std::wstring& GetFileIDString() const { return m_fileIDString; }
    void SetFileIDString(const std::wstring& text) { m_fileIDString = text; }
    const std::wstring& GetAbsoluteVersion() const { return m_absoluteVersion; }
    void SetAbsoluteVersion(const std::wstring& version) { m_absoluteVersion = version; }
    const std::wstring& GetCreationDateTime() const { return m_creationDateTime; }
    const std::wstring& GetBuildDateTime() const { return m_buildDateTime; }
    // Whether the build stamp is that of a file: read from the document's file or written by a save.
    // A document never saved nor read has none.
    bool HasSavedBuildDateTime() const { return m_bBuildDateTimeSaved; }
    int32_t GetCreatorOS() const { return m_creatorOS; }
    int32_t GetCreatorApp() const { return m_creatorApp; }
    void SetCreatorApp(int32_t creator) { m_creatorApp = creator; }
    const GRect& GetPageBoundsFromFile() const { return m_pageBoundsFromFile; }
    const GIntRect& GetScreenResolutionFromFile() const { return m_screenResolutionFromFile; }
    GFileRef& GetFileRef() { return m_fileRef; }
    const GFileRef& GetFileRef() const { return m_fileRef; }
    bool IsNewDocument() const { return m_bNewDocument; }
    void SetNewDocument(bool isNew) { m_bNewDocument = isNew; }
    bool IsAutomaticSetupAsNew() const { return m_bAutomaticSetupAsNew; }
    void SetAutomaticSetupAsNew(bool asNew) { m_bAutomaticSetupAsNew = asNew; }
    bool IsOpenedFromUserFile() const { return m_bOpenedFromUserFile; }
    void SetOpenedFromUserFile(bool opened) { m_bOpenedFromUserFile = opened; }
    // The reading state: true after a complete file (every FileCoherence element toggles it).
    bool GetFileCoherence() const { return m_bFileCoherence; }
    void SetFileCoherence(bool coherent) { m_bFileCoherence = coherent; }
    const std::wstring& GetParseErrorText() const { return m_parseErrorText; }
    void SetParseErrorText(const std::wstring& text) { m_parseErrorText = text; }
    // The table cell to reselect after reading: table object ID, row, column ID.
    void GetCellToReselect(uint32_t* tableID, int32_t* row, uint32_t* columnID) const;
    void SetCellToReselect(uint32_t tableID, int32_t row, uint32_t columnID);
    // Start folders of the file dialogs.
    const std::wstring& GetLastOpenFolder() const { return m_lastOpenFolder; }
    void SetLastOpenFolder(const std::wstring& folder) { m_lastOpenFolder = folder; }
    const std::wstring& GetLastSaveAsFolder() const { return m_lastSaveAsFolder; }
    void SetLastSaveAsFolder(const std::wstring& folder) { m_lastSaveAsFolder = folder; }
    bool IsRestoringUndo() const { return m_bRestoringUndo; }
    // While a snapshot that holds the data is read back: its columns get their cells once all is read.
    bool IsAwaitingRestoredCells() const { return m_bAwaitingRestoredCells; }
    bool IsReadingFile() const { return fReadingFile; }
    // The page shown lays out now what its next drawing would (GPage::DrawPendingLayoutNow), and the
    // graphs of the pages not shown autoscale as their data asked: what a save or an undo step writes
    // of them is what they show. Not while a snapshot is read back or long work runs.
    void LayOutShownPage();
    void SetRestoringUndo(bool restoring) { m_bRestoringUndo = restoring; }
    // The file has shown no live-readout settings yet (set before a file is read; a column that
    // reads its live-readout setting clears it).
    bool GetNoLiveReadoutSettings() const { return m_bNoLiveReadoutSettings; }
    void SetNoLiveReadoutSettings(bool none) { m_bNoLiveReadoutSettings = none; }

    // ---- Math constants (pi is always the first entry of a new list).
    const SMathConstantList& GetMathConstants() const { return m_mathConstants; }
    void SetMathConstants(const SMathConstantList& constants) { m_mathConstants = constants; }
    // Whether a constant with exactly that name exists; copies the last such one into record.
    bool GetMathConstant(const std::wstring& name, SMathConstant* record) const;
    // The index of the last constant with exactly that name, -1 when none.
    int32_t GetMathConstantIndex(const std::wstring& name) const;
    // Appends a constant, making its name unique by appending counters; returns the name used.
    std::wstring AddMathConstant(const std::wstring& name, double value, double increment,
                                 const std::wstring& units);
    // Appends the pi constant when no constant has its name.
    void EnsurePiConstant();
    // Changes the first constant of that name (an increment below 1.1e-99 is stored as 1); nothing when none.
    void SetMathConstantValue(const std::wstring& name, double value, double increment,
                              const std::wstring& units);
    // The constants editor on a copy; when confirmed one undo step, the copy replaces the list and 613
    // announces the list before.
    void EditMathConstants();
    // Removes the photogate-distance constants (those with a reserved user-parameter name) that no
    // equation uses (asked by 229), names the rest after the reserved names from the first on, and
    // announces the old positions of the kept constants by 231. Nothing when every constant stays;
    // no undo step, the modified flag untouched.
    void PrunePhotogateConstants();

    // ---- Commands (GDocument_Commands.cpp).
    // Whether the program may quit: no firmware update running, the collection question, then the
    // save question (Cancel, a cancelled save dialog or a failed save answer false).
    bool OkToClose();
    // Save with the stationery flag, asking for a file first when untitled.
    void SaveAsStationery();
    // Non-empty: the display name; none or empty: the blank name, and the file reference names no file.
    void SetDisplayNameOrReset(const std::wstring* name);
    // Prints the pages with normal-size text (LargeText is restored afterwards).
    void OnFilePrint(bool withDialog);
    // The selected graphs of the current page, all of them when none is selected.
    void OnFilePrintGraph();
    // Prints the current page's selected tables (every table when none is selected), one print job
    // each; "IDSX_NO_PRINTER" first when the printer has no printable area.
    void OnFilePrintTableData();
    // The print-options dialog over the print preferences; stored and written when confirmed.
    bool OnFilePrintOptions();

    // ---- Custom curve fits: equations in the user's form and their descriptions, always as many.
    const std::vector<std::wstring>& GetCustomCurveFits() const { return m_customFitEquations; }
    const std::vector<std::wstring>& GetCustomCurveFitDescriptions() const { return m_customFitDescriptions; }
    void AddCustomCurveFit(const std::wstring& equation, const std::wstring& description);
    void ClearCustomCurveFits();

    // ---- Saving.
    // The save purpose under way, kSavePurposeNormal when none.
    int32_t GetSaveInProgress() const { return m_saveInProgress; }
    // Why the last save failed, as the system said it (an errno value), 0 after one that succeeded or
    // failed for another reason (a Cancel).
    int GetLastSaveError() const { return fLastSaveError; }
    void SetSaveInProgress(int32_t kind) { m_saveInProgress = kind; }
    // True while a save writes numbers with "." although the user's decimal point differs.
    bool IsSavingWithUserDecimalPoint() const { return m_decimalPointSubstituted; }
    void SetSavingWithUserDecimalPoint(bool substituted) { m_decimalPointSubstituted = substituted; }
    // The hook through which a save learns of the cells written (null: none).
    using SaveProgressHook = void (*)(uint32_t cells);
    void SetSaveProgressHook(SaveProgressHook hook) { m_saveProgressHook = hook; }
    SaveProgressHook GetSaveProgressHook() const { return m_saveProgressHook; }

    // ---- Undo snapshots (GDocument_Undo.cpp).
    // Writes the snapshot markup (pages, with data the data sets without their cells, the sources
    // other than the devices', the selection, constants, sensors' units and the trigger) and, with
    // data, fills cellCopies with every column's cells in the data world's column order. With
    // cellsTaken the cells are moved out of the columns rather than copied, leaving the columns
    // without rows: only for a snapshot taken just before RestoreUndo replaces every column.
    void CreateUndo(std::wostream& out, std::vector<GCellStore>& cellCopies, bool dataIncluded,
                    bool endLocalEdits, bool cellsTaken = false);
    // Rebuilds the document from a snapshot; with data the data sets too, each column taking the
    // cell list at its position (none past the end of either list; the lists are moved, not copied).
    // The data sources take the places of sourceOrder (their IDs when the snapshot was taken), or
    // without it the places they stand in now; sources in neither come after. Nothing without a
    // stream.
    void RestoreUndo(std::wistream* in, std::vector<GCellStore> cellCopies, bool dataIncluded,
                     bool notifySensors, const std::vector<uint32_t>& sourceOrder = {});

    // ---- Importing another document (GDocument_Import.cpp): its data sets (names made unique, FFT
    // and histogram sets dropped) and calculated-column sources join this document; 85 announces the
    // columns. fileRef null or missing: the open dialog for the file kind. Nothing when the user
    // keeps a collection running or cancels.
    SImportResult OnFileImportDatrionPro(int32_t fileKind, const GFileRef* fileRef, int32_t spare,
                                         bool recordUndo, bool keepColors);

    // ---- Opening and saving (GDocument_Open.cpp, GDocument_Save.cpp).
    // Replaces the document by a document file. fileRef: the file, or null, an empty path or a folder
    // to ask the user. asNew: the start of a new untitled document. displayName: the name to show,
    // the file's name when empty (stored back). remember: the file goes to the recent files once it
    // was read (as a document, or by the text import); a cancelled, refused or damaged one never. True when
    // the command ran to its end (a damaged or foreign file reported and dealt with included); false
    // when the user cancelled, the current document could not be saved, or the file was refused or
    // does not open.
    bool OpenFile(const GFileRef* fileRef, bool asNew, std::wstring& displayName, bool remember);
    // Empties the document, its data sets and sources, the undo stacks and the queued messages.
    void ClearCurrentFile();
    // The repair pass for files written by the handheld unit.
    void CleanupOmbrixDifferences(const std::wstring& fileName);
    // The save question before the document is replaced or the program quits, when it is modified.
    // True when the caller may go on: nothing to ask, "No", or "Yes" and the save succeeded; the
    // modified flag is then cleared and the autosave files deleted. False after Cancel, a cancelled
    // save dialog or a failed save.
    bool AskSaveChanges(bool* changesDropped = nullptr);
    // Writes the whole document to fileRef (null: the document's own file), plain or gzip, replacing
    // the file only once everything is written. True when the file was written; a failure is
    // reported to the user and leaves the old file and the modified flag as they were.
    bool DoSaveCurrentFile(int32_t purpose, bool stationery, const GFileRef* fileRef,
                           std::wstring displayName, bool showProgress, bool clearModified);
    // Saves under a new name: fileRef, or the one the user chooses for the file kind (0 documents,
    // 2 handheld files). False when the user cancels the dialog. saved (optional) tells whether the
    // file was written.
    bool SaveCurrentFileAs(int32_t purpose, int32_t kind, const GFileRef* fileRef,
                           const std::wstring& displayName, bool remember, bool* saved = nullptr);
    // Where a save chooser starts: the document's own file, or for an untitled or stationery
    // document the last save-as folder, else the preferences' default save folder.
    GFileRef GetSaveChooserStart() const;
    // Data tables of the current page leave their active cell view during a save and take it back.
    void PrepareTablesForSave();
    void RestoreTablesAfterSave();

    // ---- Platform.
    // Shows the display name (the default file name when there is none) in the window title.
    void OSUpdateUserFileNameDisplay();

private:
    // The document settings and header fields, in the order the file holds them.
    std::wstring m_versionText;
    std::wstring m_displayName;
    std::wstring m_fileIDString;
    std::wstring m_absoluteVersion;
    int32_t m_numDerivativePoints = 7;
    int32_t m_numSmoothingPoints = 7;
    bool m_bShowZeroOnToolbar = false;
    bool m_bShowGraphMatchOnToolbar = false;
    bool m_bGraphMatchUseConstant = true;
    bool m_bGraphMatchUseLinear = true;
    bool m_bGraphMatchUseQuadratic = true;
    uint32_t m_graphMatchNumSections = 0;
    bool m_bStationery = false;
    std::wstring m_creationDateTime;
    int32_t m_mathType = 0;
    bool m_bAllowOptionsDialogs = true;
    bool m_bAllowAutoCurveFit = true;
    bool m_bSensorConflictEnabled = true;
    SMathConstantList m_mathConstants;
    std::vector<std::wstring> m_customFitEquations;
    std::vector<std::wstring> m_customFitDescriptions;
    uint32_t m_currentPageIndex = UINT32_MAX;
    GFileRef m_fileRef;
    bool m_bModified = false;
    bool m_bNewDocument = false;
    bool m_bAutomaticSetupAsNew = false;
    bool m_bOpenedFromUserFile = false;
    int32_t m_saveInProgress = kSavePurposeNormal;
    bool m_decimalPointSubstituted = false;
    int32_t m_creatorOS = 0;
    int32_t m_creatorApp = -1;
    GRect m_pageBoundsFromFile;
    GIntRect m_screenResolutionFromFile;
    uint32_t m_reselectTableID = 0;
    int32_t m_reselectRow = -1;
    uint32_t m_reselectColumnID = 0;
    bool m_bZeroShownAutomatically = false;
    bool m_bIncludeZeroAutoscale = false;
    std::wstring m_buildDateTime;
    bool m_bBuildDateTimeSaved = false;
    bool m_bFileCoherence = true;
    std::wstring m_parseErrorText;
    std::wstring m_lastOpenFolder;
    std::wstring m_lastSaveAsFolder;
    bool m_bRestoringUndo = false;
    bool m_bAwaitingRestoredCells = false;
    bool m_bNoLiveReadoutSettings = false;
    SaveProgressHook m_saveProgressHook = nullptr;
    int fLastSaveError = 0;
    // The file a refused save was to write, where the Save As it offers starts: the name the person
    // chose stays in the chooser.
    std::optional<GFileRef> fRefusedSaveTarget;
    // The document's file as it was on disk when it was opened or last saved (GFileRef::OSGetDiskStamp,
    // its entry and its contents' digest), and its path: a save over it asks first when the file's
    // contents changed since.
    std::string fDiskStamp;
    std::string fDiskEntryStamp;
    std::string fDiskDigest;
    std::wstring fDiskStampPath;
    void NoteDiskStamp(const GFileRef& file);
    // Tells a save the system refused (error, or 0 when it gave no cause), and for the user's own
    // save where another place may take the file, offers Save As with the name kept. True when that
    // Save As saved the document.
    bool RefusedSave(int32_t purpose, const GFileRef& target, int error, bool replacing);
    // True when the save to the target may go on: it is no file the document read or wrote, the file
    // is as it was then, or the person agreed to replace it.
    bool MaySaveOverDiskChanges(const GFileRef& target);

    // The constant the reader fills until a MathConstantName completes it; kept between constants
    // and between documents.
    static SMathConstant s_pendingConstant;

    // The ids of GDocument_Commands.cpp; false for any other.
    bool HandleCommandMessage(int32_t messageID, void* data, int32_t& answer);
    // The selection a snapshot names, made once the snapshot's objects are read.
    std::vector<uint32_t> fUndoSelection;

    // The snapshot's own elements (GDocument_Undo.cpp); false for any other tag.
    bool ProcessUndoTag(GFileIO& reader, int32_t tag);
    // Reading helpers (GDocument_File.cpp).
    void ReadPendingConstantName(const std::wstring& englishName);
    // The replay window's place, speed and repeat mark from the document, when there is a window.
    void ReadReplayWindowElement(const std::wstring& content, int32_t tag);
    bool ReadChildBlock(GFileIO& reader, int32_t tag);

    // The steps of OpenFile (GDocument_Open.cpp), in order. A running collection stops when the user
    // agrees (false: it goes on). The file is read into the emptied document (false: it does not
    // open, which is reported). A file that gave no whole document is reported or imported as text
    // data (true: the document stays untitled); a whole one becomes the document's file.
    bool AskToStopCollection();
    // A document that holds data but no page object opens with the data browser showing its data,
    // unless the user closed the browser; a browser that shows already is listed afresh.
    void ShowDataBrowserWithoutPageObjects();
    // keep: where the document as it is goes before it is emptied, null for none.
    bool ReadDocumentFile(GFileRef& file, bool asNew, std::wstring& displayName, SKeptDocument* keep);
    // The reading state reset and the document emptied; then the text read into it.
    void PrepareToReadDocument(bool asNew);
    void ReadDocumentText(std::wistream* stream, uint32_t expectedLength, const std::wstring& name);
    // A damaged or empty file, or one the user does not import, gives back the kept document
    // (givenBack), else a new one; a file imported as text gives a new document with its data.
    bool RecoverUnreadFile(GFileRef& file, bool asNew, SKeptDocument* kept, bool& givenBack);
    // A read stopped before the end (cancelled, or the file refused as too large for the memory)
    // leaves nothing of the file: an open gives back the kept document; without one, and at the
    // start of a new document, the document becomes a new untitled one, as after a damaged file.
    // Only the refusal is reported.
    void EndStoppedRead(const GFileRef& file, bool asNew, bool overMemory);
    enum class EReadStop { kNone, kCancelled, kOverMemory };
    EReadStop fReadStop = EReadStop::kNone;
    // While ReadDocumentFile reads a file into the document.
    bool fReadingFile = false;
    // The characters of the file's text the last read took: where damage stopped it.
    uint64_t fReadTo = 0;
    // The damaged line the reading met, when the reader knows it.
    std::wstring fDamagedLine;
    void AdoptFile(const GFileRef& file, bool asNew, const std::wstring& displayName);
    // The name a document opened from a file shows: the untitled name for the start of a new
    // document from a read-only startup file, else the name given.
    std::wstring OpenedDocumentName(bool asNew, const std::wstring& displayName) const;
    // The whole Document element as a save writes it: numbers in the "C" locale to the precision of
    // the files (GDocument_Save.cpp).
    void WriteDocumentMarkup(std::wostream& stream);
    // Before an open empties the document: the document kept as it is now, its rows moved aside.
    // After an open that gave no document: the kept one read back in its
    // place, under its file and name, on its page, with its state, and with its history when every
    // step finds what it names again; false when it did not read whole again (the document is then
    // empty).
    void KeepForFailedOpen(SKeptDocument& kept);
    bool GiveBackKept(SKeptDocument& kept);
    // The IDs of the sensors whose unit conversions an undo step keeps.
    std::vector<uint32_t> SensorIDsOfUndo() const;
};

// The open document (the object registered under ID 5), or null.
GDocument* GetCurrentDocument();

// The name the document is offered under for saving and in the title: its file's name, or for an
// untitled or stationery document the default name with the document extension.
std::wstring GetDocumentFileName(const GDocument* document);
// Whether the path ends in a document's extension, ".ckdx" or the older ".gkdx" in capitals or small
// letters (a compressed document's length is estimated only for these).
bool HasDocumentExtension(const std::wstring& path);
// Platform: the save question naming the document; 0 Yes, 1 No, 2 Cancel.
int OSAskSaveChanges(const std::wstring& documentName);
// Platform: the constants editor over a copy of the list; true when confirmed.
bool OSEditMathConstantsDialog(SMathConstantList& constants);
struct SPrintOptions;
bool OSEditPrintOptions(SPrintOptions& options);
// Platform: prints the document's pages; one graph per sheet.
void OSOnFilePrint(GDocument* document, bool withDialog);
void OS_XPrintGraphs(const std::vector<uint32_t>& graphIDs);
// Platform: mouse events stop reaching the pages, and reach them again (nested).
void OSStopMouseMessages();
void OSStartMouseMessages();
bool OSAreMouseMessagesStopped();
// Platform: the document's display name changed (nothing to do on Linux).
void OSDocumentNameChanged(GDocument* document, const std::wstring& name);

// The rectangle of the page view in the main window; empty while there is no page view.
GRect OSGetPageViewRect();
// The rectangle OSGetPageViewRect answers until the shell's page view exists.
void SetPageViewRectForTesting(const GRect& rect);
// The platform's hook after UseEntireWindow (nothing on Linux).
void OSAfterUseEntireWindow();
