#pragma once
// Page-object markup on the system clipboard. A copy keeps its markup inside the process (the page's
// own clipboard, GPage.h) and offers it on the system clipboard beside its text and picture, so that
// another running copy of the program can paste the objects. Markup that another program offers is
// outside input: it is read, bounded by the memory a read may take, only when that program holds
// the clipboard; otherwise a paste takes the markup this process kept.
//
// The GTK shell installs the system clipboard; without one the markup stays in the process.
//
// GUI thread only. Asking the system clipboard waits for its owner's answer.

#include <string>
#include <vector>

class GPage;
class GUIObject;

// What reading page-object markup from the clipboard gave.
enum class EClipMarkupRead {
    kNone,     // the clipboard offers no page-object markup
    kRead,     // the markup was read
    kTooLarge, // another program offers more than a read may take; nothing was read
};

class OSPageMarkupClipboard {
public:
    virtual ~OSPageMarkupClipboard() = default;
    // Offers the markup this process keeps (GetPageObjectsMarkupOnClipboard) on the system
    // clipboard, beside the text and the picture of the same copy.
    virtual void OfferPageObjectsMarkup() = 0;
    // Whether another program holds the system clipboard and offers page-object markup.
    virtual bool IsForeignMarkupAvailable() = 0;
    // That program's markup; kNone when there is none.
    virtual EClipMarkupRead GetForeignMarkup(std::wstring& markup) = 0;
};
// Installs the system clipboard (null: none) and answers the one it replaces.
OSPageMarkupClipboard* SetPageMarkupClipboard(OSPageMarkupClipboard* clipboard);

// Keeps the markup as the page clipboard's and offers it on the system clipboard; true.
bool OSPageObjectsMarkupToClipboard(GPage* page, const std::wstring& markup);
// The markup, then, when asked, a picture of the first listed object.
void OSPageObjectsToClipboard(GPage* page, const std::vector<GUIObject*>& objects, const std::wstring& markup,
                              bool withPicture);
// The same for the markup the page clipboard already keeps (GPageClipboard.h).
void OSKeptPageObjectsToClipboard(const std::vector<GUIObject*>& objects, bool withPicture);
// Whether a paste finds page-object markup: another program's on the system clipboard, or the
// markup this process kept.
bool OSPageObjectsAvailableInClipboard();
// The markup a paste takes: another program's when it holds the clipboard with markup, else the
// markup this process kept.
EClipMarkupRead OSPageObjectsMarkupFromClipboard(GPage* page, std::wstring& markup);
