#pragma once
// Asks the older interface for one column of a run it stored itself (non-real-time collection) and
// checks that the column arrived whole. The stream is the handler's: a non-real-time binary stream
// (told the column and its point count before each request) or the text stream.
//
// Runs on its handler's worker; no lock of its own.

#include <cstdint>
#include <vector>

class GKDXInputStream;

class GKDXTessaroNRTQuery {
public:
    // stream is not owned.
    explicit GKDXTessaroNRTQuery(GKDXInputStream* stream);

    // Asks for the column of the given number with the given point count ("g\r").
    void Request(uint32_t column, uint32_t points);
    // Reads what has arrived; true when a complete record waits.
    bool HasData();
    // The waiting record's values into *column; true when it held exactly the points asked for. A
    // record of another length is the interface's fault: traced, handed over, answered false.
    bool GetData(std::vector<double>* column);

    bool IsRequested() const { return fRequested; }
    uint32_t GetColumn() const { return fColumn; }
    uint32_t GetExpectedPoints() const { return fPoints; }

private:
    GKDXInputStream* fStream;
    bool fRequested = false;
    uint32_t fColumn = 0;
    uint32_t fPoints = 0;
};
