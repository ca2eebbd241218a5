// The fitted curves a 2-D graph draws over its traces, one per plotted function model.
#include "page/GUIGraph2D.h"

#include "core/GObjectTypes.h"
#include "data/GColumn.h"
#include "data/GFunctionModel.h"
#include "page/GUIHelperDataCurveFit.h"
#include "page/GXDrawingContext.h"
#include "page/GXStClip.h"
#include "page/GXStPen.h"

#include <cmath>

void GUIGraph2D::XDrawFittedCurves(GXDrawingContext& context) {
    const std::vector<uint32_t> models = GetFunctionModelTraceIDs();
    if (models.empty())
        return;
    const GRect area = GetDataAreaRect();
    GXStClip clip(context, area);
    const double h = OSDeviceLengthToWorld(context, 1.0);
    if (!(h > 0) || !std::isfinite(area.left) || !std::isfinite(area.right))
        return;
    const std::vector<GUIObject*> boxes = GetSubordinateObjects(kTypePageHelperDataCurveFit);
    for (uint32_t id : models) {
        const GUIHelperDataCurveFit* box = nullptr;
        for (GUIObject* object : boxes) {
            auto* fit = dynamic_cast<const GUIHelperDataCurveFit*>(object);
            if (fit != nullptr && fit->mFunctionModelID == id) {
                box = fit;
                break;
            }
        }
        const GFunctionModel* model = GUIHelperDataCurveFit::GetCurveFitFunctionModel(id);
        const auto* column =
            box != nullptr ? dynamic_cast<const GColumn*>(GetObjectByID(box->GetColumnID())) : nullptr;
        if (model == nullptr || column == nullptr || !column->IsVisible())
            continue;
        const bool right = mShowRightYAxis && IsRightYAxisColumn(column->GetID());
        GXStPen pen(context, model->m_color, GetGraphLineWidth(), 0, model->m_color, true);
        bool first = true;
        // The step count is bounded by the plot's width in device pixels.
        const double steps = std::floor((area.right - area.left) / h);
        for (double i = 0; i <= steps; ++i) {
            const double x = area.left + i * h;
            const double dataX = PagePointToDataPoint(GRealPoint(x, 0), right).x + GetModelXOffset();
            const double y = model->CalculateValue(dataX);
            if (!std::isfinite(y))
                continue;
            const GRealPoint q(x, DataPointToPagePoint(GRealPoint(dataX, y), right).y);
            if (first) {
                pen.OSMoveTo(q.x, q.y);
                first = false;
            }
            if (box->IsInRange(dataX)) {
                pen.OSLineTo(q.x, q.y);
            } else {
                pen.OSMoveTo(q.x, q.y);
                pen.OSSetPixel(q.x, q.y);
            }
        }
    }
}
