// The balance source's talk with the balance: the connection test, reading and parsing the printed
// lines, the tare and the unit change.
#include "collect/balance/GKDXOhausScoutProSource.h"

#include "collect/balance/GKDXCollectHandlerOhausScoutPro.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/framework/GOffThreadExchange.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/OSThreads.h"
#include "devices/GDeviceIO.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <locale>
#include <sstream>

namespace {

const char* const kSourceFile = "GKDXOhausScoutProSource_Balance";
const char* const kRefused = "ES\r\n";
const char* const kAcknowledged = "OK!\r\n";
constexpr int32_t kVersionWaitMS = 1000;
constexpr int32_t kCommandWaitMS = 10;
constexpr int32_t kRetryWaitMS = 300;
constexpr int32_t kPrintWaitMS = 100;
constexpr int32_t kSettleWaitMS = 200;
// Model 0 prints its number within the first 12 characters of a line longer than 11.
constexpr size_t kShortestReadingLine = 12;
constexpr size_t kReadingField = 12;
// Acknowledgements passed over in one read: a balance that only acknowledges never holds the worker.
constexpr int32_t kMaxAcknowledgements = 32;
// The unit tries, whatever the resource says.
constexpr double kDefaultUnitTries = 8.0;
constexpr double kMostUnitTries = 64.0;

// The number at the start of the text (leading blanks passed over), in the classic locale.
bool ReadLeadingNumber(const std::string& text, double* value) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double number = 0.0;
    in >> number;
    if (in.fail())
        return false;
    *value = number;
    return std::isfinite(number);
}

// The line without its CR LF.
std::string WithoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}

} // namespace

// ---- Connection test.

int32_t GKDXOhausScoutProSource::KDXTestConnection() {
    GDeviceIO* device = GetDeviceIO();
    if (device == nullptr)
        return -1;
    if (!device->IsOpen() && (device->Open(GetPortRef()) != 0 || !device->IsOpen()))
        return -1;
    device->ClearIO();
    fSensorIDName = kSensorIDBalance;
    fUnitsShown.clear();

    AskVersion("V\r\n");
    // Whether the balance answered at all, were it a refusal.
    const bool answered = HeardBytes() > 0;
    if (ReadVersionAnswer())
        return 0;
    AskVersion("PV\r\n");
    if (ReadVersionAnswer())
        return 0;
    // Another device's question sent down this line (a probe of USB-serial adapters, a connection
    // test on the wrong port) may end in no CR LF: the balance takes it as the start of a command,
    // the version request as that command's end, and refuses the whole. A balance that answered is
    // asked once more, its line clean by now.
    if (answered) {
        AskVersion("V\r\n");
        if (ReadVersionAnswer())
            return 0;
    }
    return -1;
}

bool GKDXOhausScoutProSource::ReadVersionAnswer() {
    std::string line;
    if (!ReadScaleLine(&line))
        return false;
    // Either model's version line is taken, whichever request it answers: an answer late for the
    // request before may come in place of the answer to this one.
    const std::string scoutPro = WideToUTF8String(GetStringByKey(L"IDSX_OHAUS_SCOUT_PRO_VERSION"));
    const std::string adventurer = WideToUTF8String(GetStringByKey(L"IDSX_OHAUS_ADVENTURER_PRO_VERSION"));
    double number = -1.0;
    if (!scoutPro.empty() && line.find(scoutPro) != std::string::npos) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos || !ReadLeadingNumber(line.substr(colon + 1), &number))
            number = -1.0;
        fModel = kModelScoutPro;
    } else if (!adventurer.empty() && line.compare(0, adventurer.size(), adventurer) == 0) {
        const size_t dash = line.find('-');
        if (dash == std::string::npos || !ReadLeadingNumber(line.substr(dash + 1), &number))
            number = -1.0;
        fModel = kModelAdventurerPro;
    } else {
        return false;
    }
    // A line that names the model but no version still answers: its version is 0.
    SetVersion(number >= 0.0 ? number : 0.0);
    SetVersion(GetVersionNumber(), UTF8ToWideString(WithoutLineEnd(line)));
    return true;
}

void GKDXOhausScoutProSource::AskVersion(const std::string& command) {
    SendCommand(command, 0);
    // The answer is read once its first byte came (the line's rest follows within the read's wait
    // for each byte), or once the balance had its time: its pauses, and by the clock, since on a busy
    // machine each pause lasts longer than asked and the pauses alone would wait past a slow balance's
    // answer to the request after.
    const uint32_t asked = OSGetTickCountMS();
    for (int32_t waited = 0; waited < kVersionWaitMS && HeardBytes() == 0 &&
                             OSGetTickCountMS() - asked < static_cast<uint32_t>(kVersionWaitMS);
         waited += kCommandWaitMS)
        Pause(kCommandWaitMS);
}

int32_t GKDXOhausScoutProSource::KDXPollConnection() {
    GDeviceIO* device = GetDeviceIO();
    if (device == nullptr || !device->IsOpen() || IsTroubleReported())
        return -1;
    const int32_t waiting = HeardBytes();
    if (waiting < 0)
        return -1;
    // Whatever the balance sent answers the question; it is of no use beyond that.
    if (waiting > 0)
        device->ClearIO();
    return fPoll.Look(waiting > 0, [this] { return KDXCommandToInterface(GetVersionCommand(), 0) == 0; });
}

int32_t GKDXOhausScoutProSource::WatchIdleConnection() {
    GIdleWatch::SLook look;
    look.silentMS = kSilentMS;
    look.listen = [this] {
        const int32_t waiting = HeardBytes();
        if (waiting > 0)
            if (GDeviceIO* device = GetDeviceIO())
                device->ClearIO();
        return waiting;
    };
    look.ask = [this] { return KDXCommandToInterface(GetVersionCommand(), 0) == 0; };
    look.name = L"The balance";
    return fIdleWatch.Look(GetCollectHandler(0), look);
}

// ---- Silence.

int32_t GKDXOhausScoutProSource::HeardBytes() {
    const int32_t waiting = KDXBytesAvailableFromInterface();
    if (waiting > 0)
        fIdleWatch.Heard();
    return waiting;
}

// ---- Commands.

std::string GKDXOhausScoutProSource::GetVersionCommand() const {
    return fModel == kModelAdventurerPro ? "PV\r\n" : "V\r\n";
}

std::string GKDXOhausScoutProSource::GetTareCommand() const {
    return fModel == kModelAdventurerPro ? "Z\r\n" : "T\r\n";
}

std::string GKDXOhausScoutProSource::GetUnitCommand(int32_t attempt) const {
    if (fModel == kModelAdventurerPro)
        return "U\r\n";
    return std::to_string(attempt) + "M\r\n";
}

// ---- Lines.

bool GKDXOhausScoutProSource::ReadScaleLine(std::string* line) {
    if (!Assert(line != nullptr, kSourceFile, "ReadScaleLine", __LINE__, L""))
        return false;
    for (int32_t acknowledged = 0; acknowledged <= kMaxAcknowledgements; ++acknowledged) {
        line->clear();
        if (HeardBytes() <= 0)
            return false;
        uint8_t buffer[kMaxLineBytes];
        int32_t count = 0;
        const int32_t result =
            KDXRawBytesToDelimeterFromInterface(buffer, '\n', &count, kMaxLineBytes, kLineTimeoutMS);
        if (result < 0 || count <= 0)
            return false;
        // Half a line (the balance stopped before its end) or a piece of one longer than any the
        // balance prints is no reading: what follows it on the line is dropped before the next command.
        if (buffer[count - 1] != '\n') {
            Trace(L"The balance sent a line without its end, or one longer than any; passed over",
                  kSourceFile, "ReadScaleLine", __LINE__);
            return false;
        }
        line->assign(reinterpret_cast<const char*>(buffer), static_cast<size_t>(count));
        if (*line == kRefused)
            return false;
        if (*line != kAcknowledged)
            return true;
    }
    Trace(L"The balance sends nothing but acknowledgements", kSourceFile, "ReadScaleLine", __LINE__);
    line->clear();
    return false;
}

bool GKDXOhausScoutProSource::ParseScaleReading(const std::string& line, double* value) const {
    return ParseScaleReading(fModel, line, value);
}

bool GKDXOhausScoutProSource::ParseScaleReading(uint8_t model, const std::string& line, double* value) {
    if (value == nullptr)
        return false;
    double number = 0.0;
    bool read = false;
    if (model == kModelAdventurerPro)
        read = ReadLeadingNumber(line, &number);
    else if (line.size() >= kShortestReadingLine)
        read = ReadLeadingNumber(line.substr(0, kReadingField), &number);
    // A reading is a finite number, however long the line.
    if (read)
        *value = number;
    return read;
}

bool GKDXOhausScoutProSource::ParseDecimalPlacesAndUnits(const std::string& line, int32_t* places,
                                                         std::string* units) {
    if (places == nullptr || units == nullptr)
        return false;
    *places = 0;
    if (line.empty())
        return false;
    const size_t point = line.find('.');
    size_t end = point == std::string::npos ? 0 : point + 1;
    const size_t first = end;
    while (end < line.size() && IsDigit(line[end]))
        ++end;
    *places = static_cast<int32_t>(end - first);
    if (line.size() - end < 2)
        return true;
    // The character after the number, then the blanks before the unit.
    size_t start = end + 1;
    while (start < line.size() && line[start] == ' ')
        ++start;
    size_t stop = start;
    while (stop < line.size() && IsLowerLetter(line[stop]))
        ++stop;
    if (stop > start)
        *units = line.substr(start, stop - start);
    return true;
}

bool GKDXOhausScoutProSource::GetScaleDecimalPlacesAndUnits(int32_t* places, std::string* units) {
    if (places == nullptr || units == nullptr)
        return false;
    *places = 0;
    SendCommand("P\r\n", kPrintWaitMS);
    Pause(kSettleWaitMS);
    std::string line;
    return ReadScaleLine(&line) && ParseDecimalPlacesAndUnits(line, places, units);
}

// ---- Readings.

bool GKDXOhausScoutProSource::QueryForLiveData(int32_t /*channel*/, double* value) {
    if (value == nullptr)
        return false;
    *value = 0.0;
    auto* handler = dynamic_cast<GKDXCollectHandlerOhausScoutPro*>(GetCollectHandler(0));
    if (handler == nullptr)
        return false;
    // A balance slow to answer answers the print of a reading before: its line is this reading's, one
    // reading late. A new print would drop it, or take it for its own answer.
    const bool late = IsPrintAnswerDue();
    if (!late)
        AskPrint(kCommandWaitMS);
    double reading = 0.0;
    double second = 0.0;
    bool answered = false;
    auto readLine = [&] {
        answered = answered || HeardBytes() > 0;
        return handler->GetScaleData(&reading, &second);
    };
    bool read = readLine();
    if (!read) {
        Pause(kRetryWaitMS);
        read = readLine();
    }
    if (answered)
        fPrintAwaited = false;
    if (!read)
        return false;
    *value = reading;
    return true;
}

void GKDXOhausScoutProSource::AskPrint(int32_t waitMS) {
    SendCommand("P\r\n", 0);
    fPrintAskedMS = OSGetTickCountMS();
    fPrintAwaited = true;
    MarkAsked();
    Pause(waitMS);
}

bool GKDXOhausScoutProSource::IsPrintAnswerDue() {
    if (!fPrintAwaited)
        return false;
    // Unsigned: the clock may wrap meanwhile.
    return static_cast<uint32_t>(OSGetTickCountMS() - fPrintAskedMS) < static_cast<uint32_t>(kPollAnswerMS) ||
           HeardBytes() > 0;
}

// ---- Tare and units.

void GKDXOhausScoutProSource::KDXZeroSensor(int32_t /*channel*/) {
    StStopKDXActivity stopped;
    SendCommand(GetTareCommand(), kCommandWaitMS);
}

void GKDXOhausScoutProSource::CalibrationChanged(GKDXSensor* sensor) {
    if (sensor == nullptr || GetPortType() == GPortRef::kPortOffline)
        return;
    int32_t places = 0;
    std::string units;
    bool read = false;
    const std::string wanted = WideToUTF8String(sensor->GetUnits());
    // A balance that printed the unit last is not asked again: another device's set-up brings every
    // sensor's calibration back, and the balance's exchange would wait with a window of its own.
    if (!fUnitsShown.empty() && fUnitsShown == wanted) {
        if (GKDXDataCalibration* calibration = sensor->GetCalibrationObject())
            calibration->SetNumPlaces(fPlacesShown);
        return;
    }
    // Read afresh each time: the setting may change while the program runs.
    double most = StringToDouble(GetStringByKey(L"IDSX_OHAUS_MAX_NUM_UNITS"));
    if (!std::isfinite(most) || most < 0.0 || most > kMostUnitTries)
        most = kDefaultUnitTries;
    const int32_t tries = static_cast<int32_t>(most);
    // The live readouts' worker asks the balance for readings too: it stands still meanwhile.
    StStopKDXActivity stopped;
    // Each step waits for the balance to print, a second or more in all: the steps run off the GUI
    // thread, which goes on meanwhile.
    bool answered = false;
    auto step = [&] {
        read = GetScaleDecimalPlacesAndUnits(&places, &units);
        answered = read;
        // A balance that gives no answer is not stepped through its units: its loss is told as such.
        if (!answered)
            return 0;
        Pause(kSettleWaitMS);
        for (int32_t attempt = 0; units != wanted && attempt < tries; ++attempt) {
            SendCommand(GetUnitCommand(attempt), kCommandWaitMS);
            Pause(kSettleWaitMS);
            read = GetScaleDecimalPlacesAndUnits(&places, &units);
            Pause(kSettleWaitMS);
        }
        return 0;
    };
    GOffThreadExchange::Run(step, GetPortRef().GetDisplayName(),
                            (tries + 1) * (kPrintWaitMS + 3 * kSettleWaitMS + kLineTimeoutMS));
    // Reaching the unit on the last try is no failure: only a unit still not shown is reported.
    if (answered && units != wanted)
        MessageBox(GetStringByKey(L"IDSX_OHAUS_UNIT_NOT_FOUND_MESSAGE"));
    // Places are taken only from a line the balance printed, never from a failed read.
    fUnitsShown = read ? units : std::string();
    fPlacesShown = places;
    if (read)
        if (GKDXDataCalibration* calibration = sensor->GetCalibrationObject())
            calibration->SetNumPlaces(places);
}
