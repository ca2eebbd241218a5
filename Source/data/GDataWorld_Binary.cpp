// The autosave's binary column file: the rows of the columns that no source computes, column by
// column, in the machine's byte order.

#include "data/GColumn.h"
#include "data/GDataWorld.h"

#include "core/GFileIO.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"

#include <vector>

namespace {

// Stores column rows as a run of blocks with no header or count: each block is the column's full
// name as 32-bit codes ending in a zero, then the cells as GColumn writes them.
// SaveColumnsAsBinaryData writes straight from the live columns. CopyColumnsForBinaryData and
// WriteBinaryColumns split the same job, so that the writing needs only the copied list.
// ReadColumnsFromBinaryData finds each column by its stored name, so the columns must exist before
// it runs.
const char* const kSourceFile = "GDataWorld";
constexpr double kDefaultProgressThreshold = 50000;

bool HasComputedRows(const GColumn* column) {
    return IsFromCalcColumnSource(column) || IsFromFFTSource(column) || IsFromHistogramSource(column);
}

} // namespace

bool GDataWorld::SaveColumnsAsBinaryData(FILE* file) const {
    const uint32_t total = GetTotalColumnPoints();
    const double threshold =
        GetStringNumberByKey(L"IDSX_NUM_POINTS_TO_DISPLAY_AUTOSAVE_MONITOR", kDefaultProgressThreshold);
    std::unique_ptr<GFileIOProgress> progress;
    // The bar needs strictly more points than the threshold: at 50000, a total of 50000 shows none
    // and 50001 does.
    if (total > threshold)
        progress = MakeFileIOProgress();
    uint32_t done = 0;
    if (progress) {
        progress->SetName(GetStringByKey(L"IDSX_AUTOSAVE_FILE_PROGRESS_BAR"));
        progress->ShowMonitor();
        progress->SetMaxValue(total);
        progress->OSUpdateMonitor();
    }

    // Stays false when no column qualifies, so a save that wrote no block reports failure.
    bool result = false;
    std::vector<uint32_t> name;
    for (uint32_t id : GetColumnIDs()) {
        GColumn* column = GetColumnFromID(id);
        if (!Assert(column != nullptr, kSourceFile, "SaveColumnsAsBinaryData", __LINE__, L""))
            continue;
        const size_t rows = column->GetNumRows();
        if (rows > 0 && !HasComputedRows(column)) {
            name.clear();
            // Each character takes four bytes whatever the width of wchar_t: "AB" becomes 65, 66,
            // 0, which is 12 bytes. The zero is the only mark between name and cells.
            for (wchar_t c : column->GetFullName())
                name.push_back(static_cast<uint32_t>(c));
            name.push_back(0);
            if (std::fwrite(name.data(), sizeof(uint32_t), name.size(), file) != name.size())
                return false;
            result = column->WriteCellsBinary(file);
            if (!result)
                break;
        }
        if (progress) {
            // Rows of skipped columns count too, so the bar also moves on past computed columns.
            done += static_cast<uint32_t>(rows);
            progress->SetValue(done);
            progress->OSUpdateMonitor();
        }
    }
    return result;
}

GDataWorld::BinaryColumns GDataWorld::CopyColumnsForBinaryData() const {
    BinaryColumns columns;
    for (uint32_t id : GetColumnIDs()) {
        GColumn* column = GetColumnFromID(id);
        if (!Assert(column != nullptr, kSourceFile, "CopyColumnsForBinaryData", __LINE__, L""))
            continue;
        // The same test as in SaveColumnsAsBinaryData; the two must agree for both ways of writing
        // to store the same columns.
        if (column->GetNumRows() > 0 && !HasComputedRows(column))
            columns.emplace_back(column->GetFullName(), column->GetCells());
    }
    return columns;
}

bool GDataWorld::WriteBinaryColumns(FILE* file, const BinaryColumns& columns) {
    bool result = false;
    std::vector<uint32_t> name;
    for (const auto& [fullName, cells] : columns) {
        name.clear();
        for (wchar_t c : fullName)
            name.push_back(static_cast<uint32_t>(c));
        name.push_back(0);
        if (std::fwrite(name.data(), sizeof(uint32_t), name.size(), file) != name.size())
            return false;
        result = GColumn::WriteCellsBinary(file, cells);
        if (!result)
            break;
    }
    return result;
}

bool GDataWorld::ReadColumnsFromBinaryData(FILE* file) const {
    bool result = false;
    std::wstring name;
    for (;;) {
        uint32_t code = 0;
        if (std::fread(&code, sizeof code, 1, file) != 1) {
            // Between blocks only the end of the file is a clean end; inside a name the last block
            // decides.
            if (name.empty())
                return result && std::feof(file) != 0;
            return result;
        }
        if (code != 0) {
            name.push_back(static_cast<wchar_t>(code));
            continue;
        }
        // A name that leads to no column ends the read, because nothing before the cells tells how
        // many bytes to skip to reach the next block.
        GColumn* column = dynamic_cast<GColumn*>(GetDataObjectFromQualifiedName(name));
        if (!column)
            return false;
        result = column->ReadCellsBinary(file);
        if (!result)
            return false;
        // The empty name marks the place between two blocks, which the end-of-file test above
        // relies on.
        name.clear();
    }
}
