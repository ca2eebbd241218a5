#pragma once
// The data browser's logic (object type and ID 8): the floating window that lists the document's
// data sets and their data objects and lets the user select, cut, copy, paste and delete them. The
// main window logic creates it as its child. The list, its selection and the drawing belong to the
// platform's view; the logic never keeps the selection, it asks the view each time. It is a utility
// window: the show, hide, toggle and minimise messages and keeping its rectangle inside the page view
// come from the base.
//
// GUI thread only.

#include "data/GDataSet.h"
#include "page/GUtilityWindow.h"

#include <cstdint>
#include <vector>

class GDataBrowser : public GUtilityWindow {
public:
    // Messages the browser handles besides those of its base, the data set's application messages
    // (85, 117, 118 and 174, data/GDataSet.h), the redraw after an undo or redo (core/GMessageIDs.h)
    // and the end of in-place edits (app/GApplicationBrain.h).
    enum : int32_t {
        kMsgCut = 13,
        kMsgCopy = 14,
        kMsgPaste = 15,
        kMsgDelete = 21,
        kMsgSelectAll = 24,
        kMsgSelectObject = 119,           // data: uint32_t* the object shown selected alone
        kMsgRebuildAndClear = 120,        // no data: rebuilt with nothing selected
        kMsgBeforeContentsReplaced = 121, // no data: the document's contents are about to be replaced
        kMsgToggleWindow = 172,           // no data: hidden when shown, else shown
    };

    explicit GDataBrowser(GStdObject* parent);
    // The platform view goes with the logic.
    ~GDataBrowser() override;

    int32_t Message(int32_t messageID, void* data) override;
    // The platform creates the view (hidden).
    bool OSInitialize() override;
    // Cut and copy with a selection where the platform copies data objects (a cut that copies
    // nothing would only delete), paste when the clipboard offers data objects, delete when a
    // selected data set (or the data set of a selected data object) may be deleted, select all
    // always; nothing else.
    bool IsEnabledForMessage(int32_t messageID) override;

    std::vector<uint32_t> GetSelectedIDs() const;
    void CopySelection();
    // The data world deletes the selected data objects in one undo step; the view is rebuilt.
    void DeleteSelection();
    void PasteObjects();
    // Columns dropped on a data set are moved into it; true when any column went and the data set
    // did not refuse them.
    bool DropColumnsOnDataSet(const std::vector<uint32_t>& droppedIDs, uint32_t targetID);

    // The window: shown (rebuilt and refreshed first) and hidden.
    void Show();
    void Hide();
    void ShowWindow() override { Show(); }
    void HideWindow() override { Hide(); }
    // The user closed the window (its close box or the Data menu's toggle): hidden, and it stays so
    // when documents open, until the user opens it again with the toggle.
    void CloseByUser();
    // Shown for a document of data alone, unless the user closed the window.
    void ShowForDocument();
    bool IsClosedByUser() const { return fClosedByUser; }

    // ---- Platform view (the shell's browser window; without a shell an empty view).
    void OSDisposeView();
    SDataBrowserSelection OSGetSelection() const;
    void OSRebuildView();
    void OSRefreshView(const SDataBrowserSelection& selection);
    void OSSelectAll();
    bool OSIsWindowVisible() const override;
    void OSShow() override;
    void OSHide() override;
    // The shell's window's rectangle, each edge truncated; moving and sizing that window.
    GIntRect OSGetWindowPosition() override;
    void OSSetWindowPosition(const GIntRect& rect) override;

private:
    bool fClosedByUser = false;
};

// Platform: hands copies of the data objects to the clipboard, where it offers that.
void OSCopyObjects(const std::vector<uint32_t>& ids);
bool OSCopiesObjects();
// For tests: the selection the platform view answers.
void SetDataBrowserSelectionForTesting(const SDataBrowserSelection& selection);
