#pragma once
// The web map export window: the latitude and longitude columns, the markers and what they show, the
// track line (one colour, or coloured from a column over a computed or typed range, with a picture of
// such a line), the user's key for the map service, and an annotation per point, chosen in seven
// point rows over a scroll bar and typed in a text field below them. Every change goes to the logic,
// which edits the caller's settings in place; OK ends the run only when the logic accepts them. The
// point labels and annotations come from the data and are shown as they stand.
//
// GUI thread only.

#include "Linux/gtk/LXTextViewChanges.h"
#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetColorCombo.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/devices/GLaunchGoogleMapsDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/scrollbar.h>
#include <gtkmm/textview.h>

struct SGoogleMapsSettings;

class LXLaunchGoogleMapsDlg : public LXDialog {
public:
    // The settings are the caller's and outlive the window.
    explicit LXLaunchGoogleMapsDlg(SGoogleMapsSettings& settings);

    void OnLatitudeChanged();
    void OnLongitudeChanged();
    void OnDrawLineClicked();
    void OnLineColorButton();
    void OnLineColorComboChanged();
    void OnLineColumnChanged();
    void OnSmoothClicked();
    void OnMarkersClicked();
    void OnMarkerOptionsChanged();
    // Moves the bar for the scroll kind and shows the points from its position; always handled.
    bool OnPointScrollChangeValue(Gtk::ScrollType kind, double value);
    void OnAnnotationChanged();
    void OnHelpButton();
    void OnOKButton();
    void OnSingleColorClicked();
    void OnDataColumnColorClicked();
    void OnAutoScaleClicked();
    void OnManualScaleClicked();
    void OnPointRowClicked(int32_t row);

    GLaunchGoogleMapsDlg& GetLogic() { return m_logic; }

private:
    static constexpr int32_t kPointRows = GLaunchGoogleMapsDlg::kPointRows;

    GLaunchGoogleMapsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_latitudeCaption;
    Gtk::ComboBoxText m_latitude;
    Gtk::Label m_longitudeCaption;
    Gtk::ComboBoxText m_longitude;
    Gtk::Frame m_lineFrame;
    LXWidgetTriStateCheck m_drawLine;
    LXWidgetColorButton m_lineColorSwatch;
    LXWidgetColorCombo m_lineColorCombo;
    Gtk::Label m_lineColumnCaption;
    Gtk::ComboBoxText m_lineColumn;
    LXWidgetTriStateCheck m_smooth;
    Gtk::Label m_minimumCaption;
    Gtk::Entry m_minimum;
    Gtk::Label m_maximumCaption;
    Gtk::Entry m_maximum;
    Gtk::Image m_linePicture;
    Gtk::Frame m_keyFrame;
    Gtk::Label m_keyCaption;
    Gtk::Entry m_key;
    Gtk::Label m_keyHint;
    Gtk::Frame m_markerFrame;
    LXWidgetTriStateCheck m_markers;
    Gtk::Label m_markerOptionsCaption;
    Gtk::ComboBoxText m_markerOptions;
    Gtk::Label m_valueColumnCaption;
    Gtk::ComboBoxText m_valueColumn;
    LXWidgetTriStateCheck m_openAnnotations;
    Gtk::Frame m_annotationFrame;
    Gtk::Label m_info;
    Gtk::VScrollbar m_scroll;
    Gtk::TextView m_annotation;
    Gtk::Button m_help;
    Gtk::Button m_cancel;
    Gtk::Button m_ok;
    LXTextViewChanges m_annotationChanges;
};
