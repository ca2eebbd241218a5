/*
 * Exercises the global message queue by posting to three test receivers, letting it deliver, and
 * comparing what arrived, in order, with an expected list. Posted messages wait in the queue until
 * DeliverAllPendingMessages hands them to TestReceiver::Message, which records the call in
 * gDeliveries. The queue, the delivery switch, gDeliveries and gFileRefsDeleted are global, so the
 * fixture resets them before and after a test. Data posted as owned belongs to the queue: a test
 * may still compare its address after delivery, but must not read or delete it.
 */
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GStdObject.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int32_t kReceiverType = 1000;

// One received call. data counts only as an address, since an owned block may be gone when the
// test looks at the record; content that a test needs has to be copied during the call, as text
// is.
struct SDelivery {
    uint32_t target;
    int32_t messageID;
    void* data;
    std::wstring text; // message 60's text
    bool operator==(const SDelivery& other) const {
        return target == other.target && messageID == other.messageID && data == other.data &&
               text == other.text;
    }
};

// Filled in order of arrival and without a lock, so only the delivering thread may touch it; the
// posting threads of the last test only post.
std::vector<SDelivery> gDeliveries;

class TestReceiver : public GStdObject {
public:
    TestReceiver() : GStdObject(kReceiverType, nullptr) {}
    int32_t Message(int32_t messageID, void* data) override {
        SDelivery delivery{GetID(), messageID, data, {}};
        // Copied while the call lasts, because an owned string is freed afterwards.
        if (messageID == 60 && data)
            delivery.text = *static_cast<std::wstring*>(data);
        // Recorded before the hook runs, so a message whose hook delivers others still stands
        // ahead of them in the list.
        gDeliveries.push_back(delivery);
        if (onMessage)
            onMessage(messageID);
        return 0;
    }
    std::function<void(int32_t)> onMessage;
};

int gFileRefsDeleted = 0;

// The destructor overrides a virtual one, so a delete through a GFileRef pointer is counted too.
class CountedFileRef : public GFileRef {
public:
    ~CountedFileRef() override { ++gFileRefsDeleted; }
};

class MessengerThreadTest : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // The counter is cleared after the queue is emptied: a CountedFileRef destroyed by the
    // emptying must not count in the next test.
    static void Reset() {
        gMessageDeliveryEnabled = true;
        DeleteAllPendingMessages();
        gDeliveries.clear();
        gFileRefsDeleted = 0;
    }
    // With owns set, data must come from new with the type that belongs to messageID, as the queue
    // deletes it by that id. The source position passed on is this helper's, not the test's.
    static void Post(uint32_t target, int32_t messageID, void* data = nullptr, bool owns = false) {
        PostAsyncMessage(SAsyncMessage(target, messageID, data, owns), __FILE__, __func__, __LINE__);
    }
    static SDelivery Delivered(uint32_t target, int32_t messageID, void* data = nullptr,
                               std::wstring text = {}) {
        return SDelivery{target, messageID, data, std::move(text)};
    }

    // Built before SetUp and destroyed after TearDown, so the queue is emptied while all three
    // still exist.
    TestReceiver a, b, c;
};

} // namespace

// The id decides how data is compared: 38, 252 and 514 by address, 60 and 557 by content. The
// owning flag does not matter. The 514 row sets it on a stack variable, so this table would break
// if a SAsyncMessage freed its data on destruction.
TEST_F(MessengerThreadTest, MessagesEqualByTargetIdAndData) {
    uint32_t id1 = 7, id2 = 7;
    std::wstring text1 = L"x", text2 = L"x", text3 = L"y";
    ObjectIDPair pair1(1, 2), pair2(1, 2), pair3(1, 3);
    const struct {
        SAsyncMessage a, b;
        bool equal;
    } cases[] = {
        {{1, 700}, {1, 700}, true},
        {{1, 700}, {2, 700}, false},
        {{1, 700}, {1, 701}, false},
        {{1, 38, &id1}, {1, 38}, false},
        {{1, 38, &id1}, {1, 38, &id1}, true},
        {{1, 38, &id1}, {1, 38, &id2}, false}, // pointers, not values
        {{1, 252, &id1}, {1, 252, &id1}, true},
        {{1, 514, &id1}, {1, 514, &id1, true}, true},
        {{1, 60, &text1}, {1, 60, &text2}, true},
        {{1, 60, &text1}, {1, 60, &text3}, false},
        {{1, 557, &pair1}, {1, 557, &pair2}, true},
        {{1, 557, &pair1}, {1, 557, &pair3}, false},
        {{1, 603, &text1}, {1, 603, &text1}, false}, // data of other ids is never equal
    };
    for (const auto& c : cases) {
        // Both orders are tried, as equality must not depend on which message comes first.
        EXPECT_EQ(c.equal, MessagesEqual(&c.a, &c.b)) << c.a.messageID;
        EXPECT_EQ(c.equal, MessagesEqual(&c.b, &c.a)) << c.a.messageID;
    }
    EXPECT_FALSE(MessagesEqual(nullptr, &cases[0].a));
}

// Eight posts give five deliveries. The strings of message 60 are equal by content, so the first
// block stays and the second goes; idOne and idTwo both hold 5 but differ in address, so neither
// replaces the other.
TEST_F(MessengerThreadTest, DuplicatesCollapseAndTheirOwnedDataIsFreed) {
    auto* first = new std::wstring(L"same");
    auto* shared = new uint32_t(a.GetID());
    auto* idOne = new uint32_t(5);
    auto* idTwo = new uint32_t(5);
    Post(a.GetID(), 700);
    Post(a.GetID(), 700);
    Post(b.GetID(), 60, first, true);
    Post(b.GetID(), 60, new std::wstring(L"same"), true); // freed at once
    Post(c.GetID(), 38, shared, true);
    Post(c.GetID(), 38, shared, true); // the same block: kept once, freed once
    Post(b.GetID(), 38, idOne, true);
    Post(b.GetID(), 38, idTwo, true); // another block: both stay
    EXPECT_TRUE(IsMessageIdQueued(60));
    DeliverAllPendingMessages();
    // The blocks are freed by now; the pointers serve only as addresses, and the string's content
    // comes from the copy made on arrival.
    const std::vector<SDelivery> expected = {
        Delivered(a.GetID(), 700),        Delivered(b.GetID(), 60, first, L"same"),
        Delivered(c.GetID(), 38, shared), Delivered(b.GetID(), 38, idOne),
        Delivered(b.GetID(), 38, idTwo),
    };
    EXPECT_EQ(expected, gDeliveries);
    EXPECT_FALSE(IsMessageIdQueued(38));
}

// Four posts give three deliveries. The two with &y go as one, and it arrives at the later place,
// after b. x and y only supply two distinct addresses.
TEST_F(MessengerThreadTest, RepeatsWithoutOwnedDataGoAsOneWhenTheyMeetAtTheFront) {
    int x = 0, y = 0;
    Post(a.GetID(), 700, &x);
    Post(a.GetID(), 700, &y); // different data, not owned: not a duplicate
    Post(b.GetID(), 700);
    Post(a.GetID(), 700, &y);
    DeliverAllPendingMessages();
    const std::vector<SDelivery> expected = {Delivered(a.GetID(), 700, &x), Delivered(b.GetID(), 700),
                                             Delivered(a.GetID(), 700, &y)};
    EXPECT_EQ(expected, gDeliveries);
}

// For 186 and 175 a newer message replaces older ones even when the target differs: 186 goes to a,
// b and c, and only c gets it. Seven posts thus give four deliveries.
TEST_F(MessengerThreadTest, CoalescingIdsDeliverOnlyTheNewest) {
    Post(a.GetID(), 186);
    Post(b.GetID(), 186);
    Post(a.GetID(), 700);
    Post(c.GetID(), 186);
    Post(a.GetID(), 175, new uint32_t(1), true); // passed over: its block is freed
    Post(b.GetID(), 175, new uint32_t(2), true);
    Post(c.GetID(), 174);
    DeliverAllPendingMessages();
    // Must stop the test on failure, since the lines below index the list up to 3.
    ASSERT_EQ(4u, gDeliveries.size()) << "one pass, which goes on after passing one over";
    EXPECT_EQ(Delivered(a.GetID(), 700), gDeliveries[0]);
    EXPECT_EQ(Delivered(c.GetID(), 186), gDeliveries[1]);
    // Compared field by field because the address of the posted block was not kept.
    EXPECT_EQ(b.GetID(), gDeliveries[2].target);
    EXPECT_EQ(175, gDeliveries[2].messageID);
    EXPECT_EQ(Delivered(c.GetID(), 174), gDeliveries[3]);
}

// The queue holds 2 messages at the start, so the pass ends after 2 + 100 = 102 deliveries: one to
// b and 101 to a. Without a limit this handler would keep the pass going forever.
TEST_F(MessengerThreadTest, APassTakesAtMostTheQueueLengthPlus100) {
    // Each delivery posts the next message, and a handler may deliver within a delivery.
    int32_t next = 10000;
    // A fresh id each time keeps the new message from being taken for a duplicate.
    a.onMessage = [&next, this](int32_t) { Post(a.GetID(), next++); };
    Post(a.GetID(), next++);
    Post(b.GetID(), 700);
    DeliverAllPendingMessages();
    EXPECT_EQ(102u, gDeliveries.size());
    EXPECT_TRUE(IsMessageIdQueued(next - 1));

    // 701 has to leave the queue before its handler runs; if the inner call met it again, the
    // handler would recurse without end.
    a.onMessage = [this](int32_t messageID) {
        if (messageID == 701) {
            Post(b.GetID(), 702);
            DeliverAllPendingMessages();
        }
    };
    // Drops the message that the limit left behind, which would otherwise arrive in the second
    // half.
    DeleteAllPendingMessages();
    gDeliveries.clear();
    Post(a.GetID(), 701);
    Post(c.GetID(), 703);
    DeliverAllPendingMessages();
    const std::vector<SDelivery> expected = {Delivered(a.GetID(), 701), Delivered(c.GetID(), 703),
                                             Delivered(b.GetID(), 702)};
    EXPECT_EQ(expected, gDeliveries);
}

// The two front postings make the order c, b, a, b, and the b at the end goes as a duplicate of
// the one ahead.
TEST_F(MessengerThreadTest, FrontPostingGoesFirstAndItsDuplicatesBehindItGo) {
    Post(a.GetID(), 700);
    Post(b.GetID(), 700);
    PostFrontAsyncMessageNoData(b.GetID(), 700, __FILE__, __func__, __LINE__);
    PostFrontAsyncMessageNoData(c.GetID(), 700, __FILE__, __func__, __LINE__);
    DeliverAllPendingMessages();
    std::vector<SDelivery> expected = {Delivered(c.GetID(), 700), Delivered(b.GetID(), 700),
                                       Delivered(a.GetID(), 700)};
    EXPECT_EQ(expected, gDeliveries);

    // The next posting also removes them.
    gDeliveries.clear();
    Post(a.GetID(), 700);
    PostFrontAsyncMessageNoData(a.GetID(), 701, __FILE__, __func__, __LINE__);
    PostFrontAsyncMessageNoData(a.GetID(), 700, __FILE__, __func__, __LINE__);
    // a's 701 is already queued and keeps its place; only the one for c is added at the end.
    PostAsyncMessageToIDs({a.GetID(), c.GetID()}, 701, __FILE__, __func__, __LINE__);
    DeliverAllPendingMessages();
    expected = {Delivered(a.GetID(), 700), Delivered(a.GetID(), 701), Delivered(c.GetID(), 701)};
    EXPECT_EQ(expected, gDeliveries);
}

// With the switch off, neither delivering nor ClearPendingMessages touches the queue, but clearing
// by id still works.
TEST_F(MessengerThreadTest, HeldBackDeliveryKeepsEverything) {
    Post(a.GetID(), 700);
    Post(b.GetID(), 60, new std::wstring(L"t"), true);
    Post(c.GetID(), 701);
    gMessageDeliveryEnabled = false;
    DeliverAllPendingMessages();
    ClearPendingMessages();
    EXPECT_TRUE(gDeliveries.empty());
    ClearPendingMessagesByMatchingID(60); // frees the string
    EXPECT_FALSE(IsMessageIdQueued(60));
    gMessageDeliveryEnabled = true;
    DeliverAllPendingMessages();
    const std::vector<SDelivery> expected = {Delivered(a.GetID(), 700), Delivered(c.GetID(), 701)};
    EXPECT_EQ(expected, gDeliveries);

    // With the switch on, the clearing takes effect: the count stays at the 2 earlier deliveries.
    Post(a.GetID(), 700);
    ClearPendingMessages();
    DeliverAllPendingMessages();
    EXPECT_EQ(2u, gDeliveries.size());
}

// The receiver dies at the end of the inner block, so its id leads to no object when delivery
// starts.
TEST_F(MessengerThreadTest, MessagesToGoneObjectsReachNobodyAndFreeTheirData) {
    uint32_t goneID = 0;
    {
        TestReceiver gone;
        goneID = gone.GetID();
        Post(goneID, 60, new std::wstring(L"lost"), true);
        // Cast before it becomes a void pointer, because it can only be cast back correctly to the
        // type it was converted from.
        Post(goneID, 127, static_cast<GFileRef*>(new CountedFileRef), true);
    }
    DeliverAllPendingMessages();
    EXPECT_TRUE(gDeliveries.empty());
    EXPECT_EQ(1, gFileRefsDeleted);
}

// A void pointer does not tell its type, so DeletePData picks the type to delete from the message
// id, then nulls data in the caller's message. Data that is not owned keeps its pointer.
TEST_F(MessengerThreadTest, OwnedDataIsFreedByItsMessageId) {
    const struct {
        int32_t messageID;
        void* data;
    } cases[] = {
        {38, new uint32_t(1)},
        {557, new ObjectIDPair(1, 2)},
        {40, new std::vector<uint32_t>{1, 2, 3}},
        {603, new std::wstring(L"text")},
        {316, static_cast<GFileRef*>(new CountedFileRef)},
    };
    for (const auto& c : cases) {
        SAsyncMessage message(1, c.messageID, c.data, true);
        DeletePData(message);
        EXPECT_EQ(nullptr, message.data);
    }
    // Only the row with 316 holds a counted object.
    EXPECT_EQ(1, gFileRefsDeleted);

    uint32_t kept = 3;
    SAsyncMessage notOwned(1, 38, &kept, false);
    DeletePData(notOwned);
    EXPECT_EQ(&kept, notOwned.data);

    // Has to exist before the call with the unknown id, so that the assertion is recorded and can
    // be counted.
    StRecordAssertions assertions;
    auto* unknown = new uint32_t(9);
    SAsyncMessage message(1, 999, unknown, true);
    DeletePData(message);
    EXPECT_EQ(1u, assertions.Count());
    EXPECT_EQ(nullptr, message.data);
    delete unknown; // not freed by the queue
}

// Texts and ids are all distinct, so that no message may be dropped as a duplicate. Thread 1 at i
// = 4 posts the text 1:4 and the id 20000 + 2000 + 4 = 22004.
TEST_F(MessengerThreadTest, FourPostingThreadsLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    std::vector<std::thread> threads;
    std::atomic<int> running{kThreads};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &running, target = a.GetID()] {
            for (int i = 0; i < kPerThread; ++i) {
                auto* text = new std::wstring(std::to_wstring(t) + L":" + std::to_wstring(i));
                PostAsyncMessage(SAsyncMessage(target, 60, text, true), __FILE__, "poster", __LINE__);
                if (i % 2 == 0)
                    PostAsyncMessageNoData(target, 20000 + t * kPerThread + i, __FILE__, "poster", __LINE__);
            }
            --running;
        });
    }
    // Delivers while the others post, so that both sides meet in the queue.
    while (running > 0)
        DeliverAllPendingMessages();
    for (auto& thread : threads)
        thread.join();
    // Messages posted after the loop's last pass are still waiting and need this one.
    DeliverAllPendingMessages();

    std::vector<int> seen(kThreads * kPerThread, 0);
    size_t others = 0;
    for (const auto& delivery : gDeliveries) {
        if (delivery.messageID != 60) {
            ++others;
            continue;
        }
        const size_t colon = delivery.text.find(L':');
        // The text 1:4 counts in slot 1 * 2000 + 4 = 2004. At the end a 0 means a lost message and
        // a 2 one delivered twice.
        ++seen[std::stoi(delivery.text.substr(0, colon)) * kPerThread +
               std::stoi(delivery.text.substr(colon + 1))];
    }
    EXPECT_EQ(size_t(kThreads * kPerThread / 2), others);
    EXPECT_EQ(std::vector<int>(kThreads * kPerThread, 1), seen);
}
