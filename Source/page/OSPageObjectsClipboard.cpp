// Page-object markup on the system clipboard, through the clipboard the shell installs, with the
// markup the page keeps inside the process behind it.
#include "page/OSPageObjectsClipboard.h"

#include "page/GPage.h"
#include "page/OSPictureClipboard.h"

namespace {

OSPageMarkupClipboard* gMarkupClipboard = nullptr;

} // namespace

OSPageMarkupClipboard* SetPageMarkupClipboard(OSPageMarkupClipboard* clipboard) {
    OSPageMarkupClipboard* previous = gMarkupClipboard;
    gMarkupClipboard = clipboard;
    return previous;
}

bool OSPageObjectsMarkupToClipboard(GPage* /*page*/, const std::wstring& markup) {
    KeepPageObjectsMarkup(markup);
    if (gMarkupClipboard != nullptr)
        gMarkupClipboard->OfferPageObjectsMarkup();
    return true;
}

void OSPageObjectsToClipboard(GPage* page, const std::vector<GUIObject*>& objects, const std::wstring& markup,
                              bool withPicture) {
    OSPageObjectsMarkupToClipboard(page, markup);
    if (withPicture)
        OSPageObjectsBitmapToClipboard(objects);
}

void OSKeptPageObjectsToClipboard(const std::vector<GUIObject*>& objects, bool withPicture) {
    if (gMarkupClipboard != nullptr)
        gMarkupClipboard->OfferPageObjectsMarkup();
    if (withPicture)
        OSPageObjectsBitmapToClipboard(objects);
}

bool OSPageObjectsAvailableInClipboard() {
    return PageObjectsAvailableInClipboard() ||
           (gMarkupClipboard != nullptr && gMarkupClipboard->IsForeignMarkupAvailable());
}

EClipMarkupRead OSPageObjectsMarkupFromClipboard(GPage* /*page*/, std::wstring& markup) {
    // Another program that took the clipboard after this one copied offers the newer markup.
    if (gMarkupClipboard != nullptr && gMarkupClipboard->IsForeignMarkupAvailable()) {
        const EClipMarkupRead read = gMarkupClipboard->GetForeignMarkup(markup);
        if (read != EClipMarkupRead::kNone)
            return read;
    }
    if (!PageObjectsAvailableInClipboard())
        return EClipMarkupRead::kNone;
    markup = GetPageObjectsMarkupOnClipboard();
    return EClipMarkupRead::kRead;
}
