// The dialog base's control calls on lists: popup items and indexes of combo boxes and list views
// (tree views over a list store of one text column), list selections, column trees, and the
// selection calls on multi-line text views.
#include "Linux/gtk/dialogs/LXDialog.h"

#include "Linux/gtk/LXWidgetTree.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "data/GDataSet.h"

#include <gtkmm/comboboxtext.h>
#include <gtkmm/treeview.h>

#include <string>

namespace {

Glib::ustring ToUtf8(const std::wstring& text) {
    return Glib::ustring(WideToUTF8String(text));
}

Gtk::TreeView* AsListView(Gtk::Widget* widget) {
    return LXDialog::GetTextList(widget) ? dynamic_cast<Gtk::TreeView*>(widget) : nullptr;
}

// The first row of the combo box with the text becomes active; none changes when no row has it.
void ActivateText(Gtk::ComboBox& combo, const Glib::ustring& text) {
    Glib::RefPtr<Gtk::TreeModel> model = combo.get_model();
    if (!model)
        return;
    for (const Gtk::TreeRow& row : model->children()) {
        Glib::ustring item;
        row.get_value(0, item);
        if (item == text) {
            combo.set_active(row);
            return;
        }
    }
}

} // namespace

Glib::RefPtr<Gtk::ListStore> LXDialog::GetTextList(Gtk::Widget* widget) {
    auto* view = dynamic_cast<Gtk::TreeView*>(widget);
    // A column tree is kept out even if its model is a list store, so the popup and list calls
    // leave it alone. The empty pointer returned here is what callers test.
    if (!view || dynamic_cast<LXWidgetTree*>(widget))
        return Glib::RefPtr<Gtk::ListStore>();
    return Glib::RefPtr<Gtk::ListStore>::cast_dynamic(view->get_model());
}

// Items go after the rows already there. In a combo box a selectedText that is not empty decides
// alone and its first match is taken; in a list view its last match among the new items is taken,
// and selectedIndex holds when none matches.
bool LXDialog::AppendPopupItems(int32_t id, const std::vector<std::wstring>& items,
                                const std::wstring& selectedText, int32_t selectedIndex) {
    Gtk::Widget* widget = GetControl(id);
    if (!widget || items.empty())
        return widget != nullptr;
    if (auto* combo = dynamic_cast<Gtk::ComboBoxText*>(widget)) {
        StSuppressEvents quiet(*this);
        for (const std::wstring& item : items)
            combo->append_text(ToUtf8(item));
        const Gtk::TreeModel::Children rows = combo->get_model()->children();
        // A negative index turns into a huge unsigned one, so the single comparison in the other
        // branch rejects it along with those past the end; -1 becomes 4294967295.
        if (!selectedText.empty()) {
            ActivateText(*combo, ToUtf8(selectedText));
        } else if (static_cast<uint32_t>(selectedIndex) < rows.size()) {
            // By its text: the first item of the same text.
            Glib::ustring text;
            // With rows A, B, A an index of 2 makes row 0 active.
            rows[static_cast<unsigned>(selectedIndex)].get_value(0, text);
            ActivateText(*combo, text);
        }
        return true;
    }
    Glib::RefPtr<Gtk::ListStore> list = GetTextList(widget);
    if (!list)
        return true;
    StSuppressEvents quiet(*this);
    // Rows count from the top of the whole list: with 2 rows present, adding x, y, x with the text
    // x sets this to 2 and then to 4.
    int32_t index = selectedIndex;
    for (const std::wstring& item : items) {
        Gtk::TreeRow row = *list->append();
        row.set_value(0, ToUtf8(item));
        // The last row of the selection text wins.
        if (item == selectedText)
            index = static_cast<int32_t>(list->children().size()) - 1;
    }
    if (static_cast<uint32_t>(index) < list->children().size())
        SetPopupIndex(id, index);
    return true;
}

// A negative index clears a combo box, but a list view ignores it, as it does one past the end,
// and keeps its selection.
bool LXDialog::SetPopupIndex(int32_t id, int32_t index) {
    Gtk::Widget* widget = GetControl(id);
    if (auto* combo = dynamic_cast<Gtk::ComboBox*>(widget)) {
        StSuppressEvents quiet(*this);
        if (index < 0)
            combo->unset_active();
        else
            combo->set_active(index);
    } else if (Glib::RefPtr<Gtk::ListStore> list = GetTextList(widget)) {
        if (index >= 0 && static_cast<uint32_t>(index) < list->children().size()) {
            StSuppressEvents quiet(*this);
            // Where the view allows several selected rows this adds one to them; where it allows
            // one it replaces it.
            AsListView(widget)->get_selection()->select(Gtk::TreePath(std::to_string(index)));
        }
    }
    return widget != nullptr;
}

// A combo box with nothing active gives -1, while a list view with nothing selected leaves index
// as the caller set it; with several rows selected the topmost counts.
bool LXDialog::GetPopupIndex(int32_t id, int32_t& index) {
    Gtk::Widget* widget = GetControl(id);
    if (auto* combo = dynamic_cast<Gtk::ComboBox*>(widget)) {
        index = combo->get_active_row_number();
    } else if (Gtk::TreeView* view = AsListView(widget)) {
        const std::vector<Gtk::TreePath> rows = view->get_selection()->get_selected_rows();
        if (!rows.empty() && !rows.front().empty())
            index = rows.front().front();
    }
    return widget != nullptr;
}

bool LXDialog::GetListSelection(int32_t id, std::vector<int32_t>& rows) {
    Gtk::TreeView* view = AsListView(GetControl(id));
    if (!view)
        return false;
    // Cleared only once the view is known, so on false the caller's rows are untouched; with
    // nothing selected the result is true and rows is empty.
    rows.clear();
    for (const Gtk::TreePath& path : view->get_selection()->get_selected_rows())
        if (!path.empty())
            rows.push_back(path.front());
    return true;
}

// The column tree calls that return bool give false for a control of another kind as well as for a
// missing one, while SetPopupIndex gives true whenever the control exists.
bool LXDialog::SetColumnTreeDataSets(int32_t id, const std::vector<uint32_t>& dataSetIDs) {
    auto* tree = dynamic_cast<LXWidgetTree*>(GetControl(id));
    if (tree) {
        StSuppressEvents quiet(*this);
        tree->SetDatSetIDs(dataSetIDs);
    }
    return tree != nullptr;
}

bool LXDialog::ExpandColumnTreeIDs(int32_t id, const std::vector<uint32_t>& ids) {
    auto* tree = dynamic_cast<LXWidgetTree*>(GetControl(id));
    if (tree) {
        StSuppressEvents quiet(*this);
        tree->ExpandIDs(ids);
    }
    return tree != nullptr;
}

bool LXDialog::SelectColumnTreeIDs(int32_t id, const std::vector<uint32_t>& ids) {
    auto* tree = dynamic_cast<LXWidgetTree*>(GetControl(id));
    if (tree) {
        StSuppressEvents quiet(*this);
        // The list becomes the whole selection: an empty one clears the tree's ticks.
        tree->SetSelectedIDs(ids);
    }
    return tree != nullptr;
}

// The tree only has to exist: the columns come from the data set itself, whatever is ticked in the
// tree. Without a tree, or when the ID does not lead to a GDataSet, the list is empty.
std::vector<uint32_t> LXDialog::GetColumnTreeColumnsOf(int32_t id, uint32_t dataSetID) {
    auto* tree = dynamic_cast<LXWidgetTree*>(GetControl(id));
    const auto* set = tree != nullptr ? dynamic_cast<const GDataSet*>(GetObjectByID(dataSetID)) : nullptr;
    return set != nullptr ? set->GetColumnIDs(true) : std::vector<uint32_t>();
}

bool LXDialog::SetColumnTreeMode(int32_t id, int32_t mode) {
    auto* tree = dynamic_cast<LXWidgetTree*>(GetControl(id));
    if (tree)
        tree->m_selectionMode = mode;
    return tree != nullptr;
}

bool LXDialog::EnableColumnTree(int32_t id, bool enable) {
    auto* tree = dynamic_cast<LXWidgetTree*>(GetControl(id));
    if (tree)
        tree->set_sensitive(enable);
    return tree != nullptr;
}

bool LXDialog::GetColumnTreeSelection(int32_t id, std::vector<uint32_t>& ids, int32_t& mode) {
    auto* tree = dynamic_cast<LXWidgetTree*>(GetControl(id));
    if (!tree)
        return false;
    ids = tree->GetSelectedIDs();
    mode = tree->m_selectionMode;
    return true;
}

// Offsets count characters, not bytes. An end of -1 means the end of the text and other negative
// ends mean 0, so 0 and -1 select everything while 3 and -5 select the first three characters.
void LXDialog::TextViewSetSelection(Gtk::TextView& view, int32_t start, int32_t end) {
    Glib::RefPtr<Gtk::TextBuffer> buffer = view.get_buffer();
    if (start < 0)
        start = 0;
    // Offsets past the text stop at its end.
    const Gtk::TextIter from = buffer->get_iter_at_offset(start);
    const Gtk::TextIter to = end == -1 ? buffer->end() : buffer->get_iter_at_offset(end < 0 ? 0 : end);
    // The first argument becomes the cursor, so it stands at start with the selection running to
    // end.
    buffer->select_range(from, to);
}

void LXDialog::TextViewGetSelection(Gtk::TextView& view, int32_t& start, int32_t& end) {
    Glib::RefPtr<Gtk::TextBuffer> buffer = view.get_buffer();
    Gtk::TextIter from;
    Gtk::TextIter to;
    // With nothing selected both ends become the cursor, so start equals end and still tells where
    // text would go.
    if (!buffer->get_selection_bounds(from, to))
        from = to = buffer->get_iter_at_mark(buffer->get_insert());
    start = from.get_offset();
    end = to.get_offset();
}

void LXDialog::TextViewReplaceSelection(Gtk::TextView& view, const std::wstring& text) {
    Glib::RefPtr<Gtk::TextBuffer> buffer = view.get_buffer();
    // Erasing first leaves the cursor where the selection was, so the insertion lands there; with
    // nothing selected the text simply goes in at the cursor.
    buffer->erase_selection(true, true);
    buffer->insert_at_cursor(ToUtf8(text));
}
