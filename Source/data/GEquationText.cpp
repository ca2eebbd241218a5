// Equation text conversion: the user's form and the stored form, placeholders for column and
// function names, and the normalising of function equations.
#include "data/GEquationText.h"

#include "core/GAppContext.h"
#include "core/GKRXData.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataWorld.h"

#include <algorithm>
#include <utility>

namespace {

// The characters after which no multiplication is implied.
bool IsOperatorCharacter(wchar_t c) {
    return c == L'(' || c == L'*' || c == L'+' || c == L'-' || c == L'/' || c == L'^' || c == L',';
}

bool IsASCIILetterOrDigit(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

bool IsASCIIDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

bool IsSavingWithUserDecimalPoint() {
    return GetDataHost().IsSavingWithUserDecimalPoint();
}

// A run of localized names (from firstKey up to, not including, endKey) beside its English run.
struct SNameRun {
    uint32_t builtForLength = 0;
    uint32_t builtForFirst = 0;
    std::vector<std::wstring> localized; // in table order
    bool sameAsEnglish = false;          // every localized name equals its English twin
};

// Read once per table: rebuilt when the table is reloaded or grows (the equation translations of the
// text utilities keep their name lists the same way).
const SNameRun& NameRun(SNameRun& run, const wchar_t* firstKey, const wchar_t* endKey,
                        const wchar_t* firstEnglishKey) {
    const uint32_t first = GetStringIndexByKey(firstKey);
    const uint32_t length = GetStringTableLength();
    if (run.builtForLength == length && run.builtForFirst == first)
        return run;
    const uint32_t end = GetStringIndexByKey(endKey);
    const uint32_t firstEnglish = GetStringIndexByKey(firstEnglishKey);
    run.localized.clear();
    run.sameAsEnglish = true;
    for (uint32_t i = first; i < end; ++i) {
        run.localized.push_back(GetStringByIndex(i));
        if (firstEnglish >= length || run.localized.back() != GetStringByIndex(firstEnglish + (i - first)))
            run.sameAsEnglish = false;
    }
    run.builtForLength = GetStringTableLength();
    run.builtForFirst = first;
    return run;
}

const SNameRun& FunctionNames() {
    static SNameRun run;
    return NameRun(run, L"IDSX_sin", L"IDSX_last_function", L"IDSX_sin_ENGLISH");
}

const SNameRun& ParameterNames() {
    static SNameRun run;
    return NameRun(run, L"IDSX_PI", L"IDSX_USER_PARAMETER_LAST", L"IDSX_PI_ENGLISH");
}

// The function names of the user's language, each with its "(", ordered longest first by an exchange
// pass: each position takes every later entry that is longer than the one it holds.
const std::vector<std::wstring>& FunctionNameList() {
    static std::vector<std::wstring> ordered;
    static const SNameRun* builtFrom = nullptr;
    static uint32_t builtForLength = 0;
    const SNameRun& run = FunctionNames();
    if (builtFrom == &run && builtForLength == run.builtForLength && !ordered.empty())
        return ordered;
    ordered.clear();
    for (const std::wstring& name : run.localized)
        ordered.push_back(name + L"(");
    for (size_t i = 0; i < ordered.size(); ++i) {
        for (size_t j = i + 1; j < ordered.size(); ++j) {
            if (ordered[j].size() > ordered[i].size())
                std::swap(ordered[i], ordered[j]);
        }
    }
    builtFrom = &run;
    builtForLength = run.builtForLength;
    return ordered;
}

// Translating names between two identical runs changes nothing, as long as the text holds none of the
// translation's own placeholder marks; then the translation is passed over.
bool TranslationChangesNothing(const SNameRun& run, const std::wstring& text) {
    return run.sameAsEnglish && text.find(L"!@#$%^&:|") == std::wstring::npos;
}

// "\"" marker index "\"" without the cost of a formatted conversion.
std::wstring MakePlaceholder(wchar_t marker, size_t index) {
    wchar_t digits[24];
    size_t count = 0;
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + index % 10);
        index /= 10;
    } while (index != 0);
    std::wstring text(L"\"");
    text += marker;
    while (count > 0)
        text += digits[--count];
    text += L'"';
    return text;
}

GDataWorld* DataWorld() {
    return dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
}

} // namespace

std::wstring MakeColumnNamePlaceholder(size_t index) {
    return MakePlaceholder(L';', index);
}

std::wstring MakeFunctionNamePlaceholder(size_t index) {
    return MakePlaceholder(L'?', index);
}

std::vector<std::wstring> GetBuiltInFunctionNames() {
    return FunctionNameList();
}

std::wstring ReplaceColumnNames(std::wstring& text, std::vector<std::wstring>* quotedNames,
                                bool makePlaceholders) {
    if (quotedNames)
        quotedNames->clear();
    const GDataWorld* world = DataWorld();
    if (!GASSERT(world != nullptr, L"ReplaceColumnNames needs the data world"))
        return text;

    size_t count = 0;
    auto replace = [&](const std::wstring& name) {
        const std::wstring quoted = L"\"" + name + L"\"";
        const std::wstring replacement = makePlaceholders ? MakeColumnNamePlaceholder(count) : std::wstring();
        ++count;
        if (quotedNames)
            quotedNames->push_back(quoted);
        text = ReplaceAllInString(text, quoted, replacement);
    };
    for (const std::wstring& name : world->GetUniqueColumnNames(true, false, false))
        replace(name);
    for (uint32_t id : GetColumnIDsBelow(world)) {
        const GColumn* column = dynamic_cast<const GColumn*>(GetObjectByID(id));
        if (column)
            replace(column->GetFullName());
    }
    return text;
}

std::wstring RestoreColumnNames(const std::wstring& text, const std::vector<std::wstring>& quotedNames) {
    std::wstring result = text;
    for (size_t i = 0; i < quotedNames.size(); ++i)
        result = ReplaceAllInString(result, MakeColumnNamePlaceholder(i), quotedNames[i]);
    return result;
}

std::wstring ProtectFunctionNames(const std::wstring& text) {
    std::wstring result = text;
    // Every entry ends with "(": a text without one holds none of them.
    if (result.find(L'(') == std::wstring::npos)
        return result;
    const std::vector<std::wstring>& names = FunctionNameList();
    for (size_t i = 0; i < names.size(); ++i) {
        if (result.find(names[i]) != std::wstring::npos)
            result = ReplaceAllInString(result, names[i], MakeFunctionNamePlaceholder(i));
    }
    return result;
}

std::wstring RestoreFunctionNames(const std::wstring& text) {
    std::wstring result = text;
    if (result.find(L"\"?") == std::wstring::npos)
        return result;
    // Only the indices whose placeholders occur are replaced, in index order; a name put back (it
    // begins with a letter and ends with "(") never completes another placeholder.
    const std::vector<std::wstring>& names = FunctionNameList();
    std::vector<size_t> present;
    for (size_t at = result.find(L"\"?"); at != std::wstring::npos; at = result.find(L"\"?", at + 1)) {
        size_t end = at + 2;
        size_t index = 0;
        while (end < result.size() && IsASCIIDigit(result[end]) && index < names.size())
            index = index * 10 + static_cast<size_t>(result[end++] - L'0');
        if (end > at + 2 && end < result.size() && result[end] == L'"' && index < names.size())
            present.push_back(index);
    }
    std::sort(present.begin(), present.end());
    present.erase(std::unique(present.begin(), present.end()), present.end());
    for (size_t i : present)
        result = ReplaceAllInString(result, MakeFunctionNamePlaceholder(i), names[i]);
    return result;
}

std::wstring LocalizeEquationString(const std::wstring& text) {
    std::wstring result = text;
    std::vector<std::wstring> quotedNames;
    ReplaceColumnNames(result, &quotedNames, true);
    if (!TranslationChangesNothing(FunctionNames(), result))
        result = TranslateEquationFunctionNames(result);
    result = ProtectFunctionNames(result);
    if (!TranslationChangesNothing(ParameterNames(), result))
        result = TranslateEquationParameterNames(result);
    // The numbers keep the point: a formula is text the parser reads, where a comma separates a
    // function's arguments, whatever the decimal preference.
    result = RestoreFunctionNames(result);
    return RestoreColumnNames(result, quotedNames);
}

std::wstring DelocalizeEquationString(const std::wstring& text) {
    std::wstring result = text;
    std::vector<std::wstring> quotedNames;
    ReplaceColumnNames(result, &quotedNames, true);
    if (!TranslationChangesNothing(FunctionNames(), result))
        result = TranslateEquationFunctionNamesToEnglish(result);
    result = ProtectFunctionNames(result);
    if (!TranslationChangesNothing(ParameterNames(), result))
        result = TranslateEquationParameterNamesToEnglish(result);
    const wchar_t separator = IsSavingWithUserDecimalPoint()
                                  ? L','
                                  : static_cast<wchar_t>(static_cast<unsigned char>(GetAppDecimalPoint()));
    if (separator != L'.') {
        for (size_t i = 1; i < result.size(); ++i) {
            if (result[i - 1] == separator && IsASCIIDigit(result[i]))
                result[i - 1] = L'.';
        }
    }
    result = RestoreFunctionNames(result);
    return RestoreColumnNames(result, quotedNames);
}

void FixupEquationString(std::wstring* text, const std::wstring& variableName) {
    if (!GASSERT(text != nullptr, L"FixupEquationString needs a text"))
        return;
    std::wstring& equation = *text;
    std::vector<std::wstring> quotedNames;
    ReplaceColumnNames(equation, &quotedNames, true);
    equation = ReplaceAllInString(equation, L"...", std::wstring());
    equation = ProtectFunctionNames(equation);

    // Implied multiplication: before the variable's first letter (either case) and before "(". An
    // operand that follows an operator (or nothing) across blanks, as in "A * x" or " (x)", takes no
    // "*": that would make "A * *x", which no longer parses.
    auto followsOperand = [&equation](size_t i) {
        size_t j = i;
        while (j > 0 && (equation[j - 1] == L' ' || equation[j - 1] == L'\t'))
            --j;
        return j > 0 && !IsOperatorCharacter(equation[j - 1]);
    };
    const wchar_t variableFirst = variableName.empty() ? 0 : variableName[0];
    const wchar_t variableLowerFirst = variableName.empty() ? 0 : ToLowerCase(variableName)[0];
    for (size_t i = 1; i < equation.size(); ++i) {
        const wchar_t c = equation[i];
        if (!variableName.empty() && (c == variableFirst || c == variableLowerFirst) &&
            !IsOperatorCharacter(equation[i - 1]) && followsOperand(i)) {
            if (i < 3) {
                equation.insert(i, 1, L'*');
            } else {
                const wchar_t twoBefore = equation[i - 2];
                if (!IsASCIILetterOrDigit(twoBefore) && twoBefore != L'"')
                    equation.insert(i, 1, L'*');
            }
        }
        if (equation[i] == L'(' && equation[i - 1] != L'"' && !IsOperatorCharacter(equation[i - 1]) &&
            followsOperand(i))
            equation.insert(i, 1, L'*');
    }

    equation = RestoreFunctionNames(equation);
    if (GetAppDecimalPoint() != ',' && !IsSavingWithUserDecimalPoint()) {
        equation = ReplaceAllInString(equation, L",", L", ");
        equation = ReplaceAllInString(equation, L",  ", L", ");
    }
    equation = RestoreColumnNames(equation, quotedNames);
}
