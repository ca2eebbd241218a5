// Printing expression trees as equation text: the stored form (English names) and the user's form
// (localized names), both with "." as decimal point. Printing adds no brackets and no
// blanks of its own: parentheses nodes carry the user's grouping.

#include "data/GTreeNode.h"

#include "core/GObjectRegistry.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GTreeNode_Private.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

namespace {

// The name of a built-in function: its entry in the localized name block, or the entry at the same
// distance from the start of the English block.
std::wstring FunctionName(int32_t type, bool english) {
    const wchar_t* key = GetFunctionNameKey(type);
    const uint32_t first = GetStringIndexByKey(L"IDSX_sin");
    const uint32_t base = english ? GetStringIndexByKey(L"IDSX_sin_ENGLISH") : first;
    return GetStringByIndex(base + (GetStringIndexByKey(key) - first));
}

// A literal, exactly: the shortest text that reads back to the same double, with "." as decimal point
// (a formula's number, whatever the decimal preference) and an upper-case exponent letter. NaN prints
// as the scanner's "#NAN".
std::wstring LiteralText(double value) {
    if (std::isnan(value))
        return L"#NAN";
    if (std::isinf(value))
        return value > 0 ? L"1E+999" : L"-1E+999";
    char buffer[64];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::wstring text;
    for (const char* c = buffer; c < written.ptr; ++c)
        text += *c == 'e' ? L'E' : static_cast<wchar_t>(*c);
    return text;
}

std::wstring ConstantText(const GTreeNode* node, bool english) {
    const std::wstring name = UTF8ToWideString(node->m_name);
    if (name.empty())
        return LiteralText(node->m_value);
    if (name.size() == 1 || name[0] != static_cast<wchar_t>(kConstantMarker)) {
        Trace(L"Bad constant in GetNodeTypeAsString: " + name, "GTreeNode", "GetNodeTypeAsString", __LINE__);
        return std::wstring();
    }
    const SMathConstantList& constants = TreeMathConstants();
    const int32_t index = ConstantReferenceIndex(node->m_name);
    if (index < 0 || static_cast<size_t>(index) >= constants.size())
        return std::wstring();
    const std::wstring& constantName = constants[static_cast<size_t>(index)].name;
    return english ? GetEnglishTextForLocalizedText(constantName) : constantName;
}

std::wstring ColumnText(const GTreeNode* node) {
    const std::wstring reference = UTF8ToWideString(node->m_name);
    if (reference.size() <= 1)
        return std::wstring();
    const auto* column = dynamic_cast<const GColumn*>(GetObjectByID(GetReferenceNumber(reference)));
    if (!column)
        return std::wstring();
    return L"\"" + (reference[0] == L'@' ? column->GetFullName() : column->GetName()) + L"\"";
}

std::wstring VariableText(const GTreeNode* node, bool useTimeOffset, bool symbolicTimeOffset,
                          double timeOffset) {
    const std::wstring name = UTF8ToWideString(node->m_name);
    if (!useTimeOffset)
        return name;
    if (symbolicTimeOffset)
        return L"(" + name + L"-" + name + GetStringByKey(L"IDSX_TIME_OFFSET_T0") + L")";
    std::wostringstream offset;
    offset.imbue(std::locale::classic());
    offset << timeOffset;
    return L"(" + name + L"-" + offset.str() + L")";
}

void AppendTree(const GTreeNode* node, std::wstring& text, bool english, bool useTimeOffset,
                bool symbolicTimeOffset, double timeOffset) {
    if (!node)
        return;
    if (IsOperator(node)) {
        AppendTree(node->GetChild(0), text, english, useTimeOffset, symbolicTimeOffset, timeOffset);
        text += GetNodeTypeAsString(node, english, useTimeOffset, symbolicTimeOffset, timeOffset);
        AppendTree(node->GetChild(1), text, english, useTimeOffset, symbolicTimeOffset, timeOffset);
    } else if (IsDifferentiableFunction(node) || IsNonDifferentiableFunction(node)) {
        text += GetNodeTypeAsString(node, english, useTimeOffset, symbolicTimeOffset, timeOffset);
        text += L'(';
        for (size_t i = 0; i < node->m_children.size(); ++i) {
            if (i > 0)
                text += L", ";
            AppendTree(node->m_children[i], text, english, useTimeOffset, symbolicTimeOffset, timeOffset);
        }
        text += L')';
    } else if (node->m_nodeType == kNodeParentheses) {
        text += L'(';
        AppendTree(node->GetChild(0), text, english, useTimeOffset, symbolicTimeOffset, timeOffset);
        text += L')';
    } else if (node->m_nodeType == kNodeNegate) {
        text += L'-';
        AppendTree(node->GetChild(0), text, english, useTimeOffset, symbolicTimeOffset, timeOffset);
    } else {
        text += GetNodeTypeAsString(node, english, useTimeOffset, symbolicTimeOffset, timeOffset);
    }
}

} // namespace

void GetTreeAsString(const GTreeNode* node, std::wstring& text, bool english, bool useTimeOffset,
                     bool symbolicTimeOffset, double timeOffset) {
    AppendTree(node, text, english, useTimeOffset, symbolicTimeOffset, timeOffset);
}

std::wstring GetNodeTypeAsString(const GTreeNode* node, bool english, bool useTimeOffset,
                                 bool symbolicTimeOffset, double timeOffset) {
    if (!node)
        return std::wstring();
    const int32_t type = node->m_nodeType;
    switch (type) {
    case kNodeAdd:
        return L"+";
    case kNodeSubtract:
        return L"-";
    case kNodeMultiply:
        return L"*";
    case kNodeDivide:
        return L"/";
    case kNodePower:
        return L"^";
    case kNodeVariable:
        return VariableText(node, useTimeOffset, symbolicTimeOffset, timeOffset);
    case kNodeNumber:
        return ConstantText(node, english);
    case kNodeColumn:
        return ColumnText(node);
    default:
        break;
    }
    if (type >= kNodeCoefficient1 && type <= kNodeCoefficient6)
        return UTF8ToWideString(node->m_name);
    if (GetFunctionNameKey(type))
        return FunctionName(type, english);
    Trace(L"Bad Node in GetNodeTypeAsString", "GTreeNode", "GetNodeTypeAsString", __LINE__);
    return std::wstring();
}

void FindNonDifferentiableFunctionName(const GTreeNode* node, std::wstring& name) {
    if (!node)
        return;
    if (IsNonDifferentiableFunction(node)) {
        name = GetNodeTypeAsString(node, false, false, true, 0);
        return;
    }
    for (const GTreeNode* child : node->m_children)
        FindNonDifferentiableFunctionName(child, name);
}
