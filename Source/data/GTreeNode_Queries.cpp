// Queries and rewrites over finished expression trees.

#include "data/GTreeNode.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/GTreeNode_Private.h"
#include "data/SMathConstant.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool IsCoefficientType(int32_t type) {
    return type >= kNodeCoefficient1 && type <= kNodeCoefficient6;
}

// A column node's object ID: its value truncated; values no ID can have give 0.
uint32_t ColumnIDOf(const GTreeNode* node) {
    const double value = std::trunc(node->m_value);
    if (!(value >= 0 && value <= static_cast<double>(std::numeric_limits<uint32_t>::max())))
        return 0;
    return static_cast<uint32_t>(value);
}

template <typename Char> uint32_t ReferenceNumberOf(const std::basic_string<Char>& text) {
    uint64_t number = 0;
    for (size_t i = 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        number = number * 10 + static_cast<uint64_t>(text[i] - '0');
        // A number beyond 32 bits names no object.
        if (number > std::numeric_limits<uint32_t>::max())
            return 0;
    }
    return static_cast<uint32_t>(number);
}

} // namespace

void IsTreeValid(const GTreeNode* node, bool* valid) {
    if (!Assert(valid != nullptr, "GTreeNode", "IsTreeValid", __LINE__, L"missing flag") || !node)
        return;
    if (node->m_nodeType == kNodeUnset)
        *valid = false;
    for (const GTreeNode* child : node->m_children)
        IsTreeValid(child, valid);
}

void ContainsVariable(const GTreeNode* node, bool& found) {
    if (!node)
        return;
    if (node->m_nodeType == kNodeVariable)
        found = true;
    for (const GTreeNode* child : node->m_children)
        ContainsVariable(child, found);
}

void ContainsDataSetsOrAnalysis(const GTreeNode* node, bool& found) {
    if (!node)
        return;
    if (node->m_nodeType == kNodeDataSets || node->m_nodeType == kNodeAnalysis)
        found = true;
    for (const GTreeNode* child : node->m_children)
        ContainsDataSetsOrAnalysis(child, found);
}

void FindLastNodeOfType(int32_t type, GTreeNode* node, GTreeNode*& found) {
    if (!node)
        return;
    if (node->m_nodeType == type) {
        found = node;
        return;
    }
    for (GTreeNode* child : node->m_children)
        FindLastNodeOfType(type, child, found);
}

void GetCoefficientNodes(GTreeNode* node, std::vector<GTreeNode*>& nodes) {
    nodes.clear();
    for (int32_t type = kNodeCoefficient1; type <= kNodeCoefficient6; ++type) {
        GTreeNode* found = nullptr;
        FindLastNodeOfType(type, node, found);
        if (found)
            nodes.push_back(found);
    }
}

void GetCoefficientNames(const GTreeNode* node, std::vector<std::wstring>* names) {
    if (!Assert(names != nullptr, "GTreeNode", "GetCoefficientNames", __LINE__, L"missing list") || !node)
        return;
    if (IsCoefficientType(node->m_nodeType)) {
        std::wstring name = UTF8ToWideString(node->m_name);
        if (std::find(names->begin(), names->end(), name) == names->end())
            names->push_back(std::move(name));
    }
    for (const GTreeNode* child : node->m_children)
        GetCoefficientNames(child, names);
}

void GetMathConstantNames(const GTreeNode* node, const std::vector<std::wstring>& constantNames,
                          std::vector<std::wstring>* names) {
    if (!Assert(names != nullptr, "GTreeNode", "GetMathConstantNames", __LINE__, L"missing list") || !node)
        return;
    if (node->m_nodeType == kNodeNumber && !node->m_name.empty()) {
        const int32_t index = ConstantReferenceIndex(node->m_name);
        if (index >= 0 && static_cast<size_t>(index) < constantNames.size()) {
            const std::wstring& name = constantNames[static_cast<size_t>(index)];
            if (std::find(names->begin(), names->end(), name) == names->end())
                names->push_back(name);
        } else {
            names->push_back(std::wstring());
        }
    }
    for (const GTreeNode* child : node->m_children)
        GetMathConstantNames(child, constantNames, names);
}

void GetColumnIDs(const GTreeNode* node, std::vector<uint32_t>& ids) {
    if (!node)
        return;
    if (node->m_nodeType == kNodeColumn) {
        ids.push_back(ColumnIDOf(node));
        return;
    }
    if (node->m_nodeType == kNodeDataSets || node->m_nodeType == kNodeAnalysis) {
        const GTreeNode* first = node->GetChild(0);
        const GColumn* column = nullptr;
        if (first && first->m_nodeType == kNodeColumn)
            column = dynamic_cast<const GColumn*>(GetObjectByID(ColumnIDOf(first)));
        const auto* world = dynamic_cast<const GDataWorld*>(GetObjectByID(kTypeDataWorld));
        if (column && Assert(world != nullptr, "GTreeNode", "GetColumnIDs", __LINE__, L"no data world")) {
            const std::vector<uint32_t> same = world->GetColumnIDsWithName(column->GetName());
            ids.insert(ids.end(), same.begin(), same.end());
        } else {
            ids.push_back(0);
        }
    }
    for (const GTreeNode* child : node->m_children)
        GetColumnIDs(child, ids);
}

uint32_t GetReferenceNumber(const std::string& text) {
    return ReferenceNumberOf(text);
}

uint32_t GetReferenceNumber(const std::wstring& text) {
    return ReferenceNumberOf(text);
}

void ReplaceColumnID(GTreeNode* node, const std::pair<uint32_t, uint32_t>& ids) {
    if (!node)
        return;
    if (node->m_nodeType == kNodeColumn && ColumnIDOf(node) == ids.first)
        node->m_value = static_cast<double>(ids.second);
    for (GTreeNode* child : node->m_children)
        ReplaceColumnID(child, ids);
}

void ChangeConstantIndex(GTreeNode* node, const std::map<int32_t, int32_t>* map) {
    if (!Assert(map != nullptr, "GTreeNode", "ChangeConstantIndex", __LINE__, L"missing map") || !node)
        return;
    if (node->m_nodeType == kNodeNumber) {
        if (node->m_name.empty())
            return;
        const auto entry = map->find(ConstantReferenceIndex(node->m_name));
        if (entry != map->end())
            node->m_name = std::string(1, kConstantMarker) + WideToUTF8String(LongToString(entry->second));
        else
            Trace(L"Bad Constant!", "GTreeNode", "ChangeConstantIndex", __LINE__);
        return;
    }
    for (GTreeNode* child : node->m_children)
        ChangeConstantIndex(child, map);
}

void ReplaceCoeficientToConstant(GTreeNode* node, const SMathConstant& constant, int32_t& replacedType) {
    if (!node)
        return;
    if (IsCoefficientType(node->m_nodeType)) {
        if (UTF8ToWideString(node->m_name) != constant.name)
            return;
        const int32_t index = FindMathConstantIndex(TreeMathConstants(), constant.name);
        if (index < 0)
            return;
        Assert(replacedType == kNodeUnset || replacedType == node->m_nodeType, "GTreeNode",
               "ReplaceCoeficientToConstant", __LINE__, L"coefficients of different types");
        node->m_name = std::string(1, kConstantMarker) + WideToUTF8String(LongToString(index));
        replacedType = node->m_nodeType;
        node->m_nodeType = kNodeNumber;
        node->m_value = constant.value;
        return;
    }
    for (GTreeNode* child : node->m_children)
        ReplaceCoeficientToConstant(child, constant, replacedType);
}

void RenumberCoefficientsAbove(GTreeNode* node, int32_t type) {
    if (!node)
        return;
    if (IsCoefficientType(node->m_nodeType) && node->m_nodeType > type)
        --node->m_nodeType;
    for (GTreeNode* child : node->m_children)
        RenumberCoefficientsAbove(child, type);
}

int32_t GetTreePointsNeeded(const GTreeNode* node, int32_t& points) {
    points = 1;
    if (!node)
        return points;
    const int32_t own = node->GetOwnPointsNeeded();
    if (own == 0) {
        points = 0;
        return points;
    }
    int32_t widest = 1;
    for (const GTreeNode* child : node->m_children) {
        if (!child)
            continue;
        int32_t childPoints = 1;
        if (GetTreePointsNeeded(child, childPoints) == 0) {
            points = 0;
            return points;
        }
        widest = std::max(widest, childPoints);
    }
    const int32_t total = own + widest;
    points = total % 2 == 1 ? total : total - 1;
    return points;
}
