// The damage report of an unreadable document: the excerpt of its text (bounded, escaped, taken at
// the start, the end or a position), the report page, and the report with its message.

#include "support/TestSupport.h"

#include "core/GDamageReport.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GWriteError.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <zlib.h>

namespace {

// No character of the text is a control character other than the line feed, or a value outside
// Unicode: the text holds nothing of the file that a page or a terminal would take as a command.
bool HoldsNoRawControls(const std::wstring& text) {
    for (wchar_t c : text) {
        const auto value = static_cast<uint32_t>(c);
        if ((value < 0x20 && c != L'\n') || (value >= 0x7f && value <= 0x9f) || value > 0x10ffff ||
            (value >= 0xd800 && value <= 0xdfff))
            return false;
    }
    return true;
}

std::string Digits(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += static_cast<char>('0' + i % 10);
    return text;
}

std::string WriteGzip(const std::string& path, const std::string& bytes) {
    gzFile packed = gzopen(path.c_str(), "wb");
    gzwrite(packed, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(packed);
    return path;
}

} // namespace

TEST(DamageReport, TheExcerptIsBoundedEscapedAndTakenWhereTheReadingStopped) {
    const std::string digits = Digits(5000);
    const std::string huge(8u << 20, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        bool compressed;
        uint64_t at;
        std::wstring expected;
    } const cases[] = {
        {"plain text", "Time and position\nof a cart", false, kDamageAtStart,
         L"Time and position\nof a cart"},
        {"markup", "<Name>a & b \"q\" 'x'</Name>", false, kDamageAtStart,
         L"&lt;Name&gt;a &amp; b &quot;q&quot; &#39;x&#39;&lt;/Name&gt;"},
        {"NUL and other control bytes", std::string("a\0b\x01\x1b[2J\r\x7f", 10), false, kDamageAtStart,
         L"a\\x00b\\x01\\x1B[2J\\x0D\\x7F"},
        {"a backslash stays apart from the escapes", "C:\\x00", false, kDamageAtStart, L"C:\\\\x00"},
        {"invalid UTF-8",
         "ab\xff\xfe"
         "cd\xc3",
         false, kDamageAtStart, L"ab\ufffd\ufffdcd\ufffd"},
        {"valid UTF-8 prints", "\xc2\xb5s \xe2\x82\xac", false, kDamageAtStart, L"\u00b5s \u20ac"},
        {"marks that print nothing",
         "a\xe2\x80\xae"
         "b\xef\xbb\xbf",
         false, kDamageAtStart, L"a\\u{202E}b\\u{FEFF}"},
        {"damage at the start", digits, false, kDamageAtStart, Wide(digits.substr(0, 300))},
        {"damage in the middle", digits, false, 1000, Wide(digits.substr(760, 300))},
        {"damage near the start", digits, false, 100, Wide(digits.substr(0, 300))},
        {"damage at the end", digits, false, kDamageAtEnd, Wide(digits.substr(4700))},
        {"a position beyond the end", digits, false, 9000, Wide(digits.substr(4760))},
        {"a short text at the end", "<Document>", false, kDamageAtEnd, L"&lt;Document&gt;"},
        {"compressed, at the end", digits, true, kDamageAtEnd, Wide(digits.substr(4700))},
        {"huge input, at the end", huge, true, kDamageAtEnd, std::wstring(300, L'x')},
        {"huge input, in the middle", huge, false, 4u << 20, std::wstring(300, L'x')},
        {"empty", "", false, kDamageAtEnd, L""},
    };
    const std::string folder = MakeTestFolder("damage-excerpt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/file.ckdx";
        if (c.compressed)
            WriteGzip(path, c.bytes);
        else
            WriteTestFile(path, c.bytes);
        std::wstring excerpt = L"unchanged";
        ASSERT_TRUE(DamageExcerptOfFile(Wide(path), c.at, &excerpt));
        EXPECT_EQ(c.expected, excerpt);
        EXPECT_TRUE(HoldsNoRawControls(excerpt));
        EXPECT_LE(excerpt.size(), kDamageExcerptLength * 8);
    }
    std::wstring excerpt = L"unchanged";
    EXPECT_FALSE(DamageExcerptOfFile(Wide(folder + "/missing.ckdx"), kDamageAtEnd, &excerpt));
    EXPECT_EQ(L"unchanged", excerpt);
}

TEST(DamageReport, EveryCharacterValueEscapesToPrintableText) {
    // Every value a wide character can take from a decoder, a fuzzer or a damaged stream, a few
    // thousand at a time.
    std::wstring all;
    for (uint32_t value = 0; value < 0x30000; ++value)
        all += static_cast<wchar_t>(value);
    for (uint32_t value : {0x10fffeu, 0x10ffffu, 0x110000u, 0x7fffffffu, 0xffffffffu})
        all += static_cast<wchar_t>(value);
    const std::wstring escaped = EscapeForDamageReport(all);
    EXPECT_TRUE(HoldsNoRawControls(escaped));
    EXPECT_EQ(escaped.find_first_of(L"<>\"'"), std::wstring::npos);
    EXPECT_LE(escaped.size(), all.size() * 8);
    EXPECT_FALSE(IsPrintableText(all));
    EXPECT_TRUE(IsPrintableText(L"<Column\u2026"));
    EXPECT_FALSE(IsPrintableText(std::wstring(L"<Col\0umn", 8)));
}

TEST(DamageReport, ThePageEscapesEveryOutsideText) {
    const std::wstring page = DamageReportPage(L"The file /tmp/<b>x.ckdx is damaged",
                                               std::wstring(L"<Col\x01umn", 8) + std::wstring(500, L'z'),
                                               kDamageAtStart, EscapeForDamageReport(L"<Document>\n\x02"));
    EXPECT_NE(page.find(L"The file /tmp/&lt;b&gt;x.ckdx is damaged"), std::wstring::npos);
    EXPECT_NE(page.find(L"&lt;Col\\x01umn"), std::wstring::npos);
    EXPECT_NE(page.find(L"<pre>&lt;Document&gt;\n\\x02</pre>"), std::wstring::npos);
    EXPECT_EQ(page.find(L"<b>"), std::wstring::npos);
    // The description is shortened.
    EXPECT_EQ(page.find(std::wstring(kDamageDescriptionLength, L'z')), std::wstring::npos);
    EXPECT_TRUE(HoldsNoRawControls(page));
    EXPECT_NE(page.find(EscapeForDamageReport(GetStringByKey(L"IDSX_DAMAGE_REPORT_AT_START"))),
              std::wstring::npos);
}

// The message names the file; the report lies in the user's cache folder, or the message shows alone.
TEST(DamageReport, TheUserIsToldAndTheReportGoesToTheCacheFolder) {
    const std::string folder = MakeTestFolder("damage-message");
    const std::string cache = MakeTestFolder("damage-cache");
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    const std::string path =
        WriteTestFile(folder + "/cut.ckdx", "<Document>\n  <FileCoherence>1</FileCoherence>\n");
    const std::wstring sentence =
        ReplaceAllInString(GetStringByKey(L"IDSX_BAD_FILE_PARSING"), L"{FILE}", Wide(path));
    struct Case {
        const char* name;
        std::wstring damage;
        std::wstring message;
    } const cases[] = {
        {"cut short", L"", sentence},
        {"a described element", L"<Colu\u2026",
         ReplaceAllInString(
             ReplaceAllInString(GetStringByKey(L"IDSX_BAD_TAG_FILE_PARSING"), L"{TAG}", L"<Colu\u2026"),
             L"{FILE}", Wide(path))},
        {"a description that does not print", std::wstring(L"<\x01\x02\0\x7f", 5), sentence},
        {"a long description", std::wstring(400, L'a'), sentence},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StScriptMessageBoxes boxes;
        const std::wstring report = ReportDamagedDocument(Wide(path), c.damage);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kMessage);
        EXPECT_EQ(boxes.Requests()[0].message, c.message);
        ASSERT_FALSE(report.empty());
        EXPECT_EQ(0u, report.find(Wide(cache + "/DatrionPro/DamageReport-")));
        const std::string text = ReadTestFile(WideToUTF8String(report));
        EXPECT_NE(text.find("&lt;FileCoherence&gt;1&lt;/FileCoherence&gt;"), std::string::npos);
        EXPECT_LT(text.size(), 8000u);
    }

    // A cache folder that cannot be made: no report, the same message, and why no report was kept.
    const std::string blocked = WriteTestFile(folder + "/not-a-folder", "x");
    setenv("XDG_CACHE_HOME", blocked.c_str(), 1);
    StScriptMessageBoxes boxes;
    EXPECT_TRUE(ReportDamagedDocument(Wide(path), L"").empty());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message.rfind(sentence, 0), 0u);
    EXPECT_NE(boxes.Requests()[0].message.find(DescribeWriteError(ENOTDIR)), std::wstring::npos);
    unsetenv("XDG_CACHE_HOME");
}

// A damaged line the reader kept is found in the file as given: its number and where it begins,
// counted here in the bytes written (all ASCII, so a byte is a character). The line alone on its line
// wins over an earlier line that only holds it; a line shared with a tag is found; CR LF and gzip
// files are read as the open command reads them; a line the file does not hold, or a blank one, is
// not found.
TEST(DamageReport, TheDamagedLineIsFoundWithItsNumberAndPlace) {
    const std::string folder = MakeTestFolder("DamageReportLines");
    const struct {
        const char* name;
        std::string text;
        std::wstring line;
        bool gzip;
        uint64_t number; // 0: not found
        std::string startsWith;
    } rows[] = {
        {"alone", "<Document>\n<ColumnCells>\n1\n2x\n3\n</ColumnCells>\n", L"2x", false, 4, "2x"},
        {"blanks around", "<A>\n  1.5e3 junk \t\n</A>\n", L"1.5e3 junk", false, 2, "  1.5e3"},
        {"held earlier, alone later", "<Name>run 2x b</Name>\n<ColumnCells>\n2x\n", L"2x", false, 3, "2x"},
        {"shared with a tag", "<Doc>\n<ColumnCells>9q\n</ColumnCells>\n", L"9q", false, 2, "<ColumnCells>9q"},
        {"CR LF", "<Doc>\r\n<ColumnCells>\r\n7\r\n3.4%B~\r\n", L"3.4%B~", false, 4, "3.4%B~"},
        {"gzip", "<Doc>\n<ColumnCells>\n7\n8\n3.4%B~\n", L"3.4%B~", true, 5, "3.4%B~"},
        {"last line without its end", "<A>\n1\nzz", L"zz", false, 3, "zz"},
        {"not in the file", "<A>\n1\n2\n", L"5y", false, 0, ""},
        {"blank", "<A>\n\n \n", L"  ", false, 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = folder + "/" + row.name + ".ckdx";
        if (row.gzip)
            WriteGzip(path, row.text);
        else
            WriteTestFile(path, row.text);
        uint64_t number = 0, at = 0;
        EXPECT_EQ(FindDamagedLineInFile(UTF8ToWideString(path), row.line, &number, &at), row.number != 0);
        if (row.number == 0)
            continue;
        EXPECT_EQ(number, row.number);
        EXPECT_EQ(row.text.compare(at, std::string(row.startsWith).size(), row.startsWith), 0) << at;
    }
    uint64_t number = 0, at = 0;
    EXPECT_FALSE(FindDamagedLineInFile(UTF8ToWideString(folder + "/none.ckdx"), L"2x", &number, &at));

    // The message quotes the line as it shows: what does not print as U+FFFD; a line the file does
    // not hold gives the message without a line.
    const std::string cache = MakeTestFolder("damage-line-cache");
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    const std::wstring path = Wide(WriteTestFile(folder + "/controls.ckdx", "<A>\n<C>\n1\n4\x01\x7f%\n"));
    const std::wstring tag =
        ReplaceAllInString(GetStringByKey(L"IDSX_BAD_TAG_FILE_PARSING"), L"{TAG}", L"<C>");
    for (const auto& [line, message] :
         {std::pair<std::wstring, std::wstring>{
              L"4\x01\x7f%",
              ReplaceAllInString(
                  ReplaceAllInString(ReplaceAllInString(GetStringByKey(L"IDSX_BAD_TAG_FILE_PARSING_AT_LINE"),
                                                        L"{TAG}", L"<C>"),
                                     L"{LINE}", L"4"),
                  L"{TEXT}", L"\u20684\ufffd\ufffd%\u2069")},
          {L"5\x01", tag}}) {
        StScriptMessageBoxes boxes;
        ReportDamagedDocument(path, L"<C>", kDamageAtEnd, line);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, ReplaceAllInString(message, L"{FILE}", path));
    }
    unsetenv("XDG_CACHE_HOME");
}
