#pragma once
// One element of a resource XML file: its name, its attributes in document order, its child elements
// and the character data in front of the first child. Names and values compare exactly.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GXMLElement;
using GXMLElementList = std::vector<std::unique_ptr<GXMLElement>>;
using GXMLAttribute = std::pair<std::wstring, std::wstring>;

class GXMLElement {
public:
    GXMLElement() = default;
    explicit GXMLElement(std::wstring name) : fName(std::move(name)) {}
    virtual ~GXMLElement();
    GXMLElement(const GXMLElement&) = delete;
    GXMLElement& operator=(const GXMLElement&) = delete;

    const std::wstring& GetName() const { return fName; }
    void SetName(const std::wstring& name) { fName = name; }

    // Each getter is true when the attribute exists (the first of that name) and then sets its out
    // argument; otherwise the argument is left as it was.
    bool GetAttributeValue(const std::wstring& name, std::wstring& value) const;
    bool GetAttributeIntValue(const std::wstring& name, int32_t& value) const;
    bool GetAttributeRealValue(const std::wstring& name, double& value) const;
    bool GetAttributeBoolValue(const std::wstring& name, bool& value) const;
    const std::vector<GXMLAttribute>& GetAttributes() const { return fAttributes; }

    // Replaces the value of the first attribute of that name, else appends the pair.
    void SetAttribute(const std::wstring& name, const std::wstring& value);
    void SetAttribute(const std::wstring& name, const wchar_t* value) {
        SetAttribute(name, std::wstring(value));
    }
    void SetAttribute(const std::wstring& name, bool value);
    void SetAttribute(const std::wstring& name, int32_t value);
    void SetAttribute(const std::wstring& name, double value);
    // Appends a pair as it stands, also when the name is already there (the reader keeps repeats).
    void AppendAttribute(const std::wstring& name, const std::wstring& value);

    // The index-th child (from 0) of that name; null when there is none.
    GXMLElement* GetChildElement(const std::wstring& name, size_t index = 0) const;
    const GXMLElementList& GetChildren() const { return fChildren; }
    // Takes the child over and returns it.
    GXMLElement* AddChild(std::unique_ptr<GXMLElement> child);

    std::wstring GetText() const { return fText; }
    int32_t GetIntValue() const;
    double GetRealValue() const;
    bool GetBoolValue() const;
    void SetText(const std::wstring& text) { fText = text; }
    void SetText(const wchar_t* text) { fText = text; }
    void SetText(bool value);
    void SetText(int32_t value);
    void SetText(double value);

private:
    std::wstring fName;
    std::vector<GXMLAttribute> fAttributes;
    GXMLElementList fChildren;
    std::wstring fText;
};

// Conversions of an attribute value or an element text.
// Integer: 0 for an empty text; otherwise the C library's base-0 reading (0x hexadecimal, a leading 0
// octal, else decimal; leading white space and a sign taken; 0 without digits), limited to 32 bits.
int32_t XMLValueToInt(const std::wstring& value);
// Boolean: false for an empty text, else the integer reading is not 0 (so "true" gives false).
bool XMLValueToBool(const std::wstring& value);
// Real: the number at the start of the text read in the "C" format; 0 for an empty text and for a
// text that does not begin with a number.
double XMLValueToReal(const std::wstring& value);
