// Function models: set-up of built-in and user equations, coefficient lists, names and texts.
#include "data/GFunctionModel.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GDataSet.h"
#include "data/GEquationParser.h"
#include "data/GEquationText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Sets up function models for fitting, either from a built-in type, whose equation text comes from
// the string resources and whose limits come from a table, or from a user's equation, which is
// parsed and differentiated. Both routes clear the model first, then parse a tree, name its nodes
// and size the coefficient lists. Values, fit flags and uncertainties are parallel lists of
// m_coefficientCount entries, so a change of that count must be followed by a reset of the lists.
// Equation texts are stored with the default variable's name and shown with the model's own, and
// coefficients that clash with the variable are renamed on the way.
struct ModelDefaults {
    size_t coefficients;
    int32_t invalidFlags; // -1: keep the current flags
    int32_t iterations;   // 0: keep the current limit
};

// By built-in type.
const ModelDefaults kModelDefaults[kBuiltInModelTypes] = {
    {1, -1, 0}, {2, -1, 0}, {3, -1, 0},   {4, -1, 600}, {5, -1, 600}, {6, -1, 600}, {2, 1, 0},
    {1, 1, 0},  {1, 1, 0},  {1, 1, 0},    {2, 1, 0},    {3, -1, 0},   {2, 3, 0},    {2, -1, 0},
    {2, 3, 0},  {3, -1, 0}, {4, -1, 500}, {2, -1, 100}, {4, -1, 100},
};

std::wstring DefaultVariable() {
    return GetStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB");
}

// The entry of the run from firstKey (ending before endKey) for the index; empty past the run.
std::wstring RunEntry(const wchar_t* firstKey, const wchar_t* endKey, int32_t index) {
    const uint32_t first = GetStringIndexByKey(firstKey);
    const uint32_t end = GetStringIndexByKey(endKey);
    // Testing first >= end before subtracting keeps the unsigned difference from wrapping. With a
    // run from 100 to 119, index 18 gives string 118 and index 19 gives empty text.
    if (index < 0 || first >= end || static_cast<uint32_t>(index) >= end - first)
        return std::wstring();
    return GetStringByIndex(first + static_cast<uint32_t>(index));
}

void SetVariableNodeNames(GTreeNode* node, const std::string& name) {
    if (!node)
        return;
    // An explicit stack replaces recursion, so a deeply nested equation does not use up the call
    // stack.
    std::vector<GTreeNode*> pending{node};
    while (!pending.empty()) {
        GTreeNode* current = pending.back();
        pending.pop_back();
        if (current->m_nodeType == kNodeVariable)
            current->m_name = name;
        for (GTreeNode* child : current->m_children)
            if (child)
                pending.push_back(child);
    }
}

// The tree printed in the stored form (English names), then localized.
std::wstring TreeText(const GTreeNode* tree, bool useOffset, bool symbolic, double offset) {
    std::wstring text;
    GetTreeAsString(tree, text, true, useOffset, symbolic, offset);
    return LocalizeEquationString(text);
}

bool IsAsciiLetterOrDigit(wchar_t c) {
    // The range test comes first, so a letter such as é never reaches isalnum, whose answer for it
    // depends on the locale.
    return c < 128 && std::isalnum(static_cast<int>(c));
}

} // namespace

GFunctionModel::GFunctionModel(GStdObject* parent) : GKRXData(kTypeFunctionModel, parent) {
    m_variableName = DefaultVariable();
    ResetToDefaults();
}

GFunctionModel::~GFunctionModel() = default;

// The trees and m_equationText are not touched here; Clear drops the trees as well.
void GFunctionModel::ResetToDefaults() {
    m_linear = false;
    m_modelType = kModelTypeNone;
    m_coefficientCount = 1;
    m_tagNames.clear();
    m_variableName = DefaultVariable();
    m_power = 1.0;
    m_degree = 1.0;
    m_invalidDataFlags = 0;
    m_fitError = 0;
    m_equationSet = false;
    m_iterationLimit = 100;
    m_timeOffset = false;
    m_timeOffsetValue = 0.0;
    // Must follow the assignment of m_coefficientCount, which gives the lists their length.
    ResetCoefficients();
}

void GFunctionModel::Clear() {
    DeleteTrees();
    ResetToDefaults();
}

void GFunctionModel::DeleteTrees() {
    m_tree.reset();
    m_derivatives.clear();
}

// Trees are cloned, so the two models can later change or be destroyed independently. The source
// must be a different model, because this one's trees are deleted before the source's are read.
// The model's own name is not copied.
void GFunctionModel::CopyFitDefinition(const GFunctionModel& from) {
    DeleteTrees();
    m_linear = from.m_linear;
    m_modelType = from.m_modelType;
    m_coefficientCount = from.m_coefficientCount;
    m_coefficients = from.m_coefficients;
    m_uncertainties = from.m_uncertainties;
    m_fitFlags = from.m_fitFlags;
    m_parameterNames = from.m_parameterNames;
    m_tagNames = from.m_tagNames;
    m_equationText = from.m_equationText;
    m_variableName = from.m_variableName;
    if (from.m_tree)
        m_tree.reset(GTreeNode::CloneTree(nullptr, from.m_tree.get()));
    // The list was emptied above, so resizing fills it with null entries, and a derivative absent
    // in the source stays absent at the same index.
    m_derivatives.resize(from.m_derivatives.size());
    for (size_t i = 0; i < from.m_derivatives.size(); ++i)
        if (from.m_derivatives[i])
            m_derivatives[i].reset(GTreeNode::CloneTree(nullptr, from.m_derivatives[i].get()));
    m_power = from.m_power;
    m_degree = from.m_degree;
    m_invalidDataFlags = from.m_invalidDataFlags;
    m_fitError = from.m_fitError;
    m_equationSet = from.m_equationSet;
    m_iterationLimit = from.m_iterationLimit;
    m_timeOffset = from.m_timeOffset;
    m_timeOffsetValue = from.m_timeOffsetValue;
}

// Takes over just the numbers of a fit and leaves equation, trees and fit flags alone.
// m_coefficientCount is not copied either, so the fitted model must have as many coefficients as
// this one.
void GFunctionModel::TakeFitResult(const GFunctionModel& fitted) {
    m_coefficients = fitted.m_coefficients;
    m_uncertainties = fitted.m_uncertainties;
    m_fitError = fitted.m_fitError;
    m_power = fitted.m_power;
}

void GFunctionModel::ResetCoefficients() {
    m_coefficients.assign(m_coefficientCount, 1.0);
    m_fitFlags.assign(m_coefficientCount, 1);
    m_uncertainties.assign(m_coefficientCount, 0.0);
}

// Sets the count, limits, tags and starting values for a type; the trees are not changed. For a
// user model the count is read from the current tree, so this has to be called again once a new
// tree is in place.
void GFunctionModel::InitializeForModelType(int32_t type) {
    m_modelType = type;
    m_linear = false;
    if (type >= 0 && type < kBuiltInModelTypes) {
        // Type 3, for example, gets 4 coefficients and 600 iterations and keeps its current
        // invalid-data flags, while type 12 gets 2 coefficients and flags 3 and keeps its
        // iteration limit.
        const ModelDefaults& defaults = kModelDefaults[type];
        m_coefficientCount = defaults.coefficients;
        if (defaults.invalidFlags >= 0)
            m_invalidDataFlags = defaults.invalidFlags;
        if (defaults.iterations > 0)
            m_iterationLimit = defaults.iterations;
    } else if (type == kModelTypeUser) {
        std::vector<GTreeNode*> slots;
        GetCoefficientNodes(m_tree.get(), slots);
        m_coefficientCount = slots.size();
    }
    m_tagNames.assign(m_coefficientCount, std::wstring());
    if (type == 1 && m_coefficientCount == 2) {
        m_tagNames[0] = GetStringByKey(L"IDSX_LINEAR_TAG_NAME1");
        m_tagNames[1] = GetStringByKey(L"IDSX_LINEAR_TAG_NAME2");
    } else if (type == 17 && m_coefficientCount == 2) {
        m_tagNames[0] = GetStringByKey(L"IDSX_NORMGAUSSIAN_TAG_NAME1");
        m_tagNames[1] = GetStringByKey(L"IDSX_NORMGAUSSIAN_TAG_NAME2");
    }
    ResetCoefficients();
    // A model is named after its equation only when its parent is a data set, where names have to
    // differ.
    if (dynamic_cast<GDataSet*>(GetParent()) != nullptr)
        SetUniqueName(GetEquationString(true, true));
}

void GFunctionModel::SetUniqueName(std::wstring name) {
    // The model's own name counts as free.
    if (auto* dataSet = dynamic_cast<GDataSet*>(GetParent()); dataSet != nullptr && name != m_name)
        name = dataSet->MakeUniqueName(name, m_name);
    SetName(name, true);
}

void GFunctionModel::SetModelType(int32_t type, double n, const std::wstring& variableName) {
    m_equationSet = false;
    Clear();
    // Has to come after Clear, which puts the default variable name back.
    SetIndependentVariableName(variableName);
    std::wstring equation = RunEntry(L"IDSX_EQ1", L"IDSX_LAST_EQU", type);
    const bool powered = type == 7 || type == 10;
    if (powered) {
        const std::wstring marker = GetStringByKey(L"IDSX_CURVE_FIT_N");
        const std::wstring power = FormatNumber(n, 12, 0, true);
        // The search goes on behind the inserted number, so replaced text is not searched again.
        // An empty marker is turned away because it would match at every position and the loop
        // would not end.
        for (size_t at = marker.empty() ? std::wstring::npos : equation.find(marker);
             at != std::wstring::npos; at = equation.find(marker, at + power.size()))
            equation.replace(at, marker.size(), power);
    }
    // Stored before InitializeForModelType, which may name the model from GetEquationString; with
    // no tree yet, that returns this text.
    m_equationText = equation;
    InitializeForModelType(type);
    if (powered) {
        m_power = n;
        // A negative power has no value at zero, so the flag is added to those the table set for
        // the type.
        if (n < 0)
            m_invalidDataFlags |= kInvalidAtZero;
    }
    ResetCoefficients();
    // The parser is given a copy, so m_equationText keeps the resource text. That text is written
    // with the default variable, and the nodes take the model's own variable name after parsing.
    // No derivative trees are built on this route.
    std::wstring text = m_equationText;
    if (GTreeNode* tree = ParseFunctionEquation(text, DefaultVariable())) {
        m_tree.reset(tree);
        std::vector<std::wstring> names;
        ::GetCoefficientNames(tree, &names);
        FixCoefficientAndVariableConflict(tree, names, m_variableName);
    }
    m_equationSet = true;
}

void GFunctionModel::SetCustomEquation(const std::wstring& equation, const std::wstring& variableName) {
    m_equationSet = false;
    Clear();
    // Makes this a user model even if the equation does not parse. The call after parsing is
    // needed as well, since the coefficient count and the name depend on the tree.
    InitializeForModelType(kModelTypeUser);
    if (!variableName.empty())
        SetIndependentVariableName(variableName);
    std::wstring text = equation;
    if (GTreeNode* tree = ParseFunctionEquation(text, m_variableName)) {
        m_tree.reset(tree);
        // Converts the text with m_variableName, so the variable's name has to be set by now.
        SetEquationString(equation);
        InitializeForModelType(kModelTypeUser);
        SetVariableNodeNames(m_tree.get(), WideToUTF8String(m_variableName));
        BuildDerivativeTrees();
        // BuildDerivativeTrees can change the coefficient count, so the lists are sized again
        // after it.
        ResetCoefficients();
    }
    // Set even when the text did not parse; m_tree is empty in that case.
    m_equationSet = true;
}

// Takes ownership of the tree. The equation text, variable name and model name stay as they were,
// and a null tree leaves the coefficient count unchanged too.
void GFunctionModel::SetEquationTree(GTreeNodePtr tree) {
    DeleteTrees();
    m_tree = std::move(tree);
    m_modelType = kModelTypeUser;
    m_equationSet = true;
    BuildDerivativeTrees();
    ResetCoefficients();
}

void GFunctionModel::BuildDerivativeTrees() {
    m_derivatives.clear();
    if (!m_tree)
        return;
    std::vector<GTreeNode*> slots;
    GetCoefficientNodes(m_tree.get(), slots);
    std::vector<GTreeNode*> derivatives;
    BuildPartialDerivativeTrees(m_tree.get(), slots, derivatives);
    // Made long enough for every slot at first, because slots may come in any order and with gaps,
    // and cut to the used length below.
    m_derivatives.resize(kMaxCoefficients);
    size_t used = 0;
    for (size_t i = 0; i < slots.size() && i < derivatives.size(); ++i) {
        // The derivative is filed under its coefficient's number, not its place in the list. With
        // only kNodeCoefficient1 and kNodeCoefficient1 + 2 in the equation, entries 0 and 2 are
        // filled, entry 1 stays null and the count becomes 3.
        const size_t slot = static_cast<size_t>(slots[i]->m_nodeType - kNodeCoefficient1);
        m_derivatives[slot].reset(derivatives[i]);
        used = std::max(used, slot + 1);
    }
    // Derivatives beyond the slots have no owner among the model's entries, so they are freed
    // here.
    for (size_t i = slots.size(); i < derivatives.size(); ++i)
        DeleteTree(derivatives[i]);
    m_derivatives.resize(used);
    m_coefficientCount = used;
}

// Null means the index is past the list or is a gap between used coefficients; GFitProgram takes
// either as a partial of 0.
const GTreeNode* GFunctionModel::GetDerivativeTree(size_t index) const {
    return index < m_derivatives.size() ? m_derivatives[index].get() : nullptr;
}

void GFunctionModel::SetIndependentVariableName(const std::wstring& name) {
    m_variableName = name;
    if (!m_tree)
        return;
    std::vector<std::wstring> names;
    ::GetCoefficientNames(m_tree.get(), &names);
    // Coefficients are renamed as well when one of them already bears the new variable name.
    FixCoefficientAndVariableConflict(m_tree.get(), names, m_variableName);
}

void GFunctionModel::ReplaceInvalidCoefficients() {
    for (double& c : m_coefficients)
        if (!std::isfinite(c))
            c = 1.0;
}

// Brings a * sin(b * x + c) to an equal form with a and b not negative and the phase within one
// turn. Coefficients after the third are left alone.
void GFunctionModel::NormalizeSineCoefficients(bool radians) {
    if (m_coefficients.size() < 3)
        return;
    double& a = m_coefficients[0];
    double& b = m_coefficients[1];
    double& c = m_coefficients[2];
    // Since sin(-u) = -sin(u), flipping all three signs keeps the curve. In degrees, a = -2, b =
    // -3, c = 30 becomes 2, 3, -30, and the phase ends at 330.
    if (b < 0) {
        a = -a;
        b = -b;
        c = -c;
    }
    // Half a turn of phase makes up for the changed sign: a = -2, c = 270 becomes a = 2, c = 450,
    // which is reduced to 90 below.
    if (a < 0) {
        a = -a;
        c += radians ? M_PI : 180.0;
    }
    const double turn = 2 * M_PI;
    double phase = radians ? c : c * M_PI / 180.0;
    if (!std::isfinite(phase))
        return;
    // floor rounds downwards, so negative phases also land in the range: -30 degrees is -1/12
    // turn, floor gives -1, and a full turn is added.
    phase -= std::floor(phase / turn) * turn;
    // Rounding can bring a tiny negative phase to exactly one turn, which counts as 0. The check
    // after converting back to degrees is there for the same reason.
    if (phase >= turn || phase < 0)
        phase = 0;
    if (radians) {
        c = phase;
    } else {
        c = phase * 180.0 / M_PI;
        if (c >= 360.0)
            c = 0;
    }
}

std::wstring GFunctionModel::GetEquationString(bool compact, bool symbolicOffset) const {
    // Without a tree the stored text is returned as it is, and neither option has an effect.
    if (!m_tree)
        return m_equationText;
    std::wstring text = TreeText(m_tree.get(), m_timeOffset, symbolicOffset, m_timeOffsetValue);
    if (compact)
        text = CompactEquationText(text, m_variableName);
    return text;
}

// Only the text changes; while the model has a tree, GetEquationString goes on printing the tree.
// An equation that does not parse leaves the text empty.
void GFunctionModel::SetEquationString(const std::wstring& equation) {
    m_equationText = MakeEquationStorageText(equation, m_variableName);
}

std::vector<std::wstring> GFunctionModel::GetCoefficientNames() const {
    std::vector<std::wstring> names;
    if (!m_tree)
        return names;
    ::GetCoefficientNames(m_tree.get(), &names);
    // Tags are appended only when there is exactly one per name, as otherwise they could land on
    // the wrong coefficient.
    if (!names.empty() && m_tagNames.size() == names.size())
        for (size_t i = 0; i < names.size(); ++i)
            names[i] += m_tagNames[i];
    return names;
}

std::vector<std::wstring> GFunctionModel::GetCoefficientTexts(int32_t precision, bool decimalPlaces,
                                                              bool withUncertainty) const {
    const int kind = decimalPlaces ? 1 : 2;
    std::vector<std::wstring> texts;
    for (size_t i = 0; i < m_coefficientCount; ++i) {
        // A list shorter than the coefficient count is read as NaN, so the result still has one
        // text per coefficient.
        const double value = i < m_coefficients.size() ? m_coefficients[i] : NAN;
        std::wstring text = FormatNumber(value, precision, kind);
        // An uncertainty the points do not determine (a curvature they leave singular) is not shown.
        const double uncertainty = i < m_uncertainties.size() ? m_uncertainties[i] : NAN;
        if (withUncertainty && std::isfinite(uncertainty))
            text += L" +/- " + FormatNumber(uncertainty, precision, kind);
        texts.push_back(text);
    }
    return texts;
}

std::wstring GFunctionModel::GetFitName() const {
    std::wstring name = RunEntry(L"IDSX_SHORT_EQ1", L"IDSX_LAST_SHORT_EQU", m_modelType);
    // A type outside the run of short names, or one with an empty entry, gets the general fit
    // name.
    return name.empty() ? GetStringByKey(L"IDSX_FIT") : name;
}

// Drops the multiplication sign between a one-character factor and a one-character variable, so
// A*x+B becomes Ax+B. Longer factors keep it: 12*x stays as it is.
std::wstring CompactEquationText(const std::wstring& text, const std::wstring& variableName) {
    if (text.size() <= 2 || variableName.size() != 1)
        return text;
    const wchar_t variable = variableName[0];
    const wchar_t lower = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(variable)));
    std::wstring work = ProtectFunctionNames(text);
    // Starts at 2 because each match looks back over the sign and the factor before it.
    for (size_t i = 2; i < work.size(); ++i) {
        const wchar_t c = work[i];
        if (c != variable && c != lower)
            continue;
        if (work[i - 1] != L'*')
            continue;
        const wchar_t before = work[i - 2];
        // A product of the variable with itself, such as x*x, keeps its sign, as does a factor
        // that ends in a bracket.
        if (!IsAsciiLetterOrDigit(before) || before == variable)
            continue;
        if (i > 2) {
            const wchar_t third = work[i - 3];
            if (IsAsciiLetterOrDigit(third) || third == L'"')
                continue;
        }
        work.erase(i - 1, 1);
        // The text has moved one place left, so stepping back makes the loop go on with the
        // character right after the variable.
        --i;
    }
    return RestoreFunctionNames(work);
}

// Names the tree's nodes so that no coefficient shares the variable's name. The caller's list of
// names is changed along with the tree.
void FixCoefficientAndVariableConflict(GTreeNode* tree, std::vector<std::wstring>& names,
                                       const std::wstring& variableName) {
    if (!tree)
        return;
    for (std::wstring& name : names) {
        if (name != variableName)
            continue;
        // Tries numbers until one is free: with the names x and x1 and the variable x, the
        // coefficient x becomes x2.
        for (int n = 1;; ++n) {
            std::wstring candidate = name + std::to_wstring(n);
            if (std::find(names.begin(), names.end(), candidate) == names.end()) {
                name = candidate;
                break;
            }
        }
    }
    std::vector<GTreeNode*> slots;
    GetCoefficientNodes(tree, slots);
    // Slots and names are matched by position, so the list must hold the names in the order
    // GetCoefficientNodes gives the slots.
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!GASSERT(i < names.size(), L"a name for every coefficient"))
            break;
        // Every node of the slot takes the name, not only the one that stands for it.
        std::vector<GTreeNode*> nodes;
        GTreeNode::FindNodesOfType(slots[i]->m_nodeType, tree, nodes);
        for (GTreeNode* node : nodes)
            node->m_name = WideToUTF8String(names[i]);
    }
    SetVariableNodeNames(tree, WideToUTF8String(variableName));
}

// Reads the text with the default variable and prints it with the given one. Text that does not
// parse gives an empty string.
std::wstring MakeEquationDisplayText(const std::wstring& storedEquation, const std::wstring& variableName) {
    std::wstring text = storedEquation;
    GTreeNodePtr tree(ParseFunctionEquation(text, DefaultVariable()));
    if (!tree)
        return std::wstring();
    std::vector<std::wstring> names;
    GetCoefficientNames(tree.get(), &names);
    FixCoefficientAndVariableConflict(tree.get(), names, variableName);
    return CompactEquationText(TreeText(tree.get(), false, false, 0), variableName);
}

// The reverse of MakeEquationDisplayText: reads the text with the given variable and prints it
// with the default one, without compacting it.
std::wstring MakeEquationStorageText(const std::wstring& equation, const std::wstring& variableName) {
    std::wstring text = equation;
    GTreeNodePtr tree(ParseFunctionEquation(text, variableName));
    if (!tree)
        return std::wstring();
    std::vector<std::wstring> names;
    GetCoefficientNames(tree.get(), &names);
    // A coefficient may bear the default variable's name while the user's variable is called
    // something else. If the default is x, an equation in t with a coefficient x is stored with
    // that coefficient as x1, so the two stay apart when the text is parsed again.
    FixCoefficientAndVariableConflict(tree.get(), names, DefaultVariable());
    return TreeText(tree.get(), false, false, 0);
}
