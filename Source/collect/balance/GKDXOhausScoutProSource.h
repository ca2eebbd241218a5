#pragma once
// The source of a serial balance (object type kTypeSourceKDXOhausScoutPro): one channel carrying the
// mass reading of the balance sensor. The balance is told apart by its answer to one of two version
// requests (model 0 answers "V", model 1 "PV"); a reading is the line the balance prints for "P"; the
// balance is tared, and its unit is stepped until it shows the unit of the sensor's calibration.
// Every command is one CR LF line; the balance answers lines ended by a line feed, "ES" when it
// refuses a command and "OK!" to acknowledge one.
//
// The readings run on the collect handler's worker (which holds the device lock); the connection
// test, the unit change and the tare on the GUI thread.
//
// Its sources: GKDXOhausScoutProSource.cpp (construction, element, port, transport, channel and
// sample-period answers), GKDXOhausScoutProSource_Balance.cpp (the balance's lines: connection test,
// readings, tare, units).

#include "collect/framework/GConnectionPoll.h"
#include "collect/framework/GIdleWatch.h"
#include "collect/framework/GKDXSource.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class GDeviceIO;

class GKDXOhausScoutProSource : public GKDXSource {
public:
    // The balance's line speed; the longest line read, the wait for each of its bytes.
    enum : int32_t { kBaudRate = 2400, kMaxLineBytes = 256, kLineTimeoutMS = 200 };
    // How long the connection poll, and a reading, give the balance to answer; how long the balance
    // may stay silent, asked for a reading or its version, before the connection watch takes it for
    // gone (twice the answer time: a balance that is merely slow to answer is never lost).
    enum : int32_t { kPollAnswerMS = 2000, kSilentMS = 2 * kPollAnswerMS };
    // The connect menu's port kinds: a serial port, a USB-serial adapter that holds a balance.
    enum : int32_t { kSerialPortKind = 1, kUSBAdapterKind = 7 };
    enum : uint8_t { kModelScoutPro = 0, kModelAdventurerPro = 1 };

    explicit GKDXOhausScoutProSource(GStdObject* parent);
    ~GKDXOhausScoutProSource() override;

    // ---- Document element: the framework's content inside the source's own element.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;

    // ---- Device and connection.
    // Takes the port and makes its transport: a USB-serial adapter for a USB port, a serial line for a
    // serial port, none for an offline port, an empty location or another port type. True.
    bool InitDevice(const GPortRef& port) override;
    // Any serial line: 2400 baud, no time-out of its own, empty buffers. Another transport is left alone.
    void ConfigureSerialDevice(GDeviceIO* device) override;
    // 0 when the balance answered one of the version requests (its model and version kept), else -1.
    int32_t KDXTestConnection() override;
    // Without waiting: asks the balance its version and answers 0 while it answers within
    // kPollAnswerMS; -1 once its answer is overdue, the question cannot be written or the line is
    // gone. GUI thread.
    int32_t KDXPollConnection() override;
    // The connection watch outside a run (its handler's): while the live readouts' worker asks for
    // readings, -1 once the balance has sent nothing for kSilentMS since it was asked; without the
    // worker, the balance is asked its version whenever no question waits for its answer, and -1
    // once one waited kSilentMS or the line is gone. Each change between the two starts the watch
    // afresh. GUI thread.
    int32_t WatchIdleConnection();
    // The ports a balance could sit on that no source uses: newly plugged USB-serial adapters are
    // asked what they hold, then come the serial ports that are not adapters (kind 1) and the adapters
    // that hold a balance (kind 7). kinds may be null.
    static void GetUnusedPorts(std::vector<std::wstring>* names, std::vector<int32_t>* kinds);

    // ---- Collect handler, channel, sensor.
    void KDXCreateCollectHandler() override;
    int32_t KDXGetChannelType(int32_t channel) const override;
    // Tares the balance (live activity stopped around it).
    void KDXZeroSensor(int32_t channel) override;
    // Steps the balance's unit to the sensor's and takes the balance's decimal places into the
    // sensor's calibration; only for a source on a port.
    void CalibrationChanged(GKDXSensor* sensor) override;
    void AutoIDAllChannels(std::vector<SAutoIDValue>* values) override;
    // Connected from a Connect menu: the balance's sensor on channel 1.
    void ConnectIdentifiedSensors() override;
    bool QueryChannelForID(int32_t channel, int32_t* autoID) override;
    std::wstring GetBuiltInSensorIDName() const override { return fSensorIDName; }
    bool CanIdentify() const override { return false; }

    // ---- Sample periods.
    double GetShortestSamplePeriod(double duration, bool sampleAtZero, bool triggered) const override;
    double GetRealSamplePeriod(const GCollectionRecord& record) const override;
    uint32_t GetSynchronizationDelay() const override;

    // ---- Readings (on the worker while a run or the live readouts go).
    // One print command and its line; one retry 300 ms later. The raw reading; false without one (the
    // value is 0 then). Only with a balance collect handler. One print is asked at a time: while the
    // answer of the last one may still come (within kPollAnswerMS, or waiting on the line), no print
    // is asked and that answer is this reading.
    bool QueryForLiveData(int32_t channel, double* value) override;
    // The print asked before is waited for no more (its answer was cleared from the line with the
    // start of a run or of the live readouts).
    void ForgetPrint() { fPrintAwaited = false; }
    // Whether the balance has sent nothing for kSilentMS since it was first asked and left
    // unanswered (any thread).
    bool IsSilent() const { return fIdleWatch.IsSilent(kSilentMS); }
    // The next line the balance sent, passing over "OK!" lines; false when nothing waits, the read
    // brings nothing, or the balance refused ("ES").
    bool ReadScaleLine(std::string* line);
    // Prints one reading and reads its decimal places and unit text (unit left as it was when the
    // line names none).
    bool GetScaleDecimalPlacesAndUnits(int32_t* places, std::string* units);
    // The reading of a printed line for the model; true only for a finite number.
    bool ParseScaleReading(const std::string& line, double* value) const;
    static bool ParseScaleReading(uint8_t model, const std::string& line, double* value);
    // The decimal places of the number in the line and the unit after it (see the source).
    static bool ParseDecimalPlacesAndUnits(const std::string& line, int32_t* places, std::string* units);

    uint8_t GetModel() const { return fModel; }
    // The commands of the model, CR LF ended.
    std::string GetTareCommand() const;
    std::string GetUnitCommand(int32_t attempt) const;

protected:
    // The waits between commands and lines (OSSleepMilliseconds; tests shorten them).
    virtual void Pause(int32_t milliseconds);
    // Sends the command, then waits. The print asked before is waited for no more.
    void SendCommand(const std::string& command, int32_t waitMS);
    // Sends a version request and waits for its answer to begin, a second at most.
    void AskVersion(const std::string& command);

private:
    // The bytes waiting on the line (-1: the line is gone); any byte is an answer to what was asked.
    int32_t HeardBytes();
    // A question the balance answers was written: the silence is counted from the first one that
    // is still unanswered.
    void MarkAsked() { fIdleWatch.Asked(); }
    // Sends the print command and waits for its answer from now.
    void AskPrint(int32_t waitMS);
    // Whether the answer of the print asked last may still come: asked within kPollAnswerMS, or
    // bytes wait on the line.
    bool IsPrintAnswerDue();
    std::string GetVersionCommand() const;
    // The next line, taken (version, its text, the model) when it is either model's version line;
    // false otherwise.
    bool ReadVersionAnswer();

    std::wstring fSensorIDName;
    uint8_t fModel = kModelScoutPro;
    GConnectionPoll fPoll{kPollAnswerMS};
    // The connection watch outside a run: told of the answers by the worker's readings and the GUI
    // thread's looks.
    GIdleWatch fIdleWatch;
    // The print whose answer is waited for, and when it was asked (OSGetTickCountMS).
    std::atomic<bool> fPrintAwaited{false};
    std::atomic<uint32_t> fPrintAskedMS{0};
    // The unit and places the balance printed last since it connected (empty: not known). GUI
    // thread.
    std::string fUnitsShown;
    int32_t fPlacesShown = 0;
};
