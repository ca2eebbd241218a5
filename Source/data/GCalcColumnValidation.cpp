// The check of a calculated-column definition: name, short name and equation in every data set the
// column will live in.
#include "data/GCalcColumnValidation.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GEquationChecks.h"
#include "data/GEquationParser.h"
#include "data/GEquationPreprocess.h"
#include "data/GMathEngine.h"
#include "data/GTreeNode.h"
#include "data/SCalcColumnDlgOptions.h"

#include <cmath>
#include <cwctype>

namespace {

std::wstring Substitute(const wchar_t* key, const wchar_t* placeholderKey, const std::wstring& value) {
    return ReplaceAllInString(GetStringByKey(key), GetStringByKey(placeholderKey), value);
}

GColumn* ColumnOf(uint32_t id) {
    GStdObject* object = GetObjectByID(id);
    return object && object->GetType() == kTypeDataColumn ? dynamic_cast<GColumn*>(object) : nullptr;
}

// An edited column with its data set; null after a report when either is missing.
GDataSet* EditedSet(uint32_t columnID) {
    GColumn* column = ColumnOf(columnID);
    auto* set = column ? dynamic_cast<GDataSet*>(column->GetParent()) : nullptr;
    Assert(set != nullptr, "GCalcColumnSource", "ValidateCalcColumnMultiDlgOptions", __LINE__,
           L"edited column without a data set");
    return set;
}

std::vector<GDataSet*> DataSetsOf(const SCalcColumnDlgOptions& options) {
    std::vector<GDataSet*> sets;
    if (options.m_bEdit) {
        for (uint32_t id : options.m_editedColumnIDs)
            if (GDataSet* set = EditedSet(id))
                sets.push_back(set);
        return sets;
    }
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (!world)
        return sets;
    for (uint32_t id : world->GetSimilarDataSets(&options.m_destinationDataSetID))
        if (GDataSet* set = world->GetDataSetByID(id))
            sets.push_back(set);
    if (GDataSet* set = world->GetDataSetByID(options.m_destinationDataSetID))
        sets.push_back(set);
    return sets;
}

int32_t ValidateName(const SCalcColumnDlgOptions& options, const std::vector<GDataSet*>& sets) {
    if (options.m_name.empty()) {
        MessageBox(GetStringByKey(L"IDSX_EMPTY_NAME_ERROR"));
        return kCalcDefinitionBadName;
    }
    if (ContainsSeparatorOrQuote(options.m_name)) {
        MessageBox(GetStringByKey(L"IDSX_ILLEGAL_CHARACTER_ERROR"));
        return kCalcDefinitionBadName;
    }
    bool taken = false;
    if (options.m_bEdit) {
        for (uint32_t id : options.m_editedColumnIDs) {
            GDataSet* set = ColumnOf(id) ? dynamic_cast<GDataSet*>(ColumnOf(id)->GetParent()) : nullptr;
            GColumn* named = set ? set->GetColumnByName(options.m_name) : nullptr;
            taken = taken || (named && named->GetID() != id);
        }
    } else {
        for (GDataSet* set : sets)
            taken = taken || set->GetColumnByName(options.m_name) != nullptr;
    }
    if (taken) {
        MessageBox(Substitute(L"IDSX_NAMES_MUST_BE_UNIQUE_ERROR", L"IDSX_NAMES_MUST_BE_UNIQUE_ERROR_SUB",
                              options.m_name));
        return kCalcDefinitionBadName;
    }
    if (options.m_bUseShortName && options.m_name.size() < options.m_shortName.size() &&
        !YesNo(GetStringByKey(L"IDSX_SHORT_NAME_TOO_LONG")))
        return kCalcDefinitionShortNameDeclined;
    return kCalcDefinitionValid;
}

// A cut of the text between two tokens: a word (a name or a number) is never cut, nor a quoted name.
bool IsTokenBoundary(const std::wstring& text, size_t length, bool quoted) {
    if (quoted)
        return false;
    if (length == 0 || length >= text.size())
        return true;
    const auto inWord = [](wchar_t c) { return std::iswalnum(c) || c == L'.' || c == L'_'; };
    return !inWord(text[length - 1]) || !inWord(text[length]);
}

// The message of an equation that does not parse in the data set: what the equation cannot go on
// with and the text up to and including it, as the text checks show a parenthesis without a
// partner. Empty when it parses, and for a text of blanks alone (the trial says that there is
// nothing to compute).
std::wstring ParseProblem(const std::wstring& equation, uint32_t setID) {
    const auto parses = [setID](const std::wstring& text) {
        GTreeNodePtr tree(ParseEquationString(PreprocessEquation(text, setID)));
        return tree != nullptr;
    };
    if (parses(equation))
        return std::wstring();
    const std::string token = GetLastParseTokenText();
    const std::wstring stored = gParseErrorText;
    if (stored.empty()) {
        // The parse ran to the end of the text and found it short of an argument, an operator or a
        // parenthesis.
        if (equation.find_first_not_of(L" \t\r\n") == std::wstring::npos)
            return std::wstring();
        return GetStringByKey(L"IDSX_PARSE_END_ERROR_AT") + equation;
    }
    if (token.empty())
        return stored; // a limit of the parser, not a place in the text
    // The shortest start of the text that the parse stops inside of ends with the token it stopped
    // at: a shorter one ends before the token and fails at its end only.
    constexpr size_t kLongestSearched = 4000;
    size_t length = equation.size();
    if (equation.size() <= kLongestSearched) {
        bool quoted = false;
        for (size_t cut = 1; cut < equation.size(); ++cut) {
            if (equation[cut - 1] == L'"')
                quoted = !quoted;
            if (!IsTokenBoundary(equation, cut, quoted) || parses(equation.substr(0, cut)) ||
                gParseErrorText.empty())
                continue;
            length = cut;
            break;
        }
    }
    std::wstring what = UTF8ToWideString(token);
    if (token[0] == '@' || token[0] == '!')
        if (const auto* column = dynamic_cast<const GColumn*>(GetObjectByID(GetReferenceNumber(token))))
            what = L"\"" + column->GetName() + L"\"";
    std::wstring message = Substitute(L"IDSX_PARSE_TOKEN_ERROR_AT", L"IDSX_PARSE_TOKEN_ERROR_SUB", what) +
                           equation.substr(0, length);
    // The syntax of the function whose arguments it stopped in, as the parse gave it.
    const size_t syntax = stored.find(L"\n\n");
    if (syntax != std::wstring::npos)
        message += stored.substr(syntax);
    return message;
}

// Parses for the data set and evaluates over one row of 1.0 per input; the message of the first
// problem, or empty.
std::wstring TrialOfEquation(const std::wstring& equation, GDataSet* set, bool& nothingToParse) {
    GTreeNodePtr tree(ParseEquationString(PreprocessEquation(equation, set->GetID())));
    if (!gParseErrorText.empty())
        return gParseErrorText;
    if (!tree) {
        nothingToParse = true;
        return GetStringByKey(L"IDSX_NOTHING_TO_PARSE");
    }
    std::vector<std::wstring> coefficients;
    GetCoefficientNames(tree.get(), &coefficients);
    std::vector<GTreeNode*> variables;
    GTreeNode::FindNodesOfType(kNodeVariable, tree.get(), variables);
    if (!coefficients.empty() || !variables.empty()) {
        const std::wstring name =
            !coefficients.empty() ? coefficients.front() : UTF8ToWideString(variables.front()->m_name);
        return Substitute(L"IDSX_ERROR_IN_EXPRESSION_STRING", L"IDSX_ERROR_IN_EXPRESSION_STRING_SUB1", name);
    }
    std::vector<uint32_t> ids;
    GetColumnIDs(tree.get(), ids);
    EvaluationInputList inputs;
    for (uint32_t id : ids)
        inputs.push_back({static_cast<int32_t>(id), {1.0}});
    gEvaluationErrorText.clear();
    GTreeValue value;
    try {
        EvaluateTree(tree.get(), inputs, &value);
    } catch (const CAssertException&) {
        throw;
    } catch (...) {
        OSNoteUnknownException();
        gEvaluationErrorText = GetStringByKey(L"IDSX_EVALUATION_ERROR");
    }
    // An equation of no column has the same value in every row: one beyond what a column keeps
    // (overflowing or not) would leave the column without its value. With columns the trial row tells
    // nothing of the others.
    if (gEvaluationErrorText.empty() && ids.empty() && value.isScalar && std::fabs(value.scalar) > kHugeValue)
        return GetStringByKey(L"IDSX_CALC_EQUATION_BEYOND");
    return gEvaluationErrorText;
}

int32_t ValidateEquation(const SCalcColumnDlgOptions& options, const std::vector<GDataSet*>& sets) {
    const std::wstring& equation = options.m_equation;
    std::wstring message = ValidateEquationString(equation);
    if (!message.empty()) {
        MessageBox(message);
        return kCalcDefinitionBadEquation;
    }
    for (GDataSet* set : sets) {
        message = ParseProblem(equation, set->GetID());
        if (!message.empty()) {
            MessageBox(message);
            return kCalcDefinitionBadEquation;
        }
    }
    if (options.m_bEdit) {
        for (uint32_t id : options.m_editedColumnIDs) {
            GDataSet* set = EditedSet(id);
            if (!set)
                continue;
            const std::vector<uint32_t> ids = GetEquationColumnIDs(equation, set->GetID());
            if (!gParseErrorText.empty()) {
                MessageBox(gParseErrorText);
                return kCalcDefinitionBadEquation;
            }
            if (FindCircularReference(id, ids) != 0) {
                std::wstring text =
                    Substitute(L"IDSX_CIRCULAR_COLUMNS_IN_EXPRESSION",
                               L"IDSX_CIRCULAR_COLUMNS_IN_EXPRESSION_SUB1", ColumnOf(id)->GetName());
                text = ReplaceAllInString(text, GetStringByKey(L"IDSX_CIRCULAR_COLUMNS_IN_EXPRESSION_SUB2"),
                                          set->GetName());
                MessageBox(text);
                return kCalcDefinitionBadEquation;
            }
        }
    }
    for (GDataSet* set : sets) {
        const std::vector<uint32_t> ids = GetDataSetFunctionColumnIDs(equation, set->GetID());
        if (!gParseErrorText.empty()) {
            MessageBox(gParseErrorText);
            return kCalcDefinitionBadEquation;
        }
        for (uint32_t id : ids) {
            GColumn* column = ColumnOf(id);
            if (!column) {
                MessageBox(GetStringByKey(L"IDSX_ANALYSIS_BAD_COLUMN_NAME"));
                return kCalcDefinitionBadEquation;
            }
            if (column->GetName() == options.m_name) {
                MessageBox(Substitute(L"IDSX_ANALYSIS_CIRCULAR_REF", L"IDSX_ANALYSIS_CIRCULAR_REF_SUB",
                                      options.m_name));
                return kCalcDefinitionBadEquation;
            }
        }
    }
    int32_t result = kCalcDefinitionValid;
    for (GDataSet* set : sets) {
        bool nothingToParse = false;
        message = TrialOfEquation(equation, set, nothingToParse);
        if (message.empty())
            continue;
        MessageBox(message);
        if (!nothingToParse)
            return kCalcDefinitionBadEquation;
        result = kCalcDefinitionBadEquation;
    }
    return result;
}

} // namespace

int32_t ValidateCalcColumnMultiDlgOptions(const SCalcColumnDlgOptions& options) {
    const std::vector<GDataSet*> sets = DataSetsOf(options);
    if (options.m_bUseName) {
        const int32_t result = ValidateName(options, sets);
        if (result != kCalcDefinitionValid)
            return result;
    }
    if (!options.m_bUseEquation)
        return kCalcDefinitionValid;
    return ValidateEquation(options, sets);
}
