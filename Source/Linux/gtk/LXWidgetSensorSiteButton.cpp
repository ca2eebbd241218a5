// The channel button of a sensor-setup window: its picture, its sensor menu and the sensors dropped
// on it.
#include "Linux/gtk/LXWidgetSensorSiteButton.h"

#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXSensorListRows.h"
#include "Linux/gtk/LXShellUtils.h"
#include "app/GApplicationBrain.h"
#include "app/GKDXInterface.h"
#include "app/GPopupMenuText.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "dialogs/sensors/GChannelSensorMenu.h"

#include <glibmm/error.h>
#include <gtk/gtk.h>
#include <gtkmm/menu.h>

#include <algorithm>

// The sensor list offers its rows under these same constants, so a row of one kind is no match for
// a button of the other. A change here reaches both sides.
const char* const LXWidgetSensorSiteButton::kAnalogTarget = "KRX_Analog_Sensor_Drag_Source";
const char* const LXWidgetSensorSiteButton::kDigitalTarget = "KRX_Digital_Sensor_Drag_Source";

int32_t LXWidgetSensorSiteButton::sMargin = -1;

namespace {
// Longer drag data is no sensor ID name.
constexpr int kMaxDroppedNameBytes = 256;

// The picture of the file, or none when it is missing or no picture.
Glib::RefPtr<Gdk::Pixbuf> LoadPicture(const std::wstring& path) {
    // Nothing is traced here because the callers differ: UpdateSensorDisplay reports a missing
    // sensor picture, but simply leaves out a missing arrow.
    try {
        return Gdk::Pixbuf::create_from_file(WideToUTF8String(path));
    } catch (const Glib::Error&) {
        return Glib::RefPtr<Gdk::Pixbuf>();
    }
}
} // namespace

LXWidgetSensorSiteButton::LXWidgetSensorSiteButton() {
    // The button shows this member image for its whole life; UpdateSensorDisplay changes only what
    // the image holds.
    set_image(m_picture);
}

LXWidgetSensorSiteButton::~LXWidgetSensorSiteButton() = default;

void LXWidgetSensorSiteButton::EnableSensorDrop(bool analog) {
    // The name is kept as well as registered, since OnDragDataReceived checks the target of the
    // arriving data against it.
    fDropTarget = analog ? kAnalogTarget : kDigitalTarget;
    // Sensors come from this program's own lists only: another program's text would become a
    // sensor name.
    std::vector<Gtk::TargetEntry> targets{Gtk::TargetEntry(fDropTarget, Gtk::TARGET_SAME_APP, 0)};
    drag_dest_set(targets, Gtk::DEST_DEFAULT_ALL, Gdk::ACTION_COPY);
}

void LXWidgetSensorSiteButton::OnClicked() {
    ShowSensorMenu();
}

Gtk::Menu* LXWidgetSensorSiteButton::ShowSensorMenu() {
    GKDXBrain* brain = GetKDXBrain(false);
    if (brain == nullptr || brain->GetSourceByID(m_sourceID) == nullptr)
        return nullptr;
    std::vector<bool> enabled, checked;
    // The entries go into a member because OnSensorChooser needs them after this method has
    // returned. The enabled and checked states serve only the popup, so they stay local.
    GChannelSensorMenu::GetCalibrationMenuForChannel(m_sourceID, m_channel, &m_channelMenuEntries, &enabled,
                                                     &checked);
    // The groups are what the menu shows; the ID names are the list OnSensorNames later indexes.
    // Both are filled by one call and must stay in step.
    GPopupMenuText::GetSensorChoices(m_sourceID, m_channel, &m_chooserGroups, &m_chooserSensorIDNames);
    if (m_channelMenuEntries.empty() || gMenuManager == nullptr)
        return nullptr;
    return gMenuManager->PopupSensorMenu(this, m_channelMenuEntries, m_chooserGroups, enabled, checked);
}

void LXWidgetSensorSiteButton::OnSensorChooser(int32_t position) {
    // The position counts in the entries of the last showing. Before any showing the list is
    // empty, so every position is refused. With 5 entries, 0 to 4 pass. The sign is tested before
    // the cast to an unsigned type.
    if (position < 0 || static_cast<size_t>(position) >= m_channelMenuEntries.size()) {
        GTRACE(L"Sensor menu: no channel-menu entry of that number");
        return;
    }
    GChannelSensorMenu::DoActionFromCalibrationMenu(m_sourceID, m_channel, m_channelMenuEntries, position);
}

void LXWidgetSensorSiteButton::OnSensorNames(int32_t sensor) {
    if (sensor < 0 || static_cast<size_t>(sensor) >= m_chooserSensorIDNames.size()) {
        GTRACE(L"Sensor menu: no sensor of that number");
        return;
    }
    // The name goes to the same call a drop ends in, without the sensor map test made there, as it
    // comes from the menu's own list and not from drag data.
    GKDXInterface::DragSensorToChannel(m_sourceID, m_channel,
                                       m_chooserSensorIDNames[static_cast<size_t>(sensor)]);
}

void LXWidgetSensorSiteButton::OnDragDataReceived(const Glib::RefPtr<Gdk::DragContext>& context, int /*x*/,
                                                  int /*y*/, const Gtk::SelectionData& selection,
                                                  guint /*info*/, guint time) {
    std::wstring name;
    // The checks run in stages, each one able only to turn accepted off. A refusal does not return
    // early, so the trace and the end of the drag below are still reached.
    bool accepted =
        !fDropTarget.empty() && selection.gobj() != nullptr && selection.get_target() == fDropTarget;
    // Drags stay inside one window.
    if (accepted && context) {
        // GTK gives no source widget for a drag from another program. The top-level windows are
        // compared because a list in a second setup window offers the same target name.
        GtkWidget* source = gtk_drag_get_source_widget(context->gobj());
        accepted = source != nullptr &&
                   gtk_widget_get_toplevel(source) == gtk_widget_get_toplevel(GTK_WIDGET(gobj()));
    }
    if (accepted) {
        const int length = selection.get_length();
        // GTK reports a negative length when no data came, and the lower bound catches that too.
        // Size and format are tested before the bytes are turned into text.
        accepted = length > 0 && length <= kMaxDroppedNameBytes && selection.get_format() == 8;
    }
    if (accepted) {
        name = UTF8ToWideString(selection.get_data_as_string());
        accepted = IsSensorMapIDName(name);
    }
    if (accepted) {
        GKDXInterface::DragSensorToChannel(m_sourceID, m_channel, name);
        // The new sensor's picture shows at once, without waiting for the next refresh.
        UpdateSensorDisplay();
    } else {
        GTRACE(L"Sensor drop refused on channel " + std::to_wstring(m_channel) +
               L": not a sensor of this channel kind from this window");
    }
    if (context)
        context->drag_finish(false, false, time);
}

int32_t LXWidgetSensorSiteButton::GetMargin() {
    // A negative value means not read yet. The clamp keeps the stored number at 0 or more, so one
    // read is enough, and it comes before the cast because a double outside the integer range has
    // no defined conversion.
    if (sMargin < 0) {
        const double read = GetStringNumberByKey(L"IDSX_LINUX_SENSORSITE_BITMAP_OFFSET", 12);
        sMargin = static_cast<int32_t>(std::clamp(read, 0.0, 1000.0));
    }
    return sMargin;
}

void LXWidgetSensorSiteButton::OverrideMargin(int32_t margin) {
    // The value is taken without the clamp. A negative one, such as -1, makes the next GetMargin
    // read the resource again.
    sMargin = margin;
}

void LXWidgetSensorSiteButton::UpdateSensorDisplay() {
    if (GetApplicationBrain() != nullptr)
        if (GKDXBrain* brain = GetKDXBrain(false)) {
            // A channel without a sensor gives an empty name. When there is no brain to ask, the
            // name from the last call stays.
            GKDXSensor* sensor = brain->GetSensorForChannelIndex(m_sourceID, m_channel);
            m_sensorIDName = sensor != nullptr ? sensor->GetSensorIDName() : std::wstring();
        }
    const std::wstring folder = OSGetIconsFolder();
    // A sensor without a picture of its own shows the empty socket's, as an empty channel does.
    const std::wstring path = SensorPicturePath(m_sensorIDName);
    int width = 0, height = 0;
    get_size_request(width, height);
    const int32_t margin = GetMargin();
    // The refresh runs on every live reading: an unchanged picture is not made again.
    if (fShown && path == fShownPath && width == fShownWidth && height == fShownHeight &&
        margin == fShownMargin)
        return;
    // This stays false until the new picture is set, so every early return below leaves the next
    // call to try again instead of matching the old key.
    fShown = false;
    const Glib::RefPtr<Gdk::Pixbuf> picture = LoadPicture(path);
    if (!picture) {
        GTRACE(L"Trying to open nonexistant sensor bitmap " + path);
        m_picture.clear();
        return;
    }
    // A size request of 60 by 50 with a margin of 12 leaves 48 by 38. GTK reports -1 for a size
    // that was not requested, which comes out negative here and ends in the branch below.
    const int fittedWidth = width - margin, fittedHeight = height - margin;
    if (fittedWidth <= 0 || fittedHeight <= 0) {
        // No room for a picture inside the margin.
        m_picture.clear();
        return;
    }
    // Width and height are scaled separately, so the picture fills the space and may change its
    // proportions. The result is a new pixbuf, which the arrow can be drawn into.
    const Glib::RefPtr<Gdk::Pixbuf> scaled =
        picture->scale_simple(fittedWidth, fittedHeight, Gdk::INTERP_BILINEAR);
    if (!scaled) {
        m_picture.clear();
        return;
    }
    if (const Glib::RefPtr<Gdk::Pixbuf> arrow = LoadPicture(folder + L"downarrow.png")) {
        // The arrow's lower right corner on the picture's, clipped to the picture.
        const int offsetX = fittedWidth - arrow->get_width(), offsetY = fittedHeight - arrow->get_height();
        const int left = std::max(0, offsetX), top = std::max(0, offsetY);
        // The area drawn must lie inside the picture, while the offsets may be negative. On a 48
        // wide picture a 10 wide arrow has offset 38 and covers 10 columns; a 60 wide arrow has
        // offset -12, starts at 0 and loses its left 12 columns.
        arrow->composite(scaled, left, top, fittedWidth - left, fittedHeight - top, offsetX, offsetY, 1.0,
                         1.0, Gdk::INTERP_NEAREST, 255);
    }
    m_picture.set(scaled);
    fShown = true;
    // The key holds the full size request and the margin, the same values the test at the top
    // compares, not the fitted size.
    fShownPath = path;
    fShownWidth = width;
    fShownHeight = height;
    fShownMargin = margin;
}
