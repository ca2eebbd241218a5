// Pasting page objects: any text taken as page-object markup is pasted onto a page holding a
// rectangle and a graph of a data set's columns, then the page's objects are copied and pasted
// again, without a crash, a leak, an endless loop or a failed internal check.

#include "FuzzSupport.h"

#include "app/GDocument.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "page/GPage.h"
#include "page/GUIGraphCartesian.h"
#include "page/GUIRect.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A light stand-in for the application controller: it owns the world objects and passes them the
// tree-wide messages of an ID remapping.
class Brain : public GStdObject {
public:
    Brain() : GStdObject(kTypeAppBrain, nullptr) {}
    int32_t Message(int32_t messageID, void* data) override {
        const int32_t answer = GStdObject::Message(messageID, data);
        if (messageID == kMsgSetTagged || messageID == kMsgPurgeListeners || messageID == kMsgRemappingDone ||
            messageID == kMsgRemappingApplied)
            MessageToAllChildren(messageID, data, true);
        return answer;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    const std::wstring markup = UTF8ToWideString(std::string(reinterpret_cast<const char*>(data), size));
    {
        Brain app;
        auto* document = new GDocument(true);
        auto* world = new GDataWorld(&app);
        auto* server = new GSourceServer(&app);
        auto* temporaries = new GStdObject(kTypeTemporaryObjects, &app);
        for (GStdObject* object : {static_cast<GStdObject*>(document), static_cast<GStdObject*>(world),
                                   static_cast<GStdObject*>(server), temporaries})
            app.InsertObject(object);

        GDataSet* run = world->CreateDataSet(L"Run");
        GColumn* time = run->CreateColumn(L"Time");
        GColumn* position = run->CreateColumn(L"Position");
        time->AppendValue(0.0);
        position->AppendValue(1.5);
        GPage* page = document->GetPage(0);
        if (page != nullptr) {
            auto* rect = new GUIRect(page);
            page->InsertObject(rect);
            rect->SetXBounds(GRect(1.0, 1.0, 2.0, 2.0));
            auto* graph = new GUIGraphCartesian(page);
            page->InsertObject(graph);
            graph->SetXBounds(GRect(2.0, 1.0, 6.0, 4.0));
            graph->SetXColumn(time->GetID(), true);
            graph->AddYColumn(position->GetID(), 0);

            page->AcceptClipData(kClipKindPageObjects, markup);
            page->SelectAll(true);
            page->CopyObjectsToClipboard(page->GetListOfSelected());
            if (PageObjectsAvailableInClipboard()) {
                const std::wstring again = GetPageObjectsMarkupOnClipboard();
                page->AcceptClipData(kClipKindPageObjects, again);
            }
            ClearPageClipboard();
        }

        ClearPendingMessages();
        for (GStdObject* object : {static_cast<GStdObject*>(server), static_cast<GStdObject*>(world),
                                   temporaries, static_cast<GStdObject*>(document)}) {
            app.RemoveChildByID(object->GetID());
            delete object;
        }
    }
    ClearPendingMessages();
    return 0;
}
