// The data world's data as text: the program's own text export (also what a copy puts on the
// clipboard), the GIS export and the CSV export. Texts are written as they stand, but CSV quotes its
// names and text cells, and the text export a text cell that would read back as no text (a number
// in the file's decimal point, or a field in quotes); both double the quotes inside. Every line ends
// with CR LF. The text export writes numbers in the user's
// decimal point, which its header records; the GIS and CSV files, read by other programs, have the
// point and no digit grouping whatever the user's locale.

#include "data/GDataWorld.h"

#include "core/GAppContext.h"
#include "core/GFileRef.h"
#include "core/GKRXStream.h"
#include "core/GLongWork.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/StClassicNumbers.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char* const kSourceFile = "GDataWorld";
const wchar_t* const kLineEnd = L"\r\n";
constexpr int32_t kMsgGetDocumentDisplayName = 145; // to the document; data: std::wstring*

// The row texts of one column in one form: those of GColumn::GetCellText, with the column's number
// format worked out once instead of once per row.
class ExportColumn {
public:
    // A point other than '.' replaces the point in the numbers' texts.
    ExportColumn(GColumn* column, bool fullPrecision, wchar_t point)
        : fColumn(column), fFullPrecision(fullPrecision), fPoint(point) {
        fFormat = column->GetDisplayFormat();
        if (fullPrecision)
            fFormat.m_numberStyle = 0;
        else
            fFormat.m_numberStyle =
                GetNumberFormatKind(column->m_bPrecisionDecimal, column->m_bForceScientific);
    }

    GColumn* Column() const { return fColumn; }

    // Empty for a row beyond the end and a blank row, and in the display form for a struck-out or
    // invalid number.
    void RowText(uint32_t row, std::wstring& text) const {
        text.clear();
        if (row >= fColumn->m_cells.size())
            return;
        const GCellStore& cells = fColumn->m_cells;
        if (fColumn->m_dataType == kColumnText || cells.Kind(row) != kCellNumber) {
            text = cells.Text(row);
            return;
        }
        // A blank row holds no number, in either form.
        if ((!fFullPrecision && !fColumn->IsValidNumber(row)) || cells.Status(row) == kCellBlank)
            return;
        // Full precision is read back as data: every digit the double needs. A time-of-day column
        // writes its stored numbers too: its clock text holds whole seconds, and a date only where
        // its format shows one.
        if (fFullPrecision && fColumn->IsTimeOfDay())
            text = FormatNumberFullPrecision(cells.Value(row));
        else if (fFullPrecision)
            FormatColumnValueTextFullPrecision(cells.Value(row), &text, fFormat);
        else
            FormatColumnValueText(cells.Value(row), &text, fFormat);
        if (fPoint != L'.')
            std::replace(text.begin(), text.end(), L'.', fPoint);
    }

    // A cell whose text RowText gives: a text cell, or any cell of a text column.
    bool GivesText(uint32_t row) const {
        return row < fColumn->m_cells.size() &&
               (fColumn->m_dataType == kColumnText || fColumn->m_cells.Kind(row) != kCellNumber);
    }

    // A valid text cell: status valid and kind text.
    bool IsValidTextCell(uint32_t row) const {
        if (row >= fColumn->m_cells.size())
            return false;
        return fColumn->m_cells.Code(row) == GCellStore::kValidText;
    }

private:
    GColumn* fColumn;
    bool fFullPrecision;
    wchar_t fPoint;
    SColumnDisplayFormat fFormat;
};

std::vector<ExportColumn> MakeExportColumns(const std::vector<GColumn*>& columns, bool fullPrecision,
                                            wchar_t point = L'.') {
    std::vector<ExportColumn> result;
    result.reserve(columns.size());
    for (GColumn* column : columns)
        result.emplace_back(column, fullPrecision, point);
    return result;
}

size_t LongestColumn(const std::vector<GColumn*>& columns) {
    size_t rows = 0;
    for (const GColumn* column : columns)
        rows = std::max(rows, column->GetNumRows());
    return rows;
}

// The text between double quotes, a quote inside written twice.
void AppendQuoted(std::wstring& line, const std::wstring& text) {
    line += L'"';
    for (wchar_t c : text) {
        if (c == L'"')
            line += L'"';
        line += c;
    }
    line += L'"';
}

// Whether a text written bare in the text export would read back as something else: a field that
// begins with a quote, the text of a number that is not one, or a text that may read as a number
// (every character of it one a number is written with, or one past ASCII).
bool ReadsBackAsNoText(const std::wstring& text) {
    if (text.empty())
        return false;
    if (text.front() == L'"' || text == GetStringByKey(L"IDSX_NOT_A_NUMBER"))
        return true;
    const std::wstring_view numberCharacters = L"0123456789.,+-eE \t";
    return std::all_of(text.begin(), text.end(), [&](wchar_t c) {
        return c >= 0x80 || numberCharacters.find(c) != std::wstring_view::npos;
    });
}

void WriteLine(std::wostream& out, std::wstring& line) {
    line += kLineEnd;
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

// Rows 0 to rows - 1 of the columns, separated by the separator; an empty text is written as
// emptyText, and with quoteTexts a text that would read back as no text is quoted. A row that would
// leave its line empty is written as one blank: readers pass over empty lines, and the row would be
// lost.
void WriteRows(std::wostream& out, const std::vector<ExportColumn>& columns, size_t rows, wchar_t separator,
               const std::wstring& emptyText, bool quoteTexts = false) {
    std::wstring line;
    std::wstring text;
    for (size_t row = 0; row < rows; ++row) {
        if ((row & 0xFFF) == 0)
            GLongWork::StepSlicesHere(row, rows);
        line.clear();
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                line += separator;
            columns[i].RowText(static_cast<uint32_t>(row), text);
            if (text.empty())
                line += emptyText;
            else if (quoteTexts && columns[i].GivesText(static_cast<uint32_t>(row)) &&
                     ReadsBackAsNoText(text))
                AppendQuoted(line, text);
            else
                line += text;
        }
        if (line.empty())
            line = L" ";
        WriteLine(out, line);
    }
}

// What the document answers to its display-name message; the untitled document's name when there is
// no document to answer.
std::wstring DocumentDisplayName() {
    std::wstring name;
    if (GStdObject* document = GetObjectByID(kTypeDocument))
        document->Message(kMsgGetDocumentDisplayName, &name);
    if (name.empty())
        name = GetDefaultFileName(0);
    return name;
}

// Columns of the IDs, passing over IDs that name none; with check, such an ID is also reported.
std::vector<GColumn*> ResolveColumns(const std::vector<uint32_t>& ids, const char* checkingFunction) {
    std::vector<GColumn*> columns;
    columns.reserve(ids.size());
    for (uint32_t id : ids) {
        GColumn* column = GetColumnFromID(id);
        if (checkingFunction != nullptr &&
            !Assert(column != nullptr, kSourceFile, checkingFunction, __LINE__, L""))
            continue;
        if (column != nullptr)
            columns.push_back(column);
    }
    return columns;
}

} // namespace

// ---- The program's own text export.

void GDataWorld::TextExportDataSets(std::wostream& out, const std::vector<uint32_t>* dataSetIDs) {
    // A file starts with the byte-order mark; a text in memory has none.
    if (auto* stream = dynamic_cast<GKRXStream*>(&out))
        stream->GetStreambuf()->ExpectByteOrderMark();

    std::vector<uint32_t> ids;
    if (dataSetIDs != nullptr) {
        ids = *dataSetIDs;
    } else {
        for (GDataSet* set : DataSets("TextExportDataSets", __LINE__))
            ids.push_back(set->GetID());
    }

    const std::wstring format = GetStringByKey(L"IDSX_KESTROM_FORMAT2");
    std::wstring line;
    for (uint32_t id : ids) {
        GDataSet* set = GetDataSetByID(id);
        if (set == nullptr)
            continue;
        const std::vector<uint32_t> columnIDs = GetColumnIDsInDataSet(id);
        if (columnIDs.empty())
            continue;
        line = format;
        WriteLine(out, line);
        line = DocumentDisplayName() + L" " + OSGetDateTimeStamp() + L" ";
        line += static_cast<wchar_t>(static_cast<unsigned char>(GetAppDecimalPoint()));
        WriteLine(out, line);
        line = set->GetName();
        WriteLine(out, line);
        TextExportColumns(out, &columnIDs);
    }
}

void GDataWorld::TextExportColumns(std::wostream& out, const std::vector<uint32_t>* columnIDs) {
    const std::vector<GColumn*> columns =
        ResolveColumns(columnIDs != nullptr ? *columnIDs : GetColumnIDsBelow(this), nullptr);

    std::wstring names;
    std::wstring shortNames;
    std::wstring units;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) {
            names += L'\t';
            shortNames += L'\t';
            units += L'\t';
        }
        names += columns[i]->GetName();
        shortNames += columns[i]->m_shortName;
        units += columns[i]->GetUnits();
    }
    // Without columns the empty line is all there is.
    if (!columns.empty()) {
        WriteLine(out, names);
        WriteLine(out, shortNames);
        WriteLine(out, units);
    }
    std::wstring empty;
    WriteLine(out, empty);

    // An empty text is written as one blank, which reads back as an empty cell. The numbers, read back
    // as data, have the user's decimal point (the header records it) but no digit groups; a text that
    // would read as one is quoted.
    const auto point = static_cast<wchar_t>(static_cast<unsigned char>(GetAppDecimalPoint()));
    const StClassicNumbers classic;
    WriteRows(out, MakeExportColumns(columns, true, point), LongestColumn(columns), L'\t', L" ", true);
}

std::vector<uint32_t>* GDataWorld::KeepExportedDataSets(std::vector<uint32_t>* dataSetIDs,
                                                        std::vector<uint32_t>& all, bool skipDerived,
                                                        const char* function) const {
    if (dataSetIDs == nullptr) {
        for (GDataSet* set : DataSets(function, __LINE__))
            all.push_back(set->GetID());
        dataSetIDs = &all;
    }
    dataSetIDs->erase(std::remove_if(dataSetIDs->begin(), dataSetIDs->end(),
                                     [this, skipDerived](uint32_t id) {
                                         const GDataSet* set = GetDataSetByID(id);
                                         return set == nullptr || !set->m_bShowInDataBrowser ||
                                                (skipDerived &&
                                                 (set->m_bHistogram || set->m_bFFT || set->m_bPrediction)) ||
                                                set->IsEmpty() || !set->IsVisible();
                                     }),
                      dataSetIDs->end());
    return dataSetIDs;
}

// ---- GIS export.

void GDataWorld::GISExportDataSets(std::wostream& out, std::vector<uint32_t>* dataSetIDs) {
    const StClassicNumbers classic;
    std::vector<uint32_t> all;
    dataSetIDs = KeepExportedDataSets(dataSetIDs, all, true, "GISExportDataSets");

    const std::wstring missing = L"-999";
    for (uint32_t id : *dataSetIDs) {
        GDataSet* set = GetDataSetByID(id);
        const std::vector<GColumn*> columns = ResolveColumns(set->GetColumnIDs(true), "GISExportDataSets");

        // Latitude and longitude are named and written in decimal degrees for the file's readers.
        for (GColumn* column : columns)
            column->SetGPSColumnNames(kGeoDecimalDegrees);

        std::wstring names;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                names += L'\t';
            names += columns[i]->GetName();
        }
        WriteLine(out, names);
        WriteRows(out, MakeExportColumns(columns, false), LongestColumn(columns), L'\t', missing);

        const int32_t display = GetGlobalGeoDisplayType();
        for (GColumn* column : columns)
            column->SetGPSColumnNames(display);
    }
}

// ---- CSV export.

void GDataWorld::CSVExportDataSets(std::wostream& out, std::vector<uint32_t>* dataSetIDs) {
    const StClassicNumbers classic;
    std::vector<uint32_t> all;
    dataSetIDs = KeepExportedDataSets(dataSetIDs, all, false, "CSVExportDataSets");

    std::vector<GColumn*> columns;
    for (uint32_t id : *dataSetIDs) {
        const std::vector<GColumn*> inSet =
            ResolveColumns(GetDataSetByID(id)->GetColumnIDs(true), "CSVExportDataSets");
        columns.insert(columns.end(), inSet.begin(), inSet.end());
    }
    if (columns.empty())
        return;

    // A quote in a name or a text is written twice, as CSV readers expect.
    std::wstring line;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            line += L',';
        AppendQuoted(line, columns[i]->GetName());
    }
    WriteLine(out, line);

    const std::vector<ExportColumn> exported = MakeExportColumns(columns, false);
    const size_t rows = LongestColumn(columns);
    std::wstring text;
    for (size_t row = 0; row < rows; ++row) {
        if ((row & 0xFFF) == 0)
            GLongWork::StepSlicesHere(row, rows);
        line.clear();
        for (size_t i = 0; i < exported.size(); ++i) {
            if (i > 0)
                line += L',';
            const auto r = static_cast<uint32_t>(row);
            exported[i].RowText(r, text);
            if (exported[i].IsValidTextCell(r) && !text.empty()) {
                AppendQuoted(line, text);
            } else {
                line += text;
            }
        }
        WriteLine(out, line);
    }
}
