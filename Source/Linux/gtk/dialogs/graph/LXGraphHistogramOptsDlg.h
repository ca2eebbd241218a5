#pragma once
// The histogram graph options window: a notebook of the graph page (title and its colour, legend,
// adding new data, tick styles and colours) and the axes page (bin size and start, the bin axis'
// label, scaling and limits, the columns counted, stacking, the counts axis), with Help, Cancel and
// OK below, over the caller's record of one or several histograms (a setting they disagree on opens
// undecided). OK reads both pages into the record and closes only when the dialog logic accepts;
// the page shown at an accepted OK opens the next showing. Help opens the topic of the page shown.
//
// Every page handler returns at once while the dialog suppresses events, else makes one call into
// its page's logic (or decides one setting of the record); the three frame buttons act whatever the
// suppression.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetTree.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXTabbedDialog.h"
#include "dialogs/graph/GGraphHistogramAxesPanel.h"
#include "dialogs/graph/GGraphHistogramOptsDlg.h"
#include "dialogs/graph/GGraphHistogramOptsPanel.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <cstdint>
#include <string>

struct SGUIGraphHistogramOptions;

class LXGraphHistogramOptsDlg : public LXTabbedDialog {
public:
    enum : int32_t { kInsertSymbolMenu = 4345 };

    // Builds both pages on the record (owned by the caller, outliving the dialog) under the title,
    // fills them and shows the page of the last accepted OK; does not run the dialog.
    LXGraphHistogramOptsDlg(const std::wstring& title, SGUIGraphHistogramOptions& options);
    ~LXGraphHistogramOptsDlg() override;

    GGraphHistogramOptsDlg& GetLogic() { return m_logic; }

private:
    void BuildGraphPage();
    void ConnectGraphPage();
    void BuildAxesPage(SGUIGraphHistogramOptions& options);
    void OnOKClicked();

    GGraphHistogramOptsDlg m_logic;
    GGraphHistogramOptsPanel m_graphPanel;
    GGraphHistogramAxesPanel m_axesPanel;
    Gtk::Button m_helpButton;
    Gtk::Button m_cancelButton;
    Gtk::Button m_okButton;

    // The graph page, in the order it is laid out.
    Gtk::Fixed m_graphPage;
    Glib::ustring m_graphTabText;
    Gtk::Frame m_titleFrame;
    Gtk::Entry m_title;
    Gtk::Button m_insertSymbol;
    Gtk::Image m_insertSymbolImage;
    LXWidgetColorButton m_titleColorSwatch;
    LXWidgetColorCombo m_titleColorCombo;
    LXWidgetTriStateCheck m_showLegend;
    LXWidgetTriStateCheck m_addNewData;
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
    Gtk::Frame m_countsFrame;
    Gtk::Label m_countsLabelCaption;
    Gtk::Entry m_countsLabel;
    LXWidgetTriStateCheck m_stackColumns;
    Gtk::Label m_treeCaption;
    LXWidgetTree m_columnTree;
    Gtk::Frame m_countsScalingFrame;
    Gtk::ComboBoxText m_countsScaling;
    Gtk::Label m_countsMaxCaption;
    Gtk::Entry m_countsMax;
    Gtk::Label m_countsMinCaption;
    Gtk::Entry m_countsMin;
    Gtk::Frame m_binFrame;
    Gtk::Label m_binLabelCaption;
    Gtk::Entry m_binLabel;
    Gtk::Label m_binSizeCaption;
    Gtk::Entry m_binSize;
    Gtk::Label m_binStartCaption;
    Gtk::Entry m_binStart;
    Gtk::Frame m_binScalingFrame;
    Gtk::ComboBoxText m_binScaling;
    Gtk::Label m_binMinCaption;
    Gtk::Entry m_binMin;
    Gtk::Label m_binMaxCaption;
    Gtk::Entry m_binMax;
};
