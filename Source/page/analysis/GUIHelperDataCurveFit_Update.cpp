// The curve-fit box's recalculation: the points gathered on a worker, a fit read from the document or
// already made over the same points kept, and the fit run off the GUI thread on a copy of the model
// (the fit itself is in GUIHelperDataCurveFit_Calculate.cpp).
#include "page/analysis/GUIHelperDataCurveFit.h"

#include "core/GLongWork.h"
#include "core/GLongWorkRows.h"
#include "core/GMessageIDs.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Fit.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GFunctionModel.h"
#include "data/GMathEngine.h"
#include "page/GPageHost.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <functional>

void GUIHelperDataCurveFit::UpdateCalculation() {
    GFunctionModel* model = GetModel();
    if (model == nullptr) {
        mFitValid = false;
        return;
    }
    const GUIGraph2D* graph = GetOwnerGraph("UpdateCalculation");
    if (graph != nullptr && model->IsEquationSet()) {
        // A model read or pasted before its box knew the X column takes the column's name now.
        const std::wstring variable = GetShortVariableName();
        if (model->GetIndependentVariableName() != variable)
            model->SetIndependentVariableName(variable);
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        std::vector<double> xs, ys;
        // The points, and what tells whether they are those fitted before, are gathered on a worker:
        // a zoom or an OK that leaves the fit as it was does not hold the window meanwhile. Cancelled,
        // the box keeps what it showed.
        size_t input = 0;
        const auto* trace = dynamic_cast<const GColumn*>(GetObjectByID(mTraceColumnID));
        const GLongWork::Outcome gathered =
            GLongWorkRows::Run(GetStringByKey(L"IDSX_LONG_WORK_FIT_POINTS"),
                               trace != nullptr ? trace->GetNumRows() : 0, [&](GLongWork::Progress&) {
                                   GetCurveFitData(graph, minX, maxX, xs, minY, maxY, ys);
                                   GLongWork::CheckCancelledHere();
                                   input = FitInputDigest(xs, ys);
                               });
        if (gathered != GLongWork::Outcome::kCompleted) {
            if (gathered == GLongWork::Outcome::kFailed)
                MessageBox(GetStringByKey(L"IDSX_LONG_WORK_FAILED"));
            return;
        }
        // A fit read from a document (a file, or the step an Undo or Redo goes back to) fitted these
        // points: it shows what was read, coefficients, uncertainties and RMSE, and is not worked out
        // again (the trial vectors are random, and a fit of many points takes seconds). The points it
        // is first calculated with are those it was saved with.
        // Over too few points, or for a line over points all at one x, a fit fails at once: one read
        // with such points is a fit that failed, which the document does not say, and it is worked
        // out again to show its error rather than the coefficients it started with.
        const bool fittable = mFitMethod != 1 ||
                              (xs.size() >= 2 && (model->GetModelType() != 1 ||
                                                  !std::all_of(xs.begin(), xs.end(),
                                                               [&xs](double x) { return x == xs.front(); })));
        bool keepReadFit = false;
        if (fHoldsReadFit && !xs.empty()) {
            if (!fReadFitInputKnown) {
                fReadFitInput = input;
                fReadFitInputKnown = true;
            }
            keepReadFit = input == fReadFitInput && fittable;
            fHoldsReadFit = keepReadFit;
        }
        // While an undo step is put back with its data the columns get their cells only once
        // everything is read: the box shows what was read until it calculates with them. (A page
        // copied by New Page is pasted as a restore is read, its columns holding their cells.)
        GPageHost* host = GetPageHost();
        if (fHoldsReadFit && xs.empty() && host != nullptr && host->IsAwaitingRestoredCells()) {
            mFitValid = true;
            mContentLines = BuildContentLines();
            Invalidate();
            return;
        }
        if (keepReadFit) {
            // The correlation of a line is not written: it comes from the points themselves.
            if (mFitMethod == 1 && model->GetModelType() == 1 && xs.size() >= 2) {
                double slope = 0, intercept = 0;
                mCorrelation = 0;
                CalculateLinearFitFromVectors(xs, ys, slope, intercept, &mCorrelation);
            }
            // No error of a calculation made before the points were there stays with it.
            model->SetFitError(kFitErrorNone);
            mFitValid = true;
        } else {
            const std::vector<double> readCoefficients = model->GetCoefficients();
            const std::vector<double> readUncertainties = model->GetUncertainties();
            const double readRMSE = mRMSE;
            // The fit shown was worked out over these very points and definition, and its
            // coefficients are still those it left: a recalculation asked for by something else (a
            // trace added to the graph, the window's OK after its Try Fit) keeps it instead of
            // waiting for the same fit again.
            const bool keepFit =
                mFitValid && fFitInputKnown && input == fFitInput && readCoefficients == fFittedCoefficients;
            bool valid = mFitValid;
            // Cancelled or failed: the box keeps the fit it showed.
            if (!keepFit && !FitPointsOffThread(std::move(xs), std::move(ys), minX, maxX, minY, maxY, valid))
                return;
            mFitValid = valid;
            // Without points a read fit says so and keeps what was read for the points to come.
            if (fHoldsReadFit) {
                model->SetCoefficients(readCoefficients);
                model->SetUncertainties(readUncertainties);
                mRMSE = readRMSE;
            }
        }
        fFitInputKnown = true;
        fFitInput = input;
        fFittedCoefficients = model->GetCoefficients();
        RefreshContent();
        mHasFitError = model->GetFitError() != kFitErrorNone;
        Broadcast(kMsgObjectRead, this);
    } else {
        mFitValid = false;
    }
    if (mFitMethod != 1 && mManualIncrements.empty())
        InitializeParameterIncrements();
}

size_t GUIHelperDataCurveFit::FitInputDigest(const std::vector<double>& xs,
                                             const std::vector<double>& ys) const {
    const GFunctionModel* model = GetModel();
    size_t digest = std::hash<int32_t>()(mFitMethod);
    const auto mix = [&digest](size_t value) {
        digest ^= value + 0x9e3779b97f4a7c15ULL + (digest << 6) + (digest >> 2);
    };
    if (model != nullptr) {
        mix(std::hash<int32_t>()(model->GetModelType()));
        mix(std::hash<std::wstring>()(model->GetStoredEquation()));
        mix(std::hash<double>()(model->GetPower()));
        mix(std::hash<size_t>()(model->GetCoefficientCount()));
        mix(std::hash<int32_t>()(model->GetInvalidDataFlags()));
        mix(std::hash<bool>()(model->UsesTimeOffset()));
        mix(std::hash<double>()(model->UsesTimeOffset() ? model->GetTimeOffset() : 0.0));
        // By hand the coefficients are what is measured against the points; an automatic fit holds
        // those its flags keep out of the fit, and runs by its limits and the angle unit.
        const std::vector<double>& coefficients = model->GetCoefficients();
        const std::vector<int32_t>& flags = model->GetFitFlags();
        for (size_t i = 0; i < coefficients.size(); ++i)
            if (mFitMethod != 1 || (i < flags.size() && flags[i] == 0))
                mix(std::hash<double>()(coefficients[i]) + i);
        if (mFitMethod == 1) {
            for (int32_t value :
                 {model->GetIterationLimit(), mNumTrialVectors, mNumTrialIterations, mMaxFitIterations,
                  mMaxNoImprovementIterations, mTrialVectorDataThreshold, mTrialMaxNoChangeIterations})
                mix(std::hash<int32_t>()(value));
            mix(std::hash<double>()(mMinChangeForImprovement));
            mix(std::hash<double>()(mTrialMaxChiSqr));
            mix(std::hash<bool>()(GetUseRadians()));
        }
    }
    for (const std::vector<double>* values : {&xs, &ys}) {
        mix(values->size());
        for (double value : *values)
            mix(std::hash<double>()(value));
    }
    return digest;
}

thread_local GUIHelperDataCurveFit::SFitWork* GUIHelperDataCurveFit::fWork = nullptr;

bool GUIHelperDataCurveFit::FitPointsOffThread(std::vector<double> xs, std::vector<double> ys, double minX,
                                               double maxX, double minY, double maxY, bool& valid) {
    GFunctionModel* model = GetModel();
    if (model == nullptr)
        return false;
    // The worker fits a copy of the model and keeps its figures apart: the box, drawn meanwhile,
    // shows the fit it had until the new one is whole.
    GFunctionModel working(nullptr);
    working.CopyFitDefinition(*model);
    working.SetFitError(kFitErrorNone);
    SFitWork work{&working, mRMSE, mCorrelation};
    bool fitted = false;
    // A fit cancelled leaves the box as it was, and nothing else of the command it runs in.
    const GLongWork::StCancellationScope ownWork(GLongWork::StCancellationScope::EReach::kOwnWork);
    const uint64_t points = xs.size();
    const GLongWork::Outcome outcome = GLongWorkRows::Run(
        GetStringByKey(L"IDSX_LONG_WORK_FITTING"), points, [&](GLongWork::Progress& progress) {
            // About the steps of the ranking and of the fit itself; the bar stops short of its end.
            progress.SetTotal(static_cast<uint64_t>(
                std::max(1, (mNumTrialVectors + 20) * mNumTrialIterations + mMaxFitIterations)));
            fWork = &work;
            struct StRestore {
                ~StRestore() { fWork = nullptr; }
            } restore;
            fitted = FitPoints(std::move(xs), std::move(ys), minX, maxX, minY, maxY);
        });
    if (outcome != GLongWork::Outcome::kCompleted) {
        if (outcome == GLongWork::Outcome::kFailed)
            MessageBox(GetStringByKey(L"IDSX_LONG_WORK_FAILED"));
        return false;
    }
    // What the fit reads may have gone meanwhile (the window closed, the box deleted).
    model = GetModel();
    if (model == nullptr)
        return false;
    model->TakeFitResult(working);
    mRMSE = work.rmse;
    mCorrelation = work.correlation;
    valid = fitted;
    return true;
}
