#include "core/GXMLElement.h"

#include "core/GTextUtils_Convert.h"

#include <climits>
#include <locale>
#include <sstream>

namespace {

std::wstring ValueText(bool value) {
    return value ? L"1" : L"0";
}

std::wstring ValueText(int32_t value) {
    return std::to_wstring(value);
}

// The standard stream's default form: six significant digits.
std::wstring ValueText(double value) {
    std::wostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

} // namespace

int32_t XMLValueToInt(const std::wstring& value) {
    if (value.empty())
        return 0;
    const long number = CLib::wcstol(value.c_str(), nullptr, 0);
    // A 32-bit long saturates; so does this.
    if (number > INT32_MAX)
        return INT32_MAX;
    if (number < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(number);
}

bool XMLValueToBool(const std::wstring& value) {
    return !value.empty() && XMLValueToInt(value) != 0;
}

double XMLValueToReal(const std::wstring& value) {
    if (value.empty())
        return 0;
    std::wistringstream in(value);
    in.imbue(std::locale::classic());
    double number = 0;
    if (!(in >> number))
        return 0;
    return number;
}

GXMLElement::~GXMLElement() {
    // The subtree is taken apart level by level, so that a deeply nested tree does not recurse.
    GXMLElementList pending = std::move(fChildren);
    fChildren.clear();
    while (!pending.empty()) {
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

void GXMLElement::SetAttribute(const std::wstring& name, const std::wstring& value) {
    for (auto& attribute : fAttributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    }
    fAttributes.emplace_back(name, value);
}

void GXMLElement::SetAttribute(const std::wstring& name, bool value) {
    SetAttribute(name, ValueText(value));
}

void GXMLElement::SetAttribute(const std::wstring& name, int32_t value) {
    SetAttribute(name, ValueText(value));
}

void GXMLElement::SetAttribute(const std::wstring& name, double value) {
    SetAttribute(name, ValueText(value));
}

void GXMLElement::AppendAttribute(const std::wstring& name, const std::wstring& value) {
    fAttributes.emplace_back(name, value);
}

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
