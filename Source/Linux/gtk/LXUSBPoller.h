#pragma once
// USB device polling: for each family of USB device, the names of the devices connected now are
// compared with the names last known, and one message per change is posted to the application, which
// hands it to the data-collection brain: 317 for a device that went away, 316 for one that came, each
// with a port reference (USB, the device name as location and display name, vendor and product id).
// All removals of a family go before its additions, family by family in table order.
//
// The poll works only after a hot-plug event has set the changed flag, once the application has
// finished its start and while no collection runs; otherwise the flag stays set and a later tick
// tries again. A family whose library fails to enumerate is passed over for that pass, so a failing
// library does not read as every device unplugged. Names are compared whole.
//
// GUI thread only.

#include "devices/GUSBDevices.h"
#include "devices/standin/QuinIO.h"

#include <cstdint>
#include <string>
#include <vector>

struct SLibusbInfo;

class LXUSBPoller {
public:
    enum class EFamily { kZedIO, kQuinIO, kBulkPipe };
    struct SRow {
        int32_t sourceType;
        EFamily family;
        int32_t productID;
        int32_t quinIOType; // the multi-channel library's device type; 0 for the other families
    };
    // The six rows in poll order.
    static const std::vector<SRow>& GetRows();

    LXUSBPoller();
    virtual ~LXUSBPoller();
    LXUSBPoller(const LXUSBPoller&) = delete;
    LXUSBPoller& operator=(const LXUSBPoller&) = delete;

    void SetQuinIOHandle(QuinIOHandle handle) { fQuinIO = handle; }
    void SetLibusbInfo(const SLibusbInfo* info) { fLibusb = info; }

    // One poll; clears changed when it runs. Answers true (the timeout keeps running).
    bool Poll(bool& changed);

    // The names last known for a row (index into GetRows()), kept by source type where the start-up
    // connection also leaves what it found; a new poller starts from empty lists.
    std::vector<std::wstring>& GetLastKnown(size_t row) {
        return LastKnownUSBDeviceNames(GetRows().at(row).sourceType);
    }

    // The names of the devices of the row connected now; false when the enumeration failed.
    virtual bool GetCurrentNames(const SRow& row, std::vector<std::wstring>& names);

protected:
    // Whether the poll may run now: the application has started, the data-collection brain exists and
    // is not collecting.
    virtual bool MayPoll() const;

private:
    bool GetZedIONames(const SRow& row, std::vector<std::wstring>& names);
    bool GetQuinIONames(const SRow& row, std::vector<std::wstring>& names);
    bool GetBulkPipeNames(const SRow& row, std::vector<std::wstring>& names);

    QuinIOHandle fQuinIO = 0;
    const SLibusbInfo* fLibusb = nullptr;
};
