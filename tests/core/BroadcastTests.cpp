// Listeners and broadcasts: when a broadcast goes out, the guards against circles and depth, the
// listener queries, and sending to children, to IDs and to the application object.

#include "TestSupport.h"

#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int32_t kPlainType = 68;
constexpr int32_t kOtherType = 69;
constexpr int32_t kTestMessage = 7000;

class TNode : public GStdObject {
public:
    explicit TNode(int32_t type = kPlainType) : GStdObject(type, nullptr) {
        Message(kMsgEnableBroadcasts, nullptr);
    }
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kTestMessage || messageID == kMsgChanged)
            heard.push_back(data);
        if (onMessage)
            return onMessage(messageID, data);
        return GStdObject::Message(messageID, data);
    }

    std::vector<void*> heard;
    std::function<int32_t(int32_t, void*)> onMessage;
};

size_t Count(const std::wstring& text, const std::wstring& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class BroadcastTest : public ::testing::Test {
protected:
    std::unique_ptr<TNode> fApp = std::make_unique<TNode>(kTypeAppBrain);
    TNode fSender;
    TNode fListener;
    int fData = 0;

    void SetUp() override { fSender.AddListener(fListener.GetID()); }
};

TEST_F(BroadcastTest, OnlyLevelOneWithSwitchAndApplicationSends) {
    struct Case {
        const char* what;
        int32_t level;
        bool switchOff;
        bool withApp;
        size_t heard;
    };
    const Case cases[] = {
        {"level 1", 1, false, true, 1},   {"level 0", 0, false, true, 0},
        {"level 2", 2, false, true, 0},   {"level -1", -1, false, true, 0},
        {"switch off", 1, true, true, 0}, {"no application object", 1, false, false, 0},
    };
    for (const Case& c : cases) {
        TNode sender;
        sender.AddListener(fListener.GetID());
        sender.Message(kMsgLowerBroadcastLevel, nullptr);
        for (int32_t i = 0; i < c.level; ++i)
            sender.Message(kMsgRaiseBroadcastLevel, nullptr);
        for (int32_t i = 0; i > c.level; --i)
            sender.Message(kMsgLowerBroadcastLevel, nullptr);
        if (!c.withApp)
            fApp.reset();
        fListener.heard.clear();
        TraceCapture trace;
        {
            std::unique_ptr<StBroadcastSwitchOff> off(c.switchOff ? new StBroadcastSwitchOff : nullptr);
            sender.Broadcast(kTestMessage, &fData);
        }
        EXPECT_EQ(fListener.heard.size(), c.heard) << c.what;
        EXPECT_TRUE(trace.Text().empty()) << c.what;
        EXPECT_TRUE(IsBroadcastSwitchOn()) << c.what;
        if (!fApp)
            fApp = std::make_unique<TNode>(kTypeAppBrain);
    }
    EXPECT_EQ(SendAppMessage(kMsgDebugTrace + 1, nullptr), 0);
    fApp.reset();
    EXPECT_EQ(SendAppMessage(kMsgDebugTrace + 1, nullptr), -1);
}

TEST_F(BroadcastTest, ListenersAreCalledAsListedAtTheStart) {
    TNode second;
    TNode refusing;
    refusing.SetAcceptsBroadcasts(false);
    TNode late;
    uint32_t dead = std::make_unique<TNode>()->GetID();
    for (uint32_t id : {dead, refusing.GetID(), second.GetID()})
        fSender.AddListener(id);
    // A repeated entry (as a remapping can leave) is called twice.
    ObjectIDPair pair{dead, fListener.GetID()};
    ReplaceListenerID(&fSender, &pair);
    std::vector<uint32_t> order;
    fListener.onMessage = [&](int32_t, void*) {
        order.push_back(fListener.GetID());
        fSender.AddListener(late.GetID());
        fSender.RemoveListener(second.GetID());
        return 0;
    };
    second.onMessage = [&](int32_t, void*) {
        order.push_back(second.GetID());
        return 0;
    };

    fSender.Broadcast(kTestMessage, &fData);

    EXPECT_EQ(order, (std::vector<uint32_t>{fListener.GetID(), fListener.GetID(), second.GetID()}));
    EXPECT_TRUE(refusing.heard.empty());
    EXPECT_TRUE(late.heard.empty());
}

TEST_F(BroadcastTest, ARepeatInProgressIsRefusedOtherDataGoesThrough) {
    int otherData = 0;
    int innerCalls = 0;
    fListener.onMessage = [&](int32_t messageID, void* data) {
        if (messageID == kTestMessage && data == &fData && innerCalls++ == 0) {
            fSender.Broadcast(kTestMessage, &fData);     // refused
            fSender.Broadcast(kTestMessage, &otherData); // goes through
        }
        return 0;
    };
    TraceCapture trace;

    fSender.Broadcast(kTestMessage, &fData);

    EXPECT_EQ(fListener.heard, (std::vector<void*>{&fData, &otherData}));
    EXPECT_EQ(Count(trace.Text(), L"Circular broadcasting ID: " + std::to_wstring(fSender.GetID()) +
                                      L" Message: 7000 Size: 1\n"),
              1u)
        << trace.Text();
}

TEST_F(BroadcastTest, DeepChainsAreTracedAndStillSent) {
    // Each object of the chain passes the broadcast on to the next one: the last broadcast starts
    // with 101 records on the stack.
    std::vector<std::unique_ptr<TNode>> chain;
    for (int i = 0; i < 103; ++i)
        chain.push_back(std::make_unique<TNode>());
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        chain[i]->AddListener(chain[i + 1]->GetID());
    for (size_t i = 1; i + 1 < chain.size(); ++i) {
        TNode* self = chain[i].get();
        self->onMessage = [self](int32_t messageID, void* data) {
            self->Broadcast(messageID, data);
            return 0;
        };
    }
    TraceCapture trace;

    chain[0]->Broadcast(kTestMessage, &fData);

    EXPECT_EQ(chain.back()->heard.size(), 1u);
    EXPECT_EQ(Count(trace.Text(), L"Broadcast depth reached 100!"), 1u);
    for (auto& node : chain)
        node->onMessage = nullptr;
}

TEST_F(BroadcastTest, ASenderDeletedByItsListenerEndsCleanly) {
    auto* sender = new TNode();
    TNode after;
    sender->AddListener(fListener.GetID());
    sender->AddListener(after.GetID());
    fListener.onMessage = [&](int32_t messageID, void*) {
        if (messageID == kTestMessage)
            delete sender;
        return 0;
    };

    sender->Broadcast(kTestMessage, &fData);

    EXPECT_EQ(after.heard.size(), 1u);
}

TEST_F(BroadcastTest, AListenerThatGoesLeavesTheListsHoldingIt) {
    auto listener = std::make_unique<TNode>();
    const uint32_t id = listener->GetID();
    auto otherSubject = std::make_unique<TNode>();
    otherSubject->AddListener(id);
    fSender.AddListener(id);
    ObjectIDPair pair{fListener.GetID(), id}; // now held twice
    ReplaceListenerID(&fSender, &pair);
    // A subject that goes first must not be touched when its listener goes.
    otherSubject.reset();

    listener.reset();
    EXPECT_TRUE(fSender.GetListenerIDs().empty());

    // An ID that a replacement singleton holds now stays in the lists.
    auto oldWindow = std::make_unique<TNode>(kTypeMainWindow);
    TNode newWindow(kTypeMainWindow);
    fSender.AddListener(kTypeMainWindow);
    oldWindow.reset();
    EXPECT_EQ(fSender.GetListenerIDs(), (std::vector<uint32_t>{uint32_t(kTypeMainWindow)}));
}

TEST_F(BroadcastTest, SuspendAndResumeSendOneChangedAtTheEnd) {
    {
        StSuspendBroadcasts batch(&fSender);
        fSender.Broadcast(kTestMessage, &fData);
        fSender.Broadcast(kTestMessage, &fData);
    }
    EXPECT_EQ(fListener.heard, (std::vector<void*>{&fSender}));
    EXPECT_EQ(fSender.GetBroadcastLevel(), 1);
}

TEST_F(BroadcastTest, ListenerQueriesByType) {
    TNode other(kOtherType);
    TNode main(kTypeMainWindow);
    uint32_t dead = std::make_unique<TNode>()->GetID();
    for (uint32_t id : {dead, other.GetID(), main.GetID()})
        fSender.AddListener(id);
    const uint32_t plain = fListener.GetID();

    EXPECT_EQ(fSender.GetFirstListenerOfType(kOtherType), other.GetID());
    EXPECT_EQ(fSender.GetFirstListenerOfType(kTypeDataSet), 0u);
    EXPECT_EQ(fSender.GetListenerIDsOfType(kPlainType), (std::vector<uint32_t>{plain}));
    EXPECT_EQ(fSender.GetListenerIDsOfType(0), std::vector<uint32_t>{});
    EXPECT_EQ(fSender.GetListenerIDsOfTypes({kTypeMainWindow, kPlainType, kPlainType}),
              (std::vector<uint32_t>{plain, plain, main.GetID()}));
    EXPECT_EQ(fSender.GetListenersOfTypes({kOtherType}), (std::list<uint32_t>{other.GetID()}));

    fSender.PurgeListeners();
    EXPECT_EQ(fSender.GetListenerIDs(), (std::vector<uint32_t>{plain, other.GetID(), main.GetID()}));
}

TEST_F(BroadcastTest, SendingStopsAtTheRightAnswer) {
    std::vector<std::unique_ptr<TNode>> nodes;
    std::vector<int32_t> calls;
    const int32_t answers[] = {0, -1, 1, 2};
    for (int32_t answer : answers) {
        nodes.push_back(std::make_unique<TNode>());
        nodes.back()->onMessage = [&calls, answer](int32_t, void*) {
            calls.push_back(answer);
            return answer;
        };
    }
    std::vector<uint32_t> ids;
    for (auto& node : nodes)
        ids.push_back(node->GetID());
    ids.insert(ids.begin() + 1, 999999); // no object: answers 0

    // SendMessageToIDs stops at exactly 1, not at -1.
    EXPECT_EQ(SendMessageToIDs(&ids, kTestMessage, nullptr), 1);
    EXPECT_EQ(calls, (std::vector<int32_t>{0, -1, 1}));
    calls.clear();
    EXPECT_EQ(SendMessageToIDs(&ids, kTestMessage, nullptr, true), 2);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(SendMessageToIDs(nullptr, kTestMessage, nullptr), 0);
    EXPECT_EQ(SendMessageToID(999999, kTestMessage, nullptr), 0);

    // MessageToAllChildren stops at any non-zero answer, -1 included.
    TNode parent;
    for (auto& node : nodes)
        parent.InsertObject(node.release());
    calls.clear();
    EXPECT_EQ(parent.MessageToAllChildren(kTestMessage, nullptr), -1);
    EXPECT_EQ(calls, (std::vector<int32_t>{0, -1}));
    calls.clear();
    EXPECT_EQ(parent.MessageToAllChildren(kTestMessage, nullptr, true), 2);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(fSender.MessageToAllChildren(kTestMessage, nullptr), 0);
}

} // namespace
