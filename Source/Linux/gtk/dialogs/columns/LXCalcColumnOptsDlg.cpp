// The calculated-column window: construction, the definition page's controls and handlers, and the
// Help, Cancel and OK buttons.
#include "Linux/gtk/dialogs/columns/LXCalcColumnOptsDlg.h"

#include "core/GTextUtils_Convert.h"
#include "data/SCalcColumnDlgOptions.h"

#include <gdkmm/window.h>
#include <gtkmm/stock.h>

LXCalcColumnOptsDlg::LXCalcColumnOptsDlg(const std::wstring& title, SCalcColumnDlgOptions& record)
    : m_definition(GetHandle(), &record), m_columnOptionsPage(*this, m_columnOptions) {
    set_title(WideToUTF8String(title));
    BuildFrameButtons();
    BuildDefinitionPage();
    ConnectDefinitionPage();
    m_columnOptionsPage.Build();
    // Shown before the logic fills the pages, so that what it hides or greys stays so.
    show_all_children(true);
    SetLogic(&m_logic);
    // In an edit this already shows the page that showed when the last edit was confirmed.
    m_logic.Initialize(GetHandle(), &record, &m_definition, &m_columnOptions);
    m_definition.SetControls();
    m_columnOptions.InitIDs(GetHandle(), &record.m_displayOptions, record.m_bEdit, true);
    m_columnOptions.SetControls();
    SetCurrentPage(record.m_bEdit ? gLastCalcColumnOptsPage : 0);
}

LXCalcColumnOptsDlg::~LXCalcColumnOptsDlg() {
    SetLogic(nullptr);
}

void LXCalcColumnOptsDlg::BuildFrameButtons() {
    // Enter in the name, short-name, units and error-value entries presses OK.
    AddOwnActionButtons(
        m_helpButton, m_cancelButton, m_okButton, [this] { OnHelpClicked(); }, [this] { OnOKClicked(); });
}

void LXCalcColumnOptsDlg::BuildDefinitionPage() {
    UseLayout(L"IDD_CALCULATED_COLUMN");
    Gtk::Fixed& a = m_definitionPage;
    AddFrame(a, m_namesFrame, L"IDC_STATIC_GROUPIDD_CALCULATED_COLUMN35");
    AddLabel(a, m_nameCaption, 0, L"IDC_STATICIDD_CALCULATED_COLUMN60");
    AddEntry(a, m_name, kCalcName, L"IDC_CALCULATED_COLUMN_NAME");
    AddSized(a, m_nameSymbol, kNameSymbolButton, L"IDC_GENERIC_INSERT_SYMBOL1");
    SetButtonImage(m_nameSymbol, m_nameSymbolImage, L"downarrow.png");
    AddLabel(a, m_shortNameCaption, 0, L"IDC_STATICIDD_CALCULATED_COLUMN61");
    AddEntry(a, m_shortName, kCalcShortName, L"IDC_CALCULATED_COLUMN_SHORT_NAME");
    AddSized(a, m_shortNameSymbol, kShortNameSymbolButton, L"IDC_GENERIC_INSERT_SYMBOL2");
    SetButtonImage(m_shortNameSymbol, m_shortNameSymbolImage, L"downarrow.png");
    AddLabel(a, m_unitsCaption, 0, L"IDC_STATICIDD_CALCULATED_COLUMN62");
    AddEntry(a, m_units, kCalcUnits, L"IDC_CALCULATED_COLUMN_UNITS");
    AddSized(a, m_unitsSymbol, kUnitsSymbolButton, L"IDC_GENERIC_INSERT_SYMBOL3");
    SetButtonImage(m_unitsSymbol, m_unitsSymbolImage, L"downarrow.png");
    AddFrame(a, m_destinationFrame, L"IDC_STATIC_GROUPIDD_CALCULATED_COLUMN36");
    AddLabel(a, m_destinationCaption, kCalcDestinationLabel, L"IDC_CALC_COLUMN_DESTINATION_DATASET_LABEL",
             Gtk::JUSTIFY_RIGHT);
    AddFixedHeight(a, m_destination, kCalcDestination, L"IDC_CALC_COLUMN_DESTINATION_DATASET_NAME");
    AddButton(a, m_addToAll, kCalcAddToAllSimilar, L"IDC_CALC_COLUMN_ADDTOALL_SIMILAR_DATASETS");
    AddFrame(a, m_equationFrame, L"IDC_STATIC_GROUPIDD_CALCULATED_COLUMN37");
    AddSized(a, m_formula, kCalcFormula, L"IDC_CALCULATED_COLUMN_FORMULA");
    AddButton(a, m_functions, kCalcFunctionsButton, L"IDC_CALCULATED_COLUMN_FUNCTIONS");
    AddButton(a, m_columns, kCalcColumnsButton, L"IDC_CALCULATED_COLUMN_COLUMNS");
    AddButton(a, m_constants, kCalcConstantsButton, L"IDC_CALCULATED_COLUMN_CONSTANTS");
    AddButton(a, m_showLiveReadouts, kCalcShowLiveReadouts, L"IDC_CALC_COLUMN_SHOW_LIVEREADOUTS");
    // The definition page keeps its whole height (the button row lies outside the notebook). Shown
    // before it goes in, so that it is the notebook's current page from the start.
    a.show();
    AddLayoutPage(a, LayoutKey(std::wstring(), L"_TEXT").c_str(), LayoutKey(std::wstring(), L"_W").c_str(),
                  LayoutKey(std::wstring(), L"_H").c_str());
}

void LXCalcColumnOptsDlg::ConnectDefinitionPage() {
    using D = LXCalcColumnOptsDlg;
    m_formula.signal_key_release_event().connect(sigc::mem_fun(*this, &D::OnEquationKeyRelease));
    // Text that comes without a key (pasted with the mouse, dropped) changes the buffer only: it
    // marks the equation as edited as well, or OK would keep the old equation.
    m_formulaChanges.Follow(m_formula, sigc::mem_fun(*this, &D::OnEquationChanged));
    const auto typed = [this](void (GCalcColumnDefPanel::*edit)()) {
        return [this, edit] {
            if (!IsSuppressingEvents())
                (m_definition.*edit)();
        };
    };
    m_name.signal_changed().connect(typed(&GCalcColumnDefPanel::OnNameChanged));
    m_shortName.signal_changed().connect(typed(&GCalcColumnDefPanel::OnShortNameChanged));
    m_units.signal_changed().connect(typed(&GCalcColumnDefPanel::OnUnitsChanged));
    m_nameSymbol.signal_clicked().connect([this] { OnSymbolButton(kNameSymbolMenu, kCalcName); });
    m_shortNameSymbol.signal_clicked().connect(
        [this] { OnSymbolButton(kShortNameSymbolMenu, kCalcShortName); });
    m_unitsSymbol.signal_clicked().connect([this] { OnSymbolButton(kUnitsSymbolMenu, kCalcUnits); });
    m_functions.signal_clicked().connect(sigc::mem_fun(*this, &D::OnFunctionsClicked));
    m_columns.signal_clicked().connect(sigc::mem_fun(*this, &D::OnColumnsClicked));
    m_constants.signal_clicked().connect(sigc::mem_fun(*this, &D::OnConstantsClicked));
    m_destination.signal_changed().connect(sigc::mem_fun(*this, &D::OnDestinationChanged));
}

void LXCalcColumnOptsDlg::OnOKClicked() {
    m_definition.GetControls();
    m_columnOptions.GetControls();
    // The response handler asks the dialog logic; a refusal keeps the dialog open with the faulty
    // control's page in front.
    response(Gtk::RESPONSE_OK);
}

void LXCalcColumnOptsDlg::OnHelpClicked() {
    m_logic.OnHelp();
}

void LXCalcColumnOptsDlg::ButtonPosition(Gtk::Button& button, int32_t& x, int32_t& y) {
    x = 0;
    y = 0;
    const Glib::RefPtr<Gdk::Window> window = button.get_window();
    if (!window)
        return;
    Gdk::Rectangle frame;
    window->get_frame_extents(frame);
    x = frame.get_x();
    y = frame.get_y();
}

void LXCalcColumnOptsDlg::OnFunctionsClicked() {
    int32_t x = 0, y = 0;
    ButtonPosition(m_functions, x, y);
    m_definition.ShowFunctionMenu(x, y);
}

void LXCalcColumnOptsDlg::OnColumnsClicked() {
    int32_t x = 0, y = 0;
    ButtonPosition(m_columns, x, y);
    m_definition.ShowColumnMenu(x, y);
}

void LXCalcColumnOptsDlg::OnConstantsClicked() {
    int32_t x = 0, y = 0;
    ButtonPosition(m_constants, x, y);
    m_definition.ShowConstantMenu(x, y);
}

void LXCalcColumnOptsDlg::OnEquationChanged() {
    if (!IsSuppressingEvents())
        m_definition.OnEquationTextChanged();
}

bool LXCalcColumnOptsDlg::OnEquationKeyRelease(GdkEventKey*) {
    if (!IsSuppressingEvents())
        m_definition.OnEquationTextChanged();
    return true;
}

void LXCalcColumnOptsDlg::OnDestinationChanged() {
    if (!IsSuppressingEvents())
        m_definition.OnDestinationDataSet();
}

void LXCalcColumnOptsDlg::OnSymbolButton(int32_t menu, int32_t target) {
    if (!IsSuppressingEvents())
        m_definition.SetupInsertSymbolPopup(menu, 0, 0, target);
}
