#pragma once
// The data-collection brain (object type and ID 4): the sources of the connected devices, their
// sensors, the collection settings, collections and live readouts. The application controller owns
// it and names it its parent; it is not in the controller's child list.
//
// So far the brain holds its collecting flag, its open-auto-ID-file timer and its KDXBrain block of
// the document; devices, sensors and collections come with the collection layer.
//
// GUI thread only.

#include "core/GStdObject.h"
#include "core/OSThreads.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

class GDataSet;
class GKDXSensor;

// Messages the brain handles.
enum : int32_t {
    kMsgKDXIsCollecting = 273,            // data: bool* that receives whether a collection runs
    kMsgKDXOpenAutoIDFile = 305,          // from the open-auto-ID-file timer
    kMsgKDXStopOpenAutoIDFileTimer = 306, // no data
    kMsgKDXUSBUnplugged = 317,            // kUSBUnplugMessage
    kMsgKDXReadBlock = 320,               // data: GFileIO* positioned after the KDXBrain start tag
    kMsgKDXWriteBlock = 551,              // data: std::wostream*
};
constexpr int32_t kUSBUnplugMessage = kMsgKDXUSBUnplugged;
constexpr int32_t kOpenAutoIDFilePeriodMS = 5000;

class GKDXBrain : public GStdObject {
public:
    explicit GKDXBrain(GStdObject* parent);
    ~GKDXBrain() override;

    // Loads what the brain needs at start-up, then queues the autosave recovery offer (370) to the
    // application.
    void Initialize();

    // The KDXBrain block: the object's base elements.
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;

    bool IsCollecting() const { return m_bCollecting; }

    // The brain's sensors in order. Kind 0 and source 0 (no filter) give all of them; so far every
    // kind and source does.
    std::vector<GKDXSensor*> GetSensorPtrVector(int32_t kind, uint32_t sourceID) const;
    // Takes the sensor into the brain's care.
    void AddSensor(std::unique_ptr<GKDXSensor> sensor);

    // A 5000 ms timer that sends 305 to the brain; StopOpenAutoIDFileTimer stops and deletes it.
    void StartOpenAutoIDFileTimer();
    void StopOpenAutoIDFileTimer();
    const GKRXTimer* GetOpenAutoIDFileTimer() const { return m_openAutoIDFileTimer.get(); }

    // Sleep and wake: all activity stops before sleep and the sources come back after it.
    void HandleSleepDemand();
    void HandleWakeup();

private:
    bool m_bCollecting = false;
    std::unique_ptr<GKRXTimer> m_openAutoIDFileTimer;
    std::vector<std::unique_ptr<GKDXSensor>> fSensors;
};

// The data set marked as the latest run (the one a collection fills), or null.
GDataSet* GetLatestDataSetPtr();
