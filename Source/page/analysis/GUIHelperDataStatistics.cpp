// The statistics box (type 'X'): the statistics of its column over its range.
#include "page/analysis/GUIHelperDataStatistics.h"

#include "core/GFileIO_Tags.h"
#include "core/GLongWorkRows.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "page/graph/GUIGraph2D.h"
#include "page/graph/GUIGraphHistogram.h"

#include <algorithm>
#include <cmath>

namespace {

// Reads both texts with no range check, so callers ask HasStatisticsPrecisionOverride first. Only
// the number 1 gives decimal; anything else gives the other number kind.
void ReadPrecisionOverride(int32_t& precision, bool& decimal) {
    precision = StringToInt(GetStringByKey(L"IDSX_STATISTICS_OPTIONS_DLG_PRECISION"));
    decimal = StringToInt(GetStringByKey(L"IDSX_STATISTICS_OPTIONS_DLG_IS_DECIMAL")) == 1;
}

// "yes" in the string table names the colour of a wavelength; read once for the run.
bool ShowsWavelengthColor() {
    static const bool show = GetStringByKey(L"IDSX_SHOW_STATISTICS_WAVELENGTH_COLOR") == L"yes";
    return show;
}

// The name of the first colour entry whose limits bracket x ("name", sep, low, sep, high).
std::wstring WavelengthColorName(double x) {
    // The entries are looked up by index from IDSX_COLOR_1 up to, but not including,
    // IDSX_COLOR_LAST, so the colour texts must stand in one unbroken run between those two keys.
    const uint32_t first = GetStringIndexByKey(L"IDSX_COLOR_1");
    const uint32_t last = GetStringIndexByKey(L"IDSX_COLOR_LAST");
    const std::wstring sep = GetStringByKey(L"IDSX_COLOR_PARSING_AT_CHAR");
    // An empty separator would be found at position 0 of every entry and leave every name empty.
    if (sep.empty())
        return std::wstring();
    for (uint32_t i = first; i < last; ++i) {
        const std::wstring entry = GetStringByIndex(i);
        // With ";" as separator, "Green;500;565" gives a = 5, the name "Green" and the rest
        // "500;565"; there b = 3, so low is 500 and high is 565.
        const size_t a = entry.find(sep);
        const std::wstring name = entry.substr(0, a);
        const std::wstring rest = a == std::wstring::npos ? std::wstring() : entry.substr(a + sep.size());
        const size_t b = rest.find(sep);
        const double low = StringToDouble(rest.substr(0, b));
        const double high = b == std::wstring::npos ? StringToDouble(std::wstring())
                                                    : StringToDouble(rest.substr(b + sep.size()));
        // The search stops at the first match, so where two entries share a limit or overlap, the
        // earlier one names the colour.
        if (IsBetween(low, x, high))
            return name;
    }
    return std::wstring();
}

std::wstring FormatWithBox(GColumn& column, double value, int32_t precision, bool decimal) {
    // Works on a copy, so the box's number kind and places never change how the column itself is
    // displayed. Settings not replaced here still come from the column.
    SColumnDisplayFormat format = column.GetDisplayFormat();
    format.m_numberStyle = decimal ? 1 : 2;
    format.m_places = precision;
    format.m_geoDisplay = 0;
    std::wstring text;
    column.FormatValue(value, text, &format);
    return text;
}

} // namespace

SGUIHelperDataStatisticsDlgOptions::SGUIHelperDataStatisticsDlgOptions() {
    if (HasStatisticsPrecisionOverride())
        ReadPrecisionOverride(m_precision, m_precisionDecimal);
}

bool HasStatisticsPrecisionOverride() {
    // The override counts only if all three texts hold up; one bad text leaves the box's own
    // precision in force.
    if (StringToInt(GetStringByKey(L"IDSX_IGNORE_STATISTICS_OPTIONS")) != 1)
        return false;
    const std::wstring precision = GetStringByKey(L"IDSX_STATISTICS_OPTIONS_DLG_PRECISION");
    const int32_t places = StringToInt(precision);
    // A parsed 0 is accepted only if the text really contains the digit 0. Otherwise an empty text
    // or a word that parses as 0 would pass for zero places. The decimal text below gets the same
    // test.
    if (places < 0 || places > 9 || (places == 0 && precision.find(L'0') == std::wstring::npos))
        return false;
    const std::wstring decimal = GetStringByKey(L"IDSX_STATISTICS_OPTIONS_DLG_IS_DECIMAL");
    const int32_t kind = StringToInt(decimal);
    return kind == 1 || (kind == 0 && decimal.find(L'0') != std::wstring::npos);
}

// The Y values must not be NaN: comparisons with NaN are false, which would upset the extremes,
// and nth_element needs a consistent order.
SStatisticsSummary ComputeStatistics(const std::vector<GRealPoint>& points) {
    SStatisticsSummary s;
    s.m_count = points.size();
    if (points.empty())
        return s;
    // Starting from the first point rather than from 0 keeps the extremes right when all values
    // are positive or all negative. The strict comparisons below keep the earliest of equal
    // extremes: for (1,5), (2,3), (3,3) the minimum is 3 at X 2.
    s.m_min = s.m_max = points.front().y;
    s.m_minX = s.m_maxX = points.front().x;
    double sum = 0.0;
    std::vector<double> values;
    values.reserve(points.size());
    for (const GRealPoint& p : points) {
        if (p.y < s.m_min) {
            s.m_min = p.y;
            s.m_minX = p.x;
        }
        if (p.y > s.m_max) {
            s.m_max = p.y;
            s.m_maxX = p.x;
        }
        sum += p.y;
        values.push_back(p.y);
    }
    const size_t n = values.size();
    s.m_mean = sum / static_cast<double>(n);
    // The median needs only the middle one or two values in place.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(n / 2);
    // Afterwards nothing before the middle is larger than it, so for an even count the other
    // middle value is the largest of the first half. For 4, 1, 3, 2 the middle is 3, the largest
    // before it is 2, and the median is 2.5.
    std::nth_element(values.begin(), middle, values.end());
    s.m_median = *middle;
    if (n % 2 == 0)
        s.m_median = (*std::max_element(values.begin(), middle) + s.m_median) * 0.5;
    if (n >= 2) {
        double squares = 0.0;
        // A second pass is needed because the mean must be known first. It reads the points, since
        // values has been reordered. For 1, 2, 3, 4 the squares add up to 5 and the result is the
        // root of 5/3, about 1.29.
        for (const GRealPoint& p : points)
            squares += (p.y - s.m_mean) * (p.y - s.m_mean);
        s.m_stdDev = std::sqrt(squares / static_cast<double>(n - 1));
    }
    return s;
}

GUIHelperDataStatistics::GUIHelperDataStatistics(GStdObject* parent)
    : GUIHelperData(kTypePageHelperDataStatistics, kTagPageHelperDataStatistics, parent) {
    // The defaults go through the same setter as a dialog's record, so a new box and an edited one
    // are set up by one path.
    SetSGUIHelperDataStatisticsDlgOptions(SGUIHelperDataStatisticsDlgOptions());
}

GUIHelperDataStatistics::~GUIHelperDataStatistics() {
    // An open edit is ended here, while this class's part of the object still exists; after this
    // body, virtual calls reach only the base class.
    if (IsLocalEditActive())
        EndLocalEdit(true);
}

bool GUIHelperDataStatistics::ProcessTag(GFileIO& reader, int32_t tag) {
    // Stays in force until the base class has dealt with the tag; no tag is handled by this class
    // itself.
    StLowerBroadcastLevel lower(this);
    return GUIHelperData::ProcessTag(reader, tag);
}

void GUIHelperDataStatistics::CopyFromMostRecentlyCreated(GUIObject* source) {
    // The cast also yields null for a null source, so both a missing and a wrongly typed source
    // leave this box as it was.
    auto* other = dynamic_cast<GUIHelperDataStatistics*>(source);
    if (other == nullptr) {
        Assert(false, "GUIHelperDataStatistics", "CopyFromMostRecentlyCreated", __LINE__);
        return;
    }
    SetSGUIHelperDataStatisticsDlgOptions(other->GetSGUIHelperDataStatisticsDlgOptions());
}

std::wstring GUIHelperDataStatistics::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_HELPER_STATISTICS");
}

void GUIHelperDataStatistics::SetSGUIHelperDataStatisticsDlgOptions(
    const SGUIHelperDataStatisticsDlgOptions& record) {
    // Must outlive UpdateCalculation, which ends with a broadcast of its own.
    StSuspendBroadcasts suspend(this);
    if (ApplyHelperDataBoxOptions(*this, record))
        UpdateCalculation();
}

SGUIHelperDataStatisticsDlgOptions GUIHelperDataStatistics::GetSGUIHelperDataStatisticsDlgOptions() const {
    SGUIHelperDataStatisticsDlgOptions record;
    FillHelperDataBoxOptions(*this, record);
    // Comes after the fill so that the string table's precision replaces the box's in the record.
    // The box itself is not changed.
    if (HasStatisticsPrecisionOverride())
        ReadPrecisionOverride(record.m_precision, record.m_precisionDecimal);
    return record;
}

void GUIHelperDataStatistics::UpdateCalculation() {
    std::vector<std::wstring> lines;
    auto* graph = dynamic_cast<GUIGraph2D*>(GetOwner());
    GColumn* y = GetGraphColumn(mTraceColumnID);
    const uint32_t xID = graph != nullptr ? graph->GetXColumnForY(mTraceColumnID) : 0;
    GColumn* x = xID != 0 ? GetGraphColumn(xID) : nullptr;
    GDataWorld* world = GetGraphDataWorld();
    const double nan = std::nan("");
    // NaN stands for an open end. The isfinite tests below leave it alone, so only real limits are
    // widened.
    double lo = mUseEntireRange ? nan : mRangeMin;
    double hi = mUseEntireRange ? nan : mRangeMax;
    // The points: on a histogram the raw values it counts (each value both X and Y) within the
    // range widened by half a bin; on other graphs the trace against its X column.
    uint32_t pointsX = xID;
    uint32_t pointsY = mTraceColumnID;
    GColumn* named = y;
    auto* histogram = dynamic_cast<GUIGraphHistogram*>(graph);
    if (histogram != nullptr && y != nullptr) {
        // With a bin size of 2, a range of 10 to 20 becomes 9 to 21.
        const double half = histogram->GetBinSize() * 0.5;
        if (std::isfinite(lo))
            lo -= half;
        if (std::isfinite(hi))
            hi += half;
        // The guess is made only while no column is set, and its result is read back from
        // mUnderlyingColumnID.
        if (mUnderlyingColumnID == 0)
            GuessUnderlyingColumnID();
        GColumn* raw = GetGraphColumn(mUnderlyingColumnID);
        // A box pasted beside a histogram whose counted column this document lacks, or one whose
        // column went: no figures, and the program goes on.
        if (raw == nullptr)
            Trace(L"A histogram's statistics box without its raw column shows no figures",
                  "GUIHelperDataStatistics", "UpdateCalculation", __LINE__);
        // Without a raw column x becomes null, so the block below is skipped and the box ends up
        // with no lines. The variable y stays the histogram's own column, whose format the values
        // still use.
        pointsX = pointsY = raw != nullptr ? mUnderlyingColumnID : 0;
        x = named = raw;
    }
    if (graph != nullptr && x != nullptr && y != nullptr && world != nullptr) {
        // The points and their figures on a worker; the box's lines change only once they are whole
        // (a cancelled run leaves the lines it had).
        SStatisticsSummary s;
        const int32_t startTime = graph->GetXColumnStartTime();
        const GLongWork::Outcome outcome =
            GLongWorkRows::Run(GetStringByKey(L"IDSX_LONG_WORK_STATISTICS"), y->GetNumRows(),
                               [&](GLongWork::Progress& progress) {
                                   progress.SetTotal(2);
                                   std::vector<GRealPoint> points;
                                   world->GetValidPointsInRange(&points, pointsX, pointsY, lo, hi, startTime);
                                   progress.Advance();
                                   // The only cancel test between gathering the points and
                                   // computing their figures.
                                   progress.CheckCancelled();
                                   s = ComputeStatistics(points);
                                   progress.Advance();
                               });
        // Leaves before the redraw and the broadcast too, so listeners are not told of a change
        // that did not happen.
        if (outcome != GLongWork::Outcome::kCompleted)
            return;
        const std::wstring space = GetStringByKey(L"IDSX_SPACE");
        const std::wstring title = space + ReplaceAllInString(GetStringByKey(L"IDSX_STATISTICS_FOR"),
                                                              GetStringByKey(L"IDSX_HELPER_COLUMN_NAME_SUB"),
                                                              named->GetFullNameForDisplay());
        lines.push_back(title);
        if (s.m_count == 0) {
            lines.push_back(space + GetStringByKey(L"IDSX_NEED_MORE_POINTS_FOR_STATS"));
        } else {
            const int32_t precision = GetPrecision();
            const bool decimal = IsPrecisionDecimal();
            const auto value = [&](double v) { return FormatWithBox(*y, v, precision, decimal); };
            const auto location = [&](double at) {
                std::wstring text = GetStringByKey(L"IDSX_AT");
                if (x->IsTextColumn()) {
                    std::wstring cell;
                    // For a text column the X position is a row number counted from 1, while
                    // GetTextOfRow counts from 0: position 3 reads row 2.
                    const double row = std::floor(at) - 1.0;
                    // Converting a negative or too large double to uint32_t is undefined. NaN
                    // fails both comparisons as well, and the location then has no cell text.
                    if (row >= 0.0 && row < 4294967295.0)
                        x->GetTextOfRow(static_cast<uint32_t>(row), cell);
                    return text + cell;
                }
                return text + FormatWithBox(*x, at, precision, decimal);
            };
            std::wstring maxText = GetStringByKey(L"IDSX_MAX") + value(s.m_max) + location(s.m_maxX);
            if (ShowsWavelengthColor() && x->m_matchTag == L"Wavelength") {
                const std::wstring name = WavelengthColorName(s.m_maxX);
                if (!name.empty())
                    maxText += L" " + name;
            }
            lines.push_back(space + GetStringByKey(L"IDSX_MIN") + value(s.m_min) + location(s.m_minX) +
                            space + maxText);
            lines.push_back(space + GetStringByKey(L"IDSX_MEAN") + value(s.m_mean) + space +
                            GetStringByKey(L"IDSX_MEDIAN") + value(s.m_median));
            lines.push_back(space + GetStringByKey(L"IDSX_SDEV") + value(s.m_stdDev) + space +
                            GetStringByKey(L"IDSX_NUMPOINTS") + std::to_wstring(s.m_count));
        }
    }
    // Also reached with no lines when the graph, a column or the data world is missing, which
    // clears old figures and lets listeners know.
    mContentLines = lines;
    Invalidate();
    Broadcast(kMsgObjectRead, this);
}

void GUIHelperDataStatistics::CenterAndConstrainBounds() {
    GUIGraph2D* graph = GetOwnerGraph("CenterAndConstrainBounds");
    if (graph == nullptr)
        return;
    const GRect area = graph->HasSelection() ? graph->GetSelectionRect() : graph->GetDataLimits();
    const GRealPoint centre((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    // Two conversions in a fixed order: data values to the graph's own coordinates, then those to
    // the page, where the box is placed.
    const GRealPoint page = graph->LocalToPagePoint(graph->DataPointToPagePoint(centre, false));
    PlaceCentredOnOwner(GetXBounds(), page.x, page.y);
}

std::wstring GUIHelperDataStatistics::GetJAWSText() const {
    std::wstring text = GUIHelper::GetJAWSText();
    // Keeps the base text up to its first "|"; without one, find returns npos and the whole text
    // is kept.
    text = text.substr(0, text.find(L'|')) + L"|";
    for (std::wstring line : GetContentLines()) {
        for (const wchar_t* key :
             {L"IDSX_MIN", L"IDSX_MAX", L"IDSX_MEAN", L"IDSX_MEDIAN", L"IDSX_SDEV", L"IDSX_NUMPOINTS"}) {
            // These keys must match the labels UpdateCalculation writes, or a statistic is not
            // split off. With the label "Max", a line "Min 1 Max 3" gets a "|" before "Max".
            const std::wstring label = GetStringByKey(key);
            if (!label.empty())
                line = ReplaceAllInString(line, label, L"|" + label);
        }
        text += line;
    }
    return text;
}
