#pragma once
// The singleton (object ID 13) that owns every data source of the open document: its sources are its
// children, so they live exactly as long as the document and are written and read in one block
// (DataSourceServer). A source made for the server has the server as parent from construction on and
// becomes a child through AddSource. It is also the factory of sources by type.
//
// Sources read from a document compute nothing while the document is read: each calculated-column
// source gets a queued generate request (489), delivered after the read.
//
// GUI thread only.

#include "core/GStdObject.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class GDataSource;
class GPortRef;
struct STextImportRequest;

// Messages the source server answers for the application: import a text file or a comma-separated
// file (data: STextImportRequest*, or none to ask the user); 0 when the import succeeded, else -1.
enum : int32_t {
    kMsgImportTextFile = 495,
    kMsgImportCSVFile = 496,
};

class GSourceServer : public GStdObject {
public:
    explicit GSourceServer(GStdObject* parent);
    // Deletes every source (DeleteAllSources).
    ~GSourceServer() override;

    // The DataSourceServer block: the object's elements, then each source's own element. A device
    // source for which the data-collection brain lists no sensor is left out; a device source of a
    // family not built yet writes back the element it was read from, as it was. Nothing while the
    // write-on flag is off.
    void WriteToXKDXStream(std::wostream& out) override;
    // The elements inside DataSourceServer; a device element is read into an offline source of its
    // type (which the data layer's host makes); a source element this program cannot build is read
    // and dropped with a trace. Quiet: the broadcast level is one lower during the call.
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    // 495 and 496 import a file; 57 goes to the sources; 551 (data: std::wostream*) writes the block;
    // any other is offered to the sources in order, then to the base.
    int32_t Message(int32_t messageID, void* data) override;
    // The object's debug text, then the sources'.
    void DebugTrace() override;

    // Unlinks and deletes the sources, front first.
    void DeleteAllSources();
    // Deletes every source except the device sources, the digital-out line sources and a running
    // replay's source (before an undo snapshot is read back).
    void DeleteNonDeviceSources();
    // The block as WriteToXKDXStream writes it, with every device source, digital-out line source
    // and replay source left out (they stay through an undo restore).
    void WriteForUndo(std::wostream& out);
    // Unlinks and deletes the source of the ID; false when it is none of the server's sources.
    bool DeleteSource(uint32_t sourceID);
    // The element kept for a device source of a family not built yet, or null.
    const std::wstring* GetKeptElement(uint32_t sourceID) const;
    // The IDs of the device sources of the type (0: all), in child order.
    std::vector<uint32_t> GetDeviceSourceIDs(int32_t type) const;

private:
    void WriteBlock(std::wostream& out, bool forUndo);
    // Builds, reads and adds a source whose element begins here; false when none can be built.
    bool ReadSourceElement(GFileIO& reader, int32_t type);
    // Builds, reads and adds the device source of the element; false when none can be built.
    bool ReadDeviceElement(GFileIO& reader, int32_t tag, int32_t type);

    // The elements of the device sources whose family is not built yet, by source ID.
    std::map<uint32_t, std::wstring> fKeptElements;
};

// The live source server; null when there is none.
GSourceServer* GetSourceServer();

// A new source of the object type with the parent; null for a type this program cannot build.
GDataSource* CreateSourceByType(int32_t type, GStdObject* parent);

// Appends the source to the server's children and makes the server its parent, unless the source or
// the server is missing or an object with the source's ID is already below the server. True when the
// source was added.
bool AddSource(GSourceServer* server, GStdObject* source);

// Makes and adds the source of a data-collection interface type (32 to 46; 40 the digital-out line
// source) and answers its ID. A type that builds no source is a failed assertion and answers 0.
uint32_t NewKDXSource(GSourceServer* server, int32_t type, const GPortRef* port);

// Runs one text import through a short-lived import source: prepare, import, generate, each only
// when the one before succeeded. The source is deleted in every case. 0 on success, else -1.
int32_t NewTextImportSource(GSourceServer* server, STextImportRequest* request);

// Finds no calculator on this platform: 0 in every case; a missing port is a failed assertion.
uint32_t FindAndCreateCalculator(const GPortRef* port);
