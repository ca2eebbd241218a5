// The firmware update every family shares: the outcome of the family's download in the progress
// record (state and title), no download for a source on no port, and the update thread's end: its
// messages, and the message queue held back until the last of several updates ends.
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GFirmwareUpdater.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include "TestSupport.h"
#include "collect/brain/AutoSetupTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

// A source whose family download answers the code the test sets; it may wait until released.
class CodeSource : public StatefulKDXSource {
public:
    explicit CodeSource(GStdObject* parent) : StatefulKDXSource(kTypeSourceKDXTessaro, parent) {}
    // Online on a USB port of the location, its device open.
    void PlugIn(const std::wstring& location) {
        SetPortRef(GPortRef(GPortRef::kPortUSB, location, location, GPortRef::kMakerVendorID, 1));
        SetActivityState(true, false, false);
    }
    // The test thread sets and reads these while the update thread runs the download, so they are
    // atomic.
    std::atomic<int32_t> code{0};
    std::atomic<bool> hold{false};
    std::atomic<bool> running{false};
    std::atomic<int> downloads{0};

    std::unique_ptr<GFirmwareUpdater> CreateFirmwareUpdater() override {
        return std::make_unique<CodeUpdater>(this);
    }

private:
    // The updater keeps a plain pointer to its source and does not own it, so the source has to
    // outlive each updater it creates.
    class CodeUpdater : public GFirmwareUpdater {
    public:
        explicit CodeUpdater(CodeSource* source) : GFirmwareUpdater(source), fOwner(source) {}
        int32_t DoFirmwareUpdate() override {
            ++fOwner->downloads;
            fOwner->running = true;
            // The wait is bounded at 5000 sleeps of 1 ms, about five seconds or somewhat more, so
            // a test that fails before it clears hold does not leave the update thread waiting
            // forever.
            for (int i = 0; i < 5000 && fOwner->hold; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return fOwner->code;
        }

    private:
        CodeSource* fOwner;
    };
};

// Polls for about five seconds at least. The condition is evaluated once more after the loop, so
// one that comes true during the last sleep still counts; it must therefore bear being called
// repeatedly.
bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

class FirmwareUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        // The string table outlives a single test, so one known key is looked up first and the
        // table is loaded only when that key is missing.
        if (!FindStringByKey(L"IDSX_FIRMWAREUPDATER_SUCCESS", text))
            OSInitResourceStrings();
        fPreviousHost = SetCollectHost(&fHost);
    }
    void TearDown() override {
        SetCollectHost(fPreviousHost);
        // The delivery flag and the queue are global. A test that ends early may leave the flag
        // down or messages queued, and both would carry over into the next test.
        gMessageDeliveryEnabled = true;
        DeleteAllPendingMessages();
    }
    CodeSource* Add(const std::wstring& location) {
        // The brain takes ownership and hands back a base pointer. The cast holds because the
        // object was made as a CodeSource on this same line; the returned pointer is valid only
        // until the brain removes the source.
        auto* source = static_cast<CodeSource*>(fBrain.AddSource(std::make_unique<CodeSource>(&fBrain)));
        source->PlugIn(location);
        fBrain.AddProgressRecord(source);
        return source;
    }
    std::wstring Titled(const wchar_t* key, const wchar_t* sub, const GKDXSource* source) const {
        return ReplaceAllInString(GetStringByKey(key), GetStringByKey(sub),
                                  source->GetSourceDescription(false));
    }

    // The order matters: the brain is built with the address of the application, so the
    // application has to come before it and be destroyed after it.
    RecordingApplication fApp;
    GKDXBrain fBrain{&fApp};
    SetupHost fHost;
    GCollectHost* fPreviousHost = nullptr;
};

} // namespace

TEST_F(FirmwareUpdaterTest, TheOutcomeSetsTheStateAndTheTitle) {
    struct Case {
        int32_t code;
        bool ok;
        int32_t state;
        const wchar_t* key;
        const wchar_t* sub;
    };
    const Case cases[] = {
        {0, true, 1, L"IDSX_FIRMWAREUPDATER_SUCCESS", L"IDSX_FIRMWAREUPDATER_SUCCESS_SUB"},
        {1, false, 2, L"IDSX_FIRMWAREUPDATER_FAILED", L"IDSX_FIRMWAREUPDATER_FAILED_SUB"},
        // The Tabulo's failure names no device.
        {2, false, 2, L"IDSX_FIRMWAREUPDATER_TABULO_FAILED", nullptr},
        // An unknown outcome changes no state and leaves an empty title.
        {7, false, 0, nullptr, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CodeSource* source = Add(L"usb-" + std::to_wstring(++n));
        source->code = c.code;
        fBrain.SetProgressMessage(source, L"old message");
        // None of the codes is -1, so the comparison below shows that the update really wrote its
        // result.
        int32_t result = -1;
        // UpdateFirmware runs here on the test's own thread, so the record can be read as soon as
        // it returns. The updater is a temporary that lives to the end of this statement.
        EXPECT_EQ(source->CreateFirmwareUpdater()->UpdateFirmware(&result), c.ok);
        EXPECT_EQ(result, c.code);
        const SFirmwareProgress record = fBrain.GetProgressRecord(source);
        EXPECT_EQ(record.m_state, c.state);
        const std::wstring title = c.key == nullptr   ? std::wstring()
                                   : c.sub == nullptr ? GetStringByKey(c.key)
                                                      : Titled(c.key, c.sub, source);
        EXPECT_EQ(record.m_title, title);
        EXPECT_TRUE(record.m_message.empty()) << "the title clears the message";
        // If the text lacked the part to be replaced, the title and the expected text would be
        // equal and yet name no device. This check rules that out.
        if (c.sub != nullptr)
            EXPECT_NE(record.m_title.find(source->GetSourceDescription(false)), std::wstring::npos);
    }
}

TEST_F(FirmwareUpdaterTest, ASourceOnNoPortIsNotDownloadedAndSucceeds) {
    CodeSource* source = Add(L"usb-a");
    source->SetPortRef(GPortRef());
    // Code 1 would make the update fail if the download ran, so the success below can only come
    // from skipping it.
    source->code = 1;
    fBrain.SetProgressValue(source, 55);
    EXPECT_TRUE(source->CreateFirmwareUpdater()->UpdateFirmware());
    EXPECT_EQ(source->downloads.load(), 0);
    const SFirmwareProgress record = fBrain.GetProgressRecord(source);
    EXPECT_EQ(record.m_state, 1);
    EXPECT_EQ(record.m_title,
              Titled(L"IDSX_FIRMWAREUPDATER_SUCCESS", L"IDSX_FIRMWAREUPDATER_SUCCESS_SUB", source));
    EXPECT_EQ(record.m_value, 0) << "the start puts the position back to 0";
}

TEST_F(FirmwareUpdaterTest, ASourceWithoutAnUpdaterFails) {
    StatefulKDXSource plain(kTypeSourceKDXTessaro, &fBrain);
    // The base source makes no updater and returns null, so a caller has to test the pointer
    // before using it.
    EXPECT_EQ(plain.CreateFirmwareUpdater(), nullptr);
}

using FirmwareUpdaterThreadTest = FirmwareUpdaterTest;

TEST_F(FirmwareUpdaterThreadTest, TheThreadRunsTheUpdaterAndPostsItsEnd) {
    for (int32_t code : {0, 1, 2}) {
        SCOPED_TRACE(code);
        CodeSource* source = Add(L"usb-" + std::to_wstring(code));
        source->code = code;
        // Delivery is switched off before the start, so its return to true marks the end of the
        // update thread, and the messages stay queued for the checks below.
        gMessageDeliveryEnabled = false;
        source->StartFirmwareUpdate();
        ASSERT_TRUE(WaitUntil([] { return gMessageDeliveryEnabled.load(); }));
        EXPECT_EQ(source->downloads.load(), 1);
        EXPECT_TRUE(IsMessageIdQueued(kMsgSourceFirmwareUpdateDone));
        EXPECT_EQ(IsMessageIdQueued(kMsgSourceTrouble), code != 0)
            << "a failed update is reported to the brain";
        EXPECT_EQ(fBrain.GetProgressRecord(source).m_state, code == 0 ? 1 : 2);
        // The id is taken before delivery because a failed source is gone from the brain
        // afterwards, and its pointer must not be used then.
        const uint32_t id = source->GetID();
        StScriptMessageBoxes boxes;
        DeliverAllPendingMessages();
        if (code == 0) {
            EXPECT_FALSE(source->IsFirmwareUpdating());
            // A source that succeeded stays in the brain, so it is removed here by hand, and each
            // pass starts without sources from the one before.
            fBrain.RemoveSource(id);
        } else {
            EXPECT_EQ(fBrain.GetSourceByID(id), nullptr);
        }
    }
}

TEST_F(FirmwareUpdaterThreadTest, TheQueueDeliversAgainOnlyWhenTheLastUpdateEnds) {
    // Each order of ending.
    for (bool firstEndsFirst : {true, false}) {
        SCOPED_TRACE(firstEndsFirst);
        // The sources of the first pass stay in the brain, so the second pass uses other port
        // locations.
        CodeSource* first = Add(firstEndsFirst ? L"usb-a" : L"usb-c");
        CodeSource* second = Add(firstEndsFirst ? L"usb-b" : L"usb-d");
        // Both holds are set before either start. Otherwise a download could end at once, and the
        // order of ending would no longer be the test's choice.
        first->hold = true;
        second->hold = true;
        gMessageDeliveryEnabled = false;
        first->StartFirmwareUpdate();
        second->StartFirmwareUpdate();
        // Both downloads must be under way before one is let go, or the first could end while it
        // is the only update running.
        ASSERT_TRUE(WaitUntil([&] { return first->running && second->running; }));
        CodeSource* early = firstEndsFirst ? first : second;
        CodeSource* late = firstEndsFirst ? second : first;
        early->hold = false;
        ASSERT_TRUE(WaitUntil([&] { return IsMessageIdQueued(kMsgSourceFirmwareUpdateDone); }));
        // The ended worker has nothing more to do before its flag would go up.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(gMessageDeliveryEnabled.load()) << "one update still runs";
        late->hold = false;
        ASSERT_TRUE(WaitUntil([] { return gMessageDeliveryEnabled.load(); }));
        // This also empties the queue for the second pass, where a leftover done message would
        // satisfy the wait for the early update before that update had ended.
        DeliverAllPendingMessages();
        EXPECT_FALSE(first->IsFirmwareUpdating());
        EXPECT_FALSE(second->IsFirmwareUpdating());
    }
}
