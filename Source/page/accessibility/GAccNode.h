#pragma once
// One node of what a screen reader is shown: a value that is either the node's own text or is read
// from, and written back to, a model object that provides values (GAccValueProviderMixin). The other
// members are carried for the platform layer, which builds its accessible objects from nodes; the
// common code only copies, compares and frees them.
//
// GUI thread only.

#include "core/GRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GAccNode {
public:
    enum : int32_t {
        kValueOwnText = 0,
        kValueOfProvider = 1,
        kValueAtIndex = 2,
    };

    GAccNode() = default;
    virtual ~GAccNode() = default;

    // Kind 0 the node's text; 1 the provider's value; 2 the provider's value at the index; any other
    // kind none.
    std::wstring GetValue() const;
    // Writes the provider's value (kinds 1 and 2) when it is writable; nothing otherwise.
    void SetValue(const std::wstring& text);
    bool IsValueReadWritable() const;
    // A new node with the texts, rectangle, value, numbers and flags; the third and last texts and the
    // items start empty.
    std::unique_ptr<GAccNode> Clone() const;
    // Nodes are equal when their rectangles, providers and value indexes are.
    bool operator==(const GAccNode& other) const;
    bool operator!=(const GAccNode& other) const { return !(*this == other); }

    std::wstring m_text;
    std::wstring m_text2;
    std::wstring m_text3;
    GRect m_bounds;
    int32_t m_valueKind = kValueOwnText;
    uint32_t m_providerID = 0;
    int32_t m_valueIndex = -1;
    std::wstring m_text4;
    std::vector<std::wstring> m_items;
    int32_t m_number1 = 0;
    std::wstring m_text5;
    int32_t m_number2 = 0;
    bool m_flags[4] = {false, false, false, false};
};
