// The query that fetches all columns of a run stored in the older interface.
#include "collect/multichannel/GKDXTessaroNRTMultiQuery.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXTessaroNRTBinaryInputStream.h"
#include "collect/multichannel/GKDXTessaroNRTQuery.h"
#include "collect/multichannel/GKDXTessaroTextInputStream.h"
#include "core/GUtils.h"

GKDXTessaroNRTMultiQuery::GKDXTessaroNRTMultiQuery(GKDXSource* source, bool binary) : fBinary(binary) {
    if (binary) {
        auto stream = std::make_unique<GKDXTessaroNRTBinaryInputStream>(source);
        const GKDXBrain* brain = FindKDXBrain();
        stream->ConfigureForSensors(brain != nullptr ? brain->GetSensorPtrVector(std::wstring(), 0)
                                                     : std::vector<GKDXSensor*>());
        fStream = std::move(stream);
    } else {
        fStream = std::make_unique<GKDXTessaroTextInputStream>(source);
    }
    fQuery = std::make_unique<GKDXTessaroNRTQuery>(fStream.get());
}

GKDXTessaroNRTMultiQuery::~GKDXTessaroNRTMultiQuery() = default;

void GKDXTessaroNRTMultiQuery::Start(uint32_t columns, uint32_t pointsPerColumn,
                                     std::vector<std::vector<double>>* columnLists) {
    fColumns = columns;
    fPoints = pointsPerColumn;
    fColumnLists = columnLists;
    if (fColumnLists != nullptr)
        fColumnLists->resize(columns);
    fDone = 0;
    fStream->Restart();
    // A run without columns has nothing to ask for: it is ready at once.
    if (fColumns > 0)
        RequestNextColumn();
}

void GKDXTessaroNRTMultiQuery::RequestNextColumn() {
    if (!Assert(fDone < fColumns, __FILE__, __func__, __LINE__, L"every column is already asked for"))
        return;
    fQuery->Request(fDone, fPoints);
}

bool GKDXTessaroNRTMultiQuery::DataReady() {
    if (fDone >= fColumns)
        return true;
    if (fColumnLists == nullptr || fDone >= fColumnLists->size() || !fQuery->HasData())
        return false;
    // A column of the wrong length is the interface's: it stays not done and the caller's time-out
    // decides.
    if (fQuery->GetData(&(*fColumnLists)[fDone])) {
        ++fDone;
        if (fDone < fColumns)
            RequestNextColumn();
    }
    return fDone >= fColumns;
}
