#pragma once
// The messages the open document (app/GDocument.h) handles itself, besides those of every object.

#include <cstdint>

// Messages the document handles itself (besides those of every object).
enum : int32_t {
    kMsgDocIsModified = 10,              // no data: -1 when modified, else 0
    kMsgDocSetModified = 11,             // no data
    kMsgDocClearModified = 12,           // no data
    kMsgDocSaveStationery = 17,          // no data: save with the stationery flag set
    kMsgDocOpenTemplate = 128,           // data: GFileRef* the startup document; -1 when nothing opened
    kMsgDocPrint = 136,                  // no data: print the document with the print dialog
    kMsgDocPrintWithoutDialog = 137,     // no data
    kMsgDocSetDisplayName = 143,         // data: std::wstring*, or none to reset the name and the file
    kMsgDocGetFilePath = 144,            // data: std::wstring* out; -1 without data
    kMsgDocGetFileName = 145,            // data: std::wstring* out; -1 without data
    kMsgDocGetFileRef = 146,             // data: GFileRef* out; -1 without data
    kMsgDocImportDocumentData = 154,     // no data: another document's data sets, the file asked for
    kMsgDocPrintOptions = 160,           // no data
    kMsgDocPrintTableData = 162,         // no data
    kMsgDocPrintGraph = 163,             // no data
    kMsgDocToggleGraphMatchButton = 364, // no data
    kMsgDocGetCurrentPage = 373,         // data: GPage** out
    kMsgDocNewPage = 417,                // no data
    kMsgDocDeletePage = 418,             // no data
    kMsgDocShowZeroAutomatically = 605,  // no data
    kMsgDocEditMathConstants = 612,      // no data
    kMsgDocConstantsChanged = 613,       // application message; data: SMathConstantList* the list before
    kMsgDocSave = 130,                   // no data: save, or save as when untitled or stationery
    kMsgDocSaveAs = 131,                 // no data: save under a name the user chooses
    kMsgDocFileSettings = 140,           // no data: the file-settings command
    kMsgDocFileSettingsChanged = 141,    // application message; data: SFileSettings* the previous settings
    kMsgDocPreviousPage = 414,           // no data
    kMsgDocNextPage = 415,               // no data
    kMsgDocGoToPage = 416,               // data: uint32_t* page index
    kMsgDocWriteToStream = 551,          // data: std::wostream*
    // And the questions of its pages (page/GPage.h): kMsgPageAskPageNumber and
    // kMsgPageAskRecordedScreenRect.
};

// Constants message of the document.
enum : int32_t {
    kMsgDocPrunePhotogateConstants = 232, // no data (from the data-collection brain)
};
