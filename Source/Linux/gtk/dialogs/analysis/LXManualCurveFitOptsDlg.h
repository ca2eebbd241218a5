#pragma once
// The options window of curve-fit boxes whose coefficients are set by hand: up to six coefficient
// rows (name, value, adjustment step; the rows beyond the fit's coefficients are hidden), the
// displayed precision (a pop-up of digit counts and the decimal-places and significant-figures
// radios), the appearance button and the show-RMSE, show-box and entire-range tri-state boxes, over
// Help, Cancel and OK. Several boxes may be edited at once: a setting on which they differ shows
// undecided. OK closes only when every common coefficient and step reads as a good number.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/analysis/GManualCurveFitOptsDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

#include <array>
#include <cstdint>

struct SGUIHelperDataCurveFitDlgOptions;

class LXManualCurveFitOptsDlg : public LXDialog {
public:
    // Builds and fills the dialog on the record (owned by the caller, outliving the dialog); does not
    // run it.
    explicit LXManualCurveFitOptsDlg(SGUIHelperDataCurveFitDlgOptions& options);
    ~LXManualCurveFitOptsDlg() override;

private:
    struct SRow {
        Gtk::Label name;
        Gtk::Entry value;
        Gtk::Entry step;
    };
    void OnTriStateClicked(int32_t id, bool& definite);

    GManualCurveFitOptsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_coefficientsFrame;
    std::array<Gtk::Label, 3> m_captions;
    std::array<SRow, GManualCurveFitOptsDlg::kRows> m_rows;
    Gtk::Frame m_precisionFrame;
    Gtk::ComboBoxText m_precision;
    Gtk::Button m_appearance;
    LXWidgetTriStateCheck m_showRMSE;
    LXWidgetTriStateCheck m_showObject;
    LXWidgetTriStateCheck m_entireRange;
};
