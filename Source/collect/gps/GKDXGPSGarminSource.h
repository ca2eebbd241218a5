#pragma once
// The source of a GPS receiver (object type kTypeSourceKDXGPSGarmin). It owns one protocol core,
// through which it does every receiver operation (connection test, live fix, the check that the
// receiver still answers, retrieval of the stored waypoints, routes and tracks), a transport on a
// serial port, and one collect handler. It keeps the fix the core last delivered and answers the GPS
// getters from it; the retrieval turns the items the user picks into one stored run of time,
// waypoint, latitude, longitude and altitude columns.
//
// The fix is taken on the collect handler's worker and kept under a lock so that the GUI thread
// may read it too. The connection test, the transport, the retrieval and the document element are
// the GUI thread's.
//
// Its sources: GKDXGPSGarminSource.cpp (core, fix, readouts, handler, sensors, element),
// GKDXGPSGarminSource_Connection.cpp (ports, transport, connection test, remote-data check),
// GKDXGPSGarminSource_Retrieve.cpp (retrieval and the retrieved run's columns).

#include "collect/framework/GConnectionPoll.h"
#include "collect/framework/GIdleWatch.h"
#include "collect/gps/GKDXGPSCore.h"
#include "collect/gps/GKDXGPSSource.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct SGPSRetrievalChoice;
struct STemporaryRemoteData;

class GKDXGPSGarminSource : public GKDXGPSSource {
public:
    // The connect menu's port kinds: a serial port, the receiver's USB link.
    enum : int32_t { kSerialPortKind = 9, kUSBPortKind = 10 };

    explicit GKDXGPSGarminSource(GStdObject* parent);
    ~GKDXGPSGarminSource() override;

    // ---- Document element: the framework's content inside the source's own element.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;

    // ---- Device and connection (GKDXGPSGarminSource_Connection.cpp).
    // Takes the port and makes its transport: a serial line for a serial port; the receiver's USB
    // link has no transport on this platform (refused with a trace). Always true.
    bool InitDevice(const GPortRef& port) override;
    // A serial line gets the core's line speed, no time-out of its own and empty buffers, and the
    // core a fresh receive state; another transport is left alone.
    void ConfigureSerialDevice(GDeviceIO* device) override;
    // Installs the Garmin core and lets it test the receiver, then on a serial line the NMEA 0183
    // core when the Garmin link found none: 0 with the version kept and the collect handler made;
    // otherwise an inert core and the failure (-1 without an open device). A receiver that answered
    // is asked at once whether it holds stored data.
    int32_t KDXTestConnection() override;
    // Without waiting: 0 while the receiver sends something within kPollAnswerMS (a Garmin receiver
    // is asked its position each time, an NMEA one streams its sentences); -1 once it fell silent,
    // a question cannot be written or the line is gone. What it sent is dropped. GUI thread.
    int32_t KDXPollConnection() override;
    // How long the connection poll gives the receiver to send something.
    static constexpr int32_t kPollAnswerMS = 3000;
    // The connection watch outside a run (its handler's), for an NMEA receiver, which sends its
    // sentences by itself about once a second: -1 once it has sent nothing for kSilentMS (read by
    // the live readouts' worker, or looked for by the watch without it) or its line is gone. A
    // Garmin receiver is not watched. GUI thread.
    int32_t WatchIdleConnection();
    static constexpr int32_t kSilentMS = 4000;
    // Asks the core once whether the receiver holds stored data; the framework keeps the answer.
    void CheckRemoteDataAvailable() override;
    // The ports a receiver could sit on that no source uses: serial ports (kind 9, leaving out the
    // older interface's USB adapter and balances) and USB receivers (kind 10, named by the connect
    // text when asMenuText). kinds may be null; names is required.
    static void GetUnusedPorts(bool asMenuText, std::vector<std::wstring>* names,
                               std::vector<int32_t>* kinds);
    // The USB GPS receivers the platform lists (none on this platform: the link has no transport).
    static std::vector<std::wstring> GetUSBReceiverNames();

    // ---- Collect handler, sensors, sample period.
    void KDXCreateCollectHandler() override;
    // Connects the five channel sensors; in full-spectrum mode with the automatic set-up on, the
    // brain chooses the collection set-up from them again.
    void ConnectIdentifiedSensors() override;
    // Added without hardware: the same five channel sensors.
    void AddDefaultSensors() override;
    // The core's shortest period.
    double GetShortestSamplePeriod(double duration, bool sampleAtZero, bool triggered) const override;

    // ---- Stored data (GKDXGPSGarminSource_Retrieve.cpp).
    bool SupportsRemoteRetrieval() const override { return true; }
    // Reads everything stored through the core (with a progress window), lets the user choose in the
    // retrieval dialog and appends the chosen items as one run. message: the cancel text when there
    // was nothing or the user cancelled; empty otherwise.
    void DoRetrieveRemoteData(std::vector<STemporaryRemoteData>* runs, std::wstring* message) override;
    // The run of the chosen items of the core's lists: time (timed tracks), waypoint number
    // (waypoints), latitude, longitude and altitude columns, named by name. False (and nothing
    // written) when the choice names no item of its kind.
    static bool BuildRetrievedRun(const GKDXGPSCore& core, const SGPSRetrievalChoice& choice,
                                  const std::wstring& name, STemporaryRemoteData* run);

    // ---- The core.
    // The receiver core; asserts that there is one.
    GKDXGPSCore* GPSCore() const;
    // Puts another core in place of the current one (a null core is refused); the remote-data
    // question is asked again of the new core.
    void SetGPSCore(std::unique_ptr<GKDXGPSCore> core);
    // An inert core (nothing is there), a Garmin link core, an NMEA 0183 core.
    void InstallBaseCore();
    void InstallGarminCore();
    void InstallNMEACore();
    // The receiver's own description, from the last successful connection test.
    const std::wstring& GetReceiverDescription() const { return fDescription; }

    // The core starts reading the receiver's position reports, for a run or for live readouts.
    void GPSStartCollect();
    void StartGPSLiveReadouts();
    // The core stops reading them.
    void StopGPSLiveReadouts();

    // ---- The fix.
    // Takes the core's current fix (UpdateLocation without waiting); true whatever the result.
    bool UpdateGPSLocation() override;
    // False when the core's answer to the last UpdateGPSLocation was that nothing came since it was
    // last asked.
    bool TookNewGPSReport() const override;
    double GetGPSLatitude() const override;
    double GetGPSLongitude() const override;
    double GetGPSAltitude() const override;
    double GetGPSSpeed() const override;
    double GetGPSHeading() const override;
    double GetGPSHorizontalError() const override;

protected:
    // The core's current fix into position and the kept fix; the core's answer. When the core has
    // none while the source is on a port with an open device, a running collection is stopped
    // (message to the brain) and the trouble is reported; the kept fix stays.
    int32_t UpdateLocation(SGPSPosition* position, bool wait);
    // The core the connection test installs: the Garmin link core (tests give a stand-in).
    virtual std::unique_ptr<GKDXGPSCore> MakeConnectionCore();
    // The core tried next on a serial line where the Garmin link found no receiver: the NMEA 0183
    // core, for the receivers that only send sentences.
    virtual std::unique_ptr<GKDXGPSCore> MakeSentenceConnectionCore();

private:
    SGPSPosition Fix() const;

    std::unique_ptr<GKDXGPSCore> fCore;
    // The core's answer to the last UpdateGPSLocation (read by the collect thread that asked).
    std::atomic<int32_t> fLastLocationAnswer{0};
    std::wstring fDescription;
    GConnectionPoll fPoll{kPollAnswerMS};
    mutable std::mutex fFixMutex;
    SGPSPosition fFix;
    // Told of every sentence the core read, and of the bytes the watch finds.
    GIdleWatch fIdleWatch;
};
