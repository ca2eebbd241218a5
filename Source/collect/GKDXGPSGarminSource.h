#pragma once
// The source of the GPS receiver (object type kTypeSourceKDXGPSGarmin). Its receiver core runs the
// receiver's protocol; the source keeps the location last taken from the core, whose first five
// values are the quantities of channels 1 to 5 (latitude, longitude, altitude, speed, direction).
// Its collect handler samples that location at the run's rate.
//
// The location is taken and read on the collect thread; it is kept under a lock so that the GUI
// thread may read it too. Starting and stopping the core's readouts is the GUI thread's.

#include "collect/GKDXGPSCore.h"
#include "collect/GKDXSource.h"

#include <memory>
#include <mutex>

class GKDXGPSGarminSource : public GKDXSource {
public:
    explicit GKDXGPSGarminSource(GStdObject* parent);
    ~GKDXGPSGarminSource() override;

    bool IsGPSSource() const override { return true; }
    void KDXCreateCollectHandler() override;

    // The receiver core; asserts that there is one.
    GKDXGPSCore* GPSCore() const;
    // Puts another core in place of the current one (a null core is refused).
    void SetGPSCore(std::unique_ptr<GKDXGPSCore> core);

    // The core starts reading the receiver's position reports, for a run or for live readouts.
    void GPSStartCollect();
    void StartGPSLiveReadouts();
    // The core stops reading them.
    void StopGPSLiveReadouts();

    // Takes the core's current location (UpdateLocation); true: the location is the current one.
    virtual bool UpdateGPSLocation();
    // The quantities of channels 1 to 5 from the location last taken (NaN before the first).
    double GetGPSLatitude() const;
    double GetGPSLongitude() const;
    double GetGPSAltitude() const;
    double GetGPSSpeed() const;
    double GetGPSDirection() const;

protected:
    // The core's current location into the source's location record. When the core has none while
    // the source is online and open, a running collection is stopped (message to the brain) and the
    // trouble is reported; the record keeps the last location.
    void UpdateLocation();

private:
    SGPSPosition Location() const;

    std::unique_ptr<GKDXGPSCore> fCore;
    mutable std::mutex fLocationMutex;
    SGPSPosition fLocation;
};
