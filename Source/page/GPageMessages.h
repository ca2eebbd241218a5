#pragma once
// The page's message numbers (those it handles, those it sends and the questions it asks its parent),
// its clipboard data kinds, the key codes of its key message and the records of its requests to
// its objects.

#include <cstdint>
#include <vector>

// Messages a page handles.
enum : int32_t {
    kMsgPageDebugTrace = 57,          // no data
    kMsgPageRecordReplayWindow = 374, // no data: the current page stores the replay window's place
    kMsgPageBecameCurrent = 375,      // data: the GPage* now shown
    kMsgPageWriteToStream = 551,      // data: std::wostream*
    kMsgPageAboutToDelete = 555,      // no data: passed on to the page objects
    kMsgPageInvalidateAll = 573,      // no data: passed on to the page objects, then InvalidateAll
    kMsgPageShow = 575,               // no data
    kMsgPageHide = 576,               // no data
    // Commands and queries the page dispatcher handles (see GPage::Message).
    kMsgPageCut = 13,
    kMsgPageCopy = 14,
    kMsgPagePaste = 15,
    kMsgPageClear = 20,
    kMsgPageDelete = 21,
    kMsgPageDeleteKey = 22,
    kMsgPageDeleteObject = 23, // data: uint32_t* the object's ID
    kMsgPageSelectAll = 24,
    kMsgPageDeselectAll = 25,
    kMsgPageStrikeThrough = 26,
    kMsgPageRestore = 27,
    kMsgPageTextBold = 28,
    kMsgPageTextItalic = 29,
    kMsgPageTextUnderline = 30,
    kMsgPageTextColor = 31,
    kMsgPageFontSize = 32,
    kMsgPageFontFamily = 33,
    kMsgPageToolTipTimer = 56,
    kMsgPageInsertTableIfNone = 86,
    kMsgPageGraphMatch = 365,
    kMsgPageNewDefaultObjects = 411, // data: uint32_t* a data-set ID, or none
    kMsgPageSelectNext = 412,
    kMsgPageSelectPrevious = 413,
    kMsgPageXLink = 420,
    kMsgPageYLink = 421,
    kMsgPageUnlink = 422,
    kMsgPageAlignFirst = 423,
    kMsgPageAlignLast = 432,
    kMsgPageLayerFirst = 433,
    kMsgPageLayerLast = 436,
    kMsgPageLock = 437,
    kMsgPageUnlock = 438,
    kMsgPageGraphsOfColumn = 442, // data: SColumnGraphsRequest* (required)
    kMsgPageSetTableActive = 451,
    kMsgPagePrinterBounds = 453,
    kMsgPageWindowBounds = 454,
    kMsgPageDeselect = 456,
    kMsgPageSizeObjectsToScreen = 459, // data: GRect*
    kMsgPagePredictOn = 473,
    kMsgPagePredictOff = 474,
    kMsgPageGetPredict = 475, // data: bool*
    kMsgPageKey = 595,        // data: int32_t* key code
    kMsgPageRedrawTimer = 621,
    kMsgPageHiddenSubordinates = 9,
    kMsgPageAutoscaleZero = 241,
    // To the application.
    kMsgAppCollectToggle = 271,
    kMsgAppUserContinue = 272,
    // To page objects: collect the data they own (data: SDataIDRequest*).
    kMsgObjectCollectOwnData = 471,
    // To page objects: the page was arranged; they lay out their contents anew (no data).
    kMsgObjectPageArranged = 101,
};

// Clipboard and drag data kinds.
enum : int32_t {
    kClipKindObjectIDs = 2,
    kClipKindPageObjects = 7,
};

// Questions a page asks its parent (the document answers them); the answer is 1 when the parent
// answered, 0 when it did not.
enum : int32_t {
    kMsgPageAskPageNumber = 700,         // data: uint32_t*, the page's ID in, its 1-based number out
    kMsgPageAskRecordedScreenRect = 701, // data: GIntRect*, the screen rectangle the file recorded
};

// Key codes of kMsgPageKey.
enum : int32_t {
    kKeyLeft = 1,
    kKeyRight = 2,
    kKeyUp = 3,
    kKeyDown = 4,
    kKeyDelete = 5,
    kKeyEscape = 6,
    kKeyReturn = 7,
    kKeyTab = 8,
    kKeyPageUp = 9,
    kKeyPageDown = 10,
    kKeyHome = 11,
    kKeyEnd = 12,
    kKeySpace = 13,
    kKeyBackTab = 14,
    kKeyControlHome = 15,
    kKeyControlEnd = 16,
};

// The record of kMsgPageGraphsOfColumn: the IDs of the graphs with the column as X column are appended.
struct SColumnGraphsRequest {
    uint32_t columnID = 0;
    std::vector<uint32_t> ids;
};

// The record of kMsgGraphCollectUsedData: with ownData set, each object appends the IDs of the data it owns.
struct SDataIDRequest {
    bool ownData = true;
    std::vector<uint32_t> ids;
};
