// A manual curve-fit box over a 1,000,000-point trace: one coefficient changed through the box's
// options dialog (the record from the box, the dialog's OK on the typed value, the record applied to
// the box) against the box's own recalculation of the same range. The change should cost little more
// than the recalculation it causes.
#include "BenchSupport.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"
#include "dialogs/analysis/GManualCurveFitOptsDlg.h"
#include "page/GPage.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/graph/GUIGraphCartesian.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int64_t kPoints = 1000000;

// A graph over a parabola with a ripple and a manual quadratic fit box on the whole trace.
struct SManualFitWorld {
    SManualFitWorld() : app(kTypeAppBrain, nullptr), document(kTypeDocument, &app) {
        bench::ReadEnglishStringFiles({"EnglishStrings.txt", "LocalizableStrings.txt", "UserSettings.txt"});
        world = new GDataWorld(&app);
        app.InsertObject(world);
        GDataSet* set = world->CreateDataSet(L"Run 1");
        auto* x = new GColumn(set);
        x->SetName(L"Time", false);
        auto* y = new GColumn(set);
        y->SetName(L"Reading", false);
        std::vector<double> xs, ys;
        for (int64_t i = 0; i < kPoints; ++i) {
            xs.push_back(10.0 * static_cast<double>(i) / kPoints);
            ys.push_back(0.5 * xs.back() * xs.back() - 2.0 * xs.back() + 1.0 +
                         0.01 * std::sin(3.0 * static_cast<double>(i)));
        }
        x->SetValues(xs, 0, kPoints - 1);
        y->SetValues(ys, 0, kPoints - 1);
        set->InsertObject(x);
        set->InsertObject(y);
        auto* page = new GPage(&document);
        document.InsertObject(page);
        page->SetPageBounds(GRect(0.0, 0.0, 10.0, 8.0));
        auto* graph = new GUIGraphCartesian(page);
        page->InsertObject(graph);
        graph->SetXBounds(GRect(0.5, 0.5, 8.5, 6.5));
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        box = new GUIHelperDataCurveFit(page);
        page->InsertObject(box);
        graph->AddHelperDataObjectWithOffset(box, y->GetID());
        box->SetUseEntireRange(true);
        model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
        model->SetModelType(2, 1, L"t");
        box->mFunctionModelID = model->GetID();
        box->SetFitMode(0);
        model->SetCoefficients({0.5, -2.0, 1.0});
        box->UpdateCalculation();

        // The dialog's controls as its window lays them out.
        dialog = OSNewDialogStore();
        using M = GManualCurveFitOptsDlg;
        OSAddControl(dialog, M::kPrecisionPopup, EControlKind::kPopup);
        for (int32_t id : {M::kDecimalPlacesRadio, M::kSigFigsRadio, M::kAppearanceButton})
            OSAddControl(dialog, id, EControlKind::kButton);
        for (int32_t id : {M::kShowBoxCheck, M::kShowRMSECheck, M::kEntireRangeCheck})
            OSAddControl(dialog, id, EControlKind::kTriState);
        for (int32_t i = 0; i < 6; ++i)
            for (int32_t first : {M::kFirstNameLabel, M::kFirstValueEdit, M::kFirstStepEdit})
                OSAddControl(dialog, first + i, EControlKind::kText);
    }
    GStdObject app;
    GStdObject document;
    GDataWorld* world = nullptr;
    GUIHelperDataCurveFit* box = nullptr;
    GFunctionModel* model = nullptr;
    SPlatformDialog* dialog = nullptr;
};

SManualFitWorld& World() {
    static SManualFitWorld* world = new SManualFitWorld;
    return *world;
}

void BM_ManualCoefficientChangeThroughOptions(benchmark::State& state) {
    SManualFitWorld& w = World();
    int64_t n = 0;
    for (auto _ : state) {
        SGUIHelperDataCurveFitDlgOptions options = w.box->GetSGUIHelperDataCurveFitDlgOptions();
        GManualCurveFitOptsDlg dlg;
        dlg.Initialize(w.dialog, &options);
        // Alternate between two values so that every change is a real one.
        OSSetControlText(w.dialog, GManualCurveFitOptsDlg::kFirstValueEdit + 1,
                         (++n % 2) != 0 ? L"-2.5" : L"-2");
        if (!dlg.OnOK()) {
            state.SkipWithError("the dialog refused the coefficient");
            break;
        }
        w.box->SetSGUIHelperDataCurveFitDlgOptions(options);
    }
    benchmark::DoNotOptimize(w.box->mContentLines);
}
BENCHMARK(BM_ManualCoefficientChangeThroughOptions)->Unit(benchmark::kMillisecond);

void BM_ManualBoxRecalculation(benchmark::State& state) {
    SManualFitWorld& w = World();
    int64_t n = 0;
    for (auto _ : state) {
        w.model->SetCoefficients({0.5, (++n % 2) != 0 ? -2.5 : -2.0, 1.0});
        w.box->UpdateCalculation();
    }
    benchmark::DoNotOptimize(w.box->mContentLines);
}
BENCHMARK(BM_ManualBoxRecalculation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
