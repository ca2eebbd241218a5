// The in-place text editor's native part: a one-line entry or a multi-line text view in an
// undecorated window over the page.
#include "Linux/gtk/LXEdit.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXPage.h"
#include "Linux/gtk/LXPageViews.h"
#include "Linux/gtk/LXTextBufferStyles.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "page/GPage.h"
#include "page/GPageHost.h"

#include <gdk/gdkkeysyms.h>
#include <glibmm/main.h>
#include <gtkmm/clipboard.h>
#include <gtkmm/entry.h>
#include <gtkmm/textview.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <cstdio>

struct LXEdit::SEditor {
    Gtk::Window window{Gtk::WINDOW_POPUP};
    // One of the two, by the editor's kind.
    std::unique_ptr<Gtk::Entry> entry;
    std::unique_ptr<Gtk::TextView> view;
    GXEdit* edit = nullptr;
};

namespace {

// A key typed into the one-line editor, for the log file.
void LogKeyPress(const GdkEventKey& event) {
    char line[128];
    std::snprintf(line, sizeof line, "keypress state %x keyval %x hardware_keycode %d is_modifier %d",
                  event.state, event.keyval, event.hardware_keycode, static_cast<int>(event.is_modifier));
    LogToFile(UTF8ToWideString(line), "LXEdit", "OnEntryKeyPress", __LINE__);
}

// Where the page rectangle lies on the screen, through the view of the page being shown; false
// without one.
bool ScreenRect(const GRect& rect, int& x, int& y, int& width, int& height) {
    GPage* page = GetHostCurrentPage();
    auto* views = dynamic_cast<LXPageViews*>(GetPageViewHost());
    LXPage* view = page != nullptr && views != nullptr ? views->GetPageView(page) : nullptr;
    if (view == nullptr || !view->get_window())
        return false;
    const GRect device = page->GetDrawingContext().ToDevice(rect);
    width = static_cast<int>(device.GetWidth());
    height = static_cast<int>(device.GetHeight());
    if (width <= 0 || height <= 0)
        return false;
    int originX = 0, originY = 0;
    view->get_window()->get_origin(originX, originY);
    x = originX + static_cast<int>(std::min(device.left, device.right));
    y = originY + static_cast<int>(std::min(device.top, device.bottom));
    return true;
}

constexpr int32_t kEscapeKeyCode = 6;

} // namespace

int32_t EntryKeyCode(unsigned int keyValue, unsigned int state, int32_t caret, int32_t length,
                     bool* consumed) {
    *consumed = false;
    switch (keyValue) {
    case GDK_Tab:
        return 8;
    case GDK_ISO_Left_Tab:
        return 14;
    case GDK_Return:
    case GDK_KP_Enter:
        return 7;
    case GDK_Escape:
        return kEscapeKeyCode;
    case GDK_Up:
        return 3;
    case GDK_Down:
        return 4;
    case GDK_Left:
        *consumed = caret == 0;
        return caret == 0 ? 1 : 0;
    case GDK_Right:
        *consumed = caret >= length;
        return caret >= length ? 2 : 0;
    case GDK_Page_Up:
    case GDK_Page_Down:
        *consumed = true;
        return keyValue == GDK_Page_Up ? 9 : 10;
    case GDK_Home:
    case GDK_End:
        // Home and End move the caret; with Ctrl they go to the first or the last row.
        *consumed = (state & GDK_CONTROL_MASK) != 0;
        return *consumed ? (keyValue == GDK_Home ? 15 : 16) : 0;
    default:
        return 0;
    }
}

LXEdit::LXEdit() : fPrevious(SetEditPlatform(this)) {}

LXEdit::~LXEdit() {
    fEditors.clear();
    SetEditPlatform(fPrevious);
}

uintptr_t LXEdit::CreateEdit(GXEdit& edit, const GRect& rect, const std::wstring& text, int32_t kind) {
    auto editor = std::make_unique<SEditor>();
    editor->edit = &edit;
    SEditor* raw = editor.get();
    const uintptr_t handle = ++fLast;
    // The owner may close this editor, which must not happen inside the widget's own signal: the
    // key reaches the owner once the signal is over, if the editor is still open then.
    auto passLater = [this, handle](int32_t code) {
        Glib::signal_idle().connect_once([this, handle, code] {
            const auto found = fEditors.find(handle);
            if (found != fEditors.end())
                found->second->edit->PassKey(code);
        });
    };
    Gtk::Widget* widget = nullptr;
    if (kind == 0) {
        editor->entry = std::make_unique<Gtk::Entry>();
        Gtk::Entry& entry = *editor->entry;
        entry.set_has_frame(false);
        entry.set_alignment(1.0);
        entry.set_text(WideToUTF8String(text));
        entry.signal_key_press_event().connect(
            [raw, passLater](GdkEventKey* event) {
                if (IsTraceStreamOpen())
                    LogKeyPress(*event);
                const int32_t length = static_cast<int32_t>(raw->entry->get_text().size());
                bool consumed = false;
                const int32_t code = EntryKeyCode(
                    event->keyval, event->state, raw->entry->get_position(),
                    static_cast<int32_t>(g_utf8_strlen(raw->entry->get_text().c_str(), length)), &consumed);
                if (code == 0)
                    return false;
                passLater(code);
                return consumed;
            },
            false);
        entry.signal_insert_text().connect(
            [raw](const Glib::ustring& inserted, int*) {
                if (inserted.find('\n') != Glib::ustring::npos)
                    raw->edit->PassLineFeedInserted();
            },
            false);
        widget = &entry;
    } else {
        editor->view = std::make_unique<Gtk::TextView>();
        Gtk::TextView& view = *editor->view;
        view.set_wrap_mode(kind == 1 ? Gtk::WRAP_WORD_CHAR : Gtk::WRAP_NONE);
        view.get_buffer()->set_text(WideToUTF8String(text));
        view.signal_key_press_event().connect(
            [passLater](GdkEventKey* event) {
                if (event->keyval != GDK_Escape)
                    return false;
                passLater(kEscapeKeyCode);
                return true;
            },
            false);
        widget = &view;
    }
    editor->window.add(*widget);
    int x = 0, y = 0, width = 0, height = 0;
    if (ScreenRect(rect, x, y, width, height)) {
        if (LXMainWindow* main = LXMainWindow::Get())
            editor->window.set_transient_for(*main);
        widget->set_size_request(width, height);
        editor->window.move(x, y);
        editor->window.show_all();
        widget->grab_focus();
    }
    fEditors[handle] = std::move(editor);
    return handle;
}

void LXEdit::DisposeEdit(uintptr_t handle) {
    fEditors.erase(handle);
}

void LXEdit::SetEditBounds(uintptr_t handle, const GRect& rect, bool shown) {
    const auto found = fEditors.find(handle);
    if (found == fEditors.end())
        return;
    SEditor& editor = *found->second;
    Gtk::Widget* widget = editor.entry ? static_cast<Gtk::Widget*>(editor.entry.get()) : editor.view.get();
    int x = 0, y = 0, width = 0, height = 0;
    if (!shown || widget == nullptr || !ScreenRect(rect, x, y, width, height)) {
        editor.window.hide();
        return;
    }
    widget->set_size_request(width, height);
    editor.window.resize(width, height);
    editor.window.move(x, y);
    if (!editor.window.get_visible()) {
        if (LXMainWindow* main = LXMainWindow::Get())
            editor.window.set_transient_for(*main);
        editor.window.show_all();
        widget->grab_focus();
    }
}

Gtk::Entry* LXEdit::GetEntry(uintptr_t handle) const {
    const auto found = fEditors.find(handle);
    return found == fEditors.end() ? nullptr : found->second->entry.get();
}

Gtk::TextView* LXEdit::GetTextView(uintptr_t handle) const {
    const auto found = fEditors.find(handle);
    return found == fEditors.end() ? nullptr : found->second->view.get();
}

std::wstring LXEdit::GetText(uintptr_t handle) {
    if (const Gtk::Entry* entry = GetEntry(handle))
        return UTF8ToWideString(entry->get_text());
    if (Gtk::TextView* view = GetTextView(handle))
        return UTF8ToWideString(view->get_buffer()->get_text(true));
    return std::wstring();
}

void LXEdit::SetText(uintptr_t handle, const std::wstring& text) {
    if (Gtk::Entry* entry = GetEntry(handle))
        entry->set_text(WideToUTF8String(text));
    else if (Gtk::TextView* view = GetTextView(handle))
        view->get_buffer()->set_text(WideToUTF8String(text));
}

void LXEdit::ShowStyleRuns(uintptr_t handle, const GStyledText& text) {
    if (Gtk::TextView* view = GetTextView(handle))
        ApplyStyleRunsToTextBuffer(view->get_buffer(), text);
}

void LXEdit::SetSelection(uintptr_t handle, int32_t start, int32_t end) {
    if (Gtk::Entry* entry = GetEntry(handle)) {
        entry->select_region(start, end);
    } else if (Gtk::TextView* view = GetTextView(handle)) {
        Glib::RefPtr<Gtk::TextBuffer> buffer = view->get_buffer();
        const int32_t length = buffer->get_char_count();
        const int32_t from = std::clamp(start, 0, length);
        const int32_t to = end < 0 ? length : std::clamp(end, 0, length);
        buffer->select_range(buffer->get_iter_at_offset(from), buffer->get_iter_at_offset(to));
    }
}

void LXEdit::GetSelection(uintptr_t handle, int32_t& start, int32_t& end) {
    start = end = 0;
    int a = 0, b = 0;
    if (Gtk::Entry* entry = GetEntry(handle)) {
        if (!entry->get_selection_bounds(a, b))
            a = b = entry->get_position();
    } else if (Gtk::TextView* view = GetTextView(handle)) {
        Glib::RefPtr<Gtk::TextBuffer> buffer = view->get_buffer();
        Gtk::TextIter first, last;
        if (buffer->get_selection_bounds(first, last)) {
            a = first.get_offset();
            b = last.get_offset();
        } else {
            a = b = buffer->get_insert()->get_iter().get_offset();
        }
    }
    start = a;
    end = b;
}

int32_t LXEdit::HandleEditCommand(uintptr_t handle, int32_t commandID) {
    Gtk::Entry* entry = GetEntry(handle);
    Gtk::TextView* view = GetTextView(handle);
    if (entry == nullptr && view == nullptr)
        return 0;
    Glib::RefPtr<Gtk::TextBuffer> buffer =
        view != nullptr ? view->get_buffer() : Glib::RefPtr<Gtk::TextBuffer>();
    switch (commandID) {
    case 13:
        if (entry != nullptr)
            entry->cut_clipboard();
        else
            buffer->cut_clipboard(Gtk::Clipboard::get(), true);
        return 1;
    case 14:
        if (entry != nullptr)
            entry->copy_clipboard();
        else
            buffer->copy_clipboard(Gtk::Clipboard::get());
        return 1;
    case 15:
        if (entry != nullptr)
            entry->paste_clipboard();
        else
            buffer->paste_clipboard(Gtk::Clipboard::get(), true);
        return 1;
    case 21:
        if (entry != nullptr)
            entry->delete_selection();
        else
            buffer->erase_selection(true, true);
        return 1;
    case 24:
        SetSelection(handle, 0, -1);
        return 1;
    default:
        return 0;
    }
}
