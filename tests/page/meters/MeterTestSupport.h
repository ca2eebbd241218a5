#pragma once
// A page with a data world for the meter tests: Run 1 holds Time, Temperature (°C) and Pressure; the
// bell is counted; a Celsius-to-Fahrenheit unit change with its references is at hand.

#include "graph/GraphTestSupport.h"

#include "core/OSServices.h"
#include "data/GTreeNode.h"
#include "data/SUnitConversionRequest.h"

#include <functional>

class MeterWorld : public GraphWorld {
public:
    MeterWorld() {
        fPrevious = SetDisplayBell([this]() { ++fBeeps; });
        fSet = AddDataSet(L"Run 1", true);
        fTime = AddColumn(fSet, L"Time", L"s", {0, 1, 2});
        fTemperature = AddColumn(fSet, L"Temperature", L"°C", {20, 21, 22});
        fPressure = AddColumn(fSet, L"Pressure", L"kPa", {100, 101, 102});
    }
    ~MeterWorld() { SetDisplayBell(fPrevious); }
    MeterWorld(const MeterWorld&) = delete;
    MeterWorld& operator=(const MeterWorld&) = delete;

    template <class T> T* AddMeter(const GRect& bounds = GRect(0.5, 0.5, 3.5, 2.5)) {
        return Page().Add<T>(bounds);
    }

    // x · 1.8 + 32 for the column, with 0 → 32 and 100 → 212 as references.
    static SUnitConversionRequest CelsiusToFahrenheit(uint32_t columnID) {
        SUnitConversionRequest request;
        request.m_columnID = columnID;
        request.m_fromMin = 0.0;
        request.m_fromMax = 100.0;
        request.m_toMin = 32.0;
        request.m_toMax = 212.0;
        request.m_conversion.m_tree.reset(MakeAddNode(MakeMultiplyNode(MakeNameNode(kNodeVariable, "x"),
                                                                       MakeNameNode(kNodeCoefficient1, "A")),
                                                      MakeNameNode(kNodeCoefficient1 + 1, "B")),
                                          DeleteTree);
        request.m_conversion.m_coefficients = {1.8, 32};
        return request;
    }

    GDataSet* fSet = nullptr;
    GColumn* fTime = nullptr;
    GColumn* fTemperature = nullptr;
    GColumn* fPressure = nullptr;
    int fBeeps = 0;

private:
    DisplayBell fPrevious;
};
