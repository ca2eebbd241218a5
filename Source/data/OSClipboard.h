#pragma once
// The clipboard as the data world uses it: the data-object markup of a copy lives in the
// application's own clipboard object (only this program reads it back), and the text form goes on
// the system clipboard for other programs. The platform layer provides these.
//
// GUI thread only.

#include <exception>
#include <string>

// Puts the text on the system clipboard, emptying the clipboard first only when asked; true when
// the clipboard took it.
bool OSTextDataToClipboard(const std::wstring& text, bool clearFirst);
// The text the system clipboard holds; false when it holds none.
bool OSTextDataFromClipboard(std::wstring& text);
// Empties the clipboard: its text and the application's markup.
void OSClearClipboard();

// Keeps the data-object markup in the application's clipboard object; true when it was stored.
bool OSDataObjectsMarkupToClipboard(const std::wstring& markup);
// Fills the text with the data-object markup the application's clipboard object holds; false, with
// the text untouched, when it holds none.
bool OSDataObjectsMarkupFromClipboard(std::wstring& markup);
// Whether the application's clipboard object holds data-object markup.
bool OSDataObjectsAvailableInClipboard();

// Takes note of an allocation that failed while new columns were made (the caller tells the user).
void OSNoteBadAlloc(const std::exception& failure);
