#pragma once
// The tree with which dialogs let the user tick data sets and columns: a row with a check box and the
// name of each visible data set of a list, its columns as child rows, each row holding its object's
// id. A press of the left button on a row flips its tick; expanding or collapsing a data-set row flips
// that row's tick too, so that a click on its expander (a press and an expansion) leaves it as it was.
// Rows can be dragged into another order. The selection mode tells the control calls what a selection
// answers: 0 the data sets only, 1 the other objects (columns) only, any other value all.
//
// GUI thread only.

#include <gtkmm/scrolledwindow.h>
#include <gtkmm/treestore.h>
#include <gtkmm/treeview.h>

#include <cstdint>
#include <functional>
#include <vector>

class LXWidgetTree : public Gtk::ScrolledWindow {
public:
    LXWidgetTree();

    // One row per visible data set shown in the data browser, with a child row per column, none ticked. A
    // list with an id that names no data set is traced and leaves the tree as it was.
    void SetDatSetIDs(const std::vector<uint32_t>& dataSetIDs);
    // Expands the data-set rows with those ids; their ticks stay as they are.
    void ExpandIDs(const std::vector<uint32_t>& ids);
    // Ticks every row whose id is in the list; never unticks.
    void SelectIDs(const std::vector<uint32_t>& ids);
    // Ticks exactly the rows whose id is in the list, unticking every other row.
    void SetSelectedIDs(const std::vector<uint32_t>& ids);
    // The object ids of the ticked rows, data sets and columns, in row order.
    std::vector<uint32_t> GetSelectedIDs() const;
    // From now on a row's tick shows whether the view has the row selected, and nothing else flips
    // it: the view's own selection (a click, Shift and Ctrl clicks, the keyboard) is the one state,
    // and the calls above that tick rows select them (rows inside a collapsed data set cannot be).
    // The data browser's window, whose ticks are its selection, asks for this.
    void TicksFollowSelection();

    // A press of button 1 over a row of the view flips its tick; answers false, so that the view goes
    // on with its own handling (selection, expansion). A press of button 3 in the view, or the
    // keyboard's menu key, asks for the context menu when the owner has set m_onContextMenu (with the
    // button, 0 from the keyboard, and the event's time); the view then does nothing more with it.
    bool on_event(GdkEvent* event) override;
    std::function<void(guint button, guint32 time)> m_onContextMenu;
    // The focus given to the tree goes to its view (the scrolled window itself takes none).
    void on_grab_focus() override;
    void OnRowExpandedOrCollapsed(const Gtk::TreeModel::iterator& row, const Gtk::TreeModel::Path& path);

    int32_t m_selectionMode = 2;

private:
    struct SColumns : public Gtk::TreeModelColumnRecord {
        SColumns() {
            add(ticked);
            add(title);
            add(objectID);
        }
        Gtk::TreeModelColumn<bool> ticked;
        Gtk::TreeModelColumn<Glib::ustring> title;
        Gtk::TreeModelColumn<unsigned int> objectID;
    };
    // Calls the function for every row, parents before their children.
    template <class TFunction> void ForEachRow(TFunction function) const;

    SColumns fColumns;
    Glib::RefPtr<Gtk::TreeStore> fStore;
    Gtk::TreeView fView;
    // Set while ExpandIDs expands rows: those expansions are not the user's.
    bool fExpandingForCaller = false;
    // TicksFollowSelection was asked for.
    bool fTicksFollowSelection = false;
};
