// The document text stream: UTF-8 on disk, plain or gzip, invalid input read as U+FFFD, characters
// split across read chunks, refused modes and write failures.

#include "core/GCodecvtUTF8.h"
#include "core/GKRXStream.h"
#include "core/GKRXStreambuf.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Widens byte by byte, which is right for ASCII paths only.
std::wstring WidePath(const std::string& path) {
    return std::wstring(path.begin(), path.end());
}

// Writes with zlib directly, so that the reading tests do not depend on the stream's own
// compression. Empty input still gives a gzip file with header and trailer.
void WriteGzipFile(const std::string& path, const std::string& bytes) {
    gzFile file = gzopen(path.c_str(), "wb");
    gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(file);
}

// Stream buffer iterators skip no white space and take one character at a time, which makes this
// the reference for the block reads. They leave the stream's eof flag alone.
std::wstring ReadAll(std::wistream& in) {
    return std::wstring(std::istreambuf_iterator<wchar_t>(in), std::istreambuf_iterator<wchar_t>());
}

std::wstring ReadWithStream(const std::string& path) {
    GKRXStream stream;
    EXPECT_TRUE(stream.Open(WidePath(path), std::ios::in));
    return ReadAll(stream);
}

// Encoding 1 is UTF-8. The tests below show 0 keeping each byte's value as the character and 2
// reading 0x80 as the euro sign.
std::wstring ReadWithChunk(const std::string& path, uint32_t chunkLength, int32_t encoding = 1) {
    GKRXStreambuf buffer(chunkLength);
    buffer.SetEncoding(encoding);
    EXPECT_TRUE(buffer.Open(WidePath(path), std::ios::in));
    std::wistream in(&buffer);
    return ReadAll(in);
}

// Text whose multi-byte characters fall on every offset of small chunks.
std::wstring MixedText(size_t count) {
    const std::wstring pieces[] = {L"a", L"\u00E9", L"\u20AC", L"\U0001F600", L"\n", L"z\u00E9"};
    std::wstring text;
    // The index runs 0, 1, 2, 3, 4 and then starts again, as i / 5 has grown by one. Such a round
    // is 1 + 2 + 3 + 4 + 1 = 11 bytes, which shares no factor with 8, so the characters move over
    // all offsets of an 8-byte stretch.
    for (size_t i = 0; i < count; ++i)
        text += pieces[(i * 7 + i / 5) % 6];
    return text;
}

TEST(KRXStreamTest, WritesUTF8PlainOrGzipAndReadsItBack) {
    const std::string folder = MakeTestFolder("krx-write");
    const struct {
        std::wstring text;
        std::string bytes;
    } cases[] = {
        {L"\u00E9", "\xC3\xA9"},
        {L"\U0001F600", "\xF0\x9F\x98\x80"},
        {L"A\u20AC\nline two\n", "A\xE2\x82\xAC\nline two\n"},
        {L"", ""},
        {std::wstring(L"a\0b", 3), "ab"}, // the character 0 writes nothing
    };
    for (const bool compress : {false, true}) {
        for (const auto& c : cases) {
            const std::string path = folder + "/out" + (compress ? ".gz" : ".txt");
            {
                GKRXStream stream(compress);
                // Each case writes to the same path, so what the case before left there must be
                // gone.
                ASSERT_TRUE(stream.Open(WidePath(path), std::ios::out | std::ios::trunc));
                stream << c.text << std::flush;
                stream.Close();
                // Checked after closing, since the last bytes may be written only then and a
                // failure would show here.
                EXPECT_TRUE(stream.good());
                EXPECT_FALSE(stream.IsOpen());
            }
            const std::string raw = ReadTestFile(path);
            if (compress) {
                // Even empty text must give a gzip file that starts with the bytes 1F 8B. The size
                // is asserted first because the next line needs two bytes.
                ASSERT_GE(raw.size(), 2u);
                EXPECT_EQ(raw.substr(0, 2), "\x1F\x8B");
                EXPECT_EQ(ReadGzipTestFile(path), c.bytes);
            } else {
                EXPECT_EQ(raw, c.bytes);
            }
            // The character 0 was not written, so it cannot come back: "a", 0, "b" reads as "ab".
            std::wstring expected = c.text;
            expected.erase(std::remove(expected.begin(), expected.end(), L'\0'), expected.end());
            EXPECT_EQ(ReadWithStream(path), expected) << compress;
        }
    }
}

TEST(KRXStreamTest, DestroyingAnOpenStreamCompletesTheFile) {
    const std::string folder = MakeTestFolder("krx-destroy");
    for (const bool compress : {false, true}) {
        const std::string path = folder + "/f" + (compress ? "1" : "0");
        auto stream = std::make_unique<GKRXStream>(compress);
        ASSERT_TRUE(stream->Open(WidePath(path), std::ios::out));
        *stream << L"caf\u00E9 " << 42;
        // The stream is destroyed without Close, so the destructor has to write the waiting
        // characters and, for gzip, finish the compressed data.
        stream.reset();
        EXPECT_EQ(compress ? ReadGzipTestFile(path) : ReadTestFile(path), "caf\xC3\xA9 42");
    }
}

TEST(KRXStreamTest, ReadsGzipAndPlainFilesAlike) {
    const std::string folder = MakeTestFolder("krx-gzip");
    const std::string bytes = "r\xC3\xA9sum\xC3\xA9 \xF0\x9F\x98\x80\n2nd line";
    WriteTestFile(folder + "/plain", bytes);
    WriteGzipFile(folder + "/packed", bytes);
    WriteTestFile(folder + "/empty", "");
    WriteGzipFile(folder + "/empty.gz", "");
    // The setting concerns writing. When reading, the file's content decides, so all four
    // combinations give the same text.
    for (const bool compress : {false, true}) {
        for (const char* name : {"/plain", "/packed"}) {
            GKRXStream stream(compress);
            ASSERT_TRUE(stream.Open(WidePath(folder + name), std::ios::in | std::ios::binary));
            EXPECT_EQ(ReadAll(stream), L"r\u00E9sum\u00E9 \U0001F600\n2nd line") << name;
        }
    }
    // A file of no bytes and a gzip file holding nothing both end at once, without counting as a
    // failure to open.
    for (const char* name : {"/empty", "/empty.gz"}) {
        GKRXStream stream;
        ASSERT_TRUE(stream.Open(WidePath(folder + name), std::ios::in));
        EXPECT_EQ(stream.get(), WEOF) << name;
        EXPECT_TRUE(stream.eof());
    }
}

TEST(KRXStreamTest, InvalidBytesReadAsReplacementAndReadingGoesOn) {
    const std::string folder = MakeTestFolder("krx-invalid");
    // A stray continuation byte gives one U+FFFD each, while a sequence broken off gives one for
    // all its bytes: F0 9F 98 before "A" is a single U+FFFD, and the "A" is kept. Some literals
    // are split because a hex escape would take a following "A" or "B" as another digit.
    const struct {
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"A\x80"
         "B",
         L"A\uFFFDB"},
        {"\x80\x80x", L"\uFFFD\uFFFDx"},
        {"\xE2"
         "AB",
         L"\uFFFDAB"},
        {"\xF0\x9F\x98"
         "A\xC3\xA9",
         L"\uFFFDA\u00E9"},
        {"ok\xE2\x82", L"ok\uFFFD"}, // cut short by the end of the file
        {"\xFF\xBF\xBF\xBF\xBF\xBFZ", L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDZ"}, // no lead byte, stray bytes
        {"\xEF\xBB\xBF"
         "A",
         L"\uFEFFA"},
    };
    for (const auto& c : cases) {
        const std::string path = WriteTestFile(folder + "/in", c.bytes);
        EXPECT_EQ(ReadWithStream(path), c.text) << testing::PrintToString(c.bytes);
    }

    // Far into a long file, with more text after the bad byte than one chunk holds.
    const std::wstring text = MixedText(400);
    std::string good;
    GCodecvtUTF8().ConvertToUTF8(good, text);
    // BF can only continue a character. Here it follows a complete one, so it must become exactly
    // one U+FFFD and leave the second copy of the text intact.
    const std::string path = WriteTestFile(folder + "/long", good + "\xBF" + good);
    EXPECT_EQ(ReadWithStream(path), text + L"\uFFFD" + text);
}

TEST(KRXStreamTest, CharactersSplitAcrossChunksReadWhole) {
    const std::string folder = MakeTestFolder("krx-chunks");
    const std::wstring text = MixedText(700);
    std::string bytes;
    GCodecvtUTF8().ConvertToUTF8(bytes, text);
    const std::string plain = WriteTestFile(folder + "/plain", bytes);
    WriteGzipFile(folder + "/packed", bytes);
    // The lengths differ so that characters of two to four bytes are cut at different places. The
    // bytes left at the end of a chunk must be joined with the start of the next.
    for (const uint32_t chunk : {8u, 9u, 10u, 11u, 13u, GKRXStreambuf::kDefaultChunkLength}) {
        EXPECT_EQ(ReadWithChunk(plain, chunk), text) << chunk;
        EXPECT_EQ(ReadWithChunk(folder + "/packed", chunk), text) << chunk;
    }
}

TEST(KRXStreamTest, BlockReadsGiveTheTextOfCharacterReads) {
    // Blocks from one character to many, read through the buffer or straight into the caller's
    // memory, across chunk ends, with an invalid byte and a cut sequence at the end.
    const std::string folder = MakeTestFolder("krx-blocks");
    const std::wstring text = MixedText(900);
    std::string bytes;
    GCodecvtUTF8().ConvertToUTF8(bytes, text);
    // Byte 1500 falls inside a euro sign, E2 82 AC, after its first byte. With 80 put in there, E2
    // 80 82 reads as the valid character U+2002 and the AC left over as U+FFFD. The two bytes at
    // the end start a character that never finishes.
    bytes = bytes.substr(0, 1500) + "\x80" + bytes.substr(1500) + "\xE2\x82";
    // The expected text comes from reading one character at a time, so the test compares two ways
    // of reading and not the decoding itself.
    const std::wstring expected = ReadWithChunk(WriteTestFile(folder + "/plain", bytes), 8);
    WriteGzipFile(folder + "/packed", bytes);
    // Makes sure the reference reached the cut sequence at the end; a reference that stopped early
    // could hide the same loss in the block reads.
    ASSERT_EQ(expected.back(), L'\uFFFD');
    for (const char* name : {"/plain", "/packed"}) {
        for (const uint32_t chunk : {8u, 13u, GKRXStreambuf::kDefaultChunkLength}) {
            for (const size_t block : {1u, 255u, 256u, 1000u}) {
                GKRXStreambuf buffer(chunk);
                ASSERT_TRUE(buffer.Open(WidePath(folder + name), std::ios::in));
                std::vector<wchar_t> characters(block);
                std::wstring read;
                std::streamsize got = 0;
                // A block may come back shorter than asked for, so just the count returned is
                // appended, and the loop ends when nothing is returned.
                while ((got = buffer.sgetn(characters.data(), static_cast<std::streamsize>(block))) > 0)
                    read.append(characters.data(), static_cast<size_t>(got));
                EXPECT_EQ(read, expected) << name << " chunk " << chunk << " block " << block;
            }
        }
    }
}

TEST(KRXStreamTest, BytesTakenBetweenCharactersContinueTheText) {
    // Characters, then bytes, then characters again, by turns at every offset of small chunks: the
    // bytes are the file's own from where the characters stopped, and the characters go on after them.
    const std::string folder = MakeTestFolder("krx-peek");
    const std::wstring text = MixedText(600);
    std::string bytes;
    GCodecvtUTF8().ConvertToUTF8(bytes, text);
    // Six bytes after the text: the invalid one and the five of " tail". The comparison at the end
    // counts back by these numbers.
    bytes += "\xBF tail";
    WriteTestFile(folder + "/plain", bytes);
    WriteGzipFile(folder + "/packed", bytes);
    for (const char* name : {"/plain", "/packed"}) {
        for (const uint32_t chunk : {8u, 13u, GKRXStreambuf::kDefaultChunkLength}) {
            GKRXStreambuf buffer(chunk);
            ASSERT_TRUE(buffer.Open(WidePath(folder + name), std::ios::in));
            std::string read; // characters read, encoded again, and bytes taken
            // Turn 0 reads no characters, so the first peek comes before anything has been
            // decoded.
            for (size_t turn = 0;; ++turn) {
                // Characters: as many as the turn says, or a block read.
                std::wstring characters;
                if (turn % 2 == 0) {
                    // The end is tested before each character is taken, otherwise WEOF would be
                    // added to the text as a character.
                    for (size_t i = 0; i < turn % 7 && buffer.sgetc() != WEOF; ++i)
                        characters.push_back(static_cast<wchar_t>(buffer.sbumpc()));
                } else {
                    wchar_t block[300];
                    characters.assign(block, static_cast<size_t>(buffer.sgetn(block, 1 + turn % 300)));
                }
                std::string encoded;
                GCodecvtUTF8().ConvertToUTF8(encoded, characters);
                read += encoded;
                const char* first = nullptr;
                const char* last = nullptr;
                ASSERT_TRUE(buffer.PeekBytes(first, last));
                // An empty window alone does not mean the end, since more may follow in the next
                // chunk. The text is finished only when no character can be read either.
                if (first == last && buffer.sgetc() == WEOF)
                    break;
                // Bytes: never cutting a character, so that the characters after them read whole
                // (the last byte of the window may be followed by more of its character).
                const size_t available = static_cast<size_t>(last - first);
                // One byte fewer than the window holds, because the loop below looks at the byte
                // after the cut.
                size_t take = available == 0 ? 0 : std::min<size_t>(available - 1, turn % 11);
                // Moves the cut back while the byte after it continues a character. With 61 C3 A9
                // E2 82 AC and a cut at 4, the next byte is 82, so the cut goes to 3, before E2.
                while (take > 0 && (static_cast<unsigned char>(first[take]) & 0xC0) == 0x80)
                    --take;
                // Copied before the bytes are taken, while the window is still known to be valid.
                read.append(first, take);
                buffer.TakeBytes(take);
            }
            // The invalid byte was read as a character (U+FFFD) or passed as itself.
            const size_t bad = bytes.size() - 6;
            EXPECT_EQ(read.substr(0, bad), bytes.substr(0, bad)) << name << " " << chunk;
            EXPECT_EQ(read.substr(read.size() - 5), " tail") << name << " " << chunk;
        }
    }

    // Only a UTF-8 reader hands over bytes.
    GKRXStreambuf latin;
    latin.SetEncoding(GCodecvtUTF8::kModeLatin1);
    ASSERT_TRUE(latin.Open(WidePath(folder + "/plain"), std::ios::in));
    const char* first = nullptr;
    const char* last = nullptr;
    EXPECT_FALSE(latin.PeekBytes(first, last));
    GKRXStreambuf writer;
    ASSERT_TRUE(writer.Open(WidePath(folder + "/out"), std::ios::out));
    EXPECT_FALSE(writer.PeekBytes(first, last));
}

TEST(KRXStreamTest, PuttingBackAfterABlockReadAndSwitchingEncodingReadsTheCharacterAgain) {
    const std::string head(299, 'a');
    const std::string path = WriteTestFile(MakeTestFolder("krx-putback") + "/doc", head + "\xC3\xA9x\x80");
    for (const size_t block : {10u, 300u}) { // through the buffer, and straight into the caller's memory
        GKRXStreambuf buffer;
        ASSERT_TRUE(buffer.Open(WidePath(path), std::ios::in));
        std::vector<wchar_t> characters(block);
        std::wstring read;
        // Each read is limited to what is missing from 300 characters, so it stops right after the
        // accented letter: 30 reads of 10, or one of 300.
        while (read.size() < 300)
            read.append(
                characters.data(),
                static_cast<size_t>(buffer.sgetn(
                    characters.data(), static_cast<std::streamsize>(std::min(block, 300 - read.size())))));
        ASSERT_EQ(read, std::wstring(299, L'a') + L"\u00E9");
        // Putting back one character must go back over both its bytes, C3 and A9. In encoding 2
        // they then read as two characters, and the 80 at the end as the euro sign.
        EXPECT_EQ(buffer.sungetc(), L'\u00E9') << block;
        buffer.SetEncoding(2);
        std::wistream in(&buffer);
        EXPECT_EQ(ReadAll(in), L"\u00C3\u00A9x\u20AC") << block;
    }
}

TEST(KRXStreamTest, WritingInRunsGivesTheSameBytesAcrossBufferEnds) {
    // Small buffers put every character, the character 0 among them, on every offset of a buffer end.
    const std::string folder = MakeTestFolder("krx-runs");
    const std::wstring pieces[] = {L"ab",         L"\u00E9", std::wstring(1, L'\0'),
                                   L"\U0001F600", L"\u20AC", L"plain text "};
    std::wstring text;
    std::string bytes;
    const std::string pieceBytes[] = {"ab",           "\xC3\xA9",   "", "\xF0\x9F\x98\x80",
                                      "\xE2\x82\xAC", "plain text "};
    for (size_t i = 0; i < 600; ++i) {
        // Text and bytes use the same index, so they stay in step. Seven steps take in all six
        // pieces and add 19 characters, a number sharing no factor with 8 or 13, so the character
        // 0 and the others shift against the buffer ends.
        text += pieces[(i * 5 + i / 7) % 6];
        bytes += pieceBytes[(i * 5 + i / 7) % 6];
    }
    for (const uint32_t chunk : {8u, 13u, GKRXStreambuf::kDefaultChunkLength}) {
        for (const bool compress : {false, true}) {
            const std::string path = folder + "/out";
            GKRXStreambuf buffer(chunk);
            buffer.SetCompress(compress);
            ASSERT_TRUE(buffer.Open(WidePath(path), std::ios::out));
            // Long runs go straight to the byte buffer, short ones and single characters through the
            // wide buffer: their order must hold.
            static const size_t kRuns[] = {1000, 1, 3, 300, 1, 17, 2};
            for (size_t at = 0, run = 0; at < text.size(); ++run) {
                // The last run is cut to what is left. A count of 1 takes the path for single
                // characters.
                const size_t count = std::min(kRuns[run % 7], text.size() - at);
                if (count == 1)
                    buffer.sputc(text[at]);
                else
                    buffer.sputn(text.data() + at, static_cast<std::streamsize>(count));
                at += count;
            }
            EXPECT_EQ(buffer.Close(), 0);
            EXPECT_EQ(compress ? ReadGzipTestFile(path) : ReadTestFile(path), bytes)
                << chunk << " " << compress;
        }
    }
}

TEST(KRXStreamTest, FlushingPlainTextPutsItInTheFile) {
    // The log file relies on this: a line is in the file once flushed, while the stream stays open.
    const std::string path = MakeTestFolder("krx-flush") + "/log";
    GKRXStream stream;
    ASSERT_TRUE(stream.Open(WidePath(path), std::ios::out));
    stream << L"first \u00E9\n";
    // The file is there but still empty: before the flush the text is held in the buffer. Without
    // this check, a stream that wrote at once would pass as well.
    EXPECT_EQ(ReadTestFile(path), "");
    stream << std::flush;
    EXPECT_EQ(ReadTestFile(path), "first \xC3\xA9\n");
    stream << L"second\n" << std::flush;
    EXPECT_EQ(ReadTestFile(path), "first \xC3\xA9\nsecond\n");
}

TEST(KRXStreamTest, ByteOrderMarkOnlyWhenExpected) {
    const std::string folder = MakeTestFolder("krx-mark");
    // Written: the mark comes first only when asked for.
    for (const bool expect : {false, true}) {
        const std::string path = folder + "/written";
        GKRXStreambuf buffer;
        // The mark is asked for once the file is open and before the first character, in writing
        // as in reading.
        ASSERT_TRUE(buffer.Open(WidePath(path), std::ios::out));
        if (expect)
            buffer.ExpectByteOrderMark();
        std::wostream(&buffer) << L"\u00E9";
        buffer.Close();
        EXPECT_EQ(ReadTestFile(path), expect ? "\xEF\xBB\xBF\xC3\xA9" : "\xC3\xA9");
    }
    // Read: a leading mark is passed over and switches to UTF-8 only when expected.
    const struct {
        std::string bytes;
        int32_t encoding;
        bool expect;
        std::wstring text;
    } cases[] = {
        {"\xEF\xBB\xBF\xC3\xA9", 1, false, L"\uFEFF\u00E9"},
        {"\xEF\xBB\xBF\xC3\xA9", 1, true, L"\u00E9"},
        {"\xEF\xBB\xBF\xC3\xA9", 2, true, L"\u00E9"},
        {"\xEF\xBB\xBF\xC3\xA9", 2, false, L"\u00EF\u00BB\u00BF\u00C3\u00A9"},
        {"\xC3\xA9\x80", 2, true, L"\u00C3\u00A9\u20AC"},
        {"\xEF\xBB", 2, true, L"\u00EF\u00BB"}, // too short to be a mark
        {"\xEF\xBB", 1, true, L"\uFFFD"},
    };
    for (const auto& c : cases) {
        const std::string path = WriteTestFile(folder + "/read", c.bytes);
        for (const uint32_t chunk : {8u, GKRXStreambuf::kDefaultChunkLength}) {
            GKRXStreambuf buffer(chunk);
            buffer.SetEncoding(c.encoding);
            ASSERT_TRUE(buffer.Open(WidePath(path), std::ios::in));
            if (c.expect)
                buffer.ExpectByteOrderMark();
            std::wistream in(&buffer);
            EXPECT_EQ(ReadAll(in), c.text) << testing::PrintToString(c.bytes) << c.encoding << c.expect;
        }
    }
}

TEST(KRXStreamTest, ChangingTheEncodingWhileReadingAppliesToTheRest) {
    // A document names its encoding near its start; everything after that point reads in it.
    const std::string head = "<charset>windows</charset>\n";
    // In UTF-8, E9 would start a three-byte character and 80 would be a stray byte, so any part
    // still read in the old encoding shows up as U+FFFD.
    std::string tail;
    for (int i = 0; i < 40; ++i)
        tail += "caf\xE9 \x80 line\n";
    const std::string path = WriteTestFile(MakeTestFolder("krx-switch") + "/doc", head + tail);
    std::wstring expectedTail;
    for (int i = 0; i < 40; ++i)
        expectedTail += L"caf\u00E9 \u20AC line\n";
    for (const uint32_t chunk : {8u, 11u, GKRXStreambuf::kDefaultChunkLength}) {
        GKRXStreambuf buffer(chunk);
        ASSERT_TRUE(buffer.Open(WidePath(path), std::ios::in));
        std::wistream in(&buffer);
        std::wstring first;
        std::getline(in, first);
        EXPECT_EQ(first, L"<charset>windows</charset>");
        // The buffer may already have read and decoded past the first line. Those characters must
        // be dropped and their bytes decoded again, starting right after the newline.
        buffer.SetEncoding(2);
        EXPECT_EQ(ReadAll(in), expectedTail) << chunk;
    }
}

TEST(KRXStreamTest, SingleByteEncodings) {
    const std::string path = WriteTestFile(MakeTestFolder("krx-encoding") + "/in", "A\x80\xE9");
    // Encoding 0 keeps 80 as U+0080, where encoding 2 gives the euro sign; E9 is the same letter
    // in both.
    EXPECT_EQ(ReadWithChunk(path, 256, 0), L"A\u0080\u00E9");
    EXPECT_EQ(ReadWithChunk(path, 256, 2), L"A\u20AC\u00E9");
}

TEST(KRXStreamTest, RefusedModesAndMissingFilesDoNotOpen) {
    const std::string folder = MakeTestFolder("krx-modes");
    const std::string path = WriteTestFile(folder + "/keep", "original");
    // Refused are both directions at once, appending, starting at the end, and a mode that names
    // neither reading nor writing.
    const std::ios::openmode modes[] = {
        std::ios::in | std::ios::out,
        std::ios::out | std::ios::app,
        std::ios::app,
        std::ios::out | std::ios::ate,
        std::ios::binary,
    };
    for (const bool compress : {false, true}) {
        for (const auto mode : modes) {
            GKRXStream stream(compress);
            EXPECT_FALSE(stream.Open(WidePath(path), mode)) << mode;
            EXPECT_FALSE(stream.IsOpen());
            // A stream that did not open must report a write as failed and not drop the text
            // silently.
            stream << L"text";
            EXPECT_TRUE(stream.fail());
        }
    }
    // The refusal has to come before the file is opened for writing, which would have emptied it.
    EXPECT_EQ(ReadTestFile(path), "original");

    GKRXStream stream;
    EXPECT_FALSE(stream.Open(WidePath(folder + "/missing"), std::ios::in));
    EXPECT_FALSE(stream.Open(WidePath(folder), std::ios::in));
    EXPECT_FALSE(stream.Open(WidePath(folder + "/no/such/folder"), std::ios::out));
    // The part before the character 0 names a file that exists, so a path cut off there would open
    // it by mistake.
    EXPECT_FALSE(stream.Open(WidePath(path) + std::wstring(1, L'\0') + L"x", std::ios::in));

    // The failed attempts above must not keep the same stream from opening a file that is there.
    ASSERT_TRUE(stream.Open(WidePath(path), std::ios::in));
    // A second Open is refused and leaves the first file open.
    EXPECT_FALSE(stream.Open(WidePath(path), std::ios::in)); // already open
    EXPECT_TRUE(stream.IsOpen());
}

TEST(KRXStreamTest, WriteFailuresReachTheCaller) {
    for (const bool compress : {false, true}) {
        GKRXStream stream(compress);
        // On Linux this device opens normally and then fails each write for lack of space.
        ASSERT_TRUE(stream.Open(L"/dev/full", std::ios::out));
        // The count limits the loop to about 660,000 bytes in case no failure shows. Compressed
        // output may be held back until Close, which is why the state is checked after it.
        for (int i = 0; i < 20000 && stream.good(); ++i)
            stream << L"a line of text that will not fit\n" << std::flush;
        stream.Close();
        EXPECT_TRUE(stream.bad()) << compress;
    }
}

} // namespace
