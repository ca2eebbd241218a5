#pragma once
// A data world with one input data set, for the FFT and histogram sources, and a graph of bins that
// owns a source and hands it its settings.

#include "DataTestWorldSupport.h"

#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "data/GBinGraphSettings.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GNumericalMethods.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

class TestBinGraph : public GStdObject, public GBinGraphSettings {
public:
    explicit TestBinGraph(int32_t type) : GStdObject(type, nullptr) {}
    double GetBinSize() const override { return binSize; }
    double GetBinDivide() const override { return binDivide; }
    bool GetSelectedRegion(double& from, double& to) const override {
        from = regionFrom;
        to = regionTo;
        return selectedRegion;
    }
    int32_t GetFFTOptions() const override { return options; }

    double binSize = 1;
    double binDivide = 0;
    bool selectedRegion = false;
    double regionFrom = 0;
    double regionTo = 0;
    int32_t options = 0;
};

class DerivedSourceTest : public ::testing::Test {
protected:
    DerivedSourceTest() : fApp(kTypeAppBrain, nullptr), fWorld(std::make_unique<GDataWorld>(nullptr)) {
        DeleteAllPendingMessages();
        fInputs = fWorld->CreateDataSet(L"Run 1");
    }
    ~DerivedSourceTest() override { DeleteAllPendingMessages(); }

    GColumn* Column(const std::wstring& name, const std::vector<double>& values,
                    const std::wstring& units = L"") {
        GColumn* column = AddNumberColumn(fInputs, name, values);
        column->SetUnits(units);
        return column;
    }
    static std::vector<double> Values(uint32_t id) {
        auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
        return column ? column->GetValuesWithNANs() : std::vector<double>{-1};
    }

    GStdObject fApp; // new columns take their colours with the application present
    std::unique_ptr<GDataWorld> fWorld;
    GDataSet* fInputs;
};
