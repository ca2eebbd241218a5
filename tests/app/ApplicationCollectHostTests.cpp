// The application as the collection layer's host: while the controller exists the preferences'
// room temperature, in whatever units the user keeps it, reaches the motion calibrations in degrees
// Celsius at every reading, and the document and undo answers are the open document's and the
// controller's; once it is gone the answers are those of no application again.
#include "DocumentTestSupport.h"
#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "collect/brain/GCollectHost.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/calibration/SCalibrationRecord.h"
#include "data/GDataHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr double kEchoSeconds = 0.01;

// The distance of the echo time at a room temperature in degrees Celsius.
double DistanceAt(double celsius) {
    return kEchoSeconds * (331.0 + 0.6 * celsius) * 0.5;
}

std::unique_ptr<GKDXDataCalibration> MotionCalibration() {
    SCalibrationRecord record;
    record.m_EquationType = kCalibrationMotion;
    return std::unique_ptr<GKDXDataCalibration>(CreateCalibrationObject(record, nullptr));
}

} // namespace

TEST(ApplicationCollectHost, MotionCalibrationsFollowThePreferencesTemperatureInCelsius) {
    std::unique_ptr<GKDXDataCalibration> motion = MotionCalibration();
    GCollectHost* const none = &GetCollectHost();
    {
        StDocumentTexts texts;
        GApplicationBrain app;
        EXPECT_NE(&GetCollectHost(), none);
        GPreferences& prefs = *app.GetPreferences();
        struct SCase {
            int32_t units; // 0 Celsius, 1 Fahrenheit, 2 Kelvin
            double temperature;
            double celsius;
        };
        const SCase kCases[] = {
            {0, 20.0, 20.0}, {0, -5.5, -5.5}, {1, 68.0, 20.0},  {1, 212.0, 100.0},
            {1, -40.0, -40}, {2, 303.15, 30}, {2, 273.15, 0.0}, {2, 0.0, -273.15},
        };
        // One calibration object throughout: the temperature is read at every reading, not kept.
        for (const SCase& c : kCases) {
            prefs.m_nTemperatureUnits = c.units;
            prefs.m_temperature = c.temperature;
            SCOPED_TRACE(testing::Message() << "units " << c.units << ", " << c.temperature);
            EXPECT_NEAR(GetCollectHost().GetTemperatureInCelsius(), c.celsius, 1e-12);
            EXPECT_NEAR(motion->CalibrateData(kEchoSeconds, false, 0.0), DistanceAt(c.celsius), 1e-12);
        }
        prefs.m_nTemperatureUnits = 1;
        prefs.m_temperature = 68.0;
        EXPECT_NEAR(motion->CalibrateData(kEchoSeconds, false, 0.0), 1.715, 1e-12);
    }
    EXPECT_EQ(&GetCollectHost(), none);
    EXPECT_EQ(GetCollectHost().GetTemperatureInCelsius(), 20.0);
    EXPECT_NEAR(motion->CalibrateData(kEchoSeconds, false, 0.0), 1.715, 1e-12);
}

TEST(ApplicationCollectHost, DocumentPreferenceAndUndoAnswersAreTheApplications) {
    {
        StDocumentTexts texts;
        GApplicationBrain app;
        GCollectHost& host = GetCollectHost();
        GDocument& document = *app.GetDocument();

        std::wstring version = L"untouched";
        EXPECT_TRUE(host.GetDocumentVersionText(version));
        EXPECT_EQ(version, document.GetVersionText());
        document.SetCreatorApp(3);
        EXPECT_EQ(host.GetDocumentCreatorApplication(), 3);
        EXPECT_TRUE(host.SetDocumentCreatorApplication(7));
        EXPECT_EQ(document.GetCreatorApp(), 7);
        EXPECT_EQ(host.GetDocumentCreatorApplication(), 7);

        app.GetPreferences()->m_bEnableMDLiveReadouts = true;
        EXPECT_TRUE(host.IsMDLiveReadoutsEnabled());
        app.GetPreferences()->m_bEnableMDLiveReadouts = false;
        EXPECT_FALSE(host.IsMDLiveReadoutsEnabled());

        document.SetModified(false);
        host.SetDocumentModified();
        EXPECT_TRUE(document.IsModified());

        app.ClearUndoAndRedo();
        ASSERT_TRUE(GetDataHost().RecordUndo(L"Sort", true, false));
        ASSERT_EQ(app.GetUndoCount(), 1u);
        host.ClearUndoAndRedo();
        EXPECT_EQ(app.GetUndoCount(), 0u);
        EXPECT_EQ(app.GetRedoCount(), 0u);

        EXPECT_FALSE(host.IsReplaying()) << "the replay window is idle";

        // The sensor-conflict answers are the document's flags.
        document.SetNewDocument(true);
        EXPECT_TRUE(host.IsDocumentOpenedAsTemplate());
        document.SetNewDocument(false);
        EXPECT_FALSE(host.IsDocumentOpenedAsTemplate());
        EXPECT_TRUE(document.IsSensorConflictEnabled());
        EXPECT_TRUE(host.IsDocumentSensorConflictEnabled());
    }
    GCollectHost& none = GetCollectHost();
    std::wstring version = L"untouched";
    EXPECT_FALSE(none.GetDocumentVersionText(version));
    EXPECT_EQ(version, L"untouched");
    EXPECT_EQ(none.GetDocumentCreatorApplication(), 0);
    EXPECT_FALSE(none.SetDocumentCreatorApplication(7));
    EXPECT_FALSE(none.IsMDLiveReadoutsEnabled());
    EXPECT_FALSE(none.IsReplaying());
    EXPECT_FALSE(none.IsDocumentOpenedAsTemplate());
    EXPECT_FALSE(none.IsDocumentSensorConflictEnabled());
}

// A sensor change reads the document's modified flag and puts it back; the zero button it hides is
// only one the document showed by itself.
TEST(ApplicationCollectHost, SensorChangesKeepTheModifiedFlagAndHideOnlyAnAutomaticZeroButton) {
    StDocumentTexts texts;
    GApplicationBrain app;
    GCollectHost& host = GetCollectHost();
    GDocument& document = *app.GetDocument();
    for (bool modified : {true, false}) {
        document.SetModified(modified);
        EXPECT_EQ(host.IsDocumentModified(), modified);
        host.SetDocumentModified();
        host.RestoreDocumentModified(modified);
        EXPECT_EQ(document.IsModified(), modified);
    }
    document.SetShowZeroOnToolbar(true, false); // the user's choice
    host.HideAutomaticZeroButton();
    EXPECT_TRUE(document.GetShowZeroOnToolbar());
    document.SetShowZeroOnToolbar(false, false);
    document.SetShowZeroOnToolbar(true, true); // shown for a sensor
    host.HideAutomaticZeroButton();
    EXPECT_FALSE(document.GetShowZeroOnToolbar());
}
