#pragma once
// A page object's picture on the system clipboard, for other programs to paste: the picture the
// element keeps of itself off screen. The GTK shell installs the clipboard that takes it; without
// one nothing is copied.
//
// GUI thread only.

#include <functional>
#include <vector>

class GUIObject;
class GXOffscreenImage;

// Puts the picture on the system clipboard; true when it was taken.
using PictureClipboard = std::function<bool(const GXOffscreenImage& picture)>;
// Installs the clipboard (empty: none) and answers the previous one.
PictureClipboard SetPictureClipboard(PictureClipboard clipboard);

// The first listed object's off-screen picture on the system clipboard; false when the list is
// empty, the object keeps no picture or no clipboard is installed.
bool OSPageObjectsBitmapToClipboard(const std::vector<GUIObject*>& objects);
