#pragma once
// Holds the delivery of queued messages back for its lifetime and gives back the delivery state it
// found: while long work or an exchange with a device lets the main loop run, nothing the queued
// messages do (a collection's new rows, a device that went away) reaches the objects being worked on.

#include "core/GMessenger.h"

class StHoldDelivery {
public:
    StHoldDelivery() : fPrevious(gMessageDeliveryEnabled.exchange(false)) {}
    ~StHoldDelivery() { gMessageDeliveryEnabled = fPrevious; }
    StHoldDelivery(const StHoldDelivery&) = delete;
    StHoldDelivery& operator=(const StHoldDelivery&) = delete;

private:
    bool fPrevious;
};
