// Pasting data objects: any text taken as the clipboard's data-object markup is read into a live
// document beside a data set with a calculated column, linked up and copied again, without a crash,
// a leak, an endless loop or a failed internal check.

#include "FuzzSupport.h"
#include "RemappingBrain.h"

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

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    const std::wstring markup = UTF8ToWideString(std::string(reinterpret_cast<const char*>(data), size));
    {
        // The application owns the world objects, so that the ID remapping after the read reaches them.
        RemappingBrain app;
        auto* document = new GDocument(true);
        auto* world = new GDataWorld(&app);
        auto* server = new GSourceServer(&app);
        auto* temporaries = new GStdObject(kTypeTemporaryObjects, &app);
        for (GStdObject* object : {static_cast<GStdObject*>(document), static_cast<GStdObject*>(world),
                                   static_cast<GStdObject*>(server), temporaries})
            app.InsertObject(object);

        GDataSet* run = world->CreateDataSet(L"Run");
        GColumn* position = run->CreateColumn(L"Position");
        position->AppendValue(1.5);
        run->NewColumnFromNames(L"Velocity", L"v", L"m/s", L"\"Position\"*2");

        world->DataObjectsFromTextMarkup(markup, L"Paste");
        const std::vector<uint32_t> everything = world->GetChildIDVector();
        world->CopyDataObjects(&everything);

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
