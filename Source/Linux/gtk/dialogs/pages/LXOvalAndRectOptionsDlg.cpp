// The oval and rectangle options window: its controls from the layout and their handlers.
#include "Linux/gtk/dialogs/pages/LXOvalAndRectOptionsDlg.h"

namespace {

using L = GOvalAndRectOptionsDlg;

} // namespace

// Places the edge controls and then the content controls, adds the action buttons, connects the
// signals and starts the logic on the record, which must outlive the window's use. L:: is the
// alias for GOvalAndRectOptionsDlg and has nothing to do with the L before the wide strings.
LXOvalAndRectOptionsDlg::LXOvalAndRectOptionsDlg(SGUIOvalAndRectDlgOptions& record) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_OVAL_AND_RECT_OPTIONS");
    AddFrame(m_fixed, m_edgeFrame, L"IDC_STATIC_GROUPIDD_OVAL_AND_RECT_OPTIONS1");
    AddLabel(m_fixed, m_edgeColorCaption, 0, L"IDC_STATICIDD_OVAL_AND_RECT_OPTIONS2");
    // Each colour is a swatch and a list placed together, but the two have separate ids and
    // separate handlers, so the logic can tell which one the user used.
    AddColorPair(m_fixed, m_edgeSwatch, L::kEdgeColorSwatch, L"IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_PICKER",
                 m_edgeCombo, L::kEdgeColorPopup, L"IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_COMBO");
    AddLabel(m_fixed, m_thicknessCaption, 0, L"IDC_STATICIDD_OVAL_AND_RECT_OPTIONS3");
    AddFixedHeight(m_fixed, m_thickness, L::kThicknessPopup, L"IDC_OVAL_AND_RECT_OPTIONS_EDGE_THICKNESS");
    AddFrame(m_fixed, m_contentFrame, L"IDC_STATIC_GROUPIDD_OVAL_AND_RECT_OPTIONS2");
    AddLabel(m_fixed, m_contentColorCaption, 0, L"IDC_STATICIDD_OVAL_AND_RECT_OPTIONS4");
    AddColorPair(m_fixed, m_contentSwatch, L::kContentColorSwatch,
                 L"IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_PICKER", m_contentCombo, L::kContentColorPopup,
                 L"IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_COMBO");
    // Help asks the logic, which picks the oval's or the rectangle's page.
    using D = LXOvalAndRectOptionsDlg;
    // Help and OK get handlers of this class, while Cancel is passed without one.
    AddOwnActionButtons(m_help, m_cancel, m_ok, sigc::mem_fun(*this, &D::OnHelpClicked),
                        sigc::mem_fun(*this, &D::OnOKClicked));

    m_edgeSwatch.signal_clicked().connect(sigc::mem_fun(*this, &D::OnEdgeColorPickerClicked));
    m_contentSwatch.signal_clicked().connect(sigc::mem_fun(*this, &D::OnContentColorPickerClicked));
    m_contentCombo.signal_changed().connect(sigc::mem_fun(*this, &D::OnContentColorComboChanged));
    m_edgeCombo.signal_changed().connect(sigc::mem_fun(*this, &D::OnEdgeColorComboChanged));
    m_thickness.signal_changed().connect(sigc::mem_fun(*this, &D::OnEdgeThicknessChanged));
    show_all_children();
    // The logic is attached before it is initialised, and both come after the controls are placed,
    // shown and connected.
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

LXOvalAndRectOptionsDlg::~LXOvalAndRectOptionsDlg() {
    // The base class outlives m_logic during destruction, so it must not keep the pointer.
    SetLogic(nullptr);
}

void LXOvalAndRectOptionsDlg::OnEdgeColorPickerClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnEdgeColorPicker();
}

// Without the check, a list entry selected by code would come back to the logic as if the user had
// picked it.
void LXOvalAndRectOptionsDlg::OnEdgeColorComboChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnEdgeColorCombo();
}

void LXOvalAndRectOptionsDlg::OnEdgeThicknessChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnThicknessPopup();
}

void LXOvalAndRectOptionsDlg::OnContentColorPickerClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnContentColorPicker();
}

void LXOvalAndRectOptionsDlg::OnContentColorComboChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnContentColorCombo();
}

// Needs no check of IsSuppressingEvents, because it answers a button press and not a control whose
// value the dialog sets.
void LXOvalAndRectOptionsDlg::OnHelpClicked() {
    m_logic.OnHelp();
}

// Ends the run through the dialog's response instead of calling the logic directly, so OK takes
// the same path as any other response.
void LXOvalAndRectOptionsDlg::OnOKClicked() {
    // The response handler asks the logic's OnOK, which always accepts.
    response(Gtk::RESPONSE_OK);
}
