// The dialog base: construction, its control table, event suppression and the control calls on its
// widgets.
#include "Linux/gtk/dialogs/LXDialog.h"

#include "Linux/LXWindowServices.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "core/GProgressMonitor.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GUtils.h"
#include "core/GXPlatformDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxentrytext.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/textview.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

Glib::ustring ToUtf8(const std::wstring& text) {
    return Glib::ustring(WideToUTF8String(text));
}

std::wstring FromUtf8(const Glib::ustring& text) {
    return UTF8ToWideString(text.raw());
}

// Writes each underscore twice, because a mnemonic label reads a single one as a mark for the next
// letter: "a_b" becomes "a__b", which shows as a_b.
std::wstring DoubleUnderscores(const std::wstring& text) {
    std::wstring doubled;
    doubled.reserve(text.size());
    for (wchar_t c : text) {
        doubled += c;
        if (c == L'_')
            doubled += c;
    }
    return doubled;
}

} // namespace

// Sets up what each dialog shares before the subclass adds its controls: the handle, the parent
// window, the modal count and the response handler that can hold back a response.
LXDialog::LXDialog(bool modal)
    : Gtk::Dialog(Glib::ustring(), modal, false), m_modal(modal), fHandle(OSNewNativeDialog(this)) {
    LXMainWindow* window = LXMainWindow::Get();
    if (window != nullptr)
        set_transient_for(*window);
    // GTK keeps a window it centres on its parent within the screen.
    set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
    set_skip_taskbar_hint(true);
    if (m_modal && GASSERT(window != nullptr, L"A modal dialog without the main window")) {
        // fCounted remembers that this dialog raised the count, so the destructor lowers it just
        // for those that did; a tool window, or a modal dialog built without a main window, leaves
        // it alone.
        ++window->m_modalDialogCount;
        fCounted = true;
    } else if (!m_modal && gMenuManager != nullptr) {
        // Menu shortcuts keep working while a tool window has the focus.
        gMenuManager->AddAcceleratorsToWindow(*this);
    }
    // Connected before any run's own handler, so that a refused OK never reaches it.
    signal_response().connect(sigc::mem_fun(*this, &LXDialog::OnResponse), false);
}

// Undoes the constructor's count, then drops the table and the handle's store. The table holds
// plain pointers, so clearing it destroys no widget.
LXDialog::~LXDialog() {
    if (fCounted) {
        LXMainWindow* window = LXMainWindow::Get();
        if (GASSERT(window != nullptr, L"A modal dialog outlived the main window"))
            --window->m_modalDialogCount;
    }
    m_controls.clear();
    OSDeleteDialogStore(fHandle);
}

// Takes the size from the wanted rectangle if it has one, else from the window as it is, and lets
// PlaceWindowRect choose the place from the screen and the main window.
GIntRect LXDialog::PlaceWithinScreen(const GIntRect& wanted) {
    // Rectangles from documents may hold any numbers.
    const int64_t wantedWidth = int64_t(wanted.right) - wanted.left;
    const int64_t wantedHeight = int64_t(wanted.bottom) - wanted.top;
    // Both sides must be positive: a rectangle 0 wide and 200 high counts as having no size, and
    // its height is ignored too.
    const bool sized = wantedWidth > 0 && wantedHeight > 0;
    int width = 0;
    int height = 0;
    get_size(width, height);
    if (sized) {
        // The 64-bit difference is cut to the int range before the cast: left -2000000000 and
        // right 2000000000 give 4000000000, which becomes 2147483647.
        width = int(std::min<int64_t>(wantedWidth, INT32_MAX));
        height = int(std::min<int64_t>(wantedHeight, INT32_MAX));
    }
    LXMainWindow* window = LXMainWindow::Get();
    GIntRect screen;
    if (GdkScreen* display = gdk_screen_get_default())
        screen = GIntRect(0, 0, gdk_screen_get_width(display), gdk_screen_get_height(display));
    // Stays a default rectangle while the main window is missing or hidden, so a hidden window's
    // old place is not used for centring.
    GIntRect over;
    if (window != nullptr && window->get_visible()) {
        // Asked of the window itself: its last configure event may be older than its place.
        int x = 0, y = 0, w = 0, h = 0;
        window->get_position(x, y);
        window->get_size(w, h);
        over = GIntRect(x, y, x + w, y + h);
    }
    // Without a wanted size, the window is resized only if the placing changed its width or
    // height; otherwise it keeps the size it has.
    const GIntRect placed = PlaceWindowRect(wanted, width, height, screen, over);
    if (sized || placed.right - placed.left != width || placed.bottom - placed.top != height)
        resize(placed.right - placed.left, placed.bottom - placed.top);
    move(placed.left, placed.top);
    return placed;
}

// Runs ahead of the handlers connected later and can stop the response there, which keeps the
// dialog open. The held check comes first, so the logic's OnOK is not asked while the dialog is
// held.
void LXDialog::OnResponse(int response) {
    // No button closes a dialog held while long work runs (what it shows may be what the work
    // reads); the progress window of the work itself is not held.
    if (GProgressMonitor::IsAnyMonitorShown() && !get_vbox()->is_sensitive()) {
        g_signal_stop_emission_by_name(G_OBJECT(gobj()), "response");
        return;
    }
    // Only OK asks the logic, and a dialog with no logic set accepts it at once. Cancel and other
    // responses pass through unasked.
    if (response == Gtk::RESPONSE_OK && fLogic && !fLogic->OnOK())
        g_signal_stop_emission_by_name(G_OBJECT(gobj()), "response");
}

// A null widget is ignored and leaves an earlier entry standing; a second widget under the same id
// replaces the first.
void LXDialog::AddControl(int32_t id, Gtk::Widget* widget) {
    if (widget)
        m_controls[id] = widget;
}

Gtk::Widget* LXDialog::GetControl(int32_t id) const {
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

// Goes through the normal response signal, so OnResponse can still stop it while the dialog is
// held.
void LXDialog::OnCancelButton() {
    response(Gtk::RESPONSE_CANCEL);
}

// The result says whether the id has a widget, not whether anything changed; false tells the
// caller that this dialog has no such control.
bool LXDialog::EnableControl(int32_t id, bool enable) {
    Gtk::Widget* widget = GetControl(id);
    if (widget)
        widget->set_sensitive(enable);
    return widget != nullptr;
}

// Reads the effective state: a control enabled by itself still answers false while a box around it
// is insensitive. With no widget, enabled is left as it was.
bool LXDialog::IsControlEnabled(int32_t id, bool& enabled) {
    Gtk::Widget* widget = GetControl(id);
    if (widget)
        enabled = widget->is_sensitive();
    return widget != nullptr;
}

bool LXDialog::ShowControl(int32_t id, bool show) {
    Gtk::Widget* widget = GetControl(id);
    if (widget && show)
        widget->show();
    else if (widget)
        widget->hide();
    return widget != nullptr;
}

// Moves the focus without disturbing the text selection. A control that already has it is left
// alone, so nothing is grabbed or reselected.
bool LXDialog::SetFocus(int32_t id) {
    Gtk::Widget* widget = GetControl(id);
    if (!widget)
        return false;
    if (widget->is_focus())
        return true;
    // The text selection survives the focus change.
    int32_t start = -1;
    int32_t end = -1;
    const bool edit =
        dynamic_cast<Gtk::Entry*>(widget) != nullptr || dynamic_cast<Gtk::TextView*>(widget) != nullptr;
    // Grabbing the focus can make GTK select an entry's whole text, so the range is read before
    // and put back after. A bare caret at 3 is read as 3 and 3 and returns as a caret.
    if (edit)
        EditGetSelectionIndex(id, &start, &end);
    widget->grab_focus();
    if (edit)
        EditSetSelectionIndex(id, start, end);
    return true;
}

bool LXDialog::HasFocus(int32_t id, bool& focus) {
    Gtk::Widget* widget = GetControl(id);
    if (widget)
        focus = widget->is_focus(); // the focus widget of its window
    return widget != nullptr;
}

// Shows the text in whatever way the widget's kind needs, with events suppressed so that the
// change does not come back to the logic as the user's. A kind not listed here stays unchanged and
// still answers true.
bool LXDialog::SetControlText(int32_t id, const std::wstring& text) {
    Gtk::Widget* widget = GetControl(id);
    if (!widget)
        return false;
    StSuppressEvents quiet(*this);
    if (auto* label = dynamic_cast<Gtk::Label*>(widget)) {
        // Names, paths and numbers show as they are: a label that takes a mnemonic gets each
        // underscore doubled, so that none of them is taken for one.
        if (label->get_use_underline())
            label->set_text_with_mnemonic(ToUtf8(DoubleUnderscores(text)));
        else
            label->set_text(ToUtf8(text));
    } else if (auto* entry = dynamic_cast<Gtk::Entry*>(widget)) {
        // A field shows a number as it is typed back: without digit groups.
        entry->set_text(ToUtf8(WithoutDigitGroups(text)));
    } else if (auto* button = dynamic_cast<Gtk::Button*>(widget)) {
        // Check and radio buttons land here too, being Gtk::Button subclasses. The caption is not
        // doubled like a label's, so an underscore can still mark a mnemonic.
        button->set_label(ToUtf8(text));
    } else if (auto* view = dynamic_cast<Gtk::TextView*>(widget)) {
        // The view gets a new buffer instead of new text in the old one, so marks, tags or
        // handlers attached to the old buffer do not carry over.
        Glib::RefPtr<Gtk::TextBuffer> buffer = Gtk::TextBuffer::create();
        buffer->set_text(ToUtf8(text));
        view->set_wrap_mode(Gtk::WRAP_WORD_CHAR);
        view->set_buffer(buffer);
    } else if (auto* comboEntry = dynamic_cast<Gtk::ComboBoxEntryText*>(widget)) {
        comboEntry->get_entry()->set_text(ToUtf8(WithoutDigitGroups(text)));
    }
    return true;
}

// Mirrors SetControlText by widget kind. A mnemonic label returns its text as displayed, so
// underscores doubled on the way in come back single. An unlisted kind leaves text untouched and
// answers true.
bool LXDialog::GetControlText(int32_t id, std::wstring& text) {
    Gtk::Widget* widget = GetControl(id);
    if (!widget)
        return false;
    if (auto* label = dynamic_cast<Gtk::Label*>(widget))
        text = FromUtf8(label->get_text());
    else if (auto* entry = dynamic_cast<Gtk::Entry*>(widget))
        text = FromUtf8(entry->get_text());
    else if (auto* button = dynamic_cast<Gtk::Button*>(widget))
        text = FromUtf8(button->get_label());
    else if (auto* view = dynamic_cast<Gtk::TextView*>(widget))
        text = FromUtf8(view->get_buffer()->get_text(true));
    else if (auto* combo = dynamic_cast<Gtk::ComboBoxText*>(widget))
        text = FromUtf8(combo->get_active_text());
    else if (auto* comboEntry = dynamic_cast<Gtk::ComboBoxEntryText*>(widget))
        text = FromUtf8(comboEntry->get_entry()->get_text()); // a listed item or a typed text
    return true;
}

// Separates two failures: an id without a widget answers false, while a widget of another kind is
// reported and answers true with nothing changed.
bool LXDialog::TriStateSetState(int32_t id, bool definite, bool checked) {
    auto* box = dynamic_cast<LXWidgetTriStateCheck*>(GetControl(id));
    if (!GASSERT(box != nullptr || !GetControl(id), L"Not a tri-state check box."))
        return true;
    if (!box)
        return false;
    // set_active emits the toggled signal when the state changes; the raised depth keeps the
    // dialog's handlers from passing it on.
    StSuppressEvents quiet(*this);
    box->SetDefinite(definite);
    box->set_active(checked);
    return true;
}

// Either pointer may be null when the caller wants just one of the two values.
bool LXDialog::TriStateGetState(int32_t id, bool* definite, bool* checked) {
    auto* box = dynamic_cast<LXWidgetTriStateCheck*>(GetControl(id));
    if (!GASSERT(box != nullptr || !GetControl(id), L"Not a tri-state check box."))
        return true;
    if (!box)
        return false;
    if (definite)
        *definite = box->IsDefinite();
    if (checked)
        *checked = box->get_active();
    return true;
}

// Replaces the whole list of a list view, a combo with an entry or a plain combo. A non-empty
// selectedText decides the selection and selectedIndex is then ignored; the index counts only when
// the text is empty.
bool LXDialog::SetPopupItems(int32_t id, const std::vector<std::wstring>& items,
                             const std::wstring& selectedText, int32_t selectedIndex) {
    Gtk::Widget* widget = GetControl(id);
    if (Glib::RefPtr<Gtk::ListStore> list = GetTextList(widget)) {
        // The depth is a counter, so a nested suppression inside the append cannot end this one
        // early.
        StSuppressEvents quiet(*this);
        list->clear();
        return AppendPopupItems(id, items, selectedText, selectedIndex);
    }
    if (auto* comboEntry = dynamic_cast<Gtk::ComboBoxEntryText*>(widget)) {
        // A list with an entry: the entry shows the selected item's text, else stays as it was.
        StSuppressEvents quiet(*this);
        comboEntry->clear_items();
        for (size_t i = 0; i < items.size(); ++i) {
            comboEntry->append_text(ToUtf8(items[i]));
            // With duplicates the first match wins: once a row is active, its number is no longer
            // below 0 and later equal items are passed over. An index of -1 matches no row.
            if (!selectedText.empty() ? items[i] == selectedText && comboEntry->get_active_row_number() < 0
                                      : static_cast<int32_t>(i) == selectedIndex)
                comboEntry->set_active(static_cast<int>(i));
        }
        return true;
    }
    auto* combo = dynamic_cast<Gtk::ComboBoxText*>(widget);
    if (!combo)
        return widget != nullptr;
    StSuppressEvents quiet(*this);
    combo->clear_items();
    for (const std::wstring& item : items)
        combo->append_text(ToUtf8(item));
    if (items.empty())
        return true;
    if (!selectedText.empty()) {
        // The first item of that text; none changes when no item has it.
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == selectedText) {
                combo->set_active(static_cast<int>(i));
                break;
            }
    } else if (static_cast<uint32_t>(selectedIndex) < items.size()) {
        combo->set_active(selectedIndex);
    }
    return true;
}

// Offsets count characters. Equal ends place a caret; an end of -1 reaches to the end of the text,
// so -1 and -1 become 0 and -1 and select everything in an entry.
bool LXDialog::EditSetSelectionIndex(int32_t id, int32_t start, int32_t end) {
    Gtk::Widget* widget = GetControl(id);
    if (!widget)
        return false;
    if (auto* view = dynamic_cast<Gtk::TextView*>(widget)) {
        TextViewSetSelection(*view, start, end);
        return true;
    }
    auto* entry = dynamic_cast<Gtk::Entry*>(widget);
    if (!entry) {
        GTRACE(L"Not an edit control! OSEditSetSelectionIndex");
        return true;
    }
    if (start == -1)
        start = 0;
    if (end == start)
        entry->set_position(end);
    else
        entry->select_region(start, end);
    return true;
}

// Answers -1 and -1 for a control that is no edit field, and the caret position twice when nothing
// is selected, a form EditSetSelectionIndex takes back as a caret.
bool LXDialog::EditGetSelectionIndex(int32_t id, int32_t* start, int32_t* end) {
    Gtk::Widget* widget = GetControl(id);
    if (!widget)
        return false;
    if (!GASSERT(start != nullptr && end != nullptr, L""))
        return true;
    *start = -1;
    *end = -1;
    if (auto* view = dynamic_cast<Gtk::TextView*>(widget)) {
        TextViewGetSelection(*view, *start, *end);
        return true;
    }
    auto* entry = dynamic_cast<Gtk::Entry*>(widget);
    if (!entry) {
        GTRACE(L"Not an edit control! OSEditGetSelectionIndex");
        return true;
    }
    int from = 0;
    int to = 0;
    if (entry->get_selection_bounds(from, to)) {
        *start = from;
        *end = to;
    } else {
        *start = *end = entry->get_position();
    }
    return true;
}

// Deletes the selection if there is one, then inserts at the caret and leaves the caret after the
// new text. In "abcdef" with 2 to 4 selected, "xy" gives "abxyef" and caret 4.
bool LXDialog::EditReplaceSelection(int32_t id, const std::wstring& text) {
    Gtk::Widget* widget = GetControl(id);
    if (!widget)
        return false;
    if (auto* view = dynamic_cast<Gtk::TextView*>(widget)) {
        TextViewReplaceSelection(*view, text);
        return true;
    }
    auto* entry = dynamic_cast<Gtk::Entry*>(widget);
    if (!entry) {
        GTRACE(L"Not an edit control! OSEditReplaceSelection");
        return true;
    }
    int from = 0;
    int to = 0;
    if (entry->get_selection_bounds(from, to))
        entry->delete_selection();
    // Read after the deletion, since removing the selected text can move the caret.
    int position = entry->get_position();
    if (entry->get_selection_bounds(from, to))
        position = from;
    const Glib::ustring utf8 = ToUtf8(text);
    // The length is in bytes but the position is in characters, and the call moves position past
    // the insertion: "é" has length 2 and moves it by 1.
    entry->insert_text(utf8, static_cast<int>(utf8.bytes()), position);
    entry->set_position(position);
    return true;
}
