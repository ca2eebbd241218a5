#pragma once
// The record of the events-with-entry dialog: the values a Keep asks for in events-with-entry mode, one
// per entry column (at most three), filled by the brain and read back on OK.

#include <array>
#include <cstdint>
#include <string>

struct SEventEntryValues {
    static constexpr size_t kMaxEntries = 3;
    int32_t count = 0;                           // entries shown, 1 to 3
    std::array<bool, kMaxEntries> numericOnly{}; // the typed text must read as a number
    std::array<std::wstring, kMaxEntries> label; // the name shown in each row
    std::array<std::wstring, kMaxEntries> units; // the units shown beside it
    std::array<std::wstring, kMaxEntries> value; // the proposed text going in, the typed text out
};

// Runs the dialog; true on OK, the record then holding the texts typed. Until its window exists the
// dialog responder answers ("OSEventsWithEntryDialog").
bool OSEventsWithEntryDialog(SEventEntryValues& record);
