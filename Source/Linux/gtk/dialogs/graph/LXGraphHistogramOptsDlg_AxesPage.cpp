// The histogram graph options window's axes page: its controls from the layout and their handlers.
#include "Linux/gtk/dialogs/graph/LXGraphHistogramOptsDlg.h"

#include "page/graph/GUIGraphHistogram.h"

namespace {

using A = GGraphHistogramAxesPanel;

} // namespace

// Places the controls in m_axesPage under the ids of GGraphHistogramAxesPanel, adds the filled
// page, and only then connects the handlers. The logic in m_axesPanel answers the stack box and
// the two scaling lists, while a change to the bin size or bin start sets a flag straight in
// options. Those two lambdas hold options by reference, so the record must outlive the controls.
void LXGraphHistogramOptsDlg::BuildAxesPage(SGUIGraphHistogramOptions& options) {
    // Must come first, because the tab text and the control names below belong to this layout.
    UseLayout(L"IDD_GRAPH_HISTOGRAM_AXIS_OPTIONS");
    m_axesTabText = LayoutText(LayoutKey(std::wstring(), L"_TEXT"));
    Gtk::Fixed& a = m_axesPage;
    AddFrame(a, m_countsFrame, L"IDC_STATIC_GROUPIDD_GRAPH_HISTOGRAM_AXIS_OPTIONS39");
    // Captions pass 0 where the working controls pass an A:: id, so no constant of the panel
    // stands for them.
    AddLabel(a, m_countsLabelCaption, 0, L"IDC_STATICIDD_GRAPH_HISTOGRAM_AXIS_OPTIONS64");
    AddEntry(a, m_countsLabel, A::kCountsLabelEdit, L"IDC_COUNTSAXIS_COUNTS_LABEL");
    AddButton(a, m_stackColumns, A::kStackCheck, L"IDC_COUNTSAXIS_STACK_COLUMNS");
    AddLabel(a, m_treeCaption, 0, L"IDC_STATICIDD_GRAPH_HISTOGRAM_AXIS_OPTIONS65");
    AddSized(a, m_columnTree, A::kColumnTree, L"IDC_COUNTSAXIS_DATA_BROWSER");
    AddFrame(a, m_countsScalingFrame, L"IDC_STATIC_GROUPIDD_GRAPH_HISTOGRAM_AXIS_OPTIONS40");
    AddFixedHeight(a, m_countsScaling, A::kCountsScalingPopup, L"IDC_COUNTSAXIS_AUTOSCALE");
    AddLabel(a, m_countsMaxCaption, 0, L"IDC_STATICIDD_GRAPH_HISTOGRAM_AXIS_OPTIONS66", Gtk::JUSTIFY_CENTER);
    AddEntry(a, m_countsMax, A::kCountsMaxEdit, L"IDC_COUNTSAXIS_MAX");
    AddLabel(a, m_countsMinCaption, 0, L"IDC_STATICIDD_GRAPH_HISTOGRAM_AXIS_OPTIONS67", Gtk::JUSTIFY_CENTER);
    AddEntry(a, m_countsMin, A::kCountsMinEdit, L"IDC_COUNTSAXIS_MIN");
    AddFrame(a, m_binFrame, L"IDC_STATIC_GROUPIDD_GRAPH_HISTOGRAM_AXIS_OPTIONS41");
    AddLabel(a, m_binLabelCaption, 0, L"IDC_STATICIDD_GRAPH_HISTOGRAM_AXIS_OPTIONS68");
    AddEntry(a, m_binLabel, A::kBinLabelEdit, L"IDC_BINAXIS_BINLABEL");
    AddLabel(a, m_binSizeCaption, 0, L"IDC_STATICIDD_GRAPH_HISTOGRAM_AXIS_OPTIONS69");
    AddEntry(a, m_binSize, A::kBinSizeEdit, L"IDC_BINAXIS_BINSIZE");
    AddLabel(a, m_binStartCaption, 0, L"IDC_STATICIDD_GRAPH_HISTOGRAM_AXIS_OPTIONS70");
    AddEntry(a, m_binStart, A::kBinStartEdit, L"IDC_BINAXIS_BINSTART");
    AddFrame(a, m_binScalingFrame, L"IDC_STATIC_GROUPIDD_GRAPH_HISTOGRAM_AXIS_OPTIONS42");
    AddFixedHeight(a, m_binScaling, A::kBinScalingPopup, L"IDC_BINAXIS_AUTOSCALE");
    AddLabel(a, m_binMinCaption, 0, L"IDC_STATICIDD_GRAPH_HISTOGRAM_AXIS_OPTIONS71");
    AddEntry(a, m_binMin, A::kBinMinEdit, L"IDC_BINAXIS_MIN");
    AddLabel(a, m_binMaxCaption, 0, L"IDC_STATICIDD_GRAPH_HISTOGRAM_AXIS_OPTIONS72");
    AddEntry(a, m_binMax, A::kBinMaxEdit, L"IDC_BINAXIS_MAX");
    // The three keys are temporaries that die at the end of this statement, so their c_str
    // pointers are good only during the call.
    AddLayoutPage(a, LayoutKey(std::wstring(), L"_TEXT").c_str(), LayoutKey(std::wstring(), L"_W").c_str(),
                  LayoutKey(std::wstring(), L"_H").c_str());

    // GTK emits clicked and changed when code sets a control as well as when the user does, which
    // is why the handlers here are wrapped in UserAction.
    m_stackColumns.signal_clicked().connect(UserAction([this] { m_axesPanel.OnStackClick(); }));
    m_countsScaling.signal_changed().connect(UserAction([this] { m_axesPanel.OnCountsScalingChanged(); }));
    m_binScaling.signal_changed().connect(UserAction([this] { m_axesPanel.OnBinScalingChanged(); }));
    // A typed bin size or start is the user's choice for every histogram edited; OK reads the number.
    m_binSize.signal_changed().connect(UserAction([&options] { options.m_applyBinSize = true; }));
    // The flag for the bin start is m_applyBinDivide. Nothing here clears either flag: a start
    // changed from 5 to 6 and back to 5 still leaves it true.
    m_binStart.signal_changed().connect(UserAction([&options] { options.m_applyBinDivide = true; }));
}
