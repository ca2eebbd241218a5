#pragma once
// The source of the handheld interface family (object type kTypeSourceKDXOmbrix for the handheld unit,
// kTypeSourceKDXOmbrixMini for its small USB sibling) and its transport over the multi-channel device
// library. It opens its device, learns the device's firmware version and serial number, lists the
// family's free devices and answers the measurement tick that the handheld motion calibration scales
// raw echo times by.
//
// GUI thread only.

#include "collect/GKDXSource.h"
#include "devices/GDeviceIO.h"
#include "devices/standin/QuinIO.h"

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// The transport: OSOpen opens the device the port's location names, through the library handle of
// the program.
class GQuinIODevice : public GDeviceIO {
public:
    GQuinIODevice() = default;
    ~GQuinIODevice() override;
    // The open device's handle; 0 while closed.
    QuinIODeviceHandle GetHandle() const { return fDevice; }

protected:
    int32_t OSOpen(const GPortRef& port) override;
    void OSClose() override;
    int32_t OSClearIO() override { return 0; }

private:
    std::atomic<QuinIODeviceHandle> fDevice{0};
};

class GKDXOmbrixBaseSource : public GKDXSource {
public:
    GKDXOmbrixBaseSource(int32_t interfaceKind, GStdObject* parent);
    ~GKDXOmbrixBaseSource() override = default;

    // The KDXOmbrixSource or KDXOmbrixMiniSource element around the source's common part.
    void WriteToXKDXStream(std::wostream& out) override;

    bool InitDevice(const GPortRef& port) override;
    // 0 when the open device reports its firmware version (kept with its text) and its serial
    // number; -1 otherwise. A version that is not a finite number of at least 0 counts as none.
    int32_t KDXTestConnection() override;
    // The serial number the open device reports, else the one kept from its connection test.
    std::wstring GetDeviceID() const override;

    // The device's measurement tick of the channel in seconds; NaN while the source has no device.
    virtual double GetMeasurementTick(int32_t channelIndex) const;

    // The connected handhelds (mini false, kind 13) or mini interfaces (true, kind 14) that no source
    // on a port uses, by device name; kinds may be null.
    static void GetUnusedPortsOfType(bool mini, bool asMenuText, std::vector<std::wstring>* names,
                                     std::vector<int32_t>* kinds);
    // The free handhelds, then the open handheld sources with data kept on the device (their
    // descriptions and IDs).
    static void GetRemoteRetrievalNames(bool asMenuText, std::vector<std::wstring>* names,
                                        std::vector<int32_t>* kinds, std::vector<std::wstring>* remoteNames,
                                        std::vector<uint32_t>* remoteIDs);

protected:
    QuinIODeviceHandle GetDeviceHandle() const;
};
