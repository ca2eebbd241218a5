#pragma once
// A tree of data sets with their columns as child rows, each row holding its object's id. Several
// rows may be selected. The selection mode tells the control calls what a selection answers: 0 the
// data sets only, 1 the other objects (columns) only, any other value all.

#include <gtkmm/treestore.h>
#include <gtkmm/treeview.h>

#include <cstdint>
#include <vector>

class LXWidgetTree : public Gtk::TreeView {
public:
    LXWidgetTree();

    // One row per visible data set with a child row per column. A list with an id that names no data
    // set is traced and leaves the tree as it was.
    void SetDatSetIDs(const std::vector<uint32_t>& dataSetIDs);
    void ExpandIDs(const std::vector<uint32_t>& ids);
    void SelectIDs(const std::vector<uint32_t>& ids);
    // The object ids of the selected rows, data sets and columns, in row order.
    std::vector<uint32_t> GetSelectedIDs() const;

    int32_t m_selectionMode = 2;

private:
    struct SColumns : public Gtk::TreeModelColumnRecord {
        SColumns() {
            add(name);
            add(objectID);
        }
        Gtk::TreeModelColumn<Glib::ustring> name;
        Gtk::TreeModelColumn<unsigned int> objectID;
    };
    // Calls the function for every row, parents before their children.
    template <class TFunction> void ForEachRow(TFunction function) const;

    SColumns fColumns;
    Glib::RefPtr<Gtk::TreeStore> fStore;
};
