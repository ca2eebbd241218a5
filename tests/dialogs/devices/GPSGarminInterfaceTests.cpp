// The GPS receiver's sensor-setup window logic: the receiver line from the serial-number text, the
// readout lines of channels 1 to 3 (latest value and units of the channel sensor's first column,
// empty without one), Details through the core only when the core has details, and the logic
// standing for its window without a window host.
#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/gps/GKDXGPSCore.h"
#include "collect/gps/GKDXGPSGarminSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "dialogs/devices/GKDXGPSGarminInterface.h"

#include "CatalogueSensor.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A core that may have details and counts their showing.
class DetailsCore : public GKDXGPSCore {
public:
    explicit DetailsCore(GKDXSource* source, bool details) : GKDXGPSCore(source), fDetails(details) {}
    bool HasDetails() const override { return fDetails; }
    void DisplayDetailsDlg() override { ++shown; }
    int32_t shown = 0;

private:
    bool fDetails;
};

class GPSGarminInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTextsAndCatalogue());
        fBrain = GetKDXBrain(true);
        ASSERT_NE(fBrain, nullptr);
        fSource = static_cast<GKDXGPSGarminSource*>(
            fBrain->AddSource(std::make_unique<GKDXGPSGarminSource>(fBrain)));
        ASSERT_NE(fSource, nullptr);
        fSource->SetPortType(0);
        fDialog = OSNewDialogStore();
        for (int32_t id : {2086, 2092, 2093, 2094})
            OSAddControl(fDialog, id, EControlKind::kText);
        fWindow = std::make_unique<GKDXGPSGarminInterface>(&fApp, fSource->GetID());
        fWindow->SetPlatformDialog(fDialog);
    }
    void TearDown() override {
        fWindow.reset();
        OSDeleteDialogStore(fDialog);
        DeleteAllPendingMessages();
    }
    std::wstring Text(int32_t id) { return OSControlState(fDialog, id)->text; }
    // The first column of the channel's sensor, its live value set.
    GColumn* ConnectWithValue(int32_t channel, double value) {
        fBrain->FindOrCreateLatestDataSet();
        EXPECT_TRUE(fBrain->ConnectSensorToChannel(
            fSource->GetID(), channel, GKDXGPSSource::GetSensorIDNameFromChannelIndex(channel), 0, false));
        const GKDXSensor* sensor = fBrain->GetSensorForChannelIndex(fSource->GetID(), channel);
        if (sensor == nullptr || sensor->GetColumnIDs().empty())
            return nullptr;
        auto* column = dynamic_cast<GColumn*>(GetObjectByID(sensor->GetColumnIDs()[0]));
        if (column != nullptr)
            column->m_cachedValue = value;
        return column;
    }

    GApplicationBrain fApp;
    GKDXBrain* fBrain = nullptr;
    GKDXGPSGarminSource* fSource = nullptr;
    SPlatformDialog* fDialog = nullptr;
    std::unique_ptr<GKDXGPSGarminInterface> fWindow;
};

} // namespace

TEST_F(GPSGarminInterfaceTest, ReadoutLinesShowTheChannelSensorsLatestValues) {
    EXPECT_EQ(fWindow->GetReadoutIDs(), (std::vector<int32_t>{2093, 2094, 2092}));
    fSource->SetSerialNumber(L"3312345678");
    GColumn* latitude = ConnectWithValue(1, 45.5);
    GColumn* altitude = ConnectWithValue(3, 30.0);
    ASSERT_NE(latitude, nullptr);
    ASSERT_NE(altitude, nullptr);
    for (int32_t id : {2092, 2093, 2094})
        OSSetControlText(fDialog, id, L"stale");

    fWindow->UpdateReadouts();
    EXPECT_EQ(Text(2086),
              ReplaceAllInString(GetStringByKey(L"IDSX_GPSGARMIN_SERIAL_NUMBER"),
                                 GetStringByKey(L"IDSX_GPSGARMIN_SERIAL_NUMBER_SUB"), L"3312345678"));
    EXPECT_EQ(Text(2093), latitude->GetReadoutValueText() + L" " + latitude->GetUnits());
    EXPECT_NE(Text(2093).find(L"45.5"), std::wstring::npos) << Text(2093);
    EXPECT_EQ(Text(2094), L"") << "channel 2 has no sensor";
    EXPECT_EQ(Text(2092), altitude->GetReadoutValueText() + L" " + altitude->GetUnits());
}

TEST_F(GPSGarminInterfaceTest, TheReceiverLineWithoutASerialNumberAndWithoutTheSource) {
    fWindow->UpdateReadouts();
    EXPECT_EQ(Text(2086), ReplaceAllInString(GetStringByKey(L"IDSX_GPSGARMIN_SERIAL_NUMBER"),
                                             GetStringByKey(L"IDSX_GPSGARMIN_SERIAL_NUMBER_SUB"), L""));

    // A window whose source is gone keeps its receiver line and still clears the readouts.
    OSSetControlText(fDialog, 2086, L"kept");
    OSSetControlText(fDialog, 2093, L"stale");
    GKDXGPSGarminInterface orphan(&fApp, 999999);
    orphan.SetPlatformDialog(fDialog);
    StRecordAssertions assertions;
    orphan.UpdateReadouts();
    EXPECT_EQ(Text(2086), L"kept");
    EXPECT_EQ(Text(2093), L"");
    orphan.OnDetails();
    EXPECT_EQ(assertions.Count(), 1u) << "Details without a receiver source is a fault";
}

TEST_F(GPSGarminInterfaceTest, DetailsGoThroughTheCoreOnlyWhenItHasThem) {
    for (const bool details : {true, false}) {
        SCOPED_TRACE(details);
        auto core = std::make_unique<DetailsCore>(fSource, details);
        DetailsCore* installed = core.get();
        fSource->SetGPSCore(std::move(core));
        fWindow->OnDetails();
        EXPECT_EQ(installed->shown, details ? 1 : 0);
    }
    // The inert core has none, so nothing is asserted.
    fSource->InstallBaseCore();
    StRecordAssertions assertions;
    fWindow->OnDetails();
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST_F(GPSGarminInterfaceTest, WithoutAWindowHostTheLogicKeepsTheControlsItWasGiven) {
    StRecordAssertions assertions;
    EXPECT_TRUE(fWindow->OSInitialize());
    fWindow->OSUpdateControls();
    EXPECT_EQ(assertions.Count(), 0u);
    EXPECT_EQ(fWindow->GetPlatformDialog(), fDialog);
}
