#pragma once
// The page objects a copy put on the program's own clipboard, as markup; GUI thread only.

#include <cstdint>
#include <string>

// The application's own clipboard of page-object markup, kept in this process (the system clipboard
// offers it to other programs, OSPageObjectsClipboard.h).
void KeepPageObjectsMarkup(const std::wstring& markup);
bool PageObjectsAvailableInClipboard();
// The markup kept, as text; and as UTF-8, the form a copy keeps it in and other programs are given.
std::wstring GetPageObjectsMarkupOnClipboard();
std::string GetPageObjectsMarkupUTF8OnClipboard();
// The object whose picture the last copy offered; 0 when none.
uint32_t GetPageObjectPictureOnClipboard();
void ClearPageClipboard();
