// The data table's clipboard: the selected block copied as tab-separated lines (and kept as cells, so
// that a paste within the program gives them back exactly, until the table that copied them goes), and
// pasted text read into cells for the paste (GUITable_Paste.cpp writes them).
#include "page/table/GUITable.h"

#include "core/GAppContext.h"
#include "core/GLongWork.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/OSClipboard.h"
#include "page/table/GTableCopyText.h"
#include "page/table/GTablePasteRun.h"
#include "page/table/STableClipCells.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <locale>
#include <string_view>

namespace {

// The fields of one line: empty fields become one blank, and an empty field at the end ends the line.
std::vector<std::wstring> SplitFields(std::wstring line) {
    std::vector<std::wstring> fields;
    if (line.empty())
        return fields;
    for (size_t at = line.find(L"\t\t"); at != std::wstring::npos; at = line.find(L"\t\t"))
        line.replace(at, 2, L"\t \t");
    if (line[0] == L'\t')
        line.insert(line.begin(), L' ');
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find(L'\t', start);
        std::wstring field = line.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start);
        if (field.empty())
            break;
        fields.push_back(std::move(field));
        if (tab == std::wstring::npos)
            break;
        start = tab + 1;
    }
    return fields;
}

// The user's digit-group separator, or 0 under a locale that writes numbers without groups.
wchar_t DigitGroupSeparator() {
    const auto& numpunct = std::use_facet<std::numpunct<wchar_t>>(GetAppLocale());
    const std::string grouping = numpunct.grouping();
    if (grouping.empty() || grouping[0] <= 0 || grouping[0] == CHAR_MAX)
        return 0;
    return numpunct.thousands_sep();
}

// What a quick look over pasted text (UTF-8) tells before it is read: at most how many lines and
// fields it holds, and its length in characters.
struct STextCounts {
    uint64_t lines = 0;
    uint64_t fields = 0;
    size_t characters = 0;
};

STextCounts CountText(std::string_view text) {
    STextCounts counts;
    uint64_t tabs = 0, ends = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        tabs += c == '\t' ? 1 : 0;
        ends += c == '\n' || (c == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')) ? 1 : 0;
        counts.characters += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
    }
    counts.lines = ends + 1;
    counts.fields = tabs + counts.lines;
    return counts;
}

// The text's lines, one at a time: a line ends at a line feed, at a carriage return and at the two
// together; two carriage returns together end one line, as do both before a line feed. A line end
// at the text's end ends its last line and starts no other.
class STextLines {
public:
    explicit STextLines(std::string_view text) : fText(text) {}
    bool Next(std::string_view& line) {
        if (fAt >= fText.size())
            return false;
        const size_t end = fText.find_first_of("\r\n", fAt);
        if (end == std::string_view::npos) {
            line = fText.substr(fAt);
            fAt = fText.size();
            return true;
        }
        line = fText.substr(fAt, end - fAt);
        fAt = end + 1;
        if (fText[end] == '\r') {
            if (fAt < fText.size() && fText[fAt] == '\r')
                ++fAt;
            if (fAt < fText.size() && fText[fAt] == '\n')
                ++fAt;
        }
        return true;
    }

private:
    std::string_view fText;
    size_t fAt = 0;
};

// The cells of the last copy made in this program, with the text it put on the clipboard, and the
// table that made them: they go with it. Never destroyed, so that a table that goes after the static
// objects at exit still finds it.
struct SKeptCopy {
    STableClipCells cells;
    uint32_t tableID = 0;
};
SKeptCopy& LastCopy() {
    static SKeptCopy* const kept = new SKeptCopy;
    return *kept;
}

// The text's cells: numbers (with the preferences' decimal point) as numbers, every other field as
// text, an empty field as an empty text; the three header lines of an export passed over. The run
// goes on between the lines.
STableClipCells CellsOfText(std::string_view text, const STextCounts& counts, GTablePasteRun& run) {
    STableClipCells cells;
    cells.Reserve(static_cast<size_t>(counts.fields));
    cells.m_textLength = counts.characters;
    STextLines lines(text);
    std::string_view line;
    uint64_t at = 0;
    size_t headerLines = 0;
    while (lines.Next(line)) {
        run.Read(at++);
        const std::wstring wide = UTF8ToWideString(std::string(line));
        if (at == 1 && (wide == GetStringByKey(L"IDSX_NW_TABBED_TEXT_HEADER") ||
                        wide == GetStringByKey(L"IDSX_QP_TABBED_TEXT_HEADER")))
            headerLines = 3;
        if (headerLines > 0) {
            --headerLines;
            continue;
        }
        for (const std::wstring& field : SplitFields(wide)) {
            STableClipCell cell;
            if (ReadColumnNumber(field, cell.m_value)) {
                // The number as written, for the message when the column keeps it otherwise.
                cell.m_kind = STableClipCell::kNumber;
                if (IsBeyondColumnRange(cell.m_value))
                    cell.m_text = field;
            } else {
                cell.m_kind = STableClipCell::kText;
                if (field != L" ")
                    cell.m_text = field;
            }
            cells.AddCell(cell);
        }
        cells.EndRow();
    }
    return cells;
}

} // namespace

std::wstring GUITable::GetSelectedTabText() {
    GTableCopyText text(true);
    CopySelectedCells(nullptr, text);
    return text.TakeWide();
}

STableCellSelection GUITable::WholeTableSelection() const {
    STableCellSelection all;
    for (uint32_t id : GetVisibleColumnIDs()) {
        const GColumn* column = ColumnOf(id);
        SColumnSelection whole;
        whole.m_ColumnID = id;
        whole.m_Starts.push_back(0);
        whole.m_Ends.push_back(static_cast<uint32_t>(column->GetNumRows()) - 1u);
        all.m_Columns.push_back(whole);
    }
    all.m_AnyRows = true;
    return all;
}

void GUITable::CopySelectedCells(STableClipCells* cells, GTableCopyText& text) {
    const bool selectedAll = !m_selection.m_AnyRows || m_selection.m_Columns.empty();
    const STableCellSelection kept = m_selection;
    if (selectedAll)
        m_selection = WholeTableSelection();
    const int64_t first = GetFirstSelectedRow(), last = GetLastSelectedRow();
    std::vector<GColumn*> block;
    size_t begin = m_columnIDs.size(), end = 0;
    for (size_t i = 0; i < m_columnIDs.size(); ++i) {
        if (IsColumnInSelection(m_columnIDs[i])) {
            begin = std::min(begin, i);
            end = i + 1;
        }
    }
    for (size_t i = begin; i < end; ++i) {
        if (GColumn* column = ColumnOf(m_columnIDs[i]))
            block.push_back(column);
    }
    if (cells != nullptr)
        *cells = STableClipCells();
    if (first >= 0 && last >= first && !block.empty()) {
        std::vector<SColumnDisplayFormat> formats;
        bool whole = first == 0;
        for (GColumn* column : block) {
            formats.push_back(column->GetDisplayFormat());
            formats.back().m_numberStyle = 0;
            whole = whole && IsWholeColumnInSelection(column->GetID());
        }
        if (cells != nullptr)
            cells->Reserve(static_cast<size_t>(last - first + 1) * block.size());
        std::wstring cellText;
        // Numbers go out without the digit groups the table shows ("1234,5" for "1.234,5"), so that
        // the text reads back as the same numbers, here once the kept cells have gone and in other
        // programs, under every locale.
        const wchar_t groupSeparator = DigitGroupSeparator();
        // On a worker, its progress and Cancel.
        GLongWork::Progress* progress = GLongWork::Current();
        if (progress != nullptr)
            progress->SetTotal(static_cast<uint64_t>(last - first + 1));
        for (int64_t row = first; row <= last; ++row) {
            const uint32_t r = static_cast<uint32_t>(row);
            if (progress != nullptr && (row - first) % 4096 == 0) {
                progress->CheckCancelled();
                progress->SetDone(static_cast<uint64_t>(row - first));
            }
            for (size_t c = 0; c < block.size(); ++c) {
                const GColumn* column = block[c];
                const bool selected = IsCellSelected(r, column->GetID()) && r < column->GetNumRows();
                double value = 0.0;
                const bool isText = selected && column->IsTextCell(r);
                const bool isNumber = selected && !isText && column->GetValue(r, value, false);
                // Other programs get the valid cells; blanks and struck-out cells are empty fields.
                if (selected && column->IsCellValid(r)) {
                    if (isText) {
                        text.Append(column->GetCellTextAt(r));
                    } else if (isNumber && !std::isnan(value)) {
                        cellText.clear();
                        FormatColumnValueTextFullPrecision(value, &cellText, formats[c]);
                        if (groupSeparator != 0 && cellText.find(groupSeparator) != std::wstring::npos)
                            cellText = WithoutDigitGroups(cellText);
                        text.Append(cellText);
                    }
                }
                if (cells != nullptr) {
                    // An unselected cell is left alone by the paste.
                    STableClipCell cell;
                    if (selected) {
                        const int32_t status = column->GetCellStatus(r);
                        if (status == 2) {
                            cell.m_kind = STableClipCell::kBlank;
                        } else if (isText) {
                            cell.m_kind = STableClipCell::kText;
                            cell.m_text = column->GetCellTextAt(r);
                        } else {
                            cell.m_kind = STableClipCell::kNumber;
                            cell.m_value = isNumber ? value : std::nan("");
                        }
                        cell.m_struck = status == 3 ? 1 : 0;
                    }
                    cells->AddCell(cell);
                }
                if (c + 1 < block.size())
                    text.Append(L'\t');
            }
            if (cells != nullptr)
                cells->EndRow();
            if (row < last)
                text.Append(L'\n');
        }
        if (cells != nullptr && whole) {
            for (const GColumn* column : block)
                cells->m_wholeLengths.push_back(static_cast<uint32_t>(column->GetNumRows()));
        }
    }
    if (cells != nullptr) {
        cells->m_textLength = text.GetLength();
        cells->m_textDigest = text.GetDigest();
    }
    if (selectedAll)
        m_selection = kept.m_AnyRows ? kept : STableCellSelection();
}

bool HoldsCells(const std::wstring& text) {
    return text.find_first_not_of(L"\t\n") != std::wstring::npos;
}

bool GUITable::DoEditCopy() {
    // The text and cells are built on a worker, which reads the columns in place (nothing changes
    // them while the work runs); the clipboard takes them once whole, and nothing after a Cancel.
    // A copy without a selection copies the whole table: the selection the worker reads is set
    // here, where the table is drawn, and given back after.
    STableClipCells cells;
    std::string text;
    const STableCellSelection kept = m_selection;
    if (!m_selection.m_AnyRows || m_selection.m_Columns.empty())
        m_selection = WholeTableSelection();
    // Rows without numbers (grown below the data) are nothing to copy; blank cells alone copy as tabs
    // and line feeds, and the program still pastes them back as blanks.
    bool anyCell = false;
    const GLongWork::Outcome outcome =
        GLongWork::Run(GetStringByKey(L"IDSX_LONG_WORK_COPYING"), [&](GLongWork::Progress&) {
            try {
                // The text as UTF-8, as the clipboard keeps it: never whole as wide characters.
                GTableCopyText built(false);
                CopySelectedCells(&cells, built);
                text = built.TakeUTF8();
            } catch (const GLongWork::Cancelled&) {
                // What was built goes here, not on the waiting thread.
                cells = STableClipCells();
                std::string().swap(text);
                throw;
            }
            anyCell = cells.HoldsAnyCell();
        });
    m_selection = kept;
    if (outcome == GLongWork::Outcome::kFailed)
        MessageBox(GetStringByKey(L"IDSX_LONG_WORK_FAILED"));
    if (outcome != GLongWork::Outcome::kCompleted || !anyCell)
        return false;
    if (!OSTextUTF8ToClipboard(std::move(text), true))
        return false;
    LastCopy().cells = std::move(cells);
    LastCopy().tableID = GetID();
    return true;
}

void GUITable::ForgetOwnCopy() {
    if (LastCopy().tableID == GetID())
        LastCopy() = SKeptCopy();
}

bool GUITable::DoEditPaste(bool restrictToEditable) {
    // The clipboard's text is read as the UTF-8 it holds (never whole as wide characters); while it
    // holds this program's last copy, the copy's cells are pasted.
    std::string utf8;
    if (!OSTextUTF8FromClipboard(utf8))
        return false;
    return PasteUTF8(std::move(utf8), restrictToEditable);
}

bool GUITable::PasteUTF8(std::string text, bool restrictToEditable) {
    if (LastCopy().cells.GetRowCount() != 0 && LastCopy().cells.WentOutWithUTF8(text)) {
        std::string().swap(text);
        return PasteCells(LastCopy().cells, restrictToEditable);
    }
    return PasteText(std::move(text), restrictToEditable);
}

bool GUITable::PasteClipData(const std::wstring& text, bool restrictToEditable) {
    return PasteUTF8(WideToUTF8String(text), restrictToEditable);
}

bool GUITable::PasteText(std::string text, bool restrictToEditable) {
    // Read and written in one run: a Cancel while the text is read pastes nothing and leaves no step;
    // once the cells are written the command takes the paste's step back. The paste is handled
    // either way (the page pastes nothing in its place).
    const STextCounts counts = CountText(text);
    bool failed = false;
    {
        GTablePasteRun run(counts.lines, true);
        STableClipCells cells;
        try {
            cells = CellsOfText(text, counts, run);
        } catch (const GLongWork::Cancelled&) {
            return true;
        } catch (const std::exception& e) {
            GTRACE(L"Reading the pasted text failed: " + UTF8ToWideString(e.what()));
            failed = true;
        }
        if (!failed) {
            std::string().swap(text);
            return PasteCells(cells, restrictToEditable, &run);
        }
    }
    GLongWork::NoteStopped(GLongWork::Outcome::kFailed);
    MessageBox(GetStringByKey(L"IDSX_LONG_WORK_FAILED"));
    return true;
}

bool GUITable::AnyFieldPastes(const STableClipCells& cells, uint32_t anchorColumn) const {
    for (size_t line = 0; line < cells.GetRowCount(); ++line) {
        uint32_t columnID = anchorColumn;
        for (size_t field = cells.GetWidth(line); field > 0; --field) {
            const GColumn* column = ColumnOf(columnID);
            if (column == nullptr || (column->m_bUserEditable && !column->m_bProtected))
                return true; // a new column, or one that takes typed values
            columnID = GetNextColumnID(column->GetID());
        }
    }
    return false;
}

uint32_t GUITable::GetNextColumnID(uint32_t columnID) const {
    const std::vector<uint32_t> visible = GetVisibleColumnIDs();
    const auto at = std::find(visible.begin(), visible.end(), columnID);
    if (at == visible.end() || at + 1 == visible.end())
        return 0;
    return *(at + 1);
}
