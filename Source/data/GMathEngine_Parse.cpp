// Parsing equations: the module-wide parser state, the two entry points and the services the
// scanner and the grammar call (function-name lookup, name classification, input, error report).
#include "data/GEquationParser.h"

#include "core/GAppContext.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GEquationText.h"
#include "data/GTreeNode.h"
#include "data/SMathConstant.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

std::wstring gParseErrorText;

namespace {

// The parser state: one for the process, reset at the start of every parse. GUI thread only; a
// parse must not start while another one runs.
struct SParserState {
    std::string input;
    size_t readPosition = 0;
    GTreeNode* root = nullptr;
    // Empty means the text of "IDSX_DEFAULT_EQ_VAR_SUB".
    std::wstring variableName;
    std::vector<std::wstring> coefficientNames;
    // The English names of the function calls scanned but not yet completed, innermost last.
    std::vector<std::string> functionNames;
    // Every node the recording builders made during the parse (not owning).
    std::vector<GTreeNode*> createdNodes;
    // The current token's text, and the texts of the name and column tokens of the parse.
    std::string tokenText;
    std::vector<std::string> tokenTexts;
};

SParserState gParser;

// The built-in functions in the order names are looked up; the first equal English name wins.
const int32_t kLookUpOrder[] = {
    kNodeSin,
    kNodeCos,
    kNodeTan,
    kNodeExp,
    kNodeLn,
    kNodeLog,
    kNodeAsin,
    kNodeAcos,
    kNodeAtan,
    kNodeSinh,
    kNodeCosh,
    kNodeTanh,
    kNodeAbs,
    kNodeSqrt,
    kNodeCeil,
    kNodeFloor,
    kNodeRound,
    kNodeCollapse,
    kNodeSum,
    kNodeMean,
    kNodeMedian,
    kNodeStddev,
    kNodeInterpolate,
    kNodeInteger,
    kNodeDataSets,
    kNodeNOT,
    kNodeMin,
    kNodeMax,
    kNodeSmoothAve,
    kNodeDelta,
    kNodeNumRows,
    kNodeModulo,
    kNodeAND,
    kNodeOR,
    kNodeXOR,
    kNodeValue,
    kNodeGreatCircleDistance,
    kNodeCollapseIndirect,
    kNodeSystolic,
    kNodeDiastolic,
    kNodePulse,
    kNodeMeanArterialPressure,
    kNodeOscillations,
    kNodeOscillatoryPeaks,
    kNodeAtan2,
    kNodeMin2,
    kNodeMax2,
    kNodeSmoothSG,
    kNodeDerivative,
    kNodeDerivativeSG,
    kNodeDerivativeTimeShift,
    kNodeSecondDerivative,
    kNodeSecondDerivativeSG,
    kNodeSecondDerivativeTimeShift,
    kNodeStraightLineDistance,
    kNodeTTest,
    kNodeIntegral,
    kNodeRate,
    kNodeBeatsPerMinute,
    kNodeRandInt,
    kNodeAnalysis,
    kNodeElectrophoresisInterpolate,
    kNodeStep,
    kNodeStepColumnBased,
    kNodeRandReal,
    kNodeSubset,
    kNodeConstant,
    kNodeBlockedToBlocked,
    kNodeBlockedToUnblocked,
    kNodeUnblockedToBlocked,
    kNodeUnblockedToUnblocked,
    kNodeBlockedMidTimes,
    kNodeBlockedToUnblockedMidTimes,
    kNodeUnblockedToBlockedMidTimes,
    kNodeUnblockedMidTimes,
    kNodePendulumPeriod,
    kNodeCountEventsOverTimeX,
    kNodeCountEventsOverTimeY,
    kNodePeriod,
    kNodeAmplitude,
};

// The English function names (UTF-8) and their node types, read from the string table once per
// table: rebuilt when the table has been reloaded or grown.
const std::unordered_map<std::string, int32_t>& EnglishFunctionNames() {
    static std::unordered_map<std::string, int32_t> names;
    static uint32_t builtForLength = 0;
    const uint32_t length = GetStringTableLength();
    if (length != builtForLength || names.empty()) {
        names.clear();
        for (int32_t type : kLookUpOrder) {
            const wchar_t* key = GetFunctionNameKey(type);
            if (key == nullptr)
                continue;
            const std::string english = GetNarrowStringByKey(std::wstring(key) + L"_ENGLISH");
            if (!english.empty())
                names.emplace(english, type);
        }
        builtForLength = GetStringTableLength();
    }
    return names;
}

std::wstring DefaultVariableName() {
    return GetStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB");
}

// The localized built-in function names, in table order.
bool IsLocalizedFunctionName(const std::wstring& name) {
    const uint32_t end = GetStringIndexByKey(L"IDSX_last_function");
    for (uint32_t i = GetStringIndexByKey(L"IDSX_sin"); i < end; ++i) {
        if (GetStringByIndex(i) == name)
            return true;
    }
    return false;
}

// The description block of a function: its header without the marker, then its further lines, each
// followed by a line feed; empty when no header names the function.
std::wstring FunctionDescription(const std::wstring& localizedName) {
    const std::wstring special = GetStringByKey(L"IDSX_FUNCTION_DESCRIPTIONS_SPECIAL_CHAR");
    const uint32_t end = GetStringIndexByKey(L"IDSX_last_function_description");
    const std::wstring header = localizedName + L"(";
    std::wstring block;
    bool inBlock = false;
    for (uint32_t i = GetStringIndexByKey(L"IDSX_sin_description"); i < end; ++i) {
        const std::wstring entry = GetStringByIndex(i);
        const bool isHeader = !special.empty() && entry.find(special) != std::wstring::npos;
        if (inBlock) {
            if (isHeader)
                break;
            block += entry + L"\n";
        } else if (isHeader && entry.size() > 1 && entry.compare(1, header.size(), header) == 0) {
            block += entry.substr(1) + L"\n";
            inBlock = true;
        }
    }
    return block;
}

// Installs the parse's created-nodes list while alive.
class StRecordCreatedNodes {
public:
    StRecordCreatedNodes() : fPrevious(SetCreatedNodesList(&gParser.createdNodes)) {}
    ~StRecordCreatedNodes() { SetCreatedNodesList(fPrevious); }
    StRecordCreatedNodes(const StRecordCreatedNodes&) = delete;
    StRecordCreatedNodes& operator=(const StRecordCreatedNodes&) = delete;

private:
    std::vector<GTreeNode*>* fPrevious;
};

} // namespace

void ReleaseParseNodes() {
    // Each node alone: the list holds every node of the parse, children included.
    for (GTreeNode* node : gParser.createdNodes)
        if (node != nullptr)
            delete node;
    gParser.createdNodes.clear();
    gParser.root = nullptr;
}

std::vector<GTreeNode*>& GetParseNodeList() {
    return gParser.createdNodes;
}

GTreeNode* GetParseResult() {
    return gParser.root;
}

GTreeNode* ParseEquationString(const std::wstring& text) {
    std::string input = WideToUTF8String(DelocalizeEquationString(text));
    if (GetAppDecimalPoint() == ',')
        input.insert(0, "#COMMA");

    gParser.input = std::move(input);
    gParser.readPosition = 0;
    gParser.root = nullptr;
    gParser.coefficientNames.clear();
    gParseErrorText.clear();
    gParser.createdNodes.clear(); // earlier parses' nodes belong to their trees
    gParser.functionNames.clear();
    gParser.tokenText.clear();
    gParser.tokenTexts.clear();

    int result = 1;
    {
        StRecordCreatedNodes recording;
        try {
            result = RunEquationGrammar();
        } catch (...) {
            ReleaseParseNodes();
            throw;
        }
    }
    // Every walk over a tree recurses once per level: a tree deeper than they can take (a long
    // chain such as 1+1+...+1) is refused like a syntax error.
    if (result == 0 && gParseErrorText.empty() && GetTreeDepth(gParser.root) > kMaxTreeDepth)
        gParseErrorText = GetStringByKey(L"IDSX_PARSE_TOO_DEEP");
    // Any failure releases what the parse made, also one found only at the end of the text.
    if (result != 0 || !gParseErrorText.empty() || gParser.root == nullptr)
        ReleaseParseNodes();
    gParser.tokenTexts.clear();
    return gParser.root;
}

GTreeNode* ParseFunctionEquation(std::wstring& text, const std::wstring& variableName) {
    FixupEquationString(&text, variableName);
    gParser.variableName = variableName;
    GTreeNode* tree = nullptr;
    try {
        tree = ParseEquationString(text);
    } catch (...) {
        gParser.variableName = DefaultVariableName();
        throw;
    }
    SMathConstant pi;
    if (tree != nullptr && GetDataHost().GetMathConstant(GetStringByKey(L"IDSX_PI"), &pi))
        tree->SubstituteConstant(pi);
    gParser.variableName = DefaultVariableName();
    return tree;
}

int32_t LookUpFunctionName(const std::string& name, int32_t* type) {
    const auto& names = EnglishFunctionNames();
    const auto found = names.find(name);
    if (found == names.end())
        return 0;
    if (type)
        *type = found->second;
    gParser.functionNames.push_back(name);
    return GetFunctionArgumentCount(found->second);
}

int32_t ClassifyName(const std::string& name) {
    const std::wstring wide = UTF8ToWideString(name);
    const std::wstring lowered = ToLowerCase(wide);
    const bool isVariable = gParser.variableName.empty() ? lowered == DefaultVariableName()
                                                         : lowered == ToLowerCase(gParser.variableName);
    if (isVariable)
        return kNodeVariable;
    auto& names = gParser.coefficientNames;
    const auto found = std::find(names.begin(), names.end(), wide);
    if (found != names.end())
        return kNodeCoefficient1 + static_cast<int32_t>(found - names.begin());
    if (names.size() >= static_cast<size_t>(kMaxCoefficients))
        return kNodeUnset;
    names.push_back(wide);
    return kNodeCoefficient1 + static_cast<int32_t>(names.size() - 1);
}

std::string PopFunctionName() {
    if (gParser.functionNames.empty())
        return std::string();
    std::string name = std::move(gParser.functionNames.back());
    gParser.functionNames.pop_back();
    return name;
}

size_t ReadParserInput(char* buffer, size_t size) {
    if (buffer == nullptr || size == 0)
        return 0;
    const size_t remaining = gParser.input.size() - std::min(gParser.readPosition, gParser.input.size());
    const size_t count = std::min(remaining, size - 1);
    std::memcpy(buffer, gParser.input.data() + gParser.readPosition, count);
    buffer[count] = '\0';
    gParser.readPosition += count;
    return count;
}

bool ReportParseError() {
    if (!gParseErrorText.empty() || gParser.tokenText.empty())
        return false;

    // A column reference names its column; every other token reads as a missing argument.
    std::wstring offending;
    const std::string& token = gParser.tokenText;
    if (token[0] == '@' || token[0] == '!') {
        const GColumn* column = dynamic_cast<const GColumn*>(GetObjectByID(GetReferenceNumber(token)));
        if (column != nullptr)
            offending = L"\"" + column->GetName() + L"\"";
    }
    std::wstring message = offending.empty()
                               ? GetStringByKey(L"IDSX_PARSE_TOKEN_ERROR_MISSING_ARG")
                               : ReplaceAllInString(GetStringByKey(L"IDSX_PARSE_TOKEN_ERROR"),
                                                    GetStringByKey(L"IDSX_PARSE_TOKEN_ERROR_SUB"), offending);

    // The innermost open call's syntax.
    const std::string function = PopFunctionName();
    if (!function.empty()) {
        std::wstring localized = LocalizeEquationString(UTF8ToWideString(function) + L"(");
        localized.pop_back();
        if (IsLocalizedFunctionName(localized)) {
            message += L"\n\n" +
                       ReplaceAllInString(GetStringByKey(L"IDSX_PARSE_FUNCTION_ERROR"),
                                          GetStringByKey(L"IDSX_PARSE_FUNCTION_ERROR_SUB"), localized) +
                       L"\n";
            message += GetStringByKey(L"IDSX_PARSE_FUNCTION_SYNTAX");
            message += FunctionDescription(localized);
            if (GetAppDecimalPoint() == ',')
                message += L"\n" + GetStringByKey(L"IDSX_COMMA_PARAMETER_WARNING");
        }
    }
    gParseErrorText = message;
    return true;
}

void SetParserTokenText(const char* text, size_t length) {
    gParser.tokenText.assign(text, length);
}

int32_t StoreParserTokenText(const char* text, size_t length) {
    gParser.tokenTexts.emplace_back(text, length);
    return static_cast<int32_t>(gParser.tokenTexts.size() - 1);
}

const std::string& GetParserTokenText(int32_t index) {
    static const std::string kNone;
    if (index < 0 || static_cast<size_t>(index) >= gParser.tokenTexts.size())
        return kNone;
    return gParser.tokenTexts[static_cast<size_t>(index)];
}

const std::string& GetLastParseTokenText() {
    return gParser.tokenText;
}

void SetParseRoot(GTreeNode* root) {
    gParser.root = root;
}

double ScanNumberValue(const char* text, size_t length) {
    std::string number(text, length);
    std::replace(number.begin(), number.end(), ',', '.');
    const double value = ClassicStrtod(number);
    // A number no double holds would make every row of the formula empty: the formula is refused,
    // naming the number as typed.
    if (!std::isfinite(value) && gParseErrorText.empty())
        gParseErrorText = ReplaceAllInString(GetStringByKey(L"IDSX_PARSE_NUMBER_BEYOND"), L"{NUMBER}",
                                             UTF8ToWideString(std::string(text, length)));
    return value;
}
