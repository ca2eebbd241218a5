// The older interface's sensor-setup window logic: the refresh on a sensor change only while the
// native window exists and is shown (live readouts before controls), the enhanced-timing switch on
// its source and on a source that is gone, and the refused native window.
#include "app/GApplicationBrain.h"
#include "app/GKDXInterface.h"
#include "collect/GKDXBrain.h"
#include "collect/GKDXTessaroSource.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/OSDialogControls.h"
#include "dialogs/GKDXTessaroInterface.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The window with its platform refreshes recorded in order.
class RecordingTessaroInterface : public GKDXTessaroInterface {
public:
    using GKDXTessaroInterface::GKDXTessaroInterface;
    void OSUpdateLiveReadouts() override { calls.push_back("readouts"); }
    void OSUpdateControls() override { calls.push_back("controls"); }
    std::vector<std::string> calls;
};

class TessaroInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        fBrain = GetKDXBrain(true);
        ASSERT_NE(fBrain, nullptr);
        fSource =
            static_cast<GKDXTessaroSource*>(fBrain->AddSource(std::make_unique<GKDXTessaroSource>(fBrain)));
        ASSERT_NE(fSource, nullptr);
        fDialog = OSNewDialogStore();
        fWindow = std::make_unique<RecordingTessaroInterface>(&fApp, fSource->GetID());
    }
    void TearDown() override {
        fWindow.reset();
        OSDeleteDialogStore(fDialog);
        DeleteAllPendingMessages();
    }

    GApplicationBrain fApp;
    GKDXBrain* fBrain = nullptr;
    GKDXTessaroSource* fSource = nullptr;
    SPlatformDialog* fDialog = nullptr;
    std::unique_ptr<RecordingTessaroInterface> fWindow;
};

} // namespace

TEST_F(TessaroInterfaceTest, ASensorChangeRefreshesOnlyAShownNativeWindow) {
    const struct {
        bool native;
        bool shown;
        std::vector<std::string> calls;
    } cases[] = {
        {true, true, {"readouts", "controls"}},
        {true, false, {}},
        {false, true, {}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "native " << c.native << " shown " << c.shown);
        fWindow->calls.clear();
        fWindow->SetPlatformDialog(c.native ? fDialog : nullptr);
        if (c.shown)
            fWindow->OSShow();
        else
            fWindow->OSHide();
        EXPECT_EQ(fWindow->Message(kMsgSetupSensorsChanged, nullptr), 0);
        EXPECT_EQ(fWindow->calls, c.calls);
        EXPECT_EQ(fWindow->OSIsWindowVisible(), c.shown) << "the refresh neither shows nor hides";
    }
}

TEST_F(TessaroInterfaceTest, OtherMessagesAreTheFamilyWindows) {
    fWindow->SetPlatformDialog(fDialog);
    // Live data refreshes the controls; the show/hide toggle still works.
    EXPECT_EQ(fWindow->Message(kMsgSetupLiveDataChanged, nullptr), 0);
    EXPECT_EQ(fWindow->calls, std::vector<std::string>{"controls"});
    fWindow->OSHide();
    fWindow->Message(kMsgSetupToggle, nullptr);
    EXPECT_TRUE(fWindow->OSIsWindowVisible());
}

TEST_F(TessaroInterfaceTest, EnhancedTimingGoesToTheWindowsSource) {
    for (const bool on : {false, true, false}) {
        EXPECT_EQ(fWindow->SetEnhancedTiming(on), on);
        EXPECT_EQ(fSource->GetEnhancedTiming(), on);
    }
}

TEST_F(TessaroInterfaceTest, EnhancedTimingWithoutItsSourceChangesNothing) {
    // An unplugged interface: its source is gone, another older interface stays.
    GKDXTessaroSource* other =
        static_cast<GKDXTessaroSource*>(fBrain->AddSource(std::make_unique<GKDXTessaroSource>(fBrain)));
    ASSERT_NE(other, nullptr);
    other->SetEnhancedTiming(true);
    fBrain->DestroyKDXSource(fSource->GetID(), false);
    fSource = nullptr;
    StRecordAssertions assertions;
    EXPECT_FALSE(fWindow->SetEnhancedTiming(false));
    EXPECT_TRUE(other->GetEnhancedTiming());
    EXPECT_EQ(assertions.Count(), 0u) << "a gone source is no fault";

    // A window on a source of another family changes nothing either.
    GKDXSource* plain = fBrain->AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXZandle, fBrain));
    RecordingTessaroInterface onPlain(&fApp, plain->GetID());
    EXPECT_TRUE(onPlain.SetEnhancedTiming(true));
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST_F(TessaroInterfaceTest, TheNativeWindowIsRefusedWithATrace) {
    TraceCapture traces;
    EXPECT_FALSE(fWindow->OSInitialize());
    EXPECT_NE(traces.Text().find(L"no native window"), std::wstring::npos) << traces.Text();
}
