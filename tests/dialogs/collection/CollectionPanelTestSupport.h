/*
 * Gives each test an application object, the brain, a control store and a collection record with
 * default settings, and clears the brain's sources and sensors when the test ends. The constructor
 * fills the store before a page is opened, so the control IDs listed there exist by then. Sources
 * and handlers are handed over as unique pointers, while the test keeps a raw pointer through
 * which it sets sample periods or reads the modes asked about. The destructor removes sources by
 * the IDs gathered as they were added, so a source has to be added through the fixture's helper to
 * be cleared.
 */
#pragma once
// What the tests of the data-collection dialog's mode pages share: the application with its brain,
// an in-memory dialog holding every control of the pages, sources whose sample periods, built-in
// sensor and collect-handler message the test sets, and bare sensors.

#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/OSDialogControls.h"
#include "dialogs/collection/GDataCollectFullSpectrumPanel.h"
#include "dialogs/collection/GDataCollectionDigitalPanel.h"
#include "dialogs/collection/GDataCollectionEWEPanel.h"
#include "dialogs/collection/GDataCollectionSEPanel.h"
#include "dialogs/collection/GDataCollectionTimePanel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace collection_panels_test {

// Answers the settings with a fixed message and remembers the mode it was asked about.
class MessageHandler : public GKDXCollectHandler {
public:
    MessageHandler(GKDXSource* source, std::wstring message)
        : GKDXCollectHandler(source), fMessage(std::move(message)) {}
    // The mode is logged on each call, even when the message is empty, so a test can tell a
    // handler that was not asked from one that had nothing to say.
    std::wstring CheckConfigForCollect(const GCollectionRecord& record) override {
        modes.push_back(record.m_collectionMode);
        return fMessage;
    }
    // Grows by one entry per call, so back() is the latest mode; check that it is not empty first.
    std::vector<int32_t> modes;

private:
    std::wstring fMessage;
};

// A source whose shortest and real sample periods and built-in sensor the test sets; a real
// period of 0 answers the settings' own delta t.
class PeriodSource : public GKDXSource {
public:
    PeriodSource(int32_t type, GStdObject* parent) : GKDXSource(type, parent) {}
    // The arguments are ignored: the limit is the same whatever the settings are.
    double GetShortestSamplePeriod(double, bool, bool) const override { return shortest; }
    // With a delta t of 0.1, real = 0.02 answers 0.02 and real = 0 answers 0.1, so an untouched
    // source seems to sample at just the rate asked for.
    double GetRealSamplePeriod(const GCollectionRecord& record) const override {
        return real > 0.0 ? real : record.m_deltaT;
    }
    std::wstring GetBuiltInSensorIDName() const override { return builtIn; }

    double shortest = 0.0;
    double real = 0.0;
    // Empty until a test sets it to the ID name of a sensor, such as USB_TMP.
    std::wstring builtIn;
};

// Google Test makes a new object of this class for each TEST_F, so the members carry nothing from
// one test to the next; what a test puts in the brain is taken out by the destructor.
class CollectionPanels : public ::testing::Test {
protected:
    CollectionPanels() : fDialog(OSNewDialogStore()) {
        // Messages still queued are delivered before the test adds controls or sources, so that
        // they do not arrive in the middle of it.
        DeliverAllPendingMessages();
        // The number of columns is chosen from a popup, although its caption is a text control in
        // the list further down.
        const std::vector<int32_t> popups = {
            kTimePanelModePopup, kTimePanelUnitPopup, kEWEPanelModePopup,     kEWEPanelNumColumns,
            kSEPanelModePopup,   kSEPanelTimeUnits,   kDigitalPanelModePopup, kFullSpectrumPanelModePopup};
        for (int32_t id : popups)
            OSAddControl(fDialog, id, EControlKind::kPopup);
        // Check boxes, symbol buttons and the OK button share one control kind; tests read their
        // checked and enabled states.
        const std::vector<int32_t> buttons = {kTimePanelRepeat,        kTimePanelSampleAtZero,
                                              kTimePanelContinuous,    kTimePanelOversampling,
                                              kEWEPanelAverage,        kEWEPanelSymbol1,
                                              kEWEPanelSymbol2,        kEWEPanelSymbol3,
                                              kEWEPanelSymbol4,        kEWEPanelSymbol5,
                                              kEWEPanelSymbol6,        kEWEPanelSymbol7,
                                              kEWEPanelSymbol8,        kEWEPanelSymbol9,
                                              kSEPanelUseTime,         kSEPanelNameSymbol,
                                              kSEPanelShortNameSymbol, kSEPanelUnitsSymbol,
                                              kSEPanelAverage,         kDigitalPanelEndOnStop,
                                              kDigitalPanelEndAfter,   kOKButton};
        for (int32_t id : buttons)
            OSAddControl(fDialog, id, EControlKind::kButton);
        // Fields the user types in and captions the page writes are both text controls, so tests
        // read either through the text member.
        const std::vector<int32_t> texts = {kTimePanelLength,
                                            kTimePanelLengthCaption,
                                            kTimePanelTriggerInfo,
                                            kTimePanelRate,
                                            kTimePanelRateCaption,
                                            kTimePanelDeltaT,
                                            kTimePanelDeltaTCaption,
                                            kTimePanelSampleCountCaption,
                                            kTimePanelSampleCount,
                                            kTimePanelWarning,
                                            kTimePanelTooManyNote,
                                            kEWEPanelNumColumnsCaption,
                                            kEWEPanelCol1NameCaption,
                                            kEWEPanelCol1Name,
                                            kEWEPanelCol1ShortNameCaption,
                                            kEWEPanelCol1ShortName,
                                            kEWEPanelCol1UnitsCaption,
                                            kEWEPanelCol1Units,
                                            kEWEPanelCol2NameCaption,
                                            kEWEPanelCol2Name,
                                            kEWEPanelCol2ShortNameCaption,
                                            kEWEPanelCol2ShortName,
                                            kEWEPanelCol2UnitsCaption,
                                            kEWEPanelCol2Units,
                                            kEWEPanelCol3NameCaption,
                                            kEWEPanelCol3Name,
                                            kEWEPanelCol3ShortNameCaption,
                                            kEWEPanelCol3ShortName,
                                            kEWEPanelCol3UnitsCaption,
                                            kEWEPanelCol3Units,
                                            kEWEPanelInfo,
                                            kSEPanelTimeUnitsCaption,
                                            kSEPanelNameCaption,
                                            kSEPanelName,
                                            kSEPanelShortNameCaption,
                                            kSEPanelShortName,
                                            kSEPanelUnitsCaption,
                                            kSEPanelUnits,
                                            kSEPanelInfo,
                                            kDigitalPanelNumEvents,
                                            kDigitalPanelEndCaption,
                                            kDigitalPanelEventsCaption,
                                            kDigitalPanelInfo,
                                            kFullSpectrumPanelStoreMax,
                                            kFullSpectrumPanelInfo};
        for (int32_t id : texts)
            OSAddControl(fDialog, id, EControlKind::kText);
    }
    ~CollectionPanels() override {
        // Without a brain there is nothing to clear, but the control store is still deleted below.
        if (fBrain != nullptr) {
            // A test may end with a collection still marked as running; the mark is cleared before
            // the sources go.
            fBrain->SetCollecting(false);
            for (uint32_t id : fSourceIDs)
                fBrain->RemoveSource(id);
            // Sensors are not tracked one by one as sources are, so all of them go at once.
            fBrain->DeleteAllSensors();
        }
        OSDeleteDialogStore(fDialog);
    }

    // The ID must be one the constructor added, since the looked-up pointer is dereferenced at
    // once. A page that gains a control needs its ID in one of the lists above.
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }
    // The user types the text into the control.
    void Type(int32_t id, const std::wstring& text) { OSSetControlText(fDialog, id, text); }
    // Sets the box only; where the page has a handler for it, the test calls that itself.
    void Check(int32_t id, bool on) { OSSetCheckState(fDialog, id, on); }

    PeriodSource* AddSource(int32_t type, bool live, const wchar_t* port) {
        auto made = std::make_unique<PeriodSource>(type, fBrain);
        PeriodSource* source = made.get();
        // The unique pointer has been given away by now, so after a null answer the raw pointer is
        // not touched and no ID is kept for removal.
        if (fBrain->AddSource(std::move(made)) == nullptr)
            return nullptr;
        source->SetPortName(port);
        // An offline source is still added to the brain; only its port type differs from that of a
        // live one.
        source->SetPortType(live ? 0 : -1);
        fSourceIDs.push_back(source->GetID());
        return source;
    }
    MessageHandler* AddHandler(GKDXSource* source, const std::wstring& message) {
        auto handler = std::make_unique<MessageHandler>(source, message);
        // Taken before the move, which leaves the unique pointer empty. The source owns the
        // handler from then on, so the pointer returned is good only as long as the source keeps
        // it.
        MessageHandler* kept = handler.get();
        source->KDXAddCollectHandler(std::move(handler));
        return kept;
    }
    // A bare sensor of the channel kind (analog in, digital in or digital out); each sensor takes the
    // next channel, so that the brain lists them in the order they were added.
    GKDXSensor* AddSensor(const wchar_t* idName, const wchar_t* longName, double minPeriod,
                          int32_t channelKind = kChannelKindAnalogIn, uint32_t sourceID = 0) {
        SSensorRecord record;
        record.m_IDName = idName;
        record.m_LocalName = longName;
        // The shortest time between two readings, in seconds, goes into this field: 0.05 stands
        // for a sensor that can be read 20 times a second.
        record.m_MaxDelta = minPeriod;
        record.m_ChannelKind = channelKind;
        // Every kind other than analog in gets the digital class, digital outputs included.
        record.m_ChannelClass =
            channelKind == kChannelKindAnalogIn ? kChannelClassAnalog : kChannelClassDigital;
        // The channel counter is not set back when a test deletes its sensors, so numbers keep
        // rising through the rows of a table.
        return fBrain->AddSensor(
            std::make_unique<GKDXSensor>(record, sourceID, fNextChannel++, SCalibrationRecord()));
    }

    // Also in the button list of the constructor, so that a page can switch the button off and a
    // test can see it.
    static constexpr int32_t kOKButton = 10000;

    // Declared before fBrain, so it is built before the brain is asked for and is still alive
    // while the destructor's body clears the brain.
    GApplicationBrain fApp;
    GKDXBrain* fBrain = GetKDXBrain(true);
    SPlatformDialog* fDialog;
    // Tests lean on its defaults where they set nothing, such as a length of 10 s and the sample
    // at zero being on.
    GCollectionRecord fRecord;
    std::vector<uint32_t> fSourceIDs;
    int32_t fNextChannel = 1;
};

} // namespace collection_panels_test
