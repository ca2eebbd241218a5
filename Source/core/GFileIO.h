#pragma once
// The markup layer of documents: the tag writer, the tag reader and colour values in element content.
//
// A document is indented element text. A block element's start tag ends its line, its children follow
// two blanks deeper and its end tag stands on a line of its own; a value element is start tag, content
// and end tag on one line. Names come from the tag table (GFileIO_Tags.h); there are no attributes,
// empty-element tags, comments or entities, and this layer escapes nothing: objects escape their free
// texts themselves. Encoding and compression belong to the stream underneath.
//
// GUI thread only. One write depth is shared by all writers, so one markup text is written at a time.

#include "core/GFileIO_Tags.h"
#include "core/GMemoryBudget.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class GXColor;

// The longest text an element's content may hold where the reader gathers it (GetTagContent, FlushTag),
// 64 MB of characters: a longer one is damage. Content taken as bytes (ReadTagContentBytes) is
// bounded by the object that takes it.
constexpr size_t kLongestElementText = size_t{16} << 20; // characters

// GFileIO::GetNextTag answers a tag number, or one of these.
constexpr int kTagClose = -1;     // a closing tag; the current tag name begins with "/"
constexpr int kTagUnknown = -2;   // a name outside the table
constexpr int kTagEndOfFile = -3; // the input ended, or the stream failed, before a tag began

// ---- Writing ----

// The write depth: two blanks of indentation per open block element. Constructing a reader sets it to
// 0. It is not clamped: unbalanced end tags take it below 0, and indentation is then omitted.
extern int32_t gTagIndentLevel;

// A block element is WriteStartTag(s, tag, true), its children, WriteEndTag(s, tag, true); a value
// element is WriteStartTag(s, tag, false), its content written to the stream, WriteEndTag(s, tag,
// false). With lineBreak the start tag ends its line and raises the depth, and the end tag lowers the
// depth before it is indented. Every end tag ends its line.
void WriteStartTag(std::wostream& stream, int tag, bool lineBreak);
void WriteEndTag(std::wostream& stream, int tag, bool lineBreak);
// The same; a missing stream is reported as a failed assertion and nothing is written.
void WriteStartTag(std::wostream* stream, int tag, bool lineBreak);
void WriteEndTag(std::wostream* stream, int tag, bool lineBreak);

// A value element: start tag, the text as given, end tag, on one line.
void WriteValueElement(std::wostream& out, int tag, const std::wstring& text);
// The same bytes handed over as one line.
void WriteValueElementText(std::wostream& out, int tag, std::wstring_view text);
// The same with the content appended by fill(std::wstring&) to a buffer kept from one element to the
// next, so that no text is made for each piece.
template <class Fill> void WriteValueElementWith(std::wostream& out, int tag, Fill&& fill) {
    thread_local std::wstring content;
    content.clear();
    fill(content);
    WriteValueElementText(out, tag, content);
}
// The same markup appended to a text instead, for writers that gather many small elements and hand
// them to the stream at once (StMarkupWriter): the same characters, the same write depth.
void AppendStartTag(std::wstring& out, int tag, bool lineBreak);
void AppendEndTag(std::wstring& out, int tag, bool lineBreak);
void AppendValueElement(std::wstring& out, int tag, std::wstring_view text);
// A value element holding an integer between two pads, as fonts and style runs write their numbers
// with the document's blank: "<Size> 12 </Size>".
void AppendPaddedIntegerElement(std::wstring& out, int tag, int64_t value, std::wstring_view pad);
// A value element whose content fill(std::wstring&) appends in place.
void AppendValueElementStart(std::wstring& out, int tag);
void AppendValueElementEnd(std::wstring& out, int tag);
template <class Fill> void AppendValueElementWith(std::wstring& out, int tag, Fill&& fill) {
    AppendValueElementStart(out, tag);
    fill(out);
    AppendValueElementEnd(out, tag);
}
// Gathers markup appended to Text() and hands it to the stream's buffer in pieces: when asked once it
// holds a piece's worth, and the rest when it ends. A stream that has failed gets nothing, and a
// buffer that takes less than it is given fails the stream. A writer made while others are gathering
// for the same stream first hands their texts over, so the markup keeps its order. The text is kept
// per thread and nesting level, so gathering allocates nothing once warm. Writers end in the reverse
// order of their making (they live in scopes).
class StMarkupWriter {
public:
    explicit StMarkupWriter(std::wostream& out);
    ~StMarkupWriter();
    StMarkupWriter(const StMarkupWriter&) = delete;
    StMarkupWriter& operator=(const StMarkupWriter&) = delete;

    std::wstring& Text() { return *m_text; }
    // Hands the text over once it holds a piece's worth.
    void HandIfFull() {
        if (m_text->size() >= kPiece)
            Hand();
    }
    void Hand();

private:
    static constexpr size_t kPiece = 16384; // characters
    std::wostream& m_out;
    std::wstring* m_text;
};

// Element content as documents hold it: the shortest text that reads back to the same double, with
// '.' whatever the user's locale ("nan", "inf", "-inf" for the others); a flag as "1" or "0".
std::wstring RealToDocumentText(double value);
// The same texts appended to a string; integers in decimal.
void AppendRealText(std::wstring& text, double value);
void AppendIntegerText(std::wstring& text, int64_t value);
inline const wchar_t* FlagToDocumentText(bool flag) {
    return flag ? L"1" : L"0";
}

// "<Name>" and "</Name>" of a tag, also for finding an element by plain text search.
std::wstring GetStartTagString(int tag);
std::wstring GetEndTagString(int tag);

// ---- Colours in element content ----

// Reads the text form of a colour; what the text lacks stays black, opaque, standard index 0.
GXColor StringToColor(std::wstring_view text);
std::wstring ColorToString(const GXColor& color);

// ---- The progress window of a long read ----

// The window a reader shows while it reads more than 50000 characters: a name line, a message line
// and a bar. The application installs the maker of its progress monitor; without one a read shows
// nothing. Destroying the window closes it.
class GFileIOProgress {
public:
    virtual ~GFileIOProgress() = default;
    virtual void SetName(const std::wstring& name) = 0;
    virtual void SetMessage(const std::wstring& message) = 0;
    virtual void SetMaxValue(uint32_t maximum) = 0;
    virtual void SetValue(uint32_t value) = 0;
    virtual void ShowMonitor() = 0;
    // Applies a changed maximum to the bar.
    virtual void OSUpdateMaxValue() = 0;
    // Redraws name, message and bar.
    virtual void OSUpdateMonitor() = 0;
    // Offers the user a Cancel when set (off at first).
    virtual void SetCancellable(bool /*cancellable*/) {}
    // Whether the user asked to stop the operation; learnt while the window redraws.
    virtual bool IsCancelRequested() const { return false; }
};
using FileIOProgressMaker = std::function<std::unique_ptr<GFileIOProgress>()>;
// Installs the maker and returns the previous one; an empty maker shows no window.
FileIOProgressMaker SetFileIOProgressMaker(FileIOProgressMaker maker);
// A new progress window from the installed maker; null when none is installed.
std::unique_ptr<GFileIOProgress> MakeFileIOProgress();

// ---- Reading ----

// The reader of one markup text. Objects receive it by reference and take their elements from it one
// tag at a time: GetNextTag, then GetTagContent for a value element, the child's ReadFromFile for a
// block element, or FlushTag for an element they do not handle.
//
// Characters are taken from the stream's buffer exactly as far as they are consumed, so a change of
// the stream's decoding made while reading applies to everything not yet read. The reader never
// clears the stream's failure state: once the stream fails, every read finds the end of the input.
//
// Memory follows what the text really holds: a tag name longer than any name of the tag table, and
// gathered content longer than kLongestElementText, are damage, found as soon as the bound is passed.
// What the objects read keep is charged to the read's memory budget (ChargeMemory).
//
// A read that allows it is stopped by the Cancel of its progress window. The window redraws, and a
// Cancel is heard, at each tenth of the expected length and at least every 100 ms of a long read,
// never for each character. A stopped read, cancelled or over its memory budget, marks the stream
// failed as damage does: every read then finds the end of the input, and the objects reading end
// their elements. It is not damage: GetDamage stays empty.
class GFileIO {
public:
    // expectedLength estimates the characters the read takes (0 when unknown); above 50000 a progress
    // window named after fileName is shown until the reader is destroyed. Sets the write depth to 0.
    explicit GFileIO(std::wistream* stream, uint32_t expectedLength = 0, const std::wstring& fileName = {});
    explicit GFileIO(std::wistream& stream, uint32_t expectedLength = 0, const std::wstring& fileName = {});
    // Closes the progress window; deletes the stream only when the reader owns it.
    ~GFileIO();
    GFileIO(const GFileIO&) = delete;
    GFileIO& operator=(const GFileIO&) = delete;

    // The next tag: its number (0 to 586), kTagClose, kTagUnknown, or kTagEndOfFile. Text between
    // tags and "<?" declarations are passed over. An unknown name that begins with "KDX" and ends with
    // "Source" reads as kTagKDXOmbrixSource. The tag's name becomes the current tag name. A name
    // longer than the longest of the tag table is damage: kTagEndOfFile.
    int GetNextTag();
    // The content of the element whose start tag was read last, up to the end tag with the current
    // tag name, which is consumed. Nested markup is kept verbatim. tag is not used. Empty once the
    // reader has found damage.
    std::wstring GetTagContent(int tag);
    // The same content as a view, valid until the next call on this reader: straight into the
    // stream's buffer when the buffer holds the whole element, else into a text the reader keeps.
    std::wstring_view GetTagContentView(int tag);
    // The content read as StringToInt reads a text.
    int32_t GetTagInteger(int tag);
    // The same content handed to sink in runs as it is read, never gathered in one text: the runs
    // in order make up the text GetTagContent would answer. The sink must not read from the stream.
    using ContentSink = std::function<void(const wchar_t* text, size_t length)>;
    void ReadTagContent(int tag, const ContentSink& sink);
    // The same content as UTF-8 bytes. From a document stream reading UTF-8 the text between markup
    // passes as the file holds it, never converted to characters (invalid sequences stay as they
    // are, and each of its bytes counts as a character read); everything else is encoded.
    using ByteSink = std::function<void(const char* bytes, size_t length)>;
    void ReadTagContentBytes(int tag, const ByteSink& sink);
    // The characters the stream's buffer holds beyond those read, without reading them: lets an
    // object recognise an element it has read before. Empty when the buffer holds none ready, after
    // damage, and while a progress window is shown. Valid until the next call on this reader.
    std::wstring_view PeekBuffered();
    // Takes count of those characters as read; the last of them closed an element, whose name with
    // its "/" becomes the current tag name.
    void TakeBuffered(size_t count, std::wstring_view closingName);
    // Reads and drops the element's content, tracing its beginning ("Ignoring tag ...") unless tag
    // is kTagEndOfFile.
    void FlushTag(int tag);

    // Damage in the text, found by the reader or reported by the object reading an element: the
    // first description is kept (it names the element, for the damage report) and the stream is
    // marked failed, so that the reading ends at once.
    // The damaged line, when the object knows it, is kept with the first description: the damage
    // report finds it in the file.
    void ReportDamage(const std::wstring& description, const std::wstring& damagedLine = std::wstring());
    // The description of the damage found, empty while there is none.
    const std::wstring& GetDamage() const { return m_damage; }
    // The text of the damaged line, empty when it is not known.
    const std::wstring& GetDamagedLine() const { return m_damagedLine; }

    // Offers a Cancel in the progress window (when one is shown).
    void AllowCancel();
    // Whether the user stopped the read.
    bool WasCancelled() const { return m_cancelled; }
    // Redraws the progress window, and hears its Cancel, once the time between redraws has passed:
    // for an object that waits on other threads in the middle of an element, between the characters
    // it takes.
    void RefreshProgressIfDue();
    // Charges bytes that an object read is about to keep to the read's memory budget; false when
    // that passes the budget's limit: the read stops, and the object keeps nothing more.
    bool ChargeMemory(uint64_t bytes);
    // Whether the read stopped at its memory budget's limit.
    bool IsOverMemoryLimit() const { return m_budget.IsExceeded(); }
    // Whether the read stopped before the end of the text: cancelled, or over its memory budget.
    bool IsStopped() const { return m_cancelled || m_budget.IsExceeded(); }

    // The text between "<" and ">" of the last tag read, with the "/" of a closing tag.
    const std::wstring& GetCurrentTagName() const { return m_tagName; }
    std::wistream* GetStream() const { return m_stream; }
    // The characters GetNextTag and GetTagContent took from the stream.
    uint32_t GetCharactersRead() const { return m_charactersRead; }
    // When set, the destructor deletes the stream.
    void SetOwnsStream(bool ownsStream) { m_ownsStream = ownsStream; }

private:
    class StReadScope;

    bool FillWindow();
    void Consume(size_t count);
    void Sync();
    enum class ENameEnd { kClosed, kTooLong, kCut };
    ENameEnd ReadNameUpTo(std::wstring& name, size_t longest);
    void TakeRun(const ContentSink& sink, size_t count);
    bool TakeNameRest(const ContentSink& sink);
    void ReadContent(const ContentSink& sink, const ByteSink* bytes);
    // Hands the bytes up to the next "<" to sink straight from a document stream's buffer; does
    // nothing when the buffer cannot hand over bytes.
    void TakeBytesUpToMarkup(const ByteSink& sink);
    void UpdateProgressIfDue();
    void RefreshProgress();
    void Stop();

    std::wistream* m_stream;
    std::wstring m_tagName;
    bool m_ownsStream = false;
    std::unique_ptr<GFileIOProgress> m_progress;
    uint32_t m_charactersRead = 0;
    uint32_t m_expectedLength = 0;
    uint32_t m_charactersAtLastUpdate = 0;
    uint32_t m_charactersAtLastPoll = 0;
    uint32_t m_lastRefreshTime = 0;
    bool m_progressUpdated = false;
    int32_t m_endOfInputCount = 0;
    std::wstring m_damage;
    std::wstring m_damagedLine;
    bool m_cancelAllowed = false;
    bool m_cancelled = false;
    GMemoryBudget m_budget;

    // During a read operation, the characters of the stream's buffer not yet consumed: [m_next,
    // m_end), of which m_pending were consumed before m_next and not yet taken from the buffer. A
    // buffer without a get area lends one character at a time through m_single.
    const wchar_t* m_next = nullptr;
    const wchar_t* m_end = nullptr;
    size_t m_pending = 0;
    wchar_t m_single = 0;
    bool m_singleLent = false;
    std::wstring m_candidate; // the name of an end tag met inside content
    std::wstring m_content;   // gathered content handed out as a view
};
