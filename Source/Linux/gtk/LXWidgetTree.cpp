// The column tree: its rows, expansion and selection by object id.
#include "Linux/gtk/LXWidgetTree.h"

#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <algorithm>
#include <string>

namespace {
bool Contains(const std::vector<uint32_t>& ids, uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

LXWidgetTree::LXWidgetTree() : fStore(Gtk::TreeStore::create(fColumns)) {
    set_model(fStore);
    append_column("", fColumns.name);
    set_headers_visible(false);
    get_selection()->set_mode(Gtk::SELECTION_MULTIPLE);
}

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
        if (!dynamic_cast<GDataSet*>(GetObjectByID(setID))) {
            GTRACE(L"The column tree was not refilled: object " + std::to_wstring(setID) +
                   L" is no data set.");
            return;
        }
    }
    fStore->clear();
    for (uint32_t setID : dataSetIDs) {
        auto* set = dynamic_cast<GDataSet*>(GetObjectByID(setID));
        if (!set->IsVisible())
            continue;
        Gtk::TreeRow setRow = *fStore->append();
        setRow[fColumns.name] = WideToUTF8String(set->GetName());
        setRow[fColumns.objectID] = setID;
        for (uint32_t columnID : set->GetColumnIDs(true)) {
            GColumn* column = set->GetColumn(columnID);
            if (!column)
                continue;
            Gtk::TreeRow columnRow = *fStore->append(setRow.children());
            columnRow[fColumns.name] = WideToUTF8String(column->GetName());
            columnRow[fColumns.objectID] = columnID;
        }
    }
}

void LXWidgetTree::ExpandIDs(const std::vector<uint32_t>& ids) {
    for (const Gtk::TreeRow& set : fStore->children())
        if (Contains(ids, set[fColumns.objectID]))
            expand_row(fStore->get_path(set), false);
}

void LXWidgetTree::SelectIDs(const std::vector<uint32_t>& ids) {
    Glib::RefPtr<Gtk::TreeSelection> selection = get_selection();
    ForEachRow([&](const Gtk::TreeRow& row) {
        if (Contains(ids, row[fColumns.objectID])) {
            // A child row can only be selected while it shows.
            if (Gtk::TreeIter parent = row.parent())
                expand_row(fStore->get_path(parent), false);
            selection->select(row);
        }
    });
}

std::vector<uint32_t> LXWidgetTree::GetSelectedIDs() const {
    std::vector<uint32_t> ids;
    Glib::RefPtr<const Gtk::TreeSelection> selection = const_cast<LXWidgetTree*>(this)->get_selection();
    ForEachRow([&](const Gtk::TreeRow& row) {
        if (selection->is_selected(row))
            ids.push_back(row[fColumns.objectID]);
    });
    return ids;
}
