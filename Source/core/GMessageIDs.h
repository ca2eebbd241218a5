#pragma once
// Message ids that the object base handles or sends itself, and the notices that classes of several
// layers send or answer under one meaning. The meaning of every other id belongs to the class that
// handles it.

#include <cstdint>

enum : int32_t {
    // Handled by the base GStdObject::Message.
    kMsgDeleteTaggedChildren = 35,  // no data
    kMsgSetTagged = 36,             // data: bool*
    kMsgSetWriteOn = 37,            // data: bool* (required)
    kMsgDeleteDescendant = 38,      // data: uint32_t* object ID; answers 1 found, 0 not, -1 no data
    kMsgDeleteSelf = 39,            // no data
    kMsgCollectUntagged = 41,       // data: std::vector<GStdObject*>*
    kMsgCollectTagged = 42,         // data: std::vector<GStdObject*>*
    kMsgSetVisible = 44,            // data: bool* (required)
    kMsgAddListener = 45,           // data: uint32_t*
    kMsgRemoveListener = 46,        // data: uint32_t*
    kMsgPurgeListeners = 47,        // no data
    kMsgRaiseBroadcastLevel = 48,   // no data
    kMsgLowerBroadcastLevel = 49,   // no data
    kMsgEnableBroadcasts = 50,      // no data: the broadcast level becomes 1
    kMsgDebugTrace = 57,            // no data
    kMsgEndOfRead = 556,            // no data
    kMsgReplaceListenerID = 557,    // data: ObjectIDPair* (old, new)
    kMsgAddDuplicateListener = 558, // data: ObjectIDPair* (old, new)

    // Sent by the object base.
    kMsgRemappingDone = 52,     // to the application object at the end of an ID remapping
    kMsgObjectRead = 552,       // broadcast; data: the GStdObject* just read
    kMsgObjectDeleted = 553,    // broadcast by the destructor; data: uint32_t* the deleted object's ID
    kMsgAboutToDelete = 555,    // to the object itself before a tree operation deletes it; no data
    kMsgRemappingApplied = 559, // to the application object at the end of an ID remapping
    kMsgChanged = 560,          // broadcast by ResumeBroadcasts; data: the GStdObject*

    // Notices sent and answered in several layers under one meaning.
    kMsgRefreshDisplay = 186,     // to the application or the main window: menus, toolbar and live
                                  // readouts refresh; no data
    kMsgPreferencesChanged = 196, // to every object: the preferences changed, views redraw; no data
    // Posted to the application from a worker thread: the text shown in an information box on the GUI
    // thread; data: new std::wstring, owned by the queue.
    kMsgShowTextBox = 60,
    // The tick of a polling dialog's timer, to its timer target; no data.
    kMsgTimerTick = 55,
    // Automatically created page objects, to the application (which asks every page) or to a page.
    kMsgPageRequestAutoArrange = 439,     // to a page: it arranges its objects before it draws; no data
    kMsgPageDeleteEmptyAutoCreated = 440, // data: std::vector<uint32_t>* (required) pages that deleted any
    kMsgPageDeleteAutoCreatedText = 441,  // data: std::vector<uint32_t>* (required)
    kMsgWriteToStream = 551,              // to an object: write its document element; data: std::wostream*
    kMsgRedraw = 573,                     // to the application, a page or a page object: redraw (the
                                          // application and pages pass it on); no data
    kMsgRefreshSourceWindows = 337,       // to the application: the windows it passes it to refresh; no data
    // Sources leaving, to the application, which passes them to the main window.
    kMsgSourceDestroyed = 542,        // data: uint32_t* the source's ID: its setup window goes
    kMsgHideSensorSetupWindows = 550, // no data: every sensor-setup window is hidden
    // To the application, which passes it to the document: open a document file in place of the
    // open one (the data-collection brain sends it for the auto-ID documents).
    kMsgDocOpen = 127, // data: GFileRef*, or none to ask the user; -1 when nothing opened
    // To the application, which passes it to the document: a data set was deleted (by the user, by
    // clearing the latest run, or by the collection); the document drops what named it.
    kMsgDataSetDeleted = 615, // data: uint32_t* the data set's ID (required)
};
