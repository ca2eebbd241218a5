#pragma once
// The text input stream: one record per brace-delimited reply block. A record that does not parse
// (text before its "{", a bad number) comes back empty and the stream moves on to the next "{"; a
// block holding no numbers ("{}") is consumed as an empty record. NUL bytes from the line are dropped
// as they arrive: the text ends at a NUL, so one would hide every block after it.

#include "collect/multichannel/GKDXInputStream.h"

class GKDXTessaroTextInputStream : public GKDXInputStream {
public:
    explicit GKDXTessaroTextInputStream(GKDXSource* source);
    int32_t ProcessNextRecord(std::vector<double>* values) override;
    int32_t CountBlocks() override;
    int32_t FilterIncomingBytes(uint8_t* bytes, int32_t count) override;
};
