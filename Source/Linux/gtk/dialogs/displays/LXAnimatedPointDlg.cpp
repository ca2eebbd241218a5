// The animated displays' point window: its controls from the layout and their handlers.
#include "Linux/gtk/dialogs/displays/LXAnimatedPointDlg.h"

namespace {

using L = GAnimatedPointDlg;

} // namespace

// Fills the window last, after the controls are placed, connected and shown, since Initialize
// works on the finished window. The record's address goes to the logic, so edits land in the
// caller's object and not in a copy made here.
LXAnimatedPointDlg::LXAnimatedPointDlg(SGUIAnimatedMeterDlgOptions& record) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_ANIMATEDMETER_SETPOINT");
    AddFrame(m_fixed, m_xFrame, L"IDC_STATIC_GROUPIDD_ANIMATEDMETER_SETPOINT64");
    AddFixedHeight(m_fixed, m_xComponent, L::kXComponentPopup, L"IDC_ANIMATEDMETER_POINTXCOMP");
    AddLabel(m_fixed, m_fixedXCaption, L::kFixedXLabel, L"IDC_ANIMATEDMETER_FIXEDPOINTX_ST",
             Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_fixedX, L::kFixedXEdit, L"IDC_ANIMATEDMETER_FIXEDPOINTX");
    AddFrame(m_fixed, m_yFrame, L"IDC_STATIC_GROUPIDD_ANIMATEDMETER_SETPOINT65");
    AddFixedHeight(m_fixed, m_yComponent, L::kYComponentPopup, L"IDC_ANIMATEDMETER_POINTYCOMP");
    AddLabel(m_fixed, m_fixedYCaption, L::kFixedYLabel, L"IDC_ANIMATEDMETER_FIXEDPOINTY_ST",
             Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_fixedY, L::kFixedYEdit, L"IDC_ANIMATEDMETER_FIXEDPOINTY");
    AddButton(m_fixed, m_drawInMovie, L::kDrawInMovieCheck, L"IDC_ANIMATEDMETER_DRAWINMOVIE");
    AddActionButtons(false, true, true);

    using D = LXAnimatedPointDlg;
    // A combo box emits changed for a selection set from code as well as for one made by the user,
    // so filling these lists can run the handlers too.
    m_xComponent.signal_changed().connect(sigc::mem_fun(*this, &D::OnPointXCompChanged));
    m_yComponent.signal_changed().connect(sigc::mem_fun(*this, &D::OnPointYCompChanged));
    m_fixedX.signal_changed().connect(sigc::mem_fun(*this, &D::OnFixedPointXChanged));
    m_fixedY.signal_changed().connect(sigc::mem_fun(*this, &D::OnFixedPointYChanged));
    m_drawInMovie.signal_clicked().connect(sigc::mem_fun(*this, &D::OnDrawInMovieButton));
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

LXAnimatedPointDlg::~LXAnimatedPointDlg() {
    // The logic is destroyed with this class's members, ahead of the base class, so the base must
    // let go of it here.
    SetLogic(nullptr);
}

// The chosen column is not passed along; the logic is told just that the X choice changed.
void LXAnimatedPointDlg::OnPointXCompChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnXComponent();
}

void LXAnimatedPointDlg::OnPointYCompChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnYComponent();
}

// Runs at every keystroke, so the text may be empty or half typed, such as "-" on the way to "-3".
void LXAnimatedPointDlg::OnFixedPointXChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnFixedX();
}

void LXAnimatedPointDlg::OnFixedPointYChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnFixedY();
}

void LXAnimatedPointDlg::OnDrawInMovieButton() {
    if (!IsSuppressingEvents())
        m_logic.OnDrawInMovie();
}
