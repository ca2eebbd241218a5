// Checks of equation text and the column names a definition may use.
#include "data/GEquationChecks.h"

#include "core/GKRXData.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GEquationParser.h"
#include "data/GEquationPreprocess.h"
#include "data/GEquationText.h"
#include "data/GTreeNode.h"

#include <algorithm>

namespace {

// The placeholder is itself looked up by key, so the marker in the message and its own string
// table entry have to match for the value to appear.
std::wstring Substitute(const wchar_t* key, const wchar_t* placeholderKey, const std::wstring& value) {
    return ReplaceAllInString(GetStringByKey(key), GetStringByKey(placeholderKey), value);
}

} // namespace

// Parity alone decides: two quotes pass, three fail. The message ends with the text up to and
// including the first quote.
std::wstring CheckQuotes(const std::wstring& text) {
    if (std::count(text.begin(), text.end(), L'"') % 2 == 0)
        return std::wstring();
    return GetStringByKey(L"IDSX_UNMATCHED_QUOTE") + text.substr(0, text.find(L'"') + 1);
}

// Keeps the indices of the unclosed opening parentheses as a stack and stops at the first closing
// one that finds the stack empty. Each double quote flips quoted, so parentheses inside a column
// name do not count. That relies on paired quotes, which both validators establish before they
// call this.
std::wstring CheckParentheses(const std::wstring& text) {
    std::vector<size_t> open;
    bool quoted = false;
    size_t position = std::wstring::npos;
    for (size_t i = 0; i < text.size() && position == std::wstring::npos; ++i) {
        if (text[i] == L'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (text[i] == L'(')
            open.push_back(i);
        else if (text[i] == L')') {
            if (open.empty())
                position = i;
            else
                open.pop_back();
        }
    }
    // What is left on the stack after the whole text was never closed, and the front is the
    // leftmost of these. In (a+(b) the inner pair is popped, index 0 remains and the message ends
    // with the first parenthesis.
    if (position == std::wstring::npos && !open.empty())
        position = open.front();
    if (position == std::wstring::npos)
        return std::wstring();
    return GetStringByKey(L"IDSX_MISMATCHED_PAREN") + text.substr(0, position + 1);
}

std::wstring CheckColumnNames(const std::wstring& text) {
    std::wstring copy = text;
    // Names that match a column are replaced in the copy, so a quote still there is taken as the
    // start of an unknown name. Only the first such name is reported.
    ReplaceColumnNames(copy, nullptr, false);
    const size_t open = copy.find(L'"');
    if (open == std::wstring::npos)
        return std::wstring();
    const size_t close = copy.find(L'"', open + 1);
    // Without a closing quote the name runs to the end of the text.
    const std::wstring name =
        copy.substr(open + 1, close == std::wstring::npos ? std::wstring::npos : close - open - 1);
    return Substitute(L"IDSX_ERROR_IN_EXPRESSION_STRING", L"IDSX_ERROR_IN_EXPRESSION_STRING_SUB1", name);
}

std::wstring ValidateEquationString(const std::wstring& text) {
    if (text.empty())
        return GetStringByKey(L"IDSX_EXPRESSION_IS_EMPTY");
    // The quote check has to come first, because the other two read the text as pairs of quotes.
    for (auto check : {CheckQuotes, CheckColumnNames, CheckParentheses}) {
        std::wstring message = check(text);
        if (!message.empty())
            return message;
    }
    return std::wstring();
}

std::wstring ValidateFunctionEquationString(const std::wstring& text, const std::wstring& variableName) {
    if (text.empty())
        return GetStringByKey(L"IDSX_EXPRESSION_IS_EMPTY");
    if (text.find(L'"') != std::wstring::npos)
        return GetStringByKey(L"IDSX_FUNCTION_SHOULD_NOT_HAVE_QUOTES");
    std::wstring message = CheckParentheses(text);
    if (!message.empty())
        return message;
    // ParseFunctionEquation normalises its argument in place, so it gets a copy and the caller's
    // text stays as typed.
    std::wstring copy = text;
    GTreeNodePtr tree(ParseFunctionEquation(copy, variableName));
    if (!tree)
        return GetStringByKey(L"IDSX_GENERAL_PARSER_ERROR");
    // From here on the checks read the tree rather than the text, so they can run only after a
    // successful parse.
    bool valid = true;
    IsTreeValid(tree.get(), &valid);
    if (!valid)
        return GetStringByKey(L"IDSX_TOO_MANY_COEFFICIENTS");
    std::wstring function;
    FindNonDifferentiableFunctionName(tree.get(), function);
    if (!function.empty())
        return Substitute(L"IDSX_NON_DIFF_FUNCTION", L"IDSX_NON_DIFF_FUNCTION_SUB", function);
    // For the variable x, A*x+B passes and A+2 is refused here.
    bool hasVariable = false;
    ContainsVariable(tree.get(), hasVariable);
    if (!hasVariable)
        return Substitute(L"IDSX_NO_VARIABLE", L"IDSX_NO_VARIABLE_SUB", variableName);
    return std::wstring();
}

std::vector<std::wstring> NamesReadAsTheVariable(const std::wstring& text, const std::wstring& variableName) {
    std::wstring copy = text;
    GTreeNodePtr tree(ParseFunctionEquation(copy, variableName));
    std::vector<std::wstring> names;
    if (!tree)
        return names;
    // The parse keeps each name as it was written.
    std::vector<GTreeNode*> nodes;
    GTreeNode::FindNodesOfType(kNodeVariable, tree.get(), nodes);
    // With the variable t, the equation T+t*T gives T once: t equals variableName, and the second
    // T is already in the list.
    for (const GTreeNode* node : nodes) {
        const std::wstring name = UTF8ToWideString(node->m_name);
        if (name != variableName && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

std::vector<std::wstring> GetColumnNames(const std::vector<uint32_t>& objectIDs,
                                         const std::vector<uint32_t>& dataSetIDs) {
    // The sets only decide whether there is anything to offer; the names below come from the whole
    // data world. With objects given, dataSetIDs is ignored and the result is empty when none of
    // the objects has a parent.
    std::vector<uint32_t> sets = objectIDs.empty() ? dataSetIDs : std::vector<uint32_t>();
    for (uint32_t id : objectIDs) {
        auto* data = dynamic_cast<GKRXData*>(GetObjectByID(id));
        if (data && data->GetParent())
            sets.push_back(data->GetParent()->GetID());
    }
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (sets.empty() || !world)
        return {};
    std::vector<std::wstring> names;
    for (uint32_t id : world->GetColumnIDs())
        if (auto* column = dynamic_cast<GKRXData*>(GetObjectByID(id)))
            names.push_back(column->GetFullName());
    // With no objects the filter hands the names back unchanged, so one return serves both cases.
    return FilterUsableColumnNames(objectIDs, names);
}

std::vector<std::wstring> FilterUsableColumnNames(const std::vector<uint32_t>& objectIDs,
                                                  const std::vector<std::wstring>& names) {
    if (objectIDs.empty())
        return names;
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    const std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");
    std::vector<std::wstring> usable;
    for (uint32_t id : objectIDs) {
        auto* data = dynamic_cast<GKRXData*>(GetObjectByID(id));
        auto* set = data ? dynamic_cast<GDataSet*>(data->GetParent()) : nullptr;
        if (!set)
            continue;
        for (const std::wstring& name : names) {
            GKRXData* found = nullptr;
            // A plain name is looked up in the object's own data set, so it can mean a different
            // column for each object. A qualified name goes through the world instead.
            if (!separator.empty() && name.find(separator) != std::wstring::npos)
                found = world ? world->GetDataObjectFromQualifiedName(name) : nullptr;
            else
                found = set->GetGDataByName(name);
            // An answer of 0 means that the column found neither is the object being defined nor
            // depends on it. The search through usable keeps a name from being listed twice when
            // more than one object accepts it.
            if (found && FindCircularReference(id, {found->GetID()}) == 0 &&
                std::find(usable.begin(), usable.end(), name) == usable.end())
                usable.push_back(name);
        }
    }
    return usable;
}
