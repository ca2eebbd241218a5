// The web map export window: its layout, its three radio groups and its relays.
#include "Linux/gtk/dialogs/devices/LXLaunchGoogleMapsDlg.h"

#include "collect/gps/SGoogleMapsSettings.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <gdkmm/pixbuf.h>
#include <glibmm/error.h>
#include <gtkmm/radiobutton.h>

#include <string>

namespace {
using D = GLaunchGoogleMapsDlg;
// The picture of a coloured track line.
constexpr int32_t kLinePictureID = 2055;
} // namespace

LXLaunchGoogleMapsDlg::LXLaunchGoogleMapsDlg(SGoogleMapsSettings& settings) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_LAUNCH_GOOGLE_MAPS");
    AddLabel(m_fixed, m_latitudeCaption, 0, L"IDC_STATICIDD_LAUNCH_GOOGLE_MAPS235", Gtk::JUSTIFY_RIGHT);
    AddFixedHeight(m_fixed, m_latitude, D::kLatitudePopup, L"IDC_GOOGLE_MAPS_LATITUDE");
    AddLabel(m_fixed, m_longitudeCaption, 0, L"IDC_STATICIDD_LAUNCH_GOOGLE_MAPS236", Gtk::JUSTIFY_RIGHT);
    AddFixedHeight(m_fixed, m_longitude, D::kLongitudePopup, L"IDC_GOOGLE_MAPS_LONGITUDE");
    AddFrame(m_fixed, m_lineFrame, L"IDC_STATIC_GROUPIDD_LAUNCH_GOOGLE_MAPS123");
    AddButton(m_fixed, m_drawLine, D::kDrawLineCheck, L"IDC_GOOGLE_MAPS_DRAW_LINE_CB");
    AddColorPair(m_fixed, m_lineColorSwatch, D::kLineColorSwatch, L"IDC_GOOGLE_MAPS_DRAW_LINE_COLOR_PICKER",
                 m_lineColorCombo, D::kLineColorPopup, L"IDC_GOOGLE_MAPS_DRAW_LINE_COLOR_COMBO");
    AddLabel(m_fixed, m_lineColumnCaption, D::kLineColumnText, L"IDC_GOOGLE_MAPS_DRAW_LINE_COLUMN_TEXT",
             Gtk::JUSTIFY_RIGHT);
    AddFixedHeight(m_fixed, m_lineColumn, D::kLineColumnPopup, L"IDC_GOOGLE_MAPS_DRAW_LINE_COLUMN_COMBO");
    AddButton(m_fixed, m_smooth, D::kSmoothCheck, L"IDC_GOOGLE_MAPS_DRAW_LINE_SMOOTH_CB");
    AddLabel(m_fixed, m_minimumCaption, D::kMinimumText, L"IDC_GOOGLE_MAPS_DRAW_LINE_MIN_TEXT",
             Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_minimum, D::kMinimumEdit, L"IDC_GOOGLE_MAPS_DRAW_LINE_MIN");
    AddLabel(m_fixed, m_maximumCaption, D::kMaximumText, L"IDC_GOOGLE_MAPS_DRAW_LINE_MAX_TEXT",
             Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_maximum, D::kMaximumEdit, L"IDC_GOOGLE_MAPS_DRAW_LINE_MAX");

    // The picture of a coloured track line takes its own size; without a readable file its place
    // stays empty.
    const std::string picture =
        WideToUTF8String(OSGetIconsFolder() + L"/" + L"res/google_maps_draw_line.bmp");
    try {
        Glib::RefPtr<Gdk::Pixbuf> pixels = Gdk::Pixbuf::create_from_file(picture);
        m_linePicture.set(pixels);
        m_linePicture.set_size_request(pixels->get_width(), pixels->get_height());
    } catch (const Glib::Error&) {
        GTRACE(L"The track-line picture could not be read: " + UTF8ToWideString(picture));
        m_linePicture.set_size_request(0, 0);
    }
    const int32_t pictureY = LayoutNumber(LayoutKey(L"IDC_GOOGLE_MAPS_DRAW_LINES_BITMAP", L"_Y"));
    const int32_t pictureX = LayoutNumber(LayoutKey(L"IDC_GOOGLE_MAPS_DRAW_LINES_BITMAP", L"_X"));
    m_fixed.put(m_linePicture, pictureX, pictureY);
    AddControl(kLinePictureID, &m_linePicture);

    AddFrame(m_fixed, m_keyFrame, L"IDC_GOOGLE_MAPS_KEY_GROUP");
    AddLabel(m_fixed, m_keyCaption, D::kMapKeyText, L"IDC_GOOGLE_MAPS_KEY_TEXT", Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_key, D::kMapKeyEdit, L"IDC_GOOGLE_MAPS_KEY");
    // Far above a key's length, so that a text too long is refused by OK rather than cut short.
    m_key.set_max_length(static_cast<int>(kMaxMapKeyLength) * 16);
    AddLabel(m_fixed, m_keyHint, D::kMapKeyHint, L"IDC_GOOGLE_MAPS_KEY_HINT");

    AddFrame(m_fixed, m_markerFrame, L"IDC_STATIC_GROUPIDD_LAUNCH_GOOGLE_MAPS124");
    AddButton(m_fixed, m_markers, D::kMarkersCheck, L"IDC_GOOGLE_MAPS_MARKERS_CB");
    AddLabel(m_fixed, m_markerOptionsCaption, D::kDisplayText, L"IDC_GOOGLE_MAPS_DISPLAY_TEXT",
             Gtk::JUSTIFY_RIGHT);
    AddFixedHeight(m_fixed, m_markerOptions, D::kMarkerOptionsPopup,
                   L"IDC_GOOGLE_MAPS_MARKER_DISPLAY_OPTIONS");
    AddLabel(m_fixed, m_valueColumnCaption, D::kValueColumnText, L"IDC_GOOGLE_MAPS_MARKER_COLUMN_TEXT");
    AddFixedHeight(m_fixed, m_valueColumn, D::kValueColumnPopup, L"IDC_GOOGLE_MAPS_MARKER_VALUE_COLUMN");
    AddButton(m_fixed, m_openAnnotations, D::kOpenAnnotationsCheck, L"IDC_GOOGLE_MAPS_OPEN_ANNOTATIONS");
    AddFrame(m_fixed, m_annotationFrame, L"IDC_GOOGLE_MAPS_ANNOTATION_GROUP");
    AddControl(D::kAnnotationGroup, &m_annotationFrame);
    AddLabel(m_fixed, m_info, D::kInfoText, L"IDC_GOOGLE_MAPS_INFO_TEXT");
    AddSized(m_fixed, m_scroll, D::kScrollBar, L"IDC_GOOGLE_MAPS_SCROLL");
    AddSized(m_fixed, m_annotation, D::kAnnotation, L"IDC_GOOGLE_MAPS_ANNOTATION");
    m_annotation.set_wrap_mode(Gtk::WRAP_WORD_CHAR);
    AddOwnActionButtons(
        m_help, m_cancel, m_ok, [this] { OnHelpButton(); }, [this] { OnOKButton(); });

    using Self = LXLaunchGoogleMapsDlg;
    const int32_t colorMode = NewRadioGroup();
    Gtk::RadioButton& single =
        AddRadio(m_fixed, colorMode, D::kSingleColorRadio, L"IDC_GOOGLE_MAPS_DRAW_LINE_SINGLE_COLOR_RB");
    Gtk::RadioButton& byColumn =
        AddRadio(m_fixed, colorMode, D::kLineColumnRadio, L"IDC_GOOGLE_MAPS_DRAW_LINE_DATA_COLUMN_RB");
    const int32_t range = NewRadioGroup();
    Gtk::RadioButton& autoScale =
        AddRadio(m_fixed, range, D::kAutoScaleRadio, L"IDC_GOOGLE_MAPS_DRAW_LINE_AUTOSCALE_RB");
    Gtk::RadioButton& manualScale =
        AddRadio(m_fixed, range, D::kManualScaleRadio, L"IDC_GOOGLE_MAPS_DRAW_LINE_MANUALSCALE_RB");
    const int32_t points = NewRadioGroup();
    Gtk::RadioButton* rows[kPointRows];
    for (int32_t row = 0; row < kPointRows; ++row)
        rows[row] = &AddRadio(m_fixed, points, D::kFirstPointRow + row,
                              L"IDC_GOOGLE_MAPS_POINT" + std::to_wstring(row));

    // After each widget's own handling; the scroll bar's before GTK's, as it replaces GTK's move.
    m_latitude.signal_changed().connect(sigc::mem_fun(*this, &Self::OnLatitudeChanged), true);
    m_longitude.signal_changed().connect(sigc::mem_fun(*this, &Self::OnLongitudeChanged), true);
    m_drawLine.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnDrawLineClicked), true);
    m_lineColorSwatch.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnLineColorButton), true);
    m_lineColorCombo.signal_changed().connect(sigc::mem_fun(*this, &Self::OnLineColorComboChanged), true);
    m_lineColumn.signal_changed().connect(sigc::mem_fun(*this, &Self::OnLineColumnChanged), true);
    m_smooth.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnSmoothClicked), true);
    m_markers.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnMarkersClicked), true);
    m_markerOptions.signal_changed().connect(sigc::mem_fun(*this, &Self::OnMarkerOptionsChanged), true);
    m_scroll.signal_change_value().connect(sigc::mem_fun(*this, &Self::OnPointScrollChangeValue), false);
    m_annotationChanges.Follow(m_annotation, sigc::mem_fun(*this, &Self::OnAnnotationChanged), true);
    single.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnSingleColorClicked), true);
    byColumn.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnDataColumnColorClicked), true);
    autoScale.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnAutoScaleClicked), true);
    manualScale.signal_clicked().connect(sigc::mem_fun(*this, &Self::OnManualScaleClicked), true);
    for (int32_t row = 0; row < kPointRows; ++row)
        rows[row]->signal_clicked().connect([this, row] { OnPointRowClicked(row); }, true);

    set_has_separator(false);
    show_all_children();
    m_logic.Initialize(GetHandle(), &settings);
}

void LXLaunchGoogleMapsDlg::OnLatitudeChanged() {
    if (IsSuppressingEvents())
        return;
    m_logic.ResetControls();
    m_logic.UpdateLineRange();
}

void LXLaunchGoogleMapsDlg::OnLongitudeChanged() {
    if (IsSuppressingEvents())
        return;
    m_logic.ResetControls();
    m_logic.UpdateLineRange();
}

void LXLaunchGoogleMapsDlg::OnDrawLineClicked() {
    if (!IsSuppressingEvents())
        m_logic.UpdateControls();
}

void LXLaunchGoogleMapsDlg::OnLineColorButton() {
    if (!IsSuppressingEvents())
        m_logic.OnLineColorSwatch();
}

void LXLaunchGoogleMapsDlg::OnLineColorComboChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnLineColorPopup();
}

void LXLaunchGoogleMapsDlg::OnLineColumnChanged() {
    if (!IsSuppressingEvents())
        m_logic.UpdateLineRange();
}

void LXLaunchGoogleMapsDlg::OnSmoothClicked() {
    if (!IsSuppressingEvents())
        m_logic.UpdateLineRange();
}

void LXLaunchGoogleMapsDlg::OnMarkersClicked() {
    if (!IsSuppressingEvents())
        m_logic.UpdateControls();
}

void LXLaunchGoogleMapsDlg::OnMarkerOptionsChanged() {
    if (!IsSuppressingEvents())
        m_logic.OnMarkerOptions();
}

bool LXLaunchGoogleMapsDlg::OnPointScrollChangeValue(Gtk::ScrollType kind, double value) {
    LXDialog::OnScroll(&m_scroll, kind, value);
    if (!IsSuppressingEvents())
        m_logic.OnScroll();
    return true;
}

void LXLaunchGoogleMapsDlg::OnAnnotationChanged() {
    if (!IsSuppressingEvents())
        m_logic.StoreAnnotation();
}

void LXLaunchGoogleMapsDlg::OnHelpButton() {
    OSDisplayHTMLHelpPage(D::kHelpTopic);
}

void LXLaunchGoogleMapsDlg::OnOKButton() {
    if (m_logic.OnOK())
        response(Gtk::RESPONSE_OK);
}

void LXLaunchGoogleMapsDlg::OnSingleColorClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnSingleColor(true);
}

void LXLaunchGoogleMapsDlg::OnDataColumnColorClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnSingleColor(false);
}

void LXLaunchGoogleMapsDlg::OnAutoScaleClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnAutoScale();
}

void LXLaunchGoogleMapsDlg::OnManualScaleClicked() {
    if (!IsSuppressingEvents())
        m_logic.OnManualScale();
}

void LXLaunchGoogleMapsDlg::OnPointRowClicked(int32_t row) {
    if (!IsSuppressingEvents())
        m_logic.OnPointRow(row);
}
