#pragma once
// The source of a power meter on a USB-serial adapter (object type kTypeSourceKDXWattsUp). Four
// channels, one per quantity the meter reports: 1 watts, 2 volts, 3 amps, 4 volt-amps. It identifies
// the meter and describes it, gives live readings, switches quantities on and off on the meter and
// lends the meter's settings and logging commands to its window and its logging set-up dialog. A
// collection runs through GKDXCollectHandlerWattsUp.
//
// The meter speaks "#" records ended by ";": commands "#<letter>,R|W,<count>[,<arg>...];" and
// replies and data reports of the same shape whose first field is a lower-case letter. Every record
// received goes either to the data queue (field 0 "d") or to the reply queue. Both queues are capped
// (the oldest entry goes, traced) so that a meter nobody reads cannot grow them without end.
//
// Threads: the protocol state (assembler and queues) is used by the live-readout worker, the
// collection worker and the GUI thread (window, dialog, connection test) one at a time by design; it
// is kept under a lock of its own all the same, never held across a wait. The channel flags are
// atomic.
//
// Its sources: GKDXWattsUpSource.cpp (construction, element, channels, sensors, live data, ports),
// GKDXWattsUpSource_Protocol.cpp (input, reply wait, data reports, queues),
// GKDXWattsUpSource_Commands.cpp (the meter commands and the connection test),
// GKDXWattsUpSource_Logging.cpp (setting the meter up to log into its own memory).

#include "collect/framework/GIdleWatch.h"
#include "collect/framework/GKDXSource.h"
#include "collect/powermeter/GWattsUpRecordAssembler.h"
#include "collect/powermeter/SWattsUpLoggingSetup.h"
#include "collect/powermeter/SWattsUpReading.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

class GKDXWattsUpSource : public GKDXSource {
public:
    using Fields = GWattsUpRecordAssembler::Fields;
    enum : int32_t {
        kFirstChannel = 1,
        kLastChannel = 4,
        kChannels = 4,
        // Link settings of the meter's line.
        kBaudRate = 115200,
        kIOTimeoutMS = 2000,
        kReceiveBufferSize = 16384,
        // The reply wait of every command that awaits one, and its poll.
        kReplyTimeoutMS = 2000,
        // How long the meter may stay silent, streaming or asked its version, before the connection
        // watch takes it for gone (twice the reply time: a meter merely slow to answer stays).
        kSilentMS = 2 * kReplyTimeoutMS,
        kReplyPollMS = 10,
        // The pause after "#V,W,0;".
        kVWritePauseMS = 500,
        // The port kind of a free meter in the connect menu.
        kUSBSerialPortKind = 16,
        // Auto-ID numbers are this plus the quantity's place in the meter's report.
        kAutoIDBase = 300,
        // The times the user settings are written in a row.
        kUserSettingsWrites = 10,
    };
    // Caps of the queues: a reply nobody waits for, readings nobody takes.
    enum : size_t { kMaxQueuedReplies = 64, kMaxQueuedReadings = 8192 };

    explicit GKDXWattsUpSource(GStdObject* parent);
    ~GKDXWattsUpSource() override;

    // ---- Document element: the framework's part inside the element KDXWattsUpSource.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;

    // ---- Device and connection.
    // Keeps the port; a port that is not offline and names a line gets a serial device at the meter's
    // speed (true), else the source stays without one (false).
    bool InitDevice(const GPortRef& port) override;
    // The meter's link settings on a serial device (another device is refused with a trace).
    void ConfigureSerialDevice(GDeviceIO* device) override;
    // Asks the meter its version: 0 with the model name, memory text, info text and version kept; -1
    // (nothing changed) without an acceptable reply.
    int32_t KDXTestConnection() override;
    // Without waiting on the caller's thread: asks the meter its version and answers 0 while the
    // question is under kReplyTimeoutMS old or the meter answered it (then it is asked again); -1 once
    // the meter left it unanswered that long, a write failed or the source is marked as not answering.
    // GUI thread.
    int32_t KDXPollConnection() override;
    // The connection watch outside a run (its handler's): while live readouts run, -1 once the
    // meter has streamed nothing for kSilentMS; without them, the meter is asked its version
    // whenever no question waits for its answer, and -1 once one waited kSilentMS or the line is
    // gone. GUI thread.
    int32_t WatchIdleConnection();
    // The free power meters (a newly plugged adapter is asked first what it holds): their adapter
    // names, or the connect text once per meter when asMenuText;
    // kinds (may be null) gets kUSBSerialPortKind for each. names is required.
    static void GetUnusedPorts(bool asMenuText, std::vector<std::wstring>* names,
                               std::vector<int32_t>* kinds);

    // ---- Collect handler, sensors and live readings.
    // Stops the source, deletes its handlers and adds a new GKDXCollectHandlerWattsUp.
    void KDXCreateCollectHandler() override;
    // Connects the sensor of each active channel.
    void ConnectIdentifiedSensors() override;
    // Marks the channel selection and the 1 s report interval to be sent before the next live reading.
    int32_t KDXStartLiveReadouts() override;
    void KDXStopLiveReadouts() override;
    // The meter's quantities cannot be zeroed: nothing; 0.
    int32_t KDXZeroSensors(const std::vector<int32_t>& channels) override;
    // Every channel (AutoIDAll over all four).
    void FullIdentifyAllChannels(std::vector<SAutoIDValue>* values) override;
    // The active channels.
    void AutoIDAllChannels(std::vector<SAutoIDValue>* values) override;
    // For channels kFirstChannel..kLastChannel, when active or allChannels, (channel, sensor name,
    // auto-ID) in channel order; the list is emptied first.
    void AutoIDAll(std::vector<SAutoIDValue>* values, bool activeOnly);
    // Fails (value untouched) once the source is marked as not answering; else sends a pending channel
    // selection and 1 s interval, takes the readings that arrived and answers the channel's latest
    // value (NaN before any reading).
    bool QueryForLiveData(int32_t channel, double* value) override;
    // 300, 301, 302, 317 for channels 1 to 4; another channel leaves autoID alone. Always true.
    bool QueryChannelForID(int32_t channel, int32_t* autoID) override;
    int32_t GetFirstChannel() const override { return kFirstChannel; }
    int32_t GetLastChannel() const override { return kLastChannel; }
    // Every channel has its own built-in quantity.
    bool HasNoBuiltInSensor() const override { return false; }
    bool IsBuiltInSensorChannel(int32_t /*channel*/) const override { return true; }
    // The channel's sensor went: the meter stops reporting that quantity.
    void SensorRemovedFromChannel(int32_t channel) override;
    // The quantities switched on follow the channels that hold sensors, as a meter that took over
    // another source's sensors must report them; a meter without sensors keeps its own choice.
    void UpdateChannelsInUse() override;
    // "WU_W", "WU_V", "WU_A", "WU_VA" for channels 1 to 4; another channel is a broken invariant
    // (empty).
    static std::wstring GetSensorIDNameFromChannelIndex(int32_t channel);

    // ---- Sample periods: the meter reports in whole seconds, at least 1.
    double GetShortestSamplePeriod(double duration, bool sampleAtZero, bool triggered) const override;
    uint32_t GetSynchronizationDelay() const override { return 0; }
    double GetRealSamplePeriod(const GCollectionRecord& record) const override;

    // ---- Channels (1..4). A channel outside is a broken invariant: inactive, nothing changes.
    virtual bool IsChannelActive(int32_t channel) const;
    // Sets the flag; with send, the channel selection goes to the meter (once: a selection the meter
    // already took is not written again) and its result is answered, else true.
    virtual bool ActivateChannel(int32_t channel, bool send);
    virtual bool DeactivateChannel(int32_t channel, bool send);

    // ---- What the window and the logging dialog show.
    const std::wstring& GetInfoText() const { return fInfoText; }
    const std::wstring& GetModelName() const { return fModelName; }
    const std::wstring& GetMemoryText() const { return fMemoryText; }
    // The last channel selection written matched the active channels.
    bool IsSelectionConfirmed() const { return fSelectionConfirmed; }
    bool IsSelectionPending() const { return fSelectionPending; }

    // ---- Logging into the meter's own memory (GKDXWattsUpSource_Logging.cpp): the brain's remote
    // set-up shows the logging set-up dialog, then sends what the user confirmed. GUI thread.
    // An open device that has not stopped answering.
    bool IsRemoteSetupOK() const override;
    // Keeps the set-up the dialog starts from (MakeDefaultLoggingSetup) and shows the dialog; true
    // when the user confirmed, the confirmed set-up then kept.
    bool RunRemoteSetupDialog() override;
    // Sends the kept set-up: the channel selection, the memory-full handling ("#O") and the logging
    // interval ("#L,W,3,I"); true when every command went out and the meter acknowledged the
    // interval. A set-up without a channel sends nothing (false).
    bool DoRemoteSetup() override;
    // The user kept the meter: the next live reading asks it again for the live selection and a
    // report every second.
    void CancelRemoteSetup() override;
    // The active channels, the collection's period in whole seconds and stopping on a full memory.
    SWattsUpLoggingSetup MakeDefaultLoggingSetup() const;
    // Keeps the set-up; an interval under 1 s becomes 1 s and an unknown memory-full handling stops.
    void SetLoggingSetup(const SWattsUpLoggingSetup& setup);
    const SWattsUpLoggingSetup& GetLoggingSetup() const { return fLoggingSetup; }

    // ---- Protocol (GKDXWattsUpSource_Protocol.cpp); on the caller's thread.
    // Reads what is waiting and feeds it to the assembler; a failed read marks the source as not
    // answering.
    void ReadMeterInput();
    // A run's worker found no report: a meter that has sent nothing for kSilentMS past its report
    // interval (seconds) is marked as not answering; one that reports late but reports goes on.
    void WatchRunStream(double intervalSeconds);
    // The oldest reply into fields (emptied first), polling every 10 ms for timeoutMS (one poll under
    // 10 ms). False without fields, once the source is marked as not answering, or at the time-out.
    bool WaitForReply(Fields* fields, int32_t timeoutMS);
    // One data report to the data queue; a report without exactly 21 fields is traced and dropped.
    void ParseDataValue(const Fields& fields);
    size_t GetQueuedReadingCount() const;
    size_t GetQueuedReplyCount() const;
    // The oldest reading out of the queue; false when it is empty.
    bool TakeOldestReading(SWattsUpReading* reading);
    // Empties the reply queue.
    void DiscardReplies();

    // ---- Meter commands (GKDXWattsUpSource_Commands.cpp). A read whose command was not written
    // answers false without waiting; a reply that fails its check is consumed and answers false.
    bool SendVWrite();
    // Fields 3, 4, 5 of the "u" reply into the outputs given.
    bool ReadUserSettings(int32_t* i, int32_t* j, int32_t* k);
    // The same read in two steps that never wait, for the GUI thread: the question ("#U,R,0;", true
    // when written), then the "u" reply if it came (false while it has not; a short one is consumed).
    bool AskUserSettings();
    bool TakeUserSettings(int32_t* i, int32_t* j, int32_t* k);
    // Counts the commands written (each drops the replies queued before it): a reply asked for is
    // lost once the count moved on after the question.
    uint32_t GetCommandsWritten() const { return fCommandsWritten; }
    // Written ten times in a row, no reply awaited; true when any write went out.
    bool WriteUserSettings(int32_t i, int32_t j, int32_t k);
    // The quantities to report; true when written, and the selection-confirmed flag then tells
    // whether they equal the active channels. No reply is awaited: one that comes is dropped by the
    // next command written.
    bool SendChannelSelection(bool watts, bool volts, bool amps, bool voltAmps);
    // The meter's selection into the four flags (watts, volts, amps, volt-amps).
    bool ReadChannelSelection(bool flags[4]);
    bool WriteOSetting(int32_t i);
    bool ReadOSetting(int32_t* i);
    // The records the meter's memory holds with the current selection; every other queued reply is
    // discarded after the wait.
    bool ReadMemoryCapacity(int32_t* records);
    // The same read in two steps that never wait, for the GUI thread: the question ("#N,R,0;", true
    // when written), then the "n" reply if it came (false while it has not; a short one is consumed).
    // Taking it discards every other queued reply.
    bool AskMemoryCapacity();
    bool TakeMemoryCapacity(int32_t* records);
    // The meter sends a data report every intervalSeconds over the link; true when written.
    bool SendLoggingModeE(int32_t intervalSeconds);
    // The meter logs into its memory every intervalSeconds; true when its "s" reply came.
    bool SendLoggingModeI(int32_t intervalSeconds);
    // The same command without waiting for the reply (the next command written drops it); true when
    // written.
    bool WriteLoggingModeI(int32_t intervalSeconds);
    bool ReadSSettings(int32_t* first, int32_t* second);

    // The command texts (the line end "\n\r" included where the meter wants it).
    static std::string BuildChannelSelectionCommand(bool watts, bool volts, bool amps, bool voltAmps);
    // Every "%I", "%J", "%K" replaced by the decimal texts.
    static std::string FillCommand(const std::string& command, int32_t i, int32_t j = 0, int32_t k = 0);
    // The time-stamp text YYYY-MM-DD-hh:mm from the version reply's field (a short field gives what
    // characters it has).
    static std::wstring FormatTimeStamp(const std::string& field);

protected:
    // The pause between two polls of a reply wait (tests count them instead of sleeping).
    virtual void PollPause(int32_t milliseconds);

private:
    static size_t ChannelIndex(int32_t channel, const char* function);
    bool SetChannel(int32_t channel, bool on, bool send, const char* function);
    // Drops the replies still queued, then writes the command (0 when written); the pause after a
    // successful write.
    bool WriteCommand(const std::string& command, int32_t pauseMS);
    static int32_t SelectionBits(bool watts, bool volts, bool amps, bool voltAmps);
    // Waits for a reply whose field 0 holds kind and that has at least minFields fields; replies of
    // other kinds are passed over.
    bool AwaitReply(Fields* fields, char kind, size_t minFields);
    static void UserSettingsFromReply(const Fields& fields, int32_t* i, int32_t* j, int32_t* k);
    // The oldest queued reply whose field 0 holds kind, without waiting; the replies queued before it
    // go with it. False when none came.
    bool TakeReply(char kind, Fields* fields);
    void TakeLiveReadings();

    mutable std::mutex fProtocolLock;
    GWattsUpRecordAssembler fAssembler;
    std::deque<Fields> fReplies;
    std::deque<SWattsUpReading> fReadings;
    std::vector<uint8_t> fInput;
    uint32_t fDroppedReplies = 0;
    uint32_t fDroppedReadings = 0;

    std::array<std::atomic<bool>, kChannels> fActive;
    std::atomic<bool> fSelectionConfirmed{false};
    std::atomic<bool> fSelectionPending{true};
    // The selection last written (SelectionBits), -1 before any.
    std::atomic<int32_t> fSentSelection{-1};
    SWattsUpReading fLatest;
    std::wstring fInfoText;
    std::wstring fModelName;
    std::wstring fMemoryText;
    SWattsUpLoggingSetup fLoggingSetup;
    // The connection poll's version question is out (any other command written drops it), and when.
    std::atomic<bool> fPollAsked{false};
    std::atomic<uint32_t> fCommandsWritten{0};
    std::chrono::steady_clock::time_point fPollAskedAt;
    // Told of every byte read from the meter, by the live worker and the GUI thread's looks.
    GIdleWatch fIdleWatch;
};
