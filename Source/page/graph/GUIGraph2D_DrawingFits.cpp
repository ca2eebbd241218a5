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
#include "page/graph/GXPixelColumnOutline.h"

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
    GXStClip clip(context, GetDataAreaRect());
    GDataWorld* world = GetGraphDataWorld();
    // The outline is traced at the resolution it is drawn at: device x = page x * factor + offset.
    const double factor = context.GetXFactor();
    const double offset = context.GetDeviceRect().left - context.GetLogicalRect().left * factor;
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
        GXPixelColumnOutline trace(factor, offset);
        GRealPoint first;
        GRealPoint last;
        size_t count = 0;
        box->ForEachRangePoint([&](const GRealPoint& p) {
            if (count++ == 0)
                first = p;
            last = p;
            trace.Add(toPage(p));
        });
        if (count < 2)
            continue;
        double slope = 0.0;
        double intercept = 0.0;
        box->GetClosingLine(&slope, &intercept);
        std::vector<GRealPoint> polygon;
        polygon.push_back(toPage(GRealPoint(first.x, slope * first.x + intercept)));
        trace.AppendTo(&polygon);
        polygon.push_back(toPage(GRealPoint(last.x, slope * last.x + intercept)));
        GXColor color = world != nullptr ? world->GetColumnColor(column->GetID()) : GetStandardColor(46);
        color.alpha = 65535;
        GXColor shade = color;
        shade.alpha = kShadingAlpha;
        {
            // The area is washed in the trace's colour; only its edges are drawn in the full colour.
            GXStPen pen(context, color, 0.0, 1, shade, false);
            pen.OSPolygon(polygon);
        }
        // Lines between the neighbouring peaks of one group, along the closing edges.
        auto* peak = dynamic_cast<GUIHelperDataGCPeakIntegral*>(box);
        if (peak == nullptr)
            continue;
        GXStPen pen(context, GetStandardColor(44), 1.0 / 36, 1, GetStandardColor(44), true);
        const size_t n = polygon.size();
        if (peak->GetGroupLeftmost() != peak) {
            pen.OSMoveTo(polygon[0].x, polygon[0].y);
            pen.OSLineTo(polygon[1].x, polygon[1].y);
        }
        if (peak->GetGroupRightmost() != peak) {
            pen.OSMoveTo(polygon[n - 1].x, polygon[n - 1].y);
            pen.OSLineTo(polygon[n - 2].x, polygon[n - 2].y);
        }
    }
}
