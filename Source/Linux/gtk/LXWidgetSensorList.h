#pragma once
// The sensor catalogue of a sensor-setup window: one row per sensor the window hands in, with the
// sensor's picture and a title of a few short lines, each row draggable onto a channel button of
// the list's kind (analog or digital). A drag carries the row's sensor ID name as UTF-8 text, to
// this program only. The list shows no state of the channels.
//
// GUI thread only.

#include <gdkmm/dragcontext.h>
#include <gdkmm/pixbuf.h>
#include <gtkmm/liststore.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/selectiondata.h>
#include <gtkmm/treeview.h>

#include <string>
#include <vector>

struct SSensorRecord;

// The columns of the list's store.
class SensorListModelColumns : public Gtk::TreeModelColumnRecord {
public:
    SensorListModelColumns() {
        add(m_picture);
        add(m_title);
        add(m_sensorIDName);
    }
    Gtk::TreeModelColumn<Glib::RefPtr<Gdk::Pixbuf>> m_picture;
    Gtk::TreeModelColumn<Glib::ustring> m_title;
    Gtk::TreeModelColumn<Glib::ustring> m_sensorIDName;
};

class LXWidgetSensorList : public Gtk::ScrolledWindow {
public:
    LXWidgetSensorList();
    ~LXWidgetSensorList() override;
    LXWidgetSensorList(const LXWidgetSensorList&) = delete;
    LXWidgetSensorList& operator=(const LXWidgetSensorList&) = delete;

    // Replaces the rows with one per record, in that order, and makes every row a drag source of
    // the kind the flag names. The title is taken and not shown.
    void InitWithSensorList(const std::vector<SSensorRecord>& records, const std::wstring& title,
                            bool analog);
    // The drag-data handler: the selected row's sensor ID name; nothing without a selected row.
    void OnDragDataGet(const Glib::RefPtr<Gdk::DragContext>& context, Gtk::SelectionData& selection,
                       guint info, guint time);

    bool IsAnalog() const { return m_analog; }
    Gtk::TreeView& GetView() { return m_view; }
    Glib::RefPtr<Gtk::ListStore> GetStore() const { return m_store; }
    const SensorListModelColumns& GetColumns() const { return m_columns; }

    // The title of a row: the local name broken into lines of about 14 characters at blanks, then a
    // line break (a blank after two or more breaks) and the product text.
    static std::wstring MakeTitle(const std::wstring& localName, const std::wstring& product);

private:
    bool m_analog = true;
    Glib::RefPtr<Gtk::ListStore> m_store;
    Gtk::TreeView m_view;
    SensorListModelColumns m_columns;
    sigc::connection fDragDataGet;
};
