#pragma once
// The part of a firmware update every interface family shares: it reports the start and the outcome
// into the brain's progress record of its source and leaves the download to the family
// (DoFirmwareUpdate). Runs on the source's firmware-update thread, which holds the device lock.

#include <cstdint>

class GKDXSource;

class GFirmwareUpdater {
public:
    // Outcomes of DoFirmwareUpdate.
    enum : int32_t {
        kUpdateSucceeded = 0, // also when nothing needed doing
        kUpdateFailed = 1,
        kUpdateTabuloFailed = 2, // the calculator program the interface stores
    };

    explicit GFirmwareUpdater(GKDXSource* source) : m_source(source) {}
    virtual ~GFirmwareUpdater() = default;
    GFirmwareUpdater(const GFirmwareUpdater&) = delete;
    GFirmwareUpdater& operator=(const GFirmwareUpdater&) = delete;

    // Runs the download unless the source sits on no port, then puts the outcome into the progress
    // record (state 1 and the success title, or state 2 and a failure title). True for outcome 0;
    // the outcome also goes through result when one is given.
    bool UpdateFirmware(int32_t* result = nullptr);
    virtual int32_t DoFirmwareUpdate() = 0;

    GKDXSource* GetSource() const { return m_source; }

protected:
    GKDXSource* m_source; // not owned
};
