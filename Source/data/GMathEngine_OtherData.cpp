// The built-ins that reach past their arguments' values to other data: the data sets that hold a
// column of a name (dataSets), a range of rows of every column of that name (analysis), and values
// read off a curve fit that a graph shows (ElectrophoresisInterpolate).
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "data/GMathEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The column a reference argument names (its ID as a scalar); null when none.
const GColumn* ReferencedColumn(const GTreeValue& id, const wchar_t* functionKey) {
    const GColumn* column = nullptr;
    if (id.isScalar && std::isfinite(id.scalar) && id.scalar > 0 &&
        id.scalar <= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        column = dynamic_cast<const GColumn*>(GetObjectByID(static_cast<uint32_t>(id.scalar)));
    if (!column) {
        std::wstring message = ReplaceAllInString(GetStringByKey(L"IDSX_BAD_COLUMN_NAME"),
                                                  GetStringByKey(L"IDSX_WRONG_ARGUMENT_NUMBER_SUB"),
                                                  GetStringByKey(L"IDSX_FIRST"));
        message = ReplaceAllInString(message, GetStringByKey(L"IDSX_WRONG_ARGUMENT_SUB"),
                                     GetStringByKey(functionKey));
        if (!message.empty())
            gEvaluationErrorText = message;
    }
    return column;
}

const GDataWorld* TheWorld() {
    const auto* world = dynamic_cast<const GDataWorld*>(GetObjectByID(kTypeDataWorld));
    GASSERT(world != nullptr, L"the built-ins that reach other data need the data world");
    return world;
}

} // namespace

GTreeValue tv_dataSets(const GTreeValue& id) {
    GTreeValue result = ScalarValue(0.0);
    const GColumn* column = ReferencedColumn(id, L"IDSX_dataSets");
    if (!column)
        return result;
    result.isScalar = false;
    result.isText = true;
    const GDataWorld* world = TheWorld();
    if (!world)
        return result;
    for (GStdObject* child : world->GetChildList()) {
        const auto* set = dynamic_cast<const GDataSet*>(child);
        if (set && set->GetColumnByName(column->GetName()))
            result.texts.push_back(set->GetName());
    }
    return result;
}

GTreeValue tv_analysis(const GTreeValue& id, const GTreeValue& first, const GTreeValue& last) {
    GTreeValue result = ScalarValue(0.0);
    const GColumn* column = ReferencedColumn(id, L"IDSX_analysis");
    if (!column)
        return result;
    if (!first.isScalar) {
        ReportArgumentError(EArgumentError::kShouldBePositiveInteger, 2, L"IDSX_analysis");
        return result;
    }
    if (!last.isScalar) {
        ReportArgumentError(EArgumentError::kCannotBeNegative, 3, L"IDSX_analysis");
        return result;
    }
    result.isScalar = false;
    const GDataWorld* world = TheWorld();
    if (!world)
        return result;
    // Rows count from 1 in the formula. A first row below 1 starts at row 1; a last row of 0 or less
    // runs to each column's end. Every contribution is bounded like a generated column.
    const int64_t from = std::max<int64_t>(DoubleToLongChecked(first.scalar) - int64_t{1}, 0);
    const bool openEnd = !(last.scalar > 0);
    const int64_t to = openEnd ? -1
                               : std::min<int64_t>(DoubleToLongChecked(last.scalar) - int64_t{1},
                                                   from + static_cast<int64_t>(kMaxGeneratedRows) - 1);
    for (uint32_t columnID : world->GetColumnIDsWithName(column->GetName())) {
        const auto* other = dynamic_cast<const GColumn*>(GetObjectByID(columnID));
        if (!GASSERT(other != nullptr, L"a listed column"))
            continue;
        const auto rows = static_cast<int64_t>(other->GetNumRows());
        const int64_t end = openEnd ? rows - 1 : to;
        for (int64_t k = from; k <= end; ++k) {
            if (result.values.size() >= kMaxGeneratedRows)
                return result;
            double value = kNaN;
            if (k >= rows || !other->IsValidNumber(static_cast<uint32_t>(k)) ||
                !other->GetValue(static_cast<uint32_t>(k), value, true) || !std::isfinite(value))
                value = kNaN;
            result.values.push_back(value);
        }
    }
    return result;
}

GTreeValue tv_ElectrophoresisInterpolate(const GTreeValue& xColumnID, const GTreeValue& yColumnID,
                                         const GTreeValue& values) {
    GTreeValue result = ScalarValue(0.0);
    if (!CheckArgumentIsColumn(values, 3, L"IDSX_ElectrophoresisInterpolate"))
        return result;
    result.isScalar = false;
    // Queued messages are not delivered here: one could delete the source that is evaluating, or
    // start another evaluation inside this one. The fit is taken as it stands.
    const auto id = [](const GTreeValue& value) -> uint32_t {
        if (!value.isScalar || !std::isfinite(value.scalar) || value.scalar <= 0 ||
            value.scalar > static_cast<double>(std::numeric_limits<uint32_t>::max()))
            return 0;
        return static_cast<uint32_t>(value.scalar);
    };
    const GFunctionModel* model = GetDataHost().FindCurveFitModel(id(xColumnID), id(yColumnID));
    if (model == nullptr)
        return result;
    result.values.reserve(values.values.size());
    for (double x : values.values)
        result.values.push_back(model->CalculateValue(x));
    return result;
}
