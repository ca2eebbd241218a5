// The calculated-column source and the document's math constants: whether the equation uses one,
// the repair of the equation after the list changed, and the handheld unit's description of the
// equation.
#include "data/GCalcColumnSource.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GCalcColumnOXFunctionDefinitions.h"
#include "data/GEquationText.h"
#include "data/GTreeNode_Private.h"
#include "data/SSelectNamesDlgOptions.h"

#include <algorithm>
#include <map>

namespace {

// Works out which named constants an equation tree uses, repairs the equation when the list of
// constants changes, and fills a function record from the equation. Constants are handled as lists
// of names whose positions serve as indices, so a tree's references make sense only against the
// list they were made for. A change is therefore handled by mapping old positions to new ones,
// printing the tree as text and parsing it again. For the record, the stored text is matched
// first, and only then are column IDs and constant values added.
std::vector<std::wstring> NamesOf(const SMathConstantList& constants) {
    std::vector<std::wstring> names;
    for (const SMathConstant& constant : constants)
        names.push_back(constant.name);
    return names;
}

// Gives the position of the first equal name, or -1: in {a, b}, b gives 1 and c gives -1.
int32_t IndexOf(const std::vector<std::wstring>& names, const std::wstring& name) {
    auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? -1 : static_cast<int32_t>(at - names.begin());
}

// The value of the document's constant; 0 after a report when there is none.
double ConstantValue(const std::wstring& name) {
    const SMathConstantList& constants = TreeMathConstants();
    const int32_t index = FindMathConstantIndex(constants, name);
    // A negative index must not reach the cast below, where it would become a huge position.
    if (!Assert(index >= 0, "GCalcColumnSource", "ProcessOXDefinition", __LINE__, L"no such constant"))
        return 0.0;
    return constants[static_cast<size_t>(index)].value;
}

} // namespace

bool GCalcColumnSource::IsUsingConstant(const std::wstring& name) {
    PrepareFilter();
    std::vector<std::wstring> used;
    GetMathConstantNames(m_expressionTree.get(), NamesOf(TreeMathConstants()), &used);
    return std::find(used.begin(), used.end(), name) != used.end();
}

// Unlike GetOXDefinition, which keeps the stored form, this localizes the printed text before
// setting it as the equation.
void GCalcColumnSource::StoreTreeAsEquation() {
    std::wstring text;
    GetTreeAsString(m_expressionTree.get(), text, true, false, false, 0.0);
    SetEquationString(LocalizeEquationString(text));
}

void GCalcColumnSource::HandleMathConstantsChange(const std::vector<SMathConstant>& previous) {
    const std::vector<std::wstring> oldNames = NamesOf(previous);
    std::vector<std::wstring> used;
    // The tree is read against the previous names, because its indices still refer to that list.
    GetMathConstantNames(m_expressionTree.get(), oldNames, &used);
    const std::vector<std::wstring> newNames = NamesOf(TreeMathConstants());

    // Every constant the equation uses keeps its name: those still in the list by name, the vanished
    // ones by the substitute the user picks.
    std::map<int32_t, int32_t> map;
    // With old names {a, b, c} and new names {a, c}, the map becomes 0 to 0 and 2 to 1. The
    // vanished b has no entry until a substitute is picked; picking a adds 1 to 0.
    for (size_t k = 0; k < oldNames.size(); ++k) {
        const int32_t now = FindMathConstantIndex(TreeMathConstants(), oldNames[k]);
        if (now >= 0)
            map[static_cast<int32_t>(k)] = now;
    }
    bool replaced = false;
    for (const std::wstring& name : used) {
        if (name.empty() || IndexOf(newNames, name) >= 0)
            continue;
        // No substitute can be offered from an empty list, so the column goes. The return follows
        // at once, since nothing of this object may be touched after it has deleted itself.
        if (newNames.empty()) {
            DeleteColumnAndSelf();
            return;
        }
        SSelectNamesDlgOptions options;
        options.m_names = newNames;
        options.m_kind = 28;
        options.m_bSingleChoice = true;
        options.m_chosen = {0};
        options.m_title = m_equationText;
        options.m_instructions =
            ReplaceAllInString(GetStringByKey(L"IDSX_REPLACE_CALC_PARAMETER_INSTRUCTIONS"),
                               GetStringByKey(L"IDSX_REPLACE_CALC_PARAMETER_INSTRUCTIONS_SUB"), name);
        // m_names carries the offered names in and the choice out. A refusal and an empty choice
        // count alike, which also keeps front() below valid.
        if (!OSSelectNamesDialog(options) || options.m_names.empty()) {
            DeleteColumnAndSelf();
            return;
        }
        const int32_t chosen = IndexOf(newNames, options.m_names.front());
        for (size_t k = 0; k < oldNames.size(); ++k)
            if (oldNames[k] == name)
                map[static_cast<int32_t>(k)] = chosen;
        replaced = true;
    }
    if (replaced) {
        // Applied once, after every question is answered, so a refusal midway leaves the tree
        // unchanged. The indices must be moved before printing, or the text would not carry the
        // substitutes.
        ChangeConstantIndex(m_expressionTree.get(), &map);
        StoreTreeAsEquation();
    }
    // Needed even without a substitute, since a constant that kept its name may have moved to
    // another position.
    ParseEquation();
    FilterData(nullptr);
}

bool GCalcColumnSource::GetOXDefinition(SCalcFunctionRecord& record) {
    // The definitions describe the stored form, as the document element holds it.
    PrepareFilter();
    std::wstring stored;
    if (m_expressionTree)
        GetTreeAsString(m_expressionTree.get(), stored, true, false, false, 0.0);
    else
        stored = m_equationText;
    // On false the record has not been through ProcessOXDefinition, so callers must not use its
    // columns or coefficients.
    if (!MatchOXDefinition(stored, &record))
        return false;
    ProcessOXDefinition(record);
    return true;
}

void GCalcColumnSource::ProcessOXDefinition(SCalcFunctionRecord& record) {
    record.m_columnIDs.clear();
    GetInputColumnIDs(record.m_columnIDs, false);
    if (record.m_functionName == L"stepColumnBased()") {
        if (!Assert(record.m_userParameterNames.size() == 1, "GCalcColumnSource", "ProcessOXDefinition",
                    __LINE__, L"one user parameter expected"))
            return;
        const double value = ConstantValue(record.m_userParameterNames.front());
        // The value becomes the second coefficient: 2 put into {5, 7} gives {5, 2, 7}. The minimum
        // keeps the position inside an empty list, where the value becomes the first.
        record.m_coefficients.insert(
            record.m_coefficients.begin() + std::min<size_t>(1, record.m_coefficients.size()), value);
    } else if (record.m_functionName == L"AdivX()" && record.m_userParameterNames.size() == 1 &&
               record.m_coefficients.empty()) {
        record.m_coefficients.push_back(ConstantValue(record.m_userParameterNames.front()));
    }
}
