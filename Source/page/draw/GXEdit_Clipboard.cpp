// The in-place editor's styled text on the clipboard: a multi-line editor copies its selection as
// plain text for other programs and as styled text, and pastes styled text with its runs.
#include "page/draw/GXEdit.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "data/OSClipboard.h"
#include "page/text/GUIText.h"

#include <algorithm>
#include <sstream>

// Turns styled text into document markup and back, and uses that form to copy and paste the
// editor's selection with its runs. Run positions count characters from the start of the text that
// holds them, with the end exclusive, so each cut or join has to shift them. Copying and pasting
// both call SyncRuns before they read fStyled, because the native part holds the characters typed
// meanwhile.
std::wstring StyledTextToClipboardMarkup(const GStyledText& text) {
    std::wostringstream out;
    WriteValueElement(out, kTagTextText, TextToDocumentText(text.m_text));
    GStyledText runs = text;
    runs.WriteStyleRuns(out);
    return out.str();
}

bool StyledTextFromClipboardMarkup(const std::wstring& markup, GStyledText& text) {
    std::wistringstream in(markup);
    GFileIO reader(in);
    GStyledText read;
    bool hasText = false;
    // A run counts only after the text element. A run before it, or a second text element, is
    // flushed like an unknown tag.
    for (int tag = reader.GetNextTag(); tag != kTagEndOfFile; tag = reader.GetNextTag()) {
        if (tag == kTagTextText && !hasText) {
            read.SetText(DocumentTextToText(reader.GetTagContentView(tag), nullptr), GFontSpec());
            // Drops what SetText set up, so that only runs read from the markup remain.
            read.m_runs.clear();
            hasText = true;
        } else if (tag == kTagStyleRun && hasText) {
            read.ProcessTag(reader, tag);
        } else if (tag != kTagClose) {
            reader.FlushTag(tag);
        }
    }
    // The caller's text is assigned only past this check, so damaged markup leaves it as it was.
    if (!hasText || !reader.GetDamage().empty() || reader.IsStopped())
        return false;
    if (read.m_runs.empty() && !read.m_text.empty())
        read.m_runs.emplace_back(0, static_cast<uint32_t>(read.m_text.size()), GFontSpec());
    read.ExtendLastRun();
    text = std::move(read);
    return true;
}

// Bounds past the end are cut to the length, and from above to gives an empty text. With runs 0-4
// and 4-10, the part 2 to 6 gets runs 0-2 and 2-4.
GStyledText StyledSubText(const GStyledText& text, uint32_t from, uint32_t to) {
    GStyledText part;
    const auto length = static_cast<uint32_t>(text.m_text.size());
    to = std::min(to, length);
    from = std::min(from, to);
    part.m_text = text.m_text.substr(from, to - from);
    for (const GStyleRun& run : text.m_runs) {
        const uint32_t start = std::max(run.m_start, from);
        const uint32_t end = std::min(run.m_end, to);
        if (end > start)
            part.m_runs.emplace_back(start - from, end - from, run.m_font);
    }
    return part;
}

bool GXEdit::CopyStyledSelection() {
    SyncRuns();
    int32_t start = 0, end = 0;
    OSGetSelection(start, end);
    // The selection may run backwards; it is put in order and negative ends count as 0.
    const auto from = static_cast<uint32_t>(std::max(0, std::min(start, end)));
    const auto to = static_cast<uint32_t>(std::max(0, std::max(start, end)));
    const GStyledText part = StyledSubText(fStyled, from, to);
    if (part.m_text.empty())
        return false;
    OSTextDataToClipboard(part.m_text, true);
    OSStyledTextToClipboard(StyledTextToClipboardMarkup(part), false);
    return true;
}

bool GXEdit::PasteStyledText() {
    std::wstring markup;
    GStyledText pasted;
    // The markup is parsed before the editor is touched, so false means nothing changed.
    if (!OSIsStyledTextClipDataAvailable() || !OSGetStyledTextClipData(markup) ||
        !StyledTextFromClipboardMarkup(markup, pasted))
        return false;
    SyncRuns();
    int32_t start = 0, end = 0;
    OSGetSelection(start, end);
    const auto length = static_cast<uint32_t>(fStyled.m_text.size());
    const uint32_t from = std::min(length, static_cast<uint32_t>(std::max(0, std::min(start, end))));
    const uint32_t to = std::min(length, static_cast<uint32_t>(std::max(0, std::max(start, end))));
    const auto added = static_cast<uint32_t>(pasted.m_text.size());
    // The runs before the selection, the pasted runs, then the runs after it, moved.
    GStyledText joined = StyledSubText(fStyled, 0, from);
    // With 10 characters, 3 to 5 selected and 4 pasted, the pasted run 0-4 becomes 3-7, the tail's
    // run 0-5 becomes 7-12, and the caret lands at 7.
    for (const GStyleRun& run : pasted.m_runs)
        joined.m_runs.emplace_back(run.m_start + from, run.m_end + from, run.m_font);
    for (const GStyleRun& run : StyledSubText(fStyled, to, length).m_runs)
        joined.m_runs.emplace_back(run.m_start + from + added, run.m_end + from + added, run.m_font);
    joined.m_text = fStyled.m_text.substr(0, from) + pasted.m_text + fStyled.m_text.substr(to);
    if (joined.m_runs.empty() && !joined.m_text.empty())
        joined.m_runs.emplace_back(0, static_cast<uint32_t>(joined.m_text.size()), fDefaultFont);
    fStyled = std::move(joined);
    OSSetText(fStyled.m_text);
    const auto caret = static_cast<int32_t>(from + added);
    OSSetSelection(caret, caret);
    ShowRuns();
    return true;
}
