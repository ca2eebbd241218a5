#include "core/GFileIOObject.h"

#include "core/GAutoPool.h"
#include "core/GFileIO.h"

GFileIOObject::~GFileIOObject() = default;

void GFileIOObject::ReadFromFile(GFileIO& reader) {
    PrepareToRead();
    for (;;) {
        const GAutoPool pool;
        int32_t tag = reader.GetNextTag();
        if (!ProcessTag(reader, tag))
            reader.FlushTag(tag);
        if (tag == kTagStop || tag == kTagClose || tag == kTagEndOfFile)
            break;
    }
}

void GFileIOObject::WriteToXKDXStream(std::wostream&) {}

bool GFileIOObject::ProcessTag(GFileIO&, int32_t) {
    return false;
}

void GFileIOObject::PrepareToRead() {}
