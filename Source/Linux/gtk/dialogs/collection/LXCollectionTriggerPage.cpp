// The data-collection set-up dialog's triggering page of time-based collection: its controls and their
// handlers.
#include "Linux/gtk/dialogs/collection/LXCollectionTriggerPage.h"

// Lays out the trigger settings and passes the user's choices to the panel at once, apart from the
// trigger value. Three independent pairs of radio buttons pick the start, the direction and the
// level, and they are connected through ConnectRadio so that one switch makes one call. The sensor
// list is set up by WrapLongNames to grow with long names. The page has no mode combo, so the mode
// callback is left unused: LXDataCollectionDlg shows this page beside the time-based one and
// changes mode from there. The panel is held by reference and must outlive the handlers.
void LXCollectionTriggerPage::Build(LXDialog& dialog, GDataCollectTrigPanel& panel,
                                    std::function<void()> /*modeChanged*/) {
    using P = GDataCollectTrigPanel;
    // Makes the triggering layout current before any control is looked up in it.
    BeginPage(dialog, L"IDD_TRIGGERING");
    dialog.AddFrame(m_area, m_triggerFrame, L"IDC_STATIC_GROUPIDD_TRIGGERING91");
    dialog.AddButton(m_area, m_enabled, P::kEnabledCheck, L"IDC_DATACOLLECT_TRIG_ENABLED_CB");
    dialog.AddFrame(m_area, m_pretriggerFrame, L"IDC_STATIC_GROUPIDD_TRIGGERING92");
    dialog.AddFrame(m_area, m_startWhenFrame, L"IDC_DATACOLLECT_TRIG_STARTWHEN_ST");
    // The frame's title serves as the "start when" text, so the frame itself is entered under that
    // id; AddFrame takes none.
    dialog.AddControl(P::kStartWhenText, &m_startWhenFrame);
    dialog.AddFixedHeight(m_area, m_sensorCombo, P::kSensorPopup, L"IDC_DATACOLLECT_TRIG_SENSOR_COMBO");
    // Must follow the placing of the combo, because it reads the size request made there.
    WrapLongNames(m_sensorCombo);
    dialog.AddLabel(m_area, m_isText, P::kIsText, L"IDC_DATACOLLECT_TRIG_IS_ST");
    dialog.AddLabel(m_area, m_acrossText, P::kAcrossText, L"IDC_DATACOLLECT_TRIG_ACROSS_ST");
    dialog.AddEntry(m_area, m_value, P::kValueEdit, L"IDC_DATACOLLECT_TRIG_VALUE_ET");
    dialog.AddFixedHeight(m_area, m_constantCombo, P::kConstantPopup, L"IDC_DATACOLLECT_TRIG_CONSTANT_COMBO");
    dialog.AddLabel(m_area, m_unitsText, P::kUnitsText, L"IDC_DATACOLLECT_TRIG_UNITS_ST");
    dialog.AddLabel(m_area, m_collectText, P::kCollectText, L"IDC_DATACOLLECT_TRIG_COLLECT_ST");
    dialog.AddEntry(m_area, m_pretrigger, P::kPretriggerEdit, L"IDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET");
    dialog.AddLabel(m_area, m_pointsBeforeText, P::kPointsBeforeText,
                    L"IDC_DATACOLLECT_TRIG_POINTSBEFORE_ST");
    dialog.AddLabel(m_area, m_pretriggerNote, P::kPretriggerNote, L"IDC_PRETRIGGER_NOTE");
    dialog.AddLabel(m_area, m_warningText, P::kWarningText, L"IDC_DATACOLLECT_TRIG_WARNING_ST");

    // Buttons added with the same group number exclude each other. Each pair below takes a new
    // number, so choosing a direction leaves the start and level choices alone.
    const int32_t start = dialog.NewRadioGroup();
    m_keyboardRadio = &dialog.AddRadio(m_area, start, P::kKeyboardRadio, L"IDC_DATACOLLECT_TRIG_KEYBOARD_RB");
    m_sensorRadio = &dialog.AddRadio(m_area, start, P::kSensorRadio, L"IDC_DATACOLLECT_TRIG_SENSOR_RB");
    const int32_t direction = dialog.NewRadioGroup();
    m_increasingRadio =
        &dialog.AddRadio(m_area, direction, P::kIncreasingRadio, L"IDC_DATACOLLECT_TRIG_INCREASING_RB");
    m_decreasingRadio =
        &dialog.AddRadio(m_area, direction, P::kDecreasingRadio, L"IDC_DATACOLLECT_TRIG_DECREASING_RB");
    const int32_t level = dialog.NewRadioGroup();
    m_manualRadio = &dialog.AddRadio(m_area, level, P::kManualRadio, L"IDC_DATACOLLECT_TRIG_MANUAL_RB");
    m_constantRadio = &dialog.AddRadio(m_area, level, P::kConstantRadio, L"IDC_DATACOLLECT_TRIG_CONSTANT_RB");

    // The value entry is read on OK only.
    m_enabled.signal_clicked().connect(UserAction(dialog, [&panel] { panel.UpdateControls(); }));
    // The radios go through ConnectRadio and not straight to UserAction, which would also run the
    // action of the button being switched off.
    ConnectRadio(dialog, *m_keyboardRadio, [&panel] { panel.OnKeyboardRadio(); });
    ConnectRadio(dialog, *m_sensorRadio, [&panel] { panel.OnSensorRadio(); });
    m_sensorCombo.signal_changed().connect(UserAction(dialog, [&panel] { panel.OnSensorCombo(); }));
    ConnectRadio(dialog, *m_increasingRadio, [&panel] { panel.OnIncreasingRadio(); });
    ConnectRadio(dialog, *m_decreasingRadio, [&panel] { panel.OnDecreasingRadio(); });
    ConnectRadio(dialog, *m_manualRadio, [&panel] { panel.OnManualRadio(); });
    ConnectRadio(dialog, *m_constantRadio, [&panel] { panel.OnConstantRadio(); });
    m_constantCombo.signal_changed().connect(UserAction(dialog, [&panel] { panel.OnConstantCombo(); }));
    // Each edit of the text refreshes the page, by the same call as the enabled box.
    m_pretrigger.signal_changed().connect(UserAction(dialog, [&panel] { panel.UpdateControls(); }));
}

// Works in two stages: the height is released and the wrap mode set now, while the wrap width
// waits for the first allocation, when the real width of the cell is known.
void LXCollectionTriggerPage::WrapLongNames(Gtk::ComboBox& combo) {
    int width = 0;
    int height = 0;
    combo.get_size_request(width, height);
    // The width stays as laid out, while -1 gives the height back to GTK, so the combo can grow
    // when a name takes two lines.
    combo.set_size_request(width, -1);
    // The child is the widget that shows the chosen row; its allocation is the room left inside
    // the frame and arrow.
    Gtk::Widget* shown = combo.get_child();
    if (shown == nullptr)
        return;
    for (Gtk::CellRenderer* cell : combo.get_cells()) {
        // Only text cells can wrap; a cell of another kind is passed over.
        auto* text = dynamic_cast<Gtk::CellRendererText*>(cell);
        if (text == nullptr)
            continue;
        text->property_wrap_mode() = Pango::WRAP_WORD_CHAR;
        // The width the list's frame and arrow leave its cell is known once the list is placed; the
        // list keeps its width, so the wrap width set here holds from then on. The width the cell
        // was given for its rows before they wrapped goes with it.
        shown->signal_size_allocate().connect([text, shown](Gtk::Allocation& allocation) {
            // The padding lies on both sides of the text: an allocation of 180 with a padding of 2
            // wraps at 176.
            const int wrap = allocation.get_width() - 2 * static_cast<int>(text->property_xpad());
            // Setting the wrap width asks for a new layout, which brings another allocation.
            // Stopping when the width is unchanged ends that cycle, and a width of zero or less,
            // too small for any text, is ignored.
            if (wrap <= 0 || text->property_wrap_width() == wrap)
                return;
            text->property_wrap_width() = wrap;
            shown->set_size_request(-1, -1);
        });
    }
}

// The state is tested when the click arrives. Going from keyboard to sensor reports both buttons
// as clicked, but the keyboard button is already off, so only the sensor action runs.
void LXCollectionTriggerPage::ConnectRadio(LXDialog& dialog, Gtk::RadioButton& radio,
                                           std::function<void()> action) {
    // The handler belongs to the radio's own signal, so the reference to the radio stays valid
    // whenever it runs. The action is copied in, as the parameter ends with this call.
    radio.signal_clicked().connect(UserAction(dialog, [&radio, action] {
        if (radio.get_active())
            action();
    }));
}
