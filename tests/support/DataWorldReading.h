#pragma once
// The document's reading loop as far as data sets and data sources go: data-set elements into the
// world, the data-source server's element into the live server, every other element passed over; and
// the emptying of a world's data sets between cases.

#include "core/GFileIO.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"

#include <vector>

inline void ReadDocumentElements(GFileIO& reader, GDataWorld& world) {
    for (;;) {
        const int tag = reader.GetNextTag();
        if (tag == kTagEndOfFile)
            return;
        if (tag == kTagDataSet)
            world.ReadDataSet(reader);
        else if (tag == kTagDataSourceServer && GetSourceServer() != nullptr)
            GetSourceServer()->ReadFromFile(reader);
        else if (tag != kTagClose)
            reader.FlushTag(tag);
    }
}

// Deletes every data set of the world (its other children stay).
inline void DeleteAllDataSets(GDataWorld& world) {
    for (GStdObject* child : std::vector<GStdObject*>(world.GetChildList()))
        if (dynamic_cast<GDataSet*>(child) != nullptr)
            DeleteDescendantByID(&world, child->GetID());
}
