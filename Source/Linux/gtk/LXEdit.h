#pragma once
// The native part of the in-place text editor, in an undecorated window laid over the edited
// rectangle of the page being shown: a one-line Gtk::Entry for editors of kind 0 (table cells, axis
// limits, coefficients), a multi-line Gtk::TextView for the others (kind 1 wraps at words, or at
// characters where a word is too long; other kinds do not wrap). The entry passes Tab, Shift+Tab,
// Enter, Escape, Up and Down to the edit's owner (and Left and Right at either end of its text), and
// consumes every key it passes; it tells the owner of every change of its text, and when text holding
// a line feed is inserted (the owner acts on that later, not inside the entry's own signal). The text
// view keeps every key for itself, Enter breaking the line, except Escape, which it passes on so that
// the owner can discard the edit. Both honour the selection the owner asks for, so typing replaces
// the old text.
//
// The keyboard. The editor's window is laid over the page but is no window of the main window's, and
// the X server gives keys to the window that holds the input focus, or without a window manager to the
// window under the pointer. So while an editor is shown the main window holds the input focus (an
// editor takes it for the main window when it shows), and the main window hands every key to the
// editor shown last; a key the editor does not take (a menu accelerator) goes on in the main window.
// A key passed to the owner reaches it at once, inside the key's own signal: the owner may close the
// editor there and open the next one, and the keys typed after it go to the next one. A closed
// editor's window is removed once the signals under way are over; keys already on their way to it go
// to the editor shown last.
//
// GUI thread only.

#include "page/draw/GXEdit.h"

#include <gdk/gdk.h>
#include <sigc++/connection.h>

#include <map>
#include <memory>
#include <vector>

namespace Gtk {
class Entry;
class TextView;
class Window;
} // namespace Gtk

class LXEdit : public GXEditPlatform {
public:
    // Installs itself as the editors' platform part for its lifetime.
    LXEdit();
    ~LXEdit() override;
    LXEdit(const LXEdit&) = delete;
    LXEdit& operator=(const LXEdit&) = delete;

    uintptr_t CreateEdit(GXEdit& edit, const GRect& rect, const std::wstring& text, int32_t kind) override;
    void DisposeEdit(uintptr_t handle) override;
    std::wstring GetText(uintptr_t handle) override;
    void SetText(uintptr_t handle, const std::wstring& text) override;
    void SetSelection(uintptr_t handle, int32_t start, int32_t end) override;
    void GetSelection(uintptr_t handle, int32_t& start, int32_t& end) override;
    int32_t HandleEditCommand(uintptr_t handle, int32_t commandID) override;
    // A multi-line editor shows the runs as text tags (LXTextBufferStyles.h).
    void ShowStyleRuns(uintptr_t handle, const GStyledText& text) override;

    // Moves the editor's window over the rectangle, or hides it (also when the rectangle is not on
    // the page being shown or has no size there); the text and the focus stay with the editor.
    void SetEditBounds(uintptr_t handle, const GRect& rect, bool shown) override;

    // The entry of an open one-line editor, or null (tests type into it).
    Gtk::Entry* GetEntry(uintptr_t handle) const;
    // The text view of an open multi-line editor, or null.
    Gtk::TextView* GetTextView(uintptr_t handle) const;
    // Whether any editor is open (the Collect command waits while one is).
    bool IsEditOpen() const { return !fEditors.empty(); }
    // While long work runs the open editors are greyed and the main window's keys stay away from
    // them, as from the commands; what they hold stays, for their edits to end after the work.
    void HoldEditors(bool holding);

private:
    struct SEditor;
    // Shows the editor's window, gives its text widget the focus of that window and the main window
    // the input focus; the main window's keys go to the editor from then on.
    void ShowEditor(SEditor& editor);
    // The open editor shown last, or null.
    SEditor* KeyTarget();
    // Hands a key event to the editor shown last (not to the one it came from); true when that
    // editor took it.
    bool ForwardKey(GdkEventKey* event, const SEditor* from);
    bool OnMainWindowKey(GdkEventKey* event);
    void ConnectMainWindow();
    // Removes the closed editors once no key is being passed to an owner.
    void RemoveClosedLater();

    std::map<uintptr_t, std::unique_ptr<SEditor>> fEditors;
    // Closed editors whose windows wait for the signals under way to end.
    std::vector<std::unique_ptr<SEditor>> fClosed;
    uintptr_t fLast = 0;
    uintptr_t fShownLast = 0;
    int fPassing = 0; // keys being passed to owners
    bool fHolding = false;
    GXEditPlatform* fPrevious;
    sigc::connection fMainKeyPress;
    sigc::connection fMainKeyRelease;
    sigc::connection fRemoveClosed;
};

// The page key code (1 Left ... 16 Ctrl+End) the entry passes on for a GDK key value and modifier
// state, with whether the entry consumes the key: every key passed on is consumed (Left and Right are
// passed only at the ends of the text, Home and End only with Ctrl); 0 for keys kept.
int32_t EntryKeyCode(unsigned int keyValue, unsigned int state, int32_t caret, int32_t length,
                     bool* consumed);
