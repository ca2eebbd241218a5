// A page object's picture on the system clipboard, through the clipboard the shell installs.
#include "page/OSPictureClipboard.h"

#include "page/GUIObject.h"

#include <utility>

namespace {

PictureClipboard& Installed() {
    static PictureClipboard clipboard;
    return clipboard;
}

} // namespace

PictureClipboard SetPictureClipboard(PictureClipboard clipboard) {
    PictureClipboard previous = std::move(Installed());
    Installed() = std::move(clipboard);
    return previous;
}

bool OSPageObjectsBitmapToClipboard(const std::vector<GUIObject*>& objects) {
    if (objects.empty() || objects.front() == nullptr || !Installed())
        return false;
    const std::shared_ptr<GXOffscreenImage> picture = objects.front()->GetCachedImage();
    return picture != nullptr && Installed()(*picture);
}
