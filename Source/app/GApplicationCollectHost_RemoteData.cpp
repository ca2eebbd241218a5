// The application's answers to the collection layer about runs stored on devices: importing or
// opening a document file a device handed over, graphing the retrieved columns, the preferences.
#include "app/GApplicationCollectHost.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"

#include "core/GFileRef.h"

namespace {

// Import kind of a document handed over by a device.
constexpr int32_t kImportDeviceDocument = 2;

// Looked up anew at each call, so no document pointer outlives a change of document. Null means
// either no application brain or no document.
GDocument* OpenDocument() {
    GApplicationBrain* app = GetApplicationBrain();
    return app != nullptr ? app->GetDocument() : nullptr;
}

} // namespace

bool GApplicationCollectHost::HasDocument() const {
    return OpenDocument() != nullptr;
}

// The caller may pass null for baseColumnID. Otherwise it is zeroed before anything can fail, so
// the early return without a document leaves 0 and not an old value.
std::vector<uint32_t> GApplicationCollectHost::ImportDocumentDataSets(const std::wstring& path,
                                                                      uint32_t* baseColumnID) {
    if (baseColumnID != nullptr)
        *baseColumnID = 0;
    GDocument* document = OpenDocument();
    if (document == nullptr)
        return {};
    const GFileRef file(path);
    const SImportResult result =
        document->OnFileImportDatrionPro(kImportDeviceDocument, &file, 0, false, false);
    if (baseColumnID != nullptr)
        *baseColumnID = result.baseColumnID;
    return result.dataSetIDs;
}

// Only repacks the pairs, in order, into the application's own type; choosing or making graphs is
// left to the application brain.
void GApplicationCollectHost::EnsureColumnsAreGraphed(const std::vector<std::pair<uint32_t, uint32_t>>& pairs,
                                                      bool allowNewGraph) {
    GApplicationBrain* app = GetApplicationBrain();
    if (app == nullptr)
        return;
    std::vector<SColumnPair> columnPairs;
    columnPairs.reserve(pairs.size());
    for (const auto& pair : pairs)
        columnPairs.push_back(SColumnPair{pair.first, pair.second});
    app->EnsureColumnsAreGraphed(columnPairs, allowNewGraph);
}

bool GApplicationCollectHost::OpenDocumentChosenByUser() {
    GDocument* document = OpenDocument();
    // Only -1 counts as not opened; any other result of the message is success.
    return document != nullptr && document->Message(kMsgDocOpen, nullptr) != -1;
}

// The file's own name serves as the display name. False covers a missing document as well as a
// failed opening.
bool GApplicationCollectHost::OpenDocumentFile(const std::wstring& path) {
    GDocument* document = OpenDocument();
    if (document == nullptr)
        return false;
    const GFileRef file(path);
    std::wstring displayName = file.GetFileName();
    return document->OpenFile(&file, false, displayName, false);
}

// Clears the document's file reference first and then announces an empty name, so whoever reacts
// to the announcement finds the file already forgotten.
void GApplicationCollectHost::ForgetDocumentFile() {
    GDocument* document = OpenDocument();
    if (document == nullptr)
        return;
    document->GetFileRef().Reset();
    OSDocumentNameChanged(document, std::wstring());
}
