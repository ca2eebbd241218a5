// The port reference, its one-line text form and the remembered identities of USB-serial devices.
#include "devices/GPortRef.h"

#include "core/GTextUtils_Digits.h"
#include "core/GUtils.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

// Turns a port reference into one line of text and back, and keeps a table of what each USB-serial
// port name was found to hold. Writing joins six fields with separators and escapes the two free
// texts. Reading splits and checks all the fields before any member changes. The table is apart
// from the port objects, and its two functions share one lock.
constexpr wchar_t kSeparator = L';';
constexpr wchar_t kEscape = L'\\';
constexpr size_t kFieldCount = 6;
// Digits of the widest int32_t, with its sign.
constexpr size_t kMaxNumberChars = 11;

// Separators and escapes get an escape; line breaks become a backslash and 'n' or 'r', so the
// text stays one line.
void AppendEscaped(std::wstring& out, const std::wstring& text) {
    for (const wchar_t c : text) {
        if (c == L'\n') {
            out += L"\\n";
        } else if (c == L'\r') {
            out += L"\\r";
        } else {
            // The escape character is escaped too, or a backslash followed by 'n' in a name would
            // be read back as a line break.
            if (c == kSeparator || c == kEscape)
                out += kEscape;
            out += c;
        }
    }
}

// Splits at unescaped separators and unescapes the fields; false for a dangling or unknown escape.
bool SplitFields(const std::wstring& text, std::vector<std::wstring>& fields) {
    // Starting with one empty field keeps fields.back() valid from the first character on.
    fields.assign(1, std::wstring());
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == kEscape) {
            if (i + 1 >= text.size())
                return false;
            const wchar_t escaped = text[++i];
            if (escaped == L'n')
                fields.back() += L'\n';
            else if (escaped == L'r')
                fields.back() += L'\r';
            else if (escaped == kSeparator || escaped == kEscape)
                fields.back() += escaped;
            else
                return false;
        } else if (c == kSeparator) {
            if (fields.size() == kFieldCount)
                return false; // more fields than a port has
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    // An empty last field counts, so a port without bytes, whose text ends in a separator, still
    // gives six.
    return fields.size() == kFieldCount;
}

// A decimal int32_t: an optional '-' and at least one digit, nothing else.
bool ParseInt32(const std::wstring& text, int32_t& value) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == L'-';
    if (negative)
        i = 1;
    // A lone '-' is refused here. The length limit also keeps the 64-bit magnitude below from
    // overflowing.
    if (i >= text.size() || text.size() > kMaxNumberChars)
        return false;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
        magnitude = magnitude * 10 + (text[i] - L'0');
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    // The 64-bit value lets -2147483648 through, whose magnitude does not fit an int32_t, while
    // 2147483648 is refused.
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return false;
    value = static_cast<int32_t>(signedValue);
    return true;
}

// Two hex digits make a byte: "0aff" gives 10 and 255, and empty text gives no bytes. The size is
// checked before any memory is reserved for it.
bool ParseBytes(const std::wstring& text, std::vector<uint8_t>& bytes) {
    if (text.size() % 2 != 0 || text.size() / 2 > GPortRef::kMaxTextBytes)
        return false;
    bytes.clear();
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return true;
}

} // namespace

GPortRef::GPortRef(int32_t portType, const std::wstring& location, const std::wstring& displayName,
                   int32_t number1, int32_t number2)
    : m_portType(portType), m_location(location), m_displayName(displayName), m_number1(number1),
      m_number2(number2) {}

GPortRef::~GPortRef() = default;

// Type 2, location "a;b", name "N", numbers 5 and -1 and bytes 0A FF give 2;a\;b;N;5;-1;0aff. Only
// the two texts can hold a separator, so only they are escaped.
std::wstring GPortRef::GetAsText() const {
    static const wchar_t kHex[] = L"0123456789abcdef";
    std::wstring text = std::to_wstring(m_portType);
    text += kSeparator;
    AppendEscaped(text, m_location);
    text += kSeparator;
    AppendEscaped(text, m_displayName);
    text += kSeparator;
    text += std::to_wstring(m_number1);
    text += kSeparator;
    text += std::to_wstring(m_number2);
    text += kSeparator;
    for (const uint8_t byte : m_bytes) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0F];
    }
    return text;
}

bool GPortRef::SetFromText(const std::wstring& text) {
    std::vector<std::wstring> fields;
    int32_t portType = kPortOffline;
    int32_t number1 = 0;
    int32_t number2 = 0;
    std::vector<uint8_t> bytes;
    // SplitFields has to come first: its success proves there are six fields, and the && keeps
    // fields[0] to fields[5] from being touched otherwise.
    const bool readable = SplitFields(text, fields) && ParseInt32(fields[0], portType) &&
                          portType >= kPortOffline && ParseInt32(fields[3], number1) &&
                          ParseInt32(fields[4], number2) && ParseBytes(fields[5], bytes);
    if (!readable) {
        GTRACE(L"Unreadable port text: " + text.substr(0, 200));
        // Unreadable text leaves an empty offline port, not the previous contents.
        m_portType = kPortOffline;
        m_location.clear();
        m_displayName.clear();
        m_number1 = 0;
        m_number2 = 0;
        m_bytes.clear();
        return false;
    }
    m_portType = portType;
    m_location = fields[1];
    m_displayName = fields[2];
    m_number1 = number1;
    m_number2 = number2;
    m_bytes = std::move(bytes);
    return true;
}

bool GPortRef::operator==(const GPortRef& other) const {
    return m_portType == other.m_portType && m_location == other.m_location &&
           m_displayName == other.m_displayName && m_number1 == other.m_number1 &&
           m_number2 == other.m_number2 && m_bytes == other.m_bytes;
}

namespace {

std::map<std::wstring, int32_t>& USBSerialIdentities() {
    static std::map<std::wstring, int32_t> identities;
    return identities;
}

// Adapters are asked on a worker while the GUI thread lists the ports.
std::mutex gUSBSerialIdentitiesLock;

} // namespace

int32_t IdentifyUSBSerialDevice(const std::wstring& name) {
    std::lock_guard<std::mutex> lock(gUSBSerialIdentitiesLock);
    const auto& identities = USBSerialIdentities();
    // find adds no entry for a name that was never remembered, as operator[] would.
    const auto found = identities.find(name);
    return found != identities.end() ? found->second : kUSBSerialUnknown;
}

void RememberUSBSerialDevice(const std::wstring& name, int32_t identity) {
    std::lock_guard<std::mutex> lock(gUSBSerialIdentitiesLock);
    // Unknown is kept as the absence of an entry, so remembering it forgets the name, and
    // PollUSBSerialAdapters may ask that adapter again.
    if (identity == kUSBSerialUnknown)
        USBSerialIdentities().erase(name);
    else
        USBSerialIdentities()[name] = identity;
}
