// Options edits of histogram and FFT graphs and of legends.
#include "page/GPage.h"
#include "page/analysis/GUIHelperLegend.h"
#include "page/graph/GUIGraphFFT.h"
#include "page/graph/GUIGraphHistogram.h"
#include "page/options/GOptionEdit.h"

namespace {

// Narrows r, the first histogram's record, by one further histogram's record o; only r changes. An
// entry added to the record needs its own line here: without one its flag stays as the getter left
// it, and the first graph's value would count as common to the whole selection.
void MergeHistogram(SGUIGraphHistogramOptions& r, const SGUIGraphHistogramOptions& o) {
    MergeOptionEntry(r.m_applyTitle, r.m_title, o.m_title);
    MergeOptionEntry(r.m_applyTitleColor, r.m_titleColor, o.m_titleColor);
    MergeOptionEntry(r.m_applyShowLegend, r.m_showLegend, o.m_showLegend);
    MergeOptionEntry(r.m_applyMajorTickStyle, r.m_majorTickStyle, o.m_majorTickStyle);
    MergeOptionEntry(r.m_applyMajorTickColor, r.m_majorTickColor, o.m_majorTickColor);
    MergeOptionEntry(r.m_applyMinorTickStyle, r.m_minorTickStyle, o.m_minorTickStyle);
    MergeOptionEntry(r.m_applyMinorTickColor, r.m_minorTickColor, o.m_minorTickColor);
    MergeOptionEntry(r.m_applyAddNewData, r.m_addNewData, o.m_addNewData);
    MergeOptionEntry(r.m_applyBinSize, r.m_binSize, o.m_binSize);
    MergeOptionEntry(r.m_applyBinDivide, r.m_binDivide, o.m_binDivide);
    // Mode and limits merge independently. Two graphs with the same mode but minimums 0 and 5 keep
    // the mode flag, lose the minimum's flag and leave 0 in r.m_xMin, so a limit may be read as
    // common only through its own flag.
    MergeOptionEntry(r.m_applyXAutoscaleMode, r.m_xAutoscaleMode, o.m_xAutoscaleMode);
    MergeOptionEntry(r.m_applyXMin, r.m_xMin, o.m_xMin);
    MergeOptionEntry(r.m_applyXMax, r.m_xMax, o.m_xMax);
    MergeOptionEntry(r.m_xLabelSet, r.m_xLabel, o.m_xLabel);
    MergeOptionEntry(r.m_applyStackColumns, r.m_stackColumns, o.m_stackColumns);
    MergeOptionEntry(r.m_applyYAutoscaleMode, r.m_yAutoscaleMode, o.m_yAutoscaleMode);
    MergeOptionEntry(r.m_applyYMin, r.m_yMin, o.m_yMin);
    MergeOptionEntry(r.m_applyYMax, r.m_yMax, o.m_yMax);
    MergeOptionEntry(r.m_yLabelSet, r.m_yLabel, o.m_yLabel);
    // Columns that differ leave an empty, undetermined list.
    MergeOptionEntry(r.m_applyColumns, r.m_columns, o.m_columns);
    // Tests the accumulated flag, not just this pair's result. With columns {1, 2}, {1, 3} and {},
    // the second graph clears the flag and the list; the third then equals the empty list, but the
    // flag stays cleared.
    if (!r.m_applyColumns)
        r.m_columns.clear();
}

// Same scheme as MergeHistogram except for the columns: here a cleared m_applyColumns can stand
// beside a filled list, so the flag and not an empty list tells that the graphs differ. Keeping
// the list also means that each further graph is compared with the first one's columns.
void MergeFFT(SGUIGraphFFTOptions& r, const SGUIGraphFFTOptions& o) {
    MergeOptionEntry(r.m_applyTitle, r.m_title, o.m_title);
    MergeOptionEntry(r.m_applyTitleColor, r.m_titleColor, o.m_titleColor);
    MergeOptionEntry(r.m_applyShowLegend, r.m_showLegend, o.m_showLegend);
    MergeOptionEntry(r.m_applyShowPeakFrequency, r.m_showPeakFrequency, o.m_showPeakFrequency);
    MergeOptionEntry(r.m_applyHighPassFilter, r.m_highPassFilter, o.m_highPassFilter);
    MergeOptionEntry(r.m_applyWindow, r.m_window, o.m_window);
    MergeOptionEntry(r.m_applyMajorTickStyle, r.m_majorTickStyle, o.m_majorTickStyle);
    MergeOptionEntry(r.m_applyMajorTickColor, r.m_majorTickColor, o.m_majorTickColor);
    MergeOptionEntry(r.m_applyMinorTickStyle, r.m_minorTickStyle, o.m_minorTickStyle);
    MergeOptionEntry(r.m_applyMinorTickColor, r.m_minorTickColor, o.m_minorTickColor);
    MergeOptionEntry(r.m_applyBaseColumnName, r.m_baseColumnName, o.m_baseColumnName);
    // Columns that differ keep the first graph's list, undetermined.
    MergeOptionEntry(r.m_applyColumns, r.m_columns, o.m_columns);
    MergeOptionEntry(r.m_applyXLabel, r.m_xLabel, o.m_xLabel);
    MergeOptionEntry(r.m_applyXAutoscaleMode, r.m_xAutoscaleMode, o.m_xAutoscaleMode);
    MergeOptionEntry(r.m_applyXMin, r.m_xMin, o.m_xMin);
    MergeOptionEntry(r.m_applyXMax, r.m_xMax, o.m_xMax);
    MergeOptionEntry(r.m_applyXLog, r.m_xLog, o.m_xLog);
    MergeOptionEntry(r.m_applyYLabel, r.m_yLabel, o.m_yLabel);
    MergeOptionEntry(r.m_applyYAutoscaleMode, r.m_yAutoscaleMode, o.m_yAutoscaleMode);
    MergeOptionEntry(r.m_applyYMin, r.m_yMin, o.m_yMin);
    MergeOptionEntry(r.m_applyYMax, r.m_yMax, o.m_yMax);
    MergeOptionEntry(r.m_applyYLog, r.m_yLog, o.m_yLog);
}

} // namespace

// Fills in only what is particular to histograms. With launch left empty, RunOptionEdit calls
// AnswerDialog with a pointer to the merged record, so the dialog's changes land in the very
// record the setter receives.
bool GPage::EditGraphHistogramOptions(const std::vector<GUIObject*>& objects) {
    SOptionEditKind<SGUIGraphHistogramOptions, GUIGraphHistogram> kind;
    kind.editName = L"EditGraphHistogramOptions";
    kind.dialogName = "OSGraphHistogramOptionsDialog";
    kind.undoKey = L"IDSX_ONGRAPHHISTOGRAMOPTIONS";
    kind.undoIncludesData = true;
    // The assignment replaces the whole record, flags included, so the flags the getter returns
    // are the starting state that MergeHistogram then clears.
    kind.get = [](GUIGraphHistogram& graph, SGUIGraphHistogramOptions& record) {
        record = GetSGUIGraphHistogramOptions(graph);
    };
    kind.merge = MergeHistogram;
    // Runs once for each graph with the same record, so the flags, not the graph, decide what is
    // applied.
    kind.set = [](GUIGraphHistogram& graph, const SGUIGraphHistogramOptions& record) {
        SetSGUIGraphHistogramOptions(graph, record, false);
    };
    // Replaces the default pair of messages rather than adding to it, so link validation and
    // redraw must be listed again. The order here is the order of sending: 174, 52, 573.
    kind.messages = {kMsgOptionDataBrowser, kMsgOptionValidateLinks, kMsgOptionRedrawPages};
    return RunOptionEdit(objects, kind);
}

// One object that is not a GUIGraphFFT ends the edit with false before the dialog opens, and no
// graph is changed.
bool GPage::EditGraphFFTOptions(const std::vector<GUIObject*>& objects) {
    SOptionEditKind<SGUIGraphFFTOptions, GUIGraphFFT> kind;
    kind.editName = L"EditGraphFFTOptions";
    kind.dialogName = "OSGraphFFTOptionsDialog";
    kind.undoKey = L"IDSX_ONGRAPHFFTOPTIONS";
    kind.undoIncludesData = true;
    kind.get = [](GUIGraphFFT& graph, SGUIGraphFFTOptions& record) {
        record = GetSGUIGraphFFTOptions(graph);
    };
    kind.merge = MergeFFT;
    kind.set = [](GUIGraphFFT& graph, const SGUIGraphFFTOptions& record) {
        SetSGUIGraphFFTOptions(graph, record, false);
    };
    kind.messages = {kMsgOptionDataBrowser, kMsgOptionValidateLinks, kMsgOptionRedrawPages};
    return RunOptionEdit(objects, kind);
}

// Unlike the two graph edits, this one leaves undoIncludesData at false and keeps the default
// messages, 52 and then 573.
bool GPage::EditHelperLegendOptions(const std::vector<GUIObject*>& objects) {
    SOptionEditKind<SGUIHelperLegendDlgOptions, GUIHelperLegend> kind;
    kind.editName = L"EditHelperLegendOptions";
    kind.dialogName = "OSHelperLegendOptionsDialog";
    kind.undoKey = L"IDSX_ONHELPERLEGENDOPTIONS";
    kind.get = [](GUIHelperLegend& legend, SGUIHelperLegendDlgOptions& record) {
        record = GetSGUIHelperLegendDlgOptions(legend);
    };
    kind.merge = [](SGUIHelperLegendDlgOptions& r, const SGUIHelperLegendDlgOptions& o) {
        MergeOptionEntry(r.m_fontNameGiven, r.m_fontName, o.m_fontName);
        MergeOptionEntry(r.m_fontSizeGiven, r.m_fontSize, o.m_fontSize);
        // Takes the whole style record, because its given flags sit inside it, one for each style,
        // instead of beside it as for the font entries.
        MergeStyleChoice(r.m_styles, o.m_styles);
    };
    kind.set = [](GUIHelperLegend& legend, const SGUIHelperLegendDlgOptions& record) {
        SetSGUIHelperLegendDlgOptions(legend, record);
    };
    return RunOptionEdit(objects, kind);
}
