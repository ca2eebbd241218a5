// Equation preprocessing (quoted names to references, left-out arguments, separators, constants)
// and the dependencies read off an equation text.
#include "data/GEquationPreprocess.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataFilterSource.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GEquationParser.h"
#include "data/GTreeNode.h"
#include "data/GTreeNode_Private.h"

#include <cwctype>

namespace {

GDataWorld* World() {
    return dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
}

GDataSet* DataSetOf(uint32_t id) {
    // ID 0 means no data set. PreprocessEquation then resolves only qualified names and fills in
    // no arguments.
    if (id == 0)
        return nullptr;
    return dynamic_cast<GDataSet*>(GetObjectByID(id));
}

bool IsColumn(const GStdObject* object) {
    return object != nullptr && object->GetType() == kTypeDataColumn;
}

// The built-in names of a run of the string table, from the first key to the last, inclusive.
std::vector<std::wstring> FunctionRun(const wchar_t* firstKey, const wchar_t* lastKey) {
    std::vector<std::wstring> names;
    const uint32_t first = GetStringIndexByKey(firstKey);
    const uint32_t last = GetStringIndexByKey(lastKey);
    // The run is read by index, so a string added between the two keys in the table joins the
    // family. The limit of 64 bounds the loop should the last index lie far beyond the first.
    for (uint32_t index = first; index <= last && index - first < 64; ++index)
        names.push_back(GetStringByIndex(index));
    return names;
}

enum class EFamily { kDerivatives, kPhotogates, kPendulum, kRates };

// Fills in the left-out arguments of one call; positions[0] is just after its "(", close its ")".
void RewriteCall(std::wstring& text, EFamily family, size_t open, size_t close, int32_t count,
                 const std::vector<size_t>& positions, const std::wstring& base,
                 const std::wstring& fallback) {
    // Both indices refer to the text before any insertion. Where a case inserts at both places,
    // close goes first, since an insertion at open would shift it.
    switch (family) {
    case EFamily::kDerivatives:
        // The base column is the second argument, unless the call is already about the base
        // column. With base !5. and fallback !7., f(!7.) becomes f(!7., !5.) and f(!5.) becomes
        // f(!5., !7.).
        if (count == 1)
            text.insert(close, L", " + (text.substr(open, close - open) == base ? fallback : base));
        break;
    case EFamily::kPhotogates:
        // A single argument is doubled and the base put in front: f(!7.) becomes f(!5., !7., !7.).
        if (count == 1) {
            text.insert(close, L", " + text.substr(open, close - open));
            text.insert(open, base + L", ");
        } else if (count == 2) {
            // positions[1] is the index of the comma, so the copied piece brings its own
            // separator: f(!5., !7.) becomes f(!5., !7., !7.).
            text.insert(close, text.substr(positions[1], close - positions[1]));
        }
        break;
    case EFamily::kPendulum:
        if (count == 1)
            text.insert(open, base + L", ");
        break;
    case EFamily::kRates:
        // Each insertion lands in front of the ones before it.
        if (count <= 6)
            text.insert(close, L", 0");
        // The tests fall through from the last argument to the second, filling a call up to seven:
        // with base !5., f(!7.) ends as f(!7., !5., 0, 40, 60, 0, 0), and a call with three
        // arguments gains only the last four.
        if (count <= 5)
            text.insert(close, L", 0");
        if (count <= 4)
            text.insert(close, L", 60");
        if (count <= 3)
            text.insert(close, L", 40");
        if (count <= 2)
            text.insert(close, L", 0");
        if (count <= 1)
            text.insert(close, L", " + base);
        break;
    }
}

// Rewrites every call of the member found by its name + "(" from the start of the text, stopping at
// the first occurrence that follows a letter.
template <typename Rewrite> void RewriteCalls(std::wstring& text, const std::wstring& name, Rewrite rewrite) {
    const std::wstring pattern = name + L"(";
    if (name.empty())
        return;
    size_t position = 0;
    // The search resumes just after the opening parenthesis, so calls nested in the arguments get
    // their turn and the same call is not filled twice. An outer call is rewritten before its
    // inner ones, and the photogate case copies its argument: three nested one-argument calls grow
    // to 1 + 2 + 4 calls. The length limit stops such growth.
    while (text.size() < kMaxPreprocessedLength && FindFunctionCall(text, position, pattern)) {
        position = text.find(pattern, position) + pattern.size();
        int32_t count = 0;
        std::vector<size_t> positions;
        // A call that is never closed stays as it is, and the search goes on behind its opening
        // parenthesis.
        const int32_t close = ScanForNumArguments(text, position, count, &positions);
        if (close < 0)
            continue;
        rewrite(position, static_cast<size_t>(close), count, positions);
    }
}

void FillLeftOutArguments(std::wstring& text, GDataSet* set) {
    const uint32_t baseID = set->GetBaseColumnID();
    const std::wstring base = L"!" + UnsignedLongToString(baseID) + L".";
    // The loop overwrites fallback each time, so the last column other than the base wins: with
    // columns 5, 7 and 9 and base 5 it is !9. and with the base alone it stays the base.
    std::wstring fallback = base;
    for (uint32_t id : set->GetColumnIDs(true))
        if (id != baseID)
            fallback = L"!" + UnsignedLongToString(id) + L".";
    // These four families need a base column to insert; the step functions below do not, so they
    // are filled in either way.
    if (baseID != 0) {
        const struct {
            EFamily family;
            const wchar_t* firstKey;
            const wchar_t* lastKey;
        } families[] = {{EFamily::kDerivatives, L"IDSX_smoothSG", L"IDSX_integral"},
                        {EFamily::kPhotogates, L"IDSX_BlockedToBlocked", L"IDSX_UnblockedMidTimes"},
                        {EFamily::kPendulum, L"IDSX_PendulumPeriod", L"IDSX_PendulumPeriod"},
                        {EFamily::kRates, L"IDSX_rate", L"IDSX_beatsPerMinute"}};
        for (const auto& family : families)
            for (const std::wstring& name : FunctionRun(family.firstKey, family.lastKey))
                RewriteCalls(
                    text, name,
                    [&](size_t open, size_t close, int32_t count, const std::vector<size_t>& positions) {
                        RewriteCall(text, family.family, open, close, count, positions, base, fallback);
                    });
    }
    for (const std::wstring& name : FunctionRun(L"IDSX_step", L"IDSX_stepColumnBased"))
        RewriteCalls(text, name, [&](size_t, size_t close, int32_t count, const std::vector<size_t>&) {
            // A step call is brought to five arguments: three gain 1 and 0, four gain 0.
            if (count == 3)
                text.insert(close, L", 1, 0");
            else if (count == 4)
                text.insert(close, L", 0");
        });
    text = ReplaceAllInString(text, L",,", L",");
}

// Pairs the quotes from left to right. An empty pair gives no name, and a last quote without a
// partner ends the search.
std::vector<std::wstring> QuotedNames(const std::wstring& text) {
    std::vector<std::wstring> names;
    size_t open = text.find(L'"');
    while (open != std::wstring::npos) {
        const size_t close = text.find(L'"', open + 1);
        if (close == std::wstring::npos)
            break;
        if (close > open + 1)
            names.push_back(text.substr(open + 1, close - open - 1));
        open = text.find(L'"', close + 1);
    }
    return names;
}

} // namespace

// The scan starts inside the call, hence depth 1, and counts only commas at that depth. For
// f(a,(b,c)) with start 2 it returns 9, the index of the closing parenthesis, with count 2 and
// positions 2 and 3. After the first entry the positions are those of commas, not of arguments.
// The count is 1 even for an empty call, and -1 means that the call is not closed. Positions are
// appended, so the caller passes an empty list.
int32_t ScanForNumArguments(const std::wstring& text, size_t start, int32_t& count,
                            std::vector<size_t>* positions) {
    count = 1;
    if (positions)
        positions->push_back(start);
    int32_t depth = 1;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] == L'(') {
            ++depth;
        } else if (text[i] == L')') {
            if (--depth == 0)
                return static_cast<int32_t>(i);
        } else if (text[i] == L',' && depth == 1) {
            ++count;
            if (positions)
                positions->push_back(i);
        }
    }
    return -1;
}

bool FindFunctionCall(const std::wstring& text, size_t start, const std::wstring& pattern) {
    if (pattern.empty() || start > text.size())
        return false;
    const size_t at = text.find(pattern, start);
    if (at == std::wstring::npos)
        return false;
    // Only a letter in front makes the match part of a longer name; a digit or an operator does
    // not.
    return at == 0 || !std::iswalpha(static_cast<wint_t>(text[at - 1]));
}

std::wstring PreprocessEquation(const std::wstring& equation, uint32_t dataSetID) {
    std::wstring text = equation;
    GDataWorld* world = World();
    GDataSet* set = DataSetOf(dataSetID);
    const std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");

    // The names are taken from the untouched equation, so the replacements in text cannot disturb
    // the list. A name used twice is listed twice, and its second pass finds nothing left to
    // replace.
    for (const std::wstring& name : QuotedNames(equation)) {
        const bool qualified = !separator.empty() && name.find(separator) != std::wstring::npos;
        GStdObject* found = nullptr;
        if (qualified)
            found = world ? world->GetDataObjectFromQualifiedName(name) : nullptr;
        else if (set)
            found = set->GetGDataByName(name);
        // A name that finds no column keeps its quotes, which the trace below reports.
        if (!IsColumn(found))
            continue;
        const std::wstring reference =
            (qualified ? L"@" : L"!") + UnsignedLongToString(found->GetID()) + L".";
        // The quotes are part of the search text, so replacing Time leaves a column named Time 2
        // alone.
        text = ReplaceAllInString(text, L"\"" + name + L"\"", reference);
    }

    // Needs the references in place, because the derivative case compares an argument with the
    // base column's reference.
    if (set && set->GetChildCount() > 0)
        FillLeftOutArguments(text, set);

    // Has to follow the filling in, which counts commas and inserts a comma and a space itself:
    // f(!7., !5.) becomes f(!7.;!5.).
    text = ReplaceAllInString(text, L", ", L";");
    // This only reports; the text is still returned with its quotes.
    if (text.find(L'"') != std::wstring::npos)
        Trace(L"Bad equation string (" + text + L") in PreprocessEquation", "GEquationPreprocess",
              "PreprocessEquation", __LINE__);

    // Resolved column names are references by now, so a constant's name among their words cannot
    // be replaced. The number after z is the constant's index in the list, and entries without a
    // name still count: the third entry is z2 even when the second is empty.
    const SMathConstantList& constants = TreeMathConstants();
    for (size_t k = 0; k < constants.size(); ++k) {
        if (constants[k].name.empty())
            continue;
        text =
            ReplaceAllInString(text, constants[k].name, L"z" + UnsignedLongToString(static_cast<uint32_t>(k)),
                               L" +-*/^,();.<>!", L" +-*/^,);.<>!");
    }
    return text;
}

// The columns are read from the preprocessed text, so those filled in for left-out arguments count
// as dependencies too.
std::vector<uint32_t> GetEquationColumnIDs(const std::wstring& text, uint32_t dataSetID) {
    std::vector<uint32_t> ids;
    GTreeNodePtr tree(ParseEquationString(PreprocessEquation(text, dataSetID)));
    GetColumnIDs(tree.get(), ids);
    return ids;
}

std::vector<uint32_t> GetDataSetFunctionColumnIDs(const std::wstring& text, uint32_t dataSetID) {
    std::vector<uint32_t> ids;
    GTreeNodePtr tree(ParseEquationString(PreprocessEquation(text, dataSetID)));
    if (!tree)
        return ids;
    // Only columns beneath nodes of these two types are collected; a column used elsewhere in the
    // equation is not. Those under analysis nodes come first.
    for (int32_t type : {kNodeAnalysis, kNodeDataSets}) {
        std::vector<GTreeNode*> nodes;
        GTreeNode::FindNodesOfType(type, tree.get(), nodes);
        for (GTreeNode* node : nodes)
            GetColumnIDs(node, ids);
    }
    return ids;
}

// Answers the first of the ids that is the target or draws on it, or 0 when there is none. For
// target 5 and ids 7 and 9, where 9 is calculated from 5, the answer is 9: the entry of the list,
// not the column where the chain closes.
uint32_t FindCircularReference(uint32_t target, const std::vector<uint32_t>& ids) {
    for (uint32_t id : ids) {
        if (id == target)
            return id;
        auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
        if (!column || column->GetType() != kTypeDataColumn)
            continue;
        // A column without such a source has no inputs to follow and cannot lead back to the
        // target.
        auto* source = dynamic_cast<GDataFilterSource*>(GetObjectByID(column->m_dataSourceID));
        if (source && !IsFreeOfCircularInputs(source, {target}))
            return id;
    }
    return 0;
}

// The display text is written from the parsed tree, so it reflects the filled-in arguments. It is
// empty when the equation does not parse.
std::wstring GetDisplayEquation(const std::wstring& text, uint32_t dataSetID) {
    GTreeNodePtr tree(ParseEquationString(PreprocessEquation(text, dataSetID)));
    std::wstring display;
    if (tree)
        GetTreeAsString(tree.get(), display, false, false, false, 0.0);
    return display;
}
