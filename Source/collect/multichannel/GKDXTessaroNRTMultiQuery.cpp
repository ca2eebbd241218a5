// The query that fetches all columns of a run stored in the older interface.
#include "collect/multichannel/GKDXTessaroNRTMultiQuery.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXTessaroNRTBinaryInputStream.h"
#include "collect/multichannel/GKDXTessaroNRTQuery.h"
#include "collect/multichannel/GKDXTessaroTextInputStream.h"
#include "core/GUtils.h"

GKDXTessaroNRTMultiQuery::GKDXTessaroNRTMultiQuery(GKDXSource* source, bool binary) : m_binary(binary) {
    if (binary) {
        auto stream = std::make_unique<GKDXTessaroNRTBinaryInputStream>(source);
        const GKDXBrain* brain = FindKDXBrain();
        stream->ConfigureForSensors(brain != nullptr ? brain->GetSensorPtrVector(std::wstring(), 0)
                                                     : std::vector<GKDXSensor*>());
        m_stream = std::move(stream);
    } else {
        m_stream = std::make_unique<GKDXTessaroTextInputStream>(source);
    }
    m_query = std::make_unique<GKDXTessaroNRTQuery>(m_stream.get());
}

GKDXTessaroNRTMultiQuery::~GKDXTessaroNRTMultiQuery() = default;

void GKDXTessaroNRTMultiQuery::Start(uint32_t columns, uint32_t pointsPerColumn,
                                     std::vector<std::vector<double>>* columnLists) {
    m_columns = columns;
    m_points = pointsPerColumn;
    m_columnLists = columnLists;
    if (m_columnLists != nullptr)
        m_columnLists->resize(columns);
    m_done = 0;
    m_stream->Restart();
    // A run without columns has nothing to ask for: it is ready at once.
    if (m_columns > 0)
        RequestNextColumn();
}

void GKDXTessaroNRTMultiQuery::RequestNextColumn() {
    if (!Assert(m_done < m_columns, __FILE__, __func__, __LINE__, L"every column is already asked for"))
        return;
    m_query->Request(m_done, m_points);
}

bool GKDXTessaroNRTMultiQuery::DataReady() {
    if (m_done >= m_columns)
        return true;
    if (m_columnLists == nullptr || m_done >= m_columnLists->size() || !m_query->HasData())
        return false;
    // A column of the wrong length is the interface's: it stays not done and the caller's time-out
    // decides.
    if (m_query->GetData(&(*m_columnLists)[m_done])) {
        ++m_done;
        if (m_done < m_columns)
            RequestNextColumn();
    }
    return m_done >= m_columns;
}
