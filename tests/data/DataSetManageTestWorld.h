#pragma once
// A live application for the data-set command tests: a test application that keeps the undo steps
// and records the application messages it is sent (with the ID some of them carry), with its data
// world emptied.

#include "DataTestWorldSupport.h"
#include "TestApplication.h"
#include "TestSupport.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace manage_test {

class RecordingBrain : public TestApplication {
public:
    int32_t Message(int32_t messageID, void* data) override {
        fMessages.push_back(messageID);
        if ((messageID == 67 || messageID == 102 || messageID == 615) && data != nullptr)
            fIDs.emplace_back(messageID, *static_cast<uint32_t*>(data));
        if (messageID == kMsgAppNewDataObjects && data != nullptr)
            fNewObjects = *static_cast<std::vector<uint32_t>*>(data);
        if (messageID == kMsgAppSetSelection && data != nullptr)
            fSelection = *static_cast<SDataBrowserSelection*>(data);
        // The pages that answer that they deleted empty objects of their own.
        if (messageID == 440 && data != nullptr)
            for (uint32_t id : fPagesDeletingEmptyObjects)
                static_cast<std::vector<uint32_t>*>(data)->push_back(id);
        return TestApplication::Message(messageID, data);
    }
    // The messages from the first of that id on (empty when it never came).
    std::vector<int32_t> From(int32_t messageID) const {
        for (size_t i = 0; i < fMessages.size(); ++i)
            if (fMessages[i] == messageID)
                return std::vector<int32_t>(fMessages.begin() + static_cast<std::ptrdiff_t>(i),
                                            fMessages.end());
        return {};
    }
    std::vector<int32_t> fMessages;
    std::vector<std::pair<int32_t, uint32_t>> fIDs; // (message, ID) of 67, 102 and 615
    std::vector<uint32_t> fNewObjects;
    SDataBrowserSelection fSelection;
    std::vector<uint32_t> fPagesDeletingEmptyObjects;
};

// The resource keys the data-set commands read are in the string files.
inline void ExpectManageKeys() {
    ExpectKeysInStringTable({L"IDSX_X", L"IDSX_Y", L"IDSX_SHORT_X", L"IDSX_SHORT_Y", L"IDSX_SHOW_DATASET",
                             L"IDSX_HIDE_DATASET", L"IDSX_DELETE_DATASETS", L"IDSX_EDITCURRENTDATASET",
                             L"IDSX_SORTDATASET", L"IDSX_ALL_CALC_COLUMNS", L"IDSX_CLEARALLDATA",
                             L"IDSX_NEWDATASET", L"IDSX_EDITDELETE", L"IDSX_CANT_DELETE_DATASET",
                             L"IDSX_CANT_DELETE_DATASET_SUB", L"IDSX_CANT_DELETE_SENSOR_COLUMN",
                             L"IDSX_NO_DELETE_HISTOGRAM_FFT_COLUMN", L"IDSX_EDITPASTE"});
}

struct ManageTestWorld {
    ManageTestWorld() : app(std::make_unique<RecordingBrain>()), world(app->GetDataWorld()) {
        ExpectManageKeys();
        world->DeleteAllDataSets();
        app->ClearUndoAndRedo();
        app->fMessages.clear();
    }

    GDataSet* NewSet(const std::wstring& name) { return world->CreateDataSet(name); }

    // A column added without colour choice, with the given numbers as its rows.
    GColumn* AddColumn(GDataSet* set, const std::wstring& name, const std::vector<double>& values = {}) {
        return AddNumberColumn(set, name, values);
    }

    std::wstring UndoText() const { return app->GetUndoMenuText(); }
    std::wstring Undo(const wchar_t* key) const {
        return ReplaceAllInString(GetStringByKey(L"IDSX_UNDO"), GetStringByKey(L"IDSX_UNDO_REDO_SUB"),
                                  GetStringByKey(key));
    }

    std::unique_ptr<RecordingBrain> app;
    GDataWorld* world; // the controller's
};

} // namespace manage_test
