#pragma once
// A live document for the tests of the column commands, copying and pasting: an application
// controller that records the application messages it receives, with the world objects it owns.

#include "DataTestWorldSupport.h"
#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GFileIO.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "data/OSClipboard.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace columns_test {

using IDs = std::vector<uint32_t>;

inline void EnsureCommandKeys() {
    EnsureKeyTexts({{L"IDSX_NEWMANUALCOLUMNS", L"New Manual Column"},
                    {L"IDSX_TRIED_TO_ADD_SAME_NAME_COLUMN", L"The column was renamed "},
                    {L"IDSX_ILLEGAL_CHARACTER_ERROR", L"Names cannot hold the separator or a double quote."},
                    {L"IDSX_EMPTY_NAME_ERROR", L"Names cannot be empty."},
                    {L"IDSX_DUPLICATE_NAME_ERROR", L"That name is already in use."},
                    {L"IDSX_EDITCURRENTDATASET", L"Rename Data Set"},
                    {L"IDSX_EDITCURRENTCOLUMN", L"Rename Column"},
                    {L"IDSX_EDITPASTE", L"Paste"},
                    {L"IDSX_CALC_COLUMN", L"Calculated Column"},
                    {L"IDSX_CALC_COLUMN_SHORT_NAME", L"CC"},
                    {L"IDSX_NEWCALCULATEDCOLUMN", L"New Calculated Column"},
                    {L"IDSX_NOT_ENOUGH_MEMORY", L"Not enough memory."}});
}

// Records the application messages with copies of the new-object list and the selection handed back.
class RecordingBrain : public GApplicationBrain {
public:
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgAppGetSelection || messageID == kMsgAppSetSelection ||
            messageID == kMsgAppNewDataObjects || messageID == kMsgAppRebuildDataBrowser)
            messages.push_back(messageID);
        if (messageID == kMsgAppNewDataObjects && data != nullptr)
            announced = *static_cast<IDs*>(data);
        if (messageID == kMsgAppSetSelection && data != nullptr)
            selection = *static_cast<SDataBrowserSelection*>(data);
        return GApplicationBrain::Message(messageID, data);
    }
    std::vector<int32_t> messages; // 117, 118, 85 and 174 only, in order
    IDs announced;
    SDataBrowserSelection selection;
};

struct CommandWorld {
    // The controller builds the document, the data world, the source server and the temporary
    // objects, and owns them.
    CommandWorld() {
        EnsureCommandKeys();
        OSClearClipboard();
        brain = new RecordingBrain;
        document = GetObjectByID(kTypeDocument);
        world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
        server = GetSourceServer();
        temporaries = GetObjectByID(kTypeTemporaryObjects);
    }
    ~CommandWorld() {
        delete brain;
        OSClearClipboard();
    }
    CommandWorld(const CommandWorld&) = delete;
    CommandWorld& operator=(const CommandWorld&) = delete;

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
