#pragma once
// The display options of columns that FFT and histogram sources compute: their colour (a list of the
// standard colours beside a swatch that opens the colour chooser) and their displayed precision
// (decimal places or significant figures, the digit count, forced scientific notation), over the
// caller's merged record of those columns. A setting the columns disagree on opens undecided. OK
// reads every control back and always closes.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/columns/GFFTHistColumnOptsDlg.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>

struct SColumnDisplayOptions;

class LXFFTHistColumnOptsDlg : public LXDialog {
public:
    static constexpr uint32_t kHelpPage = 42;

    // Builds and fills the dialog on the record (owned by the caller, outliving the dialog); does not
    // run it.
    explicit LXFFTHistColumnOptsDlg(SColumnDisplayOptions& options);
    ~LXFFTHistColumnOptsDlg() override;

private:
    GFFTHistColumnOptsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_colorFrame;
    LXWidgetColorButton m_colorPicker;
    LXWidgetColorCombo m_colorCombo;
    Gtk::Frame m_precisionFrame;
    Gtk::ComboBoxText m_precision;
    LXWidgetTriStateCheck m_forceScientific;
};
