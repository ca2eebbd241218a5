// The Cartesian graph options window's axes page: its controls from the layout and their handlers.
#include "Linux/gtk/dialogs/graph/LXGraphCartesianOptsDlg.h"

namespace {

using A = GGraphCartesianAxesPanel;

} // namespace

// Lays out the axes page and routes its control events to m_axesPanel, which holds the page's
// logic. BuildAxesPage ties each interactive widget to an id from the panel and to a layout entry,
// then adds the finished page to the window. ConnectAxesPage joins widget signals to the handlers
// that follow. A handler does nothing while the window suppresses events, and otherwise makes a
// single panel call without arguments, so the panel has to find the new value itself. Plain Y in a
// handler's name means the left axis; the second one is called RightY.
void LXGraphCartesianOptsDlg::BuildAxesPage() {
    // LayoutText and the key helpers below are not told which dialog they serve, so the selection
    // has to come first. BuildGraphPage selects a layout of its own the same way; without this
    // call the tab text and page size would not be tied to the axes page.
    UseLayout(L"IDD_GRAPH_CARTESIAN_AXIS_OPTIONS");
    m_axesTabText = LayoutText(LayoutKey(std::wstring(), L"_TEXT"));
    Gtk::Fixed& a = m_axesPage;

    // The left Y axis.
    AddFrame(a, m_leftFrame, L"IDC_STATIC_GROUPIDD_GRAPH_CARTESIAN_AXIS_OPTIONS144");
    // Captions added with 0 have no panel constant behind them. The X limit captions and the right
    // axis captions further down do get panel ids.
    AddLabel(a, m_leftLabelCaption, 0, L"IDC_STATICIDD_GRAPH_CARTESIAN_AXIS_OPTIONS256");
    AddEntry(a, m_leftLabelEdit, A::kLeftLabelEdit, L"IDC_AXISOPTIONS_YLABEL_ED");
    AddLabel(a, m_leftTreeCaption, 0, L"IDC_STATICIDD_GRAPH_CARTESIAN_AXIS_OPTIONS257");
    AddSized(a, m_leftTree, A::kLeftTree, L"IDC_AXISOPTIONS_DATA_BROWSER");
    AddButton(a, m_leftLogBox, A::kLeftLogBox, L"IDC_AXISOPTIONS_YAXIS_LOG_CB");
    AddLabel(a, m_leftModeCaption, 0, L"IDC_STATICIDD_GRAPH_CARTESIAN_AXIS_OPTIONS258");
    AddFixedHeight(a, m_leftMode, A::kLeftMode, L"IDC_AXISOPTIONS_YAXIS_AUTOSCALE_COMBO");
    AddLabel(a, m_leftMaxCaption, 0, L"IDC_STATICIDD_GRAPH_CARTESIAN_AXIS_OPTIONS259");
    // Maximum comes before minimum here, while the X axis adds minimum first. The ids are plain
    // constants, so exchanging two of them still compiles and would put the maximum's id on the
    // minimum's field.
    AddEntry(a, m_leftMaxEdit, A::kLeftMaxEdit, L"IDC_AXISOPTIONS_YAXIS_MAX_ED");
    AddLabel(a, m_leftMinCaption, 0, L"IDC_STATICIDD_GRAPH_CARTESIAN_AXIS_OPTIONS260");
    AddEntry(a, m_leftMinEdit, A::kLeftMinEdit, L"IDC_AXISOPTIONS_YAXIS_MIN_ED");

    // The X axis.
    AddFrame(a, m_xFrame, L"IDC_STATIC_GROUPIDD_GRAPH_CARTESIAN_AXIS_OPTIONS145");
    AddLabel(a, m_xColumnCaption, 0, L"IDC_STATICIDD_GRAPH_CARTESIAN_AXIS_OPTIONS261");
    AddFixedHeight(a, m_xColumnCombo, A::kXColumnPopup, L"IDC_AXISOPTIONS_XAXIS_COLUMN_COMBO");
    AddLabel(a, m_rotationCaption, 0, L"IDC_STATICIDD_GRAPH_CARTESIAN_AXIS_OPTIONS262");
    AddFixedHeight(a, m_rotationCombo, A::kRotationPopup, L"IDC_AXISOPTIONS_XAXIS_ROTATED_COMBO");
    AddLabel(a, m_showAllCaption, 0, L"IDC_STATICIDD_GRAPH_CARTESIAN_AXIS_OPTIONS263");
    AddButton(a, m_showAllBox, A::kShowAllBox, L"IDC_AXISOPTIONS_XAXIS_SHOW_ALL_CB");
    AddButton(a, m_xLogBox, A::kXLogBox, L"IDC_AXISOPTIONS_XAXIS_LOG_CB");
    AddLabel(a, m_xModeCaption, 0, L"IDC_STATICIDD_GRAPH_CARTESIAN_AXIS_OPTIONS264");
    AddFixedHeight(a, m_xMode, A::kXMode, L"IDC_AXISOPTIONS_XAXIS_AUTOSCALE_COMBO");
    AddLabel(a, m_xMinCaption, A::kXMinCaption, L"IDC_AXISOPTIONS_XAXIS_MIN_TEXT");
    AddLabel(a, m_xMaxCaption, A::kXMaxCaption, L"IDC_AXISOPTIONS_XAXIS_MAX_TEXT");
    AddEntry(a, m_xMinEdit, A::kXMinEdit, L"IDC_AXISOPTIONS_XAXIS_MIN_ED");
    AddEntry(a, m_xMaxEdit, A::kXMaxEdit, L"IDC_AXISOPTIONS_XAXIS_MAX_ED");

    // The right (double) Y axis.
    AddFrame(a, m_rightFrame, L"IDC_STATIC_GROUPIDD_GRAPH_CARTESIAN_AXIS_OPTIONS146");
    AddButton(a, m_doubleYBox, A::kDoubleYBox, L"IDC_AXISOPTIONS_DOUBLEYAXIS_CB");
    AddLabel(a, m_rightLabelCaption, A::kRightLabelCaption, L"IDC_AXISOPTIONS_DOUBLE_YLABEL_ED_STATIC");
    AddEntry(a, m_rightLabelEdit, A::kRightLabelEdit, L"IDC_AXISOPTIONS_DOUBLE_YLABEL_ED");
    AddLabel(a, m_rightTreeCaption, A::kRightTreeCaption, L"IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER_STATIC");
    AddSized(a, m_rightTree, A::kRightTree, L"IDC_AXISOPTIONS_DOUBLE_DATA_BROWSER");
    AddButton(a, m_rightLogBox, A::kRightLogBox, L"IDC_AXISOPTIONS_RIGHTYAXIS_LOG_CB");
    AddLabel(a, m_rightModeCaption, A::kRightModeCaption,
             L"IDC_AXISOPTIONS_DOUBLE_YAXIS_AUTOSCALE_COMBO_STATIC");
    AddFixedHeight(a, m_rightMode, A::kRightMode, L"IDC_AXISOPTIONS_DOUBLE_YAXIS_AUTOSCALE_COMBO");
    AddEntry(a, m_rightMaxEdit, A::kRightMaxEdit, L"IDC_AXISOPTIONS_DOUBLE_YAXIS_MAX_ED");
    AddEntry(a, m_rightMinEdit, A::kRightMinEdit, L"IDC_AXISOPTIONS_DOUBLE_YAXIS_MIN_ED");
    AddLabel(a, m_rightMinCaption, A::kRightMinCaption, L"IDC_AXISOPTIONS_DOUBLE_YAXIS_MIN_ED_STATIC");
    AddLabel(a, m_rightMaxCaption, A::kRightMaxCaption, L"IDC_AXISOPTIONS_DOUBLE_YAXIS_MAX_ED_STATIC");

    // The key strings are temporaries that live until this call returns, so AddLayoutPage can read
    // the pointers but nothing may hold on to them afterwards.
    AddLayoutPage(a, LayoutKey(std::wstring(), L"_TEXT").c_str(), LayoutKey(std::wstring(), L"_W").c_str(),
                  LayoutKey(std::wstring(), L"_H").c_str());
}

// Runs once per window: sigc++ does not merge duplicate connections, so a second call would make
// each handler run twice per event. The order of the lines does not matter, because each signal
// belongs to a different widget. The rotation combo and the two column trees get no handler here.
void LXGraphCartesianOptsDlg::ConnectAxesPage() {
    using D = LXGraphCartesianOptsDlg;
    m_xMode.signal_changed().connect(sigc::mem_fun(*this, &D::OnXAutoscaleComboChanged));
    m_leftMode.signal_changed().connect(sigc::mem_fun(*this, &D::OnYAutoscaleComboChanged));
    m_xColumnCombo.signal_changed().connect(sigc::mem_fun(*this, &D::OnXColumnComboChanged));
    m_leftLabelEdit.signal_changed().connect(sigc::mem_fun(*this, &D::OnYLabelEditChanged));
    // A GTK toggle button emits clicked when code flips it with set_active as well as when the
    // user presses it, which is why the click handlers need the suppression test too.
    m_showAllBox.signal_clicked().connect(sigc::mem_fun(*this, &D::OnXShowAllClicked));
    m_xMinEdit.signal_changed().connect(sigc::mem_fun(*this, &D::OnXMinEditChanged));
    m_xMaxEdit.signal_changed().connect(sigc::mem_fun(*this, &D::OnXMaxEditChanged));
    m_leftMinEdit.signal_changed().connect(sigc::mem_fun(*this, &D::OnYMinEditChanged));
    m_leftMaxEdit.signal_changed().connect(sigc::mem_fun(*this, &D::OnYMaxEditChanged));
    m_rightMode.signal_changed().connect(sigc::mem_fun(*this, &D::OnRightYAutoscaleComboChanged));
    m_doubleYBox.signal_clicked().connect(sigc::mem_fun(*this, &D::OnDoubleYAxisClicked));
    m_xLogBox.signal_clicked().connect(sigc::mem_fun(*this, &D::OnXLogClicked));
    m_leftLogBox.signal_clicked().connect(sigc::mem_fun(*this, &D::OnYLogClicked));
    m_rightLogBox.signal_clicked().connect(sigc::mem_fun(*this, &D::OnRightYLogClicked));
    m_rightMinEdit.signal_changed().connect(sigc::mem_fun(*this, &D::OnRightYMinEditChanged));
    m_rightMaxEdit.signal_changed().connect(sigc::mem_fun(*this, &D::OnRightYMaxEditChanged));
}

// GTK emits changed for a selection made by code just as for one made by the user. The test keeps
// the panel from being called back by its own writes while events are suppressed.
void LXGraphCartesianOptsDlg::OnXAutoscaleComboChanged() {
    if (!IsSuppressingEvents())
        m_axesPanel.OnXAutoscaleChanged();
}

// Serves the left axis: m_leftMode is the combo connected here, and the right one has its own
// handler below.
void LXGraphCartesianOptsDlg::OnYAutoscaleComboChanged() {
    if (!IsSuppressingEvents())
        m_axesPanel.OnYAutoscaleChanged();
}

// Emptying or refilling a combo can move its active row and emit changed in the middle. With
// events suppressed during a refill, the panel is not asked about a half-built list.
void LXGraphCartesianOptsDlg::OnXColumnComboChanged() {
    if (!IsSuppressingEvents())
        m_axesPanel.OnXColumnChanged();
}

// Runs on each edit, not when the field is left: typing mV calls the panel twice, first with m in
// the field and then with mV.
void LXGraphCartesianOptsDlg::OnYLabelEditChanged() {
    if (!IsSuppressingEvents())
        m_axesPanel.OnLeftLabelChanged();
}

void LXGraphCartesianOptsDlg::OnXShowAllClicked() {
    if (!IsSuppressingEvents())
        m_axesPanel.OnShowAllClick();
}

// The text may not be a number yet. Typing -2.5 passes through -, -2 and -2. before the last
// digit, and the panel is called at each of these four steps.
void LXGraphCartesianOptsDlg::OnXMinEditChanged() {
    if (!IsSuppressingEvents())
        m_axesPanel.OnXMinChanged();
}

void LXGraphCartesianOptsDlg::OnXMaxEditChanged() {
    if (!IsSuppressingEvents())
        m_axesPanel.OnXMaxChanged();
}

// Bound to m_leftMinEdit, so the panel's OnYMinChanged concerns the left axis only; the right
// minimum goes through OnRightYMinChanged.
void LXGraphCartesianOptsDlg::OnYMinEditChanged() {
    if (!IsSuppressingEvents())
        m_axesPanel.OnYMinChanged();
}

void LXGraphCartesianOptsDlg::OnYMaxEditChanged() {
    if (!IsSuppressingEvents())
        m_axesPanel.OnYMaxChanged();
}

void LXGraphCartesianOptsDlg::OnRightYAutoscaleComboChanged() {
    if (!IsSuppressingEvents())
        m_axesPanel.UpdateRightYLimitControls();
}

void LXGraphCartesianOptsDlg::OnDoubleYAxisClicked() {
    if (!IsSuppressingEvents())
        m_axesPanel.OnDoubleYClick();
}

// The three log boxes each reach a panel method of their own, so no id is passed; the graph page's
// boxes instead share one method and are told apart by id.
void LXGraphCartesianOptsDlg::OnXLogClicked() {
    if (!IsSuppressingEvents())
        m_axesPanel.OnXLogClick();
}

void LXGraphCartesianOptsDlg::OnYLogClicked() {
    if (!IsSuppressingEvents())
        m_axesPanel.OnYLogClick();
}

void LXGraphCartesianOptsDlg::OnRightYLogClicked() {
    if (!IsSuppressingEvents())
        m_axesPanel.OnRightYLogClick();
}

// Like the other limit fields, this reports half-typed text, an emptied field included.
void LXGraphCartesianOptsDlg::OnRightYMinEditChanged() {
    if (!IsSuppressingEvents())
        m_axesPanel.OnRightYMinChanged();
}

void LXGraphCartesianOptsDlg::OnRightYMaxEditChanged() {
    if (!IsSuppressingEvents())
        m_axesPanel.OnRightYMaxChanged();
}
