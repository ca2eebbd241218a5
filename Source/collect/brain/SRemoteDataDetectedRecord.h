#pragma once
// The record of the remote-data-detected dialog: the question about data found on devices, whether
// its Cancel button shows, and the answer (0 retrieve now, 1 not now, 2 the dialog closed; the caller
// puts 2 in before the showing).

#include <cstdint>
#include <string>

struct SRemoteDataDetectedRecord {
    bool m_bCancelShown = false;
    std::wstring m_message;
    int32_t m_answer = 2;
};

// Shows the dialog; the answer is in the record. Until its window exists the dialog responder answers
// ("OSRemoteDataDetectedDialog"; a responder that does not confirm leaves the answer as it was).
void OSRemoteDataDetectedDialog(SRemoteDataDetectedRecord& record);
