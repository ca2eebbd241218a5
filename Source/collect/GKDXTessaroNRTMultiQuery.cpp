// Every column of a stored run, one after the other.
#include "collect/GKDXTessaroNRTMultiQuery.h"

#include "collect/GKDXBrain.h"
#include "collect/GKDXSource.h"
#include "collect/GKDXTessaroNRTBinaryInputStream.h"
#include "collect/GKDXTessaroNRTQuery.h"
#include "collect/GKDXTessaroTextInputStream.h"
#include "core/GUtils.h"

namespace {
const char* const kMultiFile = "GKDXTessaroNRTMultiQuery";
} // namespace

GKDXTessaroNRTMultiQuery::GKDXTessaroNRTMultiQuery(GKDXSource* source, bool binary) : fBinary(binary) {
    if (binary) {
        auto stream = std::make_unique<GKDXTessaroNRTBinaryInputStream>(source);
        // The stream's columns are this interface's sensors (another source's are not in its memory).
        const GKDXBrain* brain = source != nullptr ? FindKDXBrain() : nullptr;
        // Without a source or a brain the stream stays unconfigured; a null source also skips the
        // search, so GetID is never called on null.
        if (brain != nullptr)
            stream->ConfigureForSensors(brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, source->GetID()));
        fStream = std::move(stream);
    } else {
        fStream = std::make_unique<GKDXTessaroTextInputStream>(source);
    }
    // The query works on the stream through a plain pointer, so the stream is made first and must
    // not be replaced while the query lives.
    fQuery = std::make_unique<GKDXTessaroNRTQuery>(fStream.get());
}

GKDXTessaroNRTMultiQuery::~GKDXTessaroNRTMultiQuery() = default;

GKDXTessaroNRTBinaryInputStream* GKDXTessaroNRTMultiQuery::GetBinaryInputStream() const {
    Assert(fBinary, kMultiFile, "GetBinaryInputStream", __LINE__, L"A binary query");
    // The cast holds because the constructor chose the stream's class by this same flag.
    return fBinary ? static_cast<GKDXTessaroNRTBinaryInputStream*>(fStream.get()) : nullptr;
}

void GKDXTessaroNRTMultiQuery::Start(uint32_t columns, uint32_t points,
                                     std::vector<std::vector<double>>* lists) {
    fColumns = columns;
    fPoints = points;
    // Borrowed: the lists must stay alive and keep their size until DataReady returns true.
    fLists = lists;
    fDone = 0;
    if (fLists != nullptr)
        fLists->resize(columns);
    fStream->Restart();
    // With no columns nothing is requested and DataReady is true at once.
    if (fColumns > 0 && fLists != nullptr)
        RequestNextColumn();
}

void GKDXTessaroNRTMultiQuery::RequestNextColumn() {
    if (fDone >= fColumns) {
        Assert(false, kMultiFile, "RequestNextColumn", __LINE__, L"A column still to fetch");
        return;
    }
    // fDone counts finished columns and so is also the index of the next one.
    fQuery->Request(fDone, fPoints);
}

bool GKDXTessaroNRTMultiQuery::DataReady() {
    if (fDone >= fColumns)
        return true;
    if (fLists == nullptr || !fQuery->HasData())
        return false;
    // Each call finishes at most one column. With 3 columns, the first success fills list 0 and
    // requests column 1; the third makes fDone 3, requests nothing and returns true. On failure
    // fDone stays, and the next call tries the same column.
    if (fQuery->GetData(&(*fLists)[fDone])) {
        ++fDone;
        if (fDone < fColumns)
            RequestNextColumn();
    }
    return fDone >= fColumns;
}
