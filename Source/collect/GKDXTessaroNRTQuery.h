#pragma once
// One column of a run the older interface stored by itself: the request ("g\r" after the stream is set
// for the column and its point count) and the column's values once the block has arrived whole.
//
// Runs on its handler's worker; holds no lock.

#include <cstdint>
#include <vector>

class GKDXInputStream;

class GKDXTessaroNRTQuery {
public:
    // The stream is the caller's (a non-real-time binary stream or a text stream).
    explicit GKDXTessaroNRTQuery(GKDXInputStream* stream);

    // Sets the stream for the column's block of points and sends "g\r".
    void Request(uint32_t column, uint32_t points);
    // Pulls what has arrived; whether a whole block waits.
    bool HasData();
    // The waiting block's values into *values (consumed); whether it held the points asked for.
    bool GetData(std::vector<double>* values);

    bool IsRequested() const { return fRequested; }
    uint32_t GetColumn() const { return fColumn; }
    uint32_t GetPoints() const { return fPoints; }

private:
    GKDXInputStream* fStream;
    bool fRequested = false;
    uint32_t fColumn = 0;
    uint32_t fPoints = 0;
};
