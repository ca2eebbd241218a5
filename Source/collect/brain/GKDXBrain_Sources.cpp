// The brain makes the device sources: one per device, named, connected and kept in order.
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SDeviceFamily.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXSourceFactory.h"
#include "collect/framework/GKDXSource.h"
#include "collect/multichannel/GKDXTessaroSource.h"

#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GDataSource.h"
#include "data/GSourceServer.h"
#include "devices/GPortRef.h"

#include <algorithm>
#include <memory>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_Sources.cpp";

// The number a numbered source's name carries: the name without the offline prefix, read as a
// decimal integer (0 for any other text).
int32_t NameNumber(const std::wstring& name) {
    return StringToInt(ReplaceAllInString(name, GetStringByKey(L"IDSX_OFFLINE") + L" ", L""));
}

// The number at the end of a description without its port: the text after its last ":".
int32_t DescriptionNumber(const GKDXSource& source) {
    const std::wstring description = source.GetSourceDescription(false);
    const size_t colon = description.rfind(L':');
    return StringToInt(colon == std::wstring::npos ? description : description.substr(colon + 1));
}

} // namespace

// Makes, registers and (online) connects a source of the type for the port; its ID, 0 when
// none was made.
uint32_t GKDXBrain::CreateKDXSource(int32_t type, const GPortRef& port) {
    const bool online = port.GetPortType() != GPortRef::kPortOffline;
    const std::vector<uint32_t> before = GetKDXSourceIDs(0);
    ForgetRemovedInterface(port.GetLocation());
    bool served = false;
    if (online)
        for (uint32_t id : before) {
            const GKDXSource* other = GetSourceByID(id);
            if (other != nullptr && other->GetPortType() != GPortRef::kPortOffline &&
                other->GetPortRef().GetLocation() == port.GetLocation())
                served = true;
        }
    if (IsTraceStreamOpen())
        LogToFile(L": Create new SourceDevice of type <" + GetStdTypeName(type) + L"> = " +
                      port.GetLocation(),
                  kSourceFile, "CreateKDXSource", __LINE__);
    if (served)
        return 0;

    GSourceServer* server = GetSourceServer();
    if (!Assert(server != nullptr, kSourceFile, "CreateKDXSource", __LINE__, L"GetSourceServer"))
        return 0;
    if (!Assert(IsKDXSourceTypeCreatable(type), kSourceFile, "CreateKDXSource", __LINE__,
                L"No source class for the type"))
        return 0;
    std::unique_ptr<GDataSource> made(CreateKDXSourceOfType(type, server));
    if (dynamic_cast<GKDXSource*>(made.get()) == nullptr) {
        // The digital-out line is no device source and takes no port.
        Trace(L"The type makes no device source", kSourceFile, "CreateKDXSource", __LINE__);
        return 0;
    }
    GKDXSource* source = AddSource(std::unique_ptr<GKDXSource>(static_cast<GKDXSource*>(made.release())));
    if (source == nullptr)
        return 0;
    source->SetPortRef(port);
    source->InitDevice(port);
    const uint32_t sourceID = source->GetID();

    if (online)
        ConnectAndKeepDeviceID(sourceID);
    source->KDXCreateCollectHandler();
    m_bLiveReadoutsEnabled = true;
    PostAsyncMessageNoData(kBrainObjectID, kMsgKDXEnableLiveReadouts, kSourceFile, "CreateKDXSource",
                           __LINE__);
    NameNewSource(source);
    // The family's own class takes what it keeps of an offline namesake (the older interface's timing).
    TakeSettingsFromOfflineSource(source, before);
    uint32_t id = sourceID;
    SendMessageToID(kApplicationObjectID, kMsgKDXSourceCreated, &id);
    OrderSourceServerChildren();
    return sourceID;
}

// Connects the source and keeps the device ID it then reports.
int32_t GKDXBrain::ConnectAndKeepDeviceID(uint32_t sourceID) {
    const int32_t result = ConnectKDXSource(sourceID);
    if (GKDXSource* source = GetSourceByID(sourceID); source != nullptr && result == 0)
        source->SetDeviceIDText(source->GetDeviceID());
    return result;
}

// Making sources (GKDXBrain_Sources.cpp): the display name of a new source, the older
// interface's carry-over from an offline source and the source server's order.
void GKDXBrain::NameNewSource(GKDXSource* source) {
    if (source->IsPortNamed()) {
        source->SetPortName(source->GetPortRef().GetDisplayName());
        return;
    }
    // The smallest number no source of the same type and port type carries, so that a number set free
    // is used again; offline sources count apart from online ones.
    std::vector<int32_t> taken;
    for (uint32_t id : GetKDXSourceIDs(0)) {
        const GKDXSource* other = GetSourceByID(id);
        if (other != nullptr && other != source && other->GetType() == source->GetType() &&
            other->GetPortType() == source->GetPortType())
            taken.push_back(NameNumber(other->GetPortName()));
    }
    int32_t n = 1;
    while (std::find(taken.begin(), taken.end(), n) != taken.end())
        ++n;
    std::wstring name = std::to_wstring(n);
    if (source->GetPortType() == GPortRef::kPortOffline)
        name = GetStringByKey(L"IDSX_OFFLINE") + L" " + name;
    source->SetPortName(name);
}

// The only source's family may set the collection mode (the spectrometer's full spectrum).
void GKDXBrain::TakeLoneSourceCollectionMode() {
    const std::vector<uint32_t> all = GetKDXSourceIDs(0);
    const GKDXSource* lone = all.size() == 1 ? GetSourceByID(all.front()) : nullptr;
    const SDeviceFamily* family = lone != nullptr ? FindDeviceFamily(lone->GetType()) : nullptr;
    if (family != nullptr && family->loneSourceCollectionMode >= 0)
        fCollectionRecord->m_collectionMode = family->loneSourceCollectionMode;
}

void GKDXBrain::TakeSettingsFromOfflineSource(GKDXSource* source, const std::vector<uint32_t>& before) {
    const int32_t number = DescriptionNumber(*source);
    uint32_t donor = 0;
    for (uint32_t id : before) {
        const GKDXSource* other = GetSourceByID(id);
        if (other != nullptr && other->GetType() == source->GetType() &&
            other->GetPortType() == GPortRef::kPortOffline && DescriptionNumber(*other) == number) {
            donor = id;
            break;
        }
    }
    source->TakeSettingsFromSource(donor);
}

void GKDXBrain::OrderSourceServerChildren() {
    GSourceServer* server = GetSourceServer();
    if (server == nullptr)
        return;
    std::vector<GStdObject*> children = server->GetChildList();
    // By object type, and device sources of one type by name, compared by character code.
    auto name = [](const GStdObject* child) {
        const auto* source = dynamic_cast<const GKDXSource*>(child);
        return source != nullptr ? source->GetPortName() : std::wstring();
    };
    std::stable_sort(children.begin(), children.end(), [&](const GStdObject* a, const GStdObject* b) {
        if (a->GetType() != b->GetType())
            return a->GetType() < b->GetType();
        return name(a) < name(b);
    });
    std::vector<uint32_t> ids;
    ids.reserve(children.size());
    for (const GStdObject* child : children)
        ids.push_back(child->GetID());
    server->ReorderChildList(ids);
}

// The source server reads a document's device sources by itself: they come unnamed, without their
// device object, collect handler or setup window. Each gets them here as a source made by
// CreateKDXSource has them; its port reference, offline, stays as the document gave it, and the
// sources keep the document's order.
void GKDXBrain::TakeSourcesOfDocument() {
    for (uint32_t id : GetKDXSourceIDs(0)) {
        GKDXSource* source = GetSourceByID(id);
        if (source == nullptr || !source->GetPortName().empty())
            continue;
        const GPortRef port = source->GetPortRef();
        source->InitDevice(port);
        source->KDXCreateCollectHandler();
        NameNewSource(source);
        uint32_t sourceID = id;
        SendMessageToID(kApplicationObjectID, kMsgKDXSourceCreated, &sourceID);
    }
}

uint32_t GKDXBrain::CreateOfflineSource(int32_t type) {
    const uint32_t sourceID = CreateKDXSource(type, GPortRef(GPortRef::kPortOffline, L"", L"", 0, 0));
    GKDXSource* source = GetSourceByID(sourceID);
    if (source == nullptr)
        return 0;
    const std::wstring builtIn = source->GetBuiltInSensorIDName();
    GetCollectHost().SetDocumentModified();
    if (!builtIn.empty())
        ConnectSensorToChannel(sourceID, 1, builtIn, 0, false);
    TakeLoneSourceCollectionMode();
    SendMessageToID(kApplicationObjectID, kMsgKDXRefreshWindows, nullptr);
    return sourceID;
}

uint32_t GKDXBrain::AddOfflineInterface(int32_t type) {
    // A kind without a source class makes nothing; asked from a menu that is no broken invariant.
    if (!IsKDXSourceTypeCreatable(type)) {
        Trace(L"No source of the interface type " + std::to_wstring(type) + L" can be added", kSourceFile,
              "AddOfflineInterface", __LINE__);
        return 0;
    }
    const uint32_t sourceID = CreateOfflineSource(type);
    GKDXSource* source = GetSourceByID(sourceID);
    if (source == nullptr)
        return 0;
    source->AddDefaultSensors();
    GetCollectHost().ShowSensorSetupWindow(sourceID);
    return sourceID;
}
