#pragma once
// The manual-column window: a notebook of the definition page (names, units, protection, data type,
// the sensor's identify button, generated values), the shared column-options page and, for a new
// column only, the data-sets page, over the caller's SColumnOptions, with Help, Cancel and OK below.
// A new column opens at the definition page; an edit opens at the page that showed when the last
// edit was confirmed. OK copies every page into the record and closes only when the logic accepts it;
// it otherwise shows the faulty control's page with that control focused.
//
// Every page handler returns at once while the dialog suppresses events, else makes one call into
// its page's logic; OK and Help act whatever the suppression.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTree.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXTabbedDialog.h"
#include "Linux/gtk/dialogs/columns/LXColumnOptionsPage.h"
#include "dialogs/columns/GColumnOptionsPanel.h"
#include "dialogs/columns/GDataSetsPanel.h"
#include "dialogs/columns/GManualColumnDefPanel.h"
#include "dialogs/columns/GManualColumnOptsDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <string>

struct SColumnOptions;

class LXManualColumnOptsDlg : public LXTabbedDialog {
public:
    enum : int32_t {
        kNamesFrame = 2274,
        // The insert-symbol menus of the long-name, short-name and units fields.
        kLongNameSymbolMenu = 4345,
        kShortNameSymbolMenu = 4444,
        kUnitsSymbolMenu = 4543,
        // The data-sets page's frame around the new data set.
        kAddToNewFrame = 1851,
        kNewDataSetNameLabel = 1853,
    };

    // Builds the pages on the record (owned by the caller, outliving the dialog), titled with the
    // given text, and fills them. Does not run the dialog.
    LXManualColumnOptsDlg(const std::wstring& title, SColumnOptions& record);
    ~LXManualColumnOptsDlg() override;

    void OnOKClicked();
    void OnHelpClicked();
    void OnSymbolButton(int32_t menu, int32_t target);

    GManualColumnOptsDlg& GetDialogLogic() { return m_logic; }
    GManualColumnDefPanel& GetDefinitionLogic() { return m_definition; }
    GColumnOptionsPanel& GetColumnOptionsLogic() { return m_columnOptions; }
    GDataSetsPanel& GetDataSetsLogic() { return m_dataSets; }

private:
    void BuildDefinitionPage();
    void ConnectDefinitionPage();
    void BuildDataSetsPage();

    GManualColumnOptsDlg m_logic;
    GManualColumnDefPanel m_definition;
    GColumnOptionsPanel m_columnOptions;
    GDataSetsPanel m_dataSets;
    const bool m_editing;
    Gtk::Button m_okButton;
    Gtk::Button m_cancelButton;
    Gtk::Button m_helpButton;

    // The definition page, in the order it is laid out.
    Gtk::Fixed m_definitionPage;
    Gtk::Frame m_namesFrame;
    Gtk::Label m_longNameCaption;
    Gtk::Entry m_longName;
    Gtk::Button m_longNameSymbol;
    Gtk::Image m_longNameSymbolImage;
    Gtk::Label m_shortNameCaption;
    Gtk::Entry m_shortName;
    Gtk::Button m_shortNameSymbol;
    Gtk::Image m_shortNameSymbolImage;
    Gtk::Label m_unitsCaption;
    Gtk::Entry m_units;
    Gtk::Button m_unitsSymbol;
    Gtk::Image m_unitsSymbolImage;
    Gtk::ComboBoxText m_unitChoices;
    LXWidgetTriStateCheck m_protect;
    LXWidgetTriStateCheck m_showLiveReadout;
    Gtk::Label m_dataTypeCaption;
    Gtk::ComboBoxText m_dataType;
    Gtk::Label m_timeFormatCaption;
    Gtk::ComboBoxText m_timeFormat;
    Gtk::Button m_identify;
    Gtk::Label m_sensorName;
    Gtk::Frame m_generateFrame;
    LXWidgetTriStateCheck m_generate;
    Gtk::ComboBoxText m_generateType;
    Gtk::Entry m_parameter1;
    Gtk::Label m_parameter1Caption;
    Gtk::ComboBoxText m_nameStart;
    Gtk::Label m_parameter2Caption;
    Gtk::Entry m_parameter2;
    Gtk::Label m_parameter3Caption;
    Gtk::Entry m_parameter3;
    Gtk::Label m_cellCountCaption;
    Gtk::Label m_cellCount;

    LXColumnOptionsPage m_columnOptionsPage;

    // The data-sets page, in the order it is laid out.
    Gtk::Fixed m_dataSetsPage;
    Gtk::Label m_dataSetsCaption;
    LXWidgetTree m_dataSetTree;
    Gtk::Label m_instructions;
    Gtk::Frame m_addToNewFrame;
    LXWidgetTriStateCheck m_addToNew;
    Gtk::Label m_newNameCaption;
    Gtk::Entry m_newName;
};
