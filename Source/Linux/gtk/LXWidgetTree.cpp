// The column tree: its rows, their ticks by object id, and the presses and expansions that flip them.
#include "Linux/gtk/LXWidgetTree.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <gtkmm/cellrenderertoggle.h>

#include <algorithm>
#include <string>

namespace {
bool Contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

// fColumns is declared before fStore, so the column record is complete when the store is created
// from it. Swapping the two members would break this.
LXWidgetTree::LXWidgetTree() : fStore(Gtk::TreeStore::create(fColumns)) {
    set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    add(fView);
    fView.set_model(fStore);
    fView.set_reorderable(true);
    fView.get_selection()->set_mode(Gtk::SELECTION_MULTIPLE);
    fView.set_headers_visible(false);
    fView.signal_row_expanded().connect(sigc::mem_fun(*this, &LXWidgetTree::OnRowExpandedOrCollapsed), true);
    fView.signal_row_collapsed().connect(sigc::mem_fun(*this, &LXWidgetTree::OnRowExpandedOrCollapsed), true);
    // Presses on rows go to the view, not to this scrolled window, so the view's events are bound
    // to the same handler.
    fView.signal_event().connect(sigc::mem_fun(*this, &LXWidgetTree::on_event), true);
    fView.signal_popup_menu().connect([this] {
        // Without an owner's handler the key is left unhandled, so that GTK can go on with it.
        if (!m_onContextMenu)
            return false;
        m_onContextMenu(0, gtk_get_current_event_time());
        return true;
    });
}

// The walk follows the present order of the store, so rows the user has dragged are met where they
// now stand. GetSelectedIDs gets its order from this.
template <class TFunction> void LXWidgetTree::ForEachRow(TFunction function) const {
    for (const Gtk::TreeRow& set : fStore->children()) {
        function(set);
        for (const Gtk::TreeRow& column : set.children())
            function(column);
    }
}

void LXWidgetTree::SetDatSetIDs(const std::vector<uint32_t>& dataSetIDs) {
    // A list naming anything but data sets is the caller's mistake: the tree keeps what it shows.
    for (uint32_t setID : dataSetIDs) {
        // The whole list is checked before anything is removed, so one bad id late in the list
        // cannot leave the tree half filled.
        if (!dynamic_cast<GDataSet*>(GetObjectByID(setID))) {
            GTRACE(L"The column tree was not refilled: object " + std::to_wstring(setID) +
                   L" is no data set.");
            return;
        }
    }
    // The view columns are appended again at the end; left in place, they would double at each
    // refill.
    fView.remove_all_columns();
    fStore->clear();
    for (uint32_t setID : dataSetIDs) {
        // The result needs no null test, as the loop above has just found every id to be a data
        // set.
        auto* set = dynamic_cast<GDataSet*>(GetObjectByID(setID));
        // A set kept out of the data browser (the curve-fit models') is the program's own.
        if (!set->IsVisible() || !set->m_bShowInDataBrowser)
            continue;
        Gtk::TreeRow setRow = *fStore->append();
        setRow[fColumns.ticked] = false;
        setRow[fColumns.title] = WideToUTF8String(set->GetName());
        setRow[fColumns.objectID] = setID;
        for (uint32_t columnID : set->GetColumnIDs(true)) {
            GColumn* column = set->GetColumn(columnID);
            if (!column)
                continue;
            Gtk::TreeRow columnRow = *fStore->append(setRow.children());
            columnRow[fColumns.ticked] = false;
            columnRow[fColumns.title] = WideToUTF8String(column->GetName());
            columnRow[fColumns.objectID] = columnID;
        }
    }
    // The check box is flipped by the press handler, not by GTK.
    fView.append_column("", fColumns.ticked);
    // The tick column was appended first, right after all columns were removed, so its renderer is
    // at index 0. Adding another column before it would need this number changed.
    if (auto* toggle = dynamic_cast<Gtk::CellRendererToggle*>(fView.get_column_cell_renderer(0)))
        toggle->set_activatable(false);
    fView.append_column("", fColumns.title);
}

void LXWidgetTree::ExpandIDs(const std::vector<uint32_t>& ids) {
    // The view sends its expanded signal from within expand_row, so the flag has to cover the
    // loop. Without it OnRowExpandedOrCollapsed would flip the tick of each row opened here.
    fExpandingForCaller = true;
    for (const Gtk::TreeRow& set : fStore->children())
        if (Contains(ids, set[fColumns.objectID]))
            fView.expand_row(fStore->get_path(set), false);
    fExpandingForCaller = false;
}

void LXWidgetTree::SelectIDs(const std::vector<uint32_t>& ids) {
    const Glib::RefPtr<Gtk::TreeSelection> selection = fView.get_selection();
    ForEachRow([&](Gtk::TreeRow row) {
        if (!Contains(ids, row[fColumns.objectID]))
            return;
        // When ticks follow the selection, only the selection is changed here; its changed signal
        // then sets the ticks. A tick written directly would be lost at the next selection change.
        if (fTicksFollowSelection)
            selection->select(row);
        else
            row[fColumns.ticked] = true;
    });
}

void LXWidgetTree::SetSelectedIDs(const std::vector<uint32_t>& ids) {
    if (fTicksFollowSelection) {
        // SelectIDs only adds rows, so the old selection is cleared first to get exactly the given
        // ids.
        fView.get_selection()->unselect_all();
        SelectIDs(ids);
        return;
    }
    ForEachRow([&](Gtk::TreeRow row) { row[fColumns.ticked] = Contains(ids, row[fColumns.objectID]); });
}

void LXWidgetTree::TicksFollowSelection() {
    // A second call would connect a second handler to the selection. Nothing here switches the
    // mode off again.
    if (fTicksFollowSelection)
        return;
    fTicksFollowSelection = true;
    const Glib::RefPtr<Gtk::TreeSelection> selection = fView.get_selection();
    selection->signal_changed().connect([this] {
        const Glib::RefPtr<Gtk::TreeSelection> selected = fView.get_selection();
        ForEachRow([&](Gtk::TreeRow row) {
            const bool ticked = selected->is_selected(row);
            const bool was = row[fColumns.ticked];
            // Each write to the store makes it report a changed row, so rows whose tick is already
            // right are left alone.
            if (was != ticked)
                row[fColumns.ticked] = ticked;
        });
    });
    // The signal comes only with the next change, so the ticks are matched once now. A row ticked
    // earlier but not selected loses its tick here.
    ForEachRow([&](Gtk::TreeRow row) { row[fColumns.ticked] = selection->is_selected(row); });
}

std::vector<uint32_t> LXWidgetTree::GetSelectedIDs() const {
    std::vector<uint32_t> ids;
    // This reads ticks in both modes, since they mirror the selection when they follow it.
    // m_selectionMode is not applied here.
    ForEachRow([&](const Gtk::TreeRow& row) {
        if (row[fColumns.ticked])
            ids.push_back(row[fColumns.objectID]);
    });
    return ids;
}

void LXWidgetTree::on_grab_focus() {
    fView.grab_focus();
}

bool LXWidgetTree::on_event(GdkEvent* event) {
    // This comes before the test for the selection mode, so the context menu works in both modes.
    // Returning true keeps the press from the view, which therefore does not change its selection.
    if (event != nullptr && event->type == GDK_BUTTON_PRESS && event->button.button == 3 && m_onContextMenu) {
        m_onContextMenu(event->button.button, event->button.time);
        return true;
    }
    // The view's own handling selects, and the selection ticks.
    if (fTicksFollowSelection)
        return false;
    // Only presses in the view's rows: their coordinates are those of its bin window.
    if (event == nullptr || event->type != GDK_BUTTON_PRESS || event->button.button != 1 ||
        !fView.get_bin_window() || event->button.window != fView.get_bin_window()->gobj())
        return false;
    Gtk::TreeModel::Path path;
    Gtk::TreeViewColumn* column = nullptr;
    int cellX = 0, cellY = 0;
    // The position is looked up in bin window coordinates, which the test above has made sure of.
    // A press below the last row finds no path and flips nothing. A double click arrives as two
    // plain presses and one double-press event; only the first two count, so the tick ends as it
    // began.
    if (fView.get_path_at_pos(static_cast<int>(event->button.x), static_cast<int>(event->button.y), path,
                              column, cellX, cellY)) {
        Gtk::TreeRow row = *fStore->get_iter(path);
        row[fColumns.ticked] = !row[fColumns.ticked];
    }
    // On the expander of an unticked data set, the press has ticked the row by now; the view then
    // expands it, and OnRowExpandedOrCollapsed unticks it again.
    return false;
}

void LXWidgetTree::OnRowExpandedOrCollapsed(const Gtk::TreeModel::iterator& iter,
                                            const Gtk::TreeModel::Path&) {
    if (fExpandingForCaller || fTicksFollowSelection)
        return;
    Gtk::TreeRow row = *iter;
    // The row holds only an id, so its object may be gone by now; the tick then stays as it is.
    const GStdObject* object = GetObjectByID(row[fColumns.objectID]);
    if (object != nullptr && object->GetType() == kTypeDataSet)
        row[fColumns.ticked] = !row[fColumns.ticked];
}
