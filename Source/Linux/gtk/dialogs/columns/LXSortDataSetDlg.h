#pragma once
// The sort window of a data set: eight column buttons at a time beside a scroll bar that moves them
// over the data set's columns, and the order (ascending or descending), over the caller's
// SSortDataSetRecord. The column buttons are toggle buttons, so the chosen column shows pressed
// wherever the scroll bar stands. OK always ends the run.
//
// Every handler but Help, Cancel and OK returns at once while the dialog suppresses events, else
// makes one call into the logic; the scroll bar moves itself either way.
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/columns/GSortDataSetDlg.h"

#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/scrollbar.h>
#include <gtkmm/togglebutton.h>

#include <array>

struct SSortDataSetRecord;

class LXSortDataSetDlg : public LXDialog {
public:
    explicit LXSortDataSetDlg(SSortDataSetRecord& record);
    ~LXSortDataSetDlg() override;

    void OnOrderClicked(int32_t id);
    void OnSortButton(int32_t row);
    bool OnColumnScroll(Gtk::ScrollType kind, double value);

    Gtk::VScrollbar& GetScrollBar() { return m_scroll; }
    GSortDataSetDlg& GetLogicForTesting() { return m_logic; }

private:
    GSortDataSetDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_box;
    std::array<Gtk::ToggleButton, GSortDataSetDlg::kRows> m_columns;
    Gtk::VScrollbar m_scroll;
};
