/*
 * Reads and writes the value of an accessible node, either from its own text or through a model
 * object. The node stores the provider's object ID rather than a pointer, and each access looks it
 * up again, so a provider that has gone is reported and treated as having no value. The value kind
 * is tested before the lookup, so own-text nodes never trigger that report.
 */
#include "page/accessibility/GAccNode.h"

#include "core/GStdObject.h"
#include "core/GUtils.h"
#include "page/accessibility/GAccValueProviderMixin.h"

#include <algorithm>

namespace {

// The provider the node names; reported when there is none.
GAccValueProviderMixin* ProviderOf(uint32_t id, const char* operation) {
    // The cast gives null both for an unknown ID and for an object that provides no values.
    auto* provider = dynamic_cast<GAccValueProviderMixin*>(GetObjectByID(id));
    Assert(provider != nullptr, "GXAccessible", operation, __LINE__, L"No value provider");
    return provider;
}

} // namespace

std::wstring GAccNode::GetValue() const {
    if (m_valueKind == kValueOwnText)
        return m_text;
    if (m_valueKind != kValueOfProvider && m_valueKind != kValueAtIndex)
        return {};
    const GAccValueProviderMixin* provider = ProviderOf(m_providerID, "GetValue");
    if (provider == nullptr)
        return {};
    return m_valueKind == kValueOfProvider ? provider->GetAccValue() : provider->GetAccValue(m_valueIndex);
}

void GAccNode::SetValue(const std::wstring& text) {
    if (m_valueKind != kValueOfProvider && m_valueKind != kValueAtIndex)
        return;
    GAccValueProviderMixin* provider = ProviderOf(m_providerID, "SetValue");
    if (provider == nullptr)
        return;
    if (m_valueKind == kValueOfProvider) {
        // Index -1 asks about the single value; the stored index is used only for kind 2.
        if (provider->IsAccValueWritable(-1))
            provider->SetAccValue(text);
    } else if (provider->IsAccValueWritable(m_valueIndex)) {
        provider->SetAccValue(text, m_valueIndex);
    }
}

bool GAccNode::IsValueReadWritable() const {
    if (m_valueKind != kValueOfProvider && m_valueKind != kValueAtIndex)
        return false;
    const GAccValueProviderMixin* provider = ProviderOf(m_providerID, "IsValueReadWritable");
    return provider != nullptr &&
           provider->IsAccValueWritable(m_valueKind == kValueOfProvider ? -1 : m_valueIndex);
}

// The result is a plain GAccNode even when called on a derived object, and it shares the provider
// by ID.
std::unique_ptr<GAccNode> GAccNode::Clone() const {
    auto node = std::make_unique<GAccNode>();
    node->m_text = m_text;
    node->m_text2 = m_text2;
    node->m_bounds = m_bounds;
    node->m_valueKind = m_valueKind;
    node->m_providerID = m_providerID;
    node->m_valueIndex = m_valueIndex;
    node->m_text4 = m_text4;
    node->m_number1 = m_number1;
    node->m_number2 = m_number2;
    std::copy(std::begin(m_flags), std::end(m_flags), std::begin(node->m_flags));
    return node;
}

// Value kind, texts and flags take no part in the comparison.
bool GAccNode::operator==(const GAccNode& other) const {
    return m_bounds.IsEqual(other.m_bounds) && m_providerID == other.m_providerID &&
           m_valueIndex == other.m_valueIndex;
}
