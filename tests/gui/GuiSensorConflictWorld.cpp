// The sensor conflict forms' scripted world: catalogue, interfaces, expected and plugged sensors.
#include "GuiSensorConflictWorld.h"

#include "dialogs/sensors/SensorConflictDialogTestSupport.h"

#include "collect/sensors/SSensorRecord.h"

#include <map>

namespace guiconflict {

using conflictdialog::Catalogue;
using conflictdialog::ConflictSource;
using conflictdialog::StConflictHost;

// The state behind the world. The two maps share their letters as keys, and the list keeps the
// outcome of the last Reconcile() for Decisions() to read.
struct SensorConflictWorld::SImpl {
    explicit SImpl(GKDXBrain& b) : files(Catalogue(), std::nullopt), brain(b) {
        std::wstring text;
        // One known key serves as a probe: the resource strings are loaded only if it cannot be
        // found.
        if (!FindStringByKey(L"IDSX_LOCATE_SENSORS_INFO", text))
            OSInitResourceStrings();
        files.Load();
    }
    // Turns a source ID and channel back into a test's notation: interface A with channel 2 gives
    // "A2". Channel -1 gives "-", and an ID that belongs to no letter gives "?2".
    std::string Side(uint32_t id, int32_t channel) const {
        if (channel == -1)
            return "-";
        for (const auto& [letter, each] : ids)
            if (each == id)
                return std::string(1, letter) + std::to_string(channel);
        return "?" + std::to_string(channel);
    }

    StSensorMapFiles files;
    GKDXBrain& brain;
    StConflictHost host;
    std::map<char, uint32_t> ids;
    // Not owned: the brain took the sources over in AddInterface().
    std::map<char, ConflictSource*> sources;
    SSensorConflictList list;
};

SensorConflictWorld::SensorConflictWorld(GKDXBrain& brain) : fImpl(std::make_unique<SImpl>(brain)) {}

// The brain outlives the world, so what was added is taken out again, the sensors before the
// sources they sit on.
SensorConflictWorld::~SensorConflictWorld() {
    fImpl->brain.DeleteAllSensors();
    for (const auto& [letter, id] : fImpl->ids)
        fImpl->brain.RemoveSource(id);
}

// Use each letter once. A second call would replace both map entries, and the destructor would
// then remove just the newer source.
void SensorConflictWorld::AddInterface(char letter, int32_t lastChannel) {
    auto* source = static_cast<ConflictSource*>(
        fImpl->brain.AddSource(std::make_unique<ConflictSource>(&fImpl->brain, lastChannel)));
    source->SetPortRef(GPortRef(GPortRef::kPortUSB, L"usb", L"", GPortRef::kMakerVendorID, 1));
    source->SetPortName(std::wstring(1, static_cast<wchar_t>(letter)));
    fImpl->ids[letter] = source->GetID();
    fImpl->sources[letter] = source;
}

// The interface must have been added before: at() throws for an unknown letter, here and in Plug()
// and Place().
void SensorConflictWorld::ExpectSensor(char letter, int32_t channel, const wchar_t* idName) {
    fImpl->brain.AddSensor(CatalogueSensor(idName, fImpl->ids.at(letter), channel));
}

// Replaces what was scripted for that channel. It tells the brain nothing, so it can be called
// while a form is open.
void SensorConflictWorld::Plug(char letter, int32_t channel, const wchar_t* idName, int32_t autoID) {
    fImpl->sources.at(letter)->plugged[channel] = {idName, autoID};
}

// Both identifications come first, because the conflicts are worked out from their two lists. The
// list filled from them is then handed to the command, which leaves its decisions in it.
bool SensorConflictWorld::Reconcile() {
    SAutoIDLists primary;
    SAutoIDLists secondary;
    fImpl->brain.AutoIDAllSources(&primary, false, false);
    fImpl->brain.GetFullIdentificationOfAllSources(&secondary);
    IdentifySensorConflicts(&primary, &secondary, &fImpl->list);
    return fImpl->brain.ReconcileSensorConflicts(&primary, &fImpl->list);
}

std::vector<std::string> SensorConflictWorld::Decisions() const {
    std::vector<std::string> lines;
    for (const SSensorConflict& c : fImpl->list)
        lines.push_back(
            std::to_string(c.m_kind) + " " + fImpl->Side(c.m_documentSourceID, c.m_documentChannel) + " " +
            fImpl->Side(c.m_liveSourceID, c.m_liveChannel) + " " + WideToUTF8String(c.m_sensorToUse));
    return lines;
}

std::wstring SensorConflictWorld::Place(char letter, int32_t channel) const {
    const GKDXSource* source = fImpl->brain.GetSourceByID(fImpl->ids.at(letter));
    return L"CH" + std::to_wstring(channel) + L" of " + source->GetSourceDescription(false);
}

// The dialog handler is installed before the logic is constructed, since creating and destroying
// that object is all that happens afterwards. Its false is the answer to each dialog, and the
// record stays as constructed.
void SensorConflictWorld::WithConflictLogic(GKDXBrain& brain,
                                            const std::function<void(GSensorConflictDialog&)>& action) {
    StConflictHost host;
    SSensorConflictDialogRecord record;
    StScriptDialogs dialogs([&](const std::string& name, std::any given) {
        if (name == "GSensorConflictDialog::OSRunDialog")
            action(*std::any_cast<GSensorConflictDialog*>(given));
        return false;
    });
    GSensorConflictDialog logic(brain, &record);
}

void MakeMotionDetectorWithOffset(GKDXSensor& sensor) {
    // A copy: the changes count only once SetSensorRecord() puts it back, with the other fields as
    // they were.
    SSensorRecord record = sensor.GetSensorRecord();
    record.m_IDName = L"MD";
    record.m_UserOffsetSupported = true;
    sensor.SetSensorRecord(record);
}

} // namespace guiconflict
