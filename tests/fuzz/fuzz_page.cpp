// A page with its objects read from arbitrary text, written, and the text read again into another
// page: no crash, no hang, no failed internal check, whatever the text holds.

#include "FuzzSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "page/GPage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Reads a Page element (if the text starts with one) into a new page of the document and answers
// what that page writes.
std::wstring ReadAndWrite(GStdObject* document, const std::wstring& text) {
    auto* page = new GPage(document);
    document->InsertObject(page);
    std::wistringstream in(text);
    GFileIO reader(in);
    ClearObjectIDRemapping();
    if (reader.GetNextTag() == kTagPage)
        page->ReadFromFile(reader);
    ApplyObjectIDRemapping();
    std::wostringstream out;
    page->WriteToXKDXStream(out);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    // The application object lets page objects take their bounds; the document holds the pages.
    static GStdObject* application = new GStdObject(kTypeAppBrain, nullptr);
    auto document = std::make_unique<GStdObject>(kTypeDocument, application);

    const std::wstring text = UTF8ToWideString(std::string(reinterpret_cast<const char*>(data), size));
    const std::wstring first = ReadAndWrite(document.get(), text);
    ReadAndWrite(document.get(), first);
    document.reset();
    ClearPendingMessages();
    return 0;
}
