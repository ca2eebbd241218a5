// The progress window of a long read under Xvfb: it is made over the main loop's display, shows the
// read's name and a growing bar, repaints while the read goes on (the events waiting are handled
// after every change) and goes when the read ends.
#include "GuiTestSupport.h"

#include "Linux/gtk/LXProgressWindowHost.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/LXProgressDlg.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GProgressMonitor.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogs.h"

#include <gdk/gdk.h>
#include <glibmm/main.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The shell's host, counting what happens to its windows.
class CountingHost : public LXProgressWindowHost {
public:
    // The base call comes first because the expose handler is attached to the native window it
    // makes. The handler captures this host, so the host has to outlive the window.
    void CreateWindow(SOSProgressWindow& window) override {
        LXProgressWindowHost::CreateWindow(window);
        ++created;
        // Connected with false, the handler runs ahead of the default one; its own false return
        // lets the event go on, so counting doesn't suppress the drawing.
        NativeWindow(window)->signal_expose_event().connect(
            [this](GdkEventExpose*) {
                ++exposes;
                return false;
            },
            false);
    }
    // Reads the dialog back after the base has applied the change, so the values kept are what the
    // window holds rather than what was asked of it. Fractions count only while it is visible;
    // name and title are taken on each update.
    void UpdateWindow(SOSProgressWindow& window) override {
        LXProgressWindowHost::UpdateWindow(window);
        LXProgressDlg* dialog = NativeWindow(window);
        if (dialog->get_visible())
            shownFractions.push_back(dialog->GetBarFraction());
        std::wstring name;
        dialog->GetControlText(LXProgressDlg::kNameID, name);
        lastName = name;
        lastTitle = dialog->get_title();
        // At most one picture is saved, at the first update with the bar at half or more. The flag
        // is set before the capture, so a failed one isn't tried again.
        if (const char* folder = std::getenv("DP_GUI_SHOTS");
            folder && !shot && dialog->GetBarFraction() >= 0.5) {
            shot = true;
            int width = 0, height = 0;
            dialog->get_window()->get_size(width, height);
            if (GdkPixbuf* image = gdk_pixbuf_get_from_drawable(nullptr, dialog->get_window()->gobj(),
                                                                nullptr, 0, 0, 0, 0, width, height)) {
                gdk_pixbuf_save(image, (std::string(folder) + "/progress-window.png").c_str(), "png", nullptr,
                                nullptr);
                // The caller owns the pixbuf returned by the capture.
                g_object_unref(image);
            }
        }
    }
    void DisposeWindow(SOSProgressWindow& window) override {
        LXProgressWindowHost::DisposeWindow(window);
        ++disposed;
    }

    int created = 0;
    int disposed = 0;
    int exposes = 0;
    bool shot = false;
    std::vector<double> shownFractions;
    std::wstring lastName;
    std::string lastTitle;
};

} // namespace

TEST(ProgressWindowGuiTest, ALongReadShowsAWindowThatRepaintsAsTheBarGrows) {
    StartGtk();
    CountingHost host;
    // Each setter hands back what it replaced. The host is a local, so it must be uninstalled
    // before the test returns.
    GProgressWindowHost* previousHost = SetProgressWindowHost(&host);
    EventPump previousPump = SetEventPump(PumpPendingEvents);
    FileIOProgressMaker previousMaker =
        SetFileIOProgressMaker([] { return std::unique_ptr<GFileIOProgress>(new GProgressMonitor); });
    // A main-loop timeout runs only while events are pumped.
    int ticks = 0;
    sigc::connection timer = Glib::signal_timeout().connect(
        [&ticks] {
            ++ticks;
            return true;
        },
        1);

    // The text comes to 11 + 20000 * 21 + 12 = 420023 characters, the length handed to the reader.
    std::wstring text = L"<Document>\n";
    for (int i = 0; i < 20000; ++i)
        text += L"<Visible>1</Visible>\n";
    text += L"</Document>\n";
    int exposesDuringRead = 0, ticksDuringRead = 0, read = 0;
    {
        // The reader lives in its own block so that it is destroyed, and its window disposed of,
        // while the counting host is still installed.
        std::wistringstream stream(text);
        GFileIO reader(stream, static_cast<uint32_t>(text.size()), L"Pendulum.ckdx");
        EXPECT_EQ(host.created, 1);
        for (int tag = reader.GetNextTag(); tag != kTagEndOfFile; tag = reader.GetNextTag())
            if (tag == kTagVisible) {
                // With a 2 ms pause at every 500th tag, 20000 tags give 40 pauses, at least 80 ms
                // for the 1 ms timer and the repaints.
                reader.GetTagContent(tag);
                // The read is slow enough for the window system to keep up.
                if (++read % 500 == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        // Copied while the reader is alive, so events from closing the window don't count.
        exposesDuringRead = host.exposes;
        ticksDuringRead = ticks;
    }
    // The timer's slot refers to the local tick count, so it must not outlive this function.
    timer.disconnect();
    SetFileIOProgressMaker(previousMaker);
    SetEventPump(previousPump);
    SetProgressWindowHost(previousHost);

    EXPECT_EQ(read, 20000);
    EXPECT_GT(exposesDuringRead, 0) << "the window was drawn while the read went on";
    EXPECT_GT(ticksDuringRead, 0) << "main-loop timeouts ran inside the read";
    // Stops the test here on too few updates, which also keeps the back() call below off an empty
    // vector.
    ASSERT_GE(host.shownFractions.size(), 5u);
    EXPECT_NE(host.lastName.find(L"Pendulum.ckdx"), std::wstring::npos);
    EXPECT_EQ(host.lastTitle, WideToUTF8String(host.lastName)) << "the title names the work";
    // Neighbours may be equal: the bar may stand still but not go back.
    for (size_t i = 1; i < host.shownFractions.size(); ++i)
        EXPECT_GE(host.shownFractions[i], host.shownFractions[i - 1]);
    EXPECT_GT(host.shownFractions.back(), 0.8);
    EXPECT_EQ(host.disposed, 1) << "the window goes with the read";
}
