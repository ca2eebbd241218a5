// The auto-ID document table: a document made for one exact set of sensors opens when they are the
// ones connected.
#include "collect/brain/GKDXBrain.h"

#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"

#include "core/GFileRef.h"
#include "core/GMessageIDs.h"
#include "core/GStdObject.h"
#include "core/OSServices.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kTableFileName[] = L"QPAutoIDValuesToFiles.dat";
constexpr wchar_t kDocumentFolderName[] = L"AutoIDValuesToFiles";

} // namespace

// Replaces the table with the one in the runtime support folder; an absent file leaves it empty.
void GKDXBrain::ReadAutoIDDocumentTable() {
    // A missing table only means that no document opens by itself: it is not opened (the stream
    // would log the failure).
    const std::wstring path = GetRuntimeSupportFolder() + kTableFileName;
    if (GFileRef(path).OSExists())
        m_autoIDDocumentTable.ReadFile(path);
    else
        m_autoIDDocumentTable.Clear();
}

void GKDXBrain::OpenAutoIDDocument() {
    StopOpenAutoIDFileTimer();

    std::vector<int32_t> autoIDs;
    for (const GKDXSensor* sensor : GetSensorPtrVector(std::wstring())) {
        int32_t autoID = sensor->GetAutoID();
        // Digital channels are told apart by the sign; the one number without a negative stays.
        if (sensor->GetSensorRecord().IsDigital() && autoID != std::numeric_limits<int32_t>::min())
            autoID = -autoID;
        autoIDs.push_back(autoID);
    }
    if (autoIDs.empty())
        return;
    std::sort(autoIDs.begin(), autoIDs.end());

    const SAutoIDDocument* match = m_autoIDDocumentTable.FindDocument(autoIDs);
    if (match == nullptr)
        return;
    const std::wstring path = GAutoIDDocumentTable::ResolveDocumentPath(
        GetRuntimeSupportFolder() + kDocumentFolderName, match->m_documentName);
    if (path.empty())
        return;
    GFileRef file(path);
    SendMessageToID(kApplicationObjectID, kMsgDocOpen, &file);
}
