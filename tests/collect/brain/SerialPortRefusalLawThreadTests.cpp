// The law of a person's machine for the serial ports: a USB-serial adapter that the system refuses
// (another program holds its exclusive lock, the terminal opened for exclusive use, a port that
// comes and goes ten times a second) leaves the program going: the menus' listing answers at once,
// the refusal is told once in words that name the cause, the adapter is asked again only every few
// seconds and never while the GUI thread waits, and over ten seconds left alone the program's CPU
// stays under a tenth of a core. Each adapter is a pseudo-terminal linked as /dev/ttyUSBnn would be,
// described as the adapter in a sysfs tree of the test's own.
#include "CatalogueSensor.h"
#include "PseudoTerminal.h"
#include "SerialFamilyPorts.h"
#include "TestSupport.h"
#include "USBSerialAdapterSysfs.h"
#include "collect/brain/DeviceConnectTestSupport.h"

#include "collect/framework/GOffThreadExchange.h"
#include "core/GObjectTypes.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"
#include "devices/GSerialPortRefusals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How the system refuses the adapter.
enum class ERefusal { kFlock, kExclusiveTerminal, kComesAndGoes };

struct SRefusalRow {
    const char* name;
    const char* terminal; // the link's name in the ports' folder
    ERefusal refusal;
    int mostTold; // lines that tell the refusal over the idle time
};

// Over ten seconds left alone, at a retry every five: at most three tries of a port.
const SRefusalRow kRows[] = {
    {"an exclusive lock on the line (flock)", "ttyUSB87", ERefusal::kFlock, 1},
    {"the terminal opened for exclusive use (EBUSY)", "ttyUSB88", ERefusal::kExclusiveTerminal, 1},
    // Held as well when it is there: it never opens, and its cause changes with each try.
    {"a port that appears and vanishes ten times a second", "ttyUSB89", ERefusal::kComesAndGoes, 3},
};

constexpr int kIdleMS = 10000;
constexpr int kRefreshMS = 500; // the shell's menu refresh

// A pseudo-terminal another program holds, and the opens of its line seen meanwhile (inotify, which
// merges an event with the one before it when they are alike: the closes come between).
struct SHeldLine {
    int master = -1;
    int slave = -1;
    int watch = -1;
    std::string path;
    ~SHeldLine() {
        for (int fd : {watch, slave, master})
            if (fd >= 0)
                close(fd);
    }
    int Opens() const {
        int opens = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(watch, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + got;
                 at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
                opens += (reinterpret_cast<inotify_event*>(at)->mask & IN_OPEN) != 0 ? 1 : 0;
        return opens;
    }
};

// While alive, the process acts as an ordinary user (the test may run as root, whom the terminal's
// exclusive use does not stop); its real user stays, so the end gives root back.
class StOrdinaryUser {
public:
    StOrdinaryUser() : fDropped(geteuid() == 0 && seteuid(65534) == 0) {}
    ~StOrdinaryUser() {
        if (fDropped && seteuid(0) != 0)
            ADD_FAILURE() << "the root user could not be taken back";
    }
    StOrdinaryUser(const StOrdinaryUser&) = delete;
    StOrdinaryUser& operator=(const StOrdinaryUser&) = delete;

private:
    bool fDropped;
};

double ProcessCPUSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

size_t CountOf(const std::wstring& text, const std::wstring& line) {
    size_t count = 0;
    for (size_t at = text.find(line); at != std::wstring::npos; at = text.find(line, at + line.size()))
        ++count;
    return count;
}

class SerialPortRefusalLawThreadTest : public DeviceTestBase {
protected:
    void SetUp() override {
        DeviceTestBase::SetUp();
        ASSERT_TRUE(LoadTextsAndCatalogue());
        // Folders the ordinary user the test turns into may read (the ports') and write.
        fPorts = OpenFolder("/tmp/dp-refused-ports-XXXXXX", fs::perms::all);
        fSysfs = OpenFolder("/tmp/dp-refused-sysfs-XXXXXX",
                            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
        fPreviousPortFolder = OSSetSerialPortFolder(fPorts);
        fPreviousSysfs = SetUSBSerialSysfsRoot(fSysfs);
        fPreviousResponder = SetPortNamesResponder(nullptr);
        GSerialPortRefusals::Forget();
    }
    void TearDown() override {
        fStopToggling = true;
        if (fToggler.joinable())
            fToggler.join();
        GOffThreadExchange::WaitForAdapterProbe();
        for (const SRefusalRow& row : kRows)
            RememberUSBSerialDevice(Port(row), kUSBSerialUnknown);
        GSerialPortRefusals::Forget();
        SetPortNamesResponder(fPreviousResponder);
        SetUSBSerialSysfsRoot(fPreviousSysfs);
        OSSetSerialPortFolder(fPreviousPortFolder);
        std::error_code ignored;
        fs::remove_all(fPorts, ignored);
        fs::remove_all(fSysfs, ignored);
        DeviceTestBase::TearDown();
    }
    static std::string OpenFolder(std::string pattern, fs::perms perms) {
        if (mkdtemp(pattern.data()) == nullptr)
            return std::string();
        fs::permissions(pattern, perms);
        return pattern;
    }
    std::wstring Port(const SRefusalRow& row) const { return Wide(fPorts + "/" + row.terminal); }
    // A held line for the row, linked in the ports' folder (for the coming and going one, by the
    // toggler started later).
    void Hold(const SRefusalRow& row, SHeldLine& line) {
        ASSERT_TRUE(OpenPseudoTerminal(&line.master, &line.slave, &line.path));
        // Open to the ordinary user the test turns into.
        chmod(line.path.c_str(), 0666);
        if (row.refusal == ERefusal::kExclusiveTerminal)
            ASSERT_EQ(ioctl(line.slave, TIOCEXCL), 0);
        else
            ASSERT_EQ(flock(line.slave, LOCK_EX | LOCK_NB), 0);
        line.watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(line.watch, 0);
        ASSERT_GE(inotify_add_watch(line.watch, line.path.c_str(), IN_OPEN | IN_CLOSE), 0);
        DescribeUSBSerialAdapter(fSysfs, row.terminal);
        const std::string link = WideToUTF8String(Port(row));
        if (row.refusal != ERefusal::kComesAndGoes) {
            ASSERT_EQ(symlink(line.path.c_str(), link.c_str()), 0);
            return;
        }
        fToggler = std::thread([this, target = line.path, link] {
            for (bool there = false; !fStopToggling; there = !there) {
                if (there)
                    unlink(link.c_str());
                else
                    symlink(target.c_str(), link.c_str());
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    // The shell's refresh left alone for the time: the menus list the balance's and the meter's ports
    // every kRefreshMS with the adapters asked aside, and at once again when a probe ended (as the
    // refresh that follows it does); a connect command's listing, which waits, comes between. The
    // longest listing, in milliseconds.
    int64_t RefreshFor(int milliseconds) {
        std::mutex lock;
        std::condition_variable ended;
        bool probeEnded = false;
        int64_t longest = 0;
        const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
        for (int pass = 0; Clock::now() < end; ++pass) {
            const auto start = Clock::now();
            if (pass % 4 == 3) {
                FamilyPorts(kTypeSourceKDXOhausScoutPro);
            } else {
                GOffThreadExchange::StAdapterProbeAside aside([&] {
                    std::lock_guard<std::mutex> held(lock);
                    probeEnded = true;
                    ended.notify_all();
                });
                FamilyPorts(kTypeSourceKDXOhausScoutPro);
                FamilyPorts(kTypeSourceKDXWattsUp);
            }
            longest = std::max<int64_t>(
                longest, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
            std::unique_lock<std::mutex> held(lock);
            ended.wait_until(held, std::min(end, Clock::now() + std::chrono::milliseconds(kRefreshMS)),
                             [&] { return probeEnded; });
            probeEnded = false;
        }
        return longest;
    }

    std::string fPorts;
    std::string fSysfs;
    std::string fPreviousPortFolder;
    std::string fPreviousSysfs;
    PortNamesResponder fPreviousResponder;
    std::thread fToggler;
    std::atomic<bool> fStopToggling{false};
};

} // namespace

// Before, a refused adapter was asked again at once by the refresh its probe's end called for: the
// GUI thread spun, the log took thousands of lines a second, and a release of the lock went unseen.
TEST_F(SerialPortRefusalLawThreadTest, ARefusedAdapterIsToldOnceAskedEveryFewSecondsAndTakenWhenLetGo) {
    std::vector<std::unique_ptr<SHeldLine>> lines;
    for (const SRefusalRow& row : kRows) {
        lines.push_back(std::make_unique<SHeldLine>());
        Hold(row, *lines.back());
    }
    TraceCapture trace;
    int64_t longest = 0;
    double cpu = 0.0;
    std::vector<std::wstring> offered;
    {
        const StOrdinaryUser user;
        const double before = ProcessCPUSeconds();
        longest = RefreshFor(kIdleMS);
        cpu = ProcessCPUSeconds() - before;
        offered = FamilyPorts(kTypeSourceKDXOhausScoutPro);
    }
    EXPECT_LT(cpu, 0.1 * kIdleMS / 1000.0) << "CPU seconds over " << kIdleMS << " ms left alone";
    EXPECT_LT(longest, 200) << "the listing waited for a refused adapter";
    const std::wstring text = trace.Text();
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const SRefusalRow& row = kRows[i];
        SCOPED_TRACE(row.name);
        const std::wstring told =
            GSerialPortRefusals::DescribeRefusal(Port(row), GSerialPortRefusals::ECause::kHeld);
        const std::wstring gone =
            GSerialPortRefusals::DescribeRefusal(Port(row), GSerialPortRefusals::ECause::kRefused);
        EXPECT_NE(told.find(L"is in use by another program"), std::wstring::npos);
        const size_t toldLines = CountOf(text, told) + CountOf(text, gone);
        EXPECT_GE(toldLines, 1u) << "the refusal is told";
        EXPECT_LE(toldLines, size_t(row.mostTold)) << "the refusal is told once";
        EXPECT_LE(lines[i]->Opens(), kIdleMS / GSerialPortRefusals::kRetryMS + 1) << "tries of the line";
        EXPECT_EQ(IdentifyUSBSerialDevice(Port(row)), kUSBSerialUnknown);
        // Offered as a plain port, as every family offers it, so that choosing it tells the refusal;
        // the coming and going one only while it is there.
        if (row.refusal != ERefusal::kComesAndGoes)
            EXPECT_EQ(std::count(offered.begin(), offered.end(), Port(row)), 1)
                << "a refused adapter is offered";
    }
    EXPECT_EQ(CountOf(text, L"The USB-serial adapter did not open"), 0u) << "told twice, by the probe too";

    // The other program lets the first line go: the next try, a few seconds on, takes it.
    flock(lines.front()->slave, LOCK_UN);
    close(lines.front()->slave);
    lines.front()->slave = -1;
    RefreshFor(GSerialPortRefusals::kRetryMS + 1000);
    EXPECT_EQ(IdentifyUSBSerialDevice(Port(kRows[0])), kUSBSerialBalance)
        << "a silent adapter holds a balance";
}
