#pragma once
// What the text import tests share: a recording application, data sets as text, and the import fixture.

#include "TestDataHost.h"
#include "TestSupport.h"

#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "data/STextImportRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace textimporttest {

class RecordingApp : public GStdObject {
public:
    RecordingApp() : GStdObject(kTypeAppBrain, nullptr) {}
    int32_t Message(int32_t messageID, void* data) override {
        messages.push_back(messageID);
        return 0;
    }
    std::vector<int32_t> messages;
};

// A data set as one text: "name|column [units]: cells|..." with numbers as numbers and texts quoted.
inline std::wstring Describe(GDataWorld& world, uint32_t setID) {
    std::wostringstream out;
    out.imbue(std::locale::classic()); // the cells, whatever the desktop's locale
    out.precision(17);
    out << world.GetDataSetByID(setID)->GetName();
    for (uint32_t id : world.GetColumnIDsInDataSet(setID)) {
        auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
        out << L"|" << column->GetName() << L" [" << column->GetUnits() << L"]:";
        for (uint32_t row = 0; row < column->GetNumRows(); ++row) {
            double value = 0;
            if (row > 0)
                out << L",";
            if (column->GetValue(row, value, true))
                out << value;
            else
                out << L"\"" << column->GetCellTextAt(row) << L"\"";
        }
    }
    return out.str();
}

class TextImportTest : public ::testing::Test {
protected:
    TextImportTest() { DeleteAllPendingMessages(); }
    ~TextImportTest() override { DeleteAllPendingMessages(); }

    // Imports the file (text kind 495, CSV kind 496) and answers the new data sets, described.
    std::vector<std::wstring> Import(const std::string& path, int32_t message, int32_t* answer = nullptr) {
        std::vector<uint32_t> before = fWorld.GetChildIDsOfType(kTypeDataSet);
        STextImportRequest request;
        request.path = Wide(path);
        const int32_t result = fServer.Message(message, &request);
        if (answer)
            *answer = result;
        std::vector<std::wstring> sets;
        for (uint32_t id : fWorld.GetChildIDsOfType(kTypeDataSet))
            if (std::find(before.begin(), before.end(), id) == before.end())
                sets.push_back(Describe(fWorld, id));
        return sets;
    }

    RecordingApp fApp;
    TestDataHost fHost;
    GDataWorld fWorld{nullptr};
    GSourceServer fServer{nullptr};
};

} // namespace textimporttest
