#pragma once
// A live application for the data-set command tests: a controller that keeps its undo steps and
// records the application messages it is sent (with the ID some of them carry), with its data world
// emptied.

#include "DataTestWorldSupport.h"
#include "TestSupport.h"

#include "app/GApplicationBrain.h"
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

class RecordingBrain : public GApplicationBrain {
public:
    int32_t Message(int32_t messageID, void* data) override {
        fMessages.push_back(messageID);
        if ((messageID == 67 || messageID == 102 || messageID == 615) && data != nullptr)
            fIDs.emplace_back(messageID, *static_cast<uint32_t*>(data));
        if (messageID == kMsgAppNewDataObjects && data != nullptr)
            fNewObjects = *static_cast<std::vector<uint32_t>*>(data);
        if (messageID == kMsgAppSetSelection && data != nullptr)
            fSelection = *static_cast<SDataBrowserSelection*>(data);
        return GApplicationBrain::Message(messageID, data);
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
};

// Gives the resource keys the data-set commands use a text when the resource files lack them.
inline void EnsureManageKeyTexts() {
    EnsureKeyTexts({{L"IDSX_X", L"X"},
                    {L"IDSX_Y", L"Y"},
                    {L"IDSX_SHORT_X", L"X"},
                    {L"IDSX_SHORT_Y", L"Y"},
                    {L"IDSX_SHOW_DATASET", L"Show Data Set"},
                    {L"IDSX_HIDE_DATASET", L"Hide Data Set"},
                    {L"IDSX_DELETE_DATASETS", L"Delete Data Set"},
                    {L"IDSX_EDITCURRENTDATASET", L"Data Set Options"},
                    {L"IDSX_SORTDATASET", L"Sort Data Set"},
                    {L"IDSX_ALL_CALC_COLUMNS", L"All columns of this data set are calculated."},
                    {L"IDSX_CLEARALLDATA", L"Clear All Data"},
                    {L"IDSX_NEWDATASET", L"New Data Set"},
                    {L"IDSX_EDITDELETE", L"Delete"},
                    {L"IDSX_CANT_DELETE_DATASET", L"The data set \\\"^1\\\" cannot be deleted."},
                    {L"IDSX_CANT_DELETE_DATASET_SUB", L"^1"},
                    {L"IDSX_CANT_DELETE_SENSOR_COLUMN", L"Sensor columns cannot be deleted."},
                    {L"IDSX_NO_DELETE_HISTOGRAM_FFT_COLUMN", L"Columns of this data set cannot be deleted."},
                    {L"IDSX_EDITPASTE", L"Paste"}},
                   "manage-keys");
}

struct ManageTestWorld {
    ManageTestWorld() : app(std::make_unique<RecordingBrain>()), world(app->GetDataWorld()) {
        EnsureManageKeyTexts();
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
