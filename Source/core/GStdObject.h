#pragma once
// Model objects and their messages.

#include <cstdint>

// Sends a message to the application controller at once, on the calling thread, and returns its
// answer; -1 while there is no application controller.
int SendAppMessage(int32_t messageID, void* data);
