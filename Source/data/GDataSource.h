#pragma once
// The base of every object that produces columns: device sources, the replay and text-import sources,
// calculated-column sources and the FFT and histogram sources. The rest of the system drives a source
// by messages: 489 generate, 490 generate on the user's request, 491 stop, 492 configure and 493
// prepare a user request, each answering 0 for success and -1 for failure.
//
// GUI thread only.

#include "core/GStdObject.h"

#include <cstdint>
#include <vector>

// Messages a data source handles.
enum : int32_t {
    kMsgSourceGenerateData = 489,       // data: passed to GenerateData
    kMsgSourceUserGenerateData = 490,   // data: passed to UserGenerateData
    kMsgSourceStop = 491,               // no data; always answers 0
    kMsgSourceConfigure = 492,          // data: passed to Configure
    kMsgSourcePrepareUserRequest = 493, // data: passed to PrepareUserRequest
};

class GDataSource : public GStdObject {
public:
    GDataSource(int32_t type, GStdObject* parent);
    ~GDataSource() override = default;

    int32_t Message(int32_t messageID, void* data) override;
    // Data sources have nothing to set up on the platform.
    bool OSInitialize() override;

    virtual bool IsCollectionSource() const;
    virtual bool IsDeviceSource() const;
    // Produces the source's data; the base produces nothing and answers false.
    virtual bool GenerateData(void* data);
    virtual bool Stop();
    virtual bool Configure(void* data);
    virtual bool PrepareUserRequest(void* data);
    // PrepareUserRequest with the data, then GenerateData without data; false when either fails.
    virtual bool UserGenerateData(void* data);
    virtual bool ImportFromFile(void* data);
    // True while outputs of a source read from a document get the values the document left out:
    // what shows them keeps the range it was read with. The base never fills so.
    virtual bool IsFillingAsRead() const { return false; }
    // True for a source that holds no document data of its own and goes on through an undo restore:
    // the restore keeps it, and its snapshot leaves it out (the digital-out lines, a running replay).
    virtual bool LivesThroughRestore() const { return false; }

    int32_t GetCreationTime() const { return m_creationTime; }

protected:
    int32_t m_creationTime; // calendar seconds when the source was built
};

// The data objects a selection stands for: a data set gives its function models and columns in child
// order, a function model or a column itself, anything else (or an ID of no live object) nothing. No
// ID appears twice. A null list gives an empty result.
std::vector<uint32_t> ExpandDataSetIDs(const std::vector<uint32_t>* ids);
