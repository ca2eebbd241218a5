#pragma once
// The calculated-column window: a notebook of the definition page (names, units, the equation with
// its function, column and constant menus, the destination data set, live readouts) and the shared
// column-options page, over the caller's SCalcColumnDlgOptions, with Help, Cancel and OK below. A new
// column opens at the definition page; an edit opens at the page that showed when the last edit was
// confirmed. OK copies both pages into the record and closes only when the logic accepts it; it
// otherwise shows the faulty control's page with that control focused.
//
// Every definition-page handler returns at once while the dialog suppresses events, else makes one
// call into the definition logic; OK, Help and the three menu buttons act whatever the suppression.
//
// GUI thread only.

#include "Linux/gtk/LXTextViewChanges.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXTabbedDialog.h"
#include "Linux/gtk/dialogs/columns/LXColumnOptionsPage.h"
#include "dialogs/columns/GCalcColumnDefPanel.h"
#include "dialogs/columns/GCalcColumnOptsDlg.h"
#include "dialogs/columns/GColumnOptionsPanel.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/textview.h>

#include <string>

struct SCalcColumnDlgOptions;

class LXCalcColumnOptsDlg : public LXTabbedDialog {
public:
    // The insert-symbol menus of the name, short-name and units fields.
    enum : int32_t {
        kNameSymbolButton = 2037,
        kShortNameSymbolButton = 2041,
        kUnitsSymbolButton = 2042,
        kNameSymbolMenu = 4345,
        kShortNameSymbolMenu = 4444,
        kUnitsSymbolMenu = 4543,
    };

    // Builds both pages on the record (owned by the caller, outliving the dialog), titled with the
    // given text, and fills them. Does not run the dialog.
    LXCalcColumnOptsDlg(const std::wstring& title, SCalcColumnDlgOptions& record);
    ~LXCalcColumnOptsDlg() override;

    void OnOKClicked();
    void OnHelpClicked();
    void OnFunctionsClicked();
    void OnColumnsClicked();
    void OnConstantsClicked();
    void OnEquationChanged();
    bool OnEquationKeyRelease(GdkEventKey* event);
    void OnDestinationChanged();
    void OnSymbolButton(int32_t menu, int32_t target);

    GCalcColumnOptsDlg& GetDialogLogic() { return m_logic; }
    GCalcColumnDefPanel& GetDefinitionLogic() { return m_definition; }
    GColumnOptionsPanel& GetColumnOptionsLogic() { return m_columnOptions; }
    Gtk::TextView& GetEquationView() { return m_formula; }

private:
    void BuildFrameButtons();
    void BuildDefinitionPage();
    void ConnectDefinitionPage();
    // The position of the button's window on the screen, for the menu it opens.
    static void ButtonPosition(Gtk::Button& button, int32_t& x, int32_t& y);

    GCalcColumnOptsDlg m_logic;
    GCalcColumnDefPanel m_definition;
    GColumnOptionsPanel m_columnOptions;
    Gtk::Button m_okButton;
    Gtk::Button m_cancelButton;
    Gtk::Button m_helpButton;

    // The definition page, in the order it is laid out.
    Gtk::Fixed m_definitionPage;
    Gtk::Frame m_namesFrame;
    Gtk::Label m_nameCaption;
    Gtk::Entry m_name;
    Gtk::Button m_nameSymbol;
    Gtk::Image m_nameSymbolImage;
    Gtk::Label m_shortNameCaption;
    Gtk::Entry m_shortName;
    Gtk::Button m_shortNameSymbol;
    Gtk::Image m_shortNameSymbolImage;
    Gtk::Label m_unitsCaption;
    Gtk::Entry m_units;
    Gtk::Button m_unitsSymbol;
    Gtk::Image m_unitsSymbolImage;
    Gtk::Frame m_destinationFrame;
    Gtk::Label m_destinationCaption;
    Gtk::ComboBoxText m_destination;
    LXWidgetTriStateCheck m_addToAll;
    Gtk::Frame m_equationFrame;
    Gtk::TextView m_formula;
    LXTextViewChanges m_formulaChanges;
    Gtk::Button m_functions;
    Gtk::Button m_columns;
    Gtk::Button m_constants;
    LXWidgetTriStateCheck m_showLiveReadouts;

    LXColumnOptionsPage m_columnOptionsPage;
};
