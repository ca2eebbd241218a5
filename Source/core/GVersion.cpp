// Four-part version numbers.
#include "core/GVersion.h"

#include <cwctype>

namespace {

// Reads one unsigned number as "%u" does: white space passed over, an optional sign, decimal digits.
// A value beyond 32 bits is held at the largest one; a minus sign negates modulo 2^32.
bool ReadUnsigned(const std::wstring& text, size_t& pos, uint32_t& value) {
    // Works on a copy of the position, so a failed read leaves both pos and value as they were.
    size_t i = pos;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    const size_t digits = i;
    uint64_t v = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
        v = v * 10 + static_cast<uint64_t>(text[i] - L'0');
        if (v > UINT32_MAX)
            v = uint64_t(UINT32_MAX) + 1; // stays out of range however many digits follow
        ++i;
    }
    if (i == digits)
        return false;
    uint32_t result = v > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v);
    // "-1" becomes 4294967295. A number already held at the maximum is not negated.
    if (negative && v <= UINT32_MAX)
        result = static_cast<uint32_t>(0u - result);
    value = result;
    pos = i;
    return true;
}

// Pads with leading zeros but never cuts: 7 at width 3 gives "007", 1234 stays "1234". A width of
// 0 or less adds nothing.
std::wstring Padded(uint32_t part, int32_t width) {
    std::wstring text = std::to_wstring(part);
    if (width > 0 && text.size() < static_cast<size_t>(width))
        text.insert(0, static_cast<size_t>(width) - text.size(), L'0');
    return text;
}

} // namespace

GVersion::~GVersion() = default;

bool GVersion::IsGreaterThan(const GVersion& other) const {
    if (major != other.major)
        return major > other.major;
    if (minor != other.minor)
        return minor > other.minor;
    if (fix != other.fix)
        return fix > other.fix;
    return build > other.build;
}

bool GVersion::IsEqual(const GVersion& other) const {
    return major == other.major && minor == other.minor && fix == other.fix && build == other.build;
}

// Stores each part as soon as it is read and stops at the first missing dot or number. "9.1" sets
// major and minor, then keeps the whole text in freeText, which GetAsFullString returns in place
// of the numbers. Characters after a fourth part are ignored.
bool GVersion::SetFromString(const std::wstring& text) {
    uint32_t* parts[4] = {&major, &minor, &fix, &build};
    size_t pos = 0;
    int read = 0;
    while (read < 4) {
        if (read > 0) {
            if (pos >= text.size() || text[pos] != L'.')
                break;
            ++pos;
        }
        if (!ReadUnsigned(text, pos, *parts[read]))
            break;
        ++read;
    }
    if (read < 4)
        freeText = text;
    return true;
}

std::wstring GVersion::GetAsString(int32_t fieldWidth) const {
    std::wstring text = std::to_wstring(major) + L"." + Padded(minor, fieldWidth);
    if (build != 0)
        return text + L"." + Padded(fix, fieldWidth) + L"." + Padded(build, fieldWidth);
    if (fix != 0)
        return text + L"." + Padded(fix, fieldWidth);
    return text;
}

std::wstring GVersion::GetAsFullString(int32_t fieldWidth) const {
    if (!freeText.empty())
        return freeText;
    return std::to_wstring(major) + L"." + Padded(minor, fieldWidth) + L"." + Padded(fix, fieldWidth) + L"." +
           Padded(build, fieldWidth);
}
