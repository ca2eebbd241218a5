#pragma once
// Every column of a run the older interface stored by itself, fetched one after the other into the
// caller's column lists: column k is requested once column k-1 has arrived whole. It owns its stream
// (binary blocks, or text records) and its single-column query.
//
// Runs on its handler's worker (made and started on the GUI thread before the worker runs); holds no
// lock.

#include <cstdint>
#include <memory>
#include <vector>

class GKDXInputStream;
class GKDXSource;
class GKDXTessaroNRTBinaryInputStream;
class GKDXTessaroNRTQuery;

class GKDXTessaroNRTMultiQuery {
public:
    // binary: a non-real-time binary stream with one converter per sensor of the source; else a text
    // stream.
    GKDXTessaroNRTMultiQuery(GKDXSource* source, bool binary);
    ~GKDXTessaroNRTMultiQuery();
    GKDXTessaroNRTMultiQuery(const GKDXTessaroNRTMultiQuery&) = delete;
    GKDXTessaroNRTMultiQuery& operator=(const GKDXTessaroNRTMultiQuery&) = delete;

    // columns lists of points values each into *lists (cut or extended to columns); restarts the
    // stream and requests the first column.
    void Start(uint32_t columns, uint32_t points, std::vector<std::vector<double>>* lists);
    // Requests the next column not yet in.
    void RequestNextColumn();
    // Takes a column that has arrived and requests the next; true once every column is in.
    bool DataReady();

    uint32_t GetColumnsDone() const { return fDone; }
    uint32_t GetColumns() const { return fColumns; }
    // The binary stream (reported, null, for a text query).
    GKDXTessaroNRTBinaryInputStream* GetBinaryInputStream() const;
    GKDXInputStream* GetInputStream() const { return fStream.get(); }

private:
    uint32_t fColumns = 0;
    uint32_t fPoints = 0;
    uint32_t fDone = 0;
    std::vector<std::vector<double>>* fLists = nullptr;
    bool fBinary;
    std::unique_ptr<GKDXInputStream> fStream;
    std::unique_ptr<GKDXTessaroNRTQuery> fQuery;
};
