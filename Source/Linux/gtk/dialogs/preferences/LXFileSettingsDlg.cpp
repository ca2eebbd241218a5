// The file-settings dialog's window: its controls from the layout, the angle-unit radio group and
// the handlers that pass each action on to the logic.
#include "Linux/gtk/dialogs/preferences/LXFileSettingsDlg.h"

#include "app/SFileSettings.h"

#include <gtkmm/radiobutton.h>

// The logic gets the address of the settings, not a copy, and reads the controls back into them on
// OK. The caller's record must therefore live until the dialog is done.
LXFileSettingsDlg::LXFileSettingsDlg(SFileSettings& settings) : LXDialog(true) {
    using D = GFileSettingsDlg;
    // D stands for the logic class here, while in the page dialogs it is the window class.
    // Handlers are therefore named with LXFileSettingsDlg in full below.
    BeginLayout(m_Fixed, L"IDD_FILE_SETTINGS");
    AddLabel(m_Fixed, m_angleCaption, 0, L"IDC_STATICIDD_FILE_SETTINGS73");
    AddFrame(m_Fixed, m_calculationsFrame, L"IDC_STATIC_GROUPIDD_FILE_SETTINGS43");
    AddLabel(m_Fixed, m_derivativeCaption, 0, L"IDC_STATICIDD_FILE_SETTINGS74");
    AddFixedHeight(m_Fixed, m_derivative, D::kDerivativePopup, L"IDC_DERIVATIVE");
    AddLabel(m_Fixed, m_smoothingCaption, 0, L"IDC_STATICIDD_FILE_SETTINGS75");
    AddFixedHeight(m_Fixed, m_smoothing, D::kSmoothingPopup, L"IDC_SMOOTHING");
    AddButton(m_Fixed, m_showSensorConflict, D::kShowSensorConflictBox,
              L"IDC_FILE_SETTINGS_SHOW_SENSOR_CONFLICT");
    AddButton(m_Fixed, m_showZero, D::kShowZeroBox, L"IDC_FILE_SETTINGS_SHOW_ZERO");
    AddFrame(m_Fixed, m_graphMatchFrame, L"IDC_STATIC_GROUPIDD_FILE_SETTINGS44");
    AddButton(m_Fixed, m_showGraphMatch, D::kShowGraphMatchBox, L"IDC_FILE_SETTINGS_SHOW_GRAPH_MATCH");
    AddLabel(m_Fixed, m_modelsCaption, 0, L"IDC_STATICIDD_FILE_SETTINGS76");
    AddButton(m_Fixed, m_constant, D::kGraphMatchConstantBox, L"IDC_FILE_SETTINGS_GRAPH_MATCH_CONSTANT");
    AddButton(m_Fixed, m_linear, D::kGraphMatchLinearBox, L"IDC_FILE_SETTINGS_GRAPH_MATCH_LINEAR");
    AddButton(m_Fixed, m_quadratic, D::kGraphMatchQuadraticBox, L"IDC_FILE_SETTINGS_GRAPH_MATCH_QUADRATIC");
    AddLabel(m_Fixed, m_sectionsCaption, 0, L"IDC_STATICIDD_FILE_SETTINGS77");
    AddFixedHeight(m_Fixed, m_sections, D::kGraphMatchSectionsPopup, L"IDC_GRAPH_MATCH_NUM_SECTIONS");
    // This label has an id from the logic class, unlike the captions with 0, so the logic can
    // reach it.
    AddLabel(m_Fixed, m_newFileWarning, D::kNewFileWarningText, L"IDC_FILE_SETTINGS_NEW_FILE_WARNING");

    SetHelpTopic(D::kHelpPage);
    AddActionButtons(true, true, true);

    // One group number for both radios makes degrees and radians exclude each other. The buttons
    // are needed only to connect their signals, so the references stay local.
    const int32_t angle = NewRadioGroup();
    Gtk::RadioButton& degrees = AddRadio(m_Fixed, angle, D::kDegreesRadio, L"IDC_DEGREES");
    Gtk::RadioButton& radians = AddRadio(m_Fixed, angle, D::kRadiansRadio, L"IDC_RADIANS");
    degrees.signal_clicked().connect(sigc::mem_fun(*this, &LXFileSettingsDlg::OnDegreesClicked));
    radians.signal_clicked().connect(sigc::mem_fun(*this, &LXFileSettingsDlg::OnRadiansClicked));
    // Only the main graph-match box reports a click. The boxes of the three models do not, so the
    // user can clear the last one while matching is on; that case is caught at OK.
    m_showGraphMatch.signal_clicked().connect(
        sigc::mem_fun(*this, &LXFileSettingsDlg::OnShowGraphMatchClicked));

    show_all_children();
    SetLogic(&m_Logic);
    m_Logic.Initialize(GetHandle(), &settings);
}

// Clears the base class's pointer before m_Logic is destroyed with the other members.
LXFileSettingsDlg::~LXFileSettingsDlg() {
    SetLogic(nullptr);
}

void LXFileSettingsDlg::OnDegreesClicked() {
    if (!IsSuppressingEvents())
        m_Logic.OnDegrees();
}

void LXFileSettingsDlg::OnRadiansClicked() {
    if (!IsSuppressingEvents())
        m_Logic.OnRadians();
}

// Passes no state: the logic must read the box to learn whether matching is now on or off.
void LXFileSettingsDlg::OnShowGraphMatchClicked() {
    if (!IsSuppressingEvents())
        m_Logic.OnShowGraphMatchCheck();
}
