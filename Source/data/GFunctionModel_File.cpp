// Function models: the FunctionModel document element.
#include "data/GFunctionModel.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GDataHost.h"
#include "data/GEquationParser.h"
#include "data/GEquationText.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

namespace {

// The most values an array element may declare; a model has at most six coefficients.
constexpr int32_t kMaxArrayValues = kMaxCoefficients;

// Writes the count, then each value followed by the separator, the layout ReadDoubleArray expects:
// 1.5 and 2 become "2 1.5 2". An empty list writes a count of 0. Number format and precision are
// those the stream already has.
void WriteArray(std::wostream& out, int32_t tag, const std::vector<double>& values) {
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    WriteStartTag(out, tag, false);
    out << values.size() << space;
    for (double value : values)
        out << value << space;
    WriteEndTag(out, tag, false);
}

std::wstring StoredEquationForFile(const std::wstring& stored) {
    std::wstring text = stored;
    // The pointer frees the tree on both returns. The text goes out as the tree prints it, and
    // ProcessTag passes it through LocalizeEquationString when reading it back.
    GTreeNodePtr tree(ParseFunctionEquation(text, GetStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB")));
    // A typed equation that no longer parses is written as it is stored.
    if (!tree)
        return stored;
    std::wstring english;
    GetTreeAsString(tree.get(), english, true, false, false, 0);
    return english;
}

} // namespace

int32_t GFunctionModel::Message(int32_t messageID, void* data) {
    // A null stream writes nothing, and the answer is 0 either way.
    if (messageID == kMsgWriteToStream) {
        if (data)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    }
    return GKRXData::Message(messageID, data);
}

// The order of elements matters, since ProcessTag acts on each as it arrives: the equation must
// precede the type, which parses it, and the arrays must follow the type, which resets the
// coefficients.
void GFunctionModel::WriteToXKDXStream(std::wostream& out) {
    WriteStartTag(out, kTagFunctionModel, true);
    GKRXData::WriteToXKDXStream(out);
    auto number = [&out](int32_t tag, double value) {
        WriteStartTag(out, tag, false);
        out << value;
        WriteEndTag(out, tag, false);
    };
    auto text = [&out](int32_t tag, const std::wstring& value) {
        WriteStartTag(out, tag, false);
        out << CopyWithCharactersEscaped(value, true);
        WriteEndTag(out, tag, false);
    };
    number(kTagFunctionModelPower, m_power);
    number(kTagFunctionModelDegree, m_degree);
    text(kTagFunctionModelString, StoredEquationForFile(m_equationText));
    number(kTagFunctionModelLinear, m_linear ? 1 : 0);
    number(kTagFunctionModelType, m_modelType);
    WriteArray(out, kTagFunctionCoefficientArray, m_coefficients);
    WriteArray(out, kTagFunctionCoefficientUncertaintyArray, m_uncertainties);
    // Stands after the power, so that on reading the full set of flags replaces the bit a negative
    // power has set.
    number(kTagFunctionModelInvalidDataFlags, m_invalidDataFlags);
    std::wstring names;
    for (const std::wstring& name : m_parameterNames)
        names += name + L"\n";
    text(kTagFunctionModelParameterNames, names);
    number(kTagFunctionModelTimeOffset, m_timeOffset ? 1 : 0);
    number(kTagFunctionModelTimeOffsetValue, m_timeOffsetValue);
    WriteEndTag(out, kTagFunctionModel, true);
}

// The text is a count and then the values: "3 1.5 2,5" gives 1.5 and 2.5, as the text ends before
// the count does. Empty text or a count of 0 or below gives an empty list; callers then resize to
// the coefficient count.
void GFunctionModel::ReadDoubleArray(const std::wstring& content, std::vector<double>& values,
                                     double replacement) {
    std::wstring text = content;
    // Accepts a decimal comma; a comma therefore cannot separate values.
    std::replace(text.begin(), text.end(), L',', L'.');
    std::wistringstream in(text);
    in.imbue(std::locale::classic());
    values.clear();
    std::wstring token;
    if (!(in >> token))
        return;
    const int32_t declared = StringToInt(token);
    // The count comes from the file: never more values than a model can use or the text holds.
    for (int32_t i = 0; i < std::min(declared, kMaxArrayValues) && in >> token; ++i) {
        double value = StringToDoubleWithPoint(token, L'.');
        // Replaced rather than skipped, so that later values keep their slots.
        values.push_back(std::isfinite(value) ? value : replacement);
    }
}

// Turns the text the string element left in m_equationText into the equation tree, and for a user
// model also into derivative trees. The model type must be set first, as it decides which of them
// are kept.
void GFunctionModel::ParseStoredEquation() {
    std::wstring text = m_equationText;
    GTreeNode* tree = ParseFunctionEquation(text, GetStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB"));
    if (!tree) {
        GTRACE(L"Function model removed: its equation does not parse: " + m_equationText);
        if (GetParent())
            DeleteSelf();
        return;
    }
    m_tree.reset(tree);
    const size_t builtInCount = m_coefficientCount;
    BuildDerivativeTrees();
    if (m_modelType != kModelTypeUser) {
        // A built-in equation keeps its own count; its tree serves display only.
        m_derivatives.clear();
        m_coefficientCount = builtInCount;
    }
    // Comes last because it sizes the lists by the final count; coefficients read before this
    // point would be overwritten with 1.0.
    ResetCoefficients();
}

bool GFunctionModel::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel quiet(this);
    switch (tag) {
    case kTagFunctionModelLinear:
        m_linear = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagFunctionModelTimeOffset:
        m_timeOffset = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagFunctionModelType: {
        int32_t type = StringToInt(reader.GetTagContent(tag));
        // Older files number the types above 3 two lower: a stored 4 becomes 6, and 16 becomes 18.
        // The shift must come before the range test, where a stored 17, now 19, turns into a user
        // equation.
        if (GetDataHost().IsFileVersionBefore(L"1.4", L"3.4", L"3.4") && type > 3 && type != kModelTypeUser)
            type += 2;
        if ((type < 0 || type >= kBuiltInModelTypes) && type != kModelTypeUser) {
            GTRACE(L"Function model of unknown type " + std::to_wstring(type) + L" read as a user equation");
            type = kModelTypeUser;
        }
        // The type names a new model by its equation; a model read keeps the name its document gives
        // (the equation as the curve-fit window wrote it, with its variable and time offset).
        const std::wstring name = m_name;
        InitializeForModelType(type);
        if (!name.empty())
            m_name = name;
        m_equationSet = true;
        ParseStoredEquation();
        return true;
    }
    case kTagFunctionCoefficientArray:
        // Fitted to the model's count, so that every coefficient slot has a value.
        ReadDoubleArray(reader.GetTagContent(tag), m_coefficients, 1.0);
        m_coefficients.resize(m_coefficientCount, 1.0);
        return true;
    case kTagFunctionCoefficientUncertaintyArray:
        // Two fallbacks: a value that is not finite becomes 1e30, while a slot the text lacks
        // becomes 0.0 through the resize.
        ReadDoubleArray(reader.GetTagContent(tag), m_uncertainties, 1e30);
        m_uncertainties.resize(m_coefficientCount, 0.0);
        return true;
    case kTagFunctionModelPower: {
        const double power = StringToDouble(reader.GetTagContent(tag));
        m_power = std::isfinite(power) ? power : 1.0;
        // A negative power divides by zero at x = 0, so a fit must leave such points out. The bit
        // is added without clearing the others.
        if (std::isfinite(power) && power < 0)
            m_invalidDataFlags |= kInvalidAtZero;
        return true;
    }
    case kTagFunctionModelDegree: {
        const double degree = StringToDouble(reader.GetTagContent(tag));
        m_degree = std::isfinite(degree) ? degree : 1.0;
        return true;
    }
    case kTagFunctionModelInvalidDataFlags:
        m_invalidDataFlags = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagFunctionModelString: {
        const std::wstring content = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        m_equationText = LocalizeEquationString(content);
        // A trial parse for the error message alone: this tree is dropped, and ParseStoredEquation
        // builds the lasting one when the type arrives. A text that fails stays in m_equationText.
        std::wstring text = m_equationText;
        GTreeNodePtr tree(ParseFunctionEquation(text, GetStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB")));
        if (!tree) {
            GTRACE(L"FunctionModelString does not parse: " + content);
            std::wstring message = ReplaceAllInString(
                GetStringByKey(L"IDSX_BAD_FUNCTION_FORMAT_STRING"),
                GetStringByKey(L"IDSX_BAD_FUNCTION_FORMAT_STRING_TAG_SUB"), L"FunctionModelString");
            message = ReplaceAllInString(
                message, GetStringByKey(L"IDSX_BAD_FUNCTION_FORMAT_STRING_CONTENT_SUB"), content);
            GetDataHost().SetDocumentParseErrorText(message);
        }
        return true;
    }
    case kTagFunctionModelParameterNames: {
        m_parameterNames.clear();
        // Line endings are unified first, since getline splits at the newline and would leave a
        // carriage return in the name.
        std::wistringstream lines(
            OSNormalizeLineEndings(CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag))));
        for (std::wstring line; std::getline(lines, line);)
            if (!line.empty())
                m_parameterNames.push_back(line);
        return true;
    }
    case kTagFunctionModelTimeOffsetValue:
        m_timeOffsetValue = StringToDouble(reader.GetTagContent(tag));
        return true;
    default:
        // Elements of the base class, which the writer puts first, are handled here.
        return GKRXData::ProcessTag(reader, tag);
    }
}
