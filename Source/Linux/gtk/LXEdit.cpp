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
#include <gdk/gdkx.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>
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
    uintptr_t handle = 0;

    Gtk::Widget* Widget() { return entry ? static_cast<Gtk::Widget*>(entry.get()) : view.get(); }
};

namespace {

// The most bytes the one-line entry's buffer keeps (one of its size goes to the terminating null).
constexpr size_t kEntryTextBytes = GTK_ENTRY_BUFFER_MAX_SIZE - 1;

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

// The main window takes the input focus unless it holds it: without a window manager the X server
// would give the keys to whatever window the pointer is over. A window manager is asked to make it
// the active window; without one the focus is set directly, without raising the window (a raised
// window is told of a new place, which ends the edits).
void FocusMainWindow() {
    LXMainWindow* main = LXMainWindow::Get();
    if (main == nullptr || !main->get_window() || !main->get_mapped())
        return;
    GdkWindow* window = main->get_window()->gobj();
    Display* display = GDK_WINDOW_XDISPLAY(window);
    ::Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == GDK_WINDOW_XID(window))
        return;
    if (gdk_x11_screen_supports_net_wm_hint(gdk_drawable_get_screen(window),
                                            gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW"))) {
        gdk_window_focus(window, gtk_get_current_event_time());
        return;
    }
    // The window may not be viewable yet: an error is no fault here.
    gdk_error_trap_push();
    XSetInputFocus(display, GDK_WINDOW_XID(window), RevertToParent, gtk_get_current_event_time());
    XSync(display, False);
    gdk_error_trap_pop();
}

// The window is told that it has the focus, as the X server would tell it: its focus widget then
// shows the caret and takes the keys handed to the window.
void SendFocusIn(Gtk::Window& window) {
    if (!window.get_window())
        return;
    GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
    event->focus_change.window = static_cast<GdkWindow*>(g_object_ref(window.get_window()->gobj()));
    event->focus_change.send_event = TRUE;
    event->focus_change.in = TRUE;
    window.event(event);
    gdk_event_free(event);
}

constexpr int32_t kEscapeKeyCode = 6;

} // namespace

int32_t EntryKeyCode(unsigned int keyValue, unsigned int state, int32_t caret, int32_t length,
                     bool* consumed) {
    *consumed = false;
    int32_t code = 0;
    switch (keyValue) {
    case GDK_Tab:
        code = 8;
        break;
    case GDK_ISO_Left_Tab:
        code = 14;
        break;
    case GDK_Return:
    case GDK_KP_Enter:
        code = 7;
        break;
    case GDK_Escape:
        code = kEscapeKeyCode;
        break;
    case GDK_Up:
        code = 3;
        break;
    case GDK_Down:
        code = 4;
        break;
    case GDK_Left:
        code = caret == 0 ? 1 : 0;
        break;
    case GDK_Right:
        code = caret >= length ? 2 : 0;
        break;
    case GDK_Page_Up:
    case GDK_Page_Down:
        code = keyValue == GDK_Page_Up ? 9 : 10;
        break;
    case GDK_Home:
    case GDK_End:
        // Home and End move the caret; with Ctrl they go to the first or the last row.
        if ((state & GDK_CONTROL_MASK) != 0)
            code = keyValue == GDK_Home ? 15 : 16;
        break;
    default:
        break;
    }
    // A key passed on is the owner's alone: the entry's window would otherwise move its focus on Tab
    // or the main window take the key as a page key.
    *consumed = code != 0;
    return code;
}

LXEdit::LXEdit() : fPrevious(SetEditPlatform(this)) {}

LXEdit::~LXEdit() {
    fMainKeyPress.disconnect();
    fMainKeyRelease.disconnect();
    fRemoveClosed.disconnect();
    fEditors.clear();
    fClosed.clear();
    SetEditPlatform(fPrevious);
}

void LXEdit::ConnectMainWindow() {
    LXMainWindow* main = LXMainWindow::Get();
    if (main == nullptr || fMainKeyPress.connected())
        return;
    // Before the window's own handling, which gives accelerators the first pick.
    fMainKeyPress =
        main->signal_key_press_event().connect(sigc::mem_fun(*this, &LXEdit::OnMainWindowKey), false);
    fMainKeyRelease =
        main->signal_key_release_event().connect(sigc::mem_fun(*this, &LXEdit::OnMainWindowKey), false);
}

LXEdit::SEditor* LXEdit::KeyTarget() {
    const auto found = fEditors.find(fShownLast);
    if (found == fEditors.end() || !found->second->window.get_visible())
        return nullptr;
    return found->second.get();
}

bool LXEdit::ForwardKey(GdkEventKey* event, const SEditor* from) {
    SEditor* target = KeyTarget();
    if (target == nullptr || target == from || !target->window.get_window())
        return false;
    GdkEvent* copy = gdk_event_copy(reinterpret_cast<GdkEvent*>(event));
    if (copy->key.window != nullptr)
        g_object_unref(copy->key.window);
    copy->key.window = static_cast<GdkWindow*>(g_object_ref(target->window.get_window()->gobj()));
    const bool taken = target->window.event(copy);
    gdk_event_free(copy);
    return taken;
}

bool LXEdit::OnMainWindowKey(GdkEventKey* event) {
    return !fHolding && ForwardKey(event, nullptr);
}

void LXEdit::HoldEditors(bool holding) {
    fHolding = holding;
    for (auto& [handle, editor] : fEditors)
        if (Gtk::Widget* widget = editor->Widget())
            widget->set_sensitive(!holding);
}

void LXEdit::ShowEditor(SEditor& editor) {
    if (LXMainWindow* main = LXMainWindow::Get())
        editor.window.set_transient_for(*main);
    editor.window.show_all();
    if (Gtk::Widget* widget = editor.Widget())
        widget->grab_focus();
    fShownLast = editor.handle;
    ConnectMainWindow();
    FocusMainWindow();
    SendFocusIn(editor.window);
}

uintptr_t LXEdit::CreateEdit(GXEdit& edit, const GRect& rect, const std::wstring& text, int32_t kind) {
    auto editor = std::make_unique<SEditor>();
    editor->edit = &edit;
    SEditor* raw = editor.get();
    const uintptr_t handle = ++fLast;
    raw->handle = handle;
    // The owner may close this editor inside the key's signal (the window stays until the signal is
    // over) and open another, which takes the keys that follow.
    auto pass = [this, handle](int32_t code) {
        const auto found = fEditors.find(handle);
        if (found == fEditors.end())
            return;
        ++fPassing;
        found->second->edit->PassKey(code);
        --fPassing;
        if (fPassing == 0 && !fClosed.empty())
            RemoveClosedLater();
    };
    // Keys that reach a closed editor's window go to the editor shown last; the closed one takes none.
    editor->window.signal_key_press_event().connect(
        [this, raw](GdkEventKey* event) {
            if (fEditors.count(raw->handle) != 0)
                return false;
            ForwardKey(event, raw);
            return true;
        },
        false);
    Gtk::Widget* widget = nullptr;
    if (kind == 0) {
        editor->entry = std::make_unique<Gtk::Entry>();
        Gtk::Entry& entry = *editor->entry;
        entry.set_has_frame(false);
        entry.set_alignment(1.0);
        entry.set_text(WideToUTF8String(text));
        entry.signal_key_press_event().connect(
            [raw, pass](GdkEventKey* event) {
                if (IsTraceStreamOpen())
                    LogKeyPress(*event);
                const int32_t length = static_cast<int32_t>(raw->entry->get_text().size());
                bool consumed = false;
                const int32_t code = EntryKeyCode(
                    event->keyval, event->state, raw->entry->get_position(),
                    static_cast<int32_t>(g_utf8_strlen(raw->entry->get_text().c_str(), length)), &consumed);
                if (code == 0)
                    return false;
                pass(code);
                return consumed;
            },
            false);
        entry.signal_insert_text().connect(
            [this, handle, raw](const Glib::ustring& inserted, int* position) {
                const auto found = fEditors.find(handle);
                if (found == fEditors.end())
                    return;
                GXEdit& edit = *found->second->edit;
                // The entry keeps no more than its buffer's bytes and drops the rest of an insert
                // without a word: the owner takes such a text whole instead.
                const Glib::ustring now = raw->entry->get_text();
                if (edit.TakesLongText() && now.bytes() + inserted.bytes() > kEntryTextBytes) {
                    g_signal_stop_emission_by_name(raw->entry->gobj(), "insert-text");
                    // The entry's text with the insert at its place, copied once.
                    const size_t at =
                        *position < 0
                            ? now.bytes()
                            : static_cast<size_t>(g_utf8_offset_to_pointer(
                                                      now.c_str(), std::min<long>(*position, now.size())) -
                                                  now.c_str());
                    std::string whole;
                    whole.reserve(now.bytes() + inserted.bytes());
                    whole.append(now.raw(), 0, at);
                    whole.append(inserted.raw());
                    whole.append(now.raw(), at, std::string::npos);
                    edit.PassLongText(std::move(whole));
                    return;
                }
                // A line end of any kind: other programs end lines with a carriage return too.
                if (inserted.raw().find_first_of("\r\n") != std::string::npos)
                    edit.PassLineFeedInserted();
            },
            false);
        entry.signal_changed().connect([this, handle] {
            const auto found = fEditors.find(handle);
            if (found != fEditors.end())
                found->second->edit->PassTextChanged();
        });
        widget = &entry;
    } else {
        editor->view = std::make_unique<Gtk::TextView>();
        Gtk::TextView& view = *editor->view;
        view.set_wrap_mode(kind == 1 ? Gtk::WRAP_WORD_CHAR : Gtk::WRAP_NONE);
        view.get_buffer()->set_text(WideToUTF8String(text));
        view.signal_key_press_event().connect(
            [pass](GdkEventKey* event) {
                if (event->keyval != GDK_Escape)
                    return false;
                pass(kEscapeKeyCode);
                return true;
            },
            false);
        view.get_buffer()->signal_changed().connect([this, handle] {
            const auto found = fEditors.find(handle);
            if (found != fEditors.end())
                found->second->edit->PassTextChanged();
        });
        widget = &view;
    }
    editor->window.add(*widget);
    fEditors[handle] = std::move(editor);
    int x = 0, y = 0, width = 0, height = 0;
    if (ScreenRect(rect, x, y, width, height)) {
        widget->set_size_request(width, height);
        raw->window.move(x, y);
        ShowEditor(*raw);
    }
    return handle;
}

void LXEdit::DisposeEdit(uintptr_t handle) {
    const auto found = fEditors.find(handle);
    if (found == fEditors.end())
        return;
    // The window may be the one whose signal is under way: it goes once the signals are over.
    std::unique_ptr<SEditor> closed = std::move(found->second);
    fEditors.erase(found);
    closed->window.hide();
    fClosed.push_back(std::move(closed));
    RemoveClosedLater();
}

void LXEdit::RemoveClosedLater() {
    if (fRemoveClosed.connected())
        return;
    // A dialog that the owner runs on a key has a main loop of its own: the windows wait for the
    // key's signal to end all the same.
    fRemoveClosed = Glib::signal_idle().connect([this] {
        if (fPassing == 0)
            fClosed.clear();
        return false;
    });
}

void LXEdit::SetEditBounds(uintptr_t handle, const GRect& rect, bool shown) {
    const auto found = fEditors.find(handle);
    if (found == fEditors.end())
        return;
    SEditor& editor = *found->second;
    Gtk::Widget* widget = editor.Widget();
    int x = 0, y = 0, width = 0, height = 0;
    if (!shown || widget == nullptr || !ScreenRect(rect, x, y, width, height)) {
        editor.window.hide();
        return;
    }
    widget->set_size_request(width, height);
    editor.window.resize(width, height);
    editor.window.move(x, y);
    if (!editor.window.get_visible())
        ShowEditor(editor);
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
