/*
 * Keeps the parallel arrays of a column in step while its rows are read, written, inserted,
 * removed, reordered and compared. Numbers and codes hold one entry per row; the text array is
 * either empty or exactly as long, and its being empty is the test for a store without texts. A
 * zero status or kind part in a code relies on an entry for that row in fOthers, so whatever moves
 * rows has to move those keys too. Row indexes are not checked against the size, so callers pass
 * rows that exist.
 */
#include "data/GCellStore.h"

#include <algorithm>
#include <cstring>

void GCellStore::reserve(size_t rows) {
    fNumbers.reserve(rows);
    fCodes.reserve(rows);
    if (!fTexts.empty())
        fTexts.reserve(rows);
}

void GCellStore::clear() {
    fNumbers.clear();
    fCodes.clear();
    // The swap empties the array and frees it, so the store is back in its state without texts and
    // later number rows need no text slots.
    std::vector<GCellText>().swap(fTexts);
    fOthers.clear();
}

void GCellStore::Release() {
    std::vector<double>().swap(fNumbers);
    std::vector<uint8_t>().swap(fCodes);
    std::vector<GCellText>().swap(fTexts);
    fOthers.clear();
}

GCell GCellStore::Get(size_t row) const {
    GCell cell(fNumbers[row], Status(row), Kind(row));
    if (HasText(row))
        cell.m_cellText = fTexts[row];
    return cell;
}

const std::wstring& GCellStore::Text(size_t row) const {
    static const std::wstring empty;
    return fTexts.empty() ? empty : fTexts[row].str();
}

void GCellStore::EnsureTexts() {
    if (fTexts.empty() && !fNumbers.empty()) {
        // Reserving what the numbers have reserved lets rows appended later fill both arrays
        // without the texts reallocating first.
        fTexts.reserve(fNumbers.capacity());
        fTexts.resize(fNumbers.size());
    }
}

// Code and side table change together. For example status 7 with kind 1 gives code 4 and the entry
// {7, 1}: Kind answers from the code, Status from the entry. A known pair has to drop an old
// entry, since SameCells and Digest look at the whole table.
void GCellStore::SetStatusAndKind(size_t row, int32_t status, int32_t kind) {
    fCodes[row] = CodeOf(status, kind);
    const auto key = static_cast<uint32_t>(row);
    if (IsKnownPair(status, kind)) {
        if (!fOthers.empty())
            fOthers.erase(key);
    } else {
        fOthers[key] = {status, kind};
    }
}

void GCellStore::SetText(size_t row, const std::wstring& text) {
    if (text.empty()) {
        ClearText(row);
        return;
    }
    EnsureTexts();
    fTexts[row] = text;
}

// The text is copied, so the caller's string keeps its content.
void GCellStore::SetText(size_t row, std::wstring&& text) {
    SetText(row, static_cast<const std::wstring&>(text));
}

void GCellStore::Set(size_t row, const GCell& cell) {
    fNumbers[row] = cell.m_cellValue;
    SetStatusAndKind(row, cell.m_cellStatus, cell.m_cellKind);
    SetText(row, cell.m_cellText.str());
}

void GCellStore::Set(size_t row, GCell&& cell) {
    fNumbers[row] = cell.m_cellValue;
    SetStatusAndKind(row, cell.m_cellStatus, cell.m_cellKind);
    if (cell.m_cellText.empty()) {
        ClearText(row);
    } else {
        EnsureTexts();
        // Move assignment of a GCellText swaps, so the caller's cell is left with the text this
        // row had before.
        fTexts[row] = std::move(cell.m_cellText);
    }
}

void GCellStore::ClearTextsOfNonTextRows() {
    for (size_t row = 0; row < fTexts.size(); ++row)
        if (Kind(row) != kCellText)
            fTexts[row].clear();
}

void GCellStore::ClearTexts(size_t first, size_t end) {
    if (fTexts.empty())
        return;
    for (size_t row = first; row < end; ++row)
        fTexts[row].clear();
}

// A row with code 1 (valid, unknown kind) becomes 1 | 4 = 5, a valid number. A row whose status
// was unknown keeps status bits 0 but loses its entry, so its code must be written before Status
// is asked for it, or the map's at() throws.
void GCellStore::ForgetOthers(size_t first, size_t end) {
    if (fOthers.empty())
        return;
    auto at = fOthers.lower_bound(static_cast<uint32_t>(first));
    while (at != fOthers.end() && at->first < end) {
        fCodes[at->first] = static_cast<uint8_t>((fCodes[at->first] & kStatusBits) | (kCellNumber << 2));
        at = fOthers.erase(at);
    }
}

void GCellStore::push_back(const GCell& cell) {
    fNumbers.push_back(cell.m_cellValue);
    // A placeholder that makes the row exist; SetStatusAndKind then writes the real code by index.
    fCodes.push_back(0);
    // An existing text array has to grow here, because EnsureTexts only builds a missing one, and
    // that one already counts the new row.
    if (!fTexts.empty())
        fTexts.emplace_back();
    SetStatusAndKind(size() - 1, cell.m_cellStatus, cell.m_cellKind);
    SetText(size() - 1, cell.m_cellText.str());
}

void GCellStore::push_back(GCell&& cell) {
    fNumbers.push_back(cell.m_cellValue);
    fCodes.push_back(0);
    if (!fTexts.empty())
        fTexts.emplace_back();
    Set(size() - 1, std::move(cell));
}

void GCellStore::emplace_back(double value, int32_t status, int32_t kind) {
    fNumbers.push_back(value);
    if (IsKnownPair(status, kind)) {
        fCodes.push_back(CodeOf(status, kind));
    } else {
        fCodes.push_back(0);
        SetStatusAndKind(size() - 1, status, kind);
    }
    if (!fTexts.empty())
        fTexts.emplace_back();
}

void GCellStore::resize(size_t rows, const GCell& fill) {
    const size_t old = size();
    if (rows < old) {
        erase(rows, old);
        return;
    }
    if (!fTexts.empty() || !fill.m_cellText.empty()) {
        // Gives the existing rows empty slots when there was no text array. Growing 3 such rows to
        // 5 with the text "x" leaves rows 0 to 2 empty and puts "x" in rows 3 and 4.
        fTexts.resize(old);
        fTexts.resize(rows, fill.m_cellText);
    }
    fNumbers.resize(rows, fill.m_cellValue);
    fCodes.resize(rows, CodeOf(fill.m_cellStatus, fill.m_cellKind));
    if (!IsKnownPair(fill.m_cellStatus, fill.m_cellKind))
        for (size_t row = old; row < rows; ++row)
            fOthers[static_cast<uint32_t>(row)] = {fill.m_cellStatus, fill.m_cellKind};
}

// Map keys cannot be changed in place, so the table is rebuilt. Keys stay ascending as long as a
// negative delta only closes a gap already cleared of entries, which is what makes the hint at the
// end right.
void GCellStore::ShiftOthers(size_t from, std::ptrdiff_t delta) {
    if (fOthers.empty())
        return;
    std::map<uint32_t, std::pair<int32_t, int32_t>> moved;
    for (const auto& other : fOthers) {
        if (other.first < from)
            moved.emplace_hint(moved.end(), other);
        else
            moved.emplace_hint(moved.end(),
                               static_cast<uint32_t>(static_cast<std::ptrdiff_t>(other.first) + delta),
                               other.second);
    }
    fOthers.swap(moved);
}

void GCellStore::insert(size_t row, const GCell& cell) {
    // Has to come before Set, which writes or erases the entry at this row and would otherwise hit
    // the one belonging to the row being pushed up.
    ShiftOthers(row, 1);
    fNumbers.insert(fNumbers.begin() + static_cast<std::ptrdiff_t>(row), cell.m_cellValue);
    fCodes.insert(fCodes.begin() + static_cast<std::ptrdiff_t>(row), uint8_t{0});
    if (!fTexts.empty())
        fTexts.insert(fTexts.begin() + static_cast<std::ptrdiff_t>(row), GCellText());
    Set(row, cell);
}

void GCellStore::erase(size_t first, size_t end) {
    if (first >= end)
        return;
    if (!fOthers.empty()) {
        // Entries of the removed rows go first, then later ones move down: erasing rows 2 to 4
        // (first 2, end 5) brings the entry of row 7 to row 4. The limit keeps a large end from
        // wrapping in the 32-bit key.
        fOthers.erase(fOthers.lower_bound(static_cast<uint32_t>(first)),
                      fOthers.lower_bound(static_cast<uint32_t>(std::min<size_t>(end, UINT32_MAX))));
        ShiftOthers(end, -static_cast<std::ptrdiff_t>(end - first));
    }
    const auto a = static_cast<std::ptrdiff_t>(first);
    const auto b = static_cast<std::ptrdiff_t>(end);
    fNumbers.erase(fNumbers.begin() + a, fNumbers.begin() + b);
    fCodes.erase(fCodes.begin() + a, fCodes.begin() + b);
    if (!fTexts.empty())
        fTexts.erase(fTexts.begin() + a, fTexts.begin() + b);
}

// Builds a new store and replaces this one at the end, so rows are read from their old places
// throughout. With 3 rows and order {2, 0}, the sources are 2, 0, 2: row 2 is used twice, its text
// copied to row 0 and moved to row 2. An order longer than the store makes it grow.
void GCellStore::Reorder(const std::vector<uint32_t>& order) {
    const size_t n = size();
    const size_t rows = std::max(order.size(), n);
    // Where each new row comes from (n for a default cell).
    std::vector<uint32_t> from(rows);
    for (size_t to = 0; to < rows; ++to)
        from[to] = to < order.size() ? (order[to] < n ? order[to] : static_cast<uint32_t>(n))
                                     : static_cast<uint32_t>(to);
    // A text goes by move the last time its row is taken, by copy before.
    std::vector<uint32_t> lastUse;
    if (!fTexts.empty()) {
        lastUse.assign(n, 0);
        for (size_t to = 0; to < rows; ++to)
            if (from[to] < n)
                lastUse[from[to]] = static_cast<uint32_t>(to);
    }
    GCellStore result;
    result.fNumbers.resize(rows);
    result.fCodes.resize(rows);
    if (!fTexts.empty())
        result.fTexts.resize(rows);
    const GCell empty;
    for (size_t to = 0; to < rows; ++to) {
        const uint32_t row = from[to];
        if (row >= n) {
            result.fNumbers[to] = empty.m_cellValue;
            result.fCodes[to] = CodeOf(empty.m_cellStatus, empty.m_cellKind);
            continue;
        }
        result.fNumbers[to] = fNumbers[row];
        result.fCodes[to] = fCodes[row];
        if (!fTexts.empty()) {
            if (lastUse[row] == to)
                result.fTexts[to] = std::move(fTexts[row]);
            else
                result.fTexts[to] = fTexts[row];
        }
        if (!fOthers.empty()) {
            auto other = fOthers.find(row);
            if (other != fOthers.end())
                result.fOthers[static_cast<uint32_t>(to)] = other->second;
        }
    }
    *this = std::move(result);
}

// The sizes are compared first because SameNumbersAndTexts reads as many rows from the other store
// as this one has.
bool GCellStore::SameCells(const GCellStore& other) const {
    return size() == other.size() && fCodes == other.fCodes && fOthers == other.fOthers &&
           SameNumbersAndTexts(other);
}

uint64_t GCellStore::Digest() const {
    // Word by word over the arrays: a multiply and a rotation per word, a million rows in a few
    // milliseconds.
    uint64_t digest = 0x9e3779b97f4a7c15ULL ^ size();
    const auto mix = [&digest](uint64_t word) {
        digest ^= word * 0xff51afd7ed558ccdULL;
        digest = ((digest << 29) | (digest >> 35)) * 0xc4ceb9fe1a85ec53ULL;
    };
    const size_t rows = size();
    const double* numbers = fNumbers.data();
    for (size_t row = 0; row < rows; ++row) {
        uint64_t bits = 0;
        std::memcpy(&bits, numbers + row, sizeof bits);
        mix(bits);
    }
    const uint8_t* codes = fCodes.data();
    size_t row = 0;
    for (; row + sizeof(uint64_t) <= rows; row += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, codes + row, sizeof word);
        mix(word);
    }
    // The last rows, fewer than eight, are mixed one code at a time, so nothing is read past the
    // array.
    for (; row < rows; ++row)
        mix(codes[row]);
    for (const auto& [at, statusAndKind] : fOthers) {
        mix(at);
        mix(static_cast<uint32_t>(statusAndKind.first));
        mix(static_cast<uint32_t>(statusAndKind.second));
    }
    // Rows without a text add nothing, as a store without texts compares equal to one of empty texts.
    if (!fTexts.empty())
        for (size_t r = 0; r < rows; ++r) {
            const std::wstring& text = Text(r);
            if (text.empty())
                continue;
            // The row and the length come before the characters, so the same text in another row,
            // or characters split differently between rows, feed in different words.
            mix(r);
            mix(text.size());
            for (wchar_t c : text)
                mix(static_cast<uint32_t>(c));
        }
    return digest;
}

bool GCellStore::SameCellsStruckOutAside(const GCellStore& other) const {
    const size_t rows = size();
    if (rows != other.size() || fOthers != other.fOthers)
        return false;
    for (size_t row = 0; row < rows; ++row) {
        const uint8_t mine = fCodes[row];
        const uint8_t theirs = other.fCodes[row];
        // Codes may differ only where the other row is struck out, this status is known and the
        // kinds agree. Code 5 here against 7 there (valid and struck-out number) passes; 7 here
        // against 5 there does not, so the order of the two stores matters.
        if (mine != theirs && ((theirs & kStatusBits) != kStruckOutStatus || (mine & kStatusBits) == 0 ||
                               (mine & kKindBits) != (theirs & kKindBits)))
            return false;
    }
    return SameNumbersAndTexts(other);
}

bool GCellStore::SameNumbersAndTexts(const GCellStore& other) const {
    const size_t rows = size();
    // Comparing bytes makes 0.0 and -0.0 differ, and NaNs are equal only with the same bits.
    if (rows > 0 && std::memcmp(fNumbers.data(), other.fNumbers.data(), rows * sizeof(double)) != 0)
        return false;
    if (fTexts.empty() && other.fTexts.empty())
        return true;
    // Text gives an empty string for a store without a text array, so such a store equals one
    // whose slots are all empty.
    for (size_t row = 0; row < rows; ++row)
        if (Text(row) != other.Text(row))
            return false;
    return true;
}
