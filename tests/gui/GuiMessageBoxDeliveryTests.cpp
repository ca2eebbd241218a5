// A message box waits for its answer without stopping the program: opened by a queued message's own
// handler (a lost device told), which the main window's pump delivered, the box lets the messages
// queued meanwhile (the other devices' live readouts, the lost one's source put aside) be delivered
// while it is open, as the pump would; delivery held by long work stays held.
#include "GuiDialogSupport.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXShellResponders.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GStHoldDelivery.h"
#include "core/GStdObject.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"

#include <glibmm/main.h>
#include <gtest/gtest.h>
#include <gtkmm/messagedialog.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMsgTellLoss = 9001;
constexpr int32_t kMsgReading = 9002;
// The main window's pump, sped up.
constexpr unsigned kPumpMS = 50;

// Tells of a loss in a message box when asked (the box's own handler posting a reading first, as a
// device's worker would), and counts the readings delivered while the box is open; held: as long
// work would, it holds the delivery meanwhile.
class LossTeller : public GStdObject {
public:
    explicit LossTeller(bool held) : GStdObject(kTypeTimerMessageObj, nullptr), fHeld(held) {}
    int32_t Message(int32_t messageID, void*) override {
        if (messageID == kMsgReading) {
            readings += fTelling ? 1 : 0;
            return 0;
        }
        if (messageID == kMsgTellLoss) {
            PostAsyncMessageNoData(GetID(), kMsgReading, __FILE__, __func__, __LINE__);
            fTelling = true;
            std::unique_ptr<StHoldDelivery> held;
            if (fHeld)
                held = std::make_unique<StHoldDelivery>();
            MessageBox(L"The power meter was unplugged.");
            fTelling = false;
        }
        return 0;
    }
    int readings = 0;

private:
    bool fHeld;
    bool fTelling = false;
};

} // namespace

TEST(MessageBoxDelivery, TheQueueGoesOnWhileABoxOpenedByAMessageWaitsUnlessHeld) {
    StartGtk();
    const struct {
        const char* what;
        bool held; // long work holds the delivery meanwhile
        int readings;
    } rows[] = {
        {"a box that a delivered message opened", false, 1},
        {"the same box while long work holds the delivery", true, 0},
    };
    const MessageBoxResponder previous = SetMessageBoxResponder(RunMessageBox);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        LossTeller teller(row.held);
        sigc::connection pump = Glib::signal_timeout().connect(
            [] {
                DeliverAllPendingMessages();
                return true;
            },
            kPumpMS);
        // The box stays open a while (at most a second), and is answered.
        sigc::connection answer = guidialog::WhenShown<Gtk::MessageDialog>([&](Gtk::MessageDialog& box) {
            for (int wait = 0; wait < 20 && teller.readings == 0; ++wait)
                RunMainLoopFor(50);
            box.response(Gtk::RESPONSE_OK);
        });
        PostAsyncMessageNoData(teller.GetID(), kMsgTellLoss, __FILE__, __func__, __LINE__);
        RunMainLoopFor(10 * kPumpMS);
        for (int wait = 0;
             wait < 60 && (answer.connected() || guidialog::FindShownDialog<Gtk::MessageDialog>()); ++wait)
            RunMainLoopFor(50);
        pump.disconnect();
        answer.disconnect();
        EXPECT_EQ(teller.readings, row.readings) << "readings delivered while the box was open";
        DeleteAllPendingMessages();
    }
    SetMessageBoxResponder(previous);
}
