// The columns of a document with several devices stand where the person left them when it is opened
// again: a GPS receiver, a balance and the power meter (each on a pseudo-terminal) with a manual and a
// calculated column beside their sensors' columns, the table arranged by hand. Opened with the devices
// on their ports, without them, on other ports, or with only some of them, the latest run keeps its
// columns, their IDs and their order, the table its own order, each sensor the columns it fills; a
// save afterwards writes the same layout, and the document opened from that save shows it again.
#include "DocumentFilesTestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "page/GPage.h"
#include "page/table/GUITable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace serial_test_devices;

// In the order they are connected before the save.
const SSerialDeviceRow kDevices[] = {
    {"GPS receiver", kTypeSourceKDXGPSGarmin, [] { return std::make_unique<SReceiver>(); }, "ttyACM37",
     "ttyACM40", false},
    {"balance", kTypeSourceKDXOhausScoutPro, [] { return std::make_unique<SBalance>(); }, "ttyS4", "ttyS5",
     false},
    {"power meter", kTypeSourceKDXWattsUp, [] { return std::make_unique<SMeter>(); }, "ttyUSB39", "ttyUSB41",
     true},
};
constexpr size_t kDeviceCount = std::size(kDevices);

enum class EWhere { kOnItsPort, kAbsent, kOnAnotherPort };

// What a person sees of the document's columns: the latest run's columns by name and ID in their
// order, the table's columns by name in its order, and the columns each sensor fills.
struct SLayout {
    std::vector<std::string> runNames;
    std::vector<uint32_t> runIDs;
    std::vector<std::string> tableNames;
    std::vector<std::string> sensorColumns; // "sensor ID name: column, column ..."
};

std::string NameOf(uint32_t id) {
    const auto* column = dynamic_cast<const GColumn*>(GetObjectByID(id));
    return column != nullptr ? WideToUTF8String(column->GetName()) : "#" + std::to_string(id);
}

GUITable* TheTable(GApplicationBrain& app) {
    GDocument* document = app.GetDocument();
    for (size_t i = 0; document != nullptr && i < document->GetPageCount(); ++i)
        if (GPage* page = document->GetPage(static_cast<uint32_t>(i)))
            for (uint32_t id : page->GetObjectIDsOfType(kTypePageTable))
                return dynamic_cast<GUITable*>(GetObjectByID(id));
    return nullptr;
}

SLayout LayoutOf(GApplicationBrain& app) {
    SLayout layout;
    if (const GDataSet* latest = GetLatestDataSetPtr()) {
        layout.runIDs = latest->GetColumnIDs(true);
        for (uint32_t id : layout.runIDs)
            layout.runNames.push_back(NameOf(id));
    }
    if (const GUITable* table = TheTable(app))
        for (uint32_t id : table->GetColumnIDVector())
            layout.tableNames.push_back(NameOf(id));
    for (const GKDXSensor* sensor : app.GetKDXBrainObject()->GetSensorPtrVector(std::wstring())) {
        std::string text = WideToUTF8String(sensor->GetSensorIDName()) + ":";
        for (uint32_t id : sensor->GetColumnIDs())
            text += " " + NameOf(id) + "#" + std::to_string(id);
        layout.sensorColumns.push_back(text);
    }
    std::sort(layout.sensorColumns.begin(), layout.sensorColumns.end());
    return layout;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

class DocumentColumnOrderTest : public DocumentFilesTest {
protected:
    DocumentColumnOrderTest() : DocumentFilesTest("colorder") {}
    // Each device where the case puts it: on its port, on its other port, or unplugged.
    void Place(const std::vector<std::unique_ptr<SDevice>>& devices, const EWhere (&where)[kDeviceCount]) {
        for (size_t i = 0; i < kDeviceCount; ++i) {
            Unlink(kDevices[i].port);
            Unlink(kDevices[i].otherPort);
            if (where[i] != EWhere::kAbsent)
                Link(where[i] == EWhere::kOnItsPort ? kDevices[i].port : kDevices[i].otherPort,
                     devices[i]->SlavePath(), kDevices[i].adapter);
        }
    }
    // The ports the last run opened, as it remembers them ("kind;port;" each): where each device
    // was found, its own port for one that has gone since.
    std::wstring Remembered(const std::wstring& saved, const EWhere (&where)[kDeviceCount]) const {
        std::wstring names = saved;
        for (size_t i = 0; i < kDeviceCount; ++i) {
            if (where[i] != EWhere::kOnAnotherPort)
                continue;
            const std::wstring port = PortPath(kDevices[i].port) + L";";
            const size_t at = names.find(port);
            EXPECT_NE(at, std::wstring::npos) << kDevices[i].what;
            if (at != std::wstring::npos)
                names.replace(at, port.size(), PortPath(kDevices[i].otherPort) + L";");
        }
        return names;
    }
};

void ExpectLayout(const SLayout& shown, const SLayout& saved) {
    EXPECT_EQ(Joined(shown.runNames), Joined(saved.runNames));
    EXPECT_EQ(shown.runIDs, saved.runIDs);
    EXPECT_EQ(Joined(shown.tableNames), Joined(saved.tableNames));
    EXPECT_EQ(shown.sensorColumns, saved.sensorColumns);
}

} // namespace

// The document: the receiver, the balance and the meter connected in that order, a manual column and
// a calculated one made after them, and the table arranged by hand with those two among the sensors'
// columns. Before, a document opened with live interfaces took its sensors' columns into the order of
// its sources' new IDs: the balance's Mass came before the receiver's columns, or the meter's Power
// first, and the table followed the run's order, losing the columns put between them; a save wrote
// that order.
TEST_F(DocumentColumnOrderTest, ADocumentOpensWithItsColumnsInTheOrderItWasSavedWith) {
    std::vector<std::unique_ptr<SDevice>> devices;
    for (const SSerialDeviceRow& row : kDevices) {
        devices.push_back(row.make());
        ASSERT_TRUE(devices.back()->IsReady());
    }
    const std::wstring path = DocumentPath("three.ckdx");
    SLayout saved;
    std::wstring remembered;
    {
        GApplicationBrain app;
        GKDXBrain& brain = *app.GetKDXBrainObject();
        Start();
        for (size_t i = 0; i < kDeviceCount; ++i)
            ConnectFromMenu(brain, kDevices[i].type,
                            Link(kDevices[i].port, devices[i]->SlavePath(), kDevices[i].adapter));
        GDataSet* latest = GetLatestDataSetPtr();
        ASSERT_NE(latest, nullptr);
        ASSERT_NE(latest->AddNewColumn(L"Note", L"N", L"", false, true), nullptr);
        ASSERT_NE(latest->NewColumnFromNames(L"Energy", L"E", L"J", L"\"Power\"*\"Time\""), nullptr);
        DeliverAllPendingMessages();
        GUITable* table = TheTable(app);
        ASSERT_NE(table, nullptr);
        // Time, the receiver's five, Note, Energy, Mass, Power.
        std::vector<uint32_t> arranged = latest->GetColumnIDs(true);
        ASSERT_EQ(arranged.size(), 10u);
        std::rotate(arranged.begin() + 6, arranged.end() - 2, arranged.end());
        table->SetColumnList(arranged, true);
        saved = LayoutOf(app);
        ASSERT_EQ(Joined(saved.runNames),
                  "Time, Latitude, Longitude, Altitude, Speed, Direction, Mass, Power, Note, Energy");
        ASSERT_EQ(Joined(saved.tableNames),
                  "Time, Latitude, Longitude, Altitude, Speed, Direction, Note, Energy, Mass, Power");
        ASSERT_TRUE(Save(app, path));
        remembered = GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames;
        Quit(app, false);
    }

    constexpr EWhere kOn = EWhere::kOnItsPort, kOff = EWhere::kAbsent, kMoved = EWhere::kOnAnotherPort;
    const struct {
        const char* what;
        EWhere where[kDeviceCount]; // the receiver, the balance, the meter
        bool remembered;            // the ports the last run opened are opened at the start
    } cases[] = {
        {"on their ports, remembered", {kOn, kOn, kOn}, true},
        {"on their ports, none remembered", {kOn, kOn, kOn}, false},
        {"all unplugged", {kOff, kOff, kOff}, true},
        {"the meter unplugged", {kOn, kOn, kOff}, true},
        {"all on other ports, remembered", {kMoved, kMoved, kMoved}, true},
        {"the receiver and the balance on other ports, the meter unplugged", {kMoved, kMoved, kOff}, true},
        {"the balance on another port, none remembered", {kOn, kMoved, kOn}, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Place(devices, c.where);
        const std::wstring again = DocumentPath("again-" + std::to_string(++n) + ".ckdx");
        {
            GApplicationBrain app;
            GApplicationBrain::GetAppPrefs()->m_lastGoodAutoOpenPortNames =
                c.remembered ? Remembered(remembered, c.where) : std::wstring();
            Start();
            StScriptDialogs dialogs;
            StScriptMessageBoxes boxes({-9});
            ASSERT_TRUE(Open(app, path));
            EXPECT_TRUE(dialogs.Names().empty()) << dialogs.Names().front();
            EXPECT_TRUE(boxes.Requests().empty());
            ExpectLayout(LayoutOf(app), saved);
            // One source for each device, and a live interface for the set-up to reconcile with
            // wherever a device is plugged in.
            GKDXBrain& brain = *app.GetKDXBrainObject();
            for (const SSerialDeviceRow& row : kDevices)
                EXPECT_EQ(brain.GetKDXSourceIDs(row.type).size(), 1u) << row.what;
            const bool anyPlugged =
                std::any_of(std::begin(c.where), std::end(c.where), [](EWhere w) { return w != kOff; });
            EXPECT_EQ(!brain.GetLiveSourceIDs(0).empty(), anyPlugged);
            // Saved again, the document keeps that layout.
            ASSERT_TRUE(Save(app, again));
            Quit(app, true);
        }
        // Read with nothing plugged in, the second save shows what it holds.
        Place(devices, {kOff, kOff, kOff});
        GApplicationBrain app;
        Start();
        StScriptDialogs dialogs;
        StScriptMessageBoxes boxes({-9});
        ASSERT_TRUE(Open(app, again));
        SCOPED_TRACE("saved again and opened");
        ExpectLayout(LayoutOf(app), saved);
        Quit(app, true);
    }
}
