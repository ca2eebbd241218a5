// The drop-counter calibration window: the typed rate, the automatic procedure's steps, volume,
// Start and reports, the two mode radios, and Help, Cancel, OK.
#include "Linux/gtk/dialogs/sensors/LXCalibrateDropCounterDlg.h"

#include <gtkmm/radiobutton.h>

#include <string>

// Lays out the drop-counter window and passes what the user does to the logic it holds as a
// member. The constructor places the controls, connects their signals, attaches the logic and then
// initializes it with the window's handle and the caller's record. Each handler forwards one event
// to the logic unless events are being suppressed, and the destructor detaches the logic again.
LXCalibrateDropCounterDlg::LXCalibrateDropCounterDlg(SDropCounterCalibration& record) : LXDialog(true) {
    using T = GCalibrateDropCounterDlg;
    BeginLayout(m_fixed, L"IDD_CALIBRATE_DROPCOUNTER");
    AddLabel(m_fixed, m_dropsPerMLLabel, T::kDropsPerMLLabel, L"IDC_CALIBDROP_LABEL_DPML");
    AddEntry(m_fixed, m_dropsPerML, T::kDropsPerML, L"IDC_CALIBDROP_EDIT_DPML");
    AddFrame(m_fixed, m_group, L"IDC_STATIC_GROUPIDD_CALIBRATE_DROPCOUNTER88");
    // The step labels rely on consecutive control ids and on resource names ending in the index:
    // step 3 gets id kStep0 + 3 and the name IDC_CALIBDROP_3.
    for (size_t step = 0; step < kSteps; ++step)
        AddLabel(m_fixed, m_steps[step], T::kStep0 + static_cast<int32_t>(step),
                 L"IDC_CALIBDROP_" + std::to_wstring(step));
    AddLabel(m_fixed, m_volumeLabel, T::kVolumeLabel, L"IDC_CALIBDROP_LABEL_VOLUME");
    AddEntry(m_fixed, m_volume, T::kVolume, L"IDC_CALIBDROP_EDIT_VOLUME");
    AddButton(m_fixed, m_start, T::kStart, L"IDC_CALIBDROP_START");
    AddLabel(m_fixed, m_reportDrops, T::kReportDrops, L"IDC_CALIBDROP_REPORT_DROPS");
    AddLabel(m_fixed, m_reportRate, T::kReportRate, L"IDC_CALIBDROP_REPORT_DPML");
    SetHelpTopic(T::kHelpPage);
    AddActionButtons(true, true, true);

    const int32_t group = NewRadioGroup();
    Gtk::RadioButton& manual = AddRadio(m_fixed, group, T::kManual, L"IDC_CALIBDROP_MANUAL");
    Gtk::RadioButton& automatic = AddRadio(m_fixed, group, T::kAutomatic, L"IDC_CALIBDROP_AUTOMATIC");

    // The volume has no handler: the logic reads it on every tick and at OK.
    manual.signal_clicked().connect(sigc::mem_fun(*this, &LXCalibrateDropCounterDlg::OnManual));
    automatic.signal_clicked().connect(sigc::mem_fun(*this, &LXCalibrateDropCounterDlg::OnAutomatic));
    m_start.signal_clicked().connect(sigc::mem_fun(*this, &LXCalibrateDropCounterDlg::OnStart));
    m_dropsPerML.signal_changed().connect(
        sigc::mem_fun(*this, &LXCalibrateDropCounterDlg::OnDropsPerMLChanged));
    show_all_children();
    SetLogic(&m_logic);
    // Initialized last, so that the handle passed on stands for a window whose controls are all in
    // place.
    m_logic.Initialize(GetHandle(), &record);
}

LXCalibrateDropCounterDlg::~LXCalibrateDropCounterDlg() {
    // m_logic is destroyed before the base class, so the base must let go of it here, while it
    // still exists.
    SetLogic(nullptr);
}

void LXCalibrateDropCounterDlg::OnDropsPerMLChanged() {
    // Text set by the program emits the same changed signal as typing; without this check it would
    // come back to the logic as user input.
    if (!IsSuppressingEvents())
        m_logic.OnDropsPerMLChanged();
}

void LXCalibrateDropCounterDlg::OnStart() {
    if (!IsSuppressingEvents())
        m_logic.OnStart();
}

void LXCalibrateDropCounterDlg::OnManual() {
    if (!IsSuppressingEvents())
        m_logic.OnManual();
}

void LXCalibrateDropCounterDlg::OnAutomatic() {
    if (!IsSuppressingEvents())
        m_logic.OnAutomatic();
}
