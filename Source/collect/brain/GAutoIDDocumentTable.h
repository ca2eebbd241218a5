#pragma once
// The auto-ID document table: sets of sensor auto-ID numbers, each with the ready-made document that
// opens when exactly that set of sensors is connected. It is read once at start-up from a text file
// of one record a line:
//
//     N id1 ... idN "document name"
//
// N (1 to 6) numbers in any order, negative for a sensor on a digital channel, then the document's
// file name between the line's first two double quotes, relative to the table's document folder.
// Any other line (a comment, a blank line, a count out of range, too few numbers, no name) is
// passed over; so is a line longer than kMaxLineLength characters.
//
// GUI thread only.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

struct SAutoIDDocument {
    std::vector<int32_t> m_autoIDs; // 1 to 6 numbers, sorted ascending
    std::wstring m_documentName;    // not empty
};

class GAutoIDDocumentTable {
public:
    static constexpr int32_t kMaxAutoIDs = 6;
    static constexpr size_t kMaxLineLength = 4096;

    // One line without its line feed as a record; false for a line that is passed over.
    static bool ParseLine(const std::wstring& line, SAutoIDDocument* record);

    // Appends the records of every line of the stream, in order.
    void Read(std::wistream& in);
    // Empties the table, then reads the UTF-8 text file; false, the table empty, when the file does
    // not open.
    bool ReadFile(const std::wstring& path);
    void Clear() { fRecords.clear(); }

    const std::vector<SAutoIDDocument>& GetRecords() const { return fRecords; }
    // The first record, in file order, whose numbers equal the sorted list; null when none does.
    const SAutoIDDocument* FindDocument(const std::vector<int32_t>& sortedAutoIDs) const;

    // The folder, "/" and the name, or empty, traced, when the name could lead
    // elsewhere: an absolute name, a ".." part, or a name whose file (following every link) is not
    // inside the folder or does not exist.
    static std::wstring ResolveDocumentPath(const std::wstring& folder, const std::wstring& name);

private:
    std::vector<SAutoIDDocument> fRecords;
};
