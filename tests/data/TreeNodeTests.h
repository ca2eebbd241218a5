#pragma once
// Expression trees for the tree tests, written as prefix lists so that a table of cases stays
// readable without the parser: "(+ (* A x) 2)", "(sin (neg B))", "(par (- x 1))".
//   numbers: 2, 0.5, -1        x, t: the variable          A to F: coefficients 83 to 88 by letter
//   z<n>...: a name through MakeNameNode (a constant reference when the document has it)
//   !12. @12.: column references                            ?: an unset node (type -1)
//   operators + - * / ^, neg (unary minus), par (parentheses), and the English function names.

#include "data/GTreeNode.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace treetest {

inline int32_t FunctionTypeNamed(const std::string& name) {
    for (int32_t type = kNodeSin; type <= kNodeAmplitude; ++type)
        if (const wchar_t* key = GetFunctionNameKey(type))
            if (std::wstring(key) == L"IDSX_" + std::wstring(name.begin(), name.end()))
                return type;
    return kNodeUnset;
}

// The operators as a prefix text writes them.
struct SOperatorHead {
    const char* text;
    int32_t type;
};
inline constexpr SOperatorHead kOperatorHeads[] = {
    {"+", kNodeAdd},   {"-", kNodeSubtract}, {"*", kNodeMultiply},     {"/", kNodeDivide},
    {"^", kNodePower}, {"neg", kNodeNegate}, {"par", kNodeParentheses}};

// The head of an operator node ("+", "neg", "par"); null for any other node type.
inline const char* OperatorHead(int32_t type) {
    for (const auto& op : kOperatorHeads)
        if (op.type == type)
            return op.text;
    return nullptr;
}

class PrefixReader {
public:
    explicit PrefixReader(const std::string& text) : fText(text) {}

    GTreeNode* Read() {
        Skip();
        if (fPos >= fText.size())
            throw std::runtime_error("unexpected end of tree text");
        if (fText[fPos] == '(') {
            ++fPos;
            const std::string head = Token();
            GTreeNode* node = Head(head);
            Skip();
            while (fPos < fText.size() && fText[fPos] != ')') {
                AddChild(node, Read());
                Skip();
            }
            ++fPos;
            return node;
        }
        return Atom(Token());
    }

private:
    void Skip() {
        while (fPos < fText.size() && fText[fPos] == ' ')
            ++fPos;
    }

    std::string Token() {
        Skip();
        const size_t start = fPos;
        while (fPos < fText.size() && fText[fPos] != ' ' && fText[fPos] != '(' && fText[fPos] != ')')
            ++fPos;
        return fText.substr(start, fPos - start);
    }

    static GTreeNode* Head(const std::string& head) {
        for (const auto& op : kOperatorHeads)
            if (head == op.text)
                return new GTreeNode(op.type, 0.0, std::string());
        const int32_t type = FunctionTypeNamed(head);
        if (type == kNodeUnset)
            throw std::runtime_error("unknown head " + head);
        return new GTreeNode(type, 0.0, std::string());
    }

    static GTreeNode* Atom(const std::string& token) {
        const char c = token[0];
        if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && token.size() > 1))
            return new GTreeNode(kNodeNumber, std::strtod(token.c_str(), nullptr), std::string());
        if (token == "x" || token == "t")
            return new GTreeNode(kNodeVariable, 0.0, token);
        if (token.size() == 1 && c >= 'A' && c <= 'F')
            return new GTreeNode(kNodeCoefficient1 + (c - 'A'), 0.0, token);
        if (token == "?")
            return new GTreeNode(kNodeUnset, 0.0, token);
        if (c == '!' || c == '@')
            return MakeColumnNode(token);
        return MakeNameNode(kNodeUnset, token);
    }

    std::string fText;
    size_t fPos = 0;
};

// The tree of a prefix text; the caller owns it.
inline GTreeNodePtr Tree(const std::string& text) {
    return GTreeNodePtr(PrefixReader(text).Read());
}

// The stored (English) form of a tree.
inline std::wstring Stored(const GTreeNode* tree) {
    std::wstring text;
    GetTreeAsString(tree, text, true, false, true, 0);
    return text;
}

// A tree as a prefix text again, showing every node: the inverse of Tree.
inline std::string Prefix(const GTreeNode* node) {
    if (!node)
        return "null";
    std::string head;
    if (node->m_nodeType == kNodeNumber) {
        if (node->m_name.empty()) {
            char buffer[64];
            return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, node->m_value).ptr);
        }
        return node->m_name;
    }
    if (const char* op = OperatorHead(node->m_nodeType)) {
        head = op;
    } else if (const wchar_t* key = GetFunctionNameKey(node->m_nodeType)) {
        const std::wstring name = std::wstring(key).substr(5);
        head.assign(name.begin(), name.end());
    } else {
        return node->m_name.empty() ? "?" : node->m_name;
    }
    std::string text = "(" + head;
    for (const GTreeNode* child : node->m_children)
        text += " " + Prefix(child);
    return text + ")";
}

} // namespace treetest
