// The text that names a curve-fit box's fit and its column, as the fit choices of other boxes list it.
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GFunctionModel.h"
#include "page/analysis/GUIHelperDataCurveFit.h"

std::wstring GUIHelperDataCurveFit::GetCurveFitAndColumnDisplayName() const {
    std::wstring text = GetStringByKey(L"IDSX_INTERPCALC_DISPLAY");
    const GFunctionModel* model = GetModel();
    std::wstring fitName;
    if (Assert(model != nullptr, "GUIHelperDataCurveFit", "GetCurveFitAndColumnDisplayName", __LINE__)) {
        if (model->GetModelType() == kModelTypeUser) {
            fitName = GetStringByKey(L"IDSX_INTERPCALC_DISPLAY_CUSTOM_FIT");
        } else {
            // A type read from a document may lie past the run: it names no fit then.
            const uint32_t first = GetStringIndexByKey(L"IDSX_NAME_EQ1");
            const uint32_t end = GetStringIndexByKey(L"IDSX_LAST_NAME_EQU");
            const int32_t type = model->GetModelType();
            if (type >= 0 && first < end && static_cast<uint32_t>(type) < end - first)
                fitName = GetStringByIndex(first + static_cast<uint32_t>(type));
        }
    }
    text = ReplaceAllInString(text, GetStringByKey(L"IDSX_INTERPCALC_DISPLAY_NAME_SUB"), fitName);
    auto* column = dynamic_cast<GColumn*>(GetObjectByID(mTraceColumnID));
    std::wstring columnName;
    if (Assert(column != nullptr, "GUIHelperDataCurveFit", "GetCurveFitAndColumnDisplayName", __LINE__))
        columnName = column->GetFullName();
    return ReplaceAllInString(text, GetStringByKey(L"IDSX_INTERPCALC_DISPLAY_COLUMN_SUB"), columnName);
}
