// The compact store of a table copy's cells: added a row at a time, read back by row and column.
#include "page/table/STableClipCells.h"

#include <algorithm>
#include <cmath>

// Stores cells row after row in two parallel lists, a packed state byte and a value, with texts
// kept apart under their cell's index. Rows of equal width share one run, so a cell's place is
// calculated rather than stored. Each row is built by AddCell calls closed by EndRow, and GetCell
// reads it back. The UTF-8 check decodes a text strictly and compares its length and digest with
// the recorded ones, so no copy of that text is needed.
bool STableClipCells::WentOutWithUTF8(const std::string& text) const {
    // At least a byte a character, at most four.
    if (text.size() < m_textLength || text.size() > 4 * m_textLength)
        return false;
    uint64_t digest = kDigestStart;
    size_t length = 0;
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = at + text.size();
    while (at < end) {
        uint32_t c = *at++;
        if (c >= 0x80) {
            // Strict UTF-8: the shortest form, no surrogates, nothing past U+10FFFF.
            const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
            if (more < 0 || c > 0xF4 || end - at < more)
                return false;
            // Leaves the lead byte's payload: 5, 4 or 3 bits for one, two or three following
            // bytes. For C3 A9, 0xC3 becomes 3, and the next byte makes it 0xE9.
            c &= 0x3Fu >> more;
            for (int i = 0; i < more; ++i) {
                if ((at[i] & 0xC0) != 0x80)
                    return false;
                c = (c << 6) | (at[i] & 0x3Fu);
            }
            at += more;
            static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
            if (c < kLeast[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                return false;
        }
        digest = Digested(digest, static_cast<wchar_t>(c));
        ++length;
    }
    return length == m_textLength && digest == m_textDigest;
}

void STableClipCells::Reserve(size_t cells) {
    fStates.reserve(cells);
    fValues.reserve(cells);
}

// An empty cell is only counted, since it may turn out to be trailing.
void STableClipCells::AddCell(const STableClipCell& cell) {
    if (cell.m_kind == STableClipCell::kNone) {
        ++fPendingNone;
        return;
    }
    // The cells left alone before this one are kept, as they lie within the row.
    fStates.insert(fStates.end(), fPendingNone, static_cast<uint8_t>(STableClipCell::kNone));
    fValues.insert(fValues.end(), fPendingNone, 0.0);
    fPendingNone = 0;
    // The kind takes the low two bits, struck plus 1 the next two, so -1 fits too: 1 is stored as
    // 2.
    uint8_t state = static_cast<uint8_t>(cell.m_kind) | static_cast<uint8_t>((cell.m_struck + 1) << 2);
    if (!cell.m_text.empty()) {
        state |= kHasText;
        // Must run before the state is added, while the size is still this cell's index. Indexes
        // therefore rise, as GetCell's binary search needs.
        fTextCells.push_back(fStates.size());
        fTexts.push_back(cell.m_text);
    }
    fStates.push_back(state);
    fValues.push_back(cell.m_value);
}

// Trailing empty cells are dropped. Rows of widths 3, 3 and 2 make two runs, the second starting
// at row 2 and cell 6.
void STableClipCells::EndRow() {
    const size_t width = fStates.size() - fRowStart;
    if (fRuns.empty() || fRuns.back().width != width)
        fRuns.push_back({fRows, fRowStart, width});
    ++fRows;
    fRowStart = fStates.size();
    fPendingNone = 0;
}

// Needs a row below fRows; the first run starts at row 0, so there is always one to step back to.
const STableClipCells::SRun& STableClipCells::RunOf(size_t row) const {
    const auto after = std::upper_bound(fRuns.begin(), fRuns.end(), row,
                                        [](size_t r, const SRun& run) { return r < run.firstRow; });
    return *(after - 1);
}

size_t STableClipCells::GetWidth(size_t row) const {
    return row < fRows ? RunOf(row).width : 0;
}

STableClipCell STableClipCells::GetCell(size_t row, size_t column) const {
    STableClipCell cell;
    if (row >= fRows)
        return cell;
    const SRun& run = RunOf(row);
    if (column >= run.width)
        return cell;
    // With those widths, row 2, column 1 is at 6 + 0 * 2 + 1 = 7.
    const size_t at = run.firstCell + (row - run.firstRow) * run.width + column;
    const uint8_t state = fStates[at];
    cell.m_kind = static_cast<STableClipCell::Kind>(state & 3);
    cell.m_struck = static_cast<int8_t>(((state >> 2) & 3) - 1);
    cell.m_value = fValues[at];
    if ((state & kHasText) != 0) {
        const auto found = std::lower_bound(fTextCells.begin(), fTextCells.end(), at);
        cell.m_text = fTexts[static_cast<size_t>(found - fTextCells.begin())];
    }
    return cell;
}

bool STableClipCells::HoldsAnyCell() const {
    for (size_t at = 0; at < fStates.size(); ++at) {
        const int kind = fStates[at] & 3;
        const bool struck = ((fStates[at] >> 2) & 3) == 2;
        // A NaN number counts only when struck out.
        if (kind == STableClipCell::kText || kind == STableClipCell::kBlank ||
            (kind == STableClipCell::kNumber && (!std::isnan(fValues[at]) || struck)))
            return true;
    }
    return false;
}
