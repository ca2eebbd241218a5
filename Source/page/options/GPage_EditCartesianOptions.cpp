// Options edits of Cartesian graphs and their axes.
#include "page/GPage.h"

#include "page/graph/GUIGraphCartesian.h"
#include "page/options/GOptionEdit.h"

namespace {

// Serves the signed ID lists, for which MergeOptionEntry has no overload. Order counts: {3, 5} and
// {5, 3} differ. Two empty lists are equal and keep the flag.
void MergeIDs(bool& common, std::vector<int32_t>& reference, const std::vector<int32_t>& other) {
    if (reference == other)
        return;
    // Nothing here sets the flag again, so clearing the list is harmless for later graphs: after
    // {3, 5} and {3} the reference is empty, and a third graph with no columns returns early with
    // common still false.
    common = false;
    reference.clear();
}

// Serves both the left and the right Y axis. When graphs differ, the column list is emptied, while
// the other entries keep the first graph's values and lose only their flags.
void MergeYAxis(SYAxisDlgOptions& r, const SYAxisDlgOptions& o) {
    MergeIDs(r.m_ColumnsDefined, r.m_ColumnIDs, o.m_ColumnIDs);
    MergeOptionEntry(r.m_AutoscaleDefined, r.m_Autoscale, o.m_Autoscale);
    MergeOptionEntry(r.m_MinDefined, r.m_Min, o.m_Min);
    MergeOptionEntry(r.m_MaxDefined, r.m_Max, o.m_Max);
    MergeOptionEntry(r.m_LabelDefined, r.m_Label, o.m_Label);
    MergeOptionEntry(r.m_RightAxisDefined, r.m_RightAxis, o.m_RightAxis);
    MergeOptionEntry(r.m_LogDefined, r.m_Log, o.m_Log);
}

void MergeCartesian(SGUIGraphCartesianMultiDlgOptions& r, const SGUIGraphCartesianMultiDlgOptions& o) {
    MergeOptionEntry(r.m_TraceErrorBarsDefined, r.m_TraceErrorBars, o.m_TraceErrorBars);
    MergeOptionEntry(r.m_BaseErrorBarsDefined, r.m_BaseErrorBars, o.m_BaseErrorBars);
    MergeOptionEntry(r.m_PointProtectorsDefined, r.m_PointProtectors, o.m_PointProtectors);
    MergeOptionEntry(r.m_ConnectLinesDefined, r.m_ConnectLines, o.m_ConnectLines);
    MergeOptionEntry(r.m_BarGraphDefined, r.m_BarGraph, o.m_BarGraph);
    MergeOptionEntry(r.m_ExamineDefined, r.m_Examine, o.m_Examine);
    MergeOptionEntry(r.m_TangentDefined, r.m_Tangent, o.m_Tangent);
    MergeOptionEntry(r.m_InterpolateDefined, r.m_Interpolate, o.m_Interpolate);
    MergeOptionEntry(r.m_CursorReadoutsDefined, r.m_CursorReadouts, o.m_CursorReadouts);
    MergeOptionEntry(r.m_LegendDefined, r.m_Legend, o.m_Legend);
    MergeOptionEntry(r.m_TitleDefined, r.m_Title, o.m_Title);
    MergeOptionEntry(r.m_TitleColorDefined, r.m_TitleColor, o.m_TitleColor);
    MergeOptionEntry(r.m_MajorTickStyleDefined, r.m_MajorTickStyle, o.m_MajorTickStyle);
    MergeOptionEntry(r.m_MajorTickColorDefined, r.m_MajorTickColor, o.m_MajorTickColor);
    MergeOptionEntry(r.m_MinorTickStyleDefined, r.m_MinorTickStyle, o.m_MinorTickStyle);
    MergeOptionEntry(r.m_MinorTickColorDefined, r.m_MinorTickColor, o.m_MinorTickColor);
    MergeOptionEntry(r.m_AddNewDataDefined, r.m_AddNewData, o.m_AddNewData);
    MergeOptionEntry(r.m_RainbowDefined, r.m_Rainbow, o.m_Rainbow);
    // Must be a reference: the calls below clear flags through x, and on a copy those changes
    // would be lost to r.
    SXAxisDlgOptions& x = r.m_XAxis;
    MergeOptionEntry(x.m_XColumnDefined, x.m_XColumn, o.m_XAxis.m_XColumn);
    MergeOptionEntry(x.m_AutoscaleDefined, x.m_Autoscale, o.m_XAxis.m_Autoscale);
    MergeOptionEntry(x.m_MinDefined, x.m_Min, o.m_XAxis.m_Min);
    MergeOptionEntry(x.m_MaxDefined, x.m_Max, o.m_XAxis.m_Max);
    MergeOptionEntry(x.m_LabelAngleDefined, x.m_LabelAngle, o.m_XAxis.m_LabelAngle);
    MergeOptionEntry(x.m_AllValuesAsTicksDefined, x.m_AllValuesAsTicks, o.m_XAxis.m_AllValuesAsTicks);
    MergeOptionEntry(x.m_LogDefined, x.m_Log, o.m_XAxis.m_Log);
    MergeYAxis(r.m_YAxis, o.m_YAxis);
    MergeYAxis(r.m_RightYAxis, o.m_RightYAxis);
}

// Shared by the graph, X axis and Y axis edits, which differ only in dialog and assertion name. An
// axis edit therefore also reads the full record and hands it to the setter, title and tick
// entries included, and all of them use one undo key.
SOptionEditKind<SGUIGraphCartesianMultiDlgOptions, GUIGraphCartesian> CartesianKind(const char* dialogName,
                                                                                    const wchar_t* editName) {
    SOptionEditKind<SGUIGraphCartesianMultiDlgOptions, GUIGraphCartesian> kind;
    kind.editName = editName;
    kind.dialogName = dialogName;
    kind.undoKey = L"IDSX_ONGRAPHCARTESIANOPTIONS";
    kind.get = [](GUIGraphCartesian& graph, SGUIGraphCartesianMultiDlgOptions& record) {
        record = GetSGUIGraphCartesianMultiDlgOptions(&graph);
    };
    kind.merge = MergeCartesian;
    kind.set = [](GUIGraphCartesian& graph, const SGUIGraphCartesianMultiDlgOptions& record) {
        SetSGUIGraphCartesianMultiDlgOptions(&graph, record);
    };
    // Runs for each graph after its OptionsChanged and before the edit's messages go out.
    kind.extra = [](GUIGraphCartesian& graph) { graph.Invalidate(); };
    return kind;
}

// The axis dialogs edit one graph: the first of the list.
std::vector<GUIObject*> FirstOnly(const std::vector<GUIObject*>& objects) {
    // A null first entry becomes an empty list, so RunOptionEdit answers false quietly; passed on,
    // the null would fail the cast and reach the class assertion.
    if (objects.empty() || objects.front() == nullptr)
        return {};
    // Later objects are dropped before the class check, so one of another kind does not stop an
    // axis edit. With a single graph the merge does not run.
    return {objects.front()};
}

} // namespace

// Passes the whole selection, so this is the one Cartesian edit in which MergeCartesian has work
// to do.
bool GPage::EditGraphCartesianOptions(const std::vector<GUIObject*>& objects) {
    return RunOptionEdit(objects,
                         CartesianKind("OSGraphCartesianOptionsDialog", L"EditGraphCartesianOptions"));
}

bool GPage::EditGraphXAxisOptions(const std::vector<GUIObject*>& objects) {
    return RunOptionEdit(FirstOnly(objects), CartesianKind("OSXOptionsDialog", L"EditGraphXAxisOptions"));
}

// bothAxes selects only the dialog; the record carries the left and the right axis either way.
bool GPage::EditGraphYAxisOptions(const std::vector<GUIObject*>& objects, bool bothAxes) {
    return RunOptionEdit(
        FirstOnly(objects),
        CartesianKind(bothAxes ? "OSDoubleYOptionsDialog" : "OSYOptionsDialog", L"EditGraphYAxisOptions"));
}
