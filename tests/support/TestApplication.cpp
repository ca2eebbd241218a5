/*
 * Routes application messages by hand to four owned roots that name this object as their parent.
 * Message filters by ID and stops at the first non-zero answer, so the order in Owned matters; the
 * two tree walks skip the filter and visit all four roots whatever they answer.
 */
#include "TestApplication.h"

#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"

#include <vector>

namespace {

// The ids the controller passes to the data browser or the document only.
bool ReachesWorldObjects(int32_t messageID) {
    switch (messageID) {
    case 117:
    case 118:
    case 120:
    case 121:
    case 172:
    case 173:
    case 174:
    case 615:
        return false;
    default:
        return true;
    }
}

} // namespace

TestApplication::TestApplication() : GStdObject(kTypeAppBrain, nullptr) {
    fDataWorld = std::make_unique<GDataWorld>(this);
    fSourceServer = std::make_unique<GSourceServer>(this);
    fTemporaryObjects = std::make_unique<GStdObject>(kTypeTemporaryObjects, this);
    fDocument = std::make_unique<GStdObject>(kTypeDocument, this);
}

TestApplication::~TestApplication() {
    // The explicit resets fix the order: left to the members' own destruction, the reverse of
    // their declaration, the data world would go last instead of first. The pending messages are
    // dropped at the end so that those queued during the teardown go too.
    fDataWorld.reset();
    fDocument.reset();
    fSourceServer.reset();
    fTemporaryObjects.reset();
    DeleteAllPendingMessages();
}

std::vector<GStdObject*> TestApplication::Owned() const {
    return {fDataWorld.get(), fDocument.get(), fSourceServer.get(), fTemporaryObjects.get()};
}

int32_t TestApplication::Message(int32_t messageID, void* data) {
    if (!ReachesWorldObjects(messageID))
        return 0;
    for (GStdObject* owner : Owned())
        if (const int32_t answer = owner->Message(messageID, data))
            return answer;
    return 0;
}

int32_t TestApplication::MessageTaggedTree(int32_t messageID, void* data) {
    for (GStdObject* owner : Owned())
        owner->MessageTaggedTree(messageID, data);
    return 0;
}

int32_t TestApplication::MessageUntaggedTree(int32_t messageID, void* data) {
    for (GStdObject* owner : Owned())
        owner->MessageUntaggedTree(messageID, data);
    return 0;
}
