// The data table's paste: cells written into the table's columns from the paste anchor on, new
// columns (and a new data set when a line runs out of columns before any cell was written) for wider
// blocks, whole copied columns replacing whole selected ones, one undo step and one notice a column.
#include "page/table/GUITable.h"

#include "core/GLongWork.h"
#include "core/GLongWorkRows.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPageHost.h"
#include "page/table/GTablePasteRun.h"
#include "page/table/STableClipCells.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Padding cells new columns may need before a paste is refused: beyond this and beyond a multiple of
// the text's own size, a short text could make the program fill memory with blank rows.
constexpr double kPaddingCellsAllowed = 1.0e7;
constexpr double kPaddingCellsPerCharacter = 64.0;
// The lines read or written between two looks at the main loop.
constexpr uint64_t kLinesPerSlice = 256;

void AddOnce(std::vector<uint32_t>& ids, uint32_t id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

// The cell into the column; a pasted number the column keeps otherwise is told once the paste is done,
// the first one above the largest magnitude and the first one nearer zero than the smallest.
void WriteCell(GColumn& column, uint32_t row, const STableClipCell& cell, std::wstring told[2]) {
    switch (cell.m_kind) {
    case STableClipCell::kNone:
        return;
    case STableClipCell::kNumber:
        column.SetValue(row, KeepInColumnRange(cell.m_value));
        if (IsBeyondColumnRange(cell.m_value)) {
            std::wstring& first = told[std::fabs(cell.m_value) > 1.0 ? 0 : 1];
            if (first.empty())
                first = DescribeKeptInColumnRange(cell.m_text, cell.m_value);
        }
        break;
    case STableClipCell::kText:
        column.SetText(row, cell.m_text);
        break;
    case STableClipCell::kBlank:
        column.SetText(row, std::wstring());
        column.BlankRows(row, row);
        return;
    }
    if (cell.m_struck >= 0 && (column.GetCellStatus(row) == 3) != (cell.m_struck == 1))
        column.StrikeThroughOrRestoreRows(row, row, cell.m_struck == 1, false);
}

} // namespace

GTablePasteRun::GTablePasteRun(uint64_t lines, bool reading) {
    if (lines < GLongWorkRows::kAtOnceRows)
        return;
    GPageHost* host = GetPageHost();
    if (host == nullptr || !host->TakesBackCancelledSteps())
        fWhole.emplace();
    fRead = reading ? lines : 0;
    fSlices.emplace(GetStringByKey(L"IDSX_LONG_WORK_PASTING"), fRead + lines);
}

void GTablePasteRun::Read(uint64_t line) {
    if (fSlices && line % kLinesPerSlice == 0)
        fSlices->Step(line);
}

void GTablePasteRun::StartWriting(uint64_t rows) {
    if (fSlices)
        fSlices->SetTotal(fRead + rows);
}

void GTablePasteRun::Write(uint64_t row) {
    if (!fSlices || row % kLinesPerSlice != 0)
        return;
    try {
        fSlices->Step(fRead + row);
    } catch (const GLongWork::Cancelled&) {
        if (!fWhole)
            throw;
        // Stopped as the program quits: the rest is written at once.
        fSlices.reset();
    }
}

void GTablePasteRun::End() {
    fSlices.reset();
    fWhole.reset();
}

bool GUITable::PasteCells(const STableClipCells& cells, bool restrictToEditable, GTablePasteRun* given) {
    // The block starts at the selected cell, also when that cell lies below the column's data.
    uint32_t anchorRow = 0, anchorColumn = 0;
    GetPasteAnchor(anchorRow, anchorColumn, true);
    const size_t lines = cells.GetRowCount();
    std::optional<GTablePasteRun> own;
    GTablePasteRun& run = given != nullptr ? *given : own.emplace(lines, false);

    // Every line starts at the anchor column; the cells past the last shown column make new columns,
    // which start with blank rows down to the line's row. Bound those rows before anything changes.
    size_t columnsFromAnchor = 0;
    {
        const std::vector<uint32_t> visible = GetVisibleColumnIDs();
        const auto at = std::find(visible.begin(), visible.end(), anchorColumn);
        columnsFromAnchor = static_cast<size_t>(visible.end() - at);
    }
    double padding = 0.0;
    size_t widest = 0;
    for (size_t i = 0; i < lines; ++i) {
        // Only cells past both the shown columns and the columns already made pad new columns.
        const size_t fields = cells.GetWidth(i);
        const size_t covered = std::max(widest, columnsFromAnchor);
        if (fields > covered)
            padding += static_cast<double>(fields - covered) *
                       (static_cast<double>(anchorRow) + static_cast<double>(i));
        widest = std::max(widest, fields);
    }
    if (padding >
        std::max(kPaddingCellsAllowed, kPaddingCellsPerCharacter * static_cast<double>(cells.m_textLength))) {
        run.End();
        MessageBox(GetStringByKey(L"IDSX_TABLE_PASTE_TOO_LARGE"));
        return false;
    }

    // Every cell falling on a calculated or protected column: nothing would be pasted. Say why rather
    // than record a step that changes nothing.
    if (restrictToEditable && lines != 0 && !AnyFieldPastes(cells, anchorColumn)) {
        run.End();
        MessageBox(GetStringByKey(L"IDSX_TABLE_PASTE_NOT_EDITABLE"));
        return true;
    }

    // Whole copied columns pasted onto a whole selected column replace the columns they land on.
    const bool replaceWhole =
        !cells.m_wholeLengths.empty() && anchorRow == 0 && IsWholeColumnInSelection(anchorColumn);

    // The block starts at the edited cell and writes over it: the editor's text is not stored (after
    // a paste of several lines into it, it holds the lines run together). It closes before the step
    // is recorded, so that the document the step gives back (Undo, or a Cancel of the writing) has
    // no editor open over a cell it no longer edits.
    if (IsLocalEditActive())
        EndLocalEdit(false);
    RecordCellsStep(L"IDSX_TABLETEXTEDITPASTE");

    std::vector<uint32_t> changed;
    std::vector<uint32_t> columnsChanged;
    std::wstring told[2];
    std::vector<uint32_t> targets; // the column each copied column landed on
    uint32_t row = anchorRow;
    GDataWorld* world = GetGraphDataWorld();
    run.StartWriting(lines);
    for (size_t line = 0; line < lines; ++line) {
        try {
            run.Write(line);
        } catch (const GLongWork::Cancelled&) {
            // The command around the paste gives the document back as its step holds it.
            return true;
        }
        uint32_t columnID = anchorColumn;
        GDataSet* receiving = nullptr;
        const size_t width = cells.GetWidth(line);
        for (size_t c = 0; c < width; ++c) {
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
            if (c >= targets.size())
                targets.resize(c + 1, 0);
            if (targets[c] == 0)
                targets[c] = column->GetID();
            if (!restrictToEditable || (column->m_bUserEditable && !column->m_bProtected)) {
                receiving = dynamic_cast<GDataSet*>(column->GetParent());
                const STableClipCell cell = cells.GetCell(line, c);
                if (cell.m_kind != STableClipCell::kNone) {
                    WriteCell(*column, row, cell, told);
                    AddOnce(changed, column->GetID());
                    AddOnce(columnsChanged, column->GetID());
                }
            }
            columnID = GetNextColumnID(column->GetID());
        }
        // Without an anchor column the first line's new columns take the lines after it.
        if (anchorColumn == 0 && !columnsChanged.empty())
            anchorColumn = columnsChanged.front();
        ++row;
    }
    run.End();
    if (replaceWhole) {
        for (size_t c = 0; c < cells.m_wholeLengths.size() && c < targets.size(); ++c) {
            GColumn* column = ColumnOf(targets[c]);
            if (column == nullptr || column->GetNumRows() <= cells.m_wholeLengths[c] ||
                (restrictToEditable && (!column->m_bUserEditable || column->m_bProtected)))
                continue;
            column->DeleteRows(cells.m_wholeLengths[c], static_cast<uint32_t>(column->GetNumRows()) - 1u);
            AddOnce(changed, column->GetID());
            AddOnce(columnsChanged, column->GetID());
        }
    }

    if (changed.empty()) {
        // Nothing changed: no step to undo.
        if (GPageHost* host = GetPageHost())
            host->DiscardUndoStepIfUnchanged();
    }
    STableCellSelection selection = m_selection;
    for (uint32_t id : columnsChanged) {
        SColumnSelection pasted;
        pasted.m_ColumnID = id;
        pasted.m_Starts.push_back(anchorRow);
        pasted.m_Ends.push_back(row > anchorRow ? row - 1 : anchorRow);
        selection.m_Columns.push_back(pasted);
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
    for (const std::wstring& text : told)
        if (!text.empty())
            TellWhenTypingPauses(text);
    return true;
}
