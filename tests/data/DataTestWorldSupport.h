#pragma once
// What the live test worlds of the data tests share: a listener that records the broadcasts it is
// sent, columns added with numbers as their rows, and texts for resource keys the string files lack
// (KeyTextSupport.h).

#include "KeyTextSupport.h"
#include "TestSupport.h"

#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <cstdint>
#include <string>
#include <vector>

// Records the broadcasts it is sent.
class BroadcastListener : public GStdObject {
public:
    BroadcastListener() : GStdObject(kTypeTimerMessageObj, nullptr) {}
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

// A column added to the data set without colour choice, with the given numbers as its rows.
inline GColumn* AddNumberColumn(GDataSet* set, const std::wstring& name, const std::vector<double>& values) {
    auto* column = new GColumn(set);
    column->SetName(name, false);
    for (double value : values)
        column->AppendValue(value);
    set->AddColumn(column, false);
    return column;
}
