// The styled-text page object: construction, options, shrinking to fit, drawing, messages and its
// document elements. Editing in place is in GUIText_Edit.cpp.
#include "page/text/GUIText.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStPen.h"
#include "page/draw/GXStTextPen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

namespace {

// Holds a text as characters plus font runs, beside an object style that stands for the text as a
// whole. SetStyledText brings the runs into order, and the options setter changes runs and object
// style together. Reading needs the text before its runs, since line breaks normalised in the text
// shift the run offsets, and ends with DoneReadingFromFile, which tidies what was collected.
// Drawing shrinks a copy, so the stored sizes survive. During an edit in place the editor holds
// the current text: drawing leaves the text to it and writing takes the text from it.
const wchar_t* const kAreaTextDisplay = L"GXE_TextDisplay";
constexpr double kTextMargin = 0.07;
// Font sizes a document or the clipboard may bring are kept within these points.
constexpr int32_t kLargestFontSize = 4096;

bool IsLineBreak(wchar_t c) {
    return c == L'\r' || c == L'\n';
}

} // namespace

std::wstring TextToDocumentText(const std::wstring& text) {
    std::wstring escaped = CopyWithCharactersEscaped(text, true);
    std::wstring result;
    result.reserve(escaped.size());
    // Line breaks are replaced after the other escapes, since the ampersands of their own escapes
    // could otherwise be escaped again. The result holds no raw break, so reading it back
    // normalises nothing.
    for (wchar_t c : escaped) {
        if (c == L'\r')
            result += L"&#13;";
        else if (c == L'\n')
            result += L"&#10;";
        else
            result += c;
    }
    return result;
}

std::wstring DocumentTextToText(std::wstring_view content, std::vector<uint32_t>* mapping) {
    std::wstring text;
    text.reserve(content.size());
    // The mapping has an entry for each character of the content with its escapes resolved but its
    // breaks not yet normalised, and one more for the end; each gives the position in the returned
    // text.
    if (mapping != nullptr) {
        mapping->clear();
        mapping->reserve(content.size() + 1);
    }
    // Escapes never hold a line break, so the content splits into pieces of plain text, each
    // unescaped alone, and groups of raw line breaks, each normalised alone.
    size_t i = 0;
    while (i < content.size()) {
        size_t j = i;
        const bool breaks = IsLineBreak(content[i]);
        while (j < content.size() && IsLineBreak(content[j]) == breaks)
            ++j;
        const std::wstring piece(content.substr(i, j - i));
        const uint32_t start = static_cast<uint32_t>(text.size());
        if (breaks) {
            const std::wstring normalised = OSNormalizeLineEndings(piece);
            text += normalised;
            if (mapping != nullptr)
                for (size_t k = 0; k < piece.size(); ++k)
                    mapping->push_back(start + static_cast<uint32_t>(std::min(k, normalised.size())));
        } else {
            const std::wstring plain = CopyWithCharacterEscapesReplaced(piece);
            text += plain;
            if (mapping != nullptr)
                for (size_t k = 0; k < plain.size(); ++k)
                    mapping->push_back(start + static_cast<uint32_t>(k));
        }
        i = j;
    }
    if (mapping != nullptr)
        mapping->push_back(static_cast<uint32_t>(text.size()));
    return text;
}

GUIText::GUIText(int32_t typeCode, GStdObject* parent, int32_t editorKind)
    : GUIObject(typeCode, parent), m_edit(editorKind) {
    // The text comes before the options, whose setter works on the runs, and the position before
    // the display area, which may be computed from the bounds.
    m_styledText.SetText(GetStringByKey(L"IDSX_DEFAULT_TEXT"), GetTextStyleForContext(nullptr));
    SetSGUITextDlgOptions(GetDefaultSGUITextDlgOptions());
    PlaceAtDefaultPosition();
    CreateTextDisplayArea();
}

GUIText::~GUIText() {
    // The edit is ended before the editor is disposed of, while its text can still be taken over.
    EndLocalEdit(true);
    m_edit.OSDisposeEdit();
}

// ---- Areas.

void GUIText::CreateTextDisplayArea() {
    GXElementArea area;
    area.priority = 2;
    area.cursorType = 0;
    area.mouseMode = kMouseModeElement;
    const GRect bounds = GetXBounds();
    GRect rect = GetBackgroundRect();
    // Without a background rectangle the area is made from the object's size, with its origin at
    // the object's own corner.
    if (rect.IsEmpty())
        rect = GRect(0.0, 0.0, bounds.GetWidth(), bounds.GetHeight());
    const double margin = OSScaleLength(kTextMargin);
    area.rect = GRect(rect.left + margin, rect.top + margin, rect.right - margin, rect.bottom - margin);
    SetArea(kAreaTextDisplay, area);
}

GRect GUIText::GetTextDisplayRect() {
    return GetArea(kAreaTextDisplay).rect;
}

void GUIText::ResizeElementAreas(GXDrawingContext& context) {
    // The base class goes first, so that the text area is inset from the background as it stands
    // after the resize.
    GUIObject::ResizeElementAreas(context);
    const GRect back = GetBackgroundRect();
    const double margin = OSScaleLength(kTextMargin);
    GetArea(kAreaTextDisplay).rect =
        GRect(back.left + margin, back.top + margin, back.right - margin, back.bottom - margin);
}

// ---- Options.

SGUITextDlgOptions GUIText::GetDefaultSGUITextDlgOptions() {
    SGUITextDlgOptions options;
    const GFontSpec font; // the default text style
    options.m_fontName = font.m_name;
    options.m_fontSize = font.m_size;
    options.m_justification = font.m_justification;
    options.m_backgroundColor = GetStandardColor(41);
    options.m_bTransparent = false;
    options.m_bMakeAllTextVisible = true;
    return options;
}

SGUITextDlgOptions GUIText::GetSGUITextDlgOptions() const {
    SGUITextDlgOptions options;
    // The options describe the object's style, not the runs: a text in mixed fonts reports neither
    // the mixture nor the fonts of its parts.
    const GFontSpec& style = GetTextStyle();
    options.m_fontName = style.m_name;
    options.m_fontSize = style.m_size;
    options.m_bold = style.m_styles[GFontSpec::kStyleBold];
    options.m_italic = style.m_styles[GFontSpec::kStyleItalic];
    options.m_underline = style.m_styles[GFontSpec::kStyleUnderline];
    options.m_justification = style.m_justification;
    options.m_bMakeAllTextVisible = m_makeAllTextVisible;
    options.m_backgroundColor = GetBackgroundColor();
    options.m_bTransparent = GetTransparent();
    return options;
}

void GUIText::SetSGUITextDlgOptions(const SGUITextDlgOptions& options) {
    StSuspendBroadcasts suspend(this);
    // The style before the change is what the runs are compared with, so it must stay unaltered
    // until the loop is done. With a style of size 12 and runs of 12 and 18, setting 14 gives runs
    // of 14 and 18.
    GFontSpec style = GetTextStyle();
    const int32_t size = std::clamp(options.m_fontSize, int32_t{1}, kLargestFontSize);
    const struct {
        bool set;
        bool value;
        int32_t index;
    } styles[] = {{options.m_bSetBold, options.m_bold, GFontSpec::kStyleBold},
                  {options.m_bSetItalic, options.m_italic, GFontSpec::kStyleItalic},
                  {options.m_bSetUnderline, options.m_underline, GFontSpec::kStyleUnderline}};
    for (GStyleRun& run : m_styledText.m_runs) {
        // Runs the user gave another font, size or style keep theirs.
        if (options.m_bSetFontName && run.m_font.m_name == style.m_name)
            run.m_font.SetFontName(options.m_fontName);
        if (options.m_bSetFontSize && run.m_font.m_size == style.m_size)
            run.m_font.m_size = size;
        for (const auto& s : styles)
            if (s.set && run.m_font.m_styles[s.index] == style.m_styles[s.index])
                run.m_font.m_styles[s.index] = s.value;
        // Justification is not compared: it goes to every run, as it belongs to the text as a
        // whole.
        if (options.m_bSetJustification)
            run.m_font.m_justification = options.m_justification;
    }
    if (options.m_bSetFontName)
        style.SetFontName(options.m_fontName);
    if (options.m_bSetFontSize)
        style.m_size = size;
    for (const auto& s : styles)
        if (s.set)
            style.m_styles[s.index] = s.value;
    if (options.m_bSetJustification)
        style.m_justification = options.m_justification;
    SetTextStyle(style);
    // One flag covers both transparency and colour, so a caller that sets it has to fill in both.
    if (options.m_bSetBackground) {
        SetTransparent(options.m_bTransparent);
        SetBackgroundColor(options.m_backgroundColor);
    }
    if (options.m_bSetMakeAllTextVisible)
        m_makeAllTextVisible = options.m_bMakeAllTextVisible;
}

// ---- The text.

void GUIText::SetStyledText(const GStyledText& text) {
    // DoneReadingFromFile passes the object's own text, which needs tidying but no copy.
    if (&text != &m_styledText)
        m_styledText = text;
    const uint32_t length = static_cast<uint32_t>(m_styledText.m_text.size());
    // The runs kept move to the front in place. A kept font's colour takes the default opacity and
    // standard index, as a copied font does.
    const GXColor plain;
    std::vector<GStyleRun>& runs = m_styledText.m_runs;
    size_t kept = 0;
    uint32_t covered = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        GStyleRun& run = runs[i];
        // Runs are expected in order of position, and an overlap goes to the earlier one. For a
        // text of length 7, runs 0-5 and 3-8 become 0-5 and 5-7; a run 2-4 after 0-5 becomes 5-4
        // and is dropped.
        run.m_start = std::max(run.m_start, covered);
        run.m_end = std::min(run.m_end, length);
        if (run.m_end <= run.m_start)
            continue;
        run.m_font.m_size = std::clamp(run.m_font.m_size, int32_t{1}, kLargestFontSize);
        covered = run.m_end;
        // Moving a run onto itself could empty its font name, so a run already in place is left
        // there.
        if (kept != i)
            runs[kept] = std::move(run);
        // Taken from the kept slot, because the run at i may just have been moved from.
        GXColor& color = runs[kept].m_font.m_color;
        color.alpha = plain.alpha;
        color.standardIndex = plain.standardIndex;
        ++kept;
    }
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(kept), runs.end());
    // A text with characters always has at least one run after this, and its first run starts at
    // 0, so characters before the first run take that run's font.
    if (m_styledText.m_runs.empty() && length > 0)
        m_styledText.m_runs.emplace_back(0, length, GetTextStyleForContext(nullptr));
    if (!m_styledText.m_runs.empty())
        m_styledText.m_runs.front().m_start = 0;
    m_styledText.ExtendLastRun();
    // A text in one style is that style: the object's style follows it, as reading the text back
    // from a document makes it, keeping the object's justification.
    if (m_styledText.m_runs.size() == 1) {
        GFontSpec style = m_styledText.m_runs.front().m_font;
        style.m_justification = GetTextStyle().m_justification;
        SetTextStyle(style);
    }
}

void GUIText::GetSavedSelection(int32_t& start, int32_t& end) const {
    start = m_selectionStart;
    end = m_selectionEnd;
}

void GUIText::MakeAllTextVisible(const GUIText& object, GStyledText& text, GXDrawingContext& context,
                                 const GRect& rect) {
    // Looks for the largest size of the smallest run at which the text fits the height, scaling
    // the other runs in proportion. The text passed in is changed, so callers that want to keep
    // their sizes give a copy. Width is not tested.
    if (text.m_runs.empty())
        return;
    const GXStTextPen pen(context, object.GetTextStyle());
    const double room = rect.GetHeight();
    double height = pen.OSGetStyledTextExtent(text, rect).y;
    if (height <= room)
        return;
    // Every try scales from these original sizes; scaling the result of the last try would pile up
    // the rounding.
    std::vector<int32_t> sizes;
    sizes.reserve(text.m_runs.size());
    int32_t smallest = text.m_runs.front().m_font.m_size;
    for (const GStyleRun& run : text.m_runs) {
        sizes.push_back(run.m_font.m_size);
        smallest = std::min(smallest, run.m_font.m_size);
    }
    // Keeps the division below from dividing by zero.
    smallest = std::max(smallest, int32_t{1});
    uint32_t low = 1;
    uint32_t high = static_cast<uint32_t>(smallest);
    // A measure that is not monotonic in the size could keep the search going: it is bounded.
    for (int guard = 0; guard < 64; ++guard) {
        // With neighbouring bounds the midpoint would round down to low, already tried or the
        // floor, and the search would stand still, so high is tried instead. From a smallest size
        // of 12 where 8 is the largest that fits, the tries are 6, 9, 7 and 8.
        const uint32_t f = low + 1 == high ? high : (low + high) / 2;
        for (size_t i = 0; i < text.m_runs.size(); ++i) {
            int32_t& size = text.m_runs[i].m_font.m_size;
            // With runs of 10 and 20, a try of 5 gives 5 and 10. The division rounds down and 1 is
            // the floor.
            if (size > 1)
                size = std::max<int32_t>(1, static_cast<int32_t>(static_cast<int64_t>(sizes[i]) * f /
                                                                 static_cast<uint32_t>(smallest)));
        }
        height = pen.OSGetStyledTextExtent(text, rect).y;
        const bool fits = height <= room;
        if ((low + 1 >= high && fits) || f <= 1)
            break;
        if (!fits)
            high = f - 1;
        else
            low = f;
    }
    // The search can stop at 1 with the text still too tall, while larger runs have room to
    // shrink: 10 and 40 stand at 1 and 4 by then. A point at a time is taken off the runs above 1
    // until the text fits or all are at the floor, where it may still be too tall.
    while (height > room) {
        bool lowered = false;
        for (GStyleRun& run : text.m_runs)
            if (run.m_font.m_size > 1) {
                --run.m_font.m_size;
                lowered = true;
            }
        if (!lowered)
            break;
        height = pen.OSGetStyledTextExtent(text, rect).y;
    }
}

// ---- Drawing.

void GUIText::XDrawSelf(GXDrawingContext& context) {
    const GRect back = GetBackgroundRect();
    if (!GetTransparent()) {
        GXStPen pen(context, GetBackgroundColor(), 0.0, 1, GetBackgroundColor(), false);
        pen.OSRectangle(back);
    }
    // The background is drawn during an edit too, but the text is not, or it would appear twice
    // under the editor.
    if (IsLocalEditActive())
        return;
    const GRect display = GetTextDisplayRect();
    // Shrinking works on this copy, so a box made larger later shows the text at its stored sizes
    // again.
    GStyledText copy = m_styledText;
    if (m_makeAllTextVisible)
        MakeAllTextVisible(*this, copy, context, display);
    GXStTextPen pen(context, GetTextStyle());
    pen.OSDrawStyledText(copy, display, back);
}

// ---- Messages.

int32_t GUIText::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgTextSetAutoText: {
        if (!GASSERT(data != nullptr, L"No text given"))
            return 0;
        // A text not created automatically keeps its content. An automatic one is replaced whole,
        // in the default style, and loses its runs.
        if (IsAutoCreated()) {
            m_styledText.SetText(*static_cast<const std::wstring*>(data), GetTextStyleForContext(nullptr));
            Invalidate();
        }
        return 0;
    }
    case kMsgTextWrite:
        if (data != nullptr)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    case kMsgTextAboutToDelete:
    case kMsgTextEndEdits:
        // A message carrying this object's own ID leaves its edit running; any other ID, or no
        // data, ends it.
        if (data != nullptr && *static_cast<const uint32_t*>(data) == GetID())
            return 0;
        EndLocalEdit(true);
        return 0;
    case kMsgObjectSetUpNew:
        // A new box holds the placeholder text selected whole: what the user types first replaces it.
        m_selectionStart = 0;
        m_selectionEnd = static_cast<int32_t>(m_styledText.m_text.size());
        return GUIObject::Message(messageID, data);
    case kMsgTextDeselect:
        SetSelected(false);
        EndLocalEdit(true);
        return 0;
    case kMsgTextCut:
        // The undo is recorded before the command runs, while the text is still as it was. Copying
        // and selecting all change no text and record none.
        RecordTextUndo(L"IDSX_TEXT_ACTION_CUT");
        return HandleEditCommand(messageID);
    case kMsgTextCopy:
    case kMsgTextSelectAll:
        return HandleEditCommand(messageID);
    case kMsgTextPaste:
        RecordTextUndo(L"IDSX_TEXT_ACTION_PASTE");
        return HandleEditCommand(messageID);
    case kMsgTextClear:
        RecordTextUndo(L"IDSX_TEXT_ACTION_DELETE");
        return HandleEditCommand(messageID);
    case kMsgTextBold:
    case kMsgTextItalic:
    case kMsgTextUnderline:
    case kMsgTextFontSize:
    case kMsgTextColor:
    case kMsgTextInsertSymbol:
        return HandleStyleMessage(messageID, data);
    default:
        return GUIObject::Message(messageID, data);
    }
}

void GUIText::DebugTrace() {
    GUIObject::DebugTrace();
    const GFontSpec& style = GetTextStyle();
    std::wstring color;
    AppendColorText(color, style.m_color);
    Trace(L"    Text: " + m_styledText.m_text + L"\r" + L"    Font name: " + style.m_name + L" size " +
          std::to_wstring(style.m_size) + L" Text Color " + color + L"\r" + L"    Bold " +
          std::to_wstring(style.m_styles[GFontSpec::kStyleBold]) + L" Italic " +
          std::to_wstring(style.m_styles[GFontSpec::kStyleItalic]) + L" Under " +
          std::to_wstring(style.m_styles[GFontSpec::kStyleUnderline]) + L"\r" + L"    VisibleFlag: " +
          std::to_wstring(m_makeAllTextVisible) + L"\r");
}

void GUIText::CopyFromMostRecentlyCreated(GUIObject* source) {
    auto* other = dynamic_cast<GUIText*>(source);
    if (GASSERT(other != nullptr, L"Not a text object"))
        SetSGUITextDlgOptions(other->GetSGUITextDlgOptions());
}

std::wstring GUIText::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_TEXT");
}

// ---- Document.

GStyledText GUIText::GetCurrentStyledText() {
    return IsLocalEditActive() ? m_edit.OSGetStyledText() : m_styledText;
}

void GUIText::WriteTextElements(std::wostream& out, bool makeAllTextVisible) {
    // The text being edited is written as the editor holds it; otherwise the stored one, uncopied.
    GStyledText edited;
    const bool editing = IsLocalEditActive();
    if (editing)
        edited = m_edit.OSGetStyledText();
    GStyledText& text = editing ? edited : m_styledText;
    // A text in a single run has its font written ahead of the text, with the object's
    // justification in place of the run's; the run itself is not altered. With no run or several,
    // no such font is written.
    if (text.m_runs.size() == 1) {
        GFontSpec font = text.m_runs.front().m_font;
        font.m_justification = GetTextStyle().m_justification;
        font.WriteToXKDXStream(out);
    }
    WriteValueElement(out, kTagTextText, TextToDocumentText(text.m_text));
    // The runs follow the text because the reader builds the offset mapping from the text and
    // applies it to the runs it meets afterwards.
    text.WriteStyleRuns(out);
    // The flag comes from the caller and may differ from m_makeAllTextVisible.
    WriteValueElement(out, kTagTextMakeAllTextVisible, makeAllTextVisible ? L" 1 " : L" 0 ");
}

bool GUIText::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagTextText: {
        // A view into the reader, used before anything more is read.
        const std::wstring_view content = reader.GetTagContentView(tag);
        // Only raw line breaks are normalised (escaped ones stand as written): without them every
        // position maps to itself and the runs that follow keep their offsets.
        std::vector<uint32_t> mapping;
        const bool rawBreaks = std::any_of(content.begin(), content.end(), IsLineBreak);
        m_styledText.SetText(DocumentTextToText(content, rawBreaks ? &mapping : nullptr),
                             GetTextStyleForContext(nullptr));
        // Anything left from an earlier text is dropped, so that its mapping cannot shift the runs
        // of this one.
        fReadMapping.clear();
        fReadRunFont.reset();
        // Only a text whose breaks were normalised moves the runs that follow.
        if (rawBreaks) {
            const size_t length = m_styledText.m_text.size();
            // A mapping that sends every position to itself is not kept; an empty fReadMapping
            // tells the runs to keep their offsets.
            bool moved = mapping.size() != length + 1 || mapping.back() != length;
            for (size_t i = 0; !moved && i < mapping.size(); ++i)
                moved = mapping[i] != i;
            if (moved)
                fReadMapping.swap(mapping);
        }
        return true;
    }
    case kTagStyleRun: {
        // The default font is made once for a text and copied into each run as its starting point.
        if (!fReadRunFont)
            fReadRunFont.emplace();
        GStyleRun run(0, 0, *fReadRunFont);
        run.ReadFromFile(reader);
        if (!fReadMapping.empty()) {
            const auto map = [this](uint32_t position) {
                // An offset beyond the text is held to the last entry, which is the text's end.
                // With the entries 0, 1, 2, 2, 3 a run 3-9 becomes 2-3.
                return fReadMapping[std::min<size_t>(position, fReadMapping.size() - 1)];
            };
            run.m_start = map(run.m_start);
            run.m_end = map(run.m_end);
        }
        // Runs are added as read; overlaps and sizes out of range stay until DoneReadingFromFile.
        m_styledText.AddReadRun(run);
        return true;
    }
    case kTagTextMakeAllTextVisible:
        m_makeAllTextVisible = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    default:
        return GUIObject::ProcessTag(reader, tag);
    }
}

void GUIText::ReadFromFile(GFileIO& reader) {
    GUIObject::ReadFromFile(reader);
    DoneReadingFromFile();
}

void GUIText::DoneReadingFromFile() {
    fReadMapping.clear();
    fReadRunFont.reset();
    // Tidying waits until here because it needs the complete list of runs: done after each one, it
    // would stretch the first run over text that later runs are still to cover.
    SetStyledText(m_styledText);
}
