// Element content handed over in runs: the runs joined are the content GetTagContent answers, with
// nested markup and end tags of other names, whatever the stream buffer's size.

#include "core/GFileIO.h"
#include "core/GKRXStreambuf.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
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

TEST(FileIORunsTest, ContentAsBytesIsTheFilesTextBetweenTheTags) {
    // Markup inside the content, a character before the element that is not ASCII, and bytes that
    // are no UTF-8: from a document stream the bytes are the file's own; from any other stream, and
    // from a document stream reading Latin-1, they are the characters encoded.
    const std::string path = MakeTestFolder("fileio-bytes") + "/doc";
    std::string content;
    for (int i = 0; i < 300; ++i)
        content += "12.5\r\nZ1 2:a<b></ColumnCellsX>" + std::to_string(i) + "<\n</Other>\xC3\xA9\n";
    const std::string invalid = "Z1 2:\xBF\n";
    WriteTestFile(path, "<Document>\xE2\x82\xAC\n<ColumnCells>" + content + invalid +
                            "</ColumnCells>\n<Visible>1</Visible>\n");
    auto readBytes = [](GFileIO& reader) {
        EXPECT_EQ(reader.GetNextTag(), kTagDocument);
        EXPECT_EQ(reader.GetNextTag(), kTagColumnCells);
        std::string got;
        reader.ReadTagContentBytes(kTagColumnCells,
                                   [&](const char* bytes, size_t length) { got.append(bytes, length); });
        // The reader stands right after the end tag.
        EXPECT_EQ(reader.GetNextTag(), kTagVisible);
        EXPECT_EQ(reader.GetTagContent(kTagVisible), L"1");
        return got;
    };
    for (const uint32_t chunk : {8u, 11u, GKRXStreambuf::kDefaultChunkLength}) {
        GKRXStreambuf buffer(chunk);
        ASSERT_TRUE(buffer.Open(std::wstring(path.begin(), path.end()), std::ios::in));
        std::wistream in(&buffer);
        GFileIO reader(in);
        EXPECT_EQ(readBytes(reader), content + invalid) << chunk;
    }

    GKRXStreambuf latin;
    latin.SetEncoding(0);
    ASSERT_TRUE(latin.Open(std::wstring(path.begin(), path.end()), std::ios::in));
    std::wistream latinIn(&latin);
    GFileIO latinReader(latinIn);
    std::string latinText = readBytes(latinReader);
    EXPECT_EQ(latinText.substr(0, 16), "12.5\r\nZ1 2:a<b><");
    EXPECT_NE(latinText.find("</Other>\xC3\x83\xC2\xA9\n"), std::string::npos); // two Latin-1 characters

    // A plain wide stream holds its whole text in one run, longer than one piece of encoding.
    std::wstring rows;
    std::string rowBytes;
    for (int i = 0; i < 5000; ++i) {
        rows += L"1\n\u00E9\n";
        rowBytes += "1\n\xC3\xA9\n";
    }
    rows += L"<x>";
    rowBytes += "<x>";
    std::wistringstream text(L"<Document>\u20AC<ColumnCells>" + rows + L"</ColumnCells><Visible>1</Visible>");
    GFileIO textReader(text);
    EXPECT_EQ(readBytes(textReader), rowBytes);
}

} // namespace
