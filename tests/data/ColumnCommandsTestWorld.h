#pragma once
// A live world for the tests of the column commands, copying and pasting: a test application that
// records the application messages it receives, with the world objects it owns and a document file
// ID.

#include "DataTestWorldSupport.h"
#include "TestApplication.h"
#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils_Fit.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "data/OSClipboard.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace columns_test {

using IDs = std::vector<uint32_t>;

// The resource keys the column commands read are in the string files.
inline void ExpectCommandKeys() {
    ExpectKeysInStringTable(
        {L"IDSX_NEWMANUALCOLUMNS", L"IDSX_TRIED_TO_ADD_SAME_NAME_COLUMN", L"IDSX_ILLEGAL_CHARACTER_ERROR",
         L"IDSX_EMPTY_NAME_ERROR", L"IDSX_DUPLICATE_NAME_ERROR", L"IDSX_EDITCURRENTDATASET",
         L"IDSX_EDITCURRENTCOLUMN", L"IDSX_EDITPASTE", L"IDSX_CALC_COLUMN", L"IDSX_CALC_COLUMN_SHORT_NAME",
         L"IDSX_NEWCALCULATEDCOLUMN", L"IDSX_NOT_ENOUGH_MEMORY"});
}

// Records the application messages with copies of the new-object list and the selection handed back.
// The data tests run it over the test application; the tests of the layers above, over the real
// controller.
template <class Application> class RecordingBrainOver : public Application {
public:
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgAppGetSelection || messageID == kMsgAppSetSelection ||
            messageID == kMsgAppNewDataObjects || messageID == kMsgAppRebuildDataBrowser)
            messages.push_back(messageID);
        if (messageID == kMsgAppNewDataObjects && data != nullptr)
            announced = *static_cast<IDs*>(data);
        if (messageID == kMsgAppSetSelection && data != nullptr)
            selection = *static_cast<SDataBrowserSelection*>(data);
        return Application::Message(messageID, data);
    }
    std::vector<int32_t> messages; // 117, 118, 85 and 174 only, in order
    IDs announced;
    SDataBrowserSelection selection;
};

template <class Application> struct CommandWorldOver {
    using RecordingBrain = RecordingBrainOver<Application>;
    // The application builds the document, the data world, the source server and the temporary
    // objects, and owns them.
    CommandWorldOver() {
        ExpectCommandKeys();
        OSClearClipboard();
        brain = new RecordingBrain;
        if constexpr (std::is_base_of_v<TestApplication, Application>)
            brain->Host().documentFileID = MakeUniqueName();
        document = GetObjectByID(kTypeDocument);
        world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
        server = GetSourceServer();
        temporaries = GetObjectByID(kTypeTemporaryObjects);
    }
    ~CommandWorldOver() {
        delete brain;
        OSClearClipboard();
    }
    CommandWorldOver(const CommandWorldOver&) = delete;
    CommandWorldOver& operator=(const CommandWorldOver&) = delete;

    GDataSet* NewSet(const std::wstring& name) { return world->CreateDataSet(name); }

    GColumn* AddColumn(GDataSet* set, const std::wstring& name, const std::vector<double>& values = {}) {
        return AddNumberColumn(set, name, values);
    }

    // A calculated column with its source in the server.
    GColumn* AddCalcColumn(GDataSet* set, const std::wstring& name, const std::wstring& equation) {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        auto* source = new GCalcColumnSource(set);
        source->m_outputColumnID = column->GetID();
        source->SetEquationString(equation);
        column->m_dataSourceID = source->GetID();
        set->AddColumn(column, false);
        AddSource(server, source);
        source->PrepareFilter(); // parsed, as when it first computes
        return column;
    }

    std::vector<GDataSet*> DataSets() const {
        std::vector<GDataSet*> sets;
        for (GStdObject* child : world->GetChildList())
            if (auto* set = dynamic_cast<GDataSet*>(child))
                sets.push_back(set);
        return sets;
    }

    RecordingBrain* brain = nullptr;
    GStdObject* document = nullptr;
    GDataWorld* world = nullptr;
    GSourceServer* server = nullptr;
    GStdObject* temporaries = nullptr;
};

using RecordingBrain = RecordingBrainOver<TestApplication>;
using CommandWorld = CommandWorldOver<TestApplication>;

inline std::vector<std::wstring> ColumnNames(const GDataSet* set) {
    return set->GetColumnNames(false, false);
}

// The text-export blocks on the clipboard: per block its data-set name and its columns' long names.
struct SClipboardBlock {
    std::wstring name;
    std::vector<std::wstring> columns;
};
inline std::vector<SClipboardBlock> ClipboardBlocks() {
    std::wstring text;
    std::vector<SClipboardBlock> blocks;
    if (!OSTextDataFromClipboard(text))
        return blocks;
    std::vector<std::wstring> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(L"\r\n", start);
        if (end == std::wstring::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    const std::wstring first = GetStringByKey(L"IDSX_KESTROM_FORMAT2");
    for (size_t i = 0; i + 3 < lines.size(); ++i) {
        if (lines[i] != first)
            continue;
        SClipboardBlock block;
        block.name = lines[i + 2];
        for (size_t start = 0; start <= lines[i + 3].size();) {
            size_t end = lines[i + 3].find(L'\t', start);
            if (end == std::wstring::npos)
                end = lines[i + 3].size();
            block.columns.push_back(lines[i + 3].substr(start, end - start));
            start = end + 1;
        }
        blocks.push_back(block);
    }
    return blocks;
}

inline size_t CountOf(const std::wstring& text, const std::wstring& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

} // namespace columns_test
