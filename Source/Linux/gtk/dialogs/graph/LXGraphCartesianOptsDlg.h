#pragma once
// The Cartesian graph options window: a notebook of the graph page (title, title colour, display
// switches, tick styles and colours) and the axes page (X column, plotted columns, scaling, limits,
// log scales, labels, double Y axis), with Help, Cancel and OK below. It edits the caller's options
// record of one or several graphs through three logic objects: the dialog's own (OK, Help, the page
// remembered for the next opening) and one per page. OK reads both pages into the record and closes
// only when the dialog logic accepts; Cancel and closing the window read nothing. Help opens the
// topic of the page shown.
//
// Every page handler returns at once while the dialog suppresses events, else makes one call into
// its page's logic; the three frame buttons act whatever the suppression.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetTree.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXTabbedDialog.h"
#include "dialogs/graph/GGraphCartesianAxesPanel.h"
#include "dialogs/graph/GGraphCartesianOptsDlg.h"
#include "dialogs/graph/GGraphCartesianOptsPanel.h"
#include "page/graph/SGUIGraphCartesianMultiDlgOptions.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <cstdint>

class LXGraphCartesianOptsDlg : public LXTabbedDialog {
public:
    // The control id of the insert-symbol button and the menu number its pop-up is built under.
    enum : int32_t { kInsertSymbolButton = 2037, kInsertSymbolMenu = 4345 };

    // Builds both pages on the record (owned by the caller, outliving the dialog), fills them from it
    // and shows the page last confirmed. Neither runs the dialog nor titles it.
    explicit LXGraphCartesianOptsDlg(SGUIGraphCartesianMultiDlgOptions* options);
    ~LXGraphCartesianOptsDlg() override;

    // ---- The frame.
    void OnOKClicked();
    void OnHelpClicked();

    // ---- The graph page.
    void OnInsertSymbolClicked();
    void OnTitleColorPickerClicked();
    void OnTitleColorComboChanged();
    void OnBarGraphClicked();
    void OnTitleEditChanged();
    void OnConnectingLinesClicked();
    void OnShowLegendClicked();
    void OnShowPointProtectorsClicked();
    void OnMajorTickColorPickerClicked();
    void OnMajorTickColorComboChanged();
    void OnMinorTickColorPickerClicked();
    void OnMinorTickColorComboChanged();
    void OnShowCursorStatusClicked();
    void OnShowTraceErrorBarsClicked();
    void OnShowBaseErrorBarsClicked();
    void OnAddNewDataClicked();
    void OnInterpolateClicked();
    void OnDrawRainbowClicked();

    // ---- The axes page.
    void OnXAutoscaleComboChanged();
    void OnYAutoscaleComboChanged();
    void OnXColumnComboChanged();
    void OnYLabelEditChanged();
    void OnXShowAllClicked();
    void OnXMinEditChanged();
    void OnXMaxEditChanged();
    void OnYMinEditChanged();
    void OnYMaxEditChanged();
    void OnRightYAutoscaleComboChanged();
    void OnDoubleYAxisClicked();
    void OnXLogClicked();
    void OnYLogClicked();
    void OnRightYLogClicked();
    void OnRightYMinEditChanged();
    void OnRightYMaxEditChanged();

    GGraphCartesianOptsDlg& GetLogic() { return m_logic; }
    GGraphCartesianOptsPanel& GetGraphPanel() { return m_graphPanel; }
    GGraphCartesianAxesPanel& GetAxesPanel() { return m_axesPanel; }

private:
    // The Help, Cancel and OK buttons at the end of the action area; OK takes the default.
    void BuildFrameButtons();
    void BuildGraphPage();
    void ConnectGraphPage();
    void BuildAxesPage();
    void ConnectAxesPage();
    // A tri-state box of the graph page clicked by the user.
    void OnGraphBoxClicked(int32_t id);

    GGraphCartesianOptsDlg m_logic;
    GGraphCartesianOptsPanel m_graphPanel;
    GGraphCartesianAxesPanel m_axesPanel;
    Gtk::Button m_okButton;
    Gtk::Button m_cancelButton;
    Gtk::Button m_helpButton;

    // The graph page, in the order it is laid out.
    Gtk::Fixed m_graphPage;
    Glib::ustring m_graphTabText;
    Gtk::Frame m_titleFrame;
    Gtk::Entry m_titleEdit;
    Gtk::Button m_insertSymbolButton;
    Gtk::Image m_insertSymbolImage;
    LXWidgetColorButton m_titleColorSwatch;
    LXWidgetColorCombo m_titleColorCombo;
    Gtk::Frame m_displayFrame;
    LXWidgetTriStateCheck m_interpolateBox;
    LXWidgetTriStateCheck m_cursorStatusBox;
    LXWidgetTriStateCheck m_legendBox;
    Gtk::Frame m_newDataFrame;
    LXWidgetTriStateCheck m_addNewDataBox;
    Gtk::Frame m_tracesFrame;
    LXWidgetTriStateCheck m_pointProtectorsBox;
    LXWidgetTriStateCheck m_connectingLinesBox;
    LXWidgetTriStateCheck m_barGraphBox;
    LXWidgetTriStateCheck m_traceErrorBarsBox;
    LXWidgetTriStateCheck m_baseErrorBarsBox;
    LXWidgetTriStateCheck m_rainbowBox;
    Gtk::Label m_ticksCaption;
    Gtk::Frame m_ticksFrame;
    Gtk::Label m_majorTickCaption;
    Gtk::ComboBoxText m_majorTickStyle;
    LXWidgetColorButton m_majorTickColorSwatch;
    LXWidgetColorCombo m_majorTickColorCombo;
    Gtk::Label m_minorTickCaption;
    Gtk::ComboBoxText m_minorTickStyle;
    LXWidgetColorButton m_minorTickColorSwatch;
    LXWidgetColorCombo m_minorTickColorCombo;

    // The axes page, in the order it is laid out.
    Gtk::Fixed m_axesPage;
    Glib::ustring m_axesTabText;
    Gtk::Frame m_leftFrame;
    Gtk::Label m_leftLabelCaption;
    Gtk::Entry m_leftLabelEdit;
    Gtk::Label m_leftTreeCaption;
    LXWidgetTree m_leftTree;
    LXWidgetTriStateCheck m_leftLogBox;
    Gtk::Label m_leftModeCaption;
    Gtk::ComboBoxText m_leftMode;
    Gtk::Label m_leftMaxCaption;
    Gtk::Entry m_leftMaxEdit;
    Gtk::Label m_leftMinCaption;
    Gtk::Entry m_leftMinEdit;
    Gtk::Frame m_xFrame;
    Gtk::Label m_xColumnCaption;
    Gtk::ComboBoxText m_xColumnCombo;
    Gtk::Label m_rotationCaption;
    Gtk::ComboBoxText m_rotationCombo;
    Gtk::Label m_showAllCaption;
    LXWidgetTriStateCheck m_showAllBox;
    LXWidgetTriStateCheck m_xLogBox;
    Gtk::Label m_xModeCaption;
    Gtk::ComboBoxText m_xMode;
    Gtk::Label m_xMinCaption;
    Gtk::Label m_xMaxCaption;
    Gtk::Entry m_xMinEdit;
    Gtk::Entry m_xMaxEdit;
    Gtk::Frame m_rightFrame;
    LXWidgetTriStateCheck m_doubleYBox;
    Gtk::Label m_rightLabelCaption;
    Gtk::Entry m_rightLabelEdit;
    Gtk::Label m_rightTreeCaption;
    LXWidgetTree m_rightTree;
    LXWidgetTriStateCheck m_rightLogBox;
    Gtk::Label m_rightModeCaption;
    Gtk::ComboBoxText m_rightMode;
    Gtk::Entry m_rightMaxEdit;
    Gtk::Entry m_rightMinEdit;
    Gtk::Label m_rightMinCaption;
    Gtk::Label m_rightMaxCaption;
};
