#pragma once
// The clipboard as the data world uses it: the data-object markup of a copy lives in the
// application's own clipboard object (only this program reads it back), and the text form goes on
// the system clipboard for other programs. The platform layer provides these.
//
// GUI thread only.

#include <exception>
#include <string>

// The system clipboard's text, as the platform gives it: the GTK shell installs one that works on
// the X11 clipboard selection; without one the text is kept inside the process.
class OSTextClipboard {
public:
    virtual ~OSTextClipboard() = default;
    // Takes the clipboard with the text; true when it was taken.
    virtual bool SetText(const std::wstring& text) = 0;
    // The same with the text as UTF-8, taken over as it is (a large copy is never held twice); this
    // one gives it to SetText decoded.
    virtual bool SetTextUTF8(std::string&& text);
    // The text the clipboard's owner offers, as UTF-8 (as it came, not checked); false when it offers
    // none. This one gives GetText's text encoded.
    virtual bool GetTextUTF8(std::string& text);
    // The text the clipboard's owner offers; false when it offers none.
    virtual bool GetText(std::wstring& text) = 0;
    virtual bool IsTextAvailable() = 0;
    // Forgets the text and the styled text this program offers (the markups stay).
    virtual void ClearText() = 0;
    // Styled text in the program's own form, offered beside the plain text of the same copy
    // ("text/richtext"); true when the clipboard took it.
    virtual bool SetRichText(const std::wstring& text) = 0;
    // The styled text the clipboard's owner offers; false, with the text untouched, when none.
    virtual bool GetRichText(std::wstring& text) = 0;
    virtual bool IsRichTextAvailable() = 0;
};
// Installs the platform's text clipboard (null: the in-process store) and answers the one replaced.
OSTextClipboard* SetTextClipboard(OSTextClipboard* clipboard);

// Puts the text on the system clipboard, emptying the clipboard first only when asked; true when
// the clipboard took it.
bool OSTextDataToClipboard(const std::wstring& text, bool clearFirst);
// The same with the text as UTF-8 (invalid sequences read back as U+FFFD), taken over as it is.
bool OSTextUTF8ToClipboard(std::string&& text, bool clearFirst);
// The text the system clipboard holds; false when it holds none.
bool OSTextDataFromClipboard(std::wstring& text);
// The same as UTF-8, as the clipboard holds it (not checked); false when it holds none.
bool OSTextUTF8FromClipboard(std::string& text);
// The same under the names the table and text objects use.
bool OSGetTextClipData(std::wstring& text);
bool OSIsTextClipDataAvailable();
// Empties the clipboard's text; the application's markups stay.
void OSClearClipboard();
// Styled text (the form GStyledText's clipboard markup gives) beside the plain text, emptying the
// clipboard first only when asked; true when the clipboard took it.
bool OSStyledTextToClipboard(const std::wstring& text, bool clearFirst);
// The styled text the clipboard holds; false, with the text untouched, when it holds none.
bool OSGetStyledTextClipData(std::wstring& text);
bool OSIsStyledTextClipDataAvailable();

// Keeps the data-object markup in the application's clipboard object (an empty one forgets it); true
// when it was stored.
bool OSDataObjectsMarkupToClipboard(const std::wstring& markup);
// Fills the text with the data-object markup the application's clipboard object holds; false, with
// the text untouched, when it holds none.
bool OSDataObjectsMarkupFromClipboard(std::wstring& markup);
// Whether the application's clipboard object holds data-object markup.
bool OSDataObjectsAvailableInClipboard();

// Takes note of an allocation that failed while new columns were made (the caller tells the user).
void OSNoteBadAlloc(const std::exception& failure);
