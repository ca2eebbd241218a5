// The shared window of the integral and statistics box options: layout and wiring.
#include "Linux/gtk/dialogs/analysis/LXHelperBoxOptionsDlg.h"

#include "dialogs/analysis/GHelperIntegralOptionsDlg.h"

// Creates an empty dialog, which stays without controls until a derived form calls Build with its
// layout and its logic. Build places the controls, connects their clicks to the logic and attaches
// the logic last, so the form can hand over its record straight afterwards.
LXHelperBoxOptionsDlg::LXHelperBoxOptionsDlg() : LXDialog(true) {}

LXHelperBoxOptionsDlg::~LXHelperBoxOptionsDlg() {
    SetLogic(nullptr);
}

void LXHelperBoxOptionsDlg::Build(GHelperIntegralOptionsDlg& logic, const SLayout& layout) {
    BeginLayout(m_fixed, layout.resource);
    AddFrame(m_fixed, m_frame, layout.frame);
    AddFixedHeight(m_fixed, m_precision, layout.precisionID, layout.precision);
    AddButton(m_fixed, m_appearance, layout.appearanceID, layout.appearance);
    AddButton(m_fixed, m_showObject, layout.showObjectID, layout.showObject);
    AddButton(m_fixed, m_entireRange, layout.entireRangeID, layout.entireRange);
    AddActionButtons(true, true, true);
    SetHelpTopic(layout.helpPage);
    // One group number is shared by both radios, so choosing decimal places clears significant
    // figures and the reverse.
    const int32_t group = NewRadioGroup();
    Gtk::RadioButton& decimalPlaces = AddRadio(m_fixed, group, layout.decimalPlacesID, layout.decimalPlaces);
    Gtk::RadioButton& sigFigs = AddRadio(m_fixed, group, layout.sigFigsID, layout.sigFigs);

    // The lambdas hold the logic by reference, so it must live for as long as these controls can
    // still signal.
    m_showObject.signal_clicked().connect(UserAction([&logic] { logic.OnShowObject(); }));
    m_entireRange.signal_clicked().connect(UserAction([&logic] { logic.OnUseEntireRange(); }));
    decimalPlaces.signal_clicked().connect(UserAction([&logic] { logic.OnDecimalPlaces(); }));
    sigFigs.signal_clicked().connect(UserAction([&logic] { logic.OnSigFigs(); }));
    m_appearance.signal_clicked().connect(UserAction([&logic] { logic.OnAppearance(); }));
    show_all_children();
    SetLogic(&logic);
}
