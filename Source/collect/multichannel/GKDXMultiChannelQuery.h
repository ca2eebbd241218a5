#pragma once
// A set of query objects asked in turn: the current query sends its command when it needs one and
// takes the replies; once it is idle or finished, the next query that is not finished becomes
// current. The set owns its queries.
//
// Runs on its handler's worker (the GUI thread only while the handler prepares or stops).

#include <cstdint>
#include <memory>
#include <vector>

class GKDXSource;
class GKDXTessaroDigitalQuery;

class GKDXMultiChannelQuery {
public:
    GKDXMultiChannelQuery();
    virtual ~GKDXMultiChannelQuery();
    GKDXMultiChannelQuery(const GKDXMultiChannelQuery&) = delete;
    GKDXMultiChannelQuery& operator=(const GKDXMultiChannelQuery&) = delete;

    // Appends the query (the set owns it) and resets all.
    void Add(std::unique_ptr<GKDXTessaroDigitalQuery> query);
    // Deletes all queries.
    void Clear();
    // Resets every query and makes the first one current.
    void ResetAll();
    // Asks every query to stop.
    void StopAll();
    // The most events each query without times fetches in a run.
    void SetMaxEvents(int32_t n);
    // Every query's ignored reply size := n.
    void SetAnswerSize(int32_t n);
    // True when empty or every query has finished.
    bool AllFinished() const;
    size_t Count() const { return fQueries.size(); }
    bool IsEmpty() const { return fQueries.empty(); }
    GKDXTessaroDigitalQuery* GetQuery(size_t index) const;

    // ---- The current query (answers false, 0 or -1 for an empty set).
    GKDXTessaroDigitalQuery* GetCurrent() const;
    bool IsWaitingForResponse() const;
    bool IsIdle() const;
    bool NeedsCommand() const;
    bool IsWaitingForTimes() const;
    // Whether the current query's data are ready, with its channel.
    bool IsDataReady(int32_t* channel) const;
    // Numbers expected in the reply to the current query's last command; -1 for an empty set.
    int32_t GetAnswerSize() const;
    // Sends the current query's command through the source, then moves on when it is idle or
    // finished; whether a command went out.
    bool SendCommand(GKDXSource* source);
    // The current query takes the reply, then the same move; whether it took it.
    bool ResponseReceived(const std::vector<double>& numbers);
    // The current query's values and times (times may be null for a query without times).
    bool GetData(std::vector<double>* values, std::vector<double>* times);

private:
    void MoveOnWhenDone();

    std::vector<std::unique_ptr<GKDXTessaroDigitalQuery>> fQueries;
    size_t fCurrent = 0;
};
