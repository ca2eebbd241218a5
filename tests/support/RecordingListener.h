#pragma once
// An object that records the messages it is sent (broadcasts to a listener, application messages to
// a stand-in application object) with their data, and answers 0.

#include "core/GObjectTypes.h"
#include "core/GStdObject.h"

#include <cstdint>
#include <vector>

class RecordingListener : public GStdObject {
public:
    explicit RecordingListener(int32_t type = kTypeTimerMessageObj, GStdObject* parent = nullptr)
        : GStdObject(type, parent) {}
    int32_t Message(int32_t messageID, void* data) override {
        fMessages.push_back(messageID);
        fData.push_back(data);
        return 0;
    }
    int Count(int32_t messageID) const {
        int n = 0;
        for (int32_t id : fMessages)
            n += id == messageID;
        return n;
    }
    std::vector<int32_t> fMessages;
    std::vector<void*> fData;
};
