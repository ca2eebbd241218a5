#pragma once
// Fetches every column of a run stored in the older interface, one after the other, into the caller's
// column lists; the non-real-time and slow real-time collect handlers poll it until DataReady. It owns
// its input stream (binary: set up for every sensor the brain knows; else text) and its column query.
//
// Runs on its handler's worker; no lock of its own.

#include <cstdint>
#include <memory>
#include <vector>

class GKDXInputStream;
class GKDXSource;
class GKDXTessaroNRTQuery;

class GKDXTessaroNRTMultiQuery {
public:
    GKDXTessaroNRTMultiQuery(GKDXSource* source, bool binary);
    ~GKDXTessaroNRTMultiQuery();
    GKDXTessaroNRTMultiQuery(const GKDXTessaroNRTMultiQuery&) = delete;
    GKDXTessaroNRTMultiQuery& operator=(const GKDXTessaroNRTMultiQuery&) = delete;

    // Fits the caller's list (not owned) to the number of columns, restarts the stream and asks for
    // the first column.
    void Start(uint32_t columns, uint32_t pointsPerColumn, std::vector<std::vector<double>>* columnLists);
    // Asks for the column after the ones done.
    void RequestNextColumn();
    // Takes a column that has arrived whole and asks for the next; true once every column is in.
    bool DataReady();

    uint32_t GetColumnsDone() const { return fDone; }
    bool IsBinary() const { return fBinary; }
    GKDXInputStream* GetInputStream() const { return fStream.get(); }

private:
    uint32_t fColumns = 0;
    uint32_t fPoints = 0;
    uint32_t fDone = 0;
    std::vector<std::vector<double>>* fColumnLists = nullptr;
    bool fBinary;
    std::unique_ptr<GKDXInputStream> fStream;
    std::unique_ptr<GKDXTessaroNRTQuery> fQuery;
};
