/*
 * Stores XML elements as text and converts that text to and from integers, booleans and reals. The
 * typed getters of attributes and of element text share the XMLValueTo... functions, and the typed
 * setters share the ValueText overloads, so both sides follow the same number rules. Each element
 * owns its children, and the tree is taken apart without deep recursion. Conversions do not report
 * bad text: it reads as 0 or false.
 */
#include "core/GXMLElement.h"

#include "core/GTextUtils_Convert.h"

#include <charconv>
#include <climits>
#include <locale>
#include <sstream>
#include <system_error>

namespace {

// Digits, not words, because XMLValueToBool goes through the integer reading, where "true" would
// come back as false.
std::wstring ValueText(bool value) {
    return value ? L"1" : L"0";
}

std::wstring ValueText(int32_t value) {
    return std::to_wstring(value);
}

// The standard stream's default form: six significant digits.
std::wstring ValueText(double value) {
    std::wostringstream out;
    // A new stream takes the global locale, which could write a decimal comma or group digits; the
    // classic one writes a point.
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

} // namespace

int32_t XMLValueToInt(const std::wstring& value) {
    if (value.empty())
        return 0;
    // Reading stops at the first character that does not fit: "0x1F" gives 31, "010" gives 8 and
    // "12px" gives 12.
    const long number = CLib::wcstol(value.c_str(), nullptr, 0);
    // A 32-bit long saturates; so does this.
    if (number > INT32_MAX)
        return INT32_MAX;
    if (number < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(number);
}

// The integer reading stops at a decimal point, so "0.5" is false.
bool XMLValueToBool(const std::wstring& value) {
    return !value.empty() && XMLValueToInt(value) != 0;
}

namespace {

// A text that is nothing but a plain decimal number ("-12.5e3"), the form the resource files hold,
// converted without a stream: the same correctly rounded value the stream reads. False for anything
// else (blanks, other forms, a value out of range), which the stream then reads.
bool ReadPlainDecimal(const std::wstring& value, double& number) {
    // At most one character is stored for each character of the text, so a text within this limit
    // cannot overrun the buffer.
    constexpr size_t kLongest = 64;
    const size_t size = value.size();
    if (size > kLongest)
        return false;
    char text[kLongest];
    size_t length = 0;
    size_t at = 0;
    if (value[at] == L'+')
        ++at; // from_chars takes no plus sign
    else if (value[at] == L'-')
        text[length++] = '-';
    // Digits on both sides of the point count together, so ".5" and "5." pass and a lone "." does
    // not.
    size_t digits = 0;
    bool point = false;
    for (; at < size; ++at) {
        const wchar_t c = value[at];
        if (c >= L'0' && c <= L'9')
            ++digits;
        else if (c == L'.' && !point)
            point = true;
        else
            break;
        text[length++] = static_cast<char>(c);
    }
    if (digits == 0)
        return false;
    if (at < size && (value[at] == L'e' || value[at] == L'E')) {
        text[length++] = 'e';
        ++at;
        if (at < size && (value[at] == L'+' || value[at] == L'-'))
            text[length++] = static_cast<char>(value[at++]);
        size_t exponentDigits = 0;
        for (; at < size && value[at] >= L'0' && value[at] <= L'9'; ++at, ++exponentDigits)
            text[length++] = static_cast<char>(value[at]);
        if (exponentDigits == 0)
            return false;
    }
    // Anything left over, such as the unit in "12px" or a trailing blank, leaves the text to the
    // stream, which reads just the number at its start.
    if (at != size)
        return false;
    // from_chars ignores the locale and needs no terminating zero. A value out of range, such as
    // "1e999", comes back as an error and so as false.
    const std::from_chars_result result = std::from_chars(text, text + length, number);
    return result.ec == std::errc() && result.ptr == text + length;
}

} // namespace

double XMLValueToReal(const std::wstring& value) {
    if (value.empty())
        return 0;
    double plain = 0;
    if (ReadPlainDecimal(value, plain))
        return plain;
    std::wistringstream in(value);
    in.imbue(std::locale::classic());
    double number = 0;
    // A number too large for a double fails here as well and reads as 0, not as the largest
    // double.
    if (!(in >> number))
        return 0;
    return number;
}

GXMLElement::~GXMLElement() {
    // The subtree is taken apart level by level, so that a deeply nested tree does not recurse.
    GXMLElementList pending = std::move(fChildren);
    fChildren.clear();
    while (!pending.empty()) {
        // The children move to the pending list before this element is destroyed at the end of the
        // pass. Its own destructor then finds none, so destructor calls do not nest deeper with
        // the tree.
        std::unique_ptr<GXMLElement> element = std::move(pending.back());
        pending.pop_back();
        for (auto& child : element->fChildren)
            pending.push_back(std::move(child));
        element->fChildren.clear();
    }
    fAttributes.clear();
}

bool GXMLElement::GetAttributeValue(const std::wstring& name, std::wstring& value) const {
    for (const auto& attribute : fAttributes) {
        if (attribute.first == name) {
            value = attribute.second;
            return true;
        }
    }
    return false;
}

bool GXMLElement::GetAttributeIntValue(const std::wstring& name, int32_t& value) const {
    std::wstring text;
    if (!GetAttributeValue(name, text))
        return false;
    // An attribute that exists but holds no number gives 0 and true, so the caller cannot tell
    // "abc" from "0".
    value = XMLValueToInt(text);
    return true;
}

bool GXMLElement::GetAttributeRealValue(const std::wstring& name, double& value) const {
    std::wstring text;
    if (!GetAttributeValue(name, text))
        return false;
    value = XMLValueToReal(text);
    return true;
}

bool GXMLElement::GetAttributeBoolValue(const std::wstring& name, bool& value) const {
    std::wstring text;
    if (!GetAttributeValue(name, text))
        return false;
    value = XMLValueToBool(text);
    return true;
}

// Later repeats of the name keep their values; the getters stop at the first, so they return the
// new one.
void GXMLElement::SetAttribute(const std::wstring& name, const std::wstring& value) {
    for (auto& attribute : fAttributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    }
    fAttributes.emplace_back(name, value);
}

// A wide string literal does not end up here: the overload for const wchar_t* takes it before the
// pointer could convert to bool.
void GXMLElement::SetAttribute(const std::wstring& name, bool value) {
    SetAttribute(name, ValueText(value));
}

void GXMLElement::SetAttribute(const std::wstring& name, int32_t value) {
    SetAttribute(name, ValueText(value));
}

// Precision is lost beyond six digits: 1234567.0 is stored as "1.23457e+06" and reads back as
// 1234570.
void GXMLElement::SetAttribute(const std::wstring& name, double value) {
    SetAttribute(name, ValueText(value));
}

// A repeat added here is visible through GetAttributes only, as the getters by name return the
// first.
void GXMLElement::AppendAttribute(const std::wstring& name, const std::wstring& value) {
    fAttributes.emplace_back(name, value);
}

// The index counts only children of this name: among a, b, a, the name a with index 1 gives the
// third child.
GXMLElement* GXMLElement::GetChildElement(const std::wstring& name, size_t index) const {
    for (const auto& child : fChildren) {
        if (child->fName == name) {
            if (index == 0)
                return child.get();
            --index;
        }
    }
    return nullptr;
}

// The child must not be null, since GetChildElement reads the name of each entry. The returned
// pointer stays valid while the list grows, because only the owning pointers move; the reader's
// stack of open elements depends on that.
GXMLElement* GXMLElement::AddChild(std::unique_ptr<GXMLElement> child) {
    fChildren.push_back(std::move(child));
    return fChildren.back().get();
}

int32_t GXMLElement::GetIntValue() const {
    return XMLValueToInt(fText);
}

double GXMLElement::GetRealValue() const {
    return XMLValueToReal(fText);
}

bool GXMLElement::GetBoolValue() const {
    return XMLValueToBool(fText);
}

void GXMLElement::SetText(bool value) {
    fText = ValueText(value);
}

void GXMLElement::SetText(int32_t value) {
    fText = ValueText(value);
}

void GXMLElement::SetText(double value) {
    fText = ValueText(value);
}
