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

LXWidgetTree::LXWidgetTree() : m_store(Gtk::TreeStore::create(m_columns)) {
    set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    add(m_view);
    m_view.set_model(m_store);
    m_view.set_reorderable(true);
    m_view.get_selection()->set_mode(Gtk::SELECTION_MULTIPLE);
    m_view.set_headers_visible(false);
    m_view.signal_row_expanded().connect(sigc::mem_fun(*this, &LXWidgetTree::OnRowExpandedOrCollapsed), true);
    m_view.signal_row_collapsed().connect(sigc::mem_fun(*this, &LXWidgetTree::OnRowExpandedOrCollapsed),
                                          true);
    m_view.signal_event().connect(sigc::mem_fun(*this, &LXWidgetTree::on_event), true);
    m_view.signal_popup_menu().connect([this] {
        if (!m_onContextMenu)
            return false;
        m_onContextMenu(0, gtk_get_current_event_time());
        return true;
    });
}

template <class TFunction> void LXWidgetTree::ForEachRow(TFunction function) const {
    for (const Gtk::TreeRow& set : m_store->children()) {
        function(set);
        for (const Gtk::TreeRow& column : set.children())
            function(column);
    }
}

void LXWidgetTree::SetDatSetIDs(const std::vector<uint32_t>& dataSetIDs) {
    // A list naming anything but data sets is the caller's mistake: the tree keeps what it shows.
    for (uint32_t setID : dataSetIDs) {
        if (!dynamic_cast<GDataSet*>(GetObjectByID(setID))) {
            GTRACE(L"The column tree was not refilled: object " + std::to_wstring(setID) +
                   L" is no data set.");
            return;
        }
    }
    m_view.remove_all_columns();
    m_store->clear();
    for (uint32_t setID : dataSetIDs) {
        auto* set = dynamic_cast<GDataSet*>(GetObjectByID(setID));
        // A set kept out of the data browser (the curve-fit models') is the program's own.
        if (!set->IsVisible() || !set->m_bShowInDataBrowser)
            continue;
        Gtk::TreeRow setRow = *m_store->append();
        setRow[m_columns.ticked] = false;
        setRow[m_columns.title] = WideToUTF8String(set->GetName());
        setRow[m_columns.objectID] = setID;
        for (uint32_t columnID : set->GetColumnIDs(true)) {
            GColumn* column = set->GetColumn(columnID);
            if (!column)
                continue;
            Gtk::TreeRow columnRow = *m_store->append(setRow.children());
            columnRow[m_columns.ticked] = false;
            columnRow[m_columns.title] = WideToUTF8String(column->GetName());
            columnRow[m_columns.objectID] = columnID;
        }
    }
    // The check box is flipped by the press handler, not by GTK.
    m_view.append_column("", m_columns.ticked);
    if (auto* toggle = dynamic_cast<Gtk::CellRendererToggle*>(m_view.get_column_cell_renderer(0)))
        toggle->set_activatable(false);
    m_view.append_column("", m_columns.title);
}

void LXWidgetTree::ExpandIDs(const std::vector<uint32_t>& ids) {
    m_expandingForCaller = true;
    for (const Gtk::TreeRow& set : m_store->children())
        if (Contains(ids, set[m_columns.objectID]))
            m_view.expand_row(m_store->get_path(set), false);
    m_expandingForCaller = false;
}

void LXWidgetTree::SelectIDs(const std::vector<uint32_t>& ids) {
    const Glib::RefPtr<Gtk::TreeSelection> selection = m_view.get_selection();
    ForEachRow([&](Gtk::TreeRow row) {
        if (!Contains(ids, row[m_columns.objectID]))
            return;
        if (m_ticksFollowSelection)
            selection->select(row);
        else
            row[m_columns.ticked] = true;
    });
}

void LXWidgetTree::SetSelectedIDs(const std::vector<uint32_t>& ids) {
    if (m_ticksFollowSelection) {
        m_view.get_selection()->unselect_all();
        SelectIDs(ids);
        return;
    }
    ForEachRow([&](Gtk::TreeRow row) { row[m_columns.ticked] = Contains(ids, row[m_columns.objectID]); });
}

void LXWidgetTree::TicksFollowSelection() {
    if (m_ticksFollowSelection)
        return;
    m_ticksFollowSelection = true;
    const Glib::RefPtr<Gtk::TreeSelection> selection = m_view.get_selection();
    selection->signal_changed().connect([this] {
        const Glib::RefPtr<Gtk::TreeSelection> selected = m_view.get_selection();
        ForEachRow([&](Gtk::TreeRow row) {
            const bool ticked = selected->is_selected(row);
            const bool was = row[m_columns.ticked];
            if (was != ticked)
                row[m_columns.ticked] = ticked;
        });
    });
    ForEachRow([&](Gtk::TreeRow row) { row[m_columns.ticked] = selection->is_selected(row); });
}

std::vector<uint32_t> LXWidgetTree::GetSelectedIDs() const {
    std::vector<uint32_t> ids;
    ForEachRow([&](const Gtk::TreeRow& row) {
        if (row[m_columns.ticked])
            ids.push_back(row[m_columns.objectID]);
    });
    return ids;
}

void LXWidgetTree::on_grab_focus() {
    m_view.grab_focus();
}

bool LXWidgetTree::on_event(GdkEvent* event) {
    if (event != nullptr && event->type == GDK_BUTTON_PRESS && event->button.button == 3 && m_onContextMenu) {
        m_onContextMenu(event->button.button, event->button.time);
        return true;
    }
    // The view's own handling selects, and the selection ticks.
    if (m_ticksFollowSelection)
        return false;
    // Only presses in the view's rows: their coordinates are those of its bin window.
    if (event == nullptr || event->type != GDK_BUTTON_PRESS || event->button.button != 1 ||
        !m_view.get_bin_window() || event->button.window != m_view.get_bin_window()->gobj())
        return false;
    Gtk::TreeModel::Path path;
    Gtk::TreeViewColumn* column = nullptr;
    int cellX = 0, cellY = 0;
    if (m_view.get_path_at_pos(static_cast<int>(event->button.x), static_cast<int>(event->button.y), path,
                               column, cellX, cellY)) {
        Gtk::TreeRow row = *m_store->get_iter(path);
        row[m_columns.ticked] = !row[m_columns.ticked];
    }
    return false;
}

void LXWidgetTree::OnRowExpandedOrCollapsed(const Gtk::TreeModel::iterator& iter,
                                            const Gtk::TreeModel::Path&) {
    if (m_expandingForCaller || m_ticksFollowSelection)
        return;
    Gtk::TreeRow row = *iter;
    const GStdObject* object = GetObjectByID(row[m_columns.objectID]);
    if (object != nullptr && object->GetType() == kTypeDataSet)
        row[m_columns.ticked] = !row[m_columns.ticked];
}
