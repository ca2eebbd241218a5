#pragma once
// The FFT graph options window: the title and its colour, legend and peak frequency, high-pass filter
// and window, the tick styles and colours, the base column and the columns transformed, the frequency
// and FFT axes (label, scaling, limits, log scale) and the selected region, over the caller's record
// of one or several FFT graphs (a setting they disagree on opens undecided). OK closes only when the
// logic accepts the record; a refusal leaves the focus on the control at fault.
//
// Every control handler returns at once while the dialog suppresses events, else makes one call into
// the logic; OK and Help act whatever the suppression.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetTree.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/graph/GGraphFFTOptionsDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <cstdint>

struct SGUIGraphFFTOptions;

class LXGraphFFTOptionsDlg : public LXDialog {
public:
    // The two labels entered under ids of their own, and the insert-symbol menu of the title.
    enum : int32_t { kFFTMinCaption = 1948, kFFTMaxCaption = 1985, kInsertSymbolMenu = 4345 };

    // Builds and fills the dialog on the record (owned by the caller, outliving the dialog), titled
    // from its layout; does not run it.
    explicit LXGraphFFTOptionsDlg(SGUIGraphFFTOptions& options);
    ~LXGraphFFTOptionsDlg() override;

    GGraphFFTOptionsDlg& GetLogic() { return m_logic; }

private:
    void BuildControls();
    void ConnectControls();

    GGraphFFTOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_titleFrame;
    Gtk::Entry m_title;
    Gtk::Button m_insertSymbol;
    Gtk::Image m_insertSymbolImage;
    LXWidgetColorButton m_titleColorSwatch;
    LXWidgetColorCombo m_titleColorCombo;
    Gtk::Frame m_legendFrame;
    LXWidgetTriStateCheck m_showLegend;
    LXWidgetTriStateCheck m_peakFrequency;
    Gtk::Frame m_filterFrame;
    LXWidgetTriStateCheck m_highPass;
    LXWidgetTriStateCheck m_window;
    Gtk::Frame m_ticksFrame;
    Gtk::Label m_majorTickCaption;
    Gtk::ComboBoxText m_majorTickStyle;
    LXWidgetColorButton m_majorTickColorSwatch;
    LXWidgetColorCombo m_majorTickColorCombo;
    Gtk::Label m_minorTickCaption;
    Gtk::ComboBoxText m_minorTickStyle;
    LXWidgetColorButton m_minorTickColorSwatch;
    LXWidgetColorCombo m_minorTickColorCombo;
    Gtk::Frame m_columnsFrame;
    Gtk::Label m_baseColumnCaption;
    Gtk::ComboBoxText m_baseColumn;
    Gtk::Label m_treeCaption;
    LXWidgetTree m_columnTree;
    Gtk::Frame m_frequencyFrame;
    LXWidgetTriStateCheck m_frequencyLog;
    Gtk::Label m_frequencyLabelCaption;
    Gtk::Entry m_frequencyLabel;
    Gtk::Label m_frequencyScalingCaption;
    Gtk::ComboBoxText m_frequencyScaling;
    Gtk::Label m_frequencyMinCaption;
    Gtk::Entry m_frequencyMin;
    Gtk::Label m_frequencyMaxCaption;
    Gtk::Entry m_frequencyMax;
    Gtk::Frame m_fftFrame;
    LXWidgetTriStateCheck m_fftLog;
    Gtk::Label m_fftLabelCaption;
    Gtk::Entry m_fftLabel;
    Gtk::Label m_fftScalingCaption;
    Gtk::ComboBoxText m_fftScaling;
    Gtk::Label m_fftMinCaption;
    Gtk::Entry m_fftMin;
    Gtk::Label m_fftMaxCaption;
    Gtk::Entry m_fftMax;
    Gtk::Frame m_regionFrame;
    LXWidgetTriStateCheck m_selectedRegion;
    Gtk::Label m_regionStartCaption;
    Gtk::Entry m_regionStart;
    Gtk::Label m_regionEndCaption;
    Gtk::Entry m_regionEnd;
};
