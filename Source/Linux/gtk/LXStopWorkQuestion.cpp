// The quit's question while work runs, beside the progress window and without a modal run.
#include "Linux/gtk/LXStopWorkQuestion.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXProgressWindowHost.h"
#include "Linux/gtk/dialogs/LXProgressDlg.h"
#include "core/GAppContext.h"
#include "core/GLongWork.h"
#include "core/GProgressMonitor.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <gdkmm/screen.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>

#include <algorithm>

namespace {
constexpr int kGap = 12;
constexpr unsigned kWatchMS = 100;
// The answer the question gives itself when the work it asks about ended.
constexpr int kWorkEnded = 1;
LXStopWorkQuestion* gShown = nullptr;
} // namespace

LXStopWorkQuestion::LXStopWorkQuestion(std::function<void(const SWorkAsked&)> onYes,
                                       std::function<void(const SWorkAsked&)> onWorkEnded)
    : Gtk::MessageDialog(WideToUTF8String(GetStringByKey(L"IDSX_LONG_WORK_QUIT")), false,
                         Gtk::MESSAGE_QUESTION, Gtk::BUTTONS_YES_NO, false),
      fOnYes(std::move(onYes)), fOnWorkEnded(std::move(onWorkEnded)), fAsked(SWorkAsked::Now()) {
    set_title(WideToUTF8String(GetApplicationName()));
    if (LXMainWindow* main = LXMainWindow::Get())
        set_transient_for(*main);
    set_default_response(Gtk::RESPONSE_YES);
    // Over a modal window (a curve fit's Try Fit) the progress window holds the input, and so must
    // the question, or it is never answered; it still runs no loop of its own.
    set_modal(gtk_grab_get_current() != nullptr);
    signal_response().connect(sigc::mem_fun(*this, &LXStopWorkQuestion::OnAnswer));
    fWatch = Glib::signal_timeout().connect(sigc::mem_fun(*this, &LXStopWorkQuestion::OnWatchTick), kWatchMS);
}

LXStopWorkQuestion::SWorkAsked LXStopWorkQuestion::SWorkAsked::Now() {
    return SWorkAsked{GLongWork::CommandUnderWay(), static_cast<int>(g_main_depth())};
}

bool LXStopWorkQuestion::SWorkAsked::GoesOn() const {
    if (GLongWork::IsRunning() || GProgressMonitor::IsAnyMonitorShown())
        return true;
    // Between two stages of the command's work: its code runs on, and the main loop runs within it
    // (a loop of a window the command opened, below the depth asked from, is the window's own and
    // waits for the person, not for the work).
    return GLongWork::IsCommandUnderWay(command) && static_cast<int>(g_main_depth()) >= depth;
}

bool LXStopWorkQuestion::OnWatchTick() {
    if (fAsked.GoesOn())
        return true;
    response(kWorkEnded);
    return false;
}

LXStopWorkQuestion::~LXStopWorkQuestion() {
    fWatch.disconnect();
    if (gShown == this)
        gShown = nullptr;
}

LXStopWorkQuestion* LXStopWorkQuestion::Shown() {
    return gShown;
}

void LXStopWorkQuestion::Ask(std::function<void(const SWorkAsked&)> onYes,
                             std::function<void(const SWorkAsked&)> onWorkEnded) {
    if (gShown == nullptr) {
        gShown = new LXStopWorkQuestion(std::move(onYes), std::move(onWorkEnded));
        gShown->PlaceBesideProgressWindow();
    }
    gShown->show();
    gShown->present();
}

void LXStopWorkQuestion::PlaceBesideProgressWindow() {
    LXProgressDlg* progress = LXProgressWindowHost::ShownWindow();
    if (progress == nullptr) {
        set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
        return;
    }
    int px = 0, py = 0, pw = 0, ph = 0;
    progress->get_position(px, py);
    progress->get_size(pw, ph);
    const Gtk::Requisition own = size_request();
    const Glib::RefPtr<Gdk::Screen> screen = Gdk::Screen::get_default();
    const int sw = screen ? screen->get_width() : px + pw + kGap + own.width;
    const int sh = screen ? screen->get_height() : py + ph + kGap + own.height;
    int x = px + pw + kGap;
    int y = py;
    if (x + own.width > sw) {
        x = px - kGap - own.width;
        if (x < 0) {
            // Neither side has room: below, else above.
            x = px;
            y = py + ph + kGap;
            if (y + own.height > sh)
                y = py - kGap - own.height;
        }
    }
    set_position(Gtk::WIN_POS_NONE);
    move(std::clamp(x, 0, std::max(0, sw - own.width)), std::clamp(y, 0, std::max(0, sh - own.height)));
}

void LXStopWorkQuestion::OnAnswer(int response) {
    fWatch.disconnect();
    hide();
    std::function<void(const SWorkAsked&)> onYes = std::move(fOnYes);
    std::function<void(const SWorkAsked&)> onWorkEnded = std::move(fOnWorkEnded);
    const SWorkAsked asked = fAsked;
    if (gShown == this)
        gShown = nullptr;
    // Gone once its signal has returned.
    Glib::signal_idle().connect_once([this] { delete this; });
    if (response == Gtk::RESPONSE_YES && onYes)
        onYes(asked);
    else if (response == kWorkEnded && onWorkEnded)
        onWorkEnded(asked);
}
