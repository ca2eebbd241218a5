// The least clipboard: an in-process store of the text and of the data-object markup. The GTK shell
// replaces the text part with the system clipboard; the markup stays in the application.
#include "data/OSClipboard.h"

#include <optional>

namespace {

struct SClipboard {
    std::optional<std::wstring> text;
    std::optional<std::wstring> markup;
};

SClipboard& Clipboard() {
    static SClipboard clipboard;
    return clipboard;
}

} // namespace

bool OSTextDataToClipboard(const std::wstring& text, bool clearFirst) {
    if (clearFirst)
        OSClearClipboard();
    Clipboard().text = text;
    return true;
}

bool OSTextDataFromClipboard(std::wstring& text) {
    if (!Clipboard().text)
        return false;
    text = *Clipboard().text;
    return true;
}

void OSClearClipboard() {
    Clipboard().text.reset();
    Clipboard().markup.reset();
}

bool OSDataObjectsMarkupToClipboard(const std::wstring& markup) {
    Clipboard().markup = markup;
    return true;
}

bool OSDataObjectsMarkupFromClipboard(std::wstring& markup) {
    if (!Clipboard().markup)
        return false;
    markup = *Clipboard().markup;
    return true;
}

bool OSDataObjectsAvailableInClipboard() {
    return Clipboard().markup.has_value();
}

void OSNoteBadAlloc(const std::exception&) {}
