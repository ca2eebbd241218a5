#pragma once
// A connection poll that never waits for the device: a window's timer looks, at each tick, at
// whether the device still answers. The first look asks the device something it answers; a later
// look that finds an answer asks again, one that finds none is fine until the answer is overdue.
// A look after a pause of more than twice the answer time (a new showing of the window) starts
// afresh.
//
// One thread (the GUI thread's timer).

#include <chrono>
#include <cstdint>
#include <functional>

class GConnectionPoll {
public:
    explicit GConnectionPoll(int32_t answerMS) : fAnswerMS(answerMS) {}

    // heard: the device sent something since the last look. ask writes the question; true when it
    // was written. 0 while the device answers or its answer is not yet due; -1 once it is overdue or
    // the question could not be written.
    int32_t Look(bool heard, const std::function<bool()>& ask);

private:
    std::chrono::milliseconds fAnswerMS;
    bool fAsked = false;
    std::chrono::steady_clock::time_point fAskedAt;
    std::chrono::steady_clock::time_point fLastLook;
};
