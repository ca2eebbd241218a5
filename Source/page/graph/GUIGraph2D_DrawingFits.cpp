// The fitted curves a 2-D graph draws over its traces, one per plotted function model, at the
// resolution of the pixel columns it covers, and the shaded areas of its integral and peak boxes.
#include "page/graph/GUIGraph2D.h"

#include "core/GLongWorkRows.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "page/GPage.h"
#include "page/GPageViewHost.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataGCPeakIntegral.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStClip.h"
#include "page/draw/GXStPen.h"
#include "page/graph/GXPixelColumnArea.h"
#include "page/graph/StDrawAheadFlag.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {
// The opacity of a shaded area: enough to show the area, little enough that the grid, the trace and
// any other trace drawn under it stay visible through it.
constexpr uint16_t kShadingAlpha = 20480;
// A model is probed at two places within each pixel column, and sampled at this many where a probe
// leaves the line its column's ends give by more than a pixel.
constexpr int kColumnSamples = 64;
constexpr double kGolden = 0.6180339887498949;

// The fraction of a pixel column at which its k-th of n samples lies: one in each n-th of the column,
// offset within it along a golden-ratio sequence, so that no period of the model keeps step with them.
double SampleFraction(double column, int k, int n) {
    const double offset = (column * n + k) * kGolden;
    return (k + (offset - std::floor(offset))) / n;
}

// The lowest and highest page y of the model in a pixel column.
struct SColumnBand {
    double low = HUGE_VAL;
    double high = -HUGE_VAL;
    void Take(double y) {
        if (std::isfinite(y)) {
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
};

// The band of the model (its page y at page x from at) over the pixel column between the vertices a
// and b, the column-th of the plot; empty where it keeps within a pixel of the line from a to b at
// both probes.
template <class At>
SColumnBand ModelColumnBand(const At& at, double column, const GRealPoint& a, const GRealPoint& b, double h) {
    SColumnBand band;
    double dataX = 0.0;
    bool beyond = false;
    for (const double f : {1.0 - kGolden, kGolden}) {
        const double y = at(a.x + f * (b.x - a.x), &dataX);
        band.Take(y);
        beyond = beyond || std::fabs(y - (a.y + f * (b.y - a.y))) > h;
    }
    if (!beyond)
        return SColumnBand();
    for (int k = 0; k < kColumnSamples; ++k)
        band.Take(at(a.x + SampleFraction(column, k, kColumnSamples) * (b.x - a.x), &dataX));
    return band;
}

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
        // The model's page y at page x, and its data x there.
        const auto at = [&](double x, double* dataX) {
            *dataX = PagePointToDataPoint(GRealPoint(x, 0), right).x + GetModelXOffset();
            const double y = model->CalculateValue(*dataX);
            return std::isfinite(y) ? DataPointToPagePoint(GRealPoint(*dataX, y), right).y : y;
        };
        bool first = true;
        GRealPoint last(0.0, HUGE_VAL); // the vertex before, while finite
        // The step count is bounded by the plot's width in device pixels.
        const double steps = std::floor((area.right - area.left) / h);
        for (double i = 0; i <= steps; ++i) {
            const double x = area.left + i * h;
            double dataX = 0.0;
            const double y = at(x, &dataX);
            if (!std::isfinite(y)) {
                last.y = HUGE_VAL;
                continue;
            }
            const GRealPoint q(x, y);
            if (first) {
                pen.OSMoveTo(q.x, q.y);
                first = false;
            }
            // The column from the vertex before, where the model runs beyond its line: its band.
            const SColumnBand band =
                std::isfinite(last.y) ? ModelColumnBand(at, i - 1, last, q, h) : SColumnBand();
            const double middle = x - h / 2;
            if (box->IsInRange(dataX)) {
                if (band.low <= band.high) {
                    const bool upFirst = std::fabs(last.y - band.low) < std::fabs(last.y - band.high);
                    pen.OSLineTo(middle, upFirst ? band.low : band.high);
                    pen.OSLineTo(middle, upFirst ? band.high : band.low);
                }
                pen.OSLineTo(q.x, q.y);
            } else {
                // Beyond the fit's range the model is dotted: a dot at its value, and at each end of
                // its band where it turns within the column, denser than the screen.
                const bool turns = band.low <= band.high && (band.low < std::min(last.y, q.y) - h ||
                                                             band.high > std::max(last.y, q.y) + h);
                if (turns) {
                    pen.OSSetPixel(middle, band.low);
                    pen.OSSetPixel(middle, band.high);
                }
                pen.OSMoveTo(q.x, q.y);
                pen.OSSetPixel(q.x, q.y);
            }
            last = q;
        }
    }
}

// ahead: PrepareToDraw's pass, which gathers on a worker the long ranges' areas that the draws on the
// page's view left to it, and draws nothing.
void GUIGraph2D::XDrawIntegralAreas(GXDrawingContext& context, bool ahead) {
    std::vector<GUIObject*> boxes = GetSubordinateObjects(kTypePageHelperDataIntegral);
    const std::vector<GUIObject*> peaks = GetSubordinateObjects(kTypePageHelperDataGCPeakIntegral);
    boxes.insert(boxes.end(), peaks.begin(), peaks.end());
    if (ahead)
        fIntegralAreas.asked = false;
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
    // Only the window's draws leave a long range to the work ahead: a print or a picture gathers it
    // at once.
    GPage* page = GetPage();
    GPageViewHost* views = GetPageViewHost();
    const bool onView = context.IsOnScreen() && page != nullptr && views != nullptr &&
                        !views->GetPageViewRect(*page).IsEmpty();
    for (GUIObject* object : boxes) {
        auto* box = dynamic_cast<GUIHelperDataIntegral*>(object);
        const auto* column =
            box != nullptr ? dynamic_cast<const GColumn*>(GetObjectByID(box->GetColumnID())) : nullptr;
        if (column == nullptr || !column->IsVisible())
            continue;
        const bool right = mShowRightYAxis && IsRightYAxisColumn(column->GetID());
        const GAxis& axis = right ? mRightYAxis : mYAxis;
        const auto toPage = [this, &axis, right](GRealPoint p) {
            // A logarithmic axis closes the area along its lower limit.
            if (axis.m_IsLog && p.y <= 0)
                p.y = axis.m_Min;
            return DataPointToPagePoint(p, right);
        };
        const GUIHelperDataIntegral::SRangeReader reader = box->GetRangeReader();
        if (!reader.read)
            continue;
        const SXIntegralAreas::SKey key{
            {at.xFactor, at.xOffset, plot.left, plot.top, plot.right, plot.bottom, mXAxis.m_Min, mXAxis.m_Max,
             static_cast<double>(mXAxis.m_IsLog), axis.m_Min, axis.m_Max, static_cast<double>(axis.m_IsLog),
             static_cast<double>(right), static_cast<double>(column->GetNumRows()),
             static_cast<double>(fColumnChanges)},
            {reader.lo, reader.hi, static_cast<double>(reader.entire)}};
        const auto gather = [&](GLongWork::Progress* progress) {
            auto area = std::make_shared<GXPixelColumnArea>(at.xFactor, at.xOffset, plot.left, plot.right);
            uint32_t count = 0;
            reader.read([&](const GRealPoint& p) {
                area->Add(toPage(p));
                if (progress != nullptr && (++count & 0xFFFF) == 0)
                    progress->CheckCancelled();
            });
            return area;
        };
        std::shared_ptr<const GXPixelColumnArea> area;
        bool current = false;
        const SXIntegralAreas::SKept* kept = fIntegralAreas.Find(box->GetID(), key, &current);
        if (kept != nullptr)
            area = kept->area;
        const bool longRange = onView && column->GetNumRows() >= GLongWorkRows::kAtOnceRows;
        if (!longRange) {
            if (ahead)
                continue;
            area = gather(nullptr);
        } else if (!current && ahead) {
            // Its rows read on a worker; the main loop's draws meanwhile draw the area kept.
            std::shared_ptr<const GXPixelColumnArea> gathered;
            const GLongWork::Outcome outcome = [&] {
                const StDrawAheadFlag running(fDrawWorkRunning);
                return GLongWorkRows::Run(
                    GetStringByKey(L"IDSX_LONG_WORK_INTEGRAL"), column->GetNumRows(),
                    [&](GLongWork::Progress& progress) { gathered = gather(&progress); });
            }();
            // A cancelled gathering is asked no more at that range.
            fIntegralAreas.kept[box->GetID()] = {key,
                                                 outcome == GLongWork::Outcome::kCompleted ? gathered : area};
            if (outcome != GLongWork::Outcome::kCompleted) {
                fDrawWorkCancelled = true;
                return;
            }
            continue;
        } else if (!current && !fIntegralAreas.asked && !fDrawWorkRunning && !fPreparingDraw) {
            fIntegralAreas.asked = true;
            PostAsyncMessageNoData(GetID(), kMsgGraphDrawAhead, __FILE__, __func__, __LINE__);
        }
        if (ahead || area == nullptr || area->GetCount() < 2)
            continue;
        double slope = 0.0;
        double intercept = 0.0;
        box->GetClosingLine(&slope, &intercept);
        const auto closingPoint = [&](double pageX) {
            const double x = PagePointToDataPoint(GRealPoint(pageX, 0), right).x;
            return toPage(GRealPoint(x, slope * x + intercept));
        };
        const std::vector<GRealPoint> polygon =
            area->GetOutline([&](double pageX) { return closingPoint(pageX).y; }, yLow, yHigh);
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
            for (const GRealPoint& end : {area->GetLeftmost(), area->GetRightmost()}) {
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
            const GRealPoint end = leftEnd ? area->GetLeftmost() : area->GetRightmost();
            const GRealPoint base = closingPoint(end.x);
            pen.OSMoveTo(base.x, base.y);
            pen.OSLineTo(end.x, end.y);
        }
    }
}
