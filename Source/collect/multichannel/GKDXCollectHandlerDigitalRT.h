#pragma once
// The older interface's collect handler for runs with its digital ports (photogates, drop counters,
// counters and other digital sensors), alone or with analog sensors, and for the digital-events mode.
// It combines two ways of getting data: real-time records, one per sample, with the values of the
// analog and counting channels and the time since the last record, each turned into a row; and
// digital queries, one per digital channel, which fetch the events the interface keeps in its own
// memory: throughout a run of digital sensors only, or once at the stop in fast runs with analog
// sensors. Per channel a GKDXTessaroChannelCollector filters, counts and keeps the points; a
// GKDXRunningTime keeps the run's elapsed time and event count.
//
// A run ends in two steps: the first SetCollectionDone(true) only sets stopping; the next retrieval
// round sends the stop commands, reads the outstanding query answers and then sets the done flag.
//
// Records and query answers come from the interface: their sizes are checked before they index, and
// a record of unexpected size is traced and dropped.
//
// Its sources: GKDXCollectHandlerDigitalRT.cpp (construction, small virtuals, channel tests),
// GKDXCollectHandlerDigitalRT_Prepare.cpp (reset, prepare, start), GKDXCollectHandlerDigitalRT_Records.cpp
// (the retrieval steps, records and query answers into rows), GKDXCollectHandlerDigitalRT_Queries.cpp
// (sending queries, query block mode, the stop).

#include "collect/framework/SDeferredCommand.h"
#include "collect/multichannel/GKDXCollectHandlerTessaro.h"
#include "collect/multichannel/GKDXTessaroChannelCollector.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GKDXBrain;
class GKDXMultiChannelQuery;
class GKDXRunningTime;
class GKDXSensor;

class GKDXCollectHandlerDigitalRT : public GKDXCollectHandlerTessaro {
public:
    // Channel indices: 0 the time channel, 1 to 4 analog, 5 and 6 digital.
    static constexpr int32_t kChannelCount = 7;
    static constexpr size_t kStatusRecordSize = 17;

    explicit GKDXCollectHandlerDigitalRT(GKDXSource* source);
    ~GKDXCollectHandlerDigitalRT() override;

    // ---- Virtual operations of the base.
    // false clears stopping and done; true sets stopping first, and done on a further request.
    void SetCollectionDone(bool done) override;
    uint32_t GetNumSamples() const override;
    bool HasCountingSensors() const override;
    std::wstring CheckConfigForCollect(const GCollectionRecord& record) override;
    int32_t PrepareForStart() override;
    void StartCollection() override;
    void StopCollection() override;
    bool StartLiveReadouts() override;
    void AfterSourceStopped() override;
    std::wstring CheckDigitalTimeBasedConfig(const GCollectionRecord& record) override;
    int32_t ProcessStreamRecords() override;
    int32_t SendPendingQueries() override;
    int32_t CountInputChannels() override;

    // ---- Channels.
    GKDXTessaroChannelCollector* GetChannelCollector(int32_t index);
    // The collector's type travels in every record, or the collector ignores its values.
    bool IsRecordValueChannel(int32_t channel);
    int32_t CountRecordValues();
    // Into *channel the channel of the last sensor read by digital queries; whether there is one.
    bool FindDigitalEventChannelIndex(int32_t* channel);
    void AddDigitalQuery(int32_t channel);
    int32_t GetEventTimeUnit() const;
    bool IsTimedStopDue() const;

    // ---- The steps of a run (public for the tests, which drive them without the worker).
    void ResetDigitalState();
    void SetupCollectionFlags();
    void SetupForDigitalEventMode();
    void ChannelPrepareToCollect(int32_t channel);
    void EnterQueryBlockMode();
    void LeaveQueryBlockMode();
    void SetupNRTConverters();
    int32_t RetrieveStep();
    int32_t DoProcessDataInStream();
    void ProcessLiveData(std::vector<double>& record, std::vector<double>* rows);
    void ProcessStatusRecord(const std::vector<double>& record);
    void ProcessQueryResponse(const std::vector<double>& answer);
    void CollectNRTQueryData();
    void DoDigitalEventKeep();
    void AppendDigitalEvents(const std::vector<double>& values, const std::vector<double>& times);
    void AppendPhotogatePlaceholders(std::vector<double>& record);
    void DrainDigitalQueries();
    void FinishDigitalQueries();
    void ClearPhotogateStateRows();

    // ---- State, for the tests.
    bool IsStopping() const { return fStopping; }
    bool IsQueryMode() const { return fQueryMode; }
    bool IsQueryBlockMode() const { return fQueryBlockMode; }
    bool AreQueriesHeldToStop() const { return fQueriesHeldToStop; }
    bool IsDiscardFirstRecord() const { return fDiscardFirstRecord; }
    bool IsFirstRecordSeen() const { return fFirstRecordSeen; }
    bool IsEventsMode() const { return fEventsMode; }
    bool HasTimeColumnChannels() const { return fTimeColumnChannels; }
    bool IsDigitalChannelByQuery() const { return fDigitalChannelByQuery; }
    bool IsTimedStopArmed() const { return fTimedStopArmed; }
    double GetTimedStopTime() const { return fTimedStopTime; }
    int32_t GetRecordSize() const { return fRecordSize; }
    int32_t GetDigitalEventChannel() const { return fDigitalEventChannel; }
    const std::array<int32_t, kChannelCount>& GetChannelOrder() const { return fChannelOrder; }
    const SDeferredCommand& GetStartCommand() const { return fStartCommand; }
    GKDXRunningTime* GetRunningTime() const { return fRunningTime.get(); }
    GKDXMultiChannelQuery* GetDigitalQueries() const { return fDigitalQueries.get(); }
    // The tick clock of the timed stop (OSGetTickSeconds unless a test sets its own); returns the
    // previous one. Null restores the real clock.
    using TickSecondsClock = double (*)();
    static TickSecondsClock SetTickSecondsForTesting(TickSecondsClock clock);

private:
    static double TickSeconds();
    // The brain's run flags as read on the worker (the brain's own flags are atomic).
    bool IsWaitingForTrigger() const;
    // Hands the rows to the base's row processing (time first, times not deltas).
    void ProcessRows(const std::vector<double>& rows);
    // A query's rows: through the row processing while their times go forward, else straight into
    // the shared data with their own times.
    void ProcessEventRows(const std::vector<double>& rows);

    bool fTimedStopArmed = false;
    double fTimedStopTime = -1.0;
    std::unique_ptr<GKDXRunningTime> fRunningTime;
    std::unique_ptr<GKDXMultiChannelQuery> fDigitalQueries;
    SDeferredCommand fStartCommand;
    std::array<GKDXTessaroChannelCollector, kChannelCount> fCollectors;
    int32_t fRecordSize = 0;
    int32_t fRecordSizeAtStart = 0;
    bool fDiscardFirstRecord = false;
    bool fEventsMode = false;
    bool fTimeColumnChannels = false;
    bool fDigitalChannelByQuery = false;
    bool fPhotogatesPresent = false;
    bool fQueriesHeldToStop = false;
    bool fPhotogateCleanupPending = false;
    bool fQueryMode = false;
    bool fQueryBlockMode = false;
    bool fFirstRecordSeen = false;
    std::vector<double> fDigitalEventTimes;
    std::vector<double> fDigitalEventValues;
    int32_t fDigitalEventChannel = 0;
    bool fNoAnalogOrMotion = false;
    std::array<int32_t, kChannelCount> fChannelOrder{};
    std::atomic<bool> fStopping{false};

    // Copied on the GUI thread at prepare: what the worker needs of the settings and the set-up.
    bool fContinuous = false;
    int32_t fMode = 0;
    // Photogates of the source, for the placeholders of a record.
    int32_t fPhotogateCount = 0;
    // Per input sensor in the brain's order, its channel (the layout of a query's rows).
    std::vector<int32_t> fInputChannels;
    // The first sensor of the source read by digital queries: its converter reads the answer blocks.
    GKDXSensor* fBlockConverterSensor = nullptr;
    GKDXBrain* fRunBrain = nullptr;
    static std::atomic<TickSecondsClock> sTickClock;
};
