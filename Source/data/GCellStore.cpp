#include "data/GCellStore.h"

#include <algorithm>
#include <cstring>

void GCellStore::reserve(size_t rows) {
    m_numbers.reserve(rows);
    m_codes.reserve(rows);
    if (!m_texts.empty())
        m_texts.reserve(rows);
}

void GCellStore::clear() {
    m_numbers.clear();
    m_codes.clear();
    std::vector<GCellText>().swap(m_texts);
    m_others.clear();
}

void GCellStore::Release() {
    std::vector<double>().swap(m_numbers);
    std::vector<uint8_t>().swap(m_codes);
    std::vector<GCellText>().swap(m_texts);
    m_others.clear();
}

GCell GCellStore::Get(size_t row) const {
    GCell cell(m_numbers[row], Status(row), Kind(row));
    if (HasText(row))
        cell.m_cellText = m_texts[row];
    return cell;
}

const std::wstring& GCellStore::Text(size_t row) const {
    static const std::wstring empty;
    return m_texts.empty() ? empty : m_texts[row].str();
}

void GCellStore::EnsureTexts() {
    if (m_texts.empty() && !m_numbers.empty()) {
        m_texts.reserve(m_numbers.capacity());
        m_texts.resize(m_numbers.size());
    }
}

void GCellStore::SetStatusAndKind(size_t row, int32_t status, int32_t kind) {
    m_codes[row] = CodeOf(status, kind);
    const auto key = static_cast<uint32_t>(row);
    if (IsKnownPair(status, kind)) {
        if (!m_others.empty())
            m_others.erase(key);
    } else {
        m_others[key] = {status, kind};
    }
}

void GCellStore::SetText(size_t row, const std::wstring& text) {
    if (text.empty()) {
        ClearText(row);
        return;
    }
    EnsureTexts();
    m_texts[row] = text;
}

void GCellStore::SetText(size_t row, std::wstring&& text) {
    SetText(row, static_cast<const std::wstring&>(text));
}

void GCellStore::Set(size_t row, const GCell& cell) {
    m_numbers[row] = cell.m_cellValue;
    SetStatusAndKind(row, cell.m_cellStatus, cell.m_cellKind);
    SetText(row, cell.m_cellText.str());
}

void GCellStore::Set(size_t row, GCell&& cell) {
    m_numbers[row] = cell.m_cellValue;
    SetStatusAndKind(row, cell.m_cellStatus, cell.m_cellKind);
    if (cell.m_cellText.empty()) {
        ClearText(row);
    } else {
        EnsureTexts();
        m_texts[row] = std::move(cell.m_cellText);
    }
}

void GCellStore::ClearTextsOfNonTextRows() {
    for (size_t row = 0; row < m_texts.size(); ++row)
        if (Kind(row) != kCellText)
            m_texts[row].clear();
}

void GCellStore::ClearTexts(size_t first, size_t end) {
    if (m_texts.empty())
        return;
    for (size_t row = first; row < end; ++row)
        m_texts[row].clear();
}

void GCellStore::ForgetOthers(size_t first, size_t end) {
    if (m_others.empty())
        return;
    auto at = m_others.lower_bound(static_cast<uint32_t>(first));
    while (at != m_others.end() && at->first < end) {
        m_codes[at->first] = static_cast<uint8_t>((m_codes[at->first] & kStatusBits) | (kCellNumber << 2));
        at = m_others.erase(at);
    }
}

void GCellStore::push_back(const GCell& cell) {
    m_numbers.push_back(cell.m_cellValue);
    m_codes.push_back(0);
    if (!m_texts.empty())
        m_texts.emplace_back();
    SetStatusAndKind(size() - 1, cell.m_cellStatus, cell.m_cellKind);
    SetText(size() - 1, cell.m_cellText.str());
}

void GCellStore::push_back(GCell&& cell) {
    m_numbers.push_back(cell.m_cellValue);
    m_codes.push_back(0);
    if (!m_texts.empty())
        m_texts.emplace_back();
    Set(size() - 1, std::move(cell));
}

void GCellStore::emplace_back(double value, int32_t status, int32_t kind) {
    m_numbers.push_back(value);
    if (IsKnownPair(status, kind)) {
        m_codes.push_back(CodeOf(status, kind));
    } else {
        m_codes.push_back(0);
        SetStatusAndKind(size() - 1, status, kind);
    }
    if (!m_texts.empty())
        m_texts.emplace_back();
}

void GCellStore::resize(size_t rows, const GCell& fill) {
    const size_t old = size();
    if (rows < old) {
        erase(rows, old);
        return;
    }
    if (!m_texts.empty() || !fill.m_cellText.empty()) {
        m_texts.resize(old);
        m_texts.resize(rows, fill.m_cellText);
    }
    m_numbers.resize(rows, fill.m_cellValue);
    m_codes.resize(rows, CodeOf(fill.m_cellStatus, fill.m_cellKind));
    if (!IsKnownPair(fill.m_cellStatus, fill.m_cellKind))
        for (size_t row = old; row < rows; ++row)
            m_others[static_cast<uint32_t>(row)] = {fill.m_cellStatus, fill.m_cellKind};
}

void GCellStore::ShiftOthers(size_t from, std::ptrdiff_t delta) {
    if (m_others.empty())
        return;
    std::map<uint32_t, std::pair<int32_t, int32_t>> moved;
    for (const auto& other : m_others) {
        if (other.first < from)
            moved.emplace_hint(moved.end(), other);
        else
            moved.emplace_hint(moved.end(),
                               static_cast<uint32_t>(static_cast<std::ptrdiff_t>(other.first) + delta),
                               other.second);
    }
    m_others.swap(moved);
}

void GCellStore::insert(size_t row, const GCell& cell) {
    ShiftOthers(row, 1);
    m_numbers.insert(m_numbers.begin() + static_cast<std::ptrdiff_t>(row), cell.m_cellValue);
    m_codes.insert(m_codes.begin() + static_cast<std::ptrdiff_t>(row), uint8_t{0});
    if (!m_texts.empty())
        m_texts.insert(m_texts.begin() + static_cast<std::ptrdiff_t>(row), GCellText());
    Set(row, cell);
}

void GCellStore::erase(size_t first, size_t end) {
    if (first >= end)
        return;
    if (!m_others.empty()) {
        m_others.erase(m_others.lower_bound(static_cast<uint32_t>(first)),
                       m_others.lower_bound(static_cast<uint32_t>(std::min<size_t>(end, UINT32_MAX))));
        ShiftOthers(end, -static_cast<std::ptrdiff_t>(end - first));
    }
    const auto a = static_cast<std::ptrdiff_t>(first);
    const auto b = static_cast<std::ptrdiff_t>(end);
    m_numbers.erase(m_numbers.begin() + a, m_numbers.begin() + b);
    m_codes.erase(m_codes.begin() + a, m_codes.begin() + b);
    if (!m_texts.empty())
        m_texts.erase(m_texts.begin() + a, m_texts.begin() + b);
}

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
    if (!m_texts.empty()) {
        lastUse.assign(n, 0);
        for (size_t to = 0; to < rows; ++to)
            if (from[to] < n)
                lastUse[from[to]] = static_cast<uint32_t>(to);
    }
    GCellStore result;
    result.m_numbers.resize(rows);
    result.m_codes.resize(rows);
    if (!m_texts.empty())
        result.m_texts.resize(rows);
    const GCell empty;
    for (size_t to = 0; to < rows; ++to) {
        const uint32_t row = from[to];
        if (row >= n) {
            result.m_numbers[to] = empty.m_cellValue;
            result.m_codes[to] = CodeOf(empty.m_cellStatus, empty.m_cellKind);
            continue;
        }
        result.m_numbers[to] = m_numbers[row];
        result.m_codes[to] = m_codes[row];
        if (!m_texts.empty()) {
            if (lastUse[row] == to)
                result.m_texts[to] = std::move(m_texts[row]);
            else
                result.m_texts[to] = m_texts[row];
        }
        if (!m_others.empty()) {
            auto other = m_others.find(row);
            if (other != m_others.end())
                result.m_others[static_cast<uint32_t>(to)] = other->second;
        }
    }
    *this = std::move(result);
}

bool GCellStore::SameCells(const GCellStore& other) const {
    return size() == other.size() && m_codes == other.m_codes && m_others == other.m_others &&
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
    const double* numbers = m_numbers.data();
    for (size_t row = 0; row < rows; ++row) {
        uint64_t bits = 0;
        std::memcpy(&bits, numbers + row, sizeof bits);
        mix(bits);
    }
    const uint8_t* codes = m_codes.data();
    size_t row = 0;
    for (; row + sizeof(uint64_t) <= rows; row += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, codes + row, sizeof word);
        mix(word);
    }
    for (; row < rows; ++row)
        mix(codes[row]);
    for (const auto& [at, statusAndKind] : m_others) {
        mix(at);
        mix(static_cast<uint32_t>(statusAndKind.first));
        mix(static_cast<uint32_t>(statusAndKind.second));
    }
    // Rows without a text add nothing, as a store without texts compares equal to one of empty texts.
    if (!m_texts.empty())
        for (size_t r = 0; r < rows; ++r) {
            const std::wstring& text = Text(r);
            if (text.empty())
                continue;
            mix(r);
            mix(text.size());
            for (wchar_t c : text)
                mix(static_cast<uint32_t>(c));
        }
    return digest;
}

bool GCellStore::SameCellsStruckOutAside(const GCellStore& other) const {
    const size_t rows = size();
    if (rows != other.size() || m_others != other.m_others)
        return false;
    for (size_t row = 0; row < rows; ++row) {
        const uint8_t mine = m_codes[row];
        const uint8_t theirs = other.m_codes[row];
        if (mine != theirs && ((theirs & kStatusBits) != kStruckOutStatus || (mine & kStatusBits) == 0 ||
                               (mine & kKindBits) != (theirs & kKindBits)))
            return false;
    }
    return SameNumbersAndTexts(other);
}

bool GCellStore::SameNumbersAndTexts(const GCellStore& other) const {
    const size_t rows = size();
    if (rows > 0 && std::memcmp(m_numbers.data(), other.m_numbers.data(), rows * sizeof(double)) != 0)
        return false;
    if (m_texts.empty() && other.m_texts.empty())
        return true;
    for (size_t row = 0; row < rows; ++row)
        if (Text(row) != other.Text(row))
            return false;
    return true;
}
