// The preferences window: its controls and radio groups from the layout, and their handlers.
#include "Linux/gtk/dialogs/preferences/LXPrefsDlg.h"

#include "dialogs/GDialogs.h"

#include <vector>

namespace {

using P = GPrefsDialog;

// Built at the first call and kept until the program ends, so the returned reference stays valid.
// The list must name each radio of the colour group in the constructor; a radio added there has to
// be added here as well.
const std::vector<int32_t>& ColorGroup() {
    static const std::vector<int32_t> group = {P::kColorFamilySame, P::kOneColorPerDataSet};
    return group;
}

// The same arrangement for the direction of the Enter key. The two lists are separate so that a
// choice in one group leaves the other alone.
const std::vector<int32_t>& EnterGroup() {
    static const std::vector<int32_t> group = {P::kEnterDown, P::kEnterRight};
    return group;
}

} // namespace

// Most of the work is entering controls under the ids of P, the logic class, which fills them in
// the Initialize call at the end. The preferences are passed by address, so they must stay alive
// as long as the logic uses them.
LXPrefsDlg::LXPrefsDlg(GPreferences& prefs) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_USER_PREFERENCES");
    AddFrame(m_fixed, m_startupFrame, L"IDC_STATIC_GROUPIDD_USER_PREFERENCES128");
    AddLabel(m_fixed, m_startupFileName, P::kStartupFileName, L"IDC_PREFS_STARTUP_FILE_NAME");
    AddButton(m_fixed, m_browse, P::kBrowse, L"IDC_PREFS_BROWSE");
    AddButton(m_fixed, m_startupReadOnly, P::kStartupReadOnly, L"IDC_PREFS_STARTUP_READONLY");
    AddButton(m_fixed, m_startupForNew, P::kStartupFileForNew, L"IDC_PREFS_STARTUP_FILENEW");
    AddFrame(m_fixed, m_folderFrame, L"IDC_STATIC_GROUPIDD_USER_PREFERENCES129");
    AddLabel(m_fixed, m_defaultFolder, P::kDefaultFolder, L"IDC_PREFS_DEFAULT_FOLDER");
    AddButton(m_fixed, m_browseForFolder, P::kBrowseForFolder, L"IDC_PREFS_BROWSE_FOR_FOLDER");
    AddFrame(m_fixed, m_curveFitFrame, L"IDC_STATIC_GROUPIDD_USER_PREFERENCES130");
    AddButton(m_fixed, m_allowCurveFit, P::kAllowCurveFit, L"IDC_PREFS_ALLOW_CURVEFIT");
    // Labels in this window, captions included, are entered under ids from P and none under 0, so
    // the logic can address each of them.
    AddLabel(m_fixed, m_precisionCaption, P::kPrecisionCaption, L"IDC_PREF_DEFAULT_PRECISION_TEXT");
    AddFixedHeight(m_fixed, m_precision, P::kDisplayedPrecision, L"IDC_PREFS_DISPLAYED_PRECISION");
    AddFrame(m_fixed, m_displayFrame, L"IDC_STATIC_GROUPIDD_USER_PREFERENCES131");
    AddButton(m_fixed, m_largeText, P::kLargeText, L"IDC_PREFS_LARGE_TEXT");
    AddButton(m_fixed, m_thickGraphLines, P::kThickGraphLines, L"IDC_PREFS_THICK_GRAPH_LINES");
    AddButton(m_fixed, m_rainbowAsStrip, P::kRainbowAsStrip, L"IDC_PREFS_RAINBOW_AS_STRIP");
    AddButton(m_fixed, m_largeToolbars, P::kLargeToolbars, L"IDC_PREFS_LARGE_TOOLBARS");
    AddButton(m_fixed, m_toolbarText, P::kToolbarText, L"IDC_PREFS_TOOLBAR_TEXT");
    AddFrame(m_fixed, m_automaticFrame, L"IDC_STATIC_GROUPIDD_USER_PREFERENCES132");
    AddButton(m_fixed, m_automaticNew, P::kAutomaticNew, L"IDC_PREFS_AUTOMATIC_NEW");
    AddButton(m_fixed, m_automaticOpen, P::kAutomaticOpen, L"IDC_PREFS_AUTOMATIC_OPEN");
    AddFrame(m_fixed, m_dataFrame, L"IDC_STATIC_GROUPIDD_USER_PREFERENCES133");
    AddButton(m_fixed, m_mdLiveReadouts, P::kMDLiveReadouts, L"IDC_PREFS_ENABLE_MD_LIVE_READOUTS_RB");
    AddButton(m_fixed, m_showMostRecentFiles, P::kShowMostRecentFiles, L"IDC_PREFS_SHOW_MOST_RECENT_FILES");
    AddButton(m_fixed, m_dataSetTemplate, P::kDataSetTemplate, L"IDC_PREFS_DATASET_TEMPLATE");
    AddButton(m_fixed, m_autoRecovery, P::kAutoRecovery, L"IDC_PREFS_AUTORECOVERY");
    AddButton(m_fixed, m_automaticallyStoreRuns, P::kAutomaticallyStoreRuns,
              L"IDC_PREFS_AUTOMATICALLY_STORE_RUNS");
    AddLabel(m_fixed, m_undoLevelsCaption, P::kUndoLevelsCaption, L"IDC_UNDO_LEVELS_TEXT");
    AddFixedHeight(m_fixed, m_undoLevels, P::kUndoLevels, L"IDC_PREFS_UNDO_LEVELS");
    AddFrame(m_fixed, m_tableFrame, L"IDC_STATIC_GROUPIDD_USER_PREFERENCES134");
    AddButton(m_fixed, m_startupFile, P::kStartupFile, L"IDC_PREFS_STARTUP_FILE");
    AddLabel(m_fixed, m_overriddenWarning, P::kOverriddenWarning, L"IDC_PREFS_OVERRIDDEN_WARING");
    AddLabel(m_fixed, m_startupFileCaption, P::kStartupFileCaption, L"IDC_PREFS_STARTUP_FILE_REF_TEXT");
    AddLabel(m_fixed, m_defaultFolderCaption, P::kDefaultFolderCaption, L"IDC_PREFS_DEFAULT_FOLDER_REF_TEXT");
    // Asks for all three buttons: Help, Cancel and OK.
    AddActionButtons(true, true, true);
    SetHelpTopic(P::kHelpTopic);

    // Each NewRadioGroup call starts a separate set of alternatives. With one shared number,
    // choosing an Enter direction would compete with the colour and precision choices.
    const int32_t precisionKind = NewRadioGroup();
    Gtk::RadioButton& decimalPlaces =
        AddRadio(m_fixed, precisionKind, P::kDecimalPlaces, L"IDC_PREFS_DECIMAL_PLACES");
    Gtk::RadioButton& sigFigs =
        AddRadio(m_fixed, precisionKind, P::kSignificantFigures, L"IDC_PREFS_SIG_FIGS");
    const int32_t colors = NewRadioGroup();
    Gtk::RadioButton& familySame =
        AddRadio(m_fixed, colors, P::kColorFamilySame, L"IDC_PREFS_COLOR_FAMILY_SAME_RB");
    Gtk::RadioButton& onePerDataSet =
        AddRadio(m_fixed, colors, P::kOneColorPerDataSet, L"IDC_PREFS_ONE_COLOR_PER_DATASET_RB");
    const int32_t enter = NewRadioGroup();
    Gtk::RadioButton& enterDown = AddRadio(m_fixed, enter, P::kEnterDown, L"IDC_PREFS_ENTER_DOWN");
    Gtk::RadioButton& enterRight = AddRadio(m_fixed, enter, P::kEnterRight, L"IDC_PREFS_ENTER_RIGHT");

    using D = LXPrefsDlg;
    // Controls that are not connected here, such as m_largeText or m_undoLevels, report nothing
    // when they change; the logic has to read them when it needs their values.
    m_browseForFolder.signal_clicked().connect(sigc::mem_fun(*this, &D::OnBrowseForFolderButton));
    m_startupFile.signal_clicked().connect(sigc::mem_fun(*this, &D::OnStartupFileButton));
    m_browse.signal_clicked().connect(sigc::mem_fun(*this, &D::OnBrowseButton));
    // The precision radios go to two methods of the logic, whereas the colour and Enter radios
    // below are switched by the window itself.
    decimalPlaces.signal_clicked().connect(sigc::mem_fun(*this, &D::OnDecimalPlacesButton));
    sigFigs.signal_clicked().connect(sigc::mem_fun(*this, &D::OnSignificantFiguresButton));
    // A lambda is used because the clicked signal carries no argument: it adds the id of the
    // radio, so one handler can serve the whole group.
    familySame.signal_clicked().connect([this] { OnColorRadio(P::kColorFamilySame); });
    onePerDataSet.signal_clicked().connect([this] { OnColorRadio(P::kOneColorPerDataSet); });
    enterDown.signal_clicked().connect([this] { OnEnterRadio(P::kEnterDown); });
    enterRight.signal_clicked().connect([this] { OnEnterRadio(P::kEnterRight); });
    m_allowCurveFit.signal_clicked().connect(sigc::mem_fun(*this, &D::OnAllowCurveFitButton));
    // Must follow the last added control and precede Initialize, or controls hidden by the logic
    // would appear again.
    show_all_children();
    // The base class learns of the logic before Initialize, so it is already attached when the
    // controls are filled.
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &prefs);
}

// Ends the link made by SetLogic in the constructor, so that the base class holds no pointer to
// the logic while the window is taken apart.
LXPrefsDlg::~LXPrefsDlg() {
    SetLogic(nullptr);
}

void LXPrefsDlg::OnBrowseButton() {
    if (!IsSuppressingEvents())
        m_logic.OnBrowseStartupFile();
}

void LXPrefsDlg::OnBrowseForFolderButton() {
    if (!IsSuppressingEvents())
        m_logic.OnBrowseDefaultFolder();
}

void LXPrefsDlg::OnStartupFileButton() {
    if (!IsSuppressingEvents())
        m_logic.OnStartupFile();
}

// The box's new state is not passed on; the logic has to read it from the window.
void LXPrefsDlg::OnAllowCurveFitButton() {
    if (!IsSuppressingEvents())
        m_logic.OnAllowCurveFit();
}

void LXPrefsDlg::OnDecimalPlacesButton() {
    if (!IsSuppressingEvents())
        m_logic.OnDecimalPlaces();
}

void LXPrefsDlg::OnSignificantFiguresButton() {
    if (!IsSuppressingEvents())
        m_logic.OnSignificantFigures();
}

// Calls no method of m_logic. SetRadioGroup gets the whole group and the chosen id: a click on the
// second radio passes both colour ids with kOneColorPerDataSet as the choice. The id must be one
// of those in ColorGroup.
void LXPrefsDlg::OnColorRadio(int32_t id) {
    // In GTK, switching a radio by code emits clicked again, which leads back here; the test ends
    // such a call while events are suppressed.
    if (!IsSuppressingEvents())
        SetRadioGroup(GetHandle(), ColorGroup(), id);
}

// Works like OnColorRadio on the other list: a click on the second radio passes kEnterDown and
// kEnterRight as the group and kEnterRight as the choice.
void LXPrefsDlg::OnEnterRadio(int32_t id) {
    if (!IsSuppressingEvents())
        SetRadioGroup(GetHandle(), EnterGroup(), id);
}
