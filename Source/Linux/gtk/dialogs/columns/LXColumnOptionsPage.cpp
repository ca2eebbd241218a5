// The column-options page: its controls from the layout, its radio groups and its handlers.
#include "Linux/gtk/dialogs/columns/LXColumnOptionsPage.h"

#include "Linux/gtk/dialogs/LXTabbedDialog.h"
#include "dialogs/columns/GColumnOptionsPanel.h"

// Lays out the column-options page inside a host dialog's notebook and relays its signals to the
// panel logic. Build creates the controls through the host, adds the page and connects the
// signals; after that every handler goes through Forward, which asks the host whether events are
// suppressed. The page keeps references to host and logic, so both must outlive it. The
// calculated-column dialog meets this by declaring the page after the panel. The host runs Build
// before it lets the logic fill the controls.
LXColumnOptionsPage::LXColumnOptionsPage(LXTabbedDialog& host, GColumnOptionsPanel& logic)
    : fHost(host), fLogic(logic) {}

void LXColumnOptionsPage::Build() {
    LXTabbedDialog& d = fHost;
    // Must come first: the calculated-column dialog had its own definition layout selected until
    // now, and the LayoutKey calls at the end name no layout, so they depend on this choice.
    d.UseLayout(L"IDD_COLUMN_OPTIONS_PAGE");
    Gtk::Fixed& a = m_area;
    d.AddFrame(a, m_pointFrame, L"IDC_STATIC_GROUPIDD_COLUMN_OPTIONS_PAGE11");
    // Plain captions get id 0, while a label such as the interval or error unit one carries an id
    // of the panel logic.
    d.AddLabel(a, m_styleCaption, 0, L"IDC_STATICIDD_COLUMN_OPTIONS_PAGE12");
    d.AddFixedHeight(a, m_style, GColumnOptionsPanel::kStyleCombo, L"IDC_COLUMN_OPTIONS_PP_STYLE_COMBO");
    d.AddFixedHeight(a, m_interval, GColumnOptionsPanel::kIntervalCombo,
                     L"IDC_COLUMN_OPTIONS_PP_DISPLAY_EVERY_COMBO");
    d.AddLabel(a, m_intervalCaption, GColumnOptionsPanel::kIntervalLabel,
               L"IDC_COLUMN_OPTIONS_PP_DISPLAY_EVERY_POINTS_ST");
    d.AddFixedHeight(a, m_pointColumn, GColumnOptionsPanel::kPointColumnCombo,
                     L"IDC_COLUMN_OPTIONS_PP_USE_COLUMN_COMBO");
    d.AddFrame(a, m_precisionFrame, L"IDC_STATIC_GROUPIDD_COLUMN_OPTIONS_PAGE12");
    d.AddFixedHeight(a, m_digits, GColumnOptionsPanel::kDigitsCombo,
                     L"IDC_COLUMN_OPTIONS_DISP_PREC_DIGITS_COMBO");
    d.AddButton(a, m_forceScientific, GColumnOptionsPanel::kForceScientificBox,
                L"IDC_COLUMN_OPTIONS_DISP_PREC_FORCE_SCIENTIFIC_CB");
    d.AddFrame(a, m_colorFrame, L"IDC_STATIC_GROUPIDD_COLUMN_OPTIONS_PAGE13");
    d.AddSized(a, m_colorPicker, GColumnOptionsPanel::kColorPicker, L"IDC_COLUMN_OPTIONS_COLOR_PICKER");
    d.AddFixedHeight(a, m_colorCombo, GColumnOptionsPanel::kColorCombo, L"IDC_COLUMN_OPTIONS_COLOR_COMBO");
    d.AddFrame(a, m_errorFrame, L"IDC_STATIC_GROUPIDD_COLUMN_OPTIONS_PAGE14");
    d.AddButton(a, m_errorBars, GColumnOptionsPanel::kErrorBarBox,
                L"IDC_COLUMN_OPTIONS_ERROR_BAR_CALCULATIONS_CB");
    d.AddLabel(a, m_errorValueCaption, 0, L"IDC_STATICIDD_COLUMN_OPTIONS_PAGE13");
    d.AddEntry(a, m_errorValue, GColumnOptionsPanel::kErrorValueEdit,
               L"IDC_COLUMN_OPTIONS_ERROR_BAR_CONSTANT_EDIT");
    d.AddLabel(a, m_errorUnit, GColumnOptionsPanel::kErrorUnitLabel,
               L"IDC_COLUMN_OPTIONS_ERROR_BAR_CONST_FEEDBACK_STATIC");
    d.AddFixedHeight(a, m_errorColumn, GColumnOptionsPanel::kErrorColumnCombo,
                     L"IDC_COLUMN_OPTIONS_ERROR_BAR_USE_COLUMN_COMBO");
    d.AddLabel(a, m_sizeCaption, 0, L"IDC_STATICIDD_COLUMN_OPTIONS_PAGE14");
    d.AddFixedHeight(a, m_size, GColumnOptionsPanel::kSizeCombo, L"IDC_COLUMN_OPTIONS_PP_SIZE_COMBO");

    // Four groups, each with its hidden member on, so that no visible button starts on.
    const int32_t interval = d.NewRadioGroup();
    // The radio buttons are not members of the page; the references AddRadio returns are kept just
    // long enough to connect the signals below.
    Gtk::RadioButton& displayEvery = d.AddRadio(a, interval, GColumnOptionsPanel::kDisplayEveryRadio,
                                                L"IDC_COLUMN_OPTIONS_PP_DISPLAYEVERY_RADIO");
    Gtk::RadioButton& useColumn = d.AddRadio(a, interval, GColumnOptionsPanel::kUseColumnRadio,
                                             L"IDC_COLUMN_OPTIONS_PP_USECOLUMN_RADIO");
    // A group of its own, so that choosing significant figures does not turn off the choice
    // between display-every and use-column above.
    const int32_t precision = d.NewRadioGroup();
    Gtk::RadioButton& decimalPlaces = d.AddRadio(a, precision, GColumnOptionsPanel::kDecimalPlacesRadio,
                                                 L"IDC_COLUMN_OPTIONS_DISP_PREC_DECIMAL_PLACES_RADIO");
    Gtk::RadioButton& sigFigs = d.AddRadio(a, precision, GColumnOptionsPanel::kSigFigsRadio,
                                           L"IDC_COLUMN_OPTIONS_DISP_PREC_SIG_FIGS_RADIO");
    // The error settings need two groups because they are two independent choices: percent or
    // fixed value here, constant or column in the next group. That gives 2 x 2 = 4 combinations,
    // for example percent together with column. In a single group, choosing the column would clear
    // percent.
    const int32_t errorKind = d.NewRadioGroup();
    Gtk::RadioButton& percent = d.AddRadio(a, errorKind, GColumnOptionsPanel::kErrorPercentRadio,
                                           L"IDC_COLUMN_OPTIONS_ERROR_BAR_PERCENTAGE_RADIO");
    Gtk::RadioButton& fixedValue = d.AddRadio(a, errorKind, GColumnOptionsPanel::kErrorFixedRadio,
                                              L"IDC_COLUMN_OPTIONS_ERROR_BAR_FIXED_VALUE_RADIO");
    const int32_t errorSource = d.NewRadioGroup();
    Gtk::RadioButton& constant = d.AddRadio(a, errorSource, GColumnOptionsPanel::kErrorConstantRadio,
                                            L"IDC_COLUMN_OPTIONS_ERROR_BAR_CONSTANT_RADIO");
    Gtk::RadioButton& errorUseColumn = d.AddRadio(a, errorSource, GColumnOptionsPanel::kErrorUseColumnRadio,
                                                  L"IDC_COLUMN_OPTIONS_ERROR_BAR_USE_COLUMN_RADIO");

    // A page keeps its whole height: the button row lies outside the notebook. Shown before it goes
    // in, as a hidden page never becomes the notebook's current one.
    a.show();
    // The key strings are temporaries that live until the end of this statement, so their c_str()
    // pointers are valid only during the AddLayoutPage call.
    d.AddLayoutPage(a, d.LayoutKey(std::wstring(), L"_TEXT").c_str(),
                    d.LayoutKey(std::wstring(), L"_W").c_str(), d.LayoutKey(std::wstring(), L"_H").c_str());

    using P = LXColumnOptionsPage;
    // Connected last, so nothing done to the controls earlier in Build can reach the logic. The
    // style, interval, point column, digits, size, error value and error column controls get no
    // handler here; the calculated-column dialog has the panel collect its controls with
    // GetControls when OK is clicked.
    m_colorPicker.signal_clicked().connect(sigc::mem_fun(*this, &P::OnColorPicker));
    m_colorCombo.signal_changed().connect(sigc::mem_fun(*this, &P::OnColorCombo));
    // A GTK radio button emits clicked when it goes off as well as when it comes on. Switching
    // from display-every to use-column can therefore run both handlers, and neither may take its
    // call as proof that its own button is now on.
    displayEvery.signal_clicked().connect(sigc::mem_fun(*this, &P::OnDisplayEveryRadio));
    useColumn.signal_clicked().connect(sigc::mem_fun(*this, &P::OnUseColumnRadio));
    decimalPlaces.signal_clicked().connect(sigc::mem_fun(*this, &P::OnDecimalPlacesRadio));
    sigFigs.signal_clicked().connect(sigc::mem_fun(*this, &P::OnSigFigsRadio));
    m_forceScientific.signal_clicked().connect(sigc::mem_fun(*this, &P::OnForceScientific));
    m_errorBars.signal_clicked().connect(sigc::mem_fun(*this, &P::OnErrorBars));
    percent.signal_clicked().connect(sigc::mem_fun(*this, &P::OnErrorPercentRadio));
    fixedValue.signal_clicked().connect(sigc::mem_fun(*this, &P::OnErrorFixedRadio));
    constant.signal_clicked().connect(sigc::mem_fun(*this, &P::OnErrorConstantRadio));
    errorUseColumn.signal_clicked().connect(sigc::mem_fun(*this, &P::OnErrorUseColumnRadio));
}

// The single gate between the page's signals and the logic. A handler passes a pointer to a panel
// method, which is called on fLogic only if the host is not suppressing events. A signal that
// arrives during suppression is dropped, not queued, so code that changes controls under
// suppression must do any follow-up update itself. A new handler should go through here too, or it
// would act during such changes.
void LXColumnOptionsPage::Forward(void (GColumnOptionsPanel::*handler)()) {
    if (!fHost.IsSuppressingEvents())
        (fLogic.*handler)();
}

void LXColumnOptionsPage::OnColorPicker() {
    Forward(&GColumnOptionsPanel::OnColorPicker);
}

// A combo emits changed for a choice set by code as well as by the user, so the gate in Forward
// matters here even without user input.
void LXColumnOptionsPage::OnColorCombo() {
    Forward(&GColumnOptionsPanel::OnColorCombo);
}

void LXColumnOptionsPage::OnDisplayEveryRadio() {
    Forward(&GColumnOptionsPanel::OnPointProtectorDisplayEvery);
}

void LXColumnOptionsPage::OnUseColumnRadio() {
    Forward(&GColumnOptionsPanel::OnPointProtectorUseColumn);
}

void LXColumnOptionsPage::OnDecimalPlacesRadio() {
    Forward(&GColumnOptionsPanel::OnDecimalPlacesRadio);
}

void LXColumnOptionsPage::OnSigFigsRadio() {
    Forward(&GColumnOptionsPanel::OnSigFigsRadio);
}

// Runs for ticking and unticking alike; the new state is not passed on.
void LXColumnOptionsPage::OnForceScientific() {
    Forward(&GColumnOptionsPanel::OnForceScientificCheck);
}

// As with the scientific box, one handler serves both directions and carries no state.
void LXColumnOptionsPage::OnErrorBars() {
    Forward(&GColumnOptionsPanel::OnErrorBarCheck);
}

void LXColumnOptionsPage::OnErrorPercentRadio() {
    Forward(&GColumnOptionsPanel::OnErrorBarPercentRadio);
}

void LXColumnOptionsPage::OnErrorFixedRadio() {
    Forward(&GColumnOptionsPanel::OnErrorBarFixedRadio);
}

// Concerns where the error value comes from, not whether it is a percentage; the percent or fixed
// choice stays as it was.
void LXColumnOptionsPage::OnErrorConstantRadio() {
    Forward(&GColumnOptionsPanel::OnErrorBarConstantRadio);
}

void LXColumnOptionsPage::OnErrorUseColumnRadio() {
    Forward(&GColumnOptionsPanel::OnErrorBarUseColumnRadio);
}
