#pragma once
// A blocking exchange with a device (a connection test, a command that waits for its reply) run so
// that the GUI thread does not freeze meanwhile: the exchange runs on a worker thread through the
// long-work runner (GLongWork::Run), and the calling thread keeps handling its pending events, every
// GLongWork::kPumpMS, until the exchange ended.
//
// While it runs, queued messages are held back (nothing they do, such as a hot-plug or a lost-device
// message, deletes the source the exchange works on), the user's commands are refused (the menus,
// clicks on the page and closing the main window), and the open dialogs are held. Once it took longer
// than GLongWork::kQuietMS a progress window tells the user what is waited for, without a Cancel, unless one
// shows already. The exchange counts as running work: quitting (GLongWork::CancelAll) stops it, its
// serial line giving up at once.
//
// The exchange touches only its device and its source's own state: it shows nothing and never makes
// or deletes an object. Called on the GUI thread; a call from within another one's events waits as
// well. Called on any other thread (an exchange's worker running an exchange of its own, a collect
// handler's worker), it runs the exchange there straight away and shows nothing.

#include "core/GLongWork.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GDeviceIO;

class GOffThreadExchange {
public:
    // Runs exchange on a worker and answers its result; device is what the progress window names (a
    // port), expectedMS how long the exchange may take at most (the bar's length).
    static int32_t Run(const std::function<int32_t()>& exchange, const std::wstring& device,
                       int32_t expectedMS);
    // As Run for a device on a serial line, which waits out its time-outs when nothing answers; the
    // exchange of any other device runs on the calling thread.
    static int32_t RunOnSerialLine(const GDeviceIO* io, const std::function<int32_t()>& exchange,
                                   const std::wstring& device, int32_t expectedMS);
    // Whether the caller is on the GUI thread: the thread that started the program.
    static bool IsOnGUIThread() { return GLongWork::IsGUIThread(); }
    // Each USB-serial adapter among the port names that has no remembered kind is asked what it
    // holds, as Run does (an adapter that answers nothing takes the probe's whole time); the kinds
    // are remembered for this and later listings. Does nothing when every adapter is known. A port a
    // connected source talks on is never asked: the probe would set its line to the probe's speed
    // and take the device's replies. An adapter that refused to open (another program holds it, or
    // it vanished) is asked again only once GSerialPortRefusals' retry time has passed, and then on
    // the probe's worker: the GUI thread never waits for it.
    //
    // While an StAdapterProbeAside lives on the GUI thread, the call waits for nothing: the adapters
    // are asked on a worker of the probe's own instead, and the call returns at once.
    static void IdentifyNewUSBSerialAdapters(const std::vector<std::wstring>& portNames);

    // The menus' refresh lists the ports within one (on any other thread it changes nothing): a
    // newly plugged adapter is asked on the probe's worker (one probe at a time; a refresh while one
    // runs starts none), no progress window shows and no command is held, so a menu the user opens
    // stays open and answers. Until its kind is known the adapter is offered as nothing
    // (IsUSBSerialAdapterBeingAsked). ended runs on the probe's worker once the kinds are
    // remembered, for the shell to refresh its lists on its own thread.
    class StAdapterProbeAside {
    public:
        explicit StAdapterProbeAside(std::function<void()> ended);
        ~StAdapterProbeAside();
        StAdapterProbeAside(const StAdapterProbeAside&) = delete;
        StAdapterProbeAside& operator=(const StAdapterProbeAside&) = delete;

    private:
        std::function<void()> fEnded;
        bool fOnGUIThread;
        const std::function<void()>* fPrevious = nullptr;
    };
    // Whether the adapter on the port is being asked on the probe's worker.
    static bool IsUSBSerialAdapterBeingAsked(const std::wstring& portName);
    // Until the probe's worker has ended, waits as Run does: a source opens no line that the probe
    // holds. Returns at once when no probe runs.
    static void WaitForAdapterProbe();
};
