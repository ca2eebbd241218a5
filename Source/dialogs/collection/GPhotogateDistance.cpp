// The photogate's distance constant: finding or making it, the set-distance dialog, and the units
// of the columns computed from it.
#include "dialogs/collection/GPhotogateDistance.h"
#include "dialogs/collection/SPhotogateDistanceRecord.h"

#include "app/GDocument.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/calibration/SCalibrationRecord.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GEquationText.h"
#include "data/GTreeNode.h"
#include "data/SMathConstant.h"

#include <algorithm>

namespace {

// Root kinds of the equations that carry the distance as a number, and where it sits.
constexpr int32_t kRootDistanceThirdOperand = 56;
constexpr int32_t kRootDistanceFirstOperand = 3;
constexpr int32_t kRootDistanceInnerFirstOperand = 39;

// Gives null both for an id without an object and for an object that is no column, so callers
// check the result before using it.
GColumn* ColumnOf(uint32_t id) {
    return dynamic_cast<GColumn*>(GetObjectByID(id));
}

// Accepts a null column, which lets callers chain it directly onto ColumnOf. Null also comes back
// when the column's data does not come from an equation.
GCalcColumnSource* CalcSourceOf(GColumn* column) {
    return column != nullptr && IsFromCalcColumnSource(column)
               ? dynamic_cast<GCalcColumnSource*>(column->GetDataSource())
               : nullptr;
}

// The computed columns of the latest run that depend on the sensor's first column.
std::vector<GColumn*> CandidateColumns(GDataSet& latest, const GKDXSensor& sensor) {
    const std::vector<uint32_t> sensorColumns = sensor.GetColumnIDs();
    // A sensor without columns is looked up under id 0 instead of reading the front of an empty
    // list.
    const uint32_t first = sensorColumns.empty() ? 0 : sensorColumns.front();
    std::vector<GColumn*> candidates;
    for (uint32_t id : latest.GetColumnIDs(true)) {
        GColumn* column = ColumnOf(id);
        if (column == nullptr)
            continue;
        if (!IsFromCalcColumnSource(column) && !IsFromFFTSource(column) && !IsFromHistogramSource(column))
            continue;
        if (column->DependsOnColumn(first))
            candidates.push_back(column);
    }
    return candidates;
}

// The user-parameter name that one of the candidates' equations already uses, or empty.
std::wstring FindConstantInUse(const std::vector<GColumn*>& candidates, const GKDXSource& source) {
    const uint32_t firstName = GetStringIndexByKey(L"IDSX_D_USER_PARAMETER_NAME1");
    // Both end channels count: channels 1 to 2 give 2 names to try.
    const int32_t count = source.GetLastChannel() - source.GetFirstChannel() + 1;
    for (GColumn* column : candidates) {
        GCalcColumnSource* calc = CalcSourceOf(column);
        GASSERT(calc != nullptr, L"a computed photogate column without an equation");
        if (calc == nullptr)
            continue;
        for (int32_t i = 1; i <= count; ++i) {
            // The parameter names are read as consecutive string resources, so i = 1 yields the
            // first name and i = 2 the one after it. Reordering those resources would change which
            // constants are recognised.
            const std::wstring name = GetStringByIndex(firstName + static_cast<uint32_t>(i) - 1);
            if (!name.empty() && calc->IsUsingConstant(name))
                return name;
        }
    }
    return {};
}

// Turns the first distance literal of the candidates into a new constant; its name, or empty.
std::wstring MakeConstantFromLiteral(GDocument& document, const std::vector<GColumn*>& candidates) {
    for (GColumn* column : candidates) {
        GCalcColumnSource* calc = CalcSourceOf(column);
        if (calc == nullptr)
            continue;
        // PrepareFilter is asked for the tree only when the source has none yet. If there is still
        // none, the search below receives null and the column is passed over.
        if (!calc->m_expressionTree)
            calc->PrepareFilter();
        GTreeNode* literal = FindPhotogateDistanceLiteral(calc->m_expressionTree.get());
        if (literal == nullptr)
            continue;
        const std::wstring name = document.AddMathConstant(GetPhotogateConstantName(document),
                                                           literal->m_value, 1.0, std::wstring());
        // The equation refers to the constant by its index in the document's list, so the new one
        // has to be the last element when this is read. With three constants after the addition
        // the index is 2.
        const size_t position = document.GetMathConstants().size() - 1;
        // Naming the number node turns it into a reference: the marker character followed by the
        // index. FindPhotogateDistanceLiteral skips named nodes, so this literal is not converted
        // again.
        literal->m_name = std::string(1, kConstantMarker) + std::to_string(position);
        std::wstring text;
        // The equation text is regenerated from the changed tree, so that the stored equation
        // names the constant too and does not keep the old number.
        GetTreeAsString(calc->m_expressionTree.get(), text, true, false, false, 0.0);
        calc->SetEquationString(LocalizeEquationString(text));
        return name;
    }
    return {};
}

// Maps the calibration kind to the entries the distance dialog offers. A kind that matches none of
// the three, including the empty one of a sensor without a calibration record, gives an empty
// list.
std::vector<std::wstring> ChoicesFor(const std::wstring& calibrationID) {
    std::vector<std::wstring> choices;
    if (calibrationID == GetStringByKey(L"IDSX_PHOTOGATE_CALIB_MOTION_ID")) {
        const uint32_t last = GetStringIndexByKey(L"IDSX_KPG_MENU_USER_DEFINED");
        // The menu texts are taken as one consecutive block of string resources, and the
        // user-defined entry at its end is included.
        for (uint32_t i = GetStringIndexByKey(L"IDSX_KPG_MENU_KESTROM_PICKET_FENCE"); i <= last; ++i)
            choices.push_back(GetStringByIndex(i));
    } else if (calibrationID == GetStringByKey(L"IDSX_PHOTOGATE_CALIB_PULSE_ID")) {
        choices.push_back(GetStringByKey(L"IDSX_KPG_MENU_DISTANCE_BETWEEN_GATES"));
    } else if (calibrationID == GetStringByKey(L"IDSX_PHOTOGATE_CALIB_GATE_ID")) {
        choices.push_back(GetStringByKey(L"IDSX_KPG_MENU_LENGTH"));
    }
    return choices;
}

// The units of a column computed from the distance, rewritten from the old distance units to the
// new ones. In pulse and gate timing a velocity in m/s or ft/s follows the length unit, measured by
// the unit texts' own lengths.
std::wstring RewrittenUnits(const std::wstring& units, const std::wstring& oldUnits,
                            const std::wstring& newUnits, bool twoPointTiming) {
    std::wstring toReplace = oldUnits;
    if (twoPointTiming) {
        const std::wstring meters = GetStringByKey(L"IDSX_SENSORMAP_UNITS_METERS");
        const std::wstring feet = GetStringByKey(L"IDSX_SENSORMAP_UNITS_FEET");
        if (toReplace == GetStringByKey(L"IDSX_SENSORMAP_UNITS_METERS_PER_SECOND"))
            toReplace = meters;
        else if (toReplace == GetStringByKey(L"IDSX_SENSORMAP_UNITS_FEET_PER_SECOND"))
            toReplace = feet;
        if (newUnits == feet && !meters.empty()) {
            // Everything up to and including the metre text is replaced, which also catches a
            // prefixed unit. With m and ft as the texts, going from cm to ft turns cm/s into ft/s:
            // the m is found at position 1, so cm is what gets replaced. The branch for metres
            // does the same with the feet text.
            const size_t found = units.find(meters);
            if (found != std::wstring::npos)
                toReplace = units.substr(0, found + meters.size());
        } else if (newUnits == meters && !feet.empty()) {
            const size_t found = units.find(feet);
            if (found != std::wstring::npos)
                toReplace = units.substr(0, found + feet.size());
        }
    }
    // Without an old unit there is nothing to search for, so the column keeps its units.
    if (toReplace.empty())
        return units;
    return ReplaceAllInString(units, toReplace, newUnits);
}

} // namespace

// Picks the first user-parameter name that the document has no constant for. The range stops
// before the last index, and when every name is taken the first one is returned, so the result is
// not guaranteed to be unused.
std::wstring GetPhotogateConstantName(const GDocument& document) {
    const uint32_t last = GetStringIndexByKey(L"IDSX_USER_PARAMETER_LAST");
    for (uint32_t i = GetStringIndexByKey(L"IDSX_D_USER_PARAMETER_NAME1"); i < last; ++i) {
        const std::wstring name = GetStringByIndex(i);
        if (!name.empty() && !document.GetMathConstant(name, nullptr))
            return name;
    }
    return GetStringByKey(L"IDSX_D_USER_PARAMETER_NAME1");
}

// Works in stages: find the constant the sensor's computed columns use or make one from a literal,
// let the user edit it, store the value, then carry a changed unit through the dependent columns.
// A missing object ends it silently after the asserts, while a run without columns or without a
// usable distance shows a message.
void SetPhotogateDistance(GKDXSensor* sensor, GKDXSource* source) {
    GASSERT(sensor != nullptr && source != nullptr, L"photogate distance without a sensor or source");
    GDocument* document = GetCurrentDocument();
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    GDataSet* latest = GetLatestDataSetPtr();
    GASSERT(latest != nullptr, L"no latest run");
    if (sensor == nullptr || source == nullptr || document == nullptr || world == nullptr ||
        latest == nullptr)
        return;

    if (latest->GetColumnIDs(true).empty()) {
        MessageBox(GetStringByKey(L"IDSX_COULD_NOT_SET_DISTANCE_LENGTH"));
        return;
    }
    const std::vector<GColumn*> candidates = CandidateColumns(*latest, *sensor);
    // An existing constant takes precedence; a literal is converted only when no candidate
    // equation uses one, so running the command again edits the same constant.
    std::wstring name = FindConstantInUse(candidates, *source);
    if (name.empty())
        name = MakeConstantFromLiteral(*document, candidates);
    if (name.empty()) {
        MessageBox(GetStringByKey(L"IDSX_COULD_NOT_SET_DISTANCE_LENGTH"));
        return;
    }
    SMathConstant constant;
    const bool found = document->GetMathConstant(name, &constant);
    GASSERT(found, L"the distance constant vanished");
    if (!found)
        return;

    std::vector<GColumn*> using_;
    // The search covers the columns of the whole data world, not just the latest run, because the
    // constant belongs to the document and equations elsewhere may use it.
    for (uint32_t id : world->GetColumnIDs()) {
        GColumn* column = ColumnOf(id);
        GCalcColumnSource* calc = CalcSourceOf(column);
        if (calc != nullptr && calc->IsUsingConstant(name))
            using_.push_back(column);
    }
    std::wstring oldUnits;
    if (!using_.empty()) {
        const std::wstring units = using_.front()->GetUnits();
        // Only the part before the slash is the distance unit: m/s gives m. A text without a slash
        // is kept whole, since find then returns npos and substr takes everything.
        oldUnits = units.substr(0, units.find(L'/'));
    }

    SPhotogateDistanceRecord record;
    SCalibrationRecord calibration;
    if (sensor->GetCurrentCalibrationRecord(&calibration)) {
        record.m_title = calibration.m_UserName;
        record.m_calibrationKind = calibration.m_IDName;
    }
    record.m_choices = ChoicesFor(record.m_calibrationKind);
    // The record carries values both ways: the dialog starts from the constant's value and unit,
    // and the edited ones are read back from the same fields.
    record.m_distance = constant.value;
    record.m_units = oldUnits;
    if (!OSSetDistanceLengthDialog(record))
        return;

    // This object lives until the function returns, so it spans the new value as well as the units
    // rewriting below.
    StStopKDXActivity stopActivity;
    // The constant's increment is passed back as it was; only the value and the units come from
    // the dialog.
    document->SetMathConstantValue(name, record.m_distance, constant.increment, record.m_units);
    // A new number alone needs no units pass, so the function ends here when the unit is unchanged
    // or no column uses the constant.
    if (record.m_units == oldUnits || using_.empty())
        return;
    const bool twoPointTiming =
        record.m_calibrationKind == GetStringByKey(L"IDSX_PHOTOGATE_CALIB_PULSE_ID") ||
        record.m_calibrationKind == GetStringByKey(L"IDSX_PHOTOGATE_CALIB_GATE_ID");
    // Each column once, even when it depends on several columns that use the constant, and each
    // from the units it had before: a column passes its units change on to the columns computed
    // from it, which must not be rewritten a second time.
    std::vector<std::pair<GColumn*, std::wstring>> targets;
    const std::vector<uint32_t> all = world->GetColumnIDs();
    for (GColumn* user : using_) {
        for (uint32_t id : all) {
            GColumn* column = ColumnOf(id);
            if (column == nullptr || !column->DependsOnColumn(user->GetID()))
                continue;
            const bool listed = std::any_of(targets.begin(), targets.end(),
                                            [column](const auto& target) { return target.first == column; });
            if (!listed)
                targets.emplace_back(column, column->GetUnits());
        }
    }
    for (const auto& [column, units] : targets)
        column->SetUnits(RewrittenUnits(units, oldUnits, record.m_units, twoPointTiming));
}

// Returns the node inside the given tree, not a copy, so the caller can turn it into a constant
// reference in place. The root's kind decides where the distance is looked for; another kind of
// root gives null, and the caller goes on to its next candidate.
GTreeNode* FindPhotogateDistanceLiteral(GTreeNode* root) {
    if (root == nullptr)
        return nullptr;
    GTreeNode* operand = nullptr;
    switch (root->m_nodeType) {
    case kRootDistanceThirdOperand:
        operand = root->GetChild(2);
        break;
    case kRootDistanceFirstOperand:
        operand = root->GetChild(0);
        break;
    case kRootDistanceInnerFirstOperand:
        // Here the distance sits one level deeper, as the first operand of the root's first
        // operand, so the outer child is checked before it is followed.
        operand = root->GetChild(0) != nullptr ? root->GetChild(0)->GetChild(0) : nullptr;
        break;
    default:
        return nullptr;
    }
    // A number node with a name already refers to a constant.
    if (operand == nullptr || operand->m_nodeType != kNodeNumber || !operand->m_name.empty())
        return nullptr;
    return operand;
}
