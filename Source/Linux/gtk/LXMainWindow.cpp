// The main window: its box, timeouts, rectangle, state flags, counts, cursor, placement, modal runs
// and the print entry points.
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXDesktopFontSize.h"

#include "Linux/gtk/LXCursors.h"
#include "Linux/gtk/LXLiveReadoutManager.h"
#include "Linux/gtk/LXMenuManager.h"
#include "Linux/gtk/LXPageViews.h"
#include "Linux/gtk/LXPrintOperation.h"
#include "Linux/gtk/LXPrintOperationGraphs.h"
#include "Linux/gtk/LXPrintOperationPages.h"
#include "Linux/gtk/LXPrintOperationTables.h"
#include "Linux/gtk/LXToolTips.h"
#include "app/GApplicationBrain.h"
#include "app/GMainWindow.h"
#include "core/GMessenger.h"
#include "core/GProgressMonitor.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "page/GPage.h"
#include "page/GPageRedrawQueue.h"

#include <glibmm/main.h>
#include <gtkmm/main.h>
#include <gtkmm/printoperation.h>
#include <gtkmm/printsettings.h>

namespace {
LXMainWindow* gMainWindow = nullptr;

constexpr unsigned kUSBPollMS = 1000;
constexpr unsigned kMessagePumpMS = 500;
constexpr unsigned kMenuRefreshMS = 500;

// Raises the modal dialog count for its lifetime.
class StModalRun {
public:
    explicit StModalRun(int32_t& count) : fCount(count) { ++fCount; }
    ~StModalRun() { --fCount; }
    StModalRun(const StModalRun&) = delete;
    StModalRun& operator=(const StModalRun&) = delete;

private:
    int32_t& fCount;
};
} // namespace

LXMainWindow::LXMainWindow() : m_mainBox(false, 0) {
    fPageSetup = Gtk::PageSetup::create();
    Assert(gMainWindow == nullptr, "LXMainWindow", "LXMainWindow", __LINE__, L"A main window exists already");
    gMainWindow = this;
    SetWindowServices(this);
    GuardToolTipsFromModalDialogs();
    // Before any widget takes its style: a font of no size would leave every label blank.
    LXDesktopFontSize::GiveASize();

    add(m_mainBox);
    m_mainBox.show();
    show_all_children();
    fPageViews = std::make_unique<LXPageViews>(
        [this](Gtk::Widget& view) { PackIntoMainBox(view, Gtk::PACK_EXPAND_WIDGET); });

    fTimeouts.push_back(
        Glib::signal_timeout().connect(sigc::mem_fun(*this, &LXMainWindow::PollForUSBDevices), kUSBPollMS));
    fTimeouts.push_back(Glib::signal_timeout().connect(sigc::mem_fun(*this, &LXMainWindow::OnMessagePumpTick),
                                                       kMessagePumpMS));
    fTimeouts.push_back(Glib::signal_timeout().connect(sigc::mem_fun(*this, &LXMainWindow::OnMenuRefreshTick),
                                                       kMenuRefreshMS));
    signal_window_state_event().connect(sigc::mem_fun(*this, &LXMainWindow::OnWindowStateEvent), true);
}

LXMainWindow::~LXMainWindow() {
    for (sigc::connection& timeout : fTimeouts)
        timeout.disconnect();
    DisconnectHotPlug();
    fPageViews.reset();
    if (GetWindowServices() == this)
        SetWindowServices(nullptr);
    // A main window logic that outlives this window keeps no pointer to it.
    if (GApplicationBrain* app = GetApplicationBrain())
        if (GMainWindow* logic = app->GetMainWindow(); logic != nullptr && logic->GetPlatformWindow() == this)
            logic->SetPlatformWindow(nullptr);
    if (gMainWindow == this)
        gMainWindow = nullptr;
}

LXMainWindow* LXMainWindow::Get() {
    return gMainWindow;
}

GIntRect LXMainWindow::GetScreenRect() const {
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen)
        return GIntRect(0, 0, 0, 0);
    return GIntRect(0, 0, gdk_screen_get_width(screen), gdk_screen_get_height(screen));
}

GIntRect LXMainWindow::GetDocumentAreaRect() const {
    return fPageViews ? fPageViews->GetShownViewScreenRect() : GIntRect();
}

void LXMainWindow::Maximize() {
    ++fMaximizeCount;
    maximize();
}

void LXMainWindow::Resize(int32_t width, int32_t height) {
    if (width > 0 && height > 0)
        resize(width, height);
}

void LXMainWindow::Move(int32_t x, int32_t y) {
    move(x, y);
}

bool LXMainWindow::SetCursorType(uint32_t type) {
    GdkCursor* cursor = LXCursors::Get(type);
    if (!cursor)
        return false;
    if (!get_realized())
        realize();
    gdk_window_set_cursor(get_window()->gobj(), cursor);
    fCursorType = type;
    return true;
}

bool LXMainWindow::HasDrawRested() const {
    if (fLastDrawEnd == 0)
        return true;
    // The page redraw queue's draw time-out, read once.
    return (g_get_monotonic_time() - fLastDrawEnd) / 1000.0 >= GPageRedrawQueue::GetDrawTimeout();
}

void LXMainWindow::QuitMainLoop() {
    if (Gtk::Main::level() > 0)
        Gtk::Main::quit();
}

void LXMainWindow::UpdateDisplay(int32_t kind) {
    constexpr int32_t kReadoutsOnly = 6;
    constexpr int32_t kReadoutsAndToolBar = 8;
    if (kind == kReadoutsOnly || kind == kReadoutsAndToolBar)
        if (LXLiveReadoutManager* readouts = LXLiveReadoutManager::Get())
            readouts->UpdateLiveReadouts();
    if (kind != kReadoutsOnly && gMenuManager != nullptr)
        gMenuManager->UpdateToolBar();
}

void LXMainWindow::CreateButtonForSource(int32_t sourceID) {
    if (LXLiveReadoutManager* readouts = LXLiveReadoutManager::Get())
        readouts->CreateButtonForSource(sourceID);
}

void LXMainWindow::RemoveButtonForSource(int32_t sourceID) {
    if (LXLiveReadoutManager* readouts = LXLiveReadoutManager::Get())
        readouts->RemoveButtonForSource(sourceID);
}

void LXMainWindow::SetTitle(const std::string& utf8Title) {
    set_title(utf8Title);
}

int LXMainWindow::RunModalDialog(Gtk::Dialog& dialog) {
    StModalRun counted(m_modalDialogCount);
    return dialog.run();
}

void LXMainWindow::PackIntoMainBox(Gtk::Widget& widget, Gtk::PackOptions options) {
    m_mainBox.pack_start(widget, options, 0);
}

void LXMainWindow::RemoveFromMainBox(Gtk::Widget& widget) {
    m_mainBox.remove(widget);
}

void LXMainWindow::ToggleFullScreen() {
    if (m_fullScreen)
        unfullscreen();
    else
        fullscreen();
}

bool LXMainWindow::OnMessagePumpTick() {
    DeliverAllPendingMessages();
    return true;
}

bool LXMainWindow::OnMenuRefreshTick() {
    // A long operation shown by a progress window may be talking to a device that the menus ask
    // about (a Connect menu lists the ports and what the sources hold): they wait for its end.
    if (gMenuManager != nullptr && m_modalDialogCount <= 0 && !GProgressMonitor::IsAnyMonitorShown()) {
        gMenuManager->UpdateAllMenus();
        gMenuManager->UpdateToolBar();
    }
    return true;
}

void LXMainWindow::NoteDrawFinished() {
    fLastDrawEnd = g_get_monotonic_time();
}

GRect LXMainWindow::GetWindowRect() const {
    if (m_rect.GetWidth() > 0.0 && m_rect.GetHeight() > 0.0)
        return m_rect;
    const Glib::RefPtr<const Gdk::Window> window = get_window();
    if (!window || !get_visible())
        return m_rect;
    int x = 0, y = 0, width = 0, height = 0;
    window->get_root_origin(x, y);
    window->get_size(width, height);
    if (width <= 0 || height <= 0)
        return m_rect;
    return GRect(x, y, x + width, y + height);
}

bool LXMainWindow::on_configure_event(GdkEventConfigure* event) {
    GApplicationBrain* app = GetApplicationBrain();
    if (app != nullptr)
        if (GPage* page = GetCurrentPageObject(app))
            page->InvalidateAll();
    const GRect rect(event->x, event->y, event->x + event->width, event->y + event->height);
    if (rect.left != m_rect.left || rect.top != m_rect.top || rect.right != m_rect.right ||
        rect.bottom != m_rect.bottom) {
        m_rect = rect;
        // A moved window ends the in-place edits.
        if (app != nullptr)
            SendAppMessage(GApplicationBrain::kMsgAppEndInPlaceEdits, nullptr);
    }
    return Gtk::Window::on_configure_event(event);
}

bool LXMainWindow::OnWindowStateEvent(GdkEventWindowState* event) {
    m_maximized = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    m_minimized = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    m_fullScreen = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    return true;
}

// ---- Printing.

void LXMainWindow::PrintPages() {
    if (LXPrintOperationPages::CountSheets() <= 0) {
        GTRACE(L"The document has no page to print.");
        return;
    }
    LXPrintOperation::Print(&gPrintSettings, &LXPrintOperationPages::BeginPrint,
                            &LXPrintOperationPages::DrawPage, LXPrintOperationPages::CurrentSheet(),
                            &LXPrintOperationPages::IsSheetLandscape);
}

void LXMainWindow::PrintGraphs(const std::vector<uint32_t>& graphIDs) {
    gGraphIDsToPrint = graphIDs;
    if (gGraphIDsToPrint.empty()) {
        GTRACE(L"There is no graph to print.");
        return;
    }
    // The first graph's sheet stands for the current page.
    LXPrintOperation::Print(&gPrintSettings, &LXPrintOperationGraphs::BeginPrint,
                            &LXPrintOperationGraphs::DrawPage, 0);
}

void LXMainWindow::PrintTable(GUITable* table) {
    gTableToPrint = table;
    if (table == nullptr)
        return;
    // The table's first sheet stands for the current page.
    LXPrintOperation::Print(&gPrintSettings, &LXPrintOperationTables::BeginPrint,
                            &LXPrintOperationTables::DrawPage, 0);
}

void LXMainWindow::RunPageSetup() {
    // GTK's dialog wants settings: the last printed job's, else GTK's defaults.
    const Glib::RefPtr<Gtk::PrintSettings> settings =
        gPrintSettings != nullptr ? Glib::wrap(gPrintSettings, true) : Gtk::PrintSettings::create();
    fPageSetup = Gtk::run_page_setup_dialog(*this, fPageSetup, settings);
}
