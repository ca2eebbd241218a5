// Documents' data sets and data sources as the document reads them: any text read into a live data
// world, its calculated columns computed, then written again, ends without a crash, a leak, an endless
// loop or a failed internal check.

#include "../support/DataWorldReading.h"
#include "FuzzSupport.h"

#include "app/GDocument.h"
#include "core/GFileIO.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GUtils.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    std::wstring text;
    {
        // Bytes as characters; the stream's UTF-8 decoding has a fuzz target of its own.
        text.assign(data, data + size);
    }
    {
        GStdObject app(kTypeAppBrain, nullptr);
        GDocument document(true);
        GDataWorld world(&app);
        GSourceServer server(&app);

        std::wistringstream in(text);
        ClearObjectIDRemapping();
        {
            GFileIO reader(in);
            ReadDocumentElements(reader, world);
        }
        ApplyObjectIDRemapping();
        // The sources read compute their columns, as after opening a document.
        DeliverAllPendingMessages();

        gTagIndentLevel = 0;
        std::wostringstream out;
        std::wostream* stream = &out;
        world.MessageToAllChildren(551, stream, true);
        server.Message(551, stream);
        ClearPendingMessages();
        server.DeleteAllSources();
        world.DeleteAllDataSets();
    }
    ClearPendingMessages();
    return 0;
}
