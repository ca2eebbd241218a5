// Serial devices on pseudo-terminals for driving the real program by hand or from a script: an NMEA
// receiver walking a path, a Garmin receiver, a balance, a power meter (or one that answers only
// every other question it knows), the older multi-channel interface (a temperature probe on its
// channel 1 warming slowly) and a silent line that answers nothing, each on its own
// pseudo-terminal whose slave is linked under the given folder by the given name (the folder the
// program is told to list its serial ports from). What each device was sent and what it sent goes to
// the log, a line each, until the program is ended (SIGTERM or SIGINT), when the links are removed.
// SIGUSR1 unplugs every device (its line hangs up, its link goes); SIGUSR2 plugs them in again, each
// on a new pseudo-terminal under the same name.
//
//   serial_emulators --folder DIR [--log FILE] [--interval-ms N] [--nmea NAME] [--garmin NAME]
//                    [--balance NAME] [--adventurer NAME] [--meter NAME] [--half-meter NAME]
//                    [--interface NAME] [--silent NAME]
#include "BalanceEmulator.h"
#include "BalancePtyPeer.h"
#include "GPSPtyReceiver.h"
#include "GPSReceiverScript.h"
#include "NMEAWalk.h"
#include "PseudoTerminal.h"
#include "TessaroPtyPeer.h"
#include "WattsUpPtyPeer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t gStop = 0;
volatile std::sig_atomic_t gUnplug = 0;
volatile std::sig_atomic_t gReplug = 0;

void OnStop(int) {
    gStop = 1;
}
void OnUnplug(int) {
    gUnplug = 1;
}
void OnReplug(int) {
    gReplug = 1;
}

enum class EKind { kNMEA, kGarmin, kScoutPro, kAdventurerPro, kMeter, kHalfMeter, kInterface, kSilent };

// The older interface's probe: the voltage of its thermistor divider falls from 2.9 V as the water
// it stands in warms, by 10 mV a second, to 1.5 V at most.
double ProbeVoltage(double seconds) {
    return std::max(1.5, 2.9 - 0.01 * seconds);
}

// Bytes as a log shows them: printable ASCII as it is, the rest as \xHH (CR and LF as \r and \n).
std::string Printable(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else if (c >= 32 && c < 127)
            out.push_back(static_cast<char>(c));
        else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

class Log {
public:
    explicit Log(FILE* file) : fFile(file) {}
    void Line(const std::string& name, const char* what, const std::string& text) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - fStart).count();
        std::fprintf(fFile, "%9.3f %s %s %s\n", seconds, name.c_str(), what, text.c_str());
        std::fflush(fFile);
    }

private:
    FILE* fFile;
    std::chrono::steady_clock::time_point fStart = std::chrono::steady_clock::now();
};

// One device: its emulator on a pseudo-terminal and the link to its slave.
class Device {
public:
    Device(EKind kind, std::string name, std::string link, int32_t intervalMS)
        : fKind(kind), fName(std::move(name)), fLink(std::move(link)), fIntervalMS(intervalMS) {}
    ~Device() { Unplug(); }

    const std::string& Name() const { return fName; }

    bool Plug(Log& log) {
        Unplug();
        fSentCount = 0;
        fReceivedCount = 0;
        std::string slave;
        switch (fKind) {
        case EKind::kNMEA: {
            fGPS = std::make_unique<GPSPtyReceiver>(GPSPtyReceiver::EKind::kNMEA, fIntervalMS);
            fGPS->SetTurnMaker([walk = fWalk](int64_t n) { return walk.Sentences(n); });
            slave = fGPS->IsReady() ? fGPS->GetSlavePath() : "";
            break;
        }
        case EKind::kGarmin: {
            fGPS = std::make_unique<GPSPtyReceiver>(GPSPtyReceiver::EKind::kGarmin, fIntervalMS);
            GarminReceiverScript& script = fGPS->Script();
            script.SetProduct("GPSMAP Emulated", 412);
            script.SetProtocolArray(
                GarminReceiverScript::MakeProtocolArray({"P000", "L001", "A010", "A100", "D108", "A201",
                                                         "D202", "D108", "A301", "D301", "A800", "D800"}));
            script.SetPVT(GarminReceiverScript::MakePVT(fWalk.Latitude(0), fWalk.Longitude(0), 30, 15, 0, 2));
            slave = fGPS->IsReady() ? fGPS->GetSlavePath() : "";
            break;
        }
        case EKind::kScoutPro:
        case EKind::kAdventurerPro: {
            fBalance = std::make_shared<BalanceEmulator>(fKind == EKind::kScoutPro
                                                             ? BalanceEmulator::EModel::kScoutPro
                                                             : BalanceEmulator::EModel::kAdventurerPro);
            std::shared_ptr<BalanceEmulator> balance = fBalance;
            fBalancePeer = std::make_unique<BalancePtyPeer>(
                [balance](const std::string& command) { return balance->Answer(command); });
            slave = fBalancePeer->IsReady() ? fBalancePeer->GetSlavePath() : "";
            break;
        }
        case EKind::kSilent: {
            // A line where nothing answers: the peer has no reply for anything and sends nothing.
            fMeter = std::make_unique<WattsUpPtyPeer>();
            if (fMeter->IsReady()) {
                const std::wstring wide = fMeter->GetSlavePathWide();
                slave.assign(wide.begin(), wide.end());
            }
            break;
        }
        case EKind::kMeter:
        case EKind::kHalfMeter: {
            fMeter = std::make_unique<WattsUpPtyPeer>();
            fMeter->AnswerHalfTheReplies(fKind == EKind::kHalfMeter);
            fMeter->SetReply("#V,R,0;", "#v,-,8,1,64K,1,3,2,10,200812251330,0;\r\n");
            // Its memory and its logging on its own, for the logging set-up window: the capacity, and
            // the acknowledgement of an interval of up to an hour.
            fMeter->SetReply("#N,R,0;", "#n,-,1,4000;\r\n");
            for (int seconds = 1; seconds <= 3600; ++seconds)
                fMeter->SetReply("#L,W,3,I,0," + std::to_string(seconds) + ";",
                                 "#s,-,3,0," + std::to_string(seconds) + ",0;\r\n");
            fMeter->StreamReports(
                [](size_t n) {
                    return WattsUpPtyPeer::MakeReport(std::to_string(600 + static_cast<int>(n % 50) * 7),
                                                      "1203", std::to_string(500 + static_cast<int>(n % 20)),
                                                      std::to_string(650 + static_cast<int>(n % 50) * 7));
                },
                fIntervalMS);
            if (fMeter->IsReady()) {
                const std::wstring wide = fMeter->GetSlavePathWide();
                slave.assign(wide.begin(), wide.end());
            }
            break;
        }
        case EKind::kInterface: {
            fInterface = std::make_unique<TessaroPtyPeer>();
            // Firmware 6.0627, its marker, device number 4711; a temperature probe on channel 1.
            std::vector<double> status(17, 0.0);
            status[0] = 6.0627;
            status[3] = 8888;
            status[16] = 4711;
            fInterface->Script().SetReply("s{7}\r", TessaroPtyPeer::MakeStatusReply(status));
            fInterface->Script().SetReply("s{80,0}\r",
                                          TessaroTestDevice::MakeReplyBlock({10, 0, 0, 0, 0, 0}));
            fInterface->Script().SetChannelReading(1, ProbeVoltage(0.0));
            fPluggedAt = std::chrono::steady_clock::now();
            // A block of samples stored for a slow run (each sample the mean of a short block): the
            // probe's reading of the moment on channel 1, nothing on the other analog channels; a
            // column a request, its 12-bit readings in the top of big-endian words.
            fInterface->SetRunMaker([pluggedAt = fPluggedAt](uint32_t, uint32_t samples) {
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - pluggedAt).count();
                const auto reading = static_cast<uint16_t>(std::lround(ProbeVoltage(seconds) / 5.0 * 4095.0));
                std::vector<std::vector<uint8_t>> columns;
                for (int channel = 1; channel <= 4; ++channel)
                    columns.push_back(TessaroPtyPeer::MakeBigEndianRecord(std::vector<uint16_t>(
                        samples, channel == 1 ? static_cast<uint16_t>(reading << 4) : 0)));
                return columns;
            });
            if (fInterface->IsReady())
                slave = fInterface->GetSlavePath();
            break;
        }
        }
        if (slave.empty()) {
            log.Line(fName, "failed", "no pseudo-terminal could be made");
            return false;
        }
        // As a serial device's line: nothing the device sends is echoed back to it.
        MakePseudoTerminalRaw(fGPS           ? fGPS->GetSlave()
                              : fBalancePeer ? fBalancePeer->GetSlave()
                              : fMeter       ? fMeter->GetSlave()
                                             : fInterface->GetSlave());
        struct stat info {};
        if (lstat(fLink.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            unlink(fLink.c_str());
        if (symlink(slave.c_str(), fLink.c_str()) != 0) {
            log.Line(fName, "failed", fLink + ": " + std::strerror(errno));
            return false;
        }
        fLinked = true;
        log.Line(fName, "plugged", fLink + " -> " + slave);
        return true;
    }

    void Unplug() {
        if (fLinked) {
            unlink(fLink.c_str());
            fLinked = false;
        }
        if (fGPS)
            fGPS->CloseMaster();
        if (fBalancePeer)
            fBalancePeer->CloseMaster();
        if (fMeter)
            fMeter->CloseMaster();
        if (fInterface)
            fInterface->CloseMaster();
        fGPS.reset();
        fBalancePeer.reset();
        fMeter.reset();
        fInterface.reset();
    }

    // What came and went since the last call, to the log; the Garmin receiver walks on.
    void Report(Log& log) {
        if (fGPS) {
            const std::vector<uint8_t> received = fGPS->Received();
            if (received.size() > fReceivedCount) {
                log.Line(fName, "received",
                         Printable(std::string(received.begin() + fReceivedCount, received.end())));
                fReceivedCount = received.size();
            }
            if (fKind == EKind::kNMEA) {
                for (const int64_t turns = fGPS->TurnsSent(); static_cast<int64_t>(fSentCount) < turns;
                     ++fSentCount)
                    log.Line(fName, "sent", Fix(static_cast<int64_t>(fSentCount)));
            } else if (fGPS->Script().IsPositionOutputOn()) {
                const auto now = std::chrono::steady_clock::now();
                if (now - fLastStep >= std::chrono::milliseconds(fIntervalMS)) {
                    fLastStep = now;
                    const int64_t n = static_cast<int64_t>(fSentCount++);
                    fGPS->Script().SetPVT(
                        GarminReceiverScript::MakePVT(fWalk.Latitude(n), fWalk.Longitude(n), 30, 15, 0, 2));
                    log.Line(fName, "position", Fix(n));
                }
            }
        }
        if (fBalancePeer) {
            const std::vector<std::string> commands = fBalancePeer->Commands();
            for (; fReceivedCount < commands.size(); ++fReceivedCount)
                log.Line(fName, "received", Printable(commands[fReceivedCount]));
            const std::vector<double> printed = fBalance->Printed();
            for (; fSentCount < printed.size(); ++fSentCount) {
                char text[32];
                std::snprintf(text, sizeof text, "%.2f g", printed[fSentCount]);
                log.Line(fName, "sent", text);
            }
        }
        if (fMeter) {
            const std::vector<std::string> commands = fMeter->GetCommands();
            for (; fReceivedCount < commands.size(); ++fReceivedCount)
                log.Line(fName, "received", Printable(commands[fReceivedCount]));
            const std::vector<std::string> reports = fMeter->StreamedReports();
            if (reports.size() < fSentCount)
                fSentCount = 0; // a new stream
            for (; fSentCount < reports.size(); ++fSentCount)
                log.Line(fName, "sent", Printable(reports[fSentCount]));
        }
        if (fInterface) {
            const std::vector<std::string> commands = fInterface->Script().GetWrites();
            for (; fReceivedCount < commands.size(); ++fReceivedCount)
                log.Line(fName, "received", Printable(commands[fReceivedCount]));
            // The probe's reading of the moment; each whole second's is logged once.
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - fPluggedAt).count();
            fInterface->Script().SetChannelReading(1, ProbeVoltage(seconds));
            for (; static_cast<double>(fSentCount) <= seconds; ++fSentCount) {
                char text[32];
                std::snprintf(text, sizeof text, "probe %.3f V",
                              ProbeVoltage(static_cast<double>(fSentCount)));
                log.Line(fName, "reads", text);
            }
        }
    }

private:
    std::string Fix(int64_t n) const {
        char text[64];
        std::snprintf(text, sizeof text, "fix %lld %.6f %.6f", static_cast<long long>(n), fWalk.Latitude(n),
                      fWalk.Longitude(n));
        return text;
    }

    EKind fKind;
    std::string fName;
    std::string fLink;
    int32_t fIntervalMS;
    bool fLinked = false;
    NMEAWalk fWalk;
    std::unique_ptr<GPSPtyReceiver> fGPS;
    std::shared_ptr<BalanceEmulator> fBalance;
    std::unique_ptr<BalancePtyPeer> fBalancePeer;
    std::unique_ptr<WattsUpPtyPeer> fMeter;
    std::unique_ptr<TessaroPtyPeer> fInterface;
    std::chrono::steady_clock::time_point fPluggedAt;
    size_t fSentCount = 0;
    size_t fReceivedCount = 0;
    std::chrono::steady_clock::time_point fLastStep;
};

int Usage() {
    std::fprintf(stderr, "usage: serial_emulators --folder DIR [--log FILE] [--interval-ms N] [--nmea NAME] "
                         "[--garmin NAME] [--balance NAME] [--adventurer NAME] [--meter NAME] "
                         "[--half-meter NAME] [--interface NAME] [--silent NAME]\n");
    return 2;
}

// A device name is one plain file name: no folder part, nothing hidden.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.size() < 64 && name[0] != '.' && name.find('/') == std::string::npos;
}

} // namespace

int main(int argc, char** argv) {
    std::string folder;
    std::string logPath;
    int32_t intervalMS = 1000;
    std::vector<std::pair<EKind, std::string>> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const std::string value = argv[++i];
        if (option == "--folder")
            folder = value;
        else if (option == "--log")
            logPath = value;
        else if (option == "--interval-ms") {
            char* end = nullptr;
            const long ms = std::strtol(value.c_str(), &end, 10);
            if (end == value.c_str() || *end != '\0' || ms < 10 || ms > 60000)
                return Usage();
            intervalMS = static_cast<int32_t>(ms);
        } else if (option == "--nmea")
            wanted.emplace_back(EKind::kNMEA, value);
        else if (option == "--garmin")
            wanted.emplace_back(EKind::kGarmin, value);
        else if (option == "--balance")
            wanted.emplace_back(EKind::kScoutPro, value);
        else if (option == "--adventurer")
            wanted.emplace_back(EKind::kAdventurerPro, value);
        else if (option == "--meter")
            wanted.emplace_back(EKind::kMeter, value);
        else if (option == "--interface")
            wanted.emplace_back(EKind::kInterface, value);
        else if (option == "--half-meter")
            wanted.emplace_back(EKind::kHalfMeter, value);
        else if (option == "--silent")
            wanted.emplace_back(EKind::kSilent, value);
        else
            return Usage();
    }
    struct stat info {};
    if (folder.empty() || wanted.empty() || stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return Usage();
    FILE* logFile = logPath.empty() ? stdout : std::fopen(logPath.c_str(), "a");
    if (logFile == nullptr) {
        std::fprintf(stderr, "serial_emulators: cannot open the log %s: %s\n", logPath.c_str(),
                     std::strerror(errno));
        return 1;
    }
    Log log(logFile);
    std::signal(SIGTERM, OnStop);
    std::signal(SIGINT, OnStop);
    std::signal(SIGUSR1, OnUnplug);
    std::signal(SIGUSR2, OnReplug);
    std::vector<std::unique_ptr<Device>> devices;
    for (const auto& [kind, name] : wanted) {
        if (!IsPlainName(name)) {
            std::fprintf(stderr, "serial_emulators: not a plain name: %s\n", name.c_str());
            return 2;
        }
        devices.push_back(std::make_unique<Device>(kind, name, folder + "/" + name, intervalMS));
        if (!devices.back()->Plug(log))
            return 1;
    }
    log.Line("all", "ready", std::to_string(devices.size()) + " devices");
    while (!gStop) {
        if (gUnplug) {
            gUnplug = 0;
            for (auto& device : devices) {
                device->Report(log);
                device->Unplug();
                log.Line(device->Name(), "unplugged", "");
            }
        }
        if (gReplug) {
            gReplug = 0;
            for (auto& device : devices)
                device->Plug(log);
        }
        for (auto& device : devices)
            device->Report(log);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (auto& device : devices) {
        device->Report(log);
        device->Unplug();
    }
    log.Line("all", "ended", "");
    if (logFile != stdout)
        std::fclose(logFile);
    return 0;
}
