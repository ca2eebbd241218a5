// The auto-ID document table: reading its lines, finding a set's document, and keeping a document
// name inside the table's folder.
#include "collect/brain/GAutoIDDocumentTable.h"

#include "core/GFileRef.h"
#include "core/GKRXStream.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

#include <algorithm>
#include <filesystem>
#include <ios>
#include <istream>
#include <limits>
#include <system_error>

namespace {

// Turns text lines into records of sorted numbers with a document name, finds a record by exact
// equality, and confines a document name to one folder. ReadFile empties the table and hands the
// opened stream to Read, which takes bounded lines straight from the stream buffer and keeps those
// ParseLine accepts. ParseLine sorts the numbers, so FindDocument can compare whole vectors,
// provided its argument is sorted too. The name in a record is stored as written; only
// ResolveDocumentPath, which uses no table state, checks it against the folder and the disk.
constexpr char kSourceFile[] = "GAutoIDDocumentTable.cpp";

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f';
}

// A decimal integer after optional blanks, with an optional sign; false when there is none or it
// does not fit in 32 bits. The number ends at the first character that is not a digit.
bool ReadInteger(const std::wstring& line, size_t* at, int32_t* value) {
    // The scan runs on a copy of the position, so a failed read leaves both *at and *value as they
    // were.
    size_t i = *at;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == L'-' || line[i] == L'+')) {
        negative = line[i] == L'-';
        ++i;
    }
    const size_t firstDigit = i;
    int64_t magnitude = 0;
    // One more than the largest int32_t, 2147483648, so that the digits of -2147483648 pass; the
    // same digits without a minus are turned down by the range check after the sign is applied.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    while (i < line.size() && line[i] >= L'0' && line[i] <= L'9') {
        magnitude = magnitude * 10 + (line[i] - L'0');
        // Checked after each digit: the magnitude is at most 2147483648 before the next
        // multiplication, so even a very long run of digits cannot overflow the 64-bit value.
        if (magnitude > kLimit)
            return false;
        ++i;
    }
    if (i == firstDigit)
        return false;
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<int32_t>::max())
        return false;
    *value = static_cast<int32_t>(signedValue);
    *at = i;
    return true;
}

// Reads one line into *line, without its line feed. A line longer than the bound is consumed to its
// end and reported as too long; false at the end of the stream with nothing read.
bool ReadBoundedLine(std::wstreambuf& buffer, std::wstring* line, bool* tooLong) {
    using Traits = std::wstreambuf::traits_type;
    line->clear();
    *tooLong = false;
    bool readAny = false;
    for (Traits::int_type c = buffer.sbumpc(); !Traits::eq_int_type(c, Traits::eof()); c = buffer.sbumpc()) {
        readAny = true;
        const wchar_t ch = Traits::to_char_type(c);
        if (ch == L'\n')
            return true;
        // A line of exactly 4096 characters is kept whole; from the 4097th on, characters are
        // dropped but still consumed, so the next call starts on a fresh line.
        if (line->size() < GAutoIDDocumentTable::kMaxLineLength)
            line->push_back(ch);
        else
            *tooLong = true;
    }
    // True for a last line that lacks a line feed, so its record is not lost.
    return readAny;
}

} // namespace

bool GAutoIDDocumentTable::ParseLine(const std::wstring& line, SAutoIDDocument* record) {
    size_t at = 0;
    int32_t count = 0;
    // The count is bounded before it sizes the reservation below.
    if (!ReadInteger(line, &at, &count) || count < 1 || count > kMaxAutoIDs)
        return false;
    std::vector<int32_t> autoIDs;
    autoIDs.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        int32_t value = 0;
        // A line that promises more numbers than it holds means nothing.
        if (!ReadInteger(line, &at, &value))
            return false;
        autoIDs.push_back(value);
    }
    // Whatever stands between the last counted number and the quote is ignored: 2 5 -7 9 "a" gives
    // the numbers -7 and 5 and the name a.
    const size_t open = line.find(L'"');
    if (open == std::wstring::npos)
        return false;
    const size_t close = line.find(L'"', open + 1);
    if (close == std::wstring::npos || close == open + 1)
        return false;
    // Sorting makes the order in the file irrelevant. Duplicates stay, so 5 5 matches only a set
    // that holds 5 twice.
    std::sort(autoIDs.begin(), autoIDs.end());
    // With a null record the line is only validated. A rejected line never gets here, so the
    // caller's record keeps its contents.
    if (record != nullptr) {
        record->m_autoIDs = std::move(autoIDs);
        record->m_documentName = line.substr(open + 1, close - open - 1);
    }
    return true;
}

void GAutoIDDocumentTable::Read(std::wistream& in) {
    std::wstreambuf* buffer = in.rdbuf();
    if (buffer == nullptr)
        return;
    std::wstring line;
    bool tooLong = false;
    SAutoIDDocument record;
    while (ReadBoundedLine(*buffer, &line, &tooLong)) {
        // The buffer now holds just the first 4096 characters, which could parse as a record by
        // themselves, so the line is skipped before ParseLine sees it.
        if (tooLong) {
            Trace(L"An auto-ID table line too long to be a record is passed over", kSourceFile, "Read",
                  __LINE__);
            continue;
        }
        // The record is reused after being moved from; that works because ParseLine assigns both
        // fields whenever it succeeds.
        if (ParseLine(line, &record))
            fRecords.push_back(std::move(record));
    }
}

bool GAutoIDDocumentTable::ReadFile(const std::wstring& path) {
    Clear();
    GFileRef file(path);
    if (!file.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false) || file.GetStream() == nullptr)
        return false;
    Read(*file.GetStream());
    file.OSCloseFStream();
    return true;
}

const SAutoIDDocument* GAutoIDDocumentTable::FindDocument(const std::vector<int32_t>& sortedAutoIDs) const {
    for (const SAutoIDDocument& record : fRecords)
        if (record.m_autoIDs == sortedAutoIDs)
            return &record;
    return nullptr;
}

std::wstring GAutoIDDocumentTable::ResolveDocumentPath(const std::wstring& folder, const std::wstring& name) {
    namespace fs = std::filesystem;
    const auto refuse = [&name](const wchar_t* why) {
        Trace(std::wstring(L"The auto-ID document is not opened (") + why + L"): " + name, kSourceFile,
              "ResolveDocumentPath", __LINE__);
        return std::wstring();
    };
    // An embedded null character would end the name early wherever the path is passed on as a C
    // string, so the file opened could differ from the one checked.
    if (name.empty() || name.find(L'\0') != std::wstring::npos)
        return refuse(L"no usable name");
    const fs::path relative(WideToUTF8String(name));
    // The root test also catches Windows names that have a drive or a leading separator without
    // being absolute, such as C:file. Joining such a name to the base could discard the base.
    if (relative.is_absolute() || relative.has_root_path())
        return refuse(L"an absolute name");
    // Whole components are compared: a..b passes, while a/../b is refused although it would stay
    // inside.
    for (const fs::path& part : relative)
        if (part == "..")
            return refuse(L"a name that leaves the folder");
    std::error_code error;
    // Both sides are resolved to link-free paths, since the comparison below is purely textual.
    const fs::path base = fs::canonical(fs::path(WideToUTF8String(folder)), error);
    if (error)
        return refuse(L"no document folder");
    const fs::path target = fs::canonical(base / relative, error);
    if (error)
        return refuse(L"no such document");
    // With base /d/docs, a target /d/docs/a/b gives a/b and /d/other/x gives ../other/x. The
    // result is empty when no relative path exists, and "." when the name leads to the folder
    // itself.
    const fs::path inside = target.lexically_relative(base);
    if (inside.empty() || *inside.begin() == ".." || inside == ".")
        return refuse(L"a link that leaves the folder");
    return folder + L"/" + name;
}
