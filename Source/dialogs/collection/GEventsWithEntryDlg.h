#pragma once
// The events-with-entry dialog logic: one row (name, entry, units) per entry column of the collection,
// asked for every kept point. OK stores each typed text in the record; a column that must be numeric
// refuses a text that is not a number.
//
// GUI thread only.

#include "collect/settings/SEventEntryValues.h"
#include "core/GXPlatformDlg.h"

#include <array>
#include <cstdint>

class GEventsWithEntryDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kInfoText = 1944,
        kName1 = 1935,
        kName2 = 1936,
        kName3 = 1937,
        kUnits1 = 1938,
        kUnits2 = 1939,
        kUnits3 = 1940,
        kValue1 = 1941,
        kValue2 = 1942,
        kValue3 = 1943,
    };
    static constexpr uint32_t kHelpPage = 77;

    GEventsWithEntryDlg() = default;
    void Initialize(SPlatformDialog* dialog, SEventEntryValues* record);

    // Stores the texts row by row; false, with the row's entry focused, at the first numeric row whose
    // text is no number (the rows before it already stored).
    bool OnOK() override;
    void OnHelp() override;

private:
    static constexpr std::array<int32_t, 3> kNames{kName1, kName2, kName3};
    static constexpr std::array<int32_t, 3> kValues{kValue1, kValue2, kValue3};
    static constexpr std::array<int32_t, 3> kUnits{kUnits1, kUnits2, kUnits3};

    SEventEntryValues* fRecord = nullptr; // not owned
    size_t fCount = 0;
};
