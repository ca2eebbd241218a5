// The data-collection set-up dialog's time-based page: its controls and their handlers.
#include "Linux/gtk/dialogs/collection/LXCollectionTimePage.h"

// Lays out the time settings and ties the ones that affect each other to the panel, so that a
// change of length, unit, rate or interval is passed on as it happens. The controls are placed
// first and their signals connected last. The warnings view gets extra treatment in between: it is
// moved into a scroll and takes on the page's colours once it is realized. The handlers hold the
// panel by reference, so it must outlive them. LXDataCollectionDlg builds the page once and
// initializes the panel afterwards, each time the time-based mode is set up.
void LXCollectionTimePage::Build(LXDialog& dialog, GDataCollectionTimePanel& panel,
                                 std::function<void()> modeChanged) {
    // Comes before the Add calls, as it makes this page's layout the current one and sizes the
    // area.
    BeginPage(dialog, L"IDD_COLLECTION_PAGE0");
    dialog.AddLabel(m_area, m_modeCaption, 0, L"IDC_STATICIDD_COLLECTION_PAGE0184");
    dialog.AddFixedHeight(m_area, m_modeCombo, kTimePanelModePopup, L"IDC_PAGE0_COLLECTION_MODE_COMBO");
    dialog.AddLabel(m_area, m_lengthCaption, kTimePanelLengthCaption, L"IDC_DATACOLLECT_TIME_LENGTH_ST");
    dialog.AddEntry(m_area, m_length, kTimePanelLength, L"IDC_DATACOLLECT_TIME_LENGTH_ET");
    dialog.AddFixedHeight(m_area, m_units, kTimePanelUnitPopup, L"IDC_DATACOLLECT_TIME_LENGTH_UNITS_COMBO");
    dialog.AddButton(m_area, m_repeat, kTimePanelRepeat, L"IDC_DATACOLLECT_TIME_REPEAT_CB");
    dialog.AddButton(m_area, m_sampleAtZero, kTimePanelSampleAtZero, L"IDC_DATACOLLECT_TIME_SAMPLETIME0_CB");
    dialog.AddLabel(m_area, m_triggerInfo, kTimePanelTriggerInfo, L"IDC_DATACOLLECT_TIME_TRIGINFO_ST");
    dialog.AddButton(m_area, m_continuous, kTimePanelContinuous, L"IDC_DATACOLLECT_TIME_CONTINUOUS_CB");
    dialog.AddFrame(m_area, m_rateFrame, L"IDC_DATACOLLECT_TIME_SLIDER_GROUPBOX");
    // AddFrame takes no id, so the frame is entered by hand; without this the dialog would have no
    // control under the slider group's id.
    dialog.AddControl(kTimePanelSliderGroup, &m_rateFrame);
    dialog.AddEntry(m_area, m_rate, kTimePanelRate, L"IDC_DATACOLLECT_TIME_SAMPLES_ET");
    dialog.AddLabel(m_area, m_rateCaption, kTimePanelRateCaption, L"IDC_DATACOLLECT_TIME_SAMPLES_ST");
    dialog.AddEntry(m_area, m_deltaT, kTimePanelDeltaT, L"IDC_DATACOLLECT_TIME_SECONDS_ET");
    dialog.AddLabel(m_area, m_deltaTCaption, kTimePanelDeltaTCaption, L"IDC_DATACOLLECT_TIME_SECONDS_ST");
    dialog.AddButton(m_area, m_oversampling, kTimePanelOversampling, L"IDC_DATACOLLECT_TIME_OVERSAMPLE_CB");
    dialog.AddLabel(m_area, m_sampleCountCaption, kTimePanelSampleCountCaption,
                    L"IDC_DATACOLLECT_TIME_SAMPLESCOLL_ST", Gtk::JUSTIFY_RIGHT);
    dialog.AddLabel(m_area, m_sampleCount, kTimePanelSampleCount, L"IDC_DATACOLLECT_TIME_SAMPLESCOLL_NUM_ST");
    // The size request set here is what ScrollInPlace hands to the scroll. The view's own request
    // is then cleared, and it goes into the scroll directly, without a viewport, because a text
    // view can scroll by itself.
    dialog.AddSized(m_area, m_warnings, kTimePanelWarning, L"IDC_DATACOLLECT_TIME_WARNINGFIELD_ST");
    // Each connected source may add its notes.
    ScrollInPlace(m_warnings, m_warningsScroll);
    // The warnings read as text on the page: no field of their own, which showed as an empty grey
    // panel while there was no warning (the logic greys it then).
    m_warnings.set_editable(false);
    // A view that cannot be edited would still draw a caret when it has the focus.
    m_warnings.set_cursor_visible(false);
    // The scroll never moves sideways, so a long line has to wrap to stay within the width.
    m_warnings.set_wrap_mode(Gtk::WRAP_WORD);
    // The page's style is settled only when the widgets are realized, so its colours are copied
    // then and not during Build. Taking the page out of the notebook unrealizes the view, so this
    // runs again when the page returns.
    m_warnings.signal_realize().connect([this] {
        const Glib::RefPtr<Gtk::Style> page = m_area.get_style();
        // The insensitive state gets the page's normal colours too, so greying the view does not
        // change its look.
        for (Gtk::StateType state : {Gtk::STATE_NORMAL, Gtk::STATE_INSENSITIVE}) {
            m_warnings.modify_base(state, page->get_bg(Gtk::STATE_NORMAL));
            m_warnings.modify_text(state, page->get_fg(Gtk::STATE_NORMAL));
        }
    });
    dialog.AddLabel(m_area, m_tooManyNote, kTimePanelTooManyNote, L"IDC_COLLECTION_INFO3");

    // The repeat and oversampling boxes are read on OK only.
    m_modeCombo.signal_changed().connect(UserAction(dialog, std::move(modeChanged)));
    // The mode callback was moved away by the connection above and must not be used from here on.
    m_units.signal_changed().connect(UserAction(dialog, [&panel] { panel.OnLengthUnitsChanged(); }));
    m_length.signal_changed().connect(UserAction(dialog, [&panel] { panel.OnLengthChanged(); }));
    // An entry also reports a change when the program sets its text. With events suppressed during
    // such a write, filling in the interval from the rate does not set off the interval's handler
    // in turn.
    m_rate.signal_changed().connect(UserAction(dialog, [&panel] { panel.OnSampleRateChanged(); }));
    m_deltaT.signal_changed().connect(UserAction(dialog, [&panel] { panel.OnDeltaTChanged(); }));
    m_continuous.signal_clicked().connect(UserAction(dialog, [&panel] { panel.OnContinuousCheck(); }));
    m_sampleAtZero.signal_clicked().connect(UserAction(dialog, [&panel] { panel.OnSampleAtZeroCheck(); }));
}
