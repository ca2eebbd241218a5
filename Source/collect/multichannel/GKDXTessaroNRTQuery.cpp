// The single-column query of a run stored in the older interface.
#include "collect/multichannel/GKDXTessaroNRTQuery.h"

#include "collect/multichannel/GKDXInputStream.h"
#include "collect/multichannel/GKDXTessaroNRTBinaryInputStream.h"
#include "core/GUtils.h"

#include <string>

namespace {
// Sends the current column of the stored run.
const char* const kGetColumnCommand = "g\r";
} // namespace

GKDXTessaroNRTQuery::GKDXTessaroNRTQuery(GKDXInputStream* stream) : m_stream(stream) {}

void GKDXTessaroNRTQuery::Request(uint32_t column, uint32_t points) {
    m_points = points;
    m_requested = true;
    m_column = column;
    if (m_stream == nullptr)
        return;
    if (auto* binary = dynamic_cast<GKDXTessaroNRTBinaryInputStream*>(m_stream)) {
        binary->SetColumn(column);
        binary->ResetFilter();
        binary->SetBlockPoints(points);
    }
    m_stream->SendCommand(kGetColumnCommand);
}

bool GKDXTessaroNRTQuery::HasData() {
    if (m_stream == nullptr)
        return false;
    m_stream->AppendAvailableBytes();
    return m_stream->GetNumRecordsAvailable() > 0;
}

bool GKDXTessaroNRTQuery::GetData(std::vector<double>* column) {
    if (column == nullptr || !HasData())
        return false;
    const int32_t count = m_stream->ProcessNextRecord(column);
    if (count < 0 || static_cast<uint32_t>(count) != m_points) {
        Trace(L"Stored run: column " + std::to_wstring(m_column) + L" came with " + std::to_wstring(count) +
                  L" points, not " + std::to_wstring(m_points),
              __FILE__, __func__, __LINE__);
        return false;
    }
    return true;
}
