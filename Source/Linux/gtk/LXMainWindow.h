#pragma once
// The one GTK main window and the shell's hub of periodic work. Its vertical box receives the menu
// bar and tool bar, the live-readout bar and the page views. Its constructor starts three GLib
// timeouts that drive the program on the GUI thread: the USB poll (1000 ms; it works only after a
// hot-plug event), the message pump (500 ms) and the menu refresh (500 ms; it holds still while a
// modal dialog runs). It keeps its rectangle from configure events, its window-state flags, the count
// of running modal dialogs and mouse blocks, the page set-up, the printing flag and the two heights
// that scale text while printing, and the libusb block it shares with the device libraries. The
// main window is shown by the main loop, not by its constructor.
//
// GUI thread only.

#include "Linux/LXWindowServices.h"
#include "Linux/gtk/LXUSBPoller.h"
#include "devices/standin/SLibusbInfo.h"

#include <glibmm/refptr.h>
#include <gtkmm/box.h>
#include <gtkmm/dialog.h>
#include <gtkmm/pagesetup.h>
#include <gtkmm/window.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class GUITable;
class LXPageViews;

class LXMainWindow : public Gtk::Window, public LXWindowServices {
public:
    // Asserts that no main window exists yet.
    LXMainWindow();
    ~LXMainWindow() override;

    // The window while it exists, or none.
    static LXMainWindow* Get();

    // From the configure events; a window mapped where it was made gets none, and tells its place.
    GRect GetWindowRect() const override;
    bool IsMaximized() const override { return m_maximized; }
    bool IsMinimized() const override { return m_minimized; }
    void Hide() override { hide(); }
    GIntRect GetScreenRect() const override;
    GIntRect GetDocumentAreaRect() const override;
    void Maximize() override;
    void Resize(int32_t width, int32_t height) override;
    void Move(int32_t x, int32_t y) override;
    bool SetCursorType(uint32_t type) override;
    bool IsTrackingMouse() const override { return m_trackingMouse; }
    bool HasDrawRested() const override;
    int32_t GetModalDialogCount() const override { return m_modalDialogCount; }
    bool IsPrinting() const override { return m_printing; }
    void QuitMainLoop() override;
    void UpdateDisplay(int32_t kind) override;
    void CreateButtonForSource(int32_t sourceID) override;
    void RemoveButtonForSource(int32_t sourceID) override;
    void SetTitle(const std::string& utf8Title) override;

    // Runs the dialog with the modal dialog count raised; the dialog's response.
    int RunModalDialog(Gtk::Dialog& dialog);
    // Packs the widget at the start of the main box with the packing option and no padding.
    void PackIntoMainBox(Gtk::Widget& widget, Gtk::PackOptions options);
    void RemoveFromMainBox(Gtk::Widget& widget);
    // Leaves full-screen mode when the flag is set, else enters it; the flag follows the next
    // window-state event.
    void ToggleFullScreen() override;
    bool IsFullScreen() const { return m_fullScreen; }

    // ---- USB (LXMainWindow_USB.cpp).
    // The libusb context (debug level 3) and the first device list; on failure the block stays empty.
    void InitLibusb();
    // Frees the device list and the context; the block is empty afterwards.
    void ExitLibusb();
    // Replaces the device list of the block with a new one from the same context.
    void RefreshDeviceList();
    // Hot-plug notification from libusb on the GLib loop: each plug or unplug, after a one-second
    // settle timeout, refreshes the device list, sets the USB-changed flag and polls. 0 when connected,
    // 1 when the platform offers no hot-plug notification.
    int ConnectHotPlug();
    // A hot-plug event: the settle timeout starts (again) from now.
    void ScheduleSettle();
    // The 1000 ms timeout and the hot-plug settle: polls when the USB-changed flag is set. Always true.
    bool PollForUSBDevices();
    SLibusbInfo& GetLibusbInfo() { return m_libusb; }
    LXUSBPoller& GetUSBPoller() { return fPoller; }
    bool m_usbChanged = false;

    // ---- Print jobs (LXPrintOperation) and the page set-up. A job without sheets (a document
    // without pages, no graph) is not started.
    // The document, one page per sheet.
    void PrintPages() override;
    // The graphs of the IDs, one per sheet.
    void PrintGraphs(const std::vector<uint32_t>& graphIDs) override;
    // The table over as many sheets as it needs.
    void PrintTable(GUITable* table);
    // The GTK page set-up dialog over the kept set-up and the kept print settings; keeps the set-up it
    // answers, which the next job starts from.
    void RunPageSetup();
    void SetPageSetup(const Glib::RefPtr<Gtk::PageSetup>& setup) { fPageSetup = setup; }
    Glib::RefPtr<Gtk::PageSetup> GetPageSetup() const { return fPageSetup; }

    // The views of the document's pages (packed into the main box, expanding).
    LXPageViews& GetPageViews() { return *fPageViews; }

    // One tick of each timeout, for tests.
    bool OnMessagePumpTick();
    bool OnMenuRefreshTick();

    // The page view finished drawing now.
    void NoteDrawFinished();
    // The cursor type last set; 0 at first.
    uint32_t GetCursorType() const { return fCursorType; }
    int32_t GetMaximizeCount() const { return fMaximizeCount; }
    Gtk::VBox& GetMainBox() { return m_mainBox; }

    bool m_maximized = false;
    bool m_minimized = false; // iconified
    bool m_fullScreen = false;
    Gtk::VBox m_mainBox;
    GRect m_rect;
    int32_t m_modalDialogCount = 0;
    int32_t m_mouseBlockCount = 0;
    bool m_printing = false;
    double m_screenPageHeight = 0;
    double m_printPageHeight = 0;
    SLibusbInfo m_libusb;
    // The page view tracks a pressed button.
    bool m_trackingMouse = false;

protected:
    bool on_configure_event(GdkEventConfigure* event) override;

private:
    bool OnWindowStateEvent(GdkEventWindowState* event);
    bool OnSettleTimeout();
    void DisconnectHotPlug();

    uint32_t fCursorType = 0;
    int32_t fMaximizeCount = 0;
    int64_t fLastDrawEnd = 0; // monotonic microseconds; 0 never drawn
    Glib::RefPtr<Gtk::PageSetup> fPageSetup;
    std::vector<sigc::connection> fTimeouts;
    LXUSBPoller fPoller;
    // Hot-plug state (LXMainWindow_USB.cpp).
    int fHotPlugHandle = 0;
    bool fHotPlugRegistered = false;
    std::map<int, unsigned> fPollWatches; // file descriptor to GLib source id
    unsigned fSettleSource = 0;
    std::unique_ptr<LXPageViews> fPageViews;
};
