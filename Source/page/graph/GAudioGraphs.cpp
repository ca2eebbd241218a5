// Audio graphs: the note scale, the strips of a trace and their tones, the played sequence and the
// choice of traces.
#include "page/graph/GAudioGraphs.h"

#include "core/GKRXData.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "data/GColumn.h"
#include "data/GFunctionModel.h"
#include "data/SSelectNamesDlgOptions.h"
#include "page/GKDXBrainQueries.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/graph/GAudioToneSink.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <cmath>

namespace {

// The durations are in milliseconds. The values here match the fallbacks that Settings passes when
// it reads the string table.
struct SAudioSettings {
    int32_t strips = 100;
    int32_t toneMs = 50;
    int32_t pauseMs = 100;
    int32_t clickMs = 10;
    int32_t rangeMs = 25;
    int32_t points = 101;
    double lowFrequency = 220.0;
    double notesPerOctave = 50.0;
};

// Whole numbers of the table within what a loop or a table may be sized by.
int32_t ReadCount(const wchar_t* key, int32_t fallback, int32_t low, int32_t high) {
    // A number out of range gives the fallback and is not moved to the nearest limit: 0 strips
    // becomes 100, not 1. NaN fails the comparison too, so the cast below sees only values that
    // fit, and it drops any fraction.
    const double value = GetStringNumberByKey(key, fallback);
    if (!(value >= low && value <= high))
        return fallback;
    return static_cast<int32_t>(value);
}

const SAudioSettings& Settings() {
    // The table is read once, on first use; later changes to it have no effect on these settings
    // or on the note scale built from them.
    static const SAudioSettings settings = [] {
        SAudioSettings s;
        s.strips = ReadCount(L"IDSX_AUDIO_GRAPH_NUM_STRIPS", 100, 1, 100000);
        s.toneMs = ReadCount(L"IDSX_AUDIO_GRAPH_TONE_LENGTH_MS", 50, 0, 60000);
        s.pauseMs = ReadCount(L"IDSX_AUDIO_GRAPH_PAUSE_LENGTH_MS", 100, 0, 60000);
        s.clickMs = ReadCount(L"IDSX_AUDIO_GRAPH_END_CLICK_LENGTH_MS", 10, 0, 60000);
        s.rangeMs = ReadCount(L"IDSX_AUDIO_GRAPH_RANGE_LENGTH_MS", 25, 0, 60000);
        s.points = ReadCount(L"IDSX_AUDIO_GRAPH_NUM_POINTS", 101, 1, 100000);
        s.lowFrequency = GetStringNumberByKey(L"IDSX_AUDIO_GRAPH_LOW_FREQ", 220.0);
        s.notesPerOctave = GetStringNumberByKey(L"IDSX_AUDIO_GRAPH_NUM_NOTES_PER_OCTAVE", 50.0);
        // The value is a divisor in the note ratio. The negated test catches NaN as well as zero
        // and negative numbers.
        if (!(s.notesPerOctave > 0.0))
            s.notesPerOctave = 50.0;
        return s;
    }();
    return settings;
}

// Entry i is entry i - 1 times the ratio, by repeated multiplication.
const std::vector<double>& NoteScale() {
    // With the default 101 points, 220 as the lowest frequency and 50 notes per octave, entry 50
    // is about 440 and entry 100 about 880, so the scale spans two octaves. At least one point is
    // guaranteed by ReadCount, so entry 0 exists.
    static const std::vector<double> scale = [] {
        const SAudioSettings& s = Settings();
        std::vector<double> table(static_cast<size_t>(s.points));
        const double ratio = std::pow(2.0, 1.0 / s.notesPerOctave);
        table[0] = s.lowFrequency;
        for (size_t i = 1; i < table.size(); ++i)
            table[i] = table[i - 1] * ratio;
        return table;
    }();
    return scale;
}

// The y values that fell into one strip, kept as sum and count for their mean. A count of 0 marks
// a strip without a tone.
struct SStrip {
    double sum = 0.0;
    uint32_t count = 0;
};

// A function is sampled at the left edge of each strip, so 100 strips give 100 points. Any other
// trace is read from its x and y columns in row order, up to the end of the shorter one; a missing
// column gives no points.
std::vector<GRealPoint> TracePoints(GUIGraph2D& graph, uint32_t traceID, const std::vector<double>& edges) {
    std::vector<GRealPoint> points;
    if (auto* model = dynamic_cast<GFunctionModel*>(GetObjectByID(traceID))) {
        for (size_t j = 0; j + 1 < edges.size(); ++j)
            points.emplace_back(edges[j], model->CalculateValue(edges[j]));
        return points;
    }
    GColumn* y = GetGraphColumn(traceID);
    GColumn* x = GetGraphColumn(graph.GetXColumnForY(traceID));
    if (x == nullptr || y == nullptr)
        return points;
    const uint32_t rows = std::min(x->GetNumRows(), y->GetNumRows());
    for (uint32_t row = 0; row < rows; ++row) {
        double xv = 0.0;
        double yv = 0.0;
        if (!x->GetValue(row, xv, true) || !y->GetValue(row, yv, true))
            continue;
        // A logarithmic axis has no place for zero or negative values, so such rows are left out.
        if ((graph.mXAxis.m_IsLog && xv <= 0.0) || (graph.mYAxis.m_IsLog && yv <= 0.0))
            continue;
        points.emplace_back(xv, yv);
    }
    return points;
}

} // namespace

// Maps a value between the bounds, given in either order, to a frequency cut to a whole number, or
// to -1 when there is no tone for it. Equal bounds are refused because their difference is the
// divisor below.
int32_t GetAudioGraphPoint(double value, double boundA, double boundB) {
    if (boundA == boundB || !std::isfinite(value) || !std::isfinite(boundA) || !std::isfinite(boundB) ||
        !IsBetween(boundA, value, boundB))
        return -1;
    const std::vector<double>& scale = NoteScale();
    const double lo = std::min(boundA, boundB);
    const double hi = std::max(boundA, boundB);
    const double top = static_cast<double>(scale.size() - 1);
    // The range is split into as many equal parts as the scale has entries. With 101 entries and
    // bounds 0 and 10, a value of 5 gives 50.5 and so entry 50; a value of 10 gives 101, one past
    // the end, and is held at entry 100.
    const double index =
        std::min(std::trunc(static_cast<double>(scale.size()) * (value - lo) / (hi - lo)), top);
    return static_cast<int32_t>(scale[static_cast<size_t>(std::max(index, 0.0))]);
}

// Returns one tone per strip from left to right, with -1 for a silent strip, or an empty list when
// the trace has no points at all.
std::vector<int32_t> GetAudioGraphStripTones(GUIGraph2D& graph, uint32_t traceID) {
    const SAudioSettings& s = Settings();
    const double xMin = graph.mXAxis.m_Min;
    const double xMax = graph.mXAxis.m_Max;
    const double yMin = graph.mYAxis.m_Min;
    const double yMax = graph.mYAxis.m_Max;
    std::vector<double> edges(static_cast<size_t>(s.strips) + 1);
    for (size_t i = 0; i < edges.size(); ++i)
        edges[i] = xMin + (std::fabs(xMax - xMin) / s.strips) * static_cast<double>(i);
    const std::vector<GRealPoint> points = TracePoints(graph, traceID, edges);
    if (points.empty())
        return {};
    std::vector<SStrip> strips(static_cast<size_t>(s.strips));
    for (const GRealPoint& point : points) {
        // Points outside the y range are left out of the mean, not moved to its limit.
        if (!IsBetween(yMin, point.y, yMax))
            continue;
        for (size_t j = 0; j < strips.size(); ++j) {
            if (IsBetween(edges[j], point.x, edges[j + 1])) {
                strips[j].sum += point.y;
                ++strips[j].count;
                // Stopping at the first strip that takes the point keeps it from being counted
                // twice on a shared edge.
                break;
            }
        }
    }
    // Where the graph joins its points, strips without a point of their own take their tone from
    // the line passing over them.
    if (graph.mConnectLines && points.size() >= 2) {
        for (size_t j = 0; j < strips.size(); ++j) {
            if (strips[j].count != 0)
                continue;
            for (size_t k = 0; k + 1 < points.size(); ++k) {
                const GRealPoint& a = points[k];
                const GRealPoint& b = points[k + 1];
                // Only a segment that runs left to right across the whole strip counts. For a
                // strip from 2 to 3 and points (1, 10) and (5, 30), the centre 2.5 gives 10 + 20 *
                // 1.5 / 4 = 17.5.
                if (!(a.x <= edges[j] && b.x >= edges[j + 1]))
                    continue;
                const double centre = (edges[j] + edges[j + 1]) / 2.0;
                const double value = b.x == a.x ? a.y : a.y + (b.y - a.y) * (centre - a.x) / (b.x - a.x);
                strips[j].sum = value;
                // A line outside the y range leaves the strip silent. The first segment found
                // decides, so later ones are not tried even then.
                strips[j].count = IsBetween(yMin, value, yMax) ? 1 : 0;
                break;
            }
        }
    }
    std::vector<int32_t> tones;
    tones.reserve(strips.size());
    for (const SStrip& strip : strips)
        tones.push_back(strip.count != 0 ? GetAudioGraphPoint(strip.sum / strip.count, yMin, yMax) : -1);
    return tones;
}

void PlayAudioGraphTrace(GUIGraph2D& graph, uint32_t traceID, GAudioToneSink& sink) {
    const std::vector<int32_t> tones = GetAudioGraphStripTones(graph, traceID);
    if (tones.empty())
        return;
    const SAudioSettings& s = Settings();
    const double yMin = graph.mYAxis.m_Min;
    const double yMax = graph.mYAxis.m_Max;
    // The tones of the lower and upper y limits come first, giving the listener the range against
    // which the trace is heard.
    sink.PlayTone(GetAudioGraphPoint(yMin, yMin, yMax), s.rangeMs);
    sink.PlayTone(GetAudioGraphPoint(yMax, yMin, yMax), s.rangeMs);
    sink.Pause(s.pauseMs);
    // Silent strips are handed on as -1, not skipped, so the sink gets one call for each strip.
    for (int32_t tone : tones)
        sink.PlayTone(tone, s.toneMs);
    sink.Pause(s.pauseMs);
    sink.PlayTone(GetAudioGraphPoint(yMin, yMin, yMax), s.clickMs);
}

void OnAudioGraphs(GPage& page, GAudioToneSink& sink) {
    // Several graphs may be selected, so each trace is kept with the graph whose axes it is played
    // against.
    struct SCandidate {
        uint32_t traceID;
        GUIGraph2D* graph;
    };
    std::vector<SCandidate> candidates;
    for (uint32_t graphID : page.GetSelectedGraphIDs(true)) {
        auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(graphID));
        if (graph == nullptr)
            continue;
        for (uint32_t id : graph->GetYColumnIDs(false))
            candidates.push_back({id, graph});
    }
    if (candidates.empty())
        return;
    std::vector<SCandidate> chosen;
    if (candidates.size() == 1) {
        chosen = candidates;
    } else {
        SSelectNamesDlgOptions options;
        options.m_helpTopic = 28;
        options.m_title = GetStringByKey(L"IDSX_AUDIO_GRAPH_CHOOSE_COLUMN_TITLE");
        options.m_instructions = GetStringByKey(L"IDSX_AUDIO_GRAPH_CHOOSE_COLUMN");
        options.m_chosen = {-1};
        // The dialog answers with positions in m_names. This list grows in step with the names, so
        // a candidate skipped below does not shift the positions after it.
        std::vector<SCandidate> listed;
        for (const SCandidate& candidate : candidates) {
            GStdObject* object = GetObjectByID(candidate.traceID);
            if (auto* model = dynamic_cast<GFunctionModel*>(object)) {
                options.m_names.push_back(candidate.graph->GetFitDescription(model->GetID()));
            } else if (auto* data = dynamic_cast<GKRXData*>(object)) {
                options.m_names.push_back(data->GetFullName());
            } else {
                GASSERT(false, L"OnAudioGraphs");
                continue;
            }
            listed.push_back(candidate);
        }
        if (!OSSelectNamesDialog(options))
            return;
        // The -1 preset in m_chosen is no position, so it is dropped here if the dialog leaves it
        // in place.
        for (int32_t index : options.m_chosen)
            if (index >= 0 && static_cast<size_t>(index) < listed.size())
                chosen.push_back(listed[static_cast<size_t>(index)]);
    }
    for (const SCandidate& trace : chosen)
        PlayAudioGraphTrace(*trace.graph, trace.traceID, sink);
}

// Looks for traces the same way as OnAudioGraphs but stops at the first graph that has one. It
// does not check whether the trace has points to play.
bool IsEnableAudioGraphsMenu() {
    GPage* page = GetHostCurrentPage();
    if (page == nullptr || GetKDXBrainQueries().IsCollecting())
        return false;
    for (uint32_t id : page->GetSelectedGraphIDs(true)) {
        const auto* graph = dynamic_cast<const GUIGraph2D*>(GetObjectByID(id));
        if (!GASSERT(graph != nullptr, L"IsEnableAudioGraphsMenu"))
            continue;
        if (!graph->GetYColumnIDs(false).empty())
            return true;
    }
    return false;
}
