#pragma once
// One message waiting in the asynchronous queue (core/GMessenger.h).

#include <cstdint>
#include <string>

struct SAsyncMessage {
    uint32_t targetID = 0; // the object whose Message receives it
    int32_t messageID = 0;
    void* data = nullptr;
    // The queue frees the data after delivery or removal; the message id then fixes the data's form
    // (see DeletePData).
    bool ownsData = false;
    // Where it was posted, for diagnosis.
    std::string sourceFile;
    std::string function;
    int32_t line = 0;

    SAsyncMessage() = default;
    SAsyncMessage(uint32_t target, int32_t message, void* messageData = nullptr, bool owns = false)
        : targetID(target), messageID(message), data(messageData), ownsData(owns) {}
};
