// ASCII runs handed to the document stream's buffer as bytes: their order among wide characters
// across buffer ends, the byte-order mark before them, plain and gzip, and a stream not writing.

#include "core/GKRXStreambuf.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KRXStreamASCIITest, ASCIIRunsKeepTheirPlaceAmongCharacters) {
    const std::string folder = MakeTestFolder("krx-ascii");
    const std::wstring path = L"" + std::wstring(folder.begin(), folder.end()) + L"/out";
    // The small lengths make the buffer ends fall inside the runs, and at different places for 8
    // and 13.
    for (const uint32_t chunk : {8u, 13u, GKRXStreambuf::kDefaultChunkLength}) {
        for (const bool compress : {false, true}) {
            for (const bool mark : {false, true}) {
                GKRXStreambuf buffer(chunk);
                buffer.SetCompress(compress);
                ASSERT_TRUE(buffer.Open(path, std::ios::out));
                // Asked for after opening and before the first output. An ASCII run comes first
                // here, so the mark has to precede that too.
                if (mark)
                    buffer.ExpectByteOrderMark();
                std::string expected = mark ? "\xEF\xBB\xBF" : "";
                for (int i = 0; i < 300; ++i) {
                    // The shortest pair of lines, for i = 0, is 10 bytes and so already longer
                    // than the smallest chunk length.
                    const std::string digits = "1.25e-7\n" + std::to_string(i * 7919) + "\n";
                    ASSERT_EQ(buffer.PutASCII(digits.data(), static_cast<std::streamsize>(digits.size())),
                              static_cast<std::streamsize>(digits.size()));
                    expected += digits;
                    // This character may still wait in the wide buffer when the next ASCII run
                    // arrives; it must go out first or the two would change places.
                    if (i % 3 == 0) {
                        buffer.sputc(L'\u00E9');
                        expected += "\xC3\xA9";
                    }
                    if (i % 5 == 0) {
                        // Nine characters that become 11 bytes, as the euro sign takes three.
                        const std::wstring run = L"Z1 2:\u20AC<x>";
                        buffer.sputn(run.data(), static_cast<std::streamsize>(run.size()));
                        expected += "Z1 2:\xE2\x82\xAC<x>";
                    }
                }
                // An empty run returns 0 on an open writer too, so 0 by itself does not tell a
                // refusal.
                EXPECT_EQ(buffer.PutASCII("", 0), 0);
                EXPECT_EQ(buffer.Close(), 0);
                const std::string file = folder + "/out";
                EXPECT_EQ(compress ? ReadGzipTestFile(file) : ReadTestFile(file), expected)
                    << chunk << " " << compress << " " << mark;
            }
        }
    }
}

TEST(KRXStreamASCIITest, ABufferThatIsNotWritingTakesNothing) {
    GKRXStreambuf closed;
    // Neither a buffer never opened nor one open for reading takes bytes; the count returned, 0,
    // is how the caller learns of it.
    EXPECT_EQ(closed.PutASCII("12\n", 3), 0);

    const std::string path = MakeTestFolder("krx-ascii-read") + "/in";
    WriteTestFile(path, "text");
    GKRXStreambuf reading;
    ASSERT_TRUE(reading.Open(std::wstring(path.begin(), path.end()), std::ios::in));
    EXPECT_EQ(reading.PutASCII("12\n", 3), 0);
}

} // namespace
