// The smart-sensor write and drop-counter calibration windows under Xvfb, run through their
// launchers: which choices a sensor's page count leaves open, what OK and closing keep, the write
// window opened over the calibration window by its Write; the typed rate at opening, a live count
// over a stand-in drop counter through the brain's calibrate command, no timer after Cancel.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/sensors/LXBurnSmartSensorDlg.h"
#include "Linux/gtk/dialogs/sensors/LXCalibrateDlg.h"
#include "Linux/gtk/dialogs/sensors/LXCalibrateDropCounterDlg.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SDropCounterCalibration.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "core/OSThreads.h"
#include "devices/GPortRef.h"
#include "dialogs/sensors/GBurnSmartSensorDlg.h"
#include "dialogs/sensors/GCalibrateDropCounterDlg.h"
#include "dialogs/sensors/GCalibrateStoragePanel.h"
#include "dialogs/sensors/SBurnSmartSensorRecord.h"

#include "DropCounterSource.h"
#include "LiveReadoutSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

std::string Text(LXDialog& dialog, int32_t id) {
    Gtk::Widget* widget = dialog.GetControlWidget(id);
    if (auto* entry = dynamic_cast<Gtk::Entry*>(widget))
        return entry->get_text();
    if (auto* label = dynamic_cast<Gtk::Label*>(widget))
        return label->get_text();
    return "?";
}

bool Active(LXDialog& dialog, int32_t id) {
    return ControlAs<Gtk::ToggleButton>(dialog, id)->get_active();
}

std::string Resource(const wchar_t* key) {
    return WideToUTF8String(GetStringByKey(key));
}

// Lets GTK lay out what the logic wrote, then saves the screen.
void Shoot(const std::string& name) {
    RunMainLoopFor(100);
    SaveScreenShot(name);
}

class SensorToolsTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
    }
    void TearDown() override { SetDialogResponder(previous); }

    std::unique_ptr<LXMainWindow> window;
    DialogResponder previous;
};

// ---- The smart-sensor write window.

using B = GBurnSmartSensorDlg;

SBurnSmartSensorRecord SensorPages(int32_t count) {
    SBurnSmartSensorRecord record;
    record.m_pageName = L"Today";
    record.m_pageCount = count;
    record.m_pageToWrite = count;
    record.m_defaultPage = 0;
    record.m_previousDefault = 0;
    const wchar_t* names[] = {L"Factory", L"Lab A", L"Lab B"};
    for (int32_t i = 0; i < count; ++i)
        record.m_pageNames.push_back(names[i]);
    return record;
}

// What the memory's page count leaves open at opening, and what OK writes into the record.
TEST_F(SensorToolsTest, TheSensorsPageCountDecidesWhereTheCalibrationCanGo) {
    const struct {
        int32_t pages;
        bool newSensitive, replaceSensitive, newOn, replaceOn, replaceListSensitive;
        int32_t replaceRows, defaultRows;
        int32_t pageToWrite, pageCount;
    } cases[] = {
        // A full memory can only replace one of pages 1 and 2: the proposal past them takes the last.
        {3, false, true, false, true, true, 2, 3, 2, 3},
        // One page (never replaced): only a new page.
        {1, true, false, true, false, false, 0, 2, 1, 2},
        // Two pages: both open, the new page proposed.
        {2, true, true, true, false, false, 1, 3, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        StRecordAssertions assertions;
        SBurnSmartSensorRecord record = SensorPages(c.pages);
        bool opened = false;
        WhenShown<LXBurnSmartSensorDlg>([&](LXBurnSmartSensorDlg& dialog) {
            opened = true;
            EXPECT_EQ(Sensitive(dialog, B::kNewPage), c.newSensitive);
            EXPECT_EQ(Sensitive(dialog, B::kReplacePage), c.replaceSensitive);
            EXPECT_EQ(Active(dialog, B::kNewPage), c.newOn);
            EXPECT_EQ(Active(dialog, B::kReplacePage), c.replaceOn);
            EXPECT_EQ(Sensitive(dialog, B::kReplacePopup), c.replaceListSensitive);
            auto* replace = ControlAs<Gtk::ComboBoxText>(dialog, B::kReplacePopup);
            auto* byDefault = ControlAs<Gtk::ComboBoxText>(dialog, B::kDefaultPopup);
            EXPECT_EQ(replace->get_model()->children().size(), static_cast<size_t>(c.replaceRows));
            EXPECT_EQ(byDefault->get_model()->children().size(), static_cast<size_t>(c.defaultRows));
            EXPECT_EQ(Text(dialog, B::kWarning), Resource(L"IDSX_SENSOR_BURN_WARNING"));
            if (c.newSensitive)
                EXPECT_NE(Text(dialog, B::kNewPage), "Add it as a new page") << "the logic names the page";
            Shoot("burn-sensor-" + std::to_string(c.pages) + "-pages");
            Click(dialog, LXDialog::kOKButtonID);
        });
        EXPECT_TRUE(OSBurnSmartSensorDialog(record));
        EXPECT_TRUE(opened);
        EXPECT_EQ(record.m_pageToWrite, c.pageToWrite);
        EXPECT_EQ(record.m_pageCount, c.pageCount);
        EXPECT_TRUE(assertions.Failures().empty());
    }
}

// The user's clicks: replacing a page, picking the default, and the radio group cleared on request.
TEST_F(SensorToolsTest, ReplacingAPageAndChoosingTheDefaultReachTheRecord) {
    SBurnSmartSensorRecord record = SensorPages(3);
    record.m_pageCount = 3;
    bool bothOff = false;
    int32_t defaultRow = -1;
    std::vector<int32_t> proposedDefaults;
    WhenShown<LXBurnSmartSensorDlg>([&](LXBurnSmartSensorDlg& dialog) {
        auto* replace = ControlAs<Gtk::ComboBoxText>(dialog, B::kReplacePopup);
        auto* byDefault = ControlAs<Gtk::ComboBoxText>(dialog, B::kDefaultPopup);
        dialog.SetDummyRadioButton(B::kReplacePage);
        bothOff = !Active(dialog, B::kNewPage) && !Active(dialog, B::kReplacePage);
        // Choosing to replace proposes the replaced page (page 2) as the default, and so does
        // choosing another page to replace (page 1).
        Click(dialog, B::kReplacePage);
        proposedDefaults.push_back(byDefault->get_active_row_number());
        replace->set_active(0);
        proposedDefaults.push_back(byDefault->get_active_row_number());
        // The default list rebuilds itself keeping the row the user chose.
        byDefault->set_active(2);
        defaultRow = byDefault->get_active_row_number();
        Click(dialog, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(OSBurnSmartSensorDialog(record));
    EXPECT_TRUE(bothOff);
    EXPECT_EQ(proposedDefaults, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(defaultRow, 2);
    EXPECT_EQ(record.m_pageToWrite, 1);
    EXPECT_EQ(record.m_defaultPage, 2);
    EXPECT_EQ(record.m_pageCount, 3);
}

// Cancel and closing the window keep the record as it was; Help shows its page and stays open.
TEST_F(SensorToolsTest, ClosingTheWriteWindowChangesNothing) {
    std::vector<std::wstring> opened;
    HelpPageOpener previousOpener =
        SetHelpPageOpener([&opened](const std::wstring& path) { opened.push_back(path); });
    const std::function<void(LXBurnSmartSensorDlg&)> ends[] = {
        [](LXBurnSmartSensorDlg& d) { d.response(Gtk::RESPONSE_DELETE_EVENT); },
        [](LXBurnSmartSensorDlg& d) { Click(d, LXDialog::kCancelButtonID); },
    };
    for (const auto& end : ends) {
        SBurnSmartSensorRecord record = SensorPages(2);
        bool stayedOpen = false;
        WhenShown<LXBurnSmartSensorDlg>([&](LXBurnSmartSensorDlg& dialog) {
            Click(dialog, B::kReplacePage);
            ControlAs<Gtk::ComboBoxText>(dialog, B::kDefaultPopup)->set_active(1);
            Click(dialog, LXDialog::kHelpButtonID);
            stayedOpen = dialog.get_visible();
            end(dialog);
        });
        EXPECT_FALSE(OSBurnSmartSensorDialog(record));
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(record.m_pageToWrite, 2);
        EXPECT_EQ(record.m_pageCount, 2);
        EXPECT_EQ(record.m_defaultPage, 0);
    }
    SetHelpPageOpener(previousOpener);
    EXPECT_EQ(OSLastHelpTopic(), B::kHelpPage);
    EXPECT_EQ(opened.size(), 2u);
}

// A smart sensor's memory for the calibration window's Write: read from a fixture, written to a list.
class MemorySource : public LiveReadoutSource {
public:
    using LiveReadoutSource::LiveReadoutSource;
    int32_t KDXReadSensorDDSMemoryBlock(int32_t, DDSRecord& bytes, int32_t) override {
        bytes = memory;
        return 0;
    }
    int32_t KDXWriteSensorDDSMemoryBlock(int32_t, const DDSRecord& bytes, GProgressMonitor*,
                                         int32_t) override {
        written.push_back(bytes);
        return 0;
    }
    bool QueryChannelForID(int32_t, int32_t* autoID) override {
        *autoID = memory[1];
        return memory[1] != 0;
    }
    DDSRecord memory{};
    std::vector<DDSRecord> written;
};

// A memory record from a fixture of hexadecimal bytes ('#' starts a comment line).
DDSRecord ReadMemoryFixture(const std::string& name) {
    std::istringstream text(ReadTestFile(FixturePath("sensors/dds/" + name)));
    DDSRecord record{};
    size_t count = 0;
    std::string line;
    while (std::getline(text, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream bytes(line);
        unsigned value = 0;
        while (bytes >> std::hex >> value && count < record.size())
            record[count++] = static_cast<uint8_t>(value);
    }
    EXPECT_EQ(count, record.size()) << name;
    return record;
}

class NestedWriteTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        OpenPageWindow();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        brain->FindOrCreateLatestDataSet();
    }
    void TearDown() override {
        if (brain != nullptr)
            brain->DeleteAllSensors();
        SetDialogResponder(previous);
        ClosePageWindow();
    }
    DialogResponder previous;
    GKDXBrain* brain = nullptr;
};

// The calibration window's Write opens the write window over itself; closing that one writes
// nothing and marks nothing written, its OK marks the calibration for writing at the outer OK.
TEST_F(NestedWriteTest, WriteOpensTheWindowOverTheCalibration) {
    auto* smart = static_cast<MemorySource*>(brain->AddSource(std::make_unique<MemorySource>(brain)));
    smart->memory = ReadMemoryFixture("ph-two-pages.hex");
    ASSERT_TRUE(brain->ConnectSensorToChannel(smart->GetID(), 1, L"PH", 0, false));
    GKDXSensor* sensor = brain->GetSensorForChannelIndex(smart->GetID(), 1);
    ASSERT_NE(sensor, nullptr);
    sensor->SetReportedAutoID(smart->memory[1]);
    ASSERT_EQ(sensor->ReadDDSMemory(true), 0);
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "OK" : "closed");
        StScriptMessageBoxes boxes;
        std::vector<bool> nested;
        bool warned = !confirm;
        WhenShown<LXCalibrateDlg>([&](LXCalibrateDlg& calibration) {
            WhenShown<LXBurnSmartSensorDlg>([&](LXBurnSmartSensorDlg& dialog) {
                nested = {Sensitive(dialog, B::kNewPage), Sensitive(dialog, B::kReplacePage),
                          Active(dialog, B::kNewPage)};
                if (confirm) {
                    Shoot("burn-sensor-nested");
                    Click(dialog, LXDialog::kOKButtonID);
                } else {
                    dialog.response(Gtk::RESPONSE_DELETE_EVENT);
                }
            });
            Click(calibration, GCalibrateStoragePanel::kWriteCalibration);
            warned = calibration.GetControlWidget(GCalibrateStoragePanel::kDoneWarning)->get_visible();
            Click(calibration, LXDialog::kCancelButtonID);
        });
        SourceChannel place{smart->GetID(), 1};
        brain->Message(kMsgKDXCalibrateSensorMode3, &place);
        EXPECT_EQ(nested, (std::vector<bool>{true, true, true}));
        EXPECT_EQ(warned, confirm);
        EXPECT_TRUE(smart->written.empty()) << "nothing reaches the sensor without the calibration's OK";
    }
}

// ---- The drop-counter calibration.

using D = GCalibrateDropCounterDlg;

// The rate the sensor had decides whether OK is open at once; typing follows the same rule. Without
// a connected source the automatic mode stays closed.
TEST_F(SensorToolsTest, TheDropCounterOpensOnTheSensorsRate) {
    const struct {
        const char* name;
        double rate;
        bool ok;
        const char* shown;
    } cases[] = {
        {"20", 20.0, true, "20.00"},
        {"0", 0.0, false, "0.00"},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), false, nullptr},
        {"negative", -4.0, false, "-4.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StRecordAssertions assertions;
        SDropCounterCalibration record;
        record.m_dropsPerUnitVolume = c.rate;
        bool okAtOpening = !c.ok;
        std::string shown;
        bool automaticSensitive = true;
        bool okAfterTyping = false;
        bool okAfterWord = true;
        WhenShown<LXCalibrateDropCounterDlg>([&](LXCalibrateDropCounterDlg& dialog) {
            okAtOpening = Sensitive(dialog, LXDialog::kOKButtonID);
            shown = Text(dialog, D::kDropsPerML);
            automaticSensitive = Sensitive(dialog, D::kAutomatic);
            EXPECT_TRUE(Active(dialog, D::kManual));
            auto* entry = ControlAs<Gtk::Entry>(dialog, D::kDropsPerML);
            entry->set_text("abc");
            okAfterWord = Sensitive(dialog, LXDialog::kOKButtonID);
            entry->set_text("18.5");
            okAfterTyping = Sensitive(dialog, LXDialog::kOKButtonID);
            Click(dialog, LXDialog::kCancelButtonID);
        });
        EXPECT_FALSE(OSCalibrateDropCounterDialog(record));
        EXPECT_EQ(okAtOpening, c.ok);
        if (c.shown != nullptr)
            EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(automaticSensitive);
        EXPECT_FALSE(okAfterWord);
        EXPECT_TRUE(okAfterTyping);
        EXPECT_TRUE(std::isnan(c.rate) ? std::isnan(record.m_dropsPerUnitVolume)
                                       : record.m_dropsPerUnitVolume == c.rate)
            << "Cancel keeps the rate";
        EXPECT_TRUE(assertions.Failures().empty());
    }
}

// A drop counter on a stand-in source, calibrated through the brain's calibrate command.
class DropCounterWindowTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        OpenPageWindow();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        source =
            static_cast<DropCounterSource*>(brain->AddSource(std::make_unique<DropCounterSource>(brain)));
        source->SetPortRef(GPortRef(GPortRef::kPortUSB, L"usb", L"usb", GPortRef::kMakerVendorID, 5));
        ASSERT_TRUE(brain->ConnectSensorToChannel(source->GetID(), 3, L"KDC", 0, false));
        sensor = brain->GetSensorForChannelIndex(source->GetID(), 3);
        ASSERT_NE(sensor, nullptr);
        brain->GetCollectionRecord().m_collectionMode = GCollectionRecord::kModeTime;
    }
    void TearDown() override {
        if (brain != nullptr) {
            brain->StopDropCounterCalibration();
            brain->DeleteAllSensors();
        }
        SetDialogResponder(previous);
        ClosePageWindow();
    }
    void Calibrate() {
        SourceChannel channel{source->GetID(), 3};
        brain->Message(kMsgKDXCalibrateSensor, &channel);
    }
    // One tick of the logic's timer, as the main loop would send it.
    static void Tick(LXCalibrateDropCounterDlg& dialog) {
        const GKRXTimer& timer = dialog.GetLogicObject().GetTimer();
        timer.GetTarget()->Message(timer.GetMessage(), nullptr);
    }
    double DropsPerVolume() const { return sensor->GetCalibrationCoefficients().at(1); }

    DialogResponder previous;
    GKDXBrain* brain = nullptr;
    DropCounterSource* source = nullptr;
    GKDXSensor* sensor = nullptr;
};

// Three drops a tick for ten ticks through 1.5 mL: 20 drops per millilitre shown and stored.
TEST_F(DropCounterWindowTest, ThirtyDropsThroughOneAndAHalfMillilitresCalibrateTwenty) {
    StRecordAssertions assertions;
    std::string drops;
    std::string rate;
    bool okBeforeStart = true;
    bool okWithoutVolume = true;
    bool okAtEnd = false;
    bool timerRan = false;
    WhenShown<LXCalibrateDropCounterDlg>([&](LXCalibrateDropCounterDlg& dialog) {
        ASSERT_TRUE(Sensitive(dialog, D::kAutomatic));
        Click(dialog, D::kAutomatic);
        EXPECT_TRUE(Active(dialog, D::kAutomatic));
        EXPECT_FALSE(Active(dialog, D::kManual));
        EXPECT_FALSE(Sensitive(dialog, D::kDropsPerML));
        EXPECT_TRUE(Sensitive(dialog, D::kStart));
        EXPECT_NE(dialog.GetLogicObject().GetTimer().GetState(), GKRXTimer::kRunning);
        okBeforeStart = Sensitive(dialog, LXDialog::kOKButtonID);
        Click(dialog, D::kStart);
        timerRan = dialog.GetLogicObject().GetTimer().GetState() == GKRXTimer::kRunning;
        EXPECT_FALSE(Sensitive(dialog, D::kStart));
        EXPECT_TRUE(Sensitive(dialog, D::kVolume));
        for (int tick = 0; tick < 10; ++tick) {
            source->Drop(3);
            Tick(dialog);
        }
        okWithoutVolume = Sensitive(dialog, LXDialog::kOKButtonID);
        ControlAs<Gtk::Entry>(dialog, D::kVolume)->set_text("1.5");
        Tick(dialog);
        drops = Text(dialog, D::kReportDrops);
        rate = Text(dialog, D::kReportRate);
        okAtEnd = Sensitive(dialog, LXDialog::kOKButtonID);
        Shoot("drop-counter-counted");
        Click(dialog, LXDialog::kOKButtonID);
    });
    Calibrate();
    EXPECT_TRUE(timerRan);
    EXPECT_FALSE(okBeforeStart);
    EXPECT_FALSE(okWithoutVolume) << "a volume of 0 keeps OK off";
    EXPECT_TRUE(okAtEnd);
    EXPECT_EQ(drops, "Drops: 30");
    EXPECT_EQ(rate, "Drops/mL: 20.00");
    EXPECT_DOUBLE_EQ(DropsPerVolume(), 20.0);
    EXPECT_FALSE(brain->IsCalibratingDropCounter());
    EXPECT_TRUE(assertions.Failures().empty());
}

// Back to manual while counting: the count and its timer stop, the typed rate is open again and OK
// stores it.
TEST_F(DropCounterWindowTest, BackToManualStopsTheCount) {
    std::vector<bool> state;
    WhenShown<LXCalibrateDropCounterDlg>([&](LXCalibrateDropCounterDlg& dialog) {
        Click(dialog, D::kAutomatic);
        Click(dialog, D::kStart);
        source->Drop(6);
        Tick(dialog);
        Click(dialog, D::kManual);
        state = {Active(dialog, D::kManual),
                 Active(dialog, D::kAutomatic),
                 dialog.GetLogicObject().GetTimer().GetState() == GKRXTimer::kRunning,
                 brain->IsCalibratingDropCounter(),
                 Sensitive(dialog, D::kDropsPerML),
                 Sensitive(dialog, D::kStart),
                 Sensitive(dialog, LXDialog::kOKButtonID)};
        ControlAs<Gtk::Entry>(dialog, D::kDropsPerML)->set_text("31.5");
        Click(dialog, LXDialog::kOKButtonID);
    });
    Calibrate();
    EXPECT_EQ(state, (std::vector<bool>{true, false, false, false, true, false, true}));
    EXPECT_DOUBLE_EQ(DropsPerVolume(), 31.5);
}

// Cancel while counting: the window goes with its timer and the timer's target, the rate stays, and
// the main loop running on sends nothing to the freed target (the address checker would stop it).
TEST_F(DropCounterWindowTest, CancelWhileCountingLeavesNoTimer) {
    const double before = DropsPerVolume();
    bool counting = false;
    uint32_t target = 0;
    WhenShown<LXCalibrateDropCounterDlg>([&](LXCalibrateDropCounterDlg& dialog) {
        Shoot("drop-counter-manual");
        Click(dialog, D::kAutomatic);
        Click(dialog, D::kStart);
        const GKRXTimer& timer = dialog.GetLogicObject().GetTimer();
        counting = timer.GetState() == GKRXTimer::kRunning && timer.GetPeriod() == D::kTickMS;
        target = timer.GetTarget()->GetID();
        source->Drop(5);
        RunMainLoopFor(250); // the real timer takes them
        ControlAs<Gtk::Entry>(dialog, D::kVolume)->set_text("1");
        Click(dialog, LXDialog::kCancelButtonID);
    });
    Calibrate();
    EXPECT_TRUE(counting);
    EXPECT_EQ(GetObjectByID(target), nullptr);
    source->Drop(4);
    RunMainLoopFor(250);
    EXPECT_EQ(DropsPerVolume(), before);
    EXPECT_FALSE(brain->IsCalibratingDropCounter());
}

} // namespace
