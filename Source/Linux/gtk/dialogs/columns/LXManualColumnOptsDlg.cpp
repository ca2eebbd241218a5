// The manual-column window: construction, the definition and data-sets pages' controls and
// handlers, and the Help, Cancel and OK buttons.
#include "Linux/gtk/dialogs/columns/LXManualColumnOptsDlg.h"

#include "core/GTextUtils_Convert.h"
#include "data/SColumnOptions.h"

LXManualColumnOptsDlg::LXManualColumnOptsDlg(const std::wstring& title, SColumnOptions& record)
    : m_editing(record.m_bEdit), m_columnOptionsPage(*this, m_columnOptions) {
    set_title(WideToUTF8String(title));
    // Enter in any entry of the pages presses OK.
    AddOwnActionButtons(
        m_helpButton, m_cancelButton, m_okButton, [this] { OnHelpClicked(); }, [this] { OnOKClicked(); });
    BuildDefinitionPage();
    ConnectDefinitionPage();
    m_columnOptionsPage.Build();
    BuildDataSetsPage();
    // Shown before the logic fills the pages, so that what it hides or greys stays so.
    show_all_children(true);
    SetLogic(&m_logic);
    // In an edit this already shows the page that showed when the last edit was confirmed.
    m_logic.Initialize(GetHandle(), &record, &m_definition, &m_columnOptions,
                       m_editing ? nullptr : &m_dataSets);
    m_definition.Initialize(GetHandle(), &record);
    m_definition.SetControls();
    m_columnOptions.InitIDs(GetHandle(), &record.m_displayOptions, m_editing, false);
    m_columnOptions.SetControls();
    if (!m_editing) {
        m_dataSets.Initialize(GetHandle(), &record);
        m_dataSets.SetControls();
    }
    // Filling the definition page focuses its long name, which brings that page to the front: show
    // again the page the dialog opens at.
    SetCurrentPage(m_editing ? gLastManualColumnOptsPage : 0);
}

LXManualColumnOptsDlg::~LXManualColumnOptsDlg() {
    SetLogic(nullptr);
}

void LXManualColumnOptsDlg::BuildDefinitionPage() {
    using P = GManualColumnDefPanel;
    UseLayout(L"IDD_MANUAL_COLUMN");
    Gtk::Fixed& a = m_definitionPage;
    AddFrame(a, m_namesFrame, L"IDC_MANUAL_COLUMN_LABELS_AND_UNITS");
    AddControl(kNamesFrame, &m_namesFrame);
    AddLabel(a, m_longNameCaption, 0, L"IDC_STATICIDD_MANUAL_COLUMN5");
    AddEntry(a, m_longName, P::kLongName, L"IDC_MANUAL_COLUMN_LONG_NAME");
    AddSized(a, m_longNameSymbol, P::kLongNameSymbol, L"IDC_GENERIC_INSERT_SYMBOL1");
    SetButtonImage(m_longNameSymbol, m_longNameSymbolImage, L"downarrow.png");
    AddLabel(a, m_shortNameCaption, 0, L"IDC_STATICIDD_MANUAL_COLUMN6");
    AddEntry(a, m_shortName, P::kShortName, L"IDC_MANUAL_COLUMN_SHORT_NAME");
    AddSized(a, m_shortNameSymbol, P::kShortNameSymbol, L"IDC_GENERIC_INSERT_SYMBOL2");
    SetButtonImage(m_shortNameSymbol, m_shortNameSymbolImage, L"downarrow.png");
    AddLabel(a, m_unitsCaption, P::kUnitsLabel, L"IDC_MANUAL_COLUMN_UNITS_TX");
    AddEntry(a, m_units, P::kUnits, L"IDC_MANUAL_COLUMN_UNITS");
    AddSized(a, m_unitsSymbol, P::kUnitsSymbol, L"IDC_GENERIC_INSERT_SYMBOL3");
    SetButtonImage(m_unitsSymbol, m_unitsSymbolImage, L"downarrow.png");
    AddFixedHeight(a, m_unitChoices, P::kUnitsPopup, L"IDC_MANUAL_COLUMN_UNITS_COMBO");
    AddButton(a, m_protect, P::kProtect, L"IDC_MANUAL_COLUMN_PROTECT_DATA");
    AddButton(a, m_showLiveReadout, P::kShowLiveReadout, L"IDC_MANUAL_COLUMN_SHOW_LIVEREADOUTS");
    AddLabel(a, m_dataTypeCaption, 0, L"IDC_STATICIDD_MANUAL_COLUMN7", Gtk::JUSTIFY_RIGHT);
    AddFixedHeight(a, m_dataType, P::kDataType, L"IDC_MANUAL_COLUMN_DATA_TYPE");
    AddLabel(a, m_timeFormatCaption, P::kTimeFormatLabel, L"IDC_MANUAL_COLUMN_TIME_OF_DAY_FORMAT_TEXT",
             Gtk::JUSTIFY_RIGHT);
    AddFixedHeight(a, m_timeFormat, P::kTimeFormat, L"IDC_MANUAL_COLUMN_TIME_OF_DAY_FORMAT");
    AddButton(a, m_identify, P::kIdentify, L"IDC_MANUAL_COLUMN_IDENTIFY");
    AddLabel(a, m_sensorName, P::kSensorText, L"IDC_MANUAL_COLUMN_SENSOR_ID_TEXT");
    AddFrame(a, m_generateFrame, L"IDC_STATIC_GROUPIDD_MANUAL_COLUMN3");
    AddButton(a, m_generate, P::kGenerate, L"IDC_MANUAL_COLUMN_GENERATE_COLUMN");
    AddFixedHeight(a, m_generateType, P::kGenerateType, L"IDC_MANUAL_COLUMN_GENERATE_TYPE");
    AddEntry(a, m_parameter1, P::kParameter1, L"IDC_MANUAL_COLUMN_CONTROL1_EDIT");
    AddLabel(a, m_parameter1Caption, P::kParameter1Label, L"IDC_MANUAL_COLUMN_CONTROL1_TEXT",
             Gtk::JUSTIFY_RIGHT);
    AddFixedHeight(a, m_nameStart, P::kNameStart, L"IDC_MANUAL_COLUMN_CONTROL1_COMBO");
    AddLabel(a, m_parameter2Caption, P::kParameter2Label, L"IDC_MANUAL_COLUMN_CONTROL2_TEXT",
             Gtk::JUSTIFY_RIGHT);
    AddEntry(a, m_parameter2, P::kParameter2, L"IDC_MANUAL_COLUMN_CONTROL2_EDIT");
    AddLabel(a, m_parameter3Caption, P::kParameter3Label, L"IDC_MANUAL_COLUMN_CONTROL3_TEXT",
             Gtk::JUSTIFY_RIGHT);
    AddEntry(a, m_parameter3, P::kParameter3, L"IDC_MANUAL_COLUMN_CONTROL3_EDIT");
    AddLabel(a, m_cellCountCaption, P::kCellCountLabel, L"IDC_MANUAL_COLUMN_NUMCELLS_TITLE");
    AddLabel(a, m_cellCount, P::kCellCount, L"IDC_MANUAL_COLUMN_NUMCELLS", Gtk::JUSTIFY_RIGHT);
    // The definition page keeps its whole height (the button row lies outside the notebook). Shown
    // before it goes in, so that it is the notebook's current page from the start.
    a.show();
    AddLayoutPage(a, LayoutKey(std::wstring(), L"_TEXT").c_str(), LayoutKey(std::wstring(), L"_W").c_str(),
                  LayoutKey(std::wstring(), L"_H").c_str());
}

void LXManualColumnOptsDlg::ConnectDefinitionPage() {
    using P = GManualColumnDefPanel;
    const auto forward = [this](void (GManualColumnDefPanel::*handler)()) {
        return [this, handler] {
            if (!IsSuppressingEvents())
                (m_definition.*handler)();
        };
    };
    m_dataType.signal_changed().connect(forward(&P::OnDataTypeChanged));
    m_timeFormat.signal_changed().connect(forward(&P::OnTimeFormatChanged));
    m_identify.signal_clicked().connect(forward(&P::OnIdentify));
    m_longNameSymbol.signal_clicked().connect([this] { OnSymbolButton(kLongNameSymbolMenu, P::kLongName); });
    m_shortNameSymbol.signal_clicked().connect(
        [this] { OnSymbolButton(kShortNameSymbolMenu, P::kShortName); });
    m_unitsSymbol.signal_clicked().connect([this] { OnSymbolButton(kUnitsSymbolMenu, P::kUnits); });
    m_generate.signal_clicked().connect(forward(&P::OnGenerateCheck));
    m_generateType.signal_changed().connect(forward(&P::OnGenerateTypeChanged));
    m_parameter1.signal_changed().connect(forward(&P::OnStartEdit));
    m_parameter2.signal_changed().connect(forward(&P::OnEndEdit));
    m_parameter3.signal_changed().connect(forward(&P::OnIncrementEdit));
    m_protect.signal_clicked().connect(forward(&P::OnProtectCheck));
}

void LXManualColumnOptsDlg::BuildDataSetsPage() {
    using P = GDataSetsPanel;
    UseLayout(L"IDD_DATA_SETS");
    Gtk::Fixed& a = m_dataSetsPage;
    AddLabel(a, m_dataSetsCaption, 0, L"IDC_STATICIDD_DATA_SETS11");
    AddSized(a, m_dataSetTree, P::kDataSetTree, L"IDC_DATA_SETS_DATA_BROWSER");
    AddLabel(a, m_instructions, P::kInstructions, L"IDC_DATA_SETS_INSTRUCTIONS");
    AddFrame(a, m_addToNewFrame, L"IDC_DATASETS_ADD_TO_NEW_BOX");
    AddControl(kAddToNewFrame, &m_addToNewFrame);
    AddButton(a, m_addToNew, P::kAddToNew, L"IDC_DATASETS_ADD_TO_NEW");
    AddLabel(a, m_newNameCaption, kNewDataSetNameLabel, L"IDC_DATASETS_NEW_DATASET_NAME_LABEL",
             Gtk::JUSTIFY_RIGHT);
    AddEntry(a, m_newName, P::kNewDataSetName, L"IDC_DATASETS_NEW_DATASET_NAME");
    // An edit keeps the page's controls (the logic may name them) but never shows them.
    if (!m_editing)
        AddLayoutPage(a, LayoutKey(std::wstring(), L"_TEXT").c_str(),
                      LayoutKey(std::wstring(), L"_W").c_str(), LayoutKey(std::wstring(), L"_H").c_str());
    m_addToNew.signal_clicked().connect([this] {
        if (!IsSuppressingEvents())
            m_dataSets.OnAddToNewCheck();
    });
}

void LXManualColumnOptsDlg::OnOKClicked() {
    // Every page is read before any is checked.
    m_definition.GetControls();
    m_columnOptions.GetControls();
    if (!m_editing)
        m_dataSets.GetControls();
    // The response handler asks the dialog logic; a refusal keeps the dialog open with the faulty
    // control's page in front.
    response(Gtk::RESPONSE_OK);
}

void LXManualColumnOptsDlg::OnHelpClicked() {
    m_logic.OnHelp();
}

void LXManualColumnOptsDlg::OnSymbolButton(int32_t menu, int32_t target) {
    if (!IsSuppressingEvents())
        m_definition.SetupInsertSymbolPopup(menu, 0, 0, target);
}
