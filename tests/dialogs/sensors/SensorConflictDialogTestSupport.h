/*
 * Builds real sensor conflicts from a small catalogue and lets a test answer the dialog that the
 * brain opens for them. A test creates interfaces under one-letter names, places sensors on them
 * by that letter, sets what is plugged in and then calls Reconcile. This identifies the
 * interfaces, fills fList with the conflicts and hands both to the brain, whose dialog requests
 * arrive in one scripted callback. The pick helpers change the control store and then run the
 * dialog's code, as no window does it for them. The map from letters to source IDs ties the
 * fixture's helpers together, so an interface has to be created before a sensor is put on it.
 */
#pragma once
// What the sensor conflict dialog tests share: a small catalogue with display names, live interfaces
// whose channel kinds and plugged sensors a test sets, the user's picks on the control store, and a
// fixture whose Reconcile runs the brain's reconcile command with the dialog built on its record and
// the user's part played while it is modal.
#include "dialogs/sensors/GSensorConflictDialog.h"
#include "dialogs/sensors/GSensorConflictPopups.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GSensorConflicts.h"
#include "collect/sensors/SSensorConflictDialogRecord.h"
#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "core/OSThreads.h"
#include "devices/GPortRef.h"

#include "collect/sensors/SensorMapTestSupport.h"
#include "support/CatalogueSensor.h"
#include "support/TestApplication.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace conflictdialog {

using Texts = std::vector<std::wstring>;
using Dialog = GSensorConflictDialog;

// Writes one sensor element of the catalogue. The arguments go into the XML unescaped, so they
// must not contain markup characters; only extra is meant to carry elements, and it lands just
// before the closing tag.
inline std::string SensorText(const char* idName, int base, const char* localName, const char* family,
                              const char* extra = "", const char* channel = "analog-in") {
    std::string text = std::string("<Sensor ID_Name=\"") + idName + "\" BaseID=\"" + std::to_string(base) +
                       "\" NumAutoIDs=\"1\" Type=\"Analog5V\" CHType=\"" + channel + "\"><LocalName>" +
                       localName + "</LocalName>";
    // An empty family leaves the element out altogether, which is how the pH and motion sensors
    // get none.
    if (*family != '\0')
        text += std::string("<SensorFamily>") + family + "</SensorFamily>";
    return text + extra + "</Sensor>";
}

// Temperature probes (two share a display name), a force sensor, a pH sensor without a family, a
// motion detector on digital channels, and a family that neither single-sensor interface takes.
inline std::string Catalogue() {
    const char* noSingle = "<TessaroSourceSupported>0</TessaroSourceSupported>"
                           "<ZandleSourceSupported>0</ZandleSourceSupported>";
    // TMPA and TMPC both show as Temperature, so only the ID name and the base IDs 10 and 12 tell
    // them apart.
    return SensorMapText(SensorText("TMPA", 10, "Temperature", "Temperature") +
                         SensorText("TMPB", 11, "Stainless Temperature", "Temperature") +
                         SensorText("TMPC", 12, "Temperature", "Temperature") +
                         SensorText("FRC", 20, "Force", "Force") + SensorText("PH", 23, "pH", "") +
                         SensorText("MD", 2, "Motion", "", "", "digital-in") +
                         SensorText("LUX", 30, "Light", "Light", noSingle));
}

// A live interface whose channel kinds and plugged identifying sensors the test sets; its channels
// are named "CH<n>".
class ConflictSource : public GKDXSource {
public:
    ConflictSource(GStdObject* parent, int32_t lastChannel)
        : GKDXSource(kTypeSourceKDXTessaro, parent), fLast(lastChannel) {}
    int32_t GetFirstChannel() const override { return 1; }
    int32_t GetLastChannel() const override { return fLast; }
    int32_t KDXGetChannelType(int32_t channel) const override {
        // A channel without an entry in the map reports kind 0.
        const auto found = kinds.find(channel);
        return found != kinds.end() ? found->second : 0;
    }
    std::wstring GetChannelName(int32_t channel) const override { return L"CH" + std::to_wstring(channel); }
    void AutoIDAllChannels(std::vector<SAutoIDValue>* values) override {
        // Reports one entry per channel, empty channels included, and drops what the list held
        // before. With two channels and a probe on the second, the result is channel 1 with an
        // empty name and 0, then channel 2 with the probe's name and number.
        values->clear();
        for (int32_t channel = 1; channel <= fLast; ++channel) {
            const auto found = plugged.find(channel);
            values->push_back(found != plugged.end()
                                  ? SAutoIDValue{channel, found->second.first, found->second.second}
                                  : SAutoIDValue{channel, L"", 0});
        }
    }

    // Both maps are read anew on each call, so a test can replug sensors between two
    // identifications.
    std::map<int32_t, int32_t> kinds;
    std::map<int32_t, std::pair<std::wstring, int32_t>> plugged;

private:
    int32_t fLast;
};

// Installs itself as the collect host while it lives and puts the previous one back at the end, so
// nested hosts have to end in reverse order.
class StConflictHost : public GCollectHost {
public:
    StConflictHost() : fPrevious(SetCollectHost(this)) {}
    ~StConflictHost() override { SetCollectHost(fPrevious); }
    bool IsDocumentSensorConflictEnabled() const override { return conflictsEnabled; }
    // Passed on to the brain's query; a test clears it to switch document conflicts off.
    bool conflictsEnabled = true;

private:
    GCollectHost* fPrevious;
};

inline SControlState& Control(Dialog& dialog, int32_t id) {
    SControlState* state = OSControlState(dialog.GetPlatformDialog(), id);
    // A missing control is recorded as a failure, and the spare state below lets the test run on
    // instead of following a null pointer.
    EXPECT_NE(state, nullptr) << id;
    static SControlState none;
    return state != nullptr ? *state : none;
}

inline bool Enabled(Dialog& dialog, int32_t id) {
    return Control(dialog, id).enabled;
}

inline int32_t Response(Dialog& dialog) {
    return OSDialogResponse(dialog.GetPlatformDialog());
}

// The user picks an entry of a pop-up and its handler runs.
inline void PickChannel(Dialog& dialog, int32_t index) {
    // The handler takes no argument, so the chosen index has to be in the control before it runs.
    OSSetPopupIndex(dialog.GetPlatformDialog(), Dialog::kInterfaceAndChannelPopup, index);
    dialog.OnInterfaceAndChannel();
}
inline void PickSensor(Dialog& dialog, int32_t index) {
    OSSetPopupIndex(dialog.GetPlatformDialog(), Dialog::kSensorPopup, index);
    dialog.OnSensorType();
}
inline void PickRow(Dialog& dialog, int32_t index) {
    OSSetPopupIndex(dialog.GetPlatformDialog(), Dialog::kMissingSensorsList, index);
    dialog.UpdatePopupsForSelection();
}

class SensorConflictDialogTest : public ::testing::Test {
protected:
    SensorConflictDialogTest() : fFiles(Catalogue(), std::nullopt) {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_LOCATE_SENSORS_INFO", text))
            OSInitResourceStrings();
        // Runs once the other members exist and before a test adds its first sensor, which is
        // looked up in this catalogue.
        fFiles.Load();
    }
    ~SensorConflictDialogTest() override {
        // Sensors go before the interfaces they sit on. The members are destroyed only after this
        // body, so the brain and the host are still in place here.
        fBrain.DeleteAllSensors();
        for (uint32_t id : fBrain.GetKDXSourceIDs(0))
            fBrain.RemoveSource(id);
    }

    ConflictSource* Source(char letter, int32_t lastChannel) {
        auto* source = static_cast<ConflictSource*>(
            fBrain.AddSource(std::make_unique<ConflictSource>(&fBrain, lastChannel)));
        source->SetPortRef(GPortRef(GPortRef::kPortUSB, L"usb", L"", GPortRef::kMakerVendorID, 1));
        source->SetPortName(std::wstring(1, static_cast<wchar_t>(letter)));
        // The letter is both the port name and the key for the later calls. Using a letter again
        // would make it mean the newer interface.
        fIDs[letter] = source->GetID();
        return source;
    }
    void Sensor(char letter, int32_t channel, const wchar_t* idName) {
        // at() throws when the letter has no interface yet, so Source has to be called first.
        fBrain.AddSensor(CatalogueSensor(idName, fIDs.at(letter), channel));
    }
    // "CH<n> of <the interface's description>".
    std::wstring Place(char letter, int32_t channel) const {
        const GKDXSource* source = fBrain.GetSourceByID(fIDs.at(letter));
        return L"CH" + std::to_wstring(channel) + L" of " + source->GetSourceDescription(false);
    }
    std::string Side(uint32_t id, int32_t channel) const {
        // Channel -1 stands for an absent side and gives a dash, whatever the ID. Channel 2 on
        // interface A gives A2, and an ID that no letter has gives ?2.
        if (channel == -1)
            return "-";
        for (const auto& [letter, each] : fIDs)
            if (each == id)
                return std::string(1, letter) + std::to_string(channel);
        return "?" + std::to_string(channel);
    }
    std::vector<std::string> Lines(const SSensorConflictList& list) const {
        // One line per conflict, in list order: kind, document side, live side, sensor to use. A
        // conflict of kind 1 from A1 to B2 with TMPA reads "1 A1 B2 TMPA", and without a live side
        // "1 A1 - TMPA". An empty sensor name leaves a space at the end.
        std::vector<std::string> lines;
        for (const SSensorConflict& c : list)
            lines.push_back(std::to_string(c.m_kind) + " " + Side(c.m_documentSourceID, c.m_documentChannel) +
                            " " + Side(c.m_liveSourceID, c.m_liveChannel) + " " +
                            WideToUTF8String(c.m_sensorToUse));
        return lines;
    }

    // The brain identifies the live interfaces and reconciles; the dialog it asks for is built on its
    // record and the user's part is the script, run while the dialog is modal.
    bool Reconcile(const std::function<void(Dialog&)>& script) {
        SAutoIDLists primary;
        SAutoIDLists secondary;
        fBrain.AutoIDAllSources(&primary, false, false);
        fBrain.GetFullIdentificationOfAllSources(&secondary);
        IdentifySensorConflicts(&primary, &secondary, &fList);
        // Counts the dialog runs of this call only; it stays 0 when the brain finds nothing to
        // ask.
        fRuns = 0;
        // Has to be in place before the brain reconciles, since both requests are answered during
        // that call.
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            if (name == "LXSensorConflictDlg") {
                // The dialog lives only inside this block, so the run request, which carries a
                // pointer to it, has to arrive while it exists.
                Dialog dialog(fBrain, std::any_cast<SSensorConflictDialogRecord*>(record));
                return true;
            }
            if (name == "GSensorConflictDialog::OSRunDialog") {
                ++fRuns;
                Dialog& dialog = *std::any_cast<Dialog*>(record);
                // Checked before the script runs, since the user's part may close the dialog and
                // change this state.
                EXPECT_TRUE(fBrain.IsConflictDialogShown());
                EXPECT_EQ(dialog.GetTimer().GetState(), GKRXTimer::kRunning);
                EXPECT_EQ(dialog.GetTimer().GetPeriod(), 1000);
                script(dialog);
            }
            return false;
        });
        const bool result = fBrain.ReconcileSensorConflicts(&primary, &fList);
        // The flag has to be cleared again, whether or not a dialog was shown.
        EXPECT_FALSE(fBrain.IsConflictDialogShown());
        return result;
    }

    // Destruction runs from the last member to the first: the host is restored first, then the
    // brain goes, then the application it was given as parent, and the catalogue files last.
    StSensorMapFiles fFiles;
    TestApplication fApp;
    GKDXBrain fBrain{&fApp};
    StConflictHost fHost;
    std::map<char, uint32_t> fIDs;
    SSensorConflictList fList;
    int32_t fRuns = 0;
};

} // namespace conflictdialog
