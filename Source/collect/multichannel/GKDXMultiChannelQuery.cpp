// The set of queries asked in turn.
#include "collect/multichannel/GKDXMultiChannelQuery.h"

#include "collect/multichannel/GKDXTessaroDigitalQuery.h"

// Queries take turns, and fCurrent is the index of the one whose turn it is. Commands, replies,
// data and status questions go to that query alone, while resets, stops and limits go to the whole
// set. A caller sends when NeedsCommand says so and hands the reply to ResponseReceived; either
// call may pass the turn on. The index stays below the number of queries, or 0 for an empty set,
// so GetCurrent gives null only when the set is empty.
GKDXMultiChannelQuery::GKDXMultiChannelQuery() = default;
// Defined here because deleting the owned queries needs their complete type, which the header only
// declares.
GKDXMultiChannelQuery::~GKDXMultiChannelQuery() = default;

void GKDXMultiChannelQuery::Add(std::unique_ptr<GKDXTessaroDigitalQuery> query) {
    if (query == nullptr)
        return;
    fQueries.push_back(std::move(query));
    // The reset reaches the queries added earlier too, so adding one during a run restarts them
    // all.
    ResetAll();
}

// Pointers handed out by GetQuery or GetCurrent are dangling after this.
void GKDXMultiChannelQuery::Clear() {
    fQueries.clear();
    fCurrent = 0;
}

void GKDXMultiChannelQuery::ResetAll() {
    for (const auto& query : fQueries)
        query->Reset();
    fCurrent = 0;
}

void GKDXMultiChannelQuery::StopAll() {
    for (const auto& query : fQueries)
        query->RequestStop();
}

void GKDXMultiChannelQuery::SetMaxEvents(int32_t n) {
    for (const auto& query : fQueries)
        query->SetMaxEvents(n);
}

void GKDXMultiChannelQuery::SetAnswerSize(int32_t n) {
    for (const auto& query : fQueries)
        query->SetIgnoredResponseSize(n);
}

bool GKDXMultiChannelQuery::AllFinished() const {
    for (const auto& query : fQueries)
        if (!query->IsFinished())
            return false;
    return true;
}

GKDXTessaroDigitalQuery* GKDXMultiChannelQuery::GetQuery(size_t index) const {
    return index < fQueries.size() ? fQueries[index].get() : nullptr;
}

GKDXTessaroDigitalQuery* GKDXMultiChannelQuery::GetCurrent() const {
    return GetQuery(fCurrent);
}

bool GKDXMultiChannelQuery::IsWaitingForResponse() const {
    const GKDXTessaroDigitalQuery* query = GetCurrent();
    return query != nullptr && query->IsWaitingForResponse();
}

bool GKDXMultiChannelQuery::IsIdle() const {
    const GKDXTessaroDigitalQuery* query = GetCurrent();
    return query != nullptr && query->IsIdle();
}

bool GKDXMultiChannelQuery::NeedsCommand() const {
    const GKDXTessaroDigitalQuery* query = GetCurrent();
    return query != nullptr && query->IsReadyToSend();
}

bool GKDXMultiChannelQuery::IsWaitingForTimes() const {
    const GKDXTessaroDigitalQuery* query = GetCurrent();
    return query != nullptr && query->IsWaitingForTimes();
}

bool GKDXMultiChannelQuery::IsDataReady(int32_t* channel) const {
    const GKDXTessaroDigitalQuery* query = GetCurrent();
    return query != nullptr && query->IsComplete(channel);
}

int32_t GKDXMultiChannelQuery::GetAnswerSize() const {
    const GKDXTessaroDigitalQuery* query = GetCurrent();
    return query != nullptr ? query->GetExpectedResponseCount() : -1;
}

void GKDXMultiChannelQuery::MoveOnWhenDone() {
    const GKDXTessaroDigitalQuery* query = GetCurrent();
    if (query == nullptr || !(query->IsIdle() || query->IsFinished()))
        return;
    // The next query that still has work, else simply the next one.
    const size_t count = fQueries.size();
    // With three queries, the last one current and the first finished, step 1 gives index 0, which
    // is skipped, and step 2 gives index 1. The last step comes back to the current query, so a
    // lone unfinished one keeps its turn.
    for (size_t step = 1; step <= count; ++step) {
        const size_t next = (fCurrent + step) % count;
        if (!fQueries[next]->IsFinished()) {
            fCurrent = next;
            return;
        }
    }
    // Reached only when every query has finished. The count is not 0 here, since a null current
    // query returned above.
    fCurrent = (fCurrent + 1) % count;
}

bool GKDXMultiChannelQuery::SendCommand(GKDXSource* source) {
    GKDXTessaroDigitalQuery* query = GetCurrent();
    if (query == nullptr)
        return false;
    const bool sent = query->SendCommand(source);
    // Runs even when nothing was sent, so an idle or finished query does not hold up the others.
    MoveOnWhenDone();
    return sent;
}

bool GKDXMultiChannelQuery::ResponseReceived(const std::vector<double>& numbers) {
    GKDXTessaroDigitalQuery* query = GetCurrent();
    if (query == nullptr)
        return false;
    const bool taken = query->ResponseReceived(numbers);
    // After this the turn may belong to another query, and IsDataReady and GetData then ask that
    // one.
    MoveOnWhenDone();
    return taken;
}

bool GKDXMultiChannelQuery::GetData(std::vector<double>* values, std::vector<double>* times) {
    GKDXTessaroDigitalQuery* query = GetCurrent();
    return query != nullptr && query->GetData(values, times);
}
