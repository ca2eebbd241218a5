// The fitted curves a 2-D graph draws over its traces, one per plotted function model, and the shaded
// areas of its integral and peak boxes.
#include "page/GUIGraph2D.h"

#include "core/GObjectTypes.h"
#include "core/GXColor.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "page/GUIHelperDataCurveFit.h"
#include "page/GUIHelperDataGCPeakIntegral.h"
#include "page/GUIHelperDataIntegral.h"
#include "page/GXDrawingContext.h"
#include "page/GXStClip.h"
#include "page/GXStPen.h"

#include <cmath>

// Draws the curves of fitted models and the shaded integral areas, both clipped to the graph's
// data area. Each part finds its boxes among the graph's subordinate objects and goes from the box
// to its column, and a missing or hidden column leaves that item out. Points pass between page and
// data coordinates with one axis flag per item, so a trace on the right Y axis gets its curve or
// area on the same scale. The areas use the outline a box already holds; nothing is calculated for
// them here.
void GUIGraph2D::XDrawFittedCurves(GXDrawingContext& context) {
    const std::vector<uint32_t> models = GetFunctionModelTraceIDs();
    if (models.empty())
        return;
    const GRect area = GetDataAreaRect();
    GXStClip clip(context, area);
    const double h = OSDeviceLengthToWorld(context, 1.0);
    // Written as a negation so that a NaN pixel size also returns; the step count below divides by
    // h.
    if (!(h > 0) || !std::isfinite(area.left) || !std::isfinite(area.right))
        return;
    const std::vector<GUIObject*> boxes = GetSubordinateObjects(kTypePageHelperDataCurveFit);
    for (uint32_t id : models) {
        const GUIHelperDataCurveFit* box = nullptr;
        for (GUIObject* object : boxes) {
            auto* fit = dynamic_cast<const GUIHelperDataCurveFit*>(object);
            // The first box that names the model wins. A model with no box leaves the column null
            // and is skipped below, so box is not null inside the sampling loop.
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
        // Each x is computed from i rather than summed, so rounding does not build up. A width of
        // 2 with h = 0.25 gives steps = 8 and nine samples, the last on the right edge.
        for (double i = 0; i <= steps; ++i) {
            const double x = area.left + i * h;
            const double dataX = PagePointToDataPoint(GRealPoint(x, 0), right).x + GetModelXOffset();
            const double y = model->CalculateValue(dataX);
            if (!std::isfinite(y))
                continue;
            // Only Y is taken from the conversion; X stays the page position, which the model's X
            // offset in dataX must not shift.
            const GRealPoint q(x, DataPointToPagePoint(GRealPoint(dataX, y), right).y);
            if (first) {
                pen.OSMoveTo(q.x, q.y);
                first = false;
            }
            // Inside the fit range the samples join into a solid line; outside it each sample is a
            // single pixel, and the pen moves along so that the line starts from the last of them.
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
    for (GUIObject* object : boxes) {
        auto* box = dynamic_cast<GUIHelperDataIntegral*>(object);
        const auto* column =
            box != nullptr ? dynamic_cast<const GColumn*>(GetObjectByID(box->GetColumnID())) : nullptr;
        if (column == nullptr || !column->IsVisible())
            continue;
        const std::vector<GRealPoint>& outline = box->GetShadedOutline();
        if (outline.empty())
            continue;
        const bool right = mShowRightYAxis && IsRightYAxisColumn(column->GetID());
        const GAxis& axis = right ? mRightYAxis : mYAxis;
        std::vector<GRealPoint> polygon;
        polygon.reserve(outline.size());
        // The point is a copy, so raising it to the axis minimum leaves the box's outline as it
        // was. With m_Min = 0.01 a base corner (3, 0) becomes (3, 0.01), which has a logarithm.
        for (GRealPoint p : outline) {
            // A logarithmic axis closes the area along its lower limit.
            if (axis.m_IsLog && p.y <= 0)
                p.y = axis.m_Min;
            // One polygon point per outline point: the edge tests below read both by the same
            // index.
            polygon.push_back(DataPointToPagePoint(p, right));
        }
        const GXColor color =
            world != nullptr ? world->GetColumnColor(column->GetID()) : GetStandardColor(46);
        {
            GXStPen pen(context, color, 0.0, 1, color, false);
            pen.OSPolygon(polygon);
        }
        // Lines between the neighbouring peaks of one group.
        auto* peak = dynamic_cast<GUIHelperDataGCPeakIntegral*>(box);
        if (peak == nullptr)
            continue;
        GXStPen pen(context, GetStandardColor(44), 1.0 / 36, 1, GetStandardColor(44), true);
        const size_t n = polygon.size();
        // The first two points are the left edge. For an outline (1,0), (1,5), (2,3), (2,0) this
        // draws (1,0) to (1,5), and the test below draws (2,0) to (2,3), because the last two X
        // values are equal.
        if (peak->GetGroupLeftmost() != peak && !std::isnan(outline.front().x) && n >= 2) {
            pen.OSMoveTo(polygon[0].x, polygon[0].y);
            pen.OSLineTo(polygon[1].x, polygon[1].y);
        }
        if (peak->GetGroupRightmost() != peak && n >= 2 && outline[n - 1].x == outline[n - 2].x) {
            pen.OSMoveTo(polygon[n - 1].x, polygon[n - 1].y);
            pen.OSLineTo(polygon[n - 2].x, polygon[n - 2].y);
        }
    }
}
