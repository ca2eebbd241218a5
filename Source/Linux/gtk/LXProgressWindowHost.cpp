// The shell's progress windows behind the progress monitors.
#include "Linux/gtk/LXProgressWindowHost.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/dialogs/LXProgressDlg.h"
#include "core/GTextUtils_Convert.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>

namespace {
// The states of the windows made, oldest first.
std::vector<SOSProgressWindow*> gWindows;
} // namespace

LXProgressDlg* LXProgressWindowHost::NativeWindow(const SOSProgressWindow& window) {
    return static_cast<LXProgressDlg*>(window.native);
}

LXProgressDlg* LXProgressWindowHost::ShownWindow() {
    for (auto it = gWindows.rbegin(); it != gWindows.rend(); ++it)
        if (LXProgressDlg* dialog = NativeWindow(**it); dialog != nullptr && dialog->get_visible())
            return dialog;
    return nullptr;
}

void LXProgressWindowHost::CancelShownWindows() {
    for (SOSProgressWindow* window : gWindows)
        if (window->shown && window->cancellable)
            window->cancelRequested = true;
}

void LXProgressWindowHost::CreateWindow(SOSProgressWindow& window) {
    if (window.native != nullptr)
        return;
    auto* dialog = new LXProgressDlg();
    if (LXMainWindow* main = LXMainWindow::Get())
        dialog->set_transient_for(*main);
    dialog->SetCancelAction([&window] { window.cancelRequested = true; });
    window.native = dialog;
    gWindows.push_back(&window);
    UpdateWindow(window);
}

void LXProgressWindowHost::UpdateWindow(SOSProgressWindow& window) {
    LXProgressDlg* dialog = NativeWindow(window);
    if (dialog == nullptr)
        return;
    // The title names the work, as the name line does (the message line when the work has no name,
    // as a save): the window list and the window manager's switcher tell one progress window from
    // another.
    const std::string title = WideToUTF8String(window.name.empty() ? window.message : window.name);
    if (dialog->get_title() != title)
        dialog->set_title(title);
    dialog->SetControlText(LXProgressDlg::kNameID, window.name);
    dialog->SetControlText(LXProgressDlg::kMessageID, window.message);
    dialog->SetControlText(LXProgressDlg::kTimeRemainingID, window.timeLine);
    dialog->SetMaxValue(static_cast<uint32_t>(std::max(window.maximum, 0)));
    dialog->SetBarValue(static_cast<uint32_t>(std::max(window.position, 0)));
    dialog->ShowCancel(window.cancellable);
    if (window.shown && !dialog->get_visible()) {
        // Over a modal window (a curve fit's Try Fit) the progress window must take the input
        // itself, or its Cancel is never pressed; over the main window alone it leaves the window
        // to scroll and redraw.
        dialog->set_modal(gtk_grab_get_current() != nullptr);
        dialog->Show();
    } else if (!window.shown && dialog->get_visible())
        dialog->hide();
    // The window paints its change, and it reaches the screen, before anything else waiting is
    // drawn: a page that takes long to draw must not hold back the news of that very drawing.
    if (dialog->get_visible() && dialog->get_window()) {
        dialog->get_window()->process_updates(true);
        gdk_flush();
    }
}

void LXProgressWindowHost::DisposeWindow(SOSProgressWindow& window) {
    gWindows.erase(std::remove(gWindows.begin(), gWindows.end(), &window), gWindows.end());
    delete NativeWindow(window);
    window.native = nullptr;
}
