// The compact store of a table copy's cells gives back every cell as it was added, row by row (the
// cells left alone at a row's end dropped, those within it kept), and the copy's text built as UTF-8
// pieces is the program's own conversion of the same wide text, with the wide text's length and digest.
#include "core/GTextUtils_Convert.h"
#include "page/table/GTableCopyText.h"
#include "page/table/STableClipCells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Cell = STableClipCell;

STableClipCell Make(Cell::Kind kind, int8_t struck, double value, const wchar_t* text = L"") {
    STableClipCell cell;
    cell.m_kind = kind;
    cell.m_struck = struck;
    cell.m_value = value;
    cell.m_text = text;
    return cell;
}

std::string Describe(const STableClipCell& cell) {
    return std::to_string(cell.m_kind) + "/" + std::to_string(cell.m_struck) + "/" +
           (std::isnan(cell.m_value) ? std::string("nan") : std::to_string(cell.m_value)) + "/" +
           WideToUTF8String(cell.m_text);
}

TEST(TableClipCells, GivesBackEveryCellAsAddedRowByRow) {
    const STableClipCell none;
    const std::vector<std::vector<STableClipCell>> rows = {
        {Make(Cell::kNumber, 0, 1.5), Make(Cell::kText, 0, 0, L"two\u00e9"), Make(Cell::kBlank, 1, 0)},
        {Make(Cell::kNumber, 1, -0.0), Make(Cell::kNumber, 0, std::nan("")), Make(Cell::kNumber, -1, 3)},
        // Cells left alone within the row stay; those at its end go.
        {none, Make(Cell::kText, -1, 0, L"x"), none, none},
        {},
        {none, none},
        {Make(Cell::kNumber, 0, 1e300, L"1e300"), none, Make(Cell::kText, 1, 0, L"")},
        {Make(Cell::kNumber, 0, 7), Make(Cell::kNumber, 0, 8), Make(Cell::kNumber, 0, 9)},
    };
    const std::vector<size_t> widths = {3, 3, 2, 0, 0, 3, 3};
    STableClipCells cells;
    for (const auto& row : rows) {
        for (const STableClipCell& cell : row)
            cells.AddCell(cell);
        cells.EndRow();
    }
    ASSERT_EQ(cells.GetRowCount(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(cells.GetWidth(r), widths[r]) << "row " << r;
        for (size_t c = 0; c < widths[r]; ++c)
            EXPECT_EQ(Describe(cells.GetCell(r, c)), Describe(rows[r][c])) << "row " << r << " column " << c;
        EXPECT_EQ(cells.GetCell(r, widths[r]).m_kind, Cell::kNone) << "past the row's end";
    }
    EXPECT_EQ(cells.GetWidth(rows.size()), 0u);
    EXPECT_TRUE(cells.HoldsAnyCell());
}

TEST(TableClipCells, HoldsAnyCellOnlyForWhatAPasteWrites) {
    const struct {
        const char* what;
        STableClipCell cell;
        bool holds;
    } cases[] = {
        {"a number", Make(Cell::kNumber, 0, 2), true},
        {"a text", Make(Cell::kText, 0, 0), true},
        {"a blank", Make(Cell::kBlank, 0, 0), true},
        {"a struck-out empty cell", Make(Cell::kNumber, 1, std::nan("")), true},
        {"an empty cell", Make(Cell::kNumber, 0, std::nan("")), false},
        {"a cell left alone", STableClipCell(), false},
    };
    for (const auto& c : cases) {
        STableClipCells cells;
        cells.AddCell(Make(Cell::kNumber, 0, std::nan("")));
        cells.AddCell(c.cell);
        cells.EndRow();
        EXPECT_EQ(cells.HoldsAnyCell(), c.holds) << c.what;
    }
}

// Pieces of text of every width of character, past the first piece's size, so that characters fall
// across the pieces' ends; a surrogate and a value past U+10FFFF as the conversion writes them.
TEST(TableCopyText, UTF8InPiecesIsTheConversionOfTheWideText) {
    const std::wstring pieces[] = {L"0.25",
                                   L"\t",
                                   L"caf\u00e9",
                                   L"\u20ac",
                                   L"\U0001F600",
                                   L"\n",
                                   std::wstring(1, wchar_t(0xD800)),
                                   std::wstring(1, wchar_t(0x110000))};
    GTableCopyText utf8(false), wide(true);
    std::wstring whole;
    for (size_t i = 0; whole.size() < 3 * GTableCopyText::kFirstPiece; ++i) {
        const std::wstring& piece = pieces[(i * 7) % std::size(pieces)];
        utf8.Append(piece);
        wide.Append(piece);
        whole += piece;
    }
    EXPECT_EQ(utf8.GetLength(), whole.size());
    EXPECT_EQ(utf8.GetDigest(), STableClipCells::DigestOf(whole));
    EXPECT_EQ(wide.GetDigest(), STableClipCells::DigestOf(whole));
    EXPECT_TRUE(utf8.TakeUTF8() == WideToUTF8String(whole));
    EXPECT_TRUE(wide.TakeWide() == whole);
    EXPECT_EQ(GTableCopyText(false).TakeUTF8(), "");
}

// A paste knows the copy's text as the clipboard holds it, UTF-8, as it knows it as wide text; text
// that is not strict UTF-8, or another text of the same length, is not the copy's.
TEST(TableClipCells, KnowsTheTextItWentOutWithAsUTF8) {
    const std::wstring sent = L"1.5\tcaf\u00e9\n\u20ac\t\U0001F600\n-2";
    STableClipCells cells;
    cells.SetText(sent);
    const std::string utf8 = WideToUTF8String(sent);
    EXPECT_TRUE(cells.WentOutWithUTF8(utf8));
    const struct {
        const char* what;
        std::string text;
    } others[] = {
        {"another text as long", WideToUTF8String(L"1.6\tcaf\u00e9\n\u20ac\t\U0001F600\n-2")},
        {"the text cut short", utf8.substr(0, utf8.size() - 1)},
        {"a character's bytes cut short", utf8.substr(0, 8) + utf8.substr(9)},
        {"an overlong form", "1.5\t\xC1\xA9"},
        {"a surrogate", "1.5\t\xED\xA0\x80"},
        {"past U+10FFFF", "1.5\t\xF4\x90\x80\x80"},
        {"a lone continuation byte", std::string("\x80") + utf8.substr(1)},
    };
    for (const auto& other : others)
        EXPECT_FALSE(cells.WentOutWithUTF8(other.text)) << other.what;
}

} // namespace
