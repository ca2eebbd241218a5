#pragma once
// The older interface's non-real-time collect handler: one sampling command for the whole run, the
// interface samples on its own clock into its memory, then the worker fetches the stored run column by
// column in binary, builds the time column from the run's settings, calibrates the values and hands
// every column over in one locked step. Repeated runs restart the same worker: the next run is started
// by "s{3,-1}\r" alone.
//
// PrepareForStart, StopCollection, the repeat requests and CheckConfigForCollect run on the GUI thread;
// DoRetrieveData, FinishRetrieval and DoThreadRestart on the worker. The pending command and the query
// are written on the GUI thread only before the worker runs, and on the worker between repeat requests
// that the GUI thread waits for.

#include "collect/multichannel/GKDXCollectHandlerTessaro.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GKDXTessaroNRTMultiQuery;

class GKDXCollectHandlerNRT : public GKDXCollectHandlerTessaro {
public:
    // The largest run the interface stores per channel.
    static constexpr uint32_t kMaxSamples = 12287;

    explicit GKDXCollectHandlerNRT(GKDXSource* source);
    ~GKDXCollectHandlerNRT() override;

    // A keyboard-started trigger of a time-based run cannot start a run the interface records alone.
    std::wstring CheckConfigForCollect(const GCollectionRecord& record) override;
    // -1 on an offline source, without an open device or when the worker did not start; else the
    // sampling command is composed, the query made, the device set for a binary block and the worker
    // started; 0.
    int32_t PrepareForStart() override;
    // The base's stop, then the query goes.
    void StopCollection() override;
    // Sends the pending command and starts the query, polls the query, hands the run over once.
    int32_t DoRetrieveData() override;
    // On the worker, between runs: a new query, the device set for a block, "s{3,-1}\r" pending.
    void DoThreadRestart() override;
    void RepeatStop() override;
    // 0 once the worker ran its restart, -1 when it did not within 3 s.
    int32_t RepeatStart1() override;
    void RepeatStart2() override;
    // Polls the query; 0.
    int32_t ProcessStreamRecords() override;
    // 0 while columns are missing or once they were handed over; -1 when the shared data could not be
    // locked (the columns stay).
    int32_t FinishRetrieval() override;

    uint32_t GetSampleCount() const { return fSampleCount; }
    uint32_t GetPretriggerPoints() const { return fPretriggerPoints; }
    const std::string& GetPendingCommand() const { return fPendingCommand; }
    GKDXTessaroNRTMultiQuery* GetQuery() const { return fQuery.get(); }
    // The fetched columns, for a test that plays the fetch.
    std::vector<std::vector<double>>& GetRows() { return fRows; }

private:
    // Waits for the worker to clear the request flag; false after 3 s.
    bool WaitForWorker(bool (GKDXCollectHandler::*pending)() const);
    // A new query for the source; with motion detectors to undersample, its stream is set for them.
    void MakeQuery(double deltaT);

    std::vector<std::vector<double>> fRows;
    std::unique_ptr<GKDXTessaroNRTMultiQuery> fQuery;
    uint32_t fSensorCount = 0;
    uint32_t fSampleCount = 0;
    uint32_t fPretriggerPoints = 0;
    std::string fPendingCommand;
};
