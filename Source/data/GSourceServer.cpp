/*
 * Owns the data sources of the open document as child objects, reads and writes them as one block,
 * and builds new ones by type. On reading, ProcessTag picks a branch by tag, a source is created
 * with the server as parent, filled from its element, and only then linked through AddSource,
 * which tests the ID it has by then. On writing, WriteBlock serves both the document and the undo
 * snapshot, with different rules on which sources are left out. Elements of device families that
 * cannot be built yet are held as text in fKeptElements, keyed by source ID, so entries must go
 * when their source does.
 */
#include "data/GSourceServer.h"

#include "core/GFileIO.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/G3_0CalcColumnSource.h"
#include "data/GCalcColumnSource.h"
#include "data/GDataHost.h"
#include "data/GDataSource.h"
#include "data/GFFTSource.h"
#include "data/GHistogramSource.h"
#include "data/GTextImportSource.h"
#include "data/STextImportRequest.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace {

const char* const kSourceFile = "GSourceServer";

// A source of a data-collection interface (a GKDXSource): it talks to a device and collects.
bool IsDeviceSource(const GStdObject* object) {
    auto* source = dynamic_cast<const GDataSource*>(object);
    return source && source->IsDeviceSource() && source->IsCollectionSource();
}

// A source the undo restore keeps, whose snapshot leaves it out.
bool LivesThroughRestore(const GStdObject* object) {
    auto* source = dynamic_cast<const GDataSource*>(object);
    return source && source->LivesThroughRestore();
}

// The range test takes in the digital-out line type, which lies inside it, so that one is excluded
// by name: 39 and 41 pass, 40 does not. Callers that accept the line source as well test for it
// separately.
bool IsDeviceSourceType(int32_t type) {
    return type >= kTypeSourceKDXTessaro && type <= kTypeSourceKDXWattsUp && type != kTypeSourceKDXPylox;
}

// The device type of a device-source element; 0 for any other tag.
int32_t DeviceTypeOfTag(int32_t tag) {
    switch (tag) {
    case kTagKDXTessaroSource:
        return kTypeSourceKDXTessaro;
    case kTagKDXZandleSource:
        return kTypeSourceKDXZandle;
    case kTagKDXChromixSource:
        return kTypeSourceKDXChromix;
    case kTagKDXTervolaSource:
        return kTypeSourceKDXTervola;
    case kTagKDXVantrelSource:
        return kTypeSourceKDXVantrel;
    case kTagKDXOhausScoutProSource:
        return kTypeSourceKDXOhausScoutPro;
    case kTagKDXOceanOpticsSource:
        return kTypeSourceKDXSpectrometer;
    case kTagKDXGPSGarminSource:
        return kTypeSourceKDXGPSGarmin;
    case kTagKDXWendrixSource:
        return kTypeSourceKDXWendrix;
    case kTagKDXKorbixSource:
        return kTypeSourceKDXKorbix;
    case kTagKDXOmbrixSource:
        return kTypeSourceKDXOmbrix;
    case kTagKDXOmbrixMiniSource:
        return kTypeSourceKDXOmbrixMini;
    case kTagKDXWattsUpSource:
        return kTypeSourceKDXWattsUp;
    default:
        return 0;
    }
}

// Whether the data-collection brain lists a sensor for the device source. The brain keeps the
// sensors; without it no source has any.
bool SourceHasSensors(uint32_t sourceID) {
    return GetDataHost().DeviceSourceHasSensors(sourceID);
}

// Reads and drops the element, with a trace of why.
void SkipElement(GFileIO& reader, int32_t tag, const wchar_t* why) {
    // The trace comes first because it needs the name of the current tag; reading the content then
    // moves the reader past the element.
    Trace(std::wstring(L"Skipping the source element ") + reader.GetCurrentTagName() + L": " + why,
          kSourceFile, "ProcessTag", __LINE__);
    reader.GetTagContent(tag);
}

} // namespace

GSourceServer::GSourceServer(GStdObject* parent) : GStdObject(kTypeSourceServer, parent) {}

GSourceServer::~GSourceServer() {
    DeleteAllSources();
}

void GSourceServer::DeleteAllSources() {
    fKeptElements.clear();
    while (GetChildCount() > 0) {
        // Each removal shortens the child list, so index 0 is a new source on every pass. A source
        // is unlinked before it is deleted so that the list never holds a dangling pointer.
        GStdObject* source = GetChildAtIndex(0);
        RemoveChildByID(source->GetID());
        delete source;
    }
}

void GSourceServer::DeleteNonDeviceSources() {
    // A copy: deleting changes the child list.
    std::vector<GStdObject*> sources = GetChildList();
    for (GStdObject* source : sources) {
        // This test pairs with the undo rules in WriteBlock: what stays here is left out of the
        // snapshot. A source that both stayed and was written would be read back with an ID
        // already in use and turned away by AddSource; one that did neither would be lost.
        if (IsDeviceSource(source) || LivesThroughRestore(source))
            continue;
        RemoveChildByID(source->GetID());
        delete source;
    }
}

bool GSourceServer::DeleteSource(uint32_t sourceID) {
    GStdObject* source = FindChildByID(sourceID);
    if (source == nullptr)
        return false;
    // Without this, a later source given the same ID would be written out as the deleted one's old
    // element.
    fKeptElements.erase(sourceID);
    RemoveChildByID(sourceID);
    delete source;
    return true;
}

// The pointer leads into the map. It stays valid while other entries come and go, but not after
// this source is deleted or the map is cleared.
const std::wstring* GSourceServer::GetKeptElement(uint32_t sourceID) const {
    const auto found = fKeptElements.find(sourceID);
    return found == fKeptElements.end() ? nullptr : &found->second;
}

std::vector<uint32_t> GSourceServer::GetDeviceSourceIDs(int32_t type) const {
    std::vector<uint32_t> ids;
    for (GStdObject* source : GetChildList()) {
        if (IsDeviceSource(source) && (type == 0 || source->GetType() == type))
            ids.push_back(source->GetID());
    }
    return ids;
}

int32_t GSourceServer::Message(int32_t messageID, void* data) {
    if (messageID == kMsgDebugTrace) {
        MessageToAllChildren(messageID, data);
        return 0;
    }
    if (messageID == kMsgImportTextFile || messageID == kMsgImportCSVFile) {
        // Without a request (the menu commands) the user chooses the file, and the import is undoable.
        STextImportRequest menuRequest;
        menuRequest.recordUndo = true;
        auto* request = data ? static_cast<STextImportRequest*>(data) : &menuRequest;
        // The message decides the file kind, so a value the caller put in the request is
        // overwritten.
        request->fileKind = messageID == kMsgImportCSVFile ? kImportFileKindCSV : kImportFileKindText;
        return NewTextImportSource(this, request);
    }
    if (messageID == kMsgWriteToStream) {
        if (data)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    }
    // An answer of 0 counts as not handled, so the base sees the message only when the sources
    // answered 0.
    int32_t answer = MessageToAllChildren(messageID, data);
    if (answer != 0)
        return answer;
    return GStdObject::Message(messageID, data);
}

void GSourceServer::DebugTrace() {
    GStdObject::DebugTrace();
    MessageToAllChildren(kMsgDebugTrace, nullptr);
}

// ---- The document block.

void GSourceServer::WriteToXKDXStream(std::wostream& out) {
    WriteBlock(out, false);
}

void GSourceServer::WriteForUndo(std::wostream& out) {
    WriteBlock(out, true);
}

void GSourceServer::WriteBlock(std::wostream& out, bool forUndo) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagDataSourceServer, true);
    // The call names the base class on purpose: an unqualified one would reach this class's
    // override, which calls WriteBlock again without end.
    GStdObject::WriteToXKDXStream(out);
    for (GStdObject* source : GetChildList()) {
        // Tested before the sensor rule, so a kept source is written to the document even when no
        // sensor is listed for it. The indentation is two spaces a level: six at level 3, none at
        // a negative level.
        if (const std::wstring* kept = GetKeptElement(source->GetID())) {
            // A family this program does not build yet: its element goes back as it was read.
            if (!forUndo)
                out << std::wstring(2 * static_cast<size_t>(std::max(gTagIndentLevel, 0)), L' ') << *kept
                    << L"\n";
            continue;
        }
        if (IsDeviceSource(source) && (forUndo || !SourceHasSensors(source->GetID())))
            continue;
        if (forUndo && LivesThroughRestore(source))
            continue;
        source->WriteToXKDXStream(out);
    }
    WriteEndTag(out, kTagDataSourceServer, true);
}

// The result tells whether the element was consumed, not whether a source was added. False means
// nothing was read and the caller must still skip the element; true is also the answer when the
// source was read but its ID was taken, since skipping then would swallow the element that
// follows.
bool GSourceServer::ReadSourceElement(GFileIO& reader, int32_t type) {
    GDataSource* source = CreateSourceByType(type, this);
    if (!source)
        return false;
    {
        // The guard refers to the source, so its block must close before the source can be deleted
        // below.
        StLowerBroadcastLevel quiet(source);
        source->ReadFromFile(reader);
    }
    if (!AddSource(this, source)) {
        delete source;
        return true;
    }
    if (type != kTypeSourceKDXPylox && !IsDeviceSourceType(type))
        PostAsyncMessageNoData(source->GetID(), kMsgSourceGenerateData, __FILE__, __func__, __LINE__);
    return true;
}

bool GSourceServer::ReadDeviceElement(GFileIO& reader, int32_t tag, int32_t type) {
    bool keepElement = false;
    GDataSource* source = GetDataHost().CreateDeviceSource(type, this, &keepElement);
    if (source == nullptr)
        return false;
    std::wstring kept;
    if (keepElement) {
        // The element is kept whole; the source reads its common part from a copy.
        const std::wstring name = reader.GetCurrentTagName();
        // The name is taken before the content, because reading the content moves the reader on.
        // For an element A holding x, the kept text has both the start and the end tag, while the
        // copy is x and the end tag only: ReadFromFile expects a reader that already stands behind
        // the start tag, as in the other branch.
        const std::wstring content = reader.GetTagContent(tag);
        kept = L"<" + name + L">" + content + L"</" + name + L">";
        std::wistringstream copy(content + L"</" + name + L">");
        GFileIO copyReader(copy);
        StLowerBroadcastLevel quiet(source);
        source->ReadFromFile(copyReader);
    } else {
        StLowerBroadcastLevel quiet(source);
        source->ReadFromFile(reader);
    }
    if (!AddSource(this, source)) {
        Trace(L"A device source's ID is taken; the element is dropped", kSourceFile, "ReadDeviceElement",
              __LINE__);
        delete source;
        return true;
    }
    // Stored only after the source was added, under the ID it was read with. A rejected source
    // therefore cannot overwrite the kept element of the source that already has that ID.
    if (keepElement)
        fKeptElements[source->GetID()] = std::move(kept);
    return true;
}

bool GSourceServer::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel quiet(this);
    switch (tag) {
    case kTagKDXPyloxSource:
        if (!ReadSourceElement(reader, kTypeSourceKDXPylox))
            SkipElement(reader, tag, L"no digital-out line source can be made here");
        return true;
    case kTagCalcColumnSource2:
        if (!ReadSourceElement(reader, kTypeSourceCalcColumn))
            SkipElement(reader, tag, L"no calculated-column source can be made");
        return true;
    case kTagHistogramSource:
        if (!ReadSourceElement(reader, kTypeSourceHistogram))
            SkipElement(reader, tag, L"no histogram source can be made here");
        return true;
    case kTagFFTSource:
        if (!ReadSourceElement(reader, kTypeSourceFFT))
            SkipElement(reader, tag, L"no FFT source can be made here");
        return true;
    case kTagCalcColumnSource: {
        // The older element: read into a temporary object that the current sources are built from.
        G3_0CalcColumnSource legacy;
        {
            // The inner block ends the quiet state of the temporary object before the current
            // sources are built from it.
            StLowerBroadcastLevel quietLegacy(&legacy);
            legacy.ReadFromFile(reader);
        }
        CreateNewObjects(legacy);
        return true;
    }
    case kTagID:
        // The server keeps its fixed ID.
        reader.GetTagContent(tag);
        return true;
    default:
        break;
    }
    // A tag that is no device source gives 0 and falls through to the base class.
    if (const int32_t type = DeviceTypeOfTag(tag); type != 0) {
        // The source is read offline; the data-collection brain connects it to a port later.
        if (!ReadDeviceElement(reader, tag, type))
            SkipElement(reader, tag, L"no device source of this type can be made here");
        return true;
    }
    return GStdObject::ProcessTag(reader, tag);
}

// ---- Factory and helpers.

GSourceServer* GetSourceServer() {
    // The type constant doubles as the object ID of this singleton. The cast gives null both when
    // no object has the ID and when it is of another class.
    return dynamic_cast<GSourceServer*>(GetObjectByID(kTypeSourceServer));
}

GDataSource* CreateSourceByType(int32_t type, GStdObject* parent) {
    switch (type) {
    case kTypeSourceCalcColumn:
        return new GCalcColumnSource(parent);
    case kTypeSourceFFT:
        return new GFFTSource(parent);
    case kTypeSourceHistogram:
        return new GHistogramSource(parent);
    case kTypeSourceTextImport:
        return new GTextImportSource(parent);
    default:
        // Device sources come from the data layer's host. The null argument means this path does
        // not learn whether an element should be kept, which is why ReadDeviceElement asks the
        // host directly.
        if (IsDeviceSourceType(type) || type == kTypeSourceKDXPylox)
            return GetDataHost().CreateDeviceSource(type, parent, nullptr);
        return nullptr;
    }
}

bool AddSource(GSourceServer* server, GStdObject* source) {
    // The search covers all descendants, not just the direct children. When the answer is false
    // the caller still owns the source and has to delete it, as the callers here do.
    if (!server || !source || FindDescendantByID(server, source->GetID()))
        return false;
    return server->InsertObject(source);
}

uint32_t NewKDXSource(GSourceServer* server, int32_t type, const GPortRef* port) {
    GDataSource* source = nullptr;
    if (server && (IsDeviceSourceType(type) || type == kTypeSourceKDXPylox))
        source = CreateSourceByType(type, server);
    // The line source is accepted by type alone; any other must also report itself as a collecting
    // device source. A null source fails too, and deleting null below does nothing.
    const bool fits = source && (type == kTypeSourceKDXPylox || IsDeviceSource(source));
    if (!Assert(fits, kSourceFile, "NewKDXSource", __LINE__, L"")) {
        delete source;
        return 0;
    }
    if (!AddSource(server, source)) {
        delete source;
        return 0;
    }
    // A device source opens its port (InitDevice) here once such sources can be built; the line
    // source never takes one.
    (void)port;
    return source->GetID();
}

int32_t NewTextImportSource(GSourceServer* server, STextImportRequest* request) {
    GDataSource* source = CreateSourceByType(kTypeSourceTextImport, server);
    if (!Assert(source != nullptr && source->GetID() != 0, kSourceFile, "NewTextImportSource", __LINE__,
                L"")) {
        delete source;
        return -1;
    }
    // The order matters, and one source object must run all three steps: the first puts the file's
    // text into the request and remembers the path, the second works out the layout from that
    // text, and the third builds the data sets from both. A cancelled or refused file stops the
    // chain at the first step and gives -1.
    bool ok = source->PrepareUserRequest(request) && source->ImportFromFile(request) &&
              source->UserGenerateData(request);
    // The source was never added to the server, so there is nothing to unlink. The data sets it
    // made belong to the data world and outlive it.
    delete source;
    return ok ? 0 : -1;
}

uint32_t FindAndCreateCalculator(const GPortRef* port) {
    Assert(port != nullptr, kSourceFile, "FindAndCreateCalculator", __LINE__, L"");
    return 0;
}
