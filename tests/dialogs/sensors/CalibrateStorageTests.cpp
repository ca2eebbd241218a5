// The calibration dialog's storage page: writing calibrations into the memory copy's pages, the
// default page, the storage choice, restoring the factory record, and the brain writing the copy
// after OK.

#include "CalibrateDialogTestSupport.h"

#include "collect/sensors/GKDXSensorMap.h"
#include "core/GProgressMonitor.h"
#include "data/SSelectNamesDlgOptions.h"
#include "dialogs/sensors/GBurnSmartSensorDlg.h"
#include "dialogs/sensors/GCalibrateStoragePanel.h"
#include "dialogs/sensors/SBurnSmartSensorRecord.h"

#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <sstream>

namespace {

using namespace calibratedialog;
using S = GCalibrateStoragePanel;

// A memory record from a fixture of hexadecimal bytes ('#' starts a comment line).
DDSRecord ReadDDSFixture(const std::string& name) {
    // The file is read as text and parsed line by line, so a fixture can be laid out in rows with
    // comment lines between them.
    std::istringstream text(ReadTestFile(FixturePath("sensors/dds/" + name)));
    DDSRecord record{};
    size_t count = 0;
    std::string line;
    while (std::getline(text, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream bytes(line);
        unsigned value = 0;
        // Stops at the end of the line, at text that is not hexadecimal, or when the record is
        // full, which keeps the index inside the array.
        while (bytes >> std::hex >> value && count < record.size())
            record[count++] = static_cast<uint8_t>(value);
    }
    // A fixture that is too short fails here under its name; the bytes it did not supply stay zero
    // from the initialisation.
    EXPECT_EQ(count, record.size()) << name;
    return record;
}

// A connected source whose channel reports an auto-ID and holds a memory record; what is written to
// it is recorded and read back from then on.
class MemoryLiveSource : public LiveSource {
public:
    using LiveSource::LiveSource;
    // Answers for any channel with the one record held, and returns 0, the value SmartSensor
    // expects for a successful read.
    int32_t KDXReadSensorDDSMemoryBlock(int32_t, DDSRecord& bytes, int32_t) override {
        bytes = memory;
        return 0;
    }
    // Keeps the bytes twice: in the list, so a test can count and compare the writes, and as the
    // memory, so a later read returns what was written.
    int32_t KDXWriteSensorDDSMemoryBlock(int32_t, const DDSRecord& bytes, GProgressMonitor*,
                                         int32_t) override {
        written.push_back(bytes);
        memory = bytes;
        return 0;
    }
    // An auto-ID of 0 means that nothing is identified on the channel, so it also gives the answer
    // false.
    bool QueryChannelForID(int32_t, int32_t* autoID) override {
        *autoID = reportedAutoID;
        return reportedAutoID != 0;
    }
    DDSRecord memory{};
    int32_t reportedAutoID = 0;
    std::vector<DDSRecord> written;
};

// Creates the controls the storage panel looks up by ID. It serves both the bare store of the
// fixture and the complete dialog store of the brain's test, and has to run before the panel is
// connected to the store.
void AddStorageControls(SPlatformDialog* dialog) {
    for (int32_t id : {S::kSensorName, S::kDoneWarning, S::kStorageHeading, S::kDefaultPageHeading})
        OSAddControl(dialog, id, EControlKind::kText);
    for (int32_t id : {S::kCalibrations, S::kDefaultPage})
        OSAddControl(dialog, id, EControlKind::kPopup);
    for (int32_t id :
         {S::kStoreOnSensor, S::kStoreLocal, S::kStoreFile, S::kWriteCalibration, S::kRestoreFactory})
        OSAddControl(dialog, id, EControlKind::kButton);
}

// How the user answers the write dialog: as proposed, replacing a page, or Cancel.
struct SBurnAnswer {
    // A default answer accepts the proposal; {false} cancels and {true, 1} asks for page 1 to be
    // replaced.
    bool confirm = true;
    int32_t replacePage = -1; // -1: as proposed
};

// Plays the write dialog through its logic and keeps what the storage page offered.
bool PlayBurnDialog(SBurnSmartSensorRecord& record, const SBurnAnswer& answer,
                    std::optional<SBurnSmartSensorRecord>& offered) {
    using B = GBurnSmartSensorDlg;
    // Copied before the dialog logic touches the record, so the test sees the storage page's
    // proposal even when the user replaces another page or cancels.
    offered = record;
    if (!answer.confirm)
        return false;
    SPlatformDialog* dialog = OSNewDialogStore();
    for (int32_t id : {B::kNewPage, B::kReplacePage})
        OSAddControl(dialog, id, EControlKind::kButton);
    for (int32_t id : {B::kReplacePopup, B::kDefaultPopup})
        OSAddControl(dialog, id, EControlKind::kPopup);
    for (int32_t id : {B::kWarning, B::kDefaultHeading, B::kPreviousDefault})
        OSAddControl(dialog, id, EControlKind::kText);
    // Created after the controls, because Initialize fills them from the record straight away.
    B logic;
    logic.Initialize(dialog, &record);
    // Page 0 cannot be asked for: it is the factory's, and both 0 and -1 leave the proposal as it
    // is.
    if (answer.replacePage > 0) {
        // The two buttons are alternatives, and both states are set by hand before the handler
        // runs, as a click on the second would leave them.
        OSControlState(dialog, B::kNewPage)->checked = false;
        OSControlState(dialog, B::kReplacePage)->checked = true;
        logic.OnReplacePage();
        // The pop-up lists the replaceable pages from page 1 on, so page 1 is item 0 and page 2 is
        // item 1.
        OSControlState(dialog, B::kReplacePopup)->popupIndex = answer.replacePage - 1;
        logic.OnChangeReplacedPage();
    }
    // The answer is taken while the controls still exist, since OnOK reads the user's choice from
    // them; the store is deleted afterwards.
    const bool ok = logic.OnOK();
    OSDeleteDialogStore(dialog);
    return ok;
}

// Coefficient k of page p of a held record.
float PageCoefficient(const DDSRecord& record, int32_t page, int32_t k) {
    // Pages start at byte 70 and take 19 bytes each, beginning with three 4-byte reals.
    // Coefficient 2 of page 1 is therefore at 70 + 19 + 8 = 97. Such an offset need not be aligned
    // for a float, so the bytes are copied instead of read through a pointer.
    float value = 0.0f;
    std::memcpy(&value, record.data() + 70 + 19 * page + 4 * k, sizeof(value));
    return value;
}

// The name follows the three coefficients, 12 bytes into the page, and has the 7 bytes that are
// left of its 19. For page 2 it starts at 70 + 38 + 12 = 120.
std::wstring PageName(const DDSRecord& record, int32_t page) {
    return DDSTextFieldToString(record.data() + 70 + 19 * page + 12);
}

// Runs the storage panel by itself on a bare control store. A test prepares a sensor, Open copies
// its state into fRecord and fills the controls, Pick and Write act as the user, and the results
// are read from the record, the controls and fOffered.
class CalibrateStorage : public CalibrateDialogWorld {
protected:
    void SetUp() override {
        CalibrateDialogWorld::SetUp();
        // The brain owns the source; fSmart is a plain pointer kept to steer it. The cast is valid
        // because the object handed over on the same line is of that type.
        fSmart =
            static_cast<MemoryLiveSource*>(fBrain.AddSource(std::make_unique<MemoryLiveSource>(&fBrain)));
        fControls = OSNewDialogStore();
        AddStorageControls(fControls);
    }
    void TearDown() override {
        // Goes before the base class's part, in the reverse order of SetUp.
        OSDeleteDialogStore(fControls);
        CalibrateDialogWorld::TearDown();
    }
    // A sensor of the catalogue on the memory source whose memory record (the fixture, as it travels)
    // has been read and applied.
    GKDXSensor* SmartSensor(const wchar_t* idName, const char* fixture) {
        fSmart->memory = ReadDDSFixture(fixture);
        // Byte 1 of the record holds the auto-ID, so the channel reports the same sensor as its
        // memory describes. Both are in place before ReadDDSMemory asks the source for them.
        fSmart->reportedAutoID = fSmart->memory[1];
        GKDXSensor* sensor = fBrain.AddSensor(CatalogueSensor(idName, fSmart->GetID(), 1));
        sensor->SetReportedAutoID(fSmart->reportedAutoID);
        EXPECT_EQ(sensor->ReadDDSMemory(true), 0);
        return sensor;
    }
    // The record as the brain's calibrate command fills it.
    void FillRecord(GKDXSensor* sensor) {
        // Reset by assignment so that flags such as m_storageChanged or m_defaultsWritten do not
        // carry over from an earlier case.
        fRecord = SCalibrateDlgRecord();
        fRecord.m_sensor = sensor;
        fRecord.m_sensorNumber = sensor->GetReportedAutoID();
        // Fills both the list and the index of the current calibration, so the two fit together
        // from the start.
        sensor->GetCalibrationNameList(&fRecord.m_currentCalibration, fRecord.m_sensorNumber, true, nullptr,
                                       &fRecord.m_calibrationList);
        // The panel edits this copy; the sensor's held record stays as it was, which lets tests
        // compare the two to show that nothing changed.
        fRecord.m_memoryCopy = sensor->GetHeldDDSRecord();
        fRecord.m_storage = sensor->GetCalibrationStorage();
    }
    void Open(GKDXSensor* sensor) {
        // The record has to be filled first, because SetControls shows what it holds.
        FillRecord(sensor);
        fPanel.SetPlatformDialog(fControls);
        fPanel.SetControls();
    }
    // Makes the list entry of those units and storage current, as a pick in the pop-up would.
    void Pick(const std::wstring& units, int32_t storage) {
        // Units alone are not enough to find an entry: pH occurs in the catalogue and in a page of
        // the sensor's memory. The first entry matching both units and storage is taken.
        for (size_t i = 0; i < fRecord.m_calibrationList.size(); ++i)
            if (fRecord.m_calibrationList[i].m_Units == units &&
                fRecord.m_calibrationList[i].m_StorageLocation == storage) {
                C(S::kCalibrations).popupIndex = int32_t(i);
                fPanel.OnChangeCalibration();
                return;
            }
        // Reports the failure without stopping the test, which goes on with the calibration that
        // was current before.
        ADD_FAILURE() << "no such calibration";
    }
    // Presses the write button; the write dialog answers as told.
    void Write(const SBurnAnswer& answer = {}) {
        // Scripts the dialogs for the length of this call. A dialog of another name is answered
        // with false, and a record of another type than expected makes any_cast throw.
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            if (name != "OSBurnSmartSensorDialog")
                return false;
            return PlayBurnDialog(*std::any_cast<SBurnSmartSensorRecord*>(record), answer, fOffered);
        });
        fPanel.OnWriteCalibration();
    }
    // Dereferences without a check, so the ID must be one that AddStorageControls has added.
    SControlState& C(int32_t id) { return *OSControlState(fControls, id); }
    const SCalibrationRecord& Current() const {
        // With no current calibration the index -1 becomes a huge unsigned value, and at() throws
        // instead of reading outside the list.
        return fRecord.m_calibrationList.at(size_t(fRecord.m_currentCalibration));
    }

    MemoryLiveSource* fSmart = nullptr;
    SPlatformDialog* fControls = nullptr;
    SCalibrateDlgRecord fRecord;
    // Tied to fRecord by reference for the whole test, which is why FillRecord assigns into that
    // object and does not replace it.
    GCalibrateStoragePanel fPanel{fRecord};
    // Stays empty until the write dialog has been played, so a test can also tell that it was not
    // opened.
    std::optional<SBurnSmartSensorRecord> fOffered;
};

TEST_F(CalibrateStorage, OpensOnTheCopyWithItsPages) {
    GKDXSensor* sensor = SmartSensor(L"PH", "ph-two-pages.hex");
    Open(sensor);
    EXPECT_EQ(C(S::kSensorName).text, sensor->GetDisplayName(true, true));
    EXPECT_EQ(C(S::kCalibrations).items.size(), fRecord.m_calibrationList.size());
    EXPECT_EQ(C(S::kCalibrations).popupIndex, fRecord.m_currentCalibration);
    // The text is set from the beginning, but it stays hidden until the copy has been changed.
    EXPECT_FALSE(C(S::kDoneWarning).shown);
    EXPECT_EQ(C(S::kDoneWarning).text, L"The changes to the sensor's memory are written when you click OK.");
    EXPECT_EQ(C(S::kDefaultPage).items, (std::vector<std::wstring>{L"Page 0 (pH)", L"Page 1 (mV)"}));
    // The selected item is the default page, kept in byte 69 of the record; choosing the first
    // item below must turn that byte into 0.
    EXPECT_EQ(C(S::kDefaultPage).popupIndex, 1);
    for (int32_t id : {S::kWriteCalibration, S::kDefaultPage, S::kDefaultPageHeading})
        EXPECT_TRUE(C(id).shown) << id;

    C(S::kDefaultPage).popupIndex = 0;
    fPanel.OnChangeDefaultPage();
    EXPECT_EQ(fRecord.m_memoryCopy[69], 0);
    EXPECT_TRUE(C(S::kDoneWarning).shown);
}

// Writing a calibration into the memory copy: what the write dialog is offered and what lands in
// the copy.
TEST_F(CalibrateStorage, WritesTheCalibrationIntoAPage) {
    struct Case {
        const char* name;
        // Byte 68 holds the index of the highest page, not the number of pages: 0 means one page
        // and 2 means the memory is full with three.
        int32_t highest;                  // the memory's page index before (-1: the fixture's, 1)
        const wchar_t *page1, *page2;     // names to store in pages 1 and 2 (null: leave)
        bool session;                     // a calibration made in the dialog instead of the catalogue's
        std::vector<double> coefficients; // the session calibration's
        SBurnAnswer answer;
        int32_t offeredCount, proposed;
        int32_t written; // -1: nothing written
        float k0, k1, k2;
    };
    // clang-format off
    const Case cases[] = {
        {"only page 0: page 1 is appended",          0, nullptr, nullptr,  false, {}, {}, 1, 1, 1, 13.72f, -3.838f, 0.0f},
        {"two pages: page 2 is appended",           -1, nullptr, nullptr,  false, {}, {}, 2, 2, 2, 13.72f, -3.838f, 0.0f},
        {"full, no page named so: page 2 replaced",  2, nullptr, L"mV",    false, {}, {}, 3, 2, 2, 13.72f, -3.838f, 0.0f},
        {"full, page 1 named so: page 1 replaced",   2, L"pH",   L"mV",    false, {}, {}, 3, 1, 1, 13.72f, -3.838f, 0.0f},
        {"full, the user replaces page 1",           2, nullptr, L"mV",    false, {}, {true, 1}, 3, 2, 1, 13.72f, -3.838f, 0.0f},
        {"page index past the pages: page 0 stays",  5, nullptr, nullptr,  false, {}, {}, 1, 1, 1, 13.72f, -3.838f, 0.0f},
        {"one coefficient: the others are 0",       -1, nullptr, nullptr,  true, {7.5}, {}, 2, 2, 2, 7.5f, 0.0f, 0.0f},
        {"three coefficients",                      -1, nullptr, nullptr,  true, {1.0, 2.0, 3.0}, {}, 2, 2, 2, 1.0f, 2.0f, 3.0f},
        {"cancelled: nothing written",              -1, nullptr, nullptr,  false, {}, {false}, 2, 2, -1, 0, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the previous case's sensor, because each case puts a new one on the same
        // channel.
        fBrain.DeleteAllSensors();
        GKDXSensor* sensor = SmartSensor(L"PH", "ph-two-pages.hex");
        // Prepared as a copy and handed back with SetHeldDDSRecord before Open, since Open takes
        // the panel's copy from the sensor.
        DDSRecord held = sensor->GetHeldDDSRecord();
        if (c.highest >= 0)
            held[68] = uint8_t(c.highest);
        if (c.page1 != nullptr)
            StringToDDSTextField(c.page1, held.data() + 70 + 19 + 12);
        if (c.page2 != nullptr)
            StringToDDSTextField(c.page2, held.data() + 70 + 38 + 12);
        sensor->SetHeldDDSRecord(held);
        Open(sensor);
        // Chooses the catalogue's pH calibration explicitly, as the sensor starts on one from its
        // memory.
        Pick(L"pH", kCalibrationStorageSensorMap);
        if (c.session) {
            // Starts from the catalogue entry, so that units and names stay valid and just the
            // coefficients differ; storing it makes it the current calibration.
            SCalibrationRecord made = Current();
            made.m_Coefficients = c.coefficients;
            GCalibrateDlg::StoreSessionCalibration(fRecord, made);
        }
        // Counted after the session entry has been added, as the comparison below concerns the
        // write alone.
        const size_t listBefore = fRecord.m_calibrationList.size();
        Write(c.answer);

        // Asserted because the following lines dereference the value.
        ASSERT_TRUE(fOffered.has_value());
        EXPECT_EQ(fOffered->m_pageCount, c.offeredCount);
        EXPECT_EQ(fOffered->m_pageToWrite, c.proposed);
        EXPECT_EQ(fOffered->m_pageName, L"pH");
        EXPECT_EQ(fOffered->m_pageNames.size(), size_t(c.offeredCount));
        const DDSRecord& copy = fRecord.m_memoryCopy;
        if (c.written < 0) {
            EXPECT_EQ(copy, held);
            EXPECT_FALSE(C(S::kDoneWarning).shown);
            continue;
        }
        EXPECT_TRUE(C(S::kDoneWarning).shown);
        // Appending raises the highest index and replacing keeps it. Two pages with page 2 written
        // give max(2, 3) - 1 = 2; three pages with page 1 replaced give max(3, 2) - 1 = 2.
        EXPECT_EQ(copy[68], std::max(c.offeredCount, c.written + 1) - 1);
        // The page just written also becomes the default page.
        EXPECT_EQ(copy[69], c.written);
        EXPECT_EQ(PageName(copy, c.written), L"pH");
        // Exact comparison works here because both sides are 32-bit reals made from the same
        // decimal value; a double literal such as 13.72 would not compare equal.
        EXPECT_EQ(PageCoefficient(copy, c.written, 0), c.k0);
        EXPECT_EQ(PageCoefficient(copy, c.written, 1), c.k1);
        EXPECT_EQ(PageCoefficient(copy, c.written, 2), c.k2);
        // Page 0 is the factory's: never written.
        EXPECT_TRUE(std::equal(copy.begin() + 70, copy.begin() + 89, held.begin() + 70));
        EXPECT_EQ(C(S::kDefaultPage).items.size(), size_t(copy[68] + 1));
        EXPECT_EQ(C(S::kDefaultPage).popupIndex, c.written);
        // The list's memory entries follow the copy; one made in the dialog becomes its page's entry.
        size_t memoryEntries = 0;
        for (const SCalibrationRecord& entry : fRecord.m_calibrationList)
            memoryEntries += entry.m_StorageLocation == kCalibrationStorageSensorMemory;
        EXPECT_EQ(memoryEntries, size_t(copy[68] + 1));
        if (c.session) {
            // The size stays the same because the session entry gives way to the entry of its
            // page: two memory entries and one session entry before, three memory entries after.
            EXPECT_EQ(fRecord.m_calibrationList.size(), listBefore);
            EXPECT_EQ(Current().m_StorageLocation, kCalibrationStorageSensorMemory);
            EXPECT_EQ(Current().m_DDSIndex, c.written);
            EXPECT_EQ(Current().m_Coefficients.at(0), double(c.k0));
        } else {
            // A catalogue calibration stays the current choice after it was written; the page is
            // an additional entry in the list.
            EXPECT_EQ(Current().m_StorageLocation, kCalibrationStorageSensorMap);
            EXPECT_EQ(Current().m_Units, L"pH");
        }
        EXPECT_EQ(C(S::kCalibrations).popupIndex, fRecord.m_currentCalibration);
    }
}

TEST_F(CalibrateStorage, RefusesACoefficientBeyondThirtyTwoBitReals) {
    GKDXSensor* sensor = SmartSensor(L"PH", "ph-two-pages.hex");
    Open(sensor);
    Pick(L"pH", kCalibrationStorageSensorMap);
    // A memory page stores 32-bit reals, which end near 3.4e38, so 1e39 is a fine double that
    // cannot be stored. The negative value shows that the size is judged regardless of sign.
    for (double huge : {1e39, -1e39, std::numeric_limits<double>::infinity()}) {
        SCalibrationRecord made = Current();
        // The first coefficient is storable, so the check must go through the whole list and not
        // stop at the first value.
        made.m_Coefficients = {1.0, huge};
        GCalibrateDlg::StoreSessionCalibration(fRecord, made);
        StScriptMessageBoxes boxes;
        Write();
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_CALIBRATION_COEFFICIENT_NOT_STORABLE"));
        // The refusal has to come before anything is put into the copy, or a half-written page
        // would remain.
        EXPECT_EQ(fRecord.m_memoryCopy, sensor->GetHeldDDSRecord());
    }
}

TEST_F(CalibrateStorage, StorageChoiceAndEnabling) {
    struct Case {
        const char* name;
        const wchar_t* sensor;
        const char* fixture;
        int32_t device; // 0 open, 1 closed, 2 offline
        bool unknown;   // the catalogue entry marked as the one of unidentified sensors
        bool onSensor, writes;
    };
    const Case cases[] = {
        {"smart sensor, device open", L"PH", "ph-two-pages.hex", 0, false, true, true},
        {"smart sensor, device closed", L"PH", "ph-two-pages.hex", 1, false, true, false},
        {"smart sensor, offline", L"PH", "ph-two-pages.hex", 2, false, true, false},
        {"neither memory nor unknown in the catalogue", L"TMP", "temperature-probe.hex", 0, false, false,
         false},
        {"identified only through its memory", L"TMP", "temperature-probe.hex", 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fBrain.DeleteAllSensors();
        // Undoes the closed state left by an earlier case; SmartSensor needs a working source to
        // read the memory.
        fSmart->ReopenDevice();
        GKDXSensor* sensor = SmartSensor(c.sensor, c.fixture);
        // Works on a copy of the catalogue record and sets it back, marking the sensor as one that
        // was identified by its memory alone.
        if (c.unknown) {
            SSensorRecord entry = sensor->GetSensorRecord();
            entry.m_Unknown = true;
            sensor->SetSensorRecord(entry);
        }
        // Closed after the memory was read: the sensor still counts as having memory, so storing
        // on it stays available while writing does not.
        if (c.device == 1)
            fSmart->CloseDevice();
        // Set before FillRecord, which copies it into the record and so decides which of the three
        // buttons is checked.
        sensor->SetCalibrationStorage(kCalibrationStorageSensorMap);
        FillRecord(sensor);
        if (c.device == 2)
            fSmart->GoOffline();
        fPanel.SetPlatformDialog(fControls);
        fPanel.SetControls();
        // Gives the source a port again for the cases that follow. The controls were set before
        // this line, so the checks below still see the offline state.
        if (c.device == 2)
            fSmart->SetPortRef(GPortRef(GPortRef::kPortUSB, L"usb", L"usb", GPortRef::kMakerVendorID, 1));
        EXPECT_EQ(C(S::kStoreOnSensor).enabled, c.onSensor);
        EXPECT_EQ(C(S::kWriteCalibration).enabled, c.writes);
        EXPECT_EQ(C(S::kRestoreFactory).enabled, c.writes);
        EXPECT_EQ(C(S::kStoreOnSensor).text, L"On the sensor");
        EXPECT_TRUE(C(S::kStoreLocal).checked);
        EXPECT_FALSE(C(S::kStoreOnSensor).checked || C(S::kStoreFile).checked);
        // Showing the stored choice must not count as the user changing it.
        EXPECT_FALSE(fRecord.m_storageChanged);
    }
    // Goes on with the panel of the last case. Value 3 stands for the file and 2 for the local
    // catalogue storage.
    fPanel.ChangeStorage(3);
    EXPECT_TRUE(C(S::kStoreFile).checked);
    EXPECT_FALSE(C(S::kStoreLocal).checked);
    EXPECT_TRUE(fRecord.m_storageChanged);
    fPanel.ChangeStorage(2);
    EXPECT_EQ(fRecord.m_storage, kCalibrationStorageSensorMap);
    // A storage from outside that names no place checks nothing and keeps the record's.
    {
        StRecordAssertions assertions;
        // A value that names no storage place is ignored without an assertion, and the choice made
        // just before stays.
        fPanel.ChangeStorage(7);
        EXPECT_EQ(assertions.Count(), 0u);
    }
    EXPECT_EQ(fRecord.m_storage, kCalibrationStorageSensorMap);
}

// Restoring the factory record of a dual-range sensor whose memory holds a page 0 of its own.
TEST_F(CalibrateStorage, RestoresFactoryDefaults) {
    // The auto-IDs 20 and 21 belong to the two ranges of this sensor, so label 0 stands for 20 and
    // label 1 for 21.
    DDSRecord factory20{}, factory21{};
    ASSERT_TRUE(FindSensorBurnRecord(L"FRC", 20, &factory20));
    ASSERT_TRUE(FindSensorBurnRecord(L"FRC", 21, &factory21));
    struct Case {
        const char* name;
        int32_t label;         // the range the user picks, -1 cancels
        std::deque<int> boxes; // answers to the type-change question
        bool restored, ownPageZero;
    };
    // The question about changing the type is asked just when the picked range differs from the
    // present one; -8 confirms it and -9 refuses.
    const Case cases[] = {
        {"same range keeps the unit's page 0", 0, {}, true, true},
        {"other range, confirmed: its page 0 too", 1, {-8}, true, false},
        {"other range, refused", 1, {-9}, false, false},
        {"range choice cancelled", -1, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fBrain.DeleteAllSensors();
        // The memory is not read in this test; the record is given to the sensor directly and then
        // marked valid.
        fSmart->reportedAutoID = 20;
        GKDXSensor* sensor = fBrain.AddSensor(CatalogueSensor(L"FRC", fSmart->GetID(), 1));
        sensor->SetReportedAutoID(20);
        DDSRecord own = factory20;
        // The exclusive or flips four bits, so the byte differs from the factory's whatever its
        // value, and a lost page 0 is noticed.
        own[70] ^= 0x55; // the unit's own page 0 calibration
        own[20] = 'x';   // beyond the pages: the factory's comes back
        sensor->SetHeldDDSRecord(own);
        sensor->SetMemoryValid(true);
        Open(sensor);
        std::optional<SSelectNamesDlgOptions> offered;
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            if (name != "OSSelectNamesDialog")
                return false;
            auto* options = std::any_cast<SSelectNamesDlgOptions*>(record);
            // Copied before the choice is made, so the checks below see what was offered, with the
            // present range preselected.
            offered = *options;
            if (c.label < 0)
                return false;
            // The answer goes back through the options record; returning true alone would keep the
            // preselected range.
            options->m_chosen = {c.label};
            return true;
        });
        StScriptMessageBoxes boxes(c.boxes);
        fPanel.OnWriteFactoryDefaults();
        ASSERT_TRUE(offered.has_value());
        EXPECT_TRUE(offered->m_bSingleChoice);
        EXPECT_EQ(offered->m_names, sensor->GetSensorRecord().m_SwitchLabels);
        EXPECT_EQ(offered->m_chosen, std::vector<int32_t>{0});
        // One request per scripted answer: it fails both when the question is missing and when it
        // comes without need.
        EXPECT_EQ(boxes.Requests().size(), c.boxes.size());
        if (!c.restored) {
            EXPECT_EQ(fRecord.m_memoryCopy, own);
            EXPECT_FALSE(fRecord.m_defaultsWritten);
            EXPECT_EQ(fRecord.m_sensorNumber, 20);
            continue;
        }
        DDSRecord expected = c.label == 0 ? factory20 : factory21;
        // Bytes 70 to 88 are page 0. For the same range the unit's own calibration is carried over
        // into the factory record; for the other range it would not apply, so the factory's is
        // expected.
        if (c.ownPageZero)
            std::copy(own.begin() + 70, own.begin() + 89, expected.begin() + 70);
        EXPECT_EQ(fRecord.m_memoryCopy, expected);
        EXPECT_TRUE(fRecord.m_defaultsWritten);
        // The record now describes the restored range: picking label 1 turns 20 into 21.
        EXPECT_EQ(fRecord.m_sensorNumber, 20 + c.label);
        EXPECT_TRUE(C(S::kDoneWarning).shown);
        // The catalogue entries are those of the range restored.
        bool found = false;
        for (const SCalibrationRecord& entry : fRecord.m_calibrationList)
            if (entry.m_StorageLocation == kCalibrationStorageSensorMap) {
                EXPECT_EQ(entry.m_IDValue, 20 + c.label);
                found = true;
            }
        // Without this the loop would also pass on a list that holds no catalogue entry.
        EXPECT_TRUE(found);
    }
}

TEST_F(CalibrateStorage, RestoreWithoutAFactoryRecordChangesNothing) {
    GKDXSensor* sensor = SmartSensor(L"TMP", "temperature-probe.hex");
    Open(sensor);
    StScriptMessageBoxes boxes;
    fPanel.OnWriteFactoryDefaults();
    ASSERT_EQ(boxes.Requests().size(), 1u);
    // The message has to name the sensor by its ID name in quotation marks, so the user knows
    // which one has no factory record.
    EXPECT_NE(boxes.Requests()[0].message.find(L"\"TMP\""), std::wstring::npos);
    EXPECT_EQ(fRecord.m_memoryCopy, sensor->GetHeldDDSRecord());
    EXPECT_FALSE(fRecord.m_defaultsWritten);
}

TEST_F(CalibrateStorage, EmptyCatalogueListLeavesNothingToWrite) {
    GKDXSensor* sensor = SmartSensor(L"PH", "ph-two-pages.hex");
    FillRecord(sensor);
    // Emptied between filling the record and showing it, so the panel meets the empty list when it
    // first sets its controls.
    fRecord.m_calibrationList.clear();
    fRecord.m_currentCalibration = -1;
    StRecordAssertions assertions;
    fPanel.SetPlatformDialog(fControls);
    fPanel.SetControls();
    EXPECT_FALSE(C(S::kCalibrations).enabled);
    EXPECT_FALSE(C(S::kWriteCalibration).enabled);
    // Presses the button although it is disabled; the handler itself must stop before it offers
    // the write dialog.
    Write();
    EXPECT_FALSE(fOffered.has_value());
    EXPECT_EQ(fRecord.m_memoryCopy, sensor->GetHeldDDSRecord());
    EXPECT_EQ(assertions.Count(), 0u);
}

// The brain's storage command with the user on the storage page: after OK the sensor gets the
// edited copy; after Cancel nothing is written.
TEST_F(CalibrateStorage, BrainWritesTheCopyAfterOK) {
    // Both runs do the same edit and differ in the last click, so a write in the cancelled run
    // could come from nothing but the edit itself.
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "OK" : "Cancel");
        fBrain.DeleteAllSensors();
        GKDXSensor* sensor = SmartSensor(L"PH", "ph-two-pages.hex");
        fSmart->written.clear();
        StScriptMessageBoxes boxes({0}); // "Write" in the sensor's own confirmation
        // One script answers both dialogs, because the write dialog opens while the calibration
        // dialog is still being played.
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            if (name == "OSBurnSmartSensorDialog")
                return PlayBurnDialog(*std::any_cast<SBurnSmartSensorRecord*>(record), {}, fOffered);
            if (name != kCalibrateDialogName)
                return false;
            auto* data = std::any_cast<SCalibrateDlgRecord*>(record);
            EXPECT_EQ(data->m_firstPage, kCalibratePageStorage);
            SPlatformDialog* controls = NewCalibrateDialogStore();
            // The storage page's controls are added here, and before Initialize, which sets up the
            // page from them.
            AddStorageControls(controls);
            bool ok = false;
            {
                // The dialog lives in its own block so that it is destroyed before the control
                // store it works on is deleted.
                GCalibrateDlg dialog(*data, GetStringByKey(L"IDSX_CALIBRATION_DIALOG_TITLE"));
                dialog.Initialize(controls);
                GCalibrateStoragePanel& storage = dialog.StoragePanel();
                // The loop does not stop at the first match, so the last catalogue entry ends up
                // selected; the units checked at the end show it to be the pH one.
                for (size_t i = 0; i < data->m_calibrationList.size(); ++i)
                    if (data->m_calibrationList[i].m_StorageLocation == kCalibrationStorageSensorMap)
                        OSControlState(controls, S::kCalibrations)->popupIndex = int32_t(i);
                storage.OnChangeCalibration();
                storage.OnWriteCalibration();
                // In the cancelled run OnOK is not called at all. A refused OK is cancelled too,
                // so the dialog is closed properly in either case.
                ok = confirm && dialog.OnOK();
                if (!ok)
                    dialog.OnCancel();
            }
            OSDeleteDialogStore(controls);
            return ok;
        });
        SourceChannel place{fSmart->GetID(), 1};
        // Runs the whole command before returning: the script above plays the dialog, and the
        // write to the sensor follows from its answer.
        fBrain.Message(kMsgKDXCalibrateSensorMode3, &place);
        if (!confirm) {
            EXPECT_TRUE(fSmart->written.empty());
            continue;
        }
        // The edited copy must be sent once as a complete record, not once for each change made on
        // the page.
        ASSERT_EQ(fSmart->written.size(), 1u);
        const DDSRecord golden = ReadDDSFixture("ph-page-2-written.hex");
        EXPECT_EQ(fSmart->written[0], golden);
        // Changing a page and the page indexes changes the record's sum, so the record sent has to
        // carry a checksum made after the edits.
        EXPECT_TRUE(VerifyDDSChecksum(fSmart->written[0], true));
        // The sensor's held record follows the write: a highest index of 2 means page 2 was added
        // to the two of the fixture.
        EXPECT_EQ(sensor->GetHeldDDSRecord()[68], 2);
        EXPECT_EQ(sensor->GetCalibrationUnits(), L"pH");
    }
}

} // namespace
