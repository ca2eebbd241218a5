// Meters drawn on cairo off screen and probed at the pixels their values map to: the gauge's needle
// along its angle (ascending and descending dials, a value past the upper end) and, with smooth edges,
// as drawn over the bare dial; the thermometer's liquid against the glass, and the digital meter's
// alarm background.
#include "OffscreenDrawing.h"

#include "Linux/gtk/LXCairoDrawingTarget.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/draw/GXStSolidFill.h"
#include "page/meters/GUIDigitalMeter.h"
#include "page/meters/GUIGauge.h"
#include "page/meters/GUIThermometer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kScale = 100.0; // pixels per page unit
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0xFF0033;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kDarkBlue = 0x27408B;

void Keep(const OffscreenDrawing& image, const std::string& name) {
    if (const char* folder = std::getenv("DP_METER_PNG"))
        image.WritePNG(std::string(folder) + "/" + name + ".png");
}

class GuiMeterTest : public ::testing::Test {
protected:
    GuiMeterTest() {
        fWorld = new GDataWorld(&fApp);
        fApp.InsertObject(fWorld);
        fPage = new GPage(&fDocument);
        fDocument.InsertObject(fPage);
        fPage->SetPageBounds(GRect(0.0, 0.0, 8.0, 7.0));
        GDataSet* set = fWorld->CreateDataSet(L"Run 1");
        fColumn = new GColumn(set);
        fColumn->SetName(L"Temperature", false);
        fColumn->SetUnits(L"°C");
        fColumn->AppendValue(20.0);
        set->InsertObject(fColumn);
    }
    template <class T> T* Add(const GRect& bounds) {
        auto* object = new T(fPage);
        fPage->InsertObject(object);
        object->SetXBounds(bounds);
        object->SetColumnID(fColumn->GetID());
        return object;
    }
    uint32_t PixelAt(const OffscreenDrawing& image, double x, double y) const {
        return image.Pixel(static_cast<int>(std::floor(x * kScale)),
                           static_cast<int>(std::floor(y * kScale)));
    }

    GStdObject fApp{kTypeAppBrain, nullptr};
    GStdObject fDocument{kTypeDocument, &fApp};
    GDataWorld* fWorld = nullptr;
    GPage* fPage = nullptr;
    GColumn* fColumn = nullptr;
};

TEST_F(GuiMeterTest, TheNeedlePointsAtTheValueAndStopsAtTheEnds) {
    struct {
        double min, max, value, shownAs;
    } const cases[] = {
        {0, 100, 0, 0},   {0, 100, 50, 50}, {0, 100, 100, 100}, {0, 100, 150, 100},
        {0, 100, -30, 0}, {100, 0, 25, 25}, {100, 0, 150, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " at " + std::to_string(c.value));
        auto* gauge = Add<GUIGauge>(GRect(0.0, 0.0, 3.7, 2.183));
        SGUIGaugeDlgOptions options = gauge->GetSGUIGaugeDlgOptions();
        options.m_Min = c.min;
        options.m_Max = c.max;
        options.m_HideName = true;
        gauge->SetSGUIGaugeDlgOptions(options);
        gauge->SetValue(c.value);
        OffscreenDrawing image(370, 219, kScale);
        gauge->XDraw(image.Context());
        Keep(image, "gauge-" + std::to_string(static_cast<int>(c.value)));

        const GRect dial = gauge->GetAxis().m_DialRect;
        ASSERT_FALSE(dial.IsEmpty());
        const double rx = dial.GetWidth() / 2, ry = dial.GetHeight();
        const double cx = (dial.left + dial.right) / 2, bottom = dial.bottom;
        const double a = gauge->GetAxis().ValueToDialAngle(c.shownAs);
        const std::vector<GRealPoint> needle = gauge->GetNeedlePolygon();
        ASSERT_EQ(needle.size(), 4u);
        EXPECT_NEAR(needle[1].x, cx + rx * std::cos(a), 1e-9);
        EXPECT_NEAR(needle[1].y, bottom - ry * std::sin(a), 1e-9);
        // Black along the needle; the dial face beside it is not.
        for (double f : {0.35, 0.6})
            EXPECT_EQ(PixelAt(image, cx + f * rx * std::cos(a), bottom - f * ry * std::sin(a)), kBlack) << f;
        const double beside = a + 0.35;
        EXPECT_NE(PixelAt(image, cx + 0.6 * rx * std::cos(beside), bottom - 0.6 * ry * std::sin(beside)),
                  kBlack);
        // The descending dial mirrors the ascending one.
        if (c.min > c.max)
            EXPECT_NEAR(a, 3.14159265358979 - GUIGauge(fPage).GetAxis().ValueToDialAngle(c.shownAs), 1e-9);
        fPage->RemoveChildByID(gauge->GetID());
        delete gauge;
    }
}

TEST_F(GuiMeterTest, TheNeedleAndHubLookAsDrawnOverTheDialAtEachNewValue) {
    // Smooth edges. One gauge is given the values in turn (its cached picture gains and loses the
    // hub as a needle comes and goes); the other never has a value: its dial with the needle and the
    // hub drawn over it is the picture expected.
    const GRect bounds(0.0, 0.0, 3.7, 2.183);
    auto* gauge = Add<GUIGauge>(bounds);
    auto* dial = Add<GUIGauge>(bounds);
    const double nan = std::nan("");
    dial->SetValue(nan);
    int index = 0;
    for (double value : {50.0, nan, 150.0, 20.0, nan, -10.0}) {
        SCOPED_TRACE(value);
        gauge->SetValue(value);
        OffscreenDrawing actual(370, 219, kScale);
        OffscreenDrawing expected(370, 219, kScale);
        for (OffscreenDrawing* image : {&actual, &expected})
            cairo_set_antialias(dynamic_cast<LXCairoDrawingTarget&>(*image->Context().GetTarget()).GetCairo(),
                                CAIRO_ANTIALIAS_DEFAULT);
        gauge->XDraw(actual.Context());
        Keep(actual, "gauge-smooth-" + std::to_string(index));
        dial->XDraw(expected.Context());
        const std::vector<GRealPoint> needle = gauge->GetNeedlePolygon();
        EXPECT_EQ(needle.empty(), std::isnan(value));
        if (!needle.empty()) {
            GXStSolidFill pen(expected.Context(), GetStandardColor(46));
            pen.OSPolygon(needle);
            const double hub = 0.025 * gauge->GetAxis().m_DialRect.GetWidth() / 2.0;
            const GRealPoint c = needle.back();
            pen.OSOval(GRect(c.x - hub, c.y - hub, c.x + hub, c.y + hub));
        }
        EXPECT_TRUE(SameImage(actual, expected, "gauge-hub-" + std::to_string(index++), 2));
    }
}

TEST_F(GuiMeterTest, TheLiquidRisesToTheValue) {
    auto* thermometer = Add<GUIThermometer>(GRect(0.0, 0.0, 1.2, 6.0));
    for (double value : {20.0, 50.0, 85.0}) {
        SCOPED_TRACE(value);
        thermometer->SetValue(value);
        OffscreenDrawing image(120, 600, kScale);
        thermometer->XDraw(image.Context());
        Keep(image, "thermometer-" + std::to_string(static_cast<int>(value)));
        const double y = thermometer->GetAxis().ValueToCoordinate(value) * kScale;
        const int x = static_cast<int>(0.6 * kScale);
        EXPECT_EQ(image.Pixel(x, static_cast<int>(std::floor(y)) + 2), kRed);
        EXPECT_EQ(image.Pixel(x, static_cast<int>(std::floor(y)) - 2), kWhite);
    }
    // No value: only the bulb is red.
    thermometer->SetValue(std::nan(""));
    OffscreenDrawing image(120, 600, kScale);
    thermometer->XDraw(image.Context());
    const double y = thermometer->GetAxis().ValueToCoordinate(50.0) * kScale;
    EXPECT_EQ(image.Pixel(60, static_cast<int>(y)), kWhite);
    EXPECT_EQ(image.Pixel(60, 600 - 20), kRed);
}

// Every label of the scale fits between the background's left edge and the ticks: a scale to 1e99
// moves the tube right to make room; an ordinary one leaves it in the middle.
TEST_F(GuiMeterTest, TheScaleLabelsFitBesideTheTube) {
    const struct {
        double max;
        bool centred;
    } cases[] = {{100.0, true}, {1e308, false}, {-1e308, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max);
        auto* thermometer = Add<GUIThermometer>(GRect(0.0, 0.0, 1.2, 6.0));
        if (c.max < 0.0)
            thermometer->SetAxisMin(c.max, false);
        else
            thermometer->SetAxisMax(c.max, false);
        OffscreenDrawing image(120, 600, kScale);
        thermometer->XDraw(image.Context());
        Keep(image, "thermometer-scale");
        const GAxis& axis = thermometer->GetAxis();
        const GRect stem = thermometer->GetArea(L"GXE_ThermometerStem").rect;
        const GRect bg = thermometer->GetBackgroundRect();
        EXPECT_LE(axis.GetWidestTickLabel(image.Context()), stem.left - axis.m_TickLength - bg.left);
        EXPECT_EQ(std::fabs(stem.left + stem.right - bg.left - bg.right) < 1e-9, c.centred);
        EXPECT_LE(thermometer->GetArea(L"GXE_ThermometerBulb").rect.right, bg.right);
    }
}

TEST_F(GuiMeterTest, AnAlarmedMeterTurnsRedOrDarkBlueOnRed) {
    for (bool redMeter : {false, true}) {
        SCOPED_TRACE(redMeter ? "red meter" : "white meter");
        auto* meter = Add<GUIDigitalMeter>(GRect(0.0, 0.0, 2.5, 1.0));
        SGUIDigitalMeterDlgOptions options = meter->GetSGUIDigitalMeterDlgOptions();
        options.m_Color = GetStandardColor(redMeter ? 2 : 41);
        options.m_AlarmEnabled = true;
        options.m_AlarmLimit = 25.0;
        meter->SetSGUIDigitalMeterDlgOptions(options);
        meter->SetValue(30.0);
        OffscreenDrawing image(250, 100, kScale);
        meter->XDraw(image.Context());
        Keep(image, redMeter ? "meter-alarm-red" : "meter-alarm");
        EXPECT_EQ(image.Pixel(5, 5), redMeter ? kDarkBlue : kRed);
        meter->SetValue(20.0);
        OffscreenDrawing calm(250, 100, kScale);
        meter->XDraw(calm.Context());
        EXPECT_EQ(calm.Pixel(5, 5), redMeter ? kRed : kWhite);
        fPage->RemoveChildByID(meter->GetID());
        delete meter;
    }
}

} // namespace
