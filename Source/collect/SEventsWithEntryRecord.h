#pragma once
// The record of the events-with-entry dialog: the entries a Keep asks for in events-with-entry mode,
// filled by the brain and read back on OK. The platform runs the dialog through the dialog responder
// (core/OSDialogs.h) under the name kEventsWithEntryDialog.

#include <array>
#include <cstdint>
#include <string>

constexpr char kEventsWithEntryDialog[] = "LXEventsWithEntryDlg";

struct SEventsWithEntryRecord {
    static constexpr size_t kMaxEntries = 3;
    int32_t count = 0;                           // entries shown, 1 to 3
    std::array<bool, kMaxEntries> numericOnly{}; // the typed text must read as a number
    std::array<std::wstring, kMaxEntries> label; // the caption of each entry
    std::array<std::wstring, kMaxEntries> units; // the units shown beside it
    std::array<std::wstring, kMaxEntries> value; // the proposed text going in, the typed text out
};

// Runs the dialog; true on OK.
bool LXEventsWithEntryDlg(SEventsWithEntryRecord* record);
