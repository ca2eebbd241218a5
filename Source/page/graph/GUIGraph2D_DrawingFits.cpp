// The fitted curves a 2-D graph draws over its traces, one per plotted function model, and the shaded
// areas of its integral and peak boxes.
#include "page/graph/GUIGraph2D.h"

#include "core/GObjectTypes.h"
#include "core/GXColor.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataGCPeakIntegral.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStPen.h"
#include "page/graph/GXPixelColumnArea.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The opacity of a shaded area: enough to show the area, little enough that the grid, the trace and
// any other trace drawn under it stay visible through it.
constexpr uint16_t kShadingAlpha = 20480;
} // namespace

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

void GUIGraph2D::XDrawIntegralAreas(GXDrawingContext& context) {
    std::vector<GUIObject*> boxes = GetSubordinateObjects(kTypePageHelperDataIntegral);
    const std::vector<GUIObject*> peaks = GetSubordinateObjects(kTypePageHelperDataGCPeakIntegral);
    boxes.insert(boxes.end(), peaks.begin(), peaks.end());
    if (boxes.empty())
        return;
    const GRect plot = GetDataAreaRect();
    GXStClip clip(context, plot);
    GDataWorld* world = GetGraphDataWorld();
    // The area is gathered in the device pixel columns it is drawn in.
    const SXDrawingGeometry at = SXDrawingGeometry::Of(context);
    // Heights far beyond the plot are drawn at a plot's height beyond it, where the clip hides them.
    const double height = std::fabs(plot.bottom - plot.top);
    const double yLow = std::min(plot.top, plot.bottom) - height;
    const double yHigh = std::max(plot.top, plot.bottom) + height;
    for (GUIObject* object : boxes) {
        auto* box = dynamic_cast<GUIHelperDataIntegral*>(object);
        const auto* column =
            box != nullptr ? dynamic_cast<const GColumn*>(GetObjectByID(box->GetColumnID())) : nullptr;
        if (column == nullptr || !column->IsVisible())
            continue;
        const bool right = mShowRightYAxis && IsRightYAxisColumn(column->GetID());
        const GAxis& axis = right ? mRightYAxis : mYAxis;
        const auto toPage = [&](GRealPoint p) {
            // A logarithmic axis closes the area along its lower limit.
            if (axis.m_IsLog && p.y <= 0)
                p.y = axis.m_Min;
            return DataPointToPagePoint(p, right);
        };
        GXPixelColumnArea area(at.xFactor, at.xOffset, plot.left, plot.right);
        box->ForEachRangePoint([&](const GRealPoint& p) { area.Add(toPage(p)); });
        if (area.GetCount() < 2)
            continue;
        double slope = 0.0;
        double intercept = 0.0;
        box->GetClosingLine(&slope, &intercept);
        const auto closingPoint = [&](double pageX) {
            const double x = PagePointToDataPoint(GRealPoint(pageX, 0), right).x;
            return toPage(GRealPoint(x, slope * x + intercept));
        };
        const std::vector<GRealPoint> polygon =
            area.GetOutline([&](double pageX) { return closingPoint(pageX).y; }, yLow, yHigh);
        if (polygon.empty())
            continue;
        GXColor color = world != nullptr ? world->GetColumnColor(column->GetID()) : GetStandardColor(46);
        color.alpha = 65535;
        GXColor shade = color;
        shade.alpha = kShadingAlpha;
        {
            // The area is washed in the trace's colour. Its edge along the trace is the trace itself,
            // drawn already, and the closing line is left open: the wash has no outline of its own.
            GXColor clear = color;
            clear.alpha = 0;
            GXStPen pen(context, clear, 0.0, 1, shade, false);
            pen.OSPolygon(polygon);
        }
        {
            // Its two ends, from the closing line up to the trace, in the full colour.
            GXStPen pen(context, color, 0.0, 1, color, true);
            for (const GRealPoint& end : {area.GetLeftmost(), area.GetRightmost()}) {
                const GRealPoint base = closingPoint(end.x);
                pen.OSMoveTo(base.x, base.y);
                pen.OSLineTo(end.x, end.y);
            }
        }
        // Lines between the neighbouring peaks of one group, from the closing line up to the trace at
        // the ends of the area.
        auto* peak = dynamic_cast<GUIHelperDataGCPeakIntegral*>(box);
        if (peak == nullptr)
            continue;
        GXStPen pen(context, GetStandardColor(44), 1.0 / 36, 1, GetStandardColor(44), true);
        for (const bool leftEnd : {true, false}) {
            if ((leftEnd ? peak->GetGroupLeftmost() : peak->GetGroupRightmost()) == peak)
                continue;
            const GRealPoint end = leftEnd ? area.GetLeftmost() : area.GetRightmost();
            const GRealPoint base = closingPoint(end.x);
            pen.OSMoveTo(base.x, base.y);
            pen.OSLineTo(end.x, end.y);
        }
    }
}
