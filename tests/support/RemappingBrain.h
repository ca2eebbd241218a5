#pragma once
// A light stand-in for the application controller (the real one reads the preferences): it owns the
// world objects as children and, as the controller does, passes them the tree-wide messages of an
// ID remapping.
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"

class RemappingBrain : public GStdObject {
public:
    RemappingBrain() : GStdObject(kTypeAppBrain, nullptr) {}
    int32_t Message(int32_t messageID, void* data) override {
        const int32_t answer = GStdObject::Message(messageID, data);
        if (messageID == kMsgSetTagged || messageID == kMsgPurgeListeners || messageID == kMsgRemappingDone ||
            messageID == kMsgRemappingApplied)
            MessageToAllChildren(messageID, data, true);
        return answer;
    }
};
