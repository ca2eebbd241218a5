// Every exchange with a device that the user reaches from a window, against a device that answers
// nothing: none keeps the GUI thread from handling its events for longer than the no-wait bound. An
// exchange that must wait for its answer runs off the GUI thread, which goes on handling its events;
// the others never wait at all.
#include "app/GApplicationBrain.h"
#include "collect/balance/GKDXOhausScoutProSource.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/STemporaryRemoteData.h"
#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "collect/gps/GKDXGPSSource.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/multichannel/GTessaroSensorCommands.h"
#include "collect/sensors/GKDXCommon.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "devices/GDeviceIO.h"
#include "devices/GFTDISerialDevice.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"
#include "devices/GTessaroCommon.h"
#include "devices/GUSBDevices.h"
#include "dialogs/devices/GKDXWattsUpInterface.h"
#include "dialogs/devices/GWURemoteSetupDlg.h"
#include "dialogs/devices/GWaitForDisconnectDlg.h"
#include "dialogs/devices/SWURemoteSetupRecord.h"
#include "dialogs/sensors/GSensorConflictPopups.h"

#include "CatalogueSensor.h"
#include "GPSPtyReceiver.h"
#include "GPSReceiverScript.h"
#include "PseudoTerminal.h"
#include "TessaroPtyPeer.h"
#include "TestSupport.h"
#include "WattsUpTestMeter.h"
#include "support/LongWorkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A serial line where nothing answers: a pseudo-terminal whose far end nobody reads.
class SilentLine {
public:
    // The path stays empty when no terminal could be opened, which is what IsReady tells by. The
    // far end is held open but never read or written, so a command can be sent and its answer
    // never comes.
    SilentLine() { OpenPseudoTerminal(&fMaster, &fSlave, &fPath); }
    ~SilentLine() {
        // Both descriptors start at -1, so just those that were really opened are closed.
        for (int fd : {fMaster, fSlave})
            if (fd >= 0)
                close(fd);
    }
    // A copy would close the same two descriptors a second time, perhaps after the system had
    // given their numbers to something else.
    SilentLine(const SilentLine&) = delete;
    SilentLine& operator=(const SilentLine&) = delete;
    bool IsReady() const { return !fPath.empty(); }
    // Each byte is widened on its own, which is right for the plain ASCII path of a terminal but
    // not for UTF-8 text.
    std::wstring Path() const { return std::wstring(fPath.begin(), fPath.end()); }

private:
    int fMaster = -1;
    int fSlave = -1;
    std::string fPath;
};

// The connection kinds the connect menus give the serial families' ports.
constexpr int32_t kBalanceSerialKind = 1;
constexpr int32_t kGPSSerialKind = 9;
constexpr int32_t kMeterAdapterKind = GKDXWattsUpSource::kUSBSerialPortKind;
// The smart sensor the older interface tells on its channel 3, and the place of its number in its
// memory.
constexpr int32_t kSmartAutoID = 22;
constexpr int32_t kSmartChannel = 3;
constexpr size_t kMemorySensorNumber = 1;

// The older interface's status record of the state given (its value 13).
std::vector<double> TessaroStatus(double state) {
    // Value 13 is the one that callers vary: the scripted interface answers with state 0, while
    // the check for logged data starts from a last status of state 3.
    std::vector<double> status(17, 0.0);
    status[0] = 6.07;
    status[3] = 8888.0;
    status[13] = state;
    return status;
}

// The fixture is used once per exchange, not once per test: the table loops call TearDown and
// SetUp themselves between entries. Whatever an entry changes outside the fixture must therefore
// be undone in TearDown. The brain comes from GetKDXBrain and is not deleted here; just its
// sources are destroyed.
class GUIThreadNoWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        fBrain = GetKDXBrain(true);
        ASSERT_NE(fBrain, nullptr);
        fLine = std::make_unique<SilentLine>();
        ASSERT_TRUE(fLine->IsReady());
        fStore = OSNewDialogStore();
        // The meter's window, its logging set-up dialog and the wait-for-disconnect dialog.
        for (int32_t id = 2835; id <= 2839; ++id)
            OSAddControl(fStore, id, EControlKind::kTriState);
        // These five ids must stay consecutive, because ClickLoggingSetupBox finds a box as 2850
        // plus its number.
        for (int32_t id = 2850; id <= 2854; ++id)
            OSAddControl(fStore, id, EControlKind::kTriState);
        for (int32_t id : {2841, 2860})
            OSAddControl(fStore, id, EControlKind::kPopup);
        for (int32_t id : {2833, 2842, 2843, 2846, 2849, 2856, 2857, 2858, 2859, 2861, 2862, 2863, 2864})
            OSAddControl(fStore, id, EControlKind::kText);
        for (int32_t id : {2845, 10000})
            OSAddControl(fStore, id, EControlKind::kButton);
        OSAddControl(fStore, 2855, EControlKind::kScrollBar);
    }
    // The order matters. The dialogs go first, as they were given the store and a source; then the
    // sources, which have the scripted lines open; then the receiver and the peer at the far ends;
    // then the store. Queued messages are dropped last, so that none is delivered to the next
    // entry.
    void TearDown() override {
        // The adapter's path doubles as the mark that NewSilentAdapter replaced the global port
        // settings. Its remembered kind is set back to unknown, or a later adapter at the same
        // path would be recognised from memory instead of being asked. Clearing the path keeps the
        // next TearDown from restoring a second time.
        if (!fAdapterPort.empty()) {
            RememberUSBSerialDevice(fAdapterPort, kUSBSerialUnknown);
            SetPortNamesResponder(fPreviousResponder);
            SetUSBSerialSysfsRoot(fPreviousSysfs);
            OSSetSerialPortFolder(fPreviousPortFolder);
            fAdapterPort.clear();
        }
        fWindow.reset();
        fSetup.reset();
        fWait.reset();
        fBrain->DestroyAllSources();
        fReceiver.reset();
        fPeer.reset();
        OSDeleteDialogStore(fStore);
        DeleteAllPendingMessages();
    }

    // A power meter on a scripted device that answers nothing.
    WattsUpTestSource& SilentMeter() {
        // The brain owns the source; fMeter just points to it and is valid until TearDown destroys
        // the sources.
        fMeter =
            static_cast<WattsUpTestSource*>(fBrain->AddSource(std::make_unique<WattsUpTestSource>(fBrain)));
        fMeter->SetActiveChannels({1, 2});
        // An empty reply stands for silence: the command is taken, and nothing comes back.
        fMeter->Meter().responder = [](const std::string&) { return std::string(); };
        return *fMeter;
    }
    // A source of the family open on the silent line.
    template <class Source> GKDXSource& OnSilentLine() {
        // The source is owned by the brain, and the caller gets a reference that lasts until
        // TearDown. The port is set and opened before the serial settings are applied, since those
        // go to the device the source then has. Opening succeeds on a silent line: it is the first
        // exchange that finds no answer.
        GKDXSource* source = fBrain->AddSource(std::make_unique<Source>(fBrain));
        const GPortRef port(GPortRef::kPortSerial, fLine->Path(), fLine->Path(), 0, 0);
        source->SetPortRef(port);
        source->InitDevice(port);
        source->OpenDevice(port);
        source->ConfigureSerialDevice(source->GetDeviceIO());
        EXPECT_TRUE(source->IsDeviceOpen());
        return *source;
    }
    // The older multi-channel interface on the silent line, a sensor that logs on its own on its first
    // channel.
    GKDXTessaroSource& SilentTessaro() {
        // The downcast holds because OnSilentLine has just made a source of this very type.
        auto& source = static_cast<GKDXTessaroSource&>(OnSilentLine<GKDXTessaroSource>());
        SSensorRecord record;
        EXPECT_TRUE(FindSensorRecordByIDName(L"ACC", &record));
        // Set on this copy of the record, whatever the catalogue says, so that the stand-alone
        // set-up and the retrieval have a sensor that logs.
        record.m_UserRemoteSupported = true;
        fBrain->FindOrCreateLatestDataSet();
        GKDXSensor* sensor = fBrain->AddSensor(std::make_unique<GKDXSensor>(
            record, source.GetID(), 1, GetDefaultCalibrationRecord(record, record.m_BaseAutoID)));
        fBrain->AddColumnsForSensor(sensor, false, false, false);
        return source;
    }
    // The older multi-channel interface on a scripted line that tells a smart sensor on its channel 3
    // and answers its status at once but never sends the sensor's memory; every other command takes
    // only its pause, the memory blocks' the serial line's half second.
    GKDXTessaroSource& TessaroTellingASmartSensor() {
        // Kept in the fixture rather than here, as the line must outlive the source that is open
        // on it.
        fPeer = std::make_unique<TessaroPtyPeer>();
        EXPECT_TRUE(fPeer->IsReady());
        // The replies are scripted before the source is opened, so that no command can arrive
        // ahead of its answer. The sensor's memory gets no reply at all, which makes reading it
        // the slow part.
        fPeer->Script().SetReply(MakeChannelQueryCommand(kSmartChannel, 0),
                                 TessaroTestDevice::MakeReplyBlock({kSmartAutoID}));
        fPeer->Script().SetReply(kTessaroStatusRequest, TessaroPtyPeer::MakeStatusReply(TessaroStatus(0)));
        auto* source =
            static_cast<GKDXTessaroSource*>(fBrain->AddSource(std::make_unique<GKDXTessaroSource>(fBrain)));
        const GPortRef port(GPortRef::kPortSerial, fPeer->GetSlavePathWide(), fPeer->GetSlavePathWide(), 0,
                            0);
        source->SetPortRef(port);
        source->InitDevice(port);
        source->OpenDevice(port);
        source->ConfigureSerialDevice(source->GetDeviceIO());
        EXPECT_TRUE(source->IsDeviceOpen());
        fBrain->FindOrCreateLatestDataSet();
        return *source;
    }
    // The record is looked up by the number that the scripted interface tells, so the sensor added
    // and the sensor told are the same. It must have memory, or the exchanges that read and write
    // it would send nothing.
    static SSensorRecord SmartSensorRecord() {
        SSensorRecord record;
        EXPECT_TRUE(FindSensorRecordByAutoID(kSmartAutoID, false, &record));
        EXPECT_TRUE(record.m_DDS) << "a sensor with memory";
        return record;
    }
    // The smart sensor on channel 3 of the interface, its memory held as read before.
    GKDXSensor* AddSmartSensor(GKDXTessaroSource& source) {
        const SSensorRecord record = SmartSensorRecord();
        GKDXSensor* sensor = fBrain->AddSensor(std::make_unique<GKDXSensor>(
            record, source.GetID(), kSmartChannel, GetDefaultCalibrationRecord(record, kSmartAutoID)));
        fBrain->AddColumnsForSensor(sensor, false, false, false);
        // All values start at zero and the checksum takes the last place. It is computed after the
        // sensor number is in, because a value changed later makes it stale; the calibration entry
        // below computes it again for that reason.
        DDSRecord held{};
        held[kMemorySensorNumber] = kSmartAutoID;
        held[held.size() - 1] = CalculateDDSDataChecksum(&held);
        sensor->SetHeldDDSRecord(held);
        return sensor;
    }
    // The scripted interface above, which also tells the smart sensor when asked what each channel
    // holds (its reply a little short of the 89 bytes read, so that the read waits out its time).
    GKDXTessaroSource& TessaroIdentifyingItsChannels() {
        GKDXTessaroSource& source = TessaroTellingASmartSensor();
        // Each place in the reply is a channel: the number 22 is third, so channel 3 holds the
        // smart sensor and the other five read 0, nothing told.
        fPeer->Script().SetReply(MakeAutoIDQueryCommand(0),
                                 TessaroTestDevice::MakeReplyBlock({0, 0, kSmartAutoID, 0, 0, 0}));
        return source;
    }
    // A sensor that zeroes on channel 1 of the interface.
    void AddZeroableSensor(GKDXTessaroSource& source) {
        SSensorRecord record;
        EXPECT_TRUE(FindSensorRecordByIDName(L"ACC", &record));
        // Set on the copy so that Zero takes this sensor in, whatever the catalogue says. The live
        // readouts entries use the same sensor, as they need a channel to read.
        record.m_ZeroSupported = true;
        GKDXSensor* sensor = fBrain->AddSensor(std::make_unique<GKDXSensor>(
            record, source.GetID(), 1, GetDefaultCalibrationRecord(record, record.m_BaseAutoID)));
        fBrain->AddColumnsForSensor(sensor, false, false, false);
    }
    // A sensor of the catalogue on the interface's channel, with its columns.
    GKDXSensor* AddCatalogueSensor(GKDXTessaroSource& source, const std::wstring& idName, int32_t channel) {
        // Unlike the helpers above, this one leaves the catalogue's record as it is, so the sensor
        // keeps its own kind and flags.
        SSensorRecord record;
        EXPECT_TRUE(FindSensorRecordByIDName(idName, &record)) << WideToUTF8String(idName);
        GKDXSensor* sensor = fBrain->AddSensor(std::make_unique<GKDXSensor>(
            record, source.GetID(), channel, GetDefaultCalibrationRecord(record, record.m_BaseAutoID)));
        fBrain->AddColumnsForSensor(sensor, false, false, false);
        return sensor;
    }
    // The interface's live readouts running, a cycle under way: its channel 1 read on the line.
    void StartLiveReadouts(GKDXTessaroSource& source) {
        // The reading is scripted before the start, so that the first read already has its answer.
        // Waiting for two reads, for up to 20 seconds, proves that the worker goes round and did
        // not just begin. A failed assertion leaves this helper alone, so callers look at
        // HasFatalFailure afterwards.
        fPeer->Script().SetChannelReading(1, 1.5);
        source.KDXCreateCollectHandler();
        ASSERT_EQ(source.KDXStartLiveReadouts(), 1);
        ASSERT_TRUE(fPeer->WaitForWrites(MakeReadChannelCommand(1), 2, 20000)) << "the live readouts read";
        ASSERT_TRUE(fBrain->AreLiveReadoutsRunning());
    }
    // The interface above on a line set to pause 250 ms after each command.
    GKDXTessaroSource& SlowTessaro() {
        // The replaced text lasts just until this function returns, so the pause has to be taken
        // up while the source is made and opened. A caller that replaces the text later does not
        // slow down this source.
        StReplaceKeyText pause(L"IDSX_TESSARO_SERIAL_MS_TIMEOUT", L"250");
        return TessaroTellingASmartSensor();
    }
    // The commands the interface received, from the first of first on, are in the order given (others
    // may come between them).
    void ExpectInOrder(const std::vector<std::string>& commands, const std::string& first) {
        // What was sent before the first occurrence of first is left out, such as a live read that
        // was already on its way. The writes are copied once, so commands that arrive during the
        // search are not seen.
        const std::vector<std::string> writes = fPeer->Script().GetWrites();
        auto at = std::find(writes.begin(), writes.end(), first);
        ASSERT_NE(at, writes.end()) << "never sent: " << first;
        for (const std::string& command : commands) {
            at = std::find(at, writes.end(), command);
            ASSERT_NE(at, writes.end()) << "not sent in its order: " << command;
        }
    }
    // A GPS source on the line of a scripted Garmin receiver.
    GKDXSource& OnReceiverLine() {
        // Kept in the fixture so that the far end is there for as long as the source; TearDown
        // destroys the source first.
        fReceiver = std::make_unique<GPSPtyReceiver>(GPSPtyReceiver::EKind::kGarmin, 100);
        GarminReceiverScript& script = fReceiver->Script();
        script.SetProduct("GPSMAP Scripted", 412);
        // The product, protocols and position are all scripted before the source opens the line,
        // so the connection test finds a receiver that answers everything it asks.
        script.SetProtocolArray(
            GarminReceiverScript::MakeProtocolArray({"P000", "L001", "A010", "A100", "D108"}));
        script.SetPVT(GarminReceiverScript::MakePVT(51.5, -0.125, 30, 15, 0, 2));
        fSource = fBrain->AddSource(std::make_unique<GKDXGPSGarminSource>(fBrain));
        const GPortRef port(GPortRef::kPortSerial, fReceiver->GetSlavePathWide(),
                            fReceiver->GetSlavePathWide(), 0, 0);
        fSource->SetPortRef(port);
        fSource->InitDevice(port);
        fSource->OpenDevice(port);
        EXPECT_TRUE(fSource->IsDeviceOpen());
        return *fSource;
    }
    // A Garmin receiver that connected, then fell silent: the source, all it learnt in the connection
    // kept, reads a silent line.
    void SilentGarminReceiver() {
        // The connection is first made with the receiver that answers, since a source that never
        // connected would have learnt nothing and would stop at an earlier exchange.
        GKDXSource& gps = OnReceiverLine();
        ASSERT_EQ(gps.KDXTestConnection(), 0);
        // The change of line is made on the device itself, below the source. Closing and opening
        // through the source could lose what the connection taught it, and the case of a receiver
        // that falls silent would be gone.
        GDeviceIO* device = gps.GetDeviceIO();
        ASSERT_NE(device, nullptr);
        device->Close();
        const GPortRef silent(GPortRef::kPortSerial, fLine->Path(), fLine->Path(), 0, 0);
        // The source is told the new port as well, so that it and its device agree on the line.
        gps.SetPortRef(silent);
        ASSERT_EQ(device->Open(silent), 0);
        gps.ConfigureSerialDevice(device);
        ASSERT_TRUE(gps.IsDeviceOpen());
    }
    // The only port listed: a USB-serial adapter never asked before, its terminal the silent line.
    void NewSilentAdapter() {
        namespace fs = std::filesystem;
        // Two folders stand in for the system's: one holds the port, the other the USB description
        // that tells it is an adapter. The former settings are kept for TearDown.
        const std::string ports = MakeTestFolder("nowait-adapter-ports");
        const fs::path sysfs = MakeTestFolder("nowait-adapter-sysfs");
        fPreviousPortFolder = OSSetSerialPortFolder(ports);
        fPreviousSysfs = SetUSBSerialSysfsRoot(sysfs.string());
        // With no responder in place the port names come from the folder set above, so this
        // machine's own ports do not appear.
        fPreviousResponder = SetPortNamesResponder(nullptr);
        const std::string link = ports + "/ttyUSB0";
        // The link gives the silent terminal the name of an adapter's port: opening ttyUSB0 opens
        // the pseudo-terminal.
        ASSERT_EQ(symlink(WideToUTF8String(fLine->Path()).c_str(), link.c_str()), 0);
        // Set once the link exists; from here on TearDown knows that there are settings to put
        // back.
        fAdapterPort = std::wstring(link.begin(), link.end());
        const fs::path usb = sysfs / "devices" / "usb1-1";
        fs::create_directories(usb / "1-1:1.0" / "port");
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before the port is looked up.
        std::ofstream(usb / "idVendor") << "0403\n";
        std::ofstream(usb / "idProduct") << "6001\n";
        fs::create_directories(sysfs / "class" / "tty" / "ttyUSB0");
        // The port's device link leads two folders below the one with idVendor and idProduct, so
        // the lookup has to climb from it to find them.
        fs::create_directory_symlink(usb / "1-1:1.0" / "port",
                                     sysfs / "class" / "tty" / "ttyUSB0" / "device");
        // Checks the made-up tree itself: if the port were not seen as an adapter, the entries
        // that list ports would pass without asking anything.
        ASSERT_TRUE(IsUSBSerialAdapterPort(fAdapterPort));
    }
    void OpenMeterWindow() {
        // SilentMeter must have run before, as the window is built for the source fMeter points
        // to.
        fWindow = std::make_unique<GKDXWattsUpInterface>(&fApp, fMeter->GetID());
        fWindow->SetPlatformDialog(fStore);
        fWindow->OSShow();
        fWindow->LoadUserSettings();
    }
    void OpenLoggingSetup() {
        // The record is a member because the dialog is given its address and goes on using it
        // after this function.
        fRecord = GWURemoteSetupDlg::MakeRecord(*fMeter);
        fSetup = std::make_unique<GWURemoteSetupDlg>();
        fSetup->Initialize(fStore, &fRecord);
    }
    void ClickLoggingSetupBox(int32_t box) {
        // The handler is told just which box was clicked, so the control is toggled first, as a
        // real click would do. Box 2 is control 2852.
        OSControlState(fStore, 2850 + box)->checked = !OSControlState(fStore, 2850 + box)->checked;
        fSetup->OnChannelCheckBox(box);
    }
    void StartWaitForDisconnect(GKDXSource& source) {
        // The source is passed by address and stays the brain's, so TearDown drops this dialog
        // before it destroys the sources.
        fWait = std::make_unique<GWaitForDisconnectDlg>();
        fWait->Initialize(fStore, &source, L"Unplug it.");
    }
    // A port chosen in a connect menu; the question that it did not answer is answered No.
    void Connect(int32_t kind) {
        StScriptMessageBoxes boxes({-9});
        // No source comes of it, so the result is 0. The single message box is the sign that the
        // user was told instead of the port being dropped in silence.
        EXPECT_EQ(fBrain->AddOnlineSource(fLine->Path(), kind), 0u);
        EXPECT_EQ(boxes.Requests().size(), 1u) << "the failure is told";
    }

    GApplicationBrain fApp;
    // Borrowed, like the source pointers below; after TearDown those are left dangling until the
    // next arrange sets them again.
    GKDXBrain* fBrain = nullptr;
    std::unique_ptr<SilentLine> fLine;
    SPlatformDialog* fStore = nullptr;
    WattsUpTestSource* fMeter = nullptr;
    GKDXSource* fBalance = nullptr;
    GKDXSource* fSource = nullptr;
    GKDXTessaroSource* fTessaro = nullptr;
    std::unique_ptr<GPSPtyReceiver> fReceiver;
    std::unique_ptr<TessaroPtyPeer> fPeer;
    std::unique_ptr<GKDXWattsUpInterface> fWindow;
    // Declared before fSetup and so destroyed after it, since that dialog holds its address.
    SWURemoteSetupRecord fRecord;
    std::unique_ptr<GWURemoteSetupDlg> fSetup;
    std::unique_ptr<GWaitForDisconnectDlg> fWait;
    std::wstring fAdapterPort;
    std::string fPreviousPortFolder;
    std::string fPreviousSysfs;
    PortNamesResponder fPreviousResponder;
};

} // namespace

// Each entry has an untimed part that brings the device to its state and a timed part that does
// what the user does. The clock gives the longest stretch in which the main loop handled no
// events, not the total time: an exchange may take seconds as long as events go on being handled.
// Preparation that talks to a device belongs in arrange, or it would count.
TEST_F(GUIThreadNoWaitTest, NoExchangeReachedFromAWindowKeepsTheGUIThreadFromItsEvents) {
    const struct {
        const char* what;
        std::function<void()> arrange; // not timed
        std::function<void()> call;
    } exchanges[] = {
        {"power meter window: building it and reading its settings", [&] { SilentMeter(); },
         [&] { OpenMeterWindow(); }},
        {"power meter window: a channel box",
         [&] {
             // The window is opened and a selection sent beforehand, so that the timed part is the
             // click alone.
             SilentMeter();
             OpenMeterWindow();
             ASSERT_TRUE(fMeter->SendChannelSelection(true, true, false, false));
         },
         [&] { fWindow->OnChannelCheckBox(2); }},
        {"logging set-up: opening it (the capacity read, the interval)", [&] { SilentMeter(); },
         [&] { OpenLoggingSetup(); }},
        {"logging set-up: a channel box (the selection, the capacity read)",
         [&] {
             SilentMeter();
             // The dialog opens without the silent responder, which is put back before the click:
             // just the box's own exchange then meets a meter that says nothing.
             fMeter->Meter().responder = {};
             OpenLoggingSetup();
             fMeter->Meter().responder = [](const std::string&) { return std::string(); };
         },
         [&] { ClickLoggingSetupBox(2); }},
        {"remote set-up: sending the logging set-up",
         [&] {
             // A logging set-up must exist before DoRemoteSetup, so that the call gets as far as
             // sending it and fails for want of an acknowledgement.
             SilentMeter();
             fMeter->SetLoggingSetup(fMeter->MakeDefaultLoggingSetup());
         },
         [&] { EXPECT_FALSE(fMeter->DoRemoteSetup()) << "the meter did not acknowledge it"; }},
        {"multi-channel interface: sending its stand-alone set-up", [&] { fTessaro = &SilentTessaro(); },
         [&] { EXPECT_FALSE(fTessaro->DoRemoteSetup()) << "the interface did not answer"; }},
        {"multi-channel interface: retrieving its logged data", [&] { fTessaro = &SilentTessaro(); },
         [&] {
             // Silence must end in two things: no runs, and a message to show.
             std::vector<STemporaryRemoteData> runs;
             std::wstring message;
             fTessaro->DoRetrieveRemoteData(&runs, &message);
             EXPECT_TRUE(runs.empty());
             EXPECT_FALSE(message.empty()) << "the failure is told";
         }},
        {"multi-channel interface: clearing its logged data after a retrieval",
         [&] {
             fTessaro = &SilentTessaro();
             // The answers that a finished retrieval leaves behind are set directly, as the silent
             // interface could never get that far.
             fTessaro->SetRemoteDataAnswer(true, true);
         },
         [&] { fTessaro->ClearRemoteData(); }},
        {"wait for disconnect: the power meter", [&] { StartWaitForDisconnect(SilentMeter()); },
         [&] { fWait->OnTimer(); }},
        {"wait for disconnect: the balance",
         [&] { StartWaitForDisconnect(OnSilentLine<GKDXOhausScoutProSource>()); }, [&] { fWait->OnTimer(); }},
        {"wait for disconnect: the GPS receiver",
         [&] { StartWaitForDisconnect(OnSilentLine<GKDXGPSGarminSource>()); }, [&] { fWait->OnTimer(); }},
        {"balance: its sensor connected (the balance's unit followed)",
         [&] {
             fBalance = &OnSilentLine<GKDXOhausScoutProSource>();
             fBrain->FindOrCreateLatestDataSet();
         },
         [&] {
             // The sensor must be there although the balance never told its unit: following the
             // unit is an extra and must not undo the connection.
             fBrain->ConnectSensorToChannel(fBalance->GetID(), 1, kSensorIDBalance, 0, false);
             EXPECT_NE(fBrain->GetSensorForChannelIndex(fBalance->GetID(), 1), nullptr);
         }},
        {"GPS receiver: retrieving its stored data from one fallen silent", [&] { SilentGarminReceiver(); },
         [&] {
             StScriptDialogs dialogs;
             std::vector<STemporaryRemoteData> runs;
             std::wstring message;
             // The cast holds because SilentGarminReceiver made fSource a Garmin source.
             static_cast<GKDXGPSGarminSource*>(fSource)->DoRetrieveRemoteData(&runs, &message);
             EXPECT_TRUE(runs.empty());
         }},
        {"GPS receiver: the menus' list of receivers with stored data, one fallen silent",
         [&] { SilentGarminReceiver(); },
         [&] {
             // The lists are not checked, as the time alone matters here: menus ask for them each
             // time they are built.
             std::vector<std::wstring> names, remote;
             std::vector<int32_t> kinds;
             GKDXGPSSource::GetRemoteRetrievalNames(true, &names, &kinds, &remote, nullptr);
         }},
        {"connect menus: listing the ports, a new adapter that answers nothing", [&] { NewSilentAdapter(); },
         [&] {
             std::vector<std::wstring> names;
             // The first listing has to ask the unknown adapter. No meter answers, so it is taken
             // for a balance, and that is remembered for the port; otherwise each opening of the
             // menu would wait for the same silence again.
             GKDXOhausScoutProSource::GetUnusedPorts(&names, nullptr);
             EXPECT_EQ(names, std::vector<std::wstring>{fAdapterPort})
                 << "offered as the balance it is taken for";
             EXPECT_EQ(IdentifyUSBSerialDevice(fAdapterPort), kUSBSerialBalance) << "and remembered";
         }},
        {"connect menus: the power meter's ports, a new adapter that answers nothing",
         [&] { NewSilentAdapter(); },
         [&] {
             // The same adapter seen from the meter's side: it is offered to the balance and not
             // here, and the outcome of asking is remembered all the same.
             std::vector<std::wstring> names;
             GKDXWattsUpSource::GetUnusedPorts(false, &names, nullptr);
             EXPECT_TRUE(names.empty()) << "no meter answered";
             EXPECT_EQ(IdentifyUSBSerialDevice(fAdapterPort), kUSBSerialBalance) << "remembered as a balance";
         }},
        {"connect: the power meter's port", [] {}, [&] { Connect(kMeterAdapterKind); }},
        {"connect: the balance's port", [] {}, [&] { Connect(kBalanceSerialKind); }},
        {"connect: the GPS receiver's port", [] {}, [&] { Connect(kGPSSerialKind); }},
        {"multi-channel interface: a smart sensor put on a channel (its memory read)",
         [&] { fTessaro = &TessaroTellingASmartSensor(); },
         [&] {
             // The connection succeeds although the memory never arrives: the sensor is known by
             // its number. The count is a lower bound because the request may be repeated.
             EXPECT_TRUE(fBrain->ConnectSensorToChannel(fTessaro->GetID(), kSmartChannel,
                                                        SmartSensorRecord().m_IDName, kSmartAutoID, false));
             EXPECT_GE(fPeer->Script().CountWrites(MakeTessaroCommand({110, kSmartChannel, -1})), 1u)
                 << "the memory was asked for";
         }},
        {"multi-channel interface: the memory the calibration dialog changed, written to the sensor",
         [&] {
             fTessaro = &TessaroTellingASmartSensor();
             AddSmartSensor(*fTessaro);
         },
         [&] {
             DDSRecord written{};
             StScriptMessageBoxes confirm({0}); // the write is confirmed
             // This function runs in place of the calibration dialog. It changes one value and
             // recomputes the checksum after it, then returns true, as if the user had pressed OK.
             StScriptDialogs dialogs([&written](const std::string&, std::any record) {
                 auto* data = std::any_cast<SCalibrateDlgRecord*>(record);
                 data->m_memoryCopy[10] = 42;
                 data->m_memoryCopy[data->m_memoryCopy.size() - 1] =
                     CalculateDDSDataChecksum(&data->m_memoryCopy);
                 written = data->m_memoryCopy;
                 return true;
             });
             fBrain->UserCalibrateSensor(fTessaro->GetID(), kSmartChannel, false, 1);
             EXPECT_EQ(confirm.Requests().size(), 1u) << "the write was asked about";
             // Block 15 is the last one, so finding it among the writes, with the changed record's
             // bytes, shows that the writing went on to its end.
             const std::string lastBlock =
                 MakeSensorMemoryBlockCommand(kSmartChannel, 15, written.data(), written.size());
             EXPECT_EQ(fPeer->Script().CountWrites(lastBlock), 1u) << "the memory was written";
         }},
        {"multi-channel interface: the check for logged data at the sensor set-up, its status asking again",
         [&] {
             fTessaro = &SilentTessaro();
             // The last known status makes the check ask the interface again, and the silent line
             // then leaves it without an answer.
             fTessaro->SetLastStatusRecord(TessaroStatus(3));
             fTessaro->SetRemoteDataAnswer(false, false);
         },
         [&] {
             // Starts as true, the opposite of what is expected, so that a call that never sets it
             // is noticed.
             bool found = true;
             EXPECT_TRUE(fBrain->CheckAndRetrieveRemoteData(0, &found));
             EXPECT_FALSE(found) << "the interface did not answer";
         }},
        {"multi-channel interface: the channels the sensor-conflict dialog offers a sensor",
         [&] { fTessaro = &TessaroIdentifyingItsChannels(); },
         [&] {
             SSensorConflictRow row;
             row.m_hasExpectedSource = true;
             std::vector<std::wstring> texts;
             std::vector<SSensorConflictChannel> entries;
             GetChannelPopup(*fBrain, {}, row, L"ACC", &texts, &entries);
             std::vector<int32_t> channels;
             for (const SSensorConflictChannel& entry : entries)
                 channels.push_back(entry.m_channel);
             // Channel 3 is missing because the smart sensor holds it. Channels 5 and 6 were told
             // as empty too, but they are not analog, so they are not offered.
             EXPECT_EQ(channels, (std::vector<int32_t>{1, 2, 4})) << "the free analog channels";
         }},
        {"multi-channel interface: the sensor-conflict dialog's tick, each interface telling its channels",
         [&] { fTessaro = &TessaroIdentifyingItsChannels(); },
         [&] {
             std::vector<std::vector<SAutoIDValue>> lists;
             fBrain->AutoIDAllSources(&lists, false, false);
             // There is one list per source and one entry per channel. Channel 3 is therefore
             // entry 2 of the only list.
             ASSERT_EQ(lists.size(), 1u);
             ASSERT_EQ(lists[0].size(), 6u);
             EXPECT_EQ(lists[0][kSmartChannel - 1].m_autoID, kSmartAutoID);
         }},
        {"multi-channel interface: a sensor it does not take, warned about while the channel still holds it",
         [&] { fTessaro = &TessaroIdentifyingItsChannels(); },
         [&] {
             // A balance's sensor cannot sit on this interface, so the connection is refused.
             // Before it warns, the brain asks once what the channels hold; a second query would
             // double the wait.
             EXPECT_FALSE(fBrain->ConnectSensorToChannel(fTessaro->GetID(), 1, kSensorIDBalance, 0, false));
             EXPECT_EQ(fPeer->Script().CountWrites(MakeAutoIDQueryCommand(0)), 1u) << "asked again once";
         }},
        {"multi-channel interface: Experiment > Zero, the readings it averages",
         [&] {
             fTessaro = &TessaroTellingASmartSensor();
             AddZeroableSensor(*fTessaro);
         },
         [&] {
             // Three rounds instead of the usual number keep this entry short, and make the number
             // of reads exact: one read of channel 1 a round.
             StReplaceKeyText rounds(L"IDSX_AVERAGE_9_COMMANDS_ZERO", L"3");
             fBrain->UserZeroSensors();
             EXPECT_EQ(fPeer->Script().CountWrites(MakeReadChannelCommand(1)), 3u);
         }},
        {"multi-channel interface: its logged data protected, on a line set to pause 250 ms a command",
         [&] {
             // Replaced during arrange, while the source is made, as SlowTessaro does; the source
             // keeps the pause after the text is put back.
             StReplaceKeyText pause(L"IDSX_TESSARO_SERIAL_MS_TIMEOUT", L"250");
             fTessaro = &TessaroTellingASmartSensor();
         },
         [&] {
             fTessaro->ProtectRemoteData();
             // Counted right after the call, so the command must have gone out by the time it
             // returns.
             EXPECT_EQ(fPeer->Script().CountWrites(kTessaroProtectRemoteData), 1u);
         }},
        {"multi-channel interface: the interface window's Identify, its lamps blinking",
         [&] { fTessaro = &TessaroTellingASmartSensor(); },
         [&] {
             fTessaro->Identify();
             // All ten lamp commands are counted as soon as Identify returns: it stays until the
             // blinking is over and lets events through meanwhile.
             EXPECT_EQ(fPeer->Script().CountWrites(MakeIdentifyLampCommand(3, 0)), 10u);
         }},
    };
    for (const auto& exchange : exchanges) {
        SCOPED_TRACE(exchange.what);
        // Made before arrange, so that message boxes raised while preparing are caught as well. An
        // entry that expects a certain box scripts its own inside the call.
        TraceCapture traces;
        StScriptMessageBoxes boxes;
        exchange.arrange();
        // An assertion that fails in arrange leaves just its own function, so the loop has to look
        // for it before it times anything.
        if (HasFatalFailure())
            return;
        // Started after arrange, which may block for as long as it likes.
        StMainLoopClock clock;
        exchange.call();
        EXPECT_LT(clock.LongestStretchMS(), kNoWaitBoundMS) << "the GUI thread waited for the device";
        // Each entry starts from new sources and a new line, so what one device learnt or
        // remembered cannot shorten the next one's waits. The SetUp after the last entry is paired
        // with the TearDown that the framework runs.
        TearDown();
        SetUp();
    }
}

// The older interface on its serial line, its live readouts running or not: stopping them before Zero
// or Identify, its short commands (the analog output, a channel's set-up, the device number, the
// outputs at a run's end) and the battery check of its timer leave the GUI thread handling its events
// all along, and the commands reach the interface whole and in their order.
TEST_F(GUIThreadNoWaitTest, TheOlderInterfaceNeverHoldsTheGUIThreadFromItsEvents) {
    // Below the 250 ms that SlowTessaro pauses after a command, so a single pause spent on the GUI
    // thread is enough to fail an entry.
    constexpr int64_t kLongestStretchMS = 200;
    SAnalogOutSettings sine;
    sine.m_waveform = 1;
    sine.m_amplitude = 2.0;
    sine.m_frequency = 5.0;
    const struct {
        const char* what;
        std::function<void()> arrange; // not timed
        std::function<void()> call;
    } operations[] = {
        {"Experiment > Zero while its live readouts run",
         [&] {
             fTessaro = &TessaroTellingASmartSensor();
             AddZeroableSensor(*fTessaro);
             StartLiveReadouts(*fTessaro);
         },
         [&] {
             StReplaceKeyText rounds(L"IDSX_AVERAGE_9_COMMANDS_ZERO", L"3");
             // Drops the reads that the live readouts made before Zero, so that the search starts
             // from what Zero itself brought about.
             fPeer->Script().ClearWrites();
             fBrain->UserZeroSensors();
             ExpectInOrder({MakeReadChannelCommand(1), MakeReadChannelCommand(1), MakeReadChannelCommand(1)},
                           kTessaroBareCommand);
         }},
        {"the interface window's Identify while its live readouts run",
         [&] {
             fTessaro = &TessaroTellingASmartSensor();
             AddZeroableSensor(*fTessaro);
             StartLiveReadouts(*fTessaro);
         },
         [&] {
             fTessaro->Identify();
             // No clearing is needed before this count, as the live readouts send reads and never
             // lamp commands.
             EXPECT_EQ(fPeer->Script().CountWrites(MakeIdentifyLampCommand(3, 0)), 10u);
         }},
        {"the analog output sent while the live readouts run",
         [&] {
             fTessaro = &TessaroTellingASmartSensor();
             AddZeroableSensor(*fTessaro);
             StartLiveReadouts(*fTessaro);
             fTessaro->SetAnalogOutSettings(sine);
         },
         [&] {
             // The bare command goes ahead of the analog output. Live reads may come before or
             // between them, so the order is checked here and not the exact list.
             fPeer->Script().ClearWrites();
             fTessaro->SendAnalogOut();
             ExpectInOrder({MakeAnalogOutCommand(sine)}, kTessaroBareCommand);
             EXPECT_TRUE(fTessaro->IsAnalogOutOn());
         }},
        {"the analog output sent",
         [&] {
             fTessaro = &SlowTessaro();
             fTessaro->SetAnalogOutSettings(sine);
         },
         [&] {
             fTessaro->SendAnalogOut();
             // With no live readouts the whole list can be compared. It was not cleared, so it
             // also shows that neither opening the interface nor storing the settings sent
             // anything.
             EXPECT_EQ(fPeer->Script().GetWrites(),
                       (std::vector<std::string>{kTessaroBareCommand, MakeAnalogOutCommand(sine)}));
         }},
        {"a channel's set-up",
         [&] {
             fTessaro = &SlowTessaro();
             AddZeroableSensor(*fTessaro);
             // Adding the sensor may already have sent something; just the set-up asked for below
             // is to be compared.
             fPeer->Script().ClearWrites();
         },
         [&] {
             GKDXSensor* sensor = fBrain->GetSensorForChannelIndex(fTessaro->GetID(), 1);
             ASSERT_NE(sensor, nullptr);
             fTessaro->SetupSensor(sensor);
             EXPECT_EQ(fPeer->Script().GetWrites(),
                       std::vector<std::string>{MakeSetupCommandForSensor(sensor, false)});
         }},
        {"the device number", [&] { fTessaro = &SlowTessaro(); },
         [&] {
             // The text is turned into a number on its way: "1234" goes out as the device number
             // 1234.
             fTessaro->SetSleepTime(L"1234");
             EXPECT_EQ(fPeer->Script().GetWrites(), std::vector<std::string>{MakeDeviceIDCommand(1234)});
         }},
        {"the outputs at a run's end",
         [&] {
             fTessaro = &SlowTessaro();
             // Added as 6, then 5, while the commands are expected for 5, then 6: the outputs are
             // switched off by channel, not by the order in which the sensors were added.
             AddCatalogueSensor(*fTessaro, L"Pylox", 6);
             AddCatalogueSensor(*fTessaro, L"Pylox", 5);
             fTessaro->SetAnalogOutSettings(sine);
             // The output has to be on first, or its switching off at the run's end could not be
             // seen.
             fTessaro->SendAnalogOut();
             fPeer->Script().ClearWrites();
         },
         [&] {
             fBrain->StopAllActivity();
             // Switching off is a full command with values of its own: waveform 0, amplitude 1 and
             // frequency 2, not the sine's 2 and 5 with another waveform.
             SAnalogOutSettings off;
             off.m_waveform = 0;
             off.m_amplitude = 1.0;
             off.m_frequency = 2.0;
             const std::vector<std::string> expected = {kTessaroBareCommand, MakeAnalogOutCommand(off),
                                                        MakeDigitalOutControlNibble(5, 0),
                                                        MakeDigitalOutControlNibble(6, 0)};
             EXPECT_EQ(fPeer->Script().GetWrites(), expected);
             EXPECT_FALSE(fTessaro->IsAnalogOutOn());
         }},
        {"the battery check of its timer",
         [&] {
             fTessaro = &SlowTessaro();
             fPeer->Script().ClearWrites();
         },
         [&] {
             StScriptMessageBoxes boxes;
             // The timer's message is handed to the brain directly, so the check runs at once and
             // inside the timed part.
             fBrain->Message(kMsgKDXBatteryTick, nullptr);
             EXPECT_TRUE(boxes.Requests().empty()) << "a good battery asks nothing";
             ExpectInOrder({kTessaroStatusRequest}, kTessaroBareCommand);
         }},
        {"the battery check of its timer while the live readouts run",
         [&] {
             fTessaro = &TessaroTellingASmartSensor();
             AddZeroableSensor(*fTessaro);
             StartLiveReadouts(*fTessaro);
         },
         [&] {
             StScriptMessageBoxes boxes;
             // The live readouts have been writing until now. From here on just the status request
             // of this check is counted, and it must be sent once, however the two share the line.
             fPeer->Script().ClearWrites();
             fBrain->Message(kMsgKDXBatteryTick, nullptr);
             EXPECT_TRUE(boxes.Requests().empty()) << "a good battery asks nothing";
             EXPECT_EQ(fPeer->Script().CountWrites(kTessaroStatusRequest), 1u);
         }},
    };
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.what);
        TraceCapture traces;
        StScriptMessageBoxes boxes;
        operation.arrange();
        if (HasFatalFailure())
            return;
        {
            // The clock has a block of its own, so that it is gone before TearDown stops and
            // destroys the source.
            StMainLoopClock clock;
            operation.call();
            EXPECT_LT(clock.LongestStretchMS(), kLongestStretchMS)
                << "the GUI thread waited for the interface";
        }
        // Looked at after each operation: the live worker and the GUI thread share one line, and a
        // trace with this text would mean that one of them used the device without holding its
        // lock.
        EXPECT_EQ(traces.Text().find(L"without the device lock"), std::wstring::npos);
        TearDown();
        SetUp();
    }
}

// A stop of the older interface's live readouts asked from the events that another stop's wait
// handles (a timer's check): it returns once the worker ended, the first stop reaps the worker, and
// the live readouts start again afterwards.
TEST_F(GUIThreadNoWaitTest, AStopAskedWhileAnotherWaitsReturnsOnceTheLiveWorkerEnded) {
    TraceCapture traces;
    fTessaro = &TessaroTellingASmartSensor();
    AddZeroableSensor(*fTessaro);
    StartLiveReadouts(*fTessaro);
    if (HasFatalFailure())
        return;
    const std::string read = MakeReadChannelCommand(1);
    // Set before the inner stop is called, because that stop waits too and may run the pump again;
    // without it the stops would nest without end.
    bool nested = false;
    size_t readsAfterNested = 0;
    EventPump previous = SetEventPump([&] {
        if (nested)
            return;
        nested = true;
        // Runs from inside the outer stop's wait. It must not return before the worker has ended,
        // nor clean up the worker that the outer stop is still waiting for.
        fTessaro->KDXStopLiveReadouts();
        // Taken the moment the inner stop returns, so that a worker still running would push the
        // count higher later.
        readsAfterNested = fPeer->Script().CountWrites(read);
    });
    fTessaro->KDXStopLiveReadouts();
    // Put back before any assertion can leave the test, as the pump refers to this function's
    // local variables.
    SetEventPump(previous);
    ASSERT_TRUE(nested) << "the wait handled events";
    EXPECT_FALSE(fTessaro->AreLiveReadoutsOn());
    // Long enough for a worker that still ran to send another read; an unchanged count afterwards
    // means it had ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(fPeer->Script().CountWrites(read), readsAfterNested) << "the worker had ended";
    EXPECT_EQ(fTessaro->KDXStartLiveReadouts(), 1);
    // One read more than before is enough to show that a new worker runs, and that the two stops
    // left nothing behind to block it.
    EXPECT_TRUE(fPeer->WaitForWrites(read, readsAfterNested + 1, 20000)) << "the live readouts read again";
    // Stopped here, so that the traces checked next cover this last stop too and TearDown finds no
    // worker running.
    fTessaro->KDXStopLiveReadouts();
    EXPECT_EQ(traces.Text().find(L"without the device lock"), std::wstring::npos);
}
