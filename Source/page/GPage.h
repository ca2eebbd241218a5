#pragma once
// One page of the document (object type 'E', 69; its parent is the document). It owns the page
// objects shown on it as its children, in display order (the last child lies on top), keeps its own
// settings (title, colour, page information, graph paper) and the replay window's place for while it
// is shown, and writes and reads its Page block of the document.
//
// So far the page carries its settings, its rectangle, showing and hiding, and its block; drawing,
// selection and the page commands come with the page objects.
//
// GUI thread only.

#include "core/GIntRect.h"
#include "core/GRect.h"
#include "core/GStdObject.h"
#include "core/GXColor.h"
#include "page/SGPageDlgOptions.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class GFileIO;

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
};

// Questions a page asks its parent (the document answers them); the answer is 1 when the parent
// answered, 0 when it did not.
enum : int32_t {
    kMsgPageAskPageNumber = 700,         // data: uint32_t*, the page's ID in, its 1-based number out
    kMsgPageAskRecordedScreenRect = 701, // data: GIntRect*, the screen rectangle the file recorded
};

class GPage : public GStdObject {
public:
    // Pages are made through the page-object factory (CreateObjectOfType('E', document)). The page
    // asks its parent for its page number and the recorded screen rectangle by message.
    explicit GPage(GStdObject* parent);
    ~GPage() override;

    // The Page block: the object's base elements, the settings, the replay window's place, then the
    // page objects. Nothing without the write-on flag.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    // The page's visibility is whether it is the one being shown.
    bool IsVisible() const override { return m_bShown; }
    void SetVisible(bool visible) override { m_bShown = visible; }
    int32_t Message(int32_t messageID, void* data) override;
    void DebugTrace() override;

    // ---- The page rectangle (page units, inches).
    GRect GetPageBounds() const { return m_pageBounds; }
    void SetPageBounds(const GRect& bounds);
    // SetPageBounds when any edge differs.
    void ChangePageBounds(const GRect& bounds);

    // ---- Settings.
    // The record with page number 0.
    SGPageDlgOptions GetPageOptions() const;
    // Every field but the page number.
    void SetPageOptions(const SGPageDlgOptions& options);
    const std::wstring& GetTitle() const { return m_strTitle; }

    // ---- Showing.
    void ShowPage();
    void HidePage();
    // Marks every object of the page for redrawing and invalidates the page's window.
    void InvalidateAll();
    // The platform's hook after the page's objects changed (nothing on Linux).
    void OSObjectsChanged();

    // ---- Page objects.
    // The IDs of the page's objects of the type (0: all), in page order.
    std::vector<uint32_t> GetObjectIDsOfType(int32_t type) const;
    // Deletes those of the listed objects that the page holds.
    void DeleteGUIObjects(const std::vector<uint32_t>& ids);

    // ---- The replay window's place while this page is shown (pixels).
    bool GetReplayWindowShown() const { return m_bReplayWindowShown; }
    const GIntRect& GetReplayWindowRect() const { return m_replayWindowRect; }
    void SetReplayWindowRect(bool shown, const GIntRect& rect);

private:
    void ReadReplayWindowPosition(const std::wstring& text);

    bool m_bReplayWindowShown = false;
    GIntRect m_replayWindowRect;
    bool m_bShown = false;
    GRect m_pageBounds;
    std::wstring m_strTitle;
    GXColor m_pageColor;
    bool m_bDisplayPageInfo = false;
    std::wstring m_strPageInfo;
    bool m_bGraphPaper = false;
    double m_graphPaperSpacing = 0.25;
    GXColor m_graphPaperLineColor;
    std::vector<uint32_t> m_readGraphIDs;
};

// The reference screen rectangle (0, 0, 640, 480) that documents record as ScreenResolution and
// against which the replay window's place is scaled.
GIntRect GetReferenceScreenRect();

// The rectangle every new page receives: 640 by 440 pixels at 72 pixels per inch until the
// application or UseEntireWindow sets another.
GRect GetNewPageBounds();
void SetNewPageBounds(const GRect& bounds);

// Makes and reads one page object of the type letter from the element being read, and appends it to
// the page; null (the caller drops the element) when the factory makes nothing for the letter.
GStdObject* CreateGUIObjectFromFile(GPage* page, int32_t typeCode, GFileIO& reader);
