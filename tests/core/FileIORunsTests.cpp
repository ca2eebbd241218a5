// Element content handed over in runs: the runs joined are the content GetTagContent answers, with
// nested markup and end tags of other names, whatever the stream buffer's size.

#include "core/GFileIO.h"
#include "core/GKRXStreambuf.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileIORunsTest, RunsJoinedAreTheContent) {
    const std::string path = MakeTestFolder("fileio-runs") + "/doc";
    std::string content;
    for (int i = 0; i < 200; ++i)
        content += "12.5\nZ1 2:a<b></ColumnCellsX>" + std::to_string(i) + "<\n</Other>\xC3\xA9\n";
    WriteTestFile(path, "<Document>\n<ColumnCells>" + content + "</ColumnCells>\n<Visible>1</Visible>\n");
    std::wstring expected;
    for (const uint32_t chunk : {8u, 11u, GKRXStreambuf::kDefaultChunkLength}) {
        for (const bool runs : {false, true}) {
            GKRXStreambuf buffer(chunk);
            ASSERT_TRUE(buffer.Open(std::wstring(path.begin(), path.end()), std::ios::in));
            std::wistream in(&buffer);
            GFileIO reader(in);
            ASSERT_EQ(reader.GetNextTag(), kTagDocument);
            ASSERT_EQ(reader.GetNextTag(), kTagColumnCells);
            std::wstring got;
            size_t pieces = 0;
            if (runs) {
                reader.ReadTagContent(kTagColumnCells, [&](const wchar_t* text, size_t length) {
                    got.append(text, length);
                    ++pieces;
                });
                EXPECT_GT(pieces, 1u);
            } else {
                got = reader.GetTagContent(kTagColumnCells);
            }
            if (expected.empty())
                expected = got;
            EXPECT_EQ(got, expected) << chunk << " " << runs;
            // The reader stands right after the end tag.
            EXPECT_EQ(reader.GetNextTag(), kTagVisible);
            EXPECT_EQ(reader.GetTagContent(kTagVisible), L"1");
        }
    }
    EXPECT_EQ(expected.substr(0, 42), L"12.5\nZ1 2:a<b></ColumnCellsX>0<\n</Other>\u00e9\n");
    EXPECT_EQ(expected.substr(expected.size() - 15), L"199<\n</Other>\u00e9\n");
}

} // namespace
