// The data table's clipboard text: the selected block copied as tab-separated lines, and
// tab-separated text pasted into the table's columns from the selection on, with new columns (and a
// new data set when a line runs out of columns before any field was written) for wider text.
#include "page/table/GUITable.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/OSClipboard.h"
#include "page/GPageHost.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Padding cells new columns may need before a paste is refused: beyond this and beyond a multiple of
// the text's own size, a short text could make the program fill memory with blank rows.
constexpr double kPaddingCellsAllowed = 1.0e7;
constexpr double kPaddingCellsPerCharacter = 64.0;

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

// The lines of the text with line ends normalised; the three header lines of an export passed over.
std::vector<std::wstring> DataLines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::wistringstream stream(OSNormalizeLineEndings(text));
    std::wstring line;
    while (ReadLineFromStream(stream, line)) {
        line.erase(
            std::remove_if(line.begin(), line.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }),
            line.end());
        lines.push_back(line);
    }
    if (!lines.empty() && (lines[0] == GetStringByKey(L"IDSX_NW_TABBED_TEXT_HEADER") ||
                           lines[0] == GetStringByKey(L"IDSX_QP_TABBED_TEXT_HEADER")))
        lines.erase(lines.begin(), lines.begin() + std::min<size_t>(3, lines.size()));
    return lines;
}

void AddOnce(std::vector<uint32_t>& ids, uint32_t id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

} // namespace

std::wstring GUITable::GetSelectedTabText() {
    auto* self = const_cast<GUITable*>(this);
    const bool selectedAll = !m_selection.m_AnyRows || m_selection.m_Columns.empty();
    const STableCellSelection kept = m_selection;
    if (selectedAll) {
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
        self->m_selection = all;
    }
    std::wstring text;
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
    if (first >= 0 && last >= first && !block.empty()) {
        std::vector<SColumnDisplayFormat> formats;
        for (GColumn* column : block) {
            formats.push_back(column->GetDisplayFormat());
            formats.back().m_numberStyle = 0;
        }
        std::wstring cellText;
        for (int64_t row = first; row <= last; ++row) {
            const uint32_t r = static_cast<uint32_t>(row);
            for (size_t c = 0; c < block.size(); ++c) {
                const GColumn* column = block[c];
                if (IsCellSelected(r, column->GetID()) && column->IsCellValid(r)) {
                    double value = 0.0;
                    if (column->IsTextCell(r)) {
                        text += column->GetCellTextAt(r);
                    } else if (column->GetValue(r, value, false) && !std::isnan(value)) {
                        cellText.clear();
                        FormatColumnValueTextFullPrecision(value, &cellText, formats[c]);
                        text += cellText;
                    }
                }
                if (c + 1 < block.size())
                    text += L'\t';
            }
            if (row < last)
                text += L'\n';
        }
    }
    if (selectedAll)
        self->m_selection = kept.m_AnyRows ? kept : STableCellSelection();
    return text;
}

bool HoldsCells(const std::wstring& text) {
    return text.find_first_not_of(L"\t\n") != std::wstring::npos;
}

bool GUITable::DoEditCopy() {
    const std::wstring text = GetSelectedTabText();
    if (!HoldsCells(text))
        return false;
    return OSTextDataToClipboard(text, true);
}

bool GUITable::DoEditPaste(bool restrictToEditable) {
    std::wstring text;
    if (!OSTextDataFromClipboard(text))
        return false;
    return PasteClipData(text, restrictToEditable);
}

bool GUITable::PasteClipData(const std::wstring& text, bool restrictToEditable) {
    // The block starts at the selected cell, also when that cell lies below the column's data.
    uint32_t anchorRow = 0, anchorColumn = 0;
    GetPasteAnchor(anchorRow, anchorColumn, true);
    const std::vector<std::wstring> lines = DataLines(text);

    // Every line starts at the anchor column; the fields past the last shown column make new columns,
    // which start with blank rows down to the line's row. Bound those rows before anything changes.
    size_t columnsFromAnchor = 0;
    {
        const std::vector<uint32_t> visible = GetVisibleColumnIDs();
        const auto at = std::find(visible.begin(), visible.end(), anchorColumn);
        columnsFromAnchor = static_cast<size_t>(visible.end() - at);
    }
    double padding = 0.0;
    size_t widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Only fields past both the shown columns and the columns already made pad new columns.
        const size_t fields = SplitFields(lines[i]).size();
        const size_t covered = std::max(widest, columnsFromAnchor);
        if (fields > covered)
            padding += static_cast<double>(fields - covered) *
                       (static_cast<double>(anchorRow) + static_cast<double>(i));
        widest = std::max(widest, fields);
    }
    if (padding >
        std::max(kPaddingCellsAllowed, kPaddingCellsPerCharacter * static_cast<double>(text.size()))) {
        MessageBox(GetStringByKey(L"IDSX_TABLE_PASTE_TOO_LARGE"));
        return false;
    }

    // Every field falling on a calculated or protected column: nothing would be pasted. Say why
    // rather than record a step that changes nothing.
    if (restrictToEditable && !lines.empty() && !AnyFieldPastes(lines, anchorColumn)) {
        MessageBox(GetStringByKey(L"IDSX_TABLE_PASTE_NOT_EDITABLE"));
        return true;
    }

    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_TABLETEXTEDITPASTE", true);
    if (IsLocalEditActive())
        EndLocalEdit(true);

    std::vector<uint32_t> changed;
    std::vector<uint32_t> columnsChanged;
    uint32_t row = anchorRow;
    GDataWorld* world = GetGraphDataWorld();
    for (const std::wstring& line : lines) {
        uint32_t columnID = anchorColumn;
        GDataSet* receiving = nullptr;
        for (const std::wstring& field : SplitFields(line)) {
            GColumn* column = ColumnOf(columnID);
            if (column == nullptr) {
                if (receiving == nullptr && world != nullptr) {
                    receiving = world->CreateDataSet(world->MakeUniqueDataSetName(std::wstring()));
                    if (receiving != nullptr)
                        AddOnce(changed, receiving->GetID());
                }
                column = receiving != nullptr ? receiving->CreateDefaultColumn() : nullptr;
                if (column == nullptr)
                    continue;
                m_columnIDs.push_back(column->GetID());
                column->AddListener(GetID());
                receiving->AddListener(GetID());
                for (uint32_t i = 0; i < row; ++i)
                    column->AppendText(std::wstring());
                AddOnce(changed, column->GetID());
                AddOnce(columnsChanged, column->GetID());
            }
            if (!restrictToEditable || (column->m_bUserEditable && !column->m_bProtected)) {
                receiving = dynamic_cast<GDataSet*>(column->GetParent());
                double value = 0.0;
                if (StringToDoubleWithDecimalPoint(field, &value))
                    column->SetValue(row, value);
                else
                    column->SetText(row, field == L" " ? std::wstring() : field);
                AddOnce(changed, column->GetID());
                AddOnce(columnsChanged, column->GetID());
            }
            columnID = GetNextColumnID(column->GetID());
        }
        // Without an anchor column the first line's new columns take the lines after it.
        if (anchorColumn == 0 && !columnsChanged.empty())
            anchorColumn = columnsChanged.front();
        ++row;
    }

    if (changed.empty()) {
        // Nothing changed: no step to undo.
        if (GPageHost* host = GetPageHost())
            host->DiscardUndoStepIfUnchanged();
    }
    STableCellSelection selection = m_selection;
    for (uint32_t id : columnsChanged) {
        SColumnSelection run;
        run.m_ColumnID = id;
        run.m_Starts.push_back(anchorRow);
        run.m_Ends.push_back(row > anchorRow ? row - 1 : anchorRow);
        selection.m_Columns.push_back(run);
    }
    selection.m_AnyRows = true;
    SetSelection(selection, 0);
    for (uint32_t id : changed) {
        if (GStdObject* object = GetObjectByID(id))
            object->Broadcast(kMsgColumnDataChanged, object);
    }
    if (IsLocalEditActive())
        EndLocalEdit(true);
    Redraw();
    return true;
}

bool GUITable::AnyFieldPastes(const std::vector<std::wstring>& lines, uint32_t anchorColumn) const {
    for (const std::wstring& line : lines) {
        uint32_t columnID = anchorColumn;
        for (size_t field = SplitFields(line).size(); field > 0; --field) {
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
