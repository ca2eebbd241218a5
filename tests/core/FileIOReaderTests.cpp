// The document tag reader: tag names, element content, stream buffers, damage and the element loop.

#include "FileIOTestSupport.h"
#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIOObject.h"
#include "core/GFontSpec.h"
#include "core/GKRXStream.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GXColor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

using namespace fileiotest;

namespace {

// A stream buffer that shows its text a few characters at a time; with chunk 0 it has no get area
// at all and every character comes through underflow and uflow.
class ChunkedSource : public std::wstreambuf {
public:
    ChunkedSource(std::wstring text, size_t chunk) : fText(std::move(text)), fChunk(chunk) {}

protected:
    int_type underflow() override {
        if (fChunk > 0 && gptr() != nullptr) {
            fAt += static_cast<size_t>(gptr() - eback());
            setg(nullptr, nullptr, nullptr);
        }
        if (fAt >= fText.size())
            return traits_type::eof();
        if (fChunk > 0) {
            wchar_t* begin = &fText[fAt];
            setg(begin, begin, begin + std::min(fChunk, fText.size() - fAt));
        }
        return traits_type::to_int_type(fText[fAt]);
    }
    int_type uflow() override {
        if (fChunk > 0)
            return std::wstreambuf::uflow();
        int_type c = underflow();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            ++fAt;
        return c;
    }

private:
    std::wstring fText;
    size_t fChunk;
    size_t fAt = 0;
};

// An object whose element is a flat list: records the tags it is offered and handles the ones listed.
class RecordingObject : public GFileIOObject {
public:
    explicit RecordingObject(std::vector<int> handled, bool handlesClose = true)
        : fHandled(std::move(handled)), fHandlesClose(handlesClose) {}

    void PrepareToRead() override { fPrepared = true; }
    bool ProcessTag(GFileIO& reader, int32_t tag) override {
        fSeen.push_back(tag);
        if (tag == kTagClose)
            return fHandlesClose;
        for (int handled : fHandled) {
            if (handled == tag) {
                fContents.push_back(reader.GetTagContent(tag));
                return true;
            }
        }
        if (tag == kTagDocument || tag == kTagDataSet) {
            RecordingObject child(fHandled);
            child.ReadFromFile(reader);
            fChildren.push_back(child.fContents);
            return true;
        }
        return false;
    }

    std::vector<int> fHandled;
    bool fHandlesClose;
    bool fPrepared = false;
    std::vector<int> fSeen;
    std::vector<std::wstring> fContents;
    std::vector<std::vector<std::wstring>> fChildren;
};
// An endless text: a beginning, then one character over and over. Counts the characters it handed out.
class EndlessSource : public std::wstreambuf {
public:
    EndlessSource(std::wstring head, wchar_t fill) : fHead(std::move(head)), fFill(fill), fBuffer(65536) {}
    size_t HandedOut() const { return fHandedOut - static_cast<size_t>(egptr() - gptr()); }

protected:
    int_type underflow() override {
        size_t count = 0;
        for (; count < fBuffer.size() && fAt < fHead.size(); ++count, ++fAt)
            fBuffer[count] = fHead[fAt];
        std::fill(fBuffer.begin() + static_cast<std::ptrdiff_t>(count), fBuffer.end(), fFill);
        fHandedOut += fBuffer.size();
        setg(fBuffer.data(), fBuffer.data(), fBuffer.data() + fBuffer.size());
        return traits_type::to_int_type(fBuffer[0]);
    }

private:
    std::wstring fHead;
    wchar_t fFill;
    std::vector<wchar_t> fBuffer;
    size_t fAt = 0;
    size_t fHandedOut = 0;
};

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(FileIOReader, TagNumbersByName) {
    struct Case {
        const wchar_t* text;
        int tag;
        const wchar_t* name;
        int after; // the next call's answer
    };
    const Case cases[] = {
        {L"<Stop>", kTagStop, L"Stop", kTagEndOfFile},
        {L"<stop>", kTagUnknown, L"stop", kTagEndOfFile},
        {L"</Stop>", kTagClose, L"/Stop", kTagEndOfFile},
        {L"<Stop >", kTagUnknown, L"Stop ", kTagEndOfFile},
        {L"<Stop/>", kTagUnknown, L"Stop/", kTagEndOfFile},
        {L"<ID x=\"1\">", kTagUnknown, L"ID x=\"1\"", kTagEndOfFile},
        {L"<KDXOmbrixMiniSource>", kTagKDXOmbrixMiniSource, L"KDXOmbrixMiniSource", kTagEndOfFile},
        {L"<KDXOmbrixSourc>", kTagUnknown, L"KDXOmbrixSourc", kTagEndOfFile},
        // Unknown device sources read as the generic source tag and keep their own name.
        {L"<KDXFutureSource>", kTagKDXOmbrixSource, L"KDXFutureSource", kTagEndOfFile},
        {L"<KDXSource>", kTagKDXOmbrixSource, L"KDXSource", kTagEndOfFile},
        {L"<KDX\nSource>", kTagKDXOmbrixSource, L"KDX\nSource", kTagEndOfFile},
        {L"<KDXSource2>", kTagUnknown, L"KDXSource2", kTagEndOfFile},
        {L"<FutureKDXSource>", kTagUnknown, L"FutureKDXSource", kTagEndOfFile},
        {L"<KDXSourc>", kTagUnknown, L"KDXSourc", kTagEndOfFile},
        // Declarations and text between tags are passed over.
        {L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document>\n", kTagDocument, L"Document",
         kTagEndOfFile},
        {L"  text <?x?> more\n<ID>5</ID>", kTagID, L"ID", kTagClose},
        {L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", kTagEndOfFile, L"", kTagEndOfFile},
        {L"<<Stop>", kTagUnknown, L"<Stop", kTagEndOfFile},
        {L"<charset>", kTagCharset, L"charset", kTagEndOfFile},
        {L"<D\u00e4t\u00e4>", kTagUnknown, L"D\u00e4t\u00e4", kTagEndOfFile},
        // Input that ends inside a tag: the partial name is judged, then the input has ended.
        {L"<Sto", kTagUnknown, L"Sto", kTagEndOfFile},
        {L"<Stop", kTagStop, L"Stop", kTagEndOfFile},
        {L"xx<KDXNewSource", kTagKDXOmbrixSource, L"KDXNewSource", kTagEndOfFile},
        {L"<", kTagUnknown, L"", kTagEndOfFile},
        {L"", kTagEndOfFile, L"", kTagEndOfFile},
        {L"no markup at all", kTagEndOfFile, L"", kTagEndOfFile},
    };
    for (const Case& c : cases) {
        std::wistringstream stream(c.text);
        GFileIO reader(stream);
        EXPECT_EQ(reader.GetNextTag(), c.tag) << c.text;
        EXPECT_EQ(reader.GetCurrentTagName(), c.name) << c.text;
        EXPECT_EQ(reader.GetNextTag(), c.after) << c.text;
        EXPECT_EQ(reader.GetNextTag(), kTagEndOfFile) << c.text;
    }
}

TEST(FileIOReader, ElementContent) {
    struct Case {
        const wchar_t* text;
        const wchar_t* content;
        int next; // the tag after the element
    };
    const Case cases[] = {
        {L"<Comment>12</Comment><ID>", L"12", kTagID},
        {L"<Comment></Comment>", L"", kTagEndOfFile},
        // Nested markup is kept verbatim, also end tags of other names.
        {L"<Comment>a<b>c</b>d</Comment>", L"a<b>c</b>d", kTagEndOfFile},
        {L"<Comment>a</Other>b</Comment>", L"a</Other>b", kTagEndOfFile},
        {L"<Document>\n  <ID>5 </ID>\n  <Visible>1</Visible>\n</Document>\n",
         L"\n  <ID>5 </ID>\n  <Visible>1</Visible>\n", kTagEndOfFile},
        // A nested element of the same name ends the content at its end tag.
        {L"<Comment>x<Comment>y</Comment>z</Comment>", L"x<Comment>y", kTagClose},
        // An element of an unknown name ends at the end tag of that name.
        {L"<Foo>1<Stop>2</Foo><ID>", L"1<Stop>2", kTagID},
        {L"<Comment>Gr\u00fc\u00dfe \u20ac \U0001F600</Comment>", L"Gr\u00fc\u00dfe \u20ac \U0001F600",
         kTagEndOfFile},
        // Cut-off content keeps what was read.
        {L"<Comment>abc<", L"abc<", kTagEndOfFile},
        {L"<Comment>abc</Comm", L"abc</Comm>", kTagEndOfFile},
        {L"<Comment>abc</Comment", L"abc", kTagEndOfFile},
        {L"<Comment>abc<x", L"abc<x", kTagEndOfFile},
        {L"<Comment>no end tag <ID>1</ID>", L"no end tag <ID>1</ID>", kTagEndOfFile},
        // After a closing tag the content ends at "<//Name>", which never comes: all the rest goes.
        {L"</Page>rest<ID>1</ID></Page>", L"rest<ID>1</ID></Page>", kTagEndOfFile},
    };
    for (const Case& c : cases) {
        std::wistringstream stream(c.text);
        GFileIO reader(stream);
        int tag = reader.GetNextTag();
        EXPECT_EQ(reader.GetTagContent(tag), c.content) << c.text;
        EXPECT_EQ(reader.GetNextTag(), c.next) << c.text;
    }
}

TEST(FileIOReader, ReadsAlikeWhateverTheStreamBufferHolds) {
    const std::wstring text = L"<?xml version=\"1.0\"?>\n<Document>\n  <ID>105 </ID>\n"
                              L"  <Comment>a<b>c</b>d</Comment>\n  <KDXNewSource>x</KDXNewSource>\n"
                              L"  <Foo>1</Foo>\n</Document>\n<Stop>cut</Sto";
    const std::vector<bool> script = {false, true, true, true, true, false, true, false};
    const std::vector<std::wstring> expected = {
        L"5 Document", L"269 ID", L"105 ",         L"3 Comment", L"a<b>c</b>d", L"168 KDXNewSource", L"x",
        L"-2 Foo",     L"1",      L"-1 /Document", L"0 Stop",    L"cut</Sto>",  L"-3 Stop"};
    std::wistringstream whole(text);
    EXPECT_EQ(ReadScript(whole, script), expected);
    for (size_t chunk : {0, 1, 2, 3, 5, 8, 13}) {
        ChunkedSource source(text, chunk);
        std::wistream stream(&source);
        EXPECT_EQ(ReadScript(stream, script), expected) << "chunk " << chunk;
    }
}

// Fonts met again are recognised by their text. Read from one buffer, a few characters at a time, or
// from a buffer with nothing to look into (never recognised), every font, the characters taken and
// the tag name after it come out the same, whatever font each element is read into.
TEST(FileIOReader, RepeatedFontsReadAlikeWhateverTheStreamBufferHolds) {
    const std::wstring fonts[] = {
        L"<Font>\n <Size> 12 </Size>\n <Name>Sans</Name>\n <Rotation>0</Rotation>\n</Font>\n",
        L"<Font>\n <Size> 30 </Size>\n <Styles> 1 0 1 </Styles>\n <Color>0x10 0x20 0x30| 0xffff 0x0</Color>\n"
        L"</Font>\n",
        L"<Font>\n <Bogus>1</Bogus>\n <Size> 7 </Size>\n</Font>\n",
        L"<Font>\n <Name>M&#111;no</Name>\n <Rotation>0.5</Rotation>\n</Font>\n",
        L"<Font>\n <Family> 2 </Family>\n</StyleRun>\n",
    };
    std::wstring text;
    for (int i = 0; i < 60; ++i)
        text += fonts[i * 7 % 5];
    text += L"<Stop>x</Stop>\n";
    const auto read = [](std::wistream& stream) {
        std::vector<std::wstring> seen;
        GFileIO reader(stream);
        for (int i = 0; reader.GetNextTag() == kTagFont; ++i) {
            GFontSpec font;
            if (i % 3 == 1) {
                font.m_size = 99;
                font.m_color.alpha = 5;
                font.m_color.standardIndex = 7;
                font.m_rotation = -0.0;
            }
            font.ReadFromFile(reader);
            std::wostringstream written;
            font.WriteToXKDXStream(written);
            seen.push_back(written.str() + std::to_wstring(font.m_color.alpha) + L" " +
                           std::to_wstring(font.m_color.standardIndex) + L" " +
                           std::to_wstring(reader.GetCharactersRead()) + L" " + reader.GetCurrentTagName());
        }
        seen.push_back(reader.GetCurrentTagName());
        return seen;
    };
    ChunkedSource unbuffered(text, 0);
    std::wistream unbufferedStream(&unbuffered);
    const std::vector<std::wstring> expected = read(unbufferedStream);
    ASSERT_EQ(expected.size(), 61u);
    EXPECT_EQ(expected.back(), L"Stop");
    std::wistringstream whole(text);
    EXPECT_EQ(read(whole), expected);
    for (size_t chunk : {1, 5, 40, 333}) {
        ChunkedSource source(text, chunk);
        std::wistream stream(&source);
        EXPECT_EQ(read(stream), expected) << "chunk " << chunk;
    }
}

TEST(FileIOReader, CountsTheCharactersItTakes) {
    const std::wstring text = L"<?x?>\n<Comment>ab</Comment>\n";
    std::wistringstream stream(text);
    GFileIO reader(stream);
    EXPECT_EQ(reader.GetNextTag(), kTagComment);
    EXPECT_EQ(reader.GetCharactersRead(), 15u); // up to and including the ">" of the start tag
    reader.GetTagContent(kTagComment);
    EXPECT_EQ(reader.GetCharactersRead(), 27u);
    EXPECT_EQ(reader.GetNextTag(), kTagEndOfFile);
    EXPECT_EQ(reader.GetCharactersRead(), text.size());
}

TEST(FileIOReader, FailedOrMissingStream) {
    std::wistringstream failed(L"<ID>1</ID>");
    failed.setstate(std::ios::failbit);
    GFileIO reader(failed);
    EXPECT_EQ(reader.GetNextTag(), kTagEndOfFile);
    EXPECT_EQ(reader.GetTagContent(kTagID), L"");
    EXPECT_TRUE(failed.fail()); // the reader never clears the stream's state

    StRecordAssertions assertions;
    GFileIO without(static_cast<std::wistream*>(nullptr));
    EXPECT_EQ(without.GetNextTag(), kTagEndOfFile);
    EXPECT_EQ(without.GetTagContent(kTagID), L"");
    EXPECT_EQ(assertions.Count(), 2u);
}

TEST(FileIOReader, OwnedStreamIsDeletedWithTheReader) {
    // Leak checking finds the stream when the reader fails to delete it.
    GFileIO reader(new std::wistringstream(L"<ID>1</ID>"));
    reader.SetOwnsStream(true);
    EXPECT_EQ(reader.GetNextTag(), kTagID);
}

TEST(FileIOReader, DecodingChangedWhileReadingAppliesToTheRest) {
    // The file is ISO 8859-1 after the charset element; the reader must not have taken the rest of
    // the stream's buffer before the document switches the decoding.
    std::string path = WriteTestFile(MakeTestFolder("charset") + "/doc.txt",
                                     "<charset>ISO-8859-1</charset>\n<Comment>caf\xe9</Comment>\n");
    GKRXStream stream;
    ASSERT_TRUE(stream.Open(UTF8ToWideString(path), std::ios::in));
    GFileIO reader(stream);
    ASSERT_EQ(reader.GetNextTag(), kTagCharset);
    EXPECT_EQ(reader.GetTagContent(kTagCharset), L"ISO-8859-1");
    stream.GetStreambuf()->SetEncoding(0);
    ASSERT_EQ(reader.GetNextTag(), kTagComment);
    EXPECT_EQ(reader.GetTagContent(kTagComment), L"caf\u00e9");
}

TEST(FileIOReader, FlushTagTracesWhatItDrops) {
    std::wistringstream stream(L"<Foo>12</Foo><Version>6 a</Version>");
    GFileIO reader(stream);
    TraceCapture capture;
    reader.FlushTag(reader.GetNextTag());
    reader.FlushTag(reader.GetNextTag());
    reader.FlushTag(reader.GetNextTag()); // the end of the input: nothing to say
    std::wstring text = capture.Text();
    EXPECT_NE(text.find(L"Ignoring tag -2 <Foo> contents: 12\n"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"Ignoring tag 193 <Version> contents: 6 a\n"), std::wstring::npos) << text;
    EXPECT_EQ(text.find(L"Ignoring tag -3"), std::wstring::npos) << text;
}

TEST(FileIOReader, FlushTagTracesOnlyTheBeginningOfALongContent) {
    std::wistringstream stream(L"<Foo>" + std::wstring(300, L'a') + std::wstring(100000, L'b') +
                               L"</Foo><ID>");
    GFileIO reader(stream);
    TraceCapture capture;
    reader.FlushTag(reader.GetNextTag());
    EXPECT_EQ(reader.GetNextTag(), kTagID);
    const std::wstring text = capture.Text();
    EXPECT_NE(text.find(L"Ignoring tag -2 <Foo> contents: " + std::wstring(200, L'a') + L"\u2026\n"),
              std::wstring::npos);
    EXPECT_LT(text.size(), 400u);
}

TEST(FileIOReader, NamesAndContentsPastTheirBoundsAreDamageFoundAtOnce) {
    const size_t longest = GetLongestTagNameLength();
    ASSERT_EQ(longest, std::wstring(L"PageHelperPhotoDistancePrecisionDecimal").size());
    enum class Read { kTags, kContent, kFlush };
    const struct {
        std::wstring head;
        wchar_t fill;
        Read read;
        std::wstring damage;
        size_t contentLength; // the content read before the damage was found
    } cases[] = {
        {L"<Document>\n  <", L'A', Read::kTags, L"<" + std::wstring(longest + 1, L'A') + L"\u2026", 0},
        {L"<Document>\n  </", L'A', Read::kTags, L"</" + std::wstring(longest, L'A') + L"\u2026", 0},
        {L"<Document>\n  <FileName>", L'x', Read::kContent, L"<FileName>", kLongestElementText},
        {L"<Document>\n  <Foo>", L'x', Read::kFlush, L"<Foo>", kLongestElementText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(WideToUTF8String(c.head)));
        EndlessSource source(c.head, c.fill);
        std::wistream stream(&source);
        GFileIO reader(stream);
        ASSERT_EQ(reader.GetNextTag(), kTagDocument);
        const int tag = reader.GetNextTag();
        if (c.read == Read::kTags)
            EXPECT_EQ(tag, kTagEndOfFile);
        if (c.read == Read::kContent)
            EXPECT_EQ(reader.GetTagContent(tag), L"") << "a damaged element's content is not handed on";
        if (c.read == Read::kFlush)
            reader.FlushTag(tag);
        EXPECT_EQ(reader.GetDamage(), c.damage);
        // The reading stopped where the bound was passed, and nothing more is read.
        EXPECT_LE(source.HandedOut(), c.head.size() + c.contentLength + 65536);
        EXPECT_FALSE(stream.good());
        EXPECT_EQ(reader.GetNextTag(), kTagEndOfFile);
        EXPECT_EQ(reader.GetDamage(), c.damage) << "the first damage is kept";
    }

    // However the stream buffer hands out the characters.
    for (size_t chunk : {0, 1, 3}) {
        ChunkedSource source(L"<Document><" + std::wstring(60, L'A') + L">", chunk);
        std::wistream stream(&source);
        GFileIO reader(stream);
        EXPECT_EQ(reader.GetNextTag(), kTagDocument);
        EXPECT_EQ(reader.GetNextTag(), kTagEndOfFile) << chunk;
        EXPECT_EQ(reader.GetDamage(), L"<" + std::wstring(longest + 1, L'A') + L"\u2026") << chunk;
    }

    // Up to the bound there is no damage: the longest name, also as an end tag, and an unknown name
    // one longer; an end tag longer than the element's inside the content is content.
    const std::wstring name(longest, L'N');
    const std::wstring text =
        L"<PageHelperPhotoDistancePrecisionDecimal>3</PageHelperPhotoDistancePrecisionDecimal><" + name +
        L"N>1</" + name + L"N><ID>a</IDENTITY>b</IDX</ID>c</ID>";
    for (size_t chunk : {0, 1, 3}) {
        ChunkedSource source(text, chunk);
        std::wistream stream(&source);
        GFileIO reader(stream);
        EXPECT_EQ(reader.GetNextTag(), kTagPageHelperPhotoDistancePrecisionDecimal);
        EXPECT_EQ(reader.GetTagContent(kTagPageHelperPhotoDistancePrecisionDecimal), L"3");
        EXPECT_EQ(reader.GetNextTag(), kTagUnknown);
        EXPECT_EQ(reader.GetTagContent(kTagUnknown), L"1");
        EXPECT_EQ(reader.GetNextTag(), kTagID);
        // A longer name runs to its ">", whatever it holds, as the name of any other end tag does.
        EXPECT_EQ(reader.GetTagContent(kTagID), L"a</IDENTITY>b</IDX</ID>c") << chunk;
        EXPECT_EQ(reader.GetNextTag(), kTagEndOfFile);
        EXPECT_TRUE(reader.GetDamage().empty()) << chunk;
    }
}

// Content handed out as a view, or read as an integer, is the content gathered in runs, with the
// reader standing at the same place afterwards, however the stream buffer hands out the text.
TEST(FileIOReader, ContentViewsAndIntegersAgreeWithTheContentInRuns) {
    const std::wstring text =
        L"<Document>\n  <Size> 12 </Size>\n  <Start>-5</Start><End>2147483648</End>"
        L"<Family>x</Family><Comment>a<b>c</b>d</Comment><Size></Size><Size> 1 2 </Size>"
        L"<Comment>\u00e9</Other>\u20ac</Comment><ID>0012</ID><Name>cut</Na";
    enum class Read { kRuns, kView, kInteger };
    const auto readAll = [](std::wistream& stream, Read how) {
        GFileIO reader(stream);
        std::vector<std::wstring> results;
        for (int tag = reader.GetNextTag(); tag != kTagEndOfFile; tag = reader.GetNextTag()) {
            if (tag == kTagDocument)
                continue;
            std::wstring content;
            if (how == Read::kView)
                content = std::wstring(reader.GetTagContentView(tag));
            else if (how == Read::kInteger)
                content = std::to_wstring(reader.GetTagInteger(tag));
            else
                reader.ReadTagContent(tag, [&content](const wchar_t* t, size_t n) { content.append(t, n); });
            results.push_back(content + L" @" + std::to_wstring(reader.GetCharactersRead()));
        }
        return results;
    };
    std::wistringstream whole(text);
    const std::vector<std::wstring> runs = readAll(whole, Read::kRuns);
    ASSERT_EQ(runs.size(), 10u);
    EXPECT_EQ(runs[4], L"a<b>c</b>d @118");
    // The integers StringToInt reads from the gathered texts.
    std::vector<std::wstring> integers;
    for (const std::wstring& result : runs) {
        const size_t at = result.rfind(L" @");
        integers.push_back(std::to_wstring(StringToInt(result.substr(0, at))) + result.substr(at));
    }
    for (size_t chunk : {0, 1, 2, 5, 8, 13, 1000}) {
        for (Read how : {Read::kView, Read::kInteger}) {
            ChunkedSource source(text, chunk);
            std::wistream stream(&source);
            EXPECT_EQ(readAll(stream, how), how == Read::kView ? runs : integers) << "chunk " << chunk;
        }
    }
}

TEST(FileIOReader, ElementLoopHandsOverEveryTag) {
    std::wistringstream stream(
        L"<Document>\n  <ID>7 </ID>\n  <Foo>x</Foo>\n  <DataSet>\n    <Visible>1</Visible>\n"
        L"  </DataSet>\n  <Stop>End</Stop>\n  <ID>8 </ID>\n</Document>\n");
    GFileIO reader(stream);
    RecordingObject top({kTagID, kTagVisible});
    top.ReadFromFile(reader);
    EXPECT_TRUE(top.fPrepared);
    // The document's loop ended at Stop (dropping its content); what follows went to the enclosing loop.
    EXPECT_EQ(top.fSeen, (std::vector<int>{kTagDocument, kTagID, kTagClose}));
    EXPECT_EQ(top.fChildren, (std::vector<std::vector<std::wstring>>{{L"7 "}}));
    EXPECT_EQ(top.fContents, (std::vector<std::wstring>{L"8 "}));
}

TEST(FileIOReader, UnhandledClosingTagDropsTheRest) {
    std::wistringstream stream(L"<Visible>1</Visible></Page>\n<ID>9 </ID>\n");
    GFileIO reader(stream);
    RecordingObject object({kTagID, kTagVisible}, false);
    object.ReadFromFile(reader);
    EXPECT_EQ(object.fSeen, (std::vector<int>{kTagVisible, kTagClose}));
    EXPECT_EQ(reader.GetNextTag(), kTagEndOfFile);
}

TEST(FileIOReader, OnlyACutOffDocumentLogsTheUnexpectedEnd) {
    struct Case {
        const wchar_t* text;
        size_t logLines;
    };
    const Case cases[] = {
        {L"<Document>\n  <DataSet>\n    <ID>1 </ID>\n  </DataSet>\n</Document>\n", 0},
        {L"<Document>\n  <DataSet>\n    <ID>1 </ID>\n    <Visible>1", 1},
        {L"<Document>\n  <DataSet>\n    <DataSet>\n      <DataSet>\n", 1},
    };
    for (const Case& c : cases) {
        std::wstring name = OpenLogFile();
        ASSERT_FALSE(name.empty());
        {
            std::wistringstream stream(c.text);
            GFileIO reader(stream);
            RecordingObject top({kTagID, kTagVisible});
            top.ReadFromFile(reader); // ends: a cut-off document does not loop
        }
        CloseLogFile();
        std::string log = ReadTestFile(WideToUTF8String(name));
        std::remove(WideToUTF8String(name).c_str());
        EXPECT_EQ(CountOf(log, "Unexpected eof in GFileIO::GetTagContent"), c.logLines) << log;
    }
}
