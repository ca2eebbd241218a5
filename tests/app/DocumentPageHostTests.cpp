// The document's answers to the page layer: the user fit equations that the curve-fit command reads
// and writes back, and what graph match asks of the document and the data-collection brain.
#include "DocumentTestSupport.h"

#include "app/GDocument.h"
#include "app/GDocumentPageHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "data/GGraphMatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(DocumentPageHostTest, UserFitEquationsAreReadAndReplacedAndAChangeMarksTheDocument) {
    STestApplication app;
    ASSERT_NE(app.document, nullptr);
    GDocument& document = *app.document;
    document.ClearCustomCurveFits();
    document.AddCustomCurveFit(L"A*x^3", L"Cubic");
    document.SetModified(false);

    GDocumentPageHost host;
    std::vector<std::wstring> equations{L"stale"};
    std::vector<std::wstring> names;
    host.GetUserFitEquations(equations, names);
    EXPECT_EQ(equations, std::vector<std::wstring>{L"A*x^3"});
    EXPECT_EQ(names, std::vector<std::wstring>{L"Cubic"});

    host.SetUserFitEquations(equations, names);
    EXPECT_FALSE(document.IsModified()) << "the same lists change nothing";

    equations.push_back(L"A*sin(x)");
    names.push_back(L"Wave");
    host.SetUserFitEquations(equations, names);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetCustomCurveFits(), equations);
    EXPECT_EQ(document.GetCustomCurveFitDescriptions(), names);

    // Lists of different lengths keep the pairs they share.
    host.SetUserFitEquations({L"A*x", L"B*x"}, {L"Line"});
    EXPECT_EQ(document.GetCustomCurveFits(), std::vector<std::wstring>{L"A*x"});
    EXPECT_EQ(document.GetCustomCurveFitDescriptions(), std::vector<std::wstring>{L"Line"});
}

TEST(DocumentPageHostTest, GraphMatchAsksTheDocumentsKindsAndTheBrainsSamplingAndSensors) {
    STestApplication app;
    ASSERT_NE(app.document, nullptr);
    GDocumentPageHost host;
    ASSERT_TRUE(ReadDocumentText(*app.document,
                                 L"<Document>\n<GraphMatchUseLinear>0</GraphMatchUseLinear>\n"
                                 L"<GraphMatchNumSections>4</GraphMatchNumSections>\n</Document>\n"));
    SGraphMatchSettings kinds;
    host.GetGraphMatchKinds(kinds);
    EXPECT_TRUE(kinds.m_bUseConstant);
    EXPECT_FALSE(kinds.m_bUseLinear);
    EXPECT_TRUE(kinds.m_bUseQuadratic);
    EXPECT_EQ(kinds.m_numSections, 4u);

    GKDXBrain* brain = GetKDXBrain(false);
    ASSERT_NE(brain, nullptr);
    struct {
        double seconds;
        int32_t unit;
        uint32_t samples;
        bool atZero;
        double step; // in the time unit
    } const samplings[] = {
        {0.05, 0, 201, false, 50},
        {1, 1, 11, true, 1},
        {30, 2, 7, true, 0.5},
    };
    for (const auto& c : samplings) {
        GCollectionRecord& record = brain->GetCollectionRecord();
        record.m_deltaT = c.seconds;
        record.m_timeUnit = c.unit;
        record.m_numSamples = c.samples;
        record.m_bSampleAtZero = c.atZero;
        const SGraphMatchSampling sampling = host.GetGraphMatchSampling();
        EXPECT_NEAR(sampling.m_deltaT, c.step, 1e-12) << c.unit;
        EXPECT_EQ(sampling.m_numSamples, c.samples);
        EXPECT_EQ(sampling.m_bSampleAtZero, c.atZero);
    }

    // The last sensor whose columns hold the column decides.
    SSensorRecord motionRecord;
    motionRecord.m_IDName = L"MD";
    SSensorRecord gateRecord;
    gateRecord.m_IDName = L"VPG";
    gateRecord.m_SensorType = kSensorTypePhotogate;
    GKDXSensor* motion =
        brain->AddSensor(std::make_unique<GKDXSensor>(motionRecord, 0, -1, SCalibrationRecord()));
    GKDXSensor* gate =
        brain->AddSensor(std::make_unique<GKDXSensor>(gateRecord, 0, -1, SCalibrationRecord()));
    motion->SetColumnMatches({{901, L""}, {902, L""}});
    gate->SetColumnMatches({{902, L""}, {903, L""}});
    EXPECT_EQ(brain->GetSensorForColumnID(902), gate);
    EXPECT_EQ(brain->GetSensorForColumnID(901), motion);
    EXPECT_EQ(brain->GetSensorForColumnID(904), nullptr);
    EXPECT_FALSE(host.IsPhotogateColumn(901));
    EXPECT_TRUE(host.IsPhotogateColumn(902));
    EXPECT_TRUE(host.IsPhotogateColumn(903));
    EXPECT_FALSE(host.IsPhotogateColumn(904));
}

} // namespace
