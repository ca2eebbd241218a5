// The clipboard of the common classes: the text goes to the installed platform clipboard (the GTK
// shell's system clipboard) or, without one, to an in-process store; the data-object markup always
// stays in the process.
#include "data/OSClipboard.h"

#include "core/GTextUtils_Convert.h"

#include <optional>

namespace {

// What is copied while no platform clipboard is installed. At most one of text and utf8Text holds
// a value, because each setter resets the other. The markup is kept here even when a platform
// clipboard is installed, and OSClearClipboard leaves it alone.
struct SClipboard {
    std::optional<std::wstring> text;
    // Text given as UTF-8 is kept so, and decoded when read.
    std::optional<std::string> utf8Text;
    std::optional<std::wstring> richText;
    std::optional<std::wstring> markup;
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation.
SClipboard& Clipboard() {
    static SClipboard clipboard;
    return clipboard;
}

// Not owned. Null sends the text and rich text calls to the in-process store.
OSTextClipboard* gTextClipboard = nullptr;

} // namespace

// Hands back the former clipboard so that a caller can reinstall it later. Nothing is deleted and
// no text is carried over between the clipboard and the store.
OSTextClipboard* SetTextClipboard(OSTextClipboard* clipboard) {
    OSTextClipboard* previous = gTextClipboard;
    gTextClipboard = clipboard;
    return previous;
}

// Serves UTF-8 through the wide SetText. The caller's string is emptied into a local first, so it
// must not be relied on afterwards, whether or not SetText succeeds.
bool OSTextClipboard::SetTextUTF8(std::string&& text) {
    const std::string taken = std::move(text);
    return SetText(UTF8ToWideString(taken));
}

// On failure the caller's text stays as it was.
bool OSTextClipboard::GetTextUTF8(std::string& text) {
    std::wstring wide;
    if (!GetText(wide))
        return false;
    text = WideToUTF8String(wide);
    return true;
}

bool OSTextDataToClipboard(const std::wstring& text, bool clearFirst) {
    if (clearFirst)
        OSClearClipboard();
    if (gTextClipboard != nullptr)
        return gTextClipboard->SetText(text);
    // Readers look at the UTF-8 text first, so an older one left here would hide the new text.
    Clipboard().utf8Text.reset();
    Clipboard().text = text;
    return true;
}

bool OSTextUTF8ToClipboard(std::string&& text, bool clearFirst) {
    if (clearFirst)
        OSClearClipboard();
    if (gTextClipboard != nullptr)
        return gTextClipboard->SetTextUTF8(std::move(text));
    Clipboard().text.reset();
    Clipboard().utf8Text = std::move(text);
    return true;
}

bool OSTextDataFromClipboard(std::wstring& text) {
    if (gTextClipboard != nullptr)
        return gTextClipboard->GetText(text);
    if (Clipboard().utf8Text) {
        text = UTF8ToWideString(*Clipboard().utf8Text);
        return true;
    }
    if (!Clipboard().text)
        return false;
    text = *Clipboard().text;
    return true;
}

bool OSTextUTF8FromClipboard(std::string& text) {
    if (gTextClipboard != nullptr)
        return gTextClipboard->GetTextUTF8(text);
    if (Clipboard().utf8Text) {
        text = *Clipboard().utf8Text;
        return true;
    }
    if (!Clipboard().text)
        return false;
    text = WideToUTF8String(*Clipboard().text);
    return true;
}

bool OSGetTextClipData(std::wstring& text) {
    return OSTextDataFromClipboard(text);
}

bool OSIsTextClipDataAvailable() {
    if (gTextClipboard != nullptr)
        return gTextClipboard->IsTextAvailable();
    return Clipboard().text.has_value() || Clipboard().utf8Text.has_value();
}

// Empties the store as well as the platform clipboard, so that no old text comes back once the
// platform clipboard is uninstalled.
void OSClearClipboard() {
    if (gTextClipboard != nullptr)
        gTextClipboard->ClearText();
    Clipboard().text.reset();
    Clipboard().utf8Text.reset();
    Clipboard().richText.reset();
}

bool OSStyledTextToClipboard(const std::wstring& text, bool clearFirst) {
    if (clearFirst)
        OSClearClipboard();
    if (gTextClipboard != nullptr)
        return gTextClipboard->SetRichText(text);
    Clipboard().richText = text;
    return true;
}

bool OSGetStyledTextClipData(std::wstring& text) {
    if (gTextClipboard != nullptr)
        return gTextClipboard->GetRichText(text);
    if (!Clipboard().richText)
        return false;
    text = *Clipboard().richText;
    return true;
}

bool OSIsStyledTextClipDataAvailable() {
    if (gTextClipboard != nullptr)
        return gTextClipboard->IsRichTextAvailable();
    return Clipboard().richText.has_value();
}

bool OSDataObjectsMarkupToClipboard(const std::wstring& markup) {
    Clipboard().markup = markup;
    return true;
}

bool OSDataObjectsMarkupFromClipboard(std::wstring& markup) {
    // This check also guards the dereference below: it fails for markup that was never set and for
    // an empty string.
    if (!OSDataObjectsAvailableInClipboard())
        return false;
    markup = *Clipboard().markup;
    return true;
}

bool OSDataObjectsAvailableInClipboard() {
    return Clipboard().markup.has_value() && !Clipboard().markup->empty();
}

void OSNoteBadAlloc(const std::exception&) {}
