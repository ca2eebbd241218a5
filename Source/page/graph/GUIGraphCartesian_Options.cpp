// The Cartesian graph's options record: read from a graph, applied to a graph, and the record of a
// new graph.
#include "page/graph/GUIGraphCartesian.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/options/GOptionEdit.h"

#include <algorithm>
#include <cmath>

namespace {

using Record = SGUIGraphCartesianMultiDlgOptions;

// The entries the graph holds in one member each, read and applied as they are.
const auto kMemberRows = std::make_tuple(
    OptionMember(&Record::m_TraceErrorBarsDefined, &Record::m_TraceErrorBars,
                 &GUIGraphCartesian::mShowTraceErrorBars),
    OptionMember(&Record::m_BaseErrorBarsDefined, &Record::m_BaseErrorBars,
                 &GUIGraphCartesian::mShowBaseErrorBars),
    OptionMember(&Record::m_PointProtectorsDefined, &Record::m_PointProtectors,
                 &GUIGraphCartesian::mShowPointProtectors),
    OptionMember(&Record::m_ConnectLinesDefined, &Record::m_ConnectLines, &GUIGraphCartesian::mConnectLines),
    OptionMember(&Record::m_BarGraphDefined, &Record::m_BarGraph, &GUIGraphCartesian::mBarGraph),
    OptionMember(&Record::m_ExamineDefined, &Record::m_Examine, &GUIGraphCartesian::mShowPoints),
    OptionMember(&Record::m_TangentDefined, &Record::m_Tangent, &GUIGraphCartesian::mShowTangent),
    OptionMember(&Record::m_LegendDefined, &Record::m_Legend, &GUIGraphCartesian::mShowLegend),
    OptionMember(&Record::m_TitleDefined, &Record::m_Title, &GUIGraphCartesian::mTitle),
    OptionMember(&Record::m_TitleColorDefined, &Record::m_TitleColor, &GUIGraphCartesian::mTitleColor),
    OptionMember(&Record::m_MajorTickStyleDefined, &Record::m_MajorTickStyle,
                 &GUIGraphCartesian::mMajorTickStyle),
    OptionMember(&Record::m_MajorTickColorDefined, &Record::m_MajorTickColor,
                 &GUIGraphCartesian::mMajorTickColor),
    OptionMember(&Record::m_MinorTickStyleDefined, &Record::m_MinorTickStyle,
                 &GUIGraphCartesian::mMinorTickStyle),
    OptionMember(&Record::m_MinorTickColorDefined, &Record::m_MinorTickColor,
                 &GUIGraphCartesian::mMinorTickColor),
    OptionMember(&Record::m_RainbowDefined, &Record::m_Rainbow, &GUIGraphCartesian::mDrawRainbow));

// The graph keeps column IDs unsigned, the record signed. The range constructor converts one by
// one, so order and duplicates are kept; ApplyYAxes compares such lists with !=, where order
// counts.
std::vector<int32_t> ToRecordIDs(const std::vector<uint32_t>& ids) {
    return std::vector<int32_t>(ids.begin(), ids.end());
}

// Drops zero and negative IDs and keeps the rest in order: {5, 0, -1, 7} gives {5, 7}. A record
// list of nothing but such entries therefore acts as an empty list.
std::vector<uint32_t> FromRecordIDs(const std::vector<int32_t>& ids) {
    std::vector<uint32_t> out;
    for (int32_t id : ids)
        if (id > 0)
            out.push_back(static_cast<uint32_t>(id));
    return out;
}

// The format of an axis without a column: plain numbers, with the time-of-day text ready for a
// column of times.
SColumnDisplayFormat DefaultFormat() {
    SColumnDisplayFormat format;
    format.m_numberStyle = 3;
    format.m_dataType = kColumnNumber;
    format.m_timeOfDayFormat = GetStringByKey(L"IDSX_TIME_OF_DAY_FORMAT_TIME");
    return format;
}

// Units and display format of the only column of a list.
void FillSingleColumn(const std::vector<uint32_t>& ids, SYAxisDlgOptions& block) {
    // Several columns may differ in units and format, so only a list of exactly one fills these
    // fields. Otherwise, or when the ID finds no column, the block keeps what the default record
    // gave it.
    if (ids.size() != 1)
        return;
    if (GColumn* column = GetGraphColumn(ids.front())) {
        block.m_Units = column->GetUnits();
        block.m_Format = column->GetDisplayFormat();
    }
}

// Fills the part both Y axes have in common. Mode and label come as arguments because the graph
// keeps them beside its GAxis, not in it. Columns, units and the right axis flag are left to the
// caller.
void FillAxis(const GAxis& axis, int32_t mode, const std::wstring& label, SYAxisDlgOptions& block) {
    block.m_Autoscale = mode;
    block.m_Min = axis.m_Min;
    block.m_Max = axis.m_Max;
    block.m_Label = label;
    block.m_Log = axis.m_IsLog;
}

} // namespace

// GetSGUIGraphCartesianMultiDlgOptions starts from this record too, so a value set here also
// stands in a graph's record wherever the graph has nothing to put over it.
SGUIGraphCartesianMultiDlgOptions GetDefaultSGUIGraphCartesianMultiDlgOptions() {
    SGUIGraphCartesianMultiDlgOptions options;
    // Only the number 1 under this key leaves the entry undefined. A record read from an existing
    // graph sets the flag to true again, whatever the key says.
    options.m_AddNewDataDefined = GetStringNumberByKey(L"IDSX_MANUAL_SENSOR_CONFIG", 0) != 1;
    options.m_TitleColor = GetStandardColor(46);
    options.m_MajorTickColor = GetStandardColor(43);
    options.m_MinorTickColor = GetStandardColor(43);
    options.m_XAxis.m_Format = DefaultFormat();
    options.m_YAxis.m_Format = DefaultFormat();
    options.m_RightYAxis.m_Format = DefaultFormat();
    return options;
}

// A null graph gives the record of a new graph, so callers can open with no graph at hand.
SGUIGraphCartesianMultiDlgOptions GetSGUIGraphCartesianMultiDlgOptions(GUIGraphCartesian* graph) {
    SGUIGraphCartesianMultiDlgOptions options = GetDefaultSGUIGraphCartesianMultiDlgOptions();
    if (graph == nullptr)
        return options;
    options.m_AddNewDataDefined = true;
    options.m_RainbowDefined = true;
    ReadOptionMembers(*graph, options, kMemberRows);
    // These three are read by hand and not through kMemberRows, because applying them takes more
    // than one assignment: ApplySwitches may turn on the points, sets two cursor members, or calls
    // a setter.
    options.m_Interpolate = graph->mInterpolate;
    options.m_CursorReadouts = graph->mShowCursorStatus;
    options.m_AddNewData = graph->GetAddNewData();

    SXAxisDlgOptions& x = options.m_XAxis;
    if (GDataWorld* world = GetGraphDataWorld())
        x.m_ColumnNames = world->GetUniqueColumnNames(true, true, false);
    // Without an X column the name stays empty, and units and format keep their defaults.
    GColumn* base = GetGraphColumn(graph->GetXColumnID());
    std::wstring xName;
    if (base != nullptr) {
        xName = base->GetNameWithUnits();
        x.m_Units = base->GetUnits();
        x.m_Format = base->GetDisplayFormat();
    }
    // The name carries its units because ApplyXColumn looks the column up by name with units. A
    // bare name stored here would not match on the way back.
    x.m_XColumn = xName;
    x.m_Autoscale = graph->mXAutoscaleMode;
    x.m_Min = graph->mXAxis.m_Min;
    x.m_Max = graph->mXAxis.m_Max;
    x.m_StripWidth = x.m_Max - x.m_Min;
    x.m_LabelAngle = graph->mXAxis.m_TicksRotatedAngle;
    // There is no flag of its own for this option: a nonzero column ID on the axis means it is on.
    // ApplyXAxis makes the same test before it switches.
    x.m_AllValuesAsTicks = graph->mXAxis.m_AllValuesColumnID != 0;
    x.m_Log = graph->mXAxis.m_IsLog;

    SYAxisDlgOptions& left = options.m_YAxis;
    left.m_XColumn = xName;
    // With the right axis shown, the left block lists the left axis' data columns alone; otherwise
    // it lists the Y columns of the whole graph.
    left.m_ColumnIDs = ToRecordIDs(graph->IsRightYAxisShown() ? graph->GetLeftYAxisDataColumnIDs(false)
                                                              : graph->GetYColumnIDs(false));
    FillAxis(graph->mYAxis, graph->mYAutoscaleMode, graph->mYLabel, left);
    // Whether units and format are filled depends on the length of this list, not of the
    // m_ColumnIDs stored above.
    FillSingleColumn(graph->GetLeftYColumnIDs(), left);

    SYAxisDlgOptions& right = options.m_RightYAxis;
    right.m_XColumn = xName;
    right.m_ColumnIDs = ToRecordIDs(graph->GetRightYAxisColumnIDs());
    FillAxis(graph->mRightYAxis, graph->mRightYAutoscaleMode, graph->mRightYLabel, right);
    // The right block is filled even while the axis is hidden, so this flag is what tells a reader
    // of the record whether the axis is on show. ApplyYAxes adds or removes the axis by it.
    right.m_RightAxis = graph->IsRightYAxisShown();
    FillSingleColumn(graph->GetRightYAxisColumnIDs(), right);
    return options;
}

namespace {

// Runs after the log flags are set on the graph, and copies the record's members before the log
// tests. In that order a record asking for error bars on a log axis still ends with them off.
void ApplySwitches(GUIGraphCartesian* graph, const SGUIGraphCartesianMultiDlgOptions& o) {
    ApplyOptionMembers(*graph, o, kMemberRows);
    // Error bars do not show on a log axis.
    if (graph->mXAxis.m_IsLog)
        graph->mShowBaseErrorBars = false;
    // One switch serves the traces of both Y axes, so a log scale on either turns it off. With a
    // linear left axis and a log right axis, the left traces lose their error bars too.
    if (graph->mYAxis.m_IsLog || graph->mRightYAxis.m_IsLog)
        graph->mShowTraceErrorBars = false;
    // Interpolation shows the examine points.
    if (o.m_InterpolateDefined && o.m_Interpolate != graph->mInterpolate) {
        // Only a change reaches this point. A record repeating the current value leaves the points
        // as m_Examine set them, and turning interpolation off does not hide them.
        graph->mInterpolate = o.m_Interpolate;
        if (o.m_Interpolate)
            graph->mShowPoints = true;
    }
    // One entry drives both cursor members, while reading a graph looks at mShowCursorStatus
    // alone.
    if (o.m_CursorReadoutsDefined) {
        graph->mShowCursorStatus = o.m_CursorReadouts;
        graph->mShowCursorDelta = o.m_CursorReadouts;
    }
    if (o.m_AddNewDataDefined)
        graph->SetAddNewData(o.m_AddNewData);
}

// Steps on the X axis; returns the autoscale kind they ask for (2: none).
int32_t ApplyXAxis(GUIGraphCartesian* graph, const SXAxisDlgOptions& x, int32_t kind) {
    // The comparison keeps a record that repeats the current mode from asking for an autoscale.
    // The mode is set before the limits because the steps below test the graph's mode: a record
    // that switches to 4 gets strip chart limits in the same call.
    if (x.m_AutoscaleDefined && x.m_Autoscale != graph->mXAutoscaleMode) {
        graph->SetAutoscaleMode(x.m_Autoscale);
        kind = 5;
    }
    GAxis& axis = graph->mXAxis;
    // In mode 4 the record's maximum is passed over, since both limits are worked out from the
    // strip width below.
    if (x.m_MaxDefined && graph->mXAutoscaleMode != 4) {
        graph->SetXAxisMax(x.m_Max, false);
        // Taken from the axis after the setter has run, not from the record, so the default equals
        // the limit the axis really holds.
        axis.m_DefaultMax = axis.m_Max;
    }
    // In mode 4 this flag lets the strip width in, and m_Min itself is not read.
    if (x.m_MinDefined) {
        if (graph->mXAutoscaleMode == 4) {
            const double top = axis.m_Max;
            const double w = x.m_StripWidth;
            double max = 0.0;
            double min = 0.0;
            if (axis.m_IsLog) {
                max = std::max(top, std::pow(10.0, w));
                min = std::max(top / std::pow(10.0, w), 1.0);
            } else {
                // The strip ends at the present maximum and is w wide, but does not start below
                // zero. With w = 20, a maximum of 50 gives 30 to 50, and a maximum of 5 gives 0 to
                // 20.
                max = std::max(top, w);
                min = std::max(top - w, 0.0);
            }
            graph->SetXAxisMax(max, true);
            graph->SetXAxisMin(min, true);
        } else {
            graph->SetXAxisMin(x.m_Min, true);
        }
    }
    // Tested whichever entries were defined, since equal limits leave the axis no span to draw
    // over. A log axis starts at 1 because zero has no logarithm.
    if (axis.m_Min == axis.m_Max) {
        graph->SetXAxisMin(axis.m_IsLog ? 1.0 : 0.0, true);
        graph->SetXAxisMax(axis.m_IsLog ? 1000000.0 : 100.0, true);
    }
    if (x.m_LabelAngleDefined)
        axis.m_TicksRotatedAngle = x.m_LabelAngle;
    if (x.m_AllValuesAsTicksDefined && x.m_AllValuesAsTicks != (axis.m_AllValuesColumnID != 0)) {
        graph->SetShowAllValuesAsMajorTicks(x.m_AllValuesAsTicks);
        // Replaces a 5 set by the mode change above. ApplyYAxes may in turn replace this 6 with 5,
        // so the last step that asks decides the kind.
        kind = 6;
    }
    return kind;
}

// The X column named in the record, looked up near the Y columns it asks for, else anywhere when
// only one column of the document has that name.
void ApplyXColumn(GUIGraphCartesian* graph, const SGUIGraphCartesianMultiDlgOptions& o) {
    if (!o.m_XAxis.m_XColumnDefined)
        return;
    // The Y columns of the record are not on the graph yet, as ApplyYAxes runs later. They are
    // taken from the record where it defines them, so the X column is sought in the data sets the
    // graph is about to show.
    std::vector<uint32_t> ys =
        o.m_YAxis.m_ColumnsDefined ? FromRecordIDs(o.m_YAxis.m_ColumnIDs) : graph->GetLeftYColumnIDs();
    const std::vector<uint32_t> rights = o.m_RightYAxis.m_ColumnsDefined
                                             ? FromRecordIDs(o.m_RightYAxis.m_ColumnIDs)
                                             : graph->GetRightYAxisColumnIDs();
    ys.insert(ys.end(), rights.begin(), rights.end());
    std::vector<uint32_t> candidates;
    for (uint32_t setID : graph->GetDataSetIDsOfColumns(ys)) {
        auto* set = dynamic_cast<GDataSet*>(GetObjectByID(setID));
        if (!Assert(set != nullptr, "GUIGraphCartesian", "SetSGUIGraphCartesianMultiDlgOptions", 999) ||
            set == nullptr)
            continue;
        // Each data set adds at most one candidate, so a name found in three sets gives three.
        if (GColumn* column = set->GetColumnByNameWithUnits(o.m_XAxis.m_XColumn))
            candidates.push_back(column->GetID());
    }
    if (candidates.empty())
        if (GDataWorld* world = GetGraphDataWorld()) {
            const std::vector<uint32_t> all = world->GetColumnIDsWithNameWithUnits(o.m_XAxis.m_XColumn);
            // Two or more matches in the document leave no way to choose, so the X column then
            // stays as it is.
            if (all.size() == 1)
                candidates = all;
        }
    // If the present X column is among the candidates it is kept, so a column of the same name in
    // another set does not take its place. Otherwise the first candidate wins, in the order of the
    // data sets.
    if (candidates.empty() ||
        std::find(candidates.begin(), candidates.end(), graph->GetXColumnID()) != candidates.end())
        return;
    graph->SetXColumn(candidates.front(), true);
    // This autoscale uses the X axis' own mode and is separate from the kind that the caller
    // collects for its closing autoscale.
    if (graph->mXAutoscaleMode != 2)
        graph->Autoscale(graph->mXAutoscaleMode, nullptr);
}

// Limits of a Y axis that became equal are set to the axis's default span.
void ResetEqualLimits(GUIGraphCartesian* graph, bool right) {
    // Called once both limits of the axis have been applied, because either one alone can make
    // them equal: a new minimum of 100 on an axis ending at 100 gives 0 to 100, or 1 to 1000000 on
    // a log axis.
    GAxis& axis = right ? graph->mRightYAxis : graph->mYAxis;
    if (axis.m_Min != axis.m_Max)
        return;
    const double min = axis.m_IsLog ? 1.0 : 0.0;
    const double max = axis.m_IsLog ? 1000000.0 : 100.0;
    if (right) {
        graph->SetRightYAxisMin(min, true);
        graph->SetRightYAxisMax(max, true);
    } else {
        graph->SetYAxisMin(min, true, false);
        graph->SetYAxisMax(max, true, false);
    }
}

// Works through the left columns, the left limits and label, the right limits, and last the right
// axis itself. Returns 5 when columns or a mode changed on the way, else the kind passed in, so a
// request from the X axis is not lost.
int32_t ApplyYAxes(GUIGraphCartesian* graph, const SGUIGraphCartesianMultiDlgOptions& o, int32_t kind) {
    const SYAxisDlgOptions& left = o.m_YAxis;
    const SYAxisDlgOptions& right = o.m_RightYAxis;
    const std::vector<uint32_t> leftIDs = FromRecordIDs(left.m_ColumnIDs);
    // The record's list is compared with the graph's whole Y list, order included: {3, 4} against
    // {4, 3} counts as a change.
    if (left.m_ColumnsDefined && leftIDs != graph->GetYColumnIDs(false)) {
        // The right axis' list and the function model traces are not part of leftIDs. Both are
        // copied before ClearAxisColumnLists and put back afterwards; read later, they could no
        // longer be restored.
        const std::vector<uint32_t> rightList = graph->GetRightYAxisColumnIDs();
        const std::vector<uint32_t> models = graph->GetFunctionModelTraceIDs();
        graph->ClearAxisColumnLists();
        for (uint32_t id : leftIDs)
            graph->AddYColumn(id, 0);
        for (uint32_t id : models)
            graph->AddYColumn(id, 0);
        graph->SetRightYAxisColumns(rightList);
        kind = 5;
    }
    if (left.m_AutoscaleDefined && left.m_Autoscale != graph->mYAutoscaleMode) {
        graph->mYAutoscaleMode = left.m_Autoscale;
        kind = 5;
    }
    if (left.m_MinDefined) {
        graph->SetYAxisMin(left.m_Min, true, false);
        // As on the X axis, the default follows the value the axis holds after the setter.
        graph->mYAxis.m_DefaultMin = graph->mYAxis.m_Min;
    }
    if (left.m_MaxDefined) {
        graph->SetYAxisMax(left.m_Max, true, false);
        graph->mYAxis.m_DefaultMax = graph->mYAxis.m_Max;
    }
    if (left.m_LabelDefined)
        graph->mYLabel = left.m_Label;
    ResetEqualLimits(graph, false);

    if (right.m_AutoscaleDefined && right.m_Autoscale != graph->mRightYAutoscaleMode) {
        graph->mRightYAutoscaleMode = right.m_Autoscale;
        kind = 5;
    }
    if (right.m_MinDefined)
        graph->SetRightYAxisMin(right.m_Min, true);
    if (right.m_MaxDefined)
        graph->SetRightYAxisMax(right.m_Max, true);
    ResetEqualLimits(graph, true);

    // Mode and limits of the right axis were applied above even for a hidden axis. Its columns,
    // label and visibility change only when the record defines this flag.
    if (!right.m_RightAxisDefined)
        return kind;
    if (right.m_RightAxis) {
        graph->SetRightYAxis(true);
        if (right.m_ColumnsDefined) {
            // The first pass compared with all Y columns; this one compares with the left axis'
            // own, now that the right axis is on.
            if (left.m_ColumnsDefined && leftIDs != graph->GetLeftYColumnIDs()) {
                for (uint32_t id : graph->GetLeftYAxisDataColumnIDs(false))
                    graph->RemoveYColumn(id);
                for (uint32_t id : leftIDs) {
                    // A column that moves from right to left must leave the right list, or it
                    // would go on counting as a right axis column. With right {4, 7} and a left
                    // record of {3, 4}, column 4 is taken off the right.
                    if (graph->IsRightYAxisColumn(id))
                        graph->RemoveRightYAxisColumn(id);
                    graph->AddYColumn(id, 0);
                }
                kind = 5;
            }
            const std::vector<uint32_t> rightIDs = FromRecordIDs(right.m_ColumnIDs);
            // A right axis column stands in two lists: the graph's Y columns and the right axis'
            // list. So the old ones leave the Y columns, the right list is replaced, and each new
            // ID is added to the Y columns.
            if (rightIDs != graph->GetRightYAxisColumnIDs()) {
                for (uint32_t id : graph->GetRightYAxisDataColumnIDs(false))
                    graph->RemoveYColumn(id);
                graph->SetRightYAxisColumns(rightIDs);
                for (uint32_t id : rightIDs)
                    graph->AddYColumn(id, 0);
                kind = 5;
            }
        }
        if (right.m_LabelDefined)
            graph->mRightYLabel = right.m_Label;
    } else {
        // Turning the right axis off takes its traces off the graph; they do not move to the left
        // axis. This alone asks for no autoscale.
        for (uint32_t id : graph->GetRightYAxisColumnIDs()) {
            graph->RemoveRightYAxisColumn(id);
            graph->RemoveYColumn(id);
        }
        graph->SetRightYAxis(false);
    }
    return kind;
}

} // namespace

void SetSGUIGraphCartesianMultiDlgOptions(GUIGraphCartesian* graph,
                                          const SGUIGraphCartesianMultiDlgOptions& o) {
    if (graph == nullptr)
        return;
    {
        // The braces end the life of this object before BroadcastAxisState below, so that call is
        // made outside the suspension.
        StSuspendBroadcasts suspended(graph);
        // The log flags have no "defined" entry and are applied every time, so a caller changing
        // one option must still fill in all three. They go first because the error bar switches
        // and the default spans read m_IsLog.
        graph->SetXLog(o.m_XAxis.m_Log);
        graph->SetYLog(o.m_YAxis.m_Log);
        graph->SetRightYLog(o.m_RightYAxis.m_Log);
        ApplySwitches(graph, o);
        int32_t kind = ApplyXAxis(graph, o.m_XAxis, 2);
        ApplyXColumn(graph, o);
        kind = ApplyYAxes(graph, o, kind);
        // One manual axis (mode 2) holds back the closing autoscale for all axes: a changed X mode
        // gives kind 5, yet with the left Y axis in mode 2 nothing is scaled here. The modes are
        // read from the record even where it does not define them, and the right axis counts only
        // if shown after ApplyYAxes.
        const bool manual = o.m_XAxis.m_Autoscale == 2 || o.m_YAxis.m_Autoscale == 2 ||
                            (graph->IsRightYAxisShown() && o.m_RightYAxis.m_Autoscale == 2);
        if (kind != 2 && !manual)
            graph->Autoscale(kind, nullptr);
    }
    graph->BroadcastAxisState();
    graph->Invalidate();
}
