#pragma once
// The GPS receiver's retrieval window: the kind of stored data (waypoints, tracks, routes), ten rows
// over the names of that kind with a scroll bar, select-all and clear-selection for waypoints, and
// Help, Cancel and OK. Each row is there twice at one place, a check box (waypoints, several may be
// chosen) and a radio button (one route or one track); the logic shows one set. The names are the
// receiver's and are shown as they stand, underscores included.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/devices/GGPSGarminRetrieveRemoteDataDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <gtkmm/scrollbar.h>

struct SGPSRetrievalChoice;

class LXGPSGarminRetrieveRemoteDataDlg : public LXDialog {
public:
    // The record is the caller's and outlives the window.
    explicit LXGPSGarminRetrieveRemoteDataDlg(SGPSRetrievalChoice* choice);
    ~LXGPSGarminRetrieveRemoteDataDlg() override;

    void OnWaypointsClicked();
    void OnRoutesClicked();
    void OnTracksClicked();
    void OnSelectAllClicked();
    void OnClearSelectionClicked();
    // The row's check box or radio button.
    void OnItemClicked(int32_t row);
    void OnItem0Clicked() { OnItemClicked(0); }
    void OnItem1Clicked() { OnItemClicked(1); }
    void OnItem2Clicked() { OnItemClicked(2); }
    void OnItem3Clicked() { OnItemClicked(3); }
    void OnItem4Clicked() { OnItemClicked(4); }
    void OnItem5Clicked() { OnItemClicked(5); }
    void OnItem6Clicked() { OnItemClicked(6); }
    void OnItem7Clicked() { OnItemClicked(7); }
    void OnItem8Clicked() { OnItemClicked(8); }
    void OnItem9Clicked() { OnItemClicked(9); }
    // Moves the bar for the scroll kind and shows the rows from its position; always handled.
    bool OnScrollBarChange(Gtk::ScrollType kind, double value);
    void OnHelpButton();
    // Stores the chosen indexes and ends the run with OK.
    void OnOKButton();

    GGPSGarminRetrieveRemoteDataDlg& GetLogic() { return m_logic; }

private:
    static constexpr int32_t kRows = GGPSGarminRetrieveRemoteDataDlg::kRows;

    GGPSGarminRetrieveRemoteDataDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_kindFrame;
    Gtk::Button m_selectAll;
    Gtk::Button m_clearSelection;
    Gtk::Frame m_itemFrame;
    Gtk::Label m_prompt;
    LXWidgetTriStateCheck m_checks[kRows];
    Gtk::VScrollbar m_scroll;
    Gtk::Button m_help;
    Gtk::Button m_cancel;
    Gtk::Button m_ok;
};
