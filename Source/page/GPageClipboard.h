#pragma once
// The page objects a copy put on the program's own clipboard, as markup; GUI thread only.

#include <cstdint>
#include <string>

// The application's own clipboard of page-object markup, kept in this process (the system clipboard
// offers it to other programs, OSPageObjectsClipboard.h).
void KeepPageObjectsMarkup(const std::wstring& markup);
bool PageObjectsAvailableInClipboard();
const std::wstring& GetPageObjectsMarkupOnClipboard();
// The object whose picture the last copy offered; 0 when none.
uint32_t GetPageObjectPictureOnClipboard();
void ClearPageClipboard();
