#pragma once
// The application's clipboard object: plain text goes through the X11 clipboard selection, so other
// programs read what the program copies and the program pastes what they copy. The clipboard is
// claimed only when the program copies, never at start-up, so the user's clipboard survives a start.
// The data-object markup stays inside the process (see data/OSClipboard.h).
//
// GUI thread only. The reads wait for the clipboard's owner in a nested main loop.

#include "data/OSClipboard.h"

#include <gtk/gtk.h>

#include <string>

class LXClipboard : public OSTextClipboard {
public:
    // Installs itself as the text clipboard of the common classes.
    LXClipboard();
    ~LXClipboard() override;
    LXClipboard(const LXClipboard&) = delete;
    LXClipboard& operator=(const LXClipboard&) = delete;

    bool SetText(const std::wstring& text) override;
    // Invalid UTF-8 from another program decodes as U+FFFD.
    bool GetText(std::wstring& text) override;
    bool IsTextAvailable() override;
    void ClearText() override;

private:
    static void OnGetText(GtkClipboard* clipboard, GtkSelectionData* data, guint info, gpointer self);
    static void OnClear(GtkClipboard* clipboard, gpointer self);

    OSTextClipboard* fPrevious;
    // The text offered while this program owns the clipboard.
    std::string fText;
    bool fOwned = false;
};
