// Pasting data objects: copied data sets, columns and their sources arrive as markup in the
// document's own element form and are read into the live document as from a file, then linked up.
#include "data/GDataWorld.h"

#include "core/GFileIO.h"
#include "core/GKRXData.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "data/GBulkSource.h"
#include "data/GColumn.h"
#include "data/GDataFilterSource.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/GSourceServer.h"

#include <algorithm>
#include <sstream>
#include <unordered_set>

namespace {

// The data sets of a block of copied data objects, up to its Stop element. The copying document's
// identity is not needed here; everything else at that level is passed over.
class PastedDataSetsReader : public GFileIOObject {
public:
    explicit PastedDataSetsReader(GDataWorld* world) : fWorld(world) {}

    bool ProcessTag(GFileIO& reader, int32_t tag) override {
        switch (tag) {
        case kTagDataSet:
            fWorld->ReadDataSet(reader);
            return true;
        case kTagFileIDString: // the copying document's identity: not needed here
        case kTagStop:
            reader.GetTagContent(tag);
            return true;
        case kTagClose:
        case kTagEndOfFile:
            return true;
        default:
            return false;
        }
    }

private:
    GDataWorld* fWorld;
};

// The sources of the block, after the data sets up to the next Stop element or the end: each read
// by the source server as from a document. The server's own elements (ID, listeners, visibility) are
// not what a paste brings: they are passed over, so that the live server keeps its own.
class PastedSourcesReader : public GFileIOObject {
public:
    explicit PastedSourcesReader(GSourceServer* server) : fServer(server) {}

    bool ProcessTag(GFileIO& reader, int32_t tag) override {
        switch (tag) {
        case kTagID:
        case kTagBroadcastTo:
        case kTagVisible:
            return false;
        case kTagStop:
            reader.GetTagContent(tag);
            return true;
        case kTagClose:
        case kTagEndOfFile:
            return true;
        default:
            return fServer != nullptr && fServer->ProcessTag(reader, tag);
        }
    }

private:
    GSourceServer* fServer;
};

bool HasApplicationAndDocument() {
    return GetObjectByID(kTypeAppBrain) != nullptr && GetObjectByID(kTypeDocument) != nullptr;
}

// Whether the document holds the graph of bins that shows the data set: a histogram graph for a
// histogram set, a spectrum graph for an FFT set. A graph of bins listens to the bulk source whose
// outputs it shows, and the source knows the data set that holds them.
bool IsShownByBinsGraph(const GDataSet* set, const GSourceServer* server, const GStdObject* document) {
    const int32_t graphType = set->m_bHistogram ? kTypePageGraphHistogram : kTypePageGraphFFT;
    for (GStdObject* child : server->GetChildList()) {
        auto* source = dynamic_cast<GBulkSource*>(child);
        if (source == nullptr)
            continue;
        uint32_t outputSetID = 0;
        source->Message(kMsgBulkOutputDataSetID, &outputSetID);
        if (outputSetID != set->GetID())
            continue;
        for (uint32_t listener : source->GetListenerIDs()) {
            const GStdObject* graph = FindDescendantByID(document, listener);
            if (graph != nullptr && graph->GetType() == graphType)
                return true;
        }
    }
    return false;
}

} // namespace

int32_t GDataWorld::DataObjectsFromTextMarkup(const std::wstring& markup, const std::wstring& undoName) {
    GSourceServer* server = GetSourceServer();
    if (!Assert(HasApplicationAndDocument() && server != nullptr, "GDataWorld", "DataObjectsFromTextMarkup",
                __LINE__, L""))
        return 0;
    if (markup.empty())
        return 0;
    GetDataHost().RecordUndo(undoName, true, false);

    SDataBrowserSelection selection;
    SendMessageToID(kTypeDataBrowser, kMsgAppGetSelection, &selection);
    const std::vector<uint32_t> before = GetAllDescendantIDs();
    const std::vector<uint32_t> setsBefore = GetChildIDVector();

    ClearObjectIDRemapping();
    {
        std::wistringstream text(markup);
        GFileIO reader(text);
        ReadPastedDataObjects(reader);
    }
    ApplyObjectIDRemapping();
    RelinkAfterPaste(setsBefore);

    const std::unordered_set<uint32_t> old(before.begin(), before.end());
    std::vector<uint32_t> newIDs;
    for (uint32_t id : GetAllDescendantIDs()) {
        if (old.count(id) != 0)
            continue;
        newIDs.push_back(id);
        selection.m_objectIDs.push_back(id);
        selection.m_dataSetIDs.push_back(id);
        GStdObject* object = FindDescendantByID(this, id);
        if (auto* set = dynamic_cast<GDataSet*>(object)) {
            set->m_bLatest = false;
            set->m_bAutoCreated = false;
        } else if (auto* column = dynamic_cast<GColumn*>(object)) {
            column->m_bUserCreated = true;
            column->m_bAllowUserDelete = true;
            column->m_bSensorColumn = false;
            column->m_bSensorInputColumn = false;
        }
    }
    SendAppMessage(kMsgAppRebuildDataBrowser, nullptr);
    SendAppMessage(kMsgAppSetSelection, &selection);
    SendAppMessage(kMsgAppNewDataObjects, &newIDs);
    return 0;
}

void GDataWorld::ReadPastedDataObjects(GFileIO& reader) {
    PastedDataSetsReader dataSets(this);
    dataSets.ReadFromFile(reader);
    PastedSourcesReader sources(GetSourceServer());
    sources.ReadFromFile(reader);
}

void GDataWorld::RelinkAfterPaste(const std::vector<uint32_t>& keptSets) {
    if (!HasApplicationAndDocument())
        return;
    GSourceServer* server = GetSourceServer();
    if (!Assert(server != nullptr, "GApplicationBrain", "GetSourceServer", __LINE__, L""))
        return;

    // A copy: preparing a source must not change the list walked.
    const std::vector<GStdObject*> sources = server->GetChildList();
    for (GStdObject* child : sources) {
        auto* source = dynamic_cast<GDataFilterSource*>(child);
        if (source == nullptr)
            continue;
        source->PrepareFilter();
        for (uint32_t id : source->GetOutputIDs()) {
            auto* output = dynamic_cast<GKRXData*>(GetObjectByID(id));
            if (output == nullptr)
                continue;
            output->m_dataSourceID = source->GetID();
            if (!source->IsListener(id))
                source->AddListener(id);
        }
        for (uint32_t id : source->GetInputIDs()) {
            GStdObject* input = GetObjectByID(id);
            if (input != nullptr && !input->IsListener(source->GetID()))
                input->AddListener(source->GetID());
        }
    }

    // A set of bins the document held before stays: a paste deletes none of the document's data.
    const std::unordered_set<uint32_t> kept(keptSets.begin(), keptSets.end());
    const GStdObject* document = GetObjectByID(kTypeDocument);
    for (uint32_t id : GetChildIDVector()) {
        auto* set = dynamic_cast<GDataSet*>(FindChildByID(id));
        if (set == nullptr || !(set->m_bHistogram || set->m_bFFT) || kept.count(id) != 0)
            continue;
        if (!IsShownByBinsGraph(set, server, document))
            DeleteDescendantByID(this, id);
    }
}
