// The off-thread run of a blocking device exchange, with the GUI thread's events handled meanwhile.
#include "collect/framework/GOffThreadExchange.h"

#include "collect/brain/GKDXBrain.h"
#include "core/GLongWork.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"
#include "devices/GSerialPortRefusals.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// Opening the line, then seven reads 100 ms apart.
constexpr int32_t kProbeMS = 800;

// The probe of newly plugged adapters on a worker of its own (StAdapterProbeAside). Started and
// joined on the GUI thread only; the ports it asks are shared under the lock.
struct SAdapterProbe {
    // The table of the kinds the worker remembers is made first: made before, it outlives the
    // worker, which a probe still running at the program's end is joined to below.
    SAdapterProbe() { IdentifyUSBSerialDevice(std::wstring()); }
    ~SAdapterProbe() {
        if (worker.joinable())
            worker.join();
    }
    std::mutex lock;
    std::condition_variable ended;
    std::vector<std::wstring> asked; // empty once the worker has asked them all
    std::thread worker;
};

SAdapterProbe& AdapterProbe() {
    static SAdapterProbe probe;
    return probe;
}

void WaitForAdapterProbeEnd() {
    SAdapterProbe& probe = AdapterProbe();
    std::unique_lock<std::mutex> lock(probe.lock);
    probe.ended.wait(lock, [&probe] { return probe.asked.empty(); });
}

void StartAdapterProbe(const std::vector<std::wstring>& ports, const std::function<void()>& ended) {
    SAdapterProbe& probe = AdapterProbe();
    {
        std::lock_guard<std::mutex> lock(probe.lock);
        if (!probe.asked.empty())
            return;
        probe.asked = ports;
    }
    // The one before has asked its ports; at most its ended call is left to finish.
    if (probe.worker.joinable())
        probe.worker.join();
    probe.worker = std::thread([&probe, ports, ended] {
        PollUSBSerialAdapters(ports);
        {
            std::lock_guard<std::mutex> lock(probe.lock);
            probe.asked.clear();
        }
        probe.ended.notify_all();
        if (ended)
            ended();
    });
}

// The ended call of the StAdapterProbeAside that is innermost on the GUI thread, or none.
const std::function<void()>* gAsideEnded = nullptr;

} // namespace

int32_t GOffThreadExchange::Run(const std::function<int32_t()>& exchange, const std::wstring& device,
                                int32_t expectedMS) {
    if (!exchange)
        return -1;
    // Off the GUI thread nothing waits for events, and no window may be made: the exchange runs there.
    if (!IsOnGUIThread())
        return exchange();
    // The window of a long operation that runs this exchange tells what is waited for; else one of
    // its own does, once the device took a while. Quitting stops the wait: the line's reads and
    // writes on the worker give up (GSerialDevice), and the exchange answers as a silent device.
    GLongWork::SWaitOptions options;
    options.name = device;
    options.message = GetStringByKey(L"IDSX_WAITING_FOR_DEVICE");
    options.cancellable = false;
    options.expectedMS = std::max<int32_t>(expectedMS, 1);
    options.ownWindowUnderAnother = false;
    int32_t result = -1;
    GLongWork::Run(options, [&exchange, &result](GLongWork::Progress&) { result = exchange(); });
    return result;
}

int32_t GOffThreadExchange::RunOnSerialLine(const GDeviceIO* io, const std::function<int32_t()>& exchange,
                                            const std::wstring& device, int32_t expectedMS) {
    if (dynamic_cast<const GSerialDevice*>(io) == nullptr)
        return exchange ? exchange() : -1;
    return Run(exchange, device, expectedMS);
}

void GOffThreadExchange::IdentifyNewUSBSerialAdapters(const std::vector<std::wstring>& portNames) {
    const GKDXBrain* brain = FindKDXBrain();
    std::vector<std::wstring> unknown;
    // Adapters that refused to open before (another program holds them, or they came and went), due
    // to be asked again: never waited for on the GUI thread.
    std::vector<std::wstring> refused;
    for (const std::wstring& name : portNames) {
        if (IdentifyUSBSerialDevice(name) != kUSBSerialUnknown || !IsUSBSerialAdapterPort(name) ||
            (brain != nullptr && brain->IsPortNameInUse(name)) ||
            GSerialPortRefusals::IsWaitingForRetry(name))
            continue;
        (GSerialPortRefusals::HasRefused(name) ? refused : unknown).push_back(name);
    }
    const bool aside = gAsideEnded != nullptr && IsOnGUIThread();
    if (!refused.empty() && IsOnGUIThread()) {
        if (aside)
            unknown.insert(unknown.end(), refused.begin(), refused.end());
        else
            StartAdapterProbe(refused, nullptr);
    } else if (!refused.empty()) {
        PollUSBSerialAdapters(refused);
    }
    if (unknown.empty())
        return;
    if (aside) {
        StartAdapterProbe(unknown, *gAsideEnded);
        return;
    }
    // An adapter the probe's worker is asking is known once it has ended: it is not asked twice.
    Run(
        [unknown] {
            WaitForAdapterProbeEnd();
            PollUSBSerialAdapters(unknown);
            return 0;
        },
        GetSerialPortText(unknown.front()), static_cast<int32_t>(unknown.size()) * kProbeMS);
}

GOffThreadExchange::StAdapterProbeAside::StAdapterProbeAside(std::function<void()> ended)
    : fEnded(std::move(ended)), fOnGUIThread(IsOnGUIThread()) {
    if (!fOnGUIThread)
        return;
    fPrevious = gAsideEnded;
    gAsideEnded = &fEnded;
}

GOffThreadExchange::StAdapterProbeAside::~StAdapterProbeAside() {
    if (fOnGUIThread)
        gAsideEnded = fPrevious;
}

bool GOffThreadExchange::IsUSBSerialAdapterBeingAsked(const std::wstring& portName) {
    SAdapterProbe& probe = AdapterProbe();
    std::lock_guard<std::mutex> lock(probe.lock);
    return std::find(probe.asked.begin(), probe.asked.end(), portName) != probe.asked.end();
}

void GOffThreadExchange::WaitForAdapterProbe() {
    std::wstring port;
    {
        SAdapterProbe& probe = AdapterProbe();
        std::lock_guard<std::mutex> lock(probe.lock);
        if (probe.asked.empty())
            return;
        port = probe.asked.front();
    }
    Run(
        [] {
            WaitForAdapterProbeEnd();
            return 0;
        },
        GetSerialPortText(port), kProbeMS);
}
