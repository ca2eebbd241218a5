// The sensor catalogue list of a sensor-setup window: its rows, their titles and the drags of them.
#include "Linux/gtk/LXWidgetSensorList.h"

#include "Linux/gtk/LXSensorListRows.h"
#include "Linux/gtk/LXShellUtils.h"
#include "Linux/gtk/LXWidgetSensorSiteButton.h"
#include "core/GFileRef.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <glibmm/error.h>
#include <gtkmm/cellrendererpixbuf.h>
#include <gtkmm/cellrenderertext.h>
#include <gtkmm/treeselection.h>
#include <gtkmm/treeviewcolumn.h>

namespace {
// The picture of the file; an empty picture when it is no picture.
Glib::RefPtr<Gdk::Pixbuf> LoadRowPicture(const std::wstring& path) {
    // The loader throws when the file is missing as well as when it is no picture. Both end as an
    // empty picture, so the sensor keeps its row and title.
    try {
        return Gdk::Pixbuf::create_from_file(WideToUTF8String(path));
    } catch (const Glib::Error&) {
        GTRACE(L"Not a picture: " + path);
        return Glib::RefPtr<Gdk::Pixbuf>();
    }
}

} // namespace

LXWidgetSensorList::LXWidgetSensorList() {
    // The view is a member put inside this scrolled window, which gives it its scroll bars.
    add(m_view);
    set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    // The store takes its layout from m_columns, which is declared after m_store. It is made here
    // in the body, when the column record is already built; an initializer for m_store would run
    // too early.
    m_store = Gtk::ListStore::create(m_columns);
    m_view.set_model(m_store);
    m_view.set_headers_visible(false);
}

LXWidgetSensorList::~LXWidgetSensorList() {
    // The handler is bound to this object, so the connection ends before the members go.
    fDragDataGet.disconnect();
}

// "Dual Range Force Sensor" passes 14 characters at position 15, so the blank at 10 becomes the
// break and the next line starts at 11. The rest is 12 characters long and needs no break. With
// one break made, the product goes on a third line. A name without blanks is never broken.
std::wstring LXWidgetSensorList::MakeTitle(const std::wstring& localName, const std::wstring& product) {
    std::wstring title = localName;
    const long length = static_cast<long>(title.size());
    long lastBlank = -1, lineStart = 0;
    int32_t breaks = 0;
    for (long position = 0; position < length; ++position) {
        if (title[static_cast<size_t>(position)] == L' ')
            lastBlank = position;
        // The break stays at the last blank: a long last word raises the count at every further
        // character, which only decides how the product text follows.
        if (position - lineStart > 14 && lastBlank >= 0) {
            title[static_cast<size_t>(lastBlank)] = L'\n';
            lineStart = lastBlank + 1;
            ++breaks;
        }
    }
    title += breaks < 2 ? L'\n' : L' ';
    title += product;
    return title;
}

void LXWidgetSensorList::InitWithSensorList(const std::vector<SSensorRecord>& records,
                                            const std::wstring& /*title*/, bool analog) {
    m_analog = analog;
    // Rows go to this program's own channel buttons only.
    const std::vector<Gtk::TargetEntry> targets{Gtk::TargetEntry(
        analog ? LXWidgetSensorSiteButton::kAnalogTarget : LXWidgetSensorSiteButton::kDigitalTarget,
        Gtk::TARGET_SAME_APP, 0)};
    m_view.enable_model_drag_source(targets, Gdk::MODIFIER_MASK, Gdk::ACTION_COPY | Gdk::ACTION_MOVE);
    m_view.drag_source_set(targets, Gdk::MODIFIER_MASK, Gdk::ACTION_COPY);
    // A second call would otherwise add a second handler beside the first.
    fDragDataGet.disconnect();
    fDragDataGet =
        m_view.signal_drag_data_get().connect(sigc::mem_fun(*this, &LXWidgetSensorList::OnDragDataGet), true);

    // The view columns are appended again below, so without this a refill would show each of them
    // twice.
    m_view.remove_all_columns();
    m_store->clear();
    for (const SSensorListRow& record : ReadSensorListRows(records)) {
        const Gtk::TreeModel::Row row = *m_store->append();
        row[m_columns.m_picture] = LoadRowPicture(SensorPicturePath(record.m_IDName));
        row[m_columns.m_title] = WideToUTF8String(MakeTitle(record.m_LocalName, record.m_Product));
        // No view column shows this value; it is there for OnDragDataGet, which needs the ID name
        // and not the title.
        row[m_columns.m_sensorIDName] = WideToUTF8String(record.m_IDName);
    }
    // The view owns managed columns, and each column its renderer, so nothing here is deleted by
    // hand.
    auto* pictureColumn = Gtk::manage(new Gtk::TreeViewColumn(""));
    auto* pictureRenderer = Gtk::manage(new Gtk::CellRendererPixbuf);
    pictureColumn->pack_start(*pictureRenderer, false);
    pictureColumn->add_attribute(pictureRenderer->property_pixbuf(), m_columns.m_picture);
    m_view.append_column(*pictureColumn);
    auto* titleColumn = Gtk::manage(new Gtk::TreeViewColumn(""));
    auto* titleRenderer = Gtk::manage(new Gtk::CellRendererText);
    titleRenderer->property_editable() = false;
    titleColumn->pack_start(*titleRenderer, true);
    titleColumn->add_attribute(titleRenderer->property_text(), m_columns.m_title);
    m_view.append_column(*titleColumn);
    show_all_children();
}

void LXWidgetSensorList::OnDragDataGet(const Glib::RefPtr<Gdk::DragContext>& /*context*/,
                                       Gtk::SelectionData& selection, guint /*info*/, guint /*time*/) {
    const Gtk::TreeModel::iterator selected = m_view.get_selection()->get_selected();
    // Without a selected row there is no sensor to send.
    if (!selected)
        return;
    const Glib::ustring name = (*selected)[m_columns.m_sensorIDName];
    // The answer carries the requested target, which the button compares with its own drop target.
    // Format 8 means plain bytes, and the length is in bytes, not characters: a name with one
    // two-byte letter is a byte longer than its character count. No terminator is sent.
    selection.set(selection.get_target(), 8, reinterpret_cast<const guint8*>(name.data()),
                  static_cast<int>(name.bytes()));
}
