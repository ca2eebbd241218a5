#pragma once
// The animated displays' point window: the column (or a fixed number) behind the point's X and Y, and
// whether the point is drawn in the movie, over the options record of the displays' options window.
// Cancel and OK, no Help. The choices reach the record as the user makes them; the launcher runs the
// window on a copy of the record, so only OK keeps them.
//
// Every control handler returns at once while the dialog suppresses events, else makes one call into
// the logic.
//
// GUI thread only.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/displays/GAnimatedPointDlg.h"
#include "page/meters/SGUIAnimatedMeterDlgOptions.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>

class LXAnimatedPointDlg : public LXDialog {
public:
    // Builds the window on the record (not owned; it outlives the dialog) and fills it.
    explicit LXAnimatedPointDlg(SGUIAnimatedMeterDlgOptions& record);
    ~LXAnimatedPointDlg() override;

    void OnPointXCompChanged();
    void OnPointYCompChanged();
    void OnFixedPointXChanged();
    void OnFixedPointYChanged();
    void OnDrawInMovieButton();

private:
    GAnimatedPointDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Frame m_xFrame;
    Gtk::ComboBoxText m_xComponent;
    Gtk::Label m_fixedXCaption;
    Gtk::Entry m_fixedX;
    Gtk::Frame m_yFrame;
    Gtk::ComboBoxText m_yComponent;
    Gtk::Label m_fixedYCaption;
    Gtk::Entry m_fixedY;
    LXWidgetTriStateCheck m_drawInMovie;
};
