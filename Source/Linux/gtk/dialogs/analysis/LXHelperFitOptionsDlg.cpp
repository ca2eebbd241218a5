// The shared window of the curve-fit and linear-fit box options: layout and wiring.
#include "Linux/gtk/dialogs/analysis/LXHelperFitOptionsDlg.h"

#include "core/OSDialogControls.h"
#include "dialogs/analysis/GHelperDataCurveFitOptsDlg.h"
#include "page/analysis/SGUIHelperDataCurveFitDlgOptions.h"

// Lays out and wires a fit options window for a derived dialog, which supplies the logic object,
// the option record and an SLayout of control names and ids. Build places the controls, connects
// them and registers the logic; the derived constructor initializes the logic afterwards. The
// precision popup, the radios and the appearance button go to the logic, while the three tri-state
// boxes write a flag straight into the record. The handlers keep references to both objects, so
// both must last as long as the window can raise signals.
LXHelperFitOptionsDlg::LXHelperFitOptionsDlg() : LXDialog(true) {}

// The linear-fit dialog's logic is a member of the derived class and is gone before this body
// runs, so the base must not go on pointing at it.
LXHelperFitOptionsDlg::~LXHelperFitOptionsDlg() {
    SetLogic(nullptr);
}

void LXHelperFitOptionsDlg::Build(GHelperDataCurveFitOptsDlg& logic, SGUIHelperDataCurveFitDlgOptions& record,
                                  const SLayout& layout) {
    BeginLayout(m_fixed, layout.resource);
    AddFrame(m_fixed, m_frame, layout.frame);
    AddFixedHeight(m_fixed, m_precision, layout.precisionID, layout.precision);
    AddButton(m_fixed, m_appearance, layout.appearanceID, layout.appearance);
    AddButton(m_fixed, m_uncertainty, layout.uncertaintyID, layout.uncertainty);
    AddButton(m_fixed, m_showObject, layout.showObjectID, layout.showObject);
    AddButton(m_fixed, m_entireRange, layout.entireRangeID, layout.entireRange);
    AddActionButtons(true, true, true);
    SetHelpTopic(layout.helpPage);
    // Both radios take the same group number, which makes choosing one turn the other off.
    const int32_t group = NewRadioGroup();
    Gtk::RadioButton& decimalPlaces = AddRadio(m_fixed, group, layout.decimalPlacesID, layout.decimalPlaces);
    Gtk::RadioButton& sigFigs = AddRadio(m_fixed, group, layout.sigFigsID, layout.sigFigs);

    m_precision.signal_changed().connect(UserAction([&logic] { logic.OnPrecisionPopup(); }));
    m_appearance.signal_clicked().connect(UserAction([&logic] { logic.OnAppearance(); }));
    // The id is copied into the handler because layout may be a temporary that ends with the Build
    // call, as it is for the linear fit; the record is the caller's and is captured by reference.
    m_uncertainty.signal_clicked().connect(
        [this, &record, id = layout.uncertaintyID] { OnTriStateClicked(id, record.m_bUncertaintyGiven); });
    m_showObject.signal_clicked().connect(
        [this, &record, id = layout.showObjectID] { OnTriStateClicked(id, record.m_bVisibleGiven); });
    m_entireRange.signal_clicked().connect(
        [this, &record, id = layout.entireRangeID] { OnTriStateClicked(id, record.m_bAllDataGiven); });
    // GTK emits clicked on the radio that goes off as well as on the one that goes on, so one
    // choice reaches both connections.
    decimalPlaces.signal_clicked().connect(UserAction([&logic] { logic.OnDecimalPlaces(); }));
    sigFigs.signal_clicked().connect(UserAction([&logic] { logic.OnSigFigs(); }));
    show_all_children();
    SetLogic(&logic);
}

// Stores the answer of OSTriStateOnClick in the record's flag, for instance m_bVisibleGiven for
// the show-object box. Clicks raised while events are suppressed leave the flag as it was.
void LXHelperFitOptionsDlg::OnTriStateClicked(int32_t id, bool& definite) {
    if (!IsSuppressingEvents())
        definite = OSTriStateOnClick(GetHandle(), id);
}
