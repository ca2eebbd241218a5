// The curve-fit dialog: the trial fit, the coefficient rows, the power and the time offset.
#include "dialogs/analysis/GCurveFitDlg.h"

#include "app/GTypedField.h"
#include "core/GKRXData.h"
#include "core/GLongWorkRows.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/GFunctionModel.h"
#include "dialogs/GDialogs.h"
#include "dialogs/analysis/SSetDeltaRecord.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/SCurveFitDlgRecord.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <cmath>

namespace {

// Runs the trial fit of the curve-fit window and keeps the coefficient rows, equation, status
// line, preview and OK button in step with its outcome. In manual mode a change of coefficient,
// power or mode ends in OnTryFit at once; automatic mode drops the old curve and waits for Try
// Fit. OnTryFit marks the trial as working and goes through OnTimeOffset, which puts the offset
// into the model and calls CalculateFunction. That reads the row texts, runs the box's calculation
// and passes a valid result to UpdateDialogAfterCalculation. While m_bCalculated is false, a
// change of time offset starts no calculation.
constexpr int32_t kMaxOffsetPlaces = 5;

// Works on a copy for display, so the model's own equation text stays as it is: "a+b" is shown as
// "a + b".
std::wstring WithSpacedPlus(const std::wstring& text) {
    return ReplaceAllInString(text, L"+", L" + ");
}

} // namespace

// A row outside the table has step 0 rather than reading past m_steps.
double GCurveFitDlg::GetStep(int32_t row) const {
    return row >= 0 && row < kRows ? m_steps[static_cast<size_t>(row)] : 0.0;
}

// Outside fit mode the automatic button counts for nothing: the coefficients are then treated as
// set by hand.
bool GCurveFitDlg::IsAutomaticFit() const {
    return m_bFitMode && OSGetCheckState(m_dialog, kAutomatic);
}

// Resets the rows for a new function. With a count of 2, rows 0 and 1 show "1" and the rest are
// hidden with "0". The steps of all rows go back to 0.1, so steps chosen through OnDelta are lost
// here. A count above kRows just fills the table, and a row without a name in the list gets a
// blank one.
void GCurveFitDlg::ShowCoefficientRows(size_t count, const std::vector<std::wstring>& names) {
    for (int32_t i = 0; i < kRows; ++i) {
        const size_t row = static_cast<size_t>(i);
        const bool used = row < count;
        OSSetControlText(m_dialog, m_coefficientEdits[row], used ? L"1" : L"0");
        OSShowControl(m_dialog, m_coefficientEdits[row], used);
        OSShowControl(m_dialog, m_coefficientNames[row], used);
        OSSetControlText(m_dialog, m_coefficientNames[row], used && row < names.size() ? names[row] : L"");
        m_steps[row] = 0.1;
        for (int32_t id : {m_spinUps[row], m_spinDowns[row], m_deltas[row]})
            OSShowControl(m_dialog, id, used);
    }
}

double GCurveFitDlg::GetPowerValue() const {
    std::wstring text;
    OSGetControlText(m_dialog, kPowerEdit, text);
    return TypedTextToDouble(text);
}

// Starts from the model's own coefficients and overwrites those that have a row. With 8
// coefficients and 6 rows, 0 to 5 come from the edits and 6 and 7 stay the model's. The result is
// not checked: a text that is no number passes through as whatever TypedTextToDouble gives, which
// is why CalculateFunction asks RefusedCoefficientRow before using the values in manual mode.
std::vector<double> GCurveFitDlg::GetCoefficientValues() const {
    const GFunctionModel* model = GetFunctionModelPtr();
    if (model == nullptr)
        return {};
    // Only six rows exist: a model with more coefficients keeps its own beyond them.
    std::vector<double> values = model->GetCoefficients();
    // Makes the list exactly as long as the model's count; coefficients the model has no value for
    // yet start at 1.
    values.resize(model->GetCoefficientCount(), 1.0);
    const size_t shown = std::min<size_t>(values.size(), kRows);
    for (size_t i = 0; i < shown; ++i) {
        std::wstring text;
        OSGetControlText(m_dialog, m_coefficientEdits[i], text);
        values[i] = TypedTextToDouble(text);
    }
    return values;
}

// Returns the first row whose text is refused and leaves the reason in told. With -1, told is
// empty, also when there is no model. The row's displayed name goes into the reason, so
// ShowCoefficientRows must have filled the names first.
int32_t GCurveFitDlg::RefusedCoefficientRow(std::wstring& told) const {
    const GFunctionModel* model = GetFunctionModelPtr();
    const size_t rows = model != nullptr ? std::min<size_t>(model->GetCoefficientCount(), kRows) : 0;
    told.clear();
    for (size_t i = 0; i < rows; ++i) {
        std::wstring name;
        OSGetControlText(m_dialog, m_coefficientNames[i], name);
        told = TypedNumberRefusal(name, ReadTypedFieldNumber(m_dialog, m_coefficientEdits[i]), -kHugeValue,
                                  kHugeValue);
        if (!told.empty())
            return static_cast<int32_t>(i);
    }
    return -1;
}

void GCurveFitDlg::UpdateStatusText() {
    // The box's state: working while a trial fit runs, else in error after a fit that failed.
    const GUIHelperDataCurveFit* box = m_record != nullptr ? m_record->m_box : nullptr;
    // Working outranks an earlier error, so m_bWorking has to be cleared before this is called to
    // show an outcome.
    const int32_t status = m_bWorking ? 2 : box != nullptr && box->mHasFitError ? 1 : 0;
    std::wstring text;
    if (status == 1) {
        const GFunctionModel* model = GetFunctionModelPtr();
        const int32_t e = model != nullptr ? model->GetFitError() : 0;
        // The error texts are found by position: error 3 is the third string after
        // IDSX_CURVEFIT_ERROR0, so those resources must stay consecutive and in the order of the
        // error numbers. An error state with code 0 leaves the line blank.
        if (e > 0)
            text = ReplaceAllInString(
                GetStringByKey(L"IDSX_CURVEFIT_ERROR"), GetStringByKey(L"IDSX_CURVEFIT_ERROR_SUB"),
                GetStringByIndex(GetStringIndexByKey(L"IDSX_CURVEFIT_ERROR0") + static_cast<uint32_t>(e)));
    } else if (status == 2) {
        text = GetStringByKey(L"IDSX_CURVEFIT_STATUS_WORKING");
    } else {
        text = GetStringByKey(L"IDSX_CURVEFIT_DEFAULTSTATUS");
    }
    OSSetControlText(m_dialog, kStatus, text);
}

void GCurveFitDlg::UpdateEquationText() {
    // A negative choice, which stands for none, falls back to the first equation. The list's text
    // serves only while there is no model; otherwise the model's own string wins, since it carries
    // the time offset.
    const size_t c = static_cast<size_t>(std::max(0, RememberedChoice()));
    std::wstring text = c < m_displayedEquations.size() ? m_displayedEquations[c] : std::wstring();
    if (const GFunctionModel* model = GetFunctionModelPtr())
        text = model->GetEquationString(true, true);
    OSSetControlText(m_dialog, kEquationText, WithSpacedPlus(text));
}

void GCurveFitDlg::RemoveModelTrace() {
    if (m_previewGraph == nullptr || m_record == nullptr || m_record->m_box == nullptr)
        return;
    // The fit curve is known to the graph by the function model's ID, the same ID
    // CalculateFunction adds it with. The flag is cleared together with it so that the box and the
    // graph agree.
    m_previewGraph->RemoveYColumn(m_record->m_box->mFunctionModelID);
    m_record->m_box->mFitTraceAdded = false;
    RedrawPreview();
}

void GCurveFitDlg::RedrawPreview() {
    // The preview keeps a picture of itself; a trace that comes or goes makes it stale.
    if (m_previewGraph != nullptr)
        m_previewGraph->SetCachedBitmapStale();
    OSInvalidateControl(m_dialog, kGraph);
}

void GCurveFitDlg::CalculateFunction() {
    const std::vector<double> values = GetCoefficientValues();
    GFunctionModel* model = GetFunctionModelPtr();
    if (!GASSERT(model != nullptr, L"the box has its trial model"))
        return;
    // Coefficients set by hand are the ones the rows hold: while a row holds no number the preview
    // keeps the curve of the last ones taken, shows no error (that curve's is no error of the row's
    // text), and the status line says what OK says of the row.
    if (std::wstring told; !IsAutomaticFit() && RefusedCoefficientRow(told) >= 0) {
        // OnTryFit has already set the working state, so this early way out must clear it. The
        // status is written directly because UpdateStatusText would replace the row's refusal with
        // a general text.
        m_bWorking = false;
        OSSetControlText(m_dialog, kErrorValue, std::wstring());
        OSEnableControl(m_dialog, kOKButton, true);
        OSSetControlText(m_dialog, kStatus, told);
        return;
    }
    GUIHelperDataCurveFit* box = m_record->m_box;
    // Only OnTryFit sets the flag, and it is used up here: a later calculation started by the time
    // offset alone cannot fall back on the fit shown before an earlier try.
    const bool keepOnCancel = fFitShownBeforeTry && box->mFitValid;
    fFitShownBeforeTry = false;
    // Copied before SetCoefficients overwrites them; a cancelled Try Fit puts both back so that
    // the model matches the curve still on show.
    const std::vector<double> shownCoefficients = model->GetCoefficients();
    const std::vector<double> shownUncertainties = model->GetUncertainties();
    model->SetCoefficients(values);
    box->InitializeParameterIncrements();
    // No OK while the fit runs (the window stays drawn meanwhile): the fit's outcome gives it back.
    OSEnableControl(m_dialog, kOKButton, false);
    // Created before the calculation so that it covers the run; it is asked afterwards whether
    // that run was cancelled or failed.
    const GLongWorkRows::StWatch watch;
    if (m_previewGraph != nullptr) {
        // With a preview, the run covers the graph's analysis range for the fitted column; without
        // one the box recalculates with the range it already has.
        const std::pair<double, double> range = m_previewGraph->GetAnalysisRange(m_record->m_yColumnID);
        box->SetRangeAndTrace(range.first, range.second, static_cast<uint32_t>(m_record->m_yColumnID));
    } else {
        box->UpdateCalculation();
    }
    // A fit whose progress was cancelled, or that failed, gave nothing: the box still holds what it
    // had before. After a Try Fit of this very trial that is the fit the window showed, which it
    // shows on, its error and OK included; otherwise it is the fit of another equation or
    // coefficients maybe, which is no fit of this trial.
    const bool gaveNothing = watch.WasCancelled() || watch.HasFailed();
    // The coefficient edits were not touched by the run, and the earlier trace was not removed, so
    // restoring the model and OK is enough to bring the shown fit back.
    if (gaveNothing && keepOnCancel) {
        model->SetCoefficients(shownCoefficients);
        model->SetUncertainties(shownUncertainties);
        OSEnableControl(m_dialog, kOKButton, true);
        m_bCalculated = true;
        RedrawPreview();
        m_bWorking = false;
        UpdateStatusText();
        return;
    }
    if (gaveNothing) {
        // Marks the leftover fit as not valid, which sends the code below down the branch that
        // keeps OK disabled.
        box->mFitValid = false;
        RemoveModelTrace();
        OSSetControlText(m_dialog, kErrorValue, std::wstring());
    }
    if (box->mFitValid) {
        if (m_previewGraph != nullptr) {
            box->AddFitTraceToGraph(m_previewGraph);
            m_previewGraph->AddYColumn(box->mFunctionModelID, m_previewGraph->GetXColumnID());
        }
        UpdateDialogAfterCalculation();
        m_bCalculated = true;
    } else {
        m_bCalculated = false;
    }
    OSEnableControl(m_dialog, kOKButton, m_bCalculated);
    RedrawPreview();
    // Cleared before the status is written, or the line would go on saying that the fit is
    // working.
    m_bWorking = false;
    UpdateStatusText();
}

// Called only for a valid fit. In automatic mode the fitted values replace the row texts; in
// manual mode the rows are the input and keep what the user typed.
void GCurveFitDlg::UpdateDialogAfterCalculation() {
    GUIHelperDataCurveFit* box = m_record->m_box;
    const bool automatic = OSGetCheckState(m_dialog, kAutomatic);
    if (automatic) {
        const std::vector<std::wstring> texts = box->GetCoefficientValueTexts();
        const GFunctionModel* model = GetFunctionModelPtr();
        if (GASSERT(model != nullptr && texts.size() == model->GetCoefficientCount(),
                    L"one text per coefficient"))
            for (size_t i = 0; i < texts.size() && i < static_cast<size_t>(kRows); ++i)
                OSSetControlText(m_dialog, m_coefficientEdits[i], texts[i]);
    }
    std::wstring caption = GetStringByKey(L"IDSX_CURVE_FIT_RMSE");
    double value = box->mRMSE;
    // The correlation is shown only for a linear equation fitted automatically. Other equations,
    // and a line with coefficients set by hand, show the RMSE. UpdateFitTypeDisplay picks the
    // caption by the same rule before there is a value, so the two must change together.
    if (GetSelectedEquation() == kLinearEquation && automatic) {
        caption = GetStringByKey(L"IDSX_CURVE_FIT_CORRELATION");
        value = box->mCorrelation;
    }
    OSSetControlText(m_dialog, kErrorCaption, caption);
    OSSetControlText(m_dialog, kErrorValue, FormatNumberWithPrecision(value, 6, false));
}

// Serves both the check box and OnTryFit, and is the step through which a trial reaches
// CalculateFunction. The offset is the left edge of the graph's selection, or 0 when nothing is
// selected.
void GCurveFitDlg::OnTimeOffset() {
    if (!GASSERT(m_record != nullptr, L"the curve-fit dialog has a record"))
        return;
    const bool on = OSGetCheckState(m_dialog, kTimeOffset);
    std::wstring text = GetStringByKey(L"IDSX_CURVE_FIT_TIME_OFFSET_NO_VALUE");
    double offset = 0.0;
    if (on) {
        const uint32_t xID = m_previewGraph != nullptr ? m_previewGraph->GetXColumnID() : 0;
        auto* x = dynamic_cast<GColumn*>(GetObjectByID(xID));
        if (GASSERT(x != nullptr, L"the preview graph has its X column")) {
            if (m_previewGraph->HasSelection())
                offset = m_previewGraph->GetSelectionRect().left;
            // One place more than the column shows, within 0 to 5: a precision of 2 gives 3
            // places, and 7 gives 5.
            const int32_t places = std::clamp(x->m_precision + 1, 0, kMaxOffsetPlaces);
            text = ReplaceAllInString(GetStringByKey(L"IDSX_CURVE_FIT_TIME_OFFSET_VALUE"),
                                      GetStringByKey(L"IDSX_CUREVFIT_TIME_OFFSET_SUB"),
                                      FormatNumber(offset, places, 1));
            text = ReplaceAllInString(text, GetStringByKey(L"IDSX_CURVE_FIT_TIME_OFFSET_VARIABLE"),
                                      ShortVariableName());
            text = ReplaceAllInString(text, GetStringByKey(L"IDSX_CUREVFIT_TIME_UNITS_SUB"), x->GetUnits());
        }
    }
    OSSetControlText(m_dialog, kTimeOffset, text);
    if (GFunctionModel* model = GetFunctionModelPtr()) {
        // Off, the model keeps no offset: the box and the equation show no offset line or (t-t0).
        model->SetTimeOffset(on, offset);
        // The equation string depends on the offset, so the unique name is rebuilt after
        // SetTimeOffset and not before.
        model->SetUniqueName(model->GetEquationString(true, true));
        UpdateEquationText();
        // Recalculates only when a trial is on show or OnTryFit has just asked for one; ticking
        // the box before the first automatic fit changes just the texts.
        if (m_bCalculated)
            CalculateFunction();
    }
}

void GCurveFitDlg::OnTryFit() {
    if (!GASSERT(m_record != nullptr && m_record->m_box != nullptr && GetFunctionModelPtr() != nullptr,
                 L"a box with its trial model"))
        return;
    GUIHelperDataCurveFit* box = m_record->m_box;
    m_bWorking = true;
    // Shown before the calculation starts, since CalculateFunction does not return until it is
    // done.
    UpdateStatusText();
    box->SetFitMode(OSGetCheckState(m_dialog, kManual) ? 0 : 1);
    // Must be read before the next line sets m_bCalculated. It notes that a valid automatic fit is
    // on show, to which a cancelled run may return.
    fFitShownBeforeTry = m_bCalculated && box->mFitValid && OSGetCheckState(m_dialog, kAutomatic);
    // Set ahead of any result because OnTimeOffset calculates only while it is true;
    // CalculateFunction then replaces it with the real outcome, unless a row's text is refused.
    m_bCalculated = true;
    OnTimeOffset();
}

void GCurveFitDlg::UpdateFitTypeDisplay() {
    const bool automatic = m_bFitMode && OSGetCheckState(m_dialog, kAutomatic);
    OSSetControlText(m_dialog, kErrorCaption,
                     GetStringByKey(RememberedChoice() == kLinearEquation && automatic
                                        ? L"IDSX_CURVE_FIT_CORRELATION"
                                        : L"IDSX_CURVE_FIT_RMSE"));
    // Manual coefficients need no search, so the curve is drawn at once and Try Fit has nothing to
    // do.
    if (!automatic) {
        OSEnableControl(m_dialog, kTryFit, false);
        OnTryFit();
        return;
    }
    // The curve and error on show belong to the other mode; both go until the user presses Try
    // Fit.
    RemoveModelTrace();
    OSSetControlText(m_dialog, kErrorValue, std::wstring());
}

void GCurveFitDlg::OnAutomatic() {
    // The buttons are set first because UpdateFitTypeDisplay reads the mode back from them.
    SetRadioGroup(m_dialog, m_fitTypeRadios, kAutomatic);
    m_bCalculated = false;
    EnableOKForMode();
    OSEnableControl(m_dialog, kTryFit, true);
    if (m_record != nullptr && m_record->m_box != nullptr)
        m_record->m_box->SetFitMode(1);
    UpdateFitTypeDisplay();
}

// Mode 0 is manual and 1 automatic. Nothing resets m_bCalculated here, since UpdateFitTypeDisplay
// goes straight on to OnTryFit, which sets it.
void GCurveFitDlg::OnManual() {
    SetRadioGroup(m_dialog, m_fitTypeRadios, kManual);
    if (m_record != nullptr && m_record->m_box != nullptr)
        m_record->m_box->SetFitMode(0);
    UpdateFitTypeDisplay();
}

// Pass ok as false when the equation cannot be fitted, for example while its power is no number.
void GCurveFitDlg::UpdateAfterEquationChange(bool ok) {
    const bool automatic = IsAutomaticFit();
    m_bCalculated = false;
    // The error of the equation fitted before is no error of this one.
    OSSetControlText(m_dialog, kErrorValue, std::wstring());
    EnableOKForMode();
    if (!automatic)
        OnTryFit();
    OSEnableControl(m_dialog, kTryFit, automatic);
    if (automatic)
        RemoveModelTrace();
    UpdateEquationText();
    // Has to come last: in manual mode OnTryFit above may have enabled OK through
    // CalculateFunction, and Try Fit was just set by mode.
    if (!ok) {
        m_bCalculated = false;
        OSEnableControl(m_dialog, kOKButton, false);
        OSEnableControl(m_dialog, kTryFit, false);
    }
}

// Reacts only while the user is in the field, so a power written by the program does not restart
// the fit. For equations without a power, ok stays true and just the common update runs.
void GCurveFitDlg::OnPowerEdit() {
    if (!OSControlHasFocus(m_dialog, kPowerEdit))
        return;
    const int32_t e = GetSelectedEquation();
    const double p = GetPowerValue();
    bool ok = true;
    if (e == kPowerEquation || e == kInversePowerEquation) {
        ok = false;
        if (std::isfinite(p)) {
            m_bCalculated = false;
            EnableOKForMode();
            OSEnableControl(m_dialog, kTryFit, true);
            if (GFunctionModel* model = GetFunctionModelPtr()) {
                // The function is set first so that the count and names belong to the new power.
                // The rows return to 1, and a manual trial started below reads those texts.
                m_record->m_box->SetFitFunction(e, p, false);
                ShowCoefficientRows(model->GetCoefficientCount(), model->GetCoefficientNames());
            }
            ok = true;
        }
    }
    UpdateAfterEquationChange(ok);
}

// Typing a coefficient switches the window to manual. The focus check matters because
// UpdateDialogAfterCalculation writes fitted values into these same edits, which must not end
// automatic mode.
void GCurveFitDlg::OnParameterEdit(int32_t row) {
    if (!GASSERT(row >= 0 && row < kRows, L"a coefficient row"))
        return;
    if (!OSControlHasFocus(m_dialog, m_coefficientEdits[static_cast<size_t>(row)]))
        return;
    OSSetCheckState(m_dialog, kManual, true);
    OSSetCheckState(m_dialog, kAutomatic, false);
    Refresh();
    OnManual();
}

// Adds or subtracts the row's step: 1 with a step of 0.1 goes to 1.1 or 0.9. A text that is no
// finite number is left alone.
void GCurveFitDlg::OnSpinUpDown(int32_t row, bool up) {
    if (!GASSERT(row >= 0 && row < kRows, L"a coefficient row"))
        return;
    const size_t i = static_cast<size_t>(row);
    std::wstring text;
    OSGetControlText(m_dialog, m_coefficientEdits[i], text);
    const double value = TypedTextToDouble(text);
    if (!std::isfinite(value))
        return;
    const double stepped = up ? value + m_steps[i] : value - m_steps[i];
    // The new text must be in the edit before OnManual, because the calculation reads its
    // coefficients from there. Twelve places drop binary noise such as 0.30000000000000004.
    OSSetControlText(m_dialog, m_coefficientEdits[i], FormatNumber(stepped, 12, 0));
    OnManual();
    Refresh();
}

void GCurveFitDlg::OnDelta(int32_t row) {
    const GFunctionModel* model = GetFunctionModelPtr();
    if (!GASSERT(row >= 0 && row < kRows && model != nullptr, L"a coefficient row of the trial model"))
        return;
    const size_t i = static_cast<size_t>(row);
    const std::vector<std::wstring> names = model->GetCoefficientNames();
    SSetDeltaRecord record;
    record.m_coefficientName = i < names.size() ? names[i] : std::wstring();
    record.m_step = m_steps[i];
    // The step changes only when the dialog is accepted, and lasts until ShowCoefficientRows
    // resets it.
    if (OSSetDeltaDialog(record))
        m_steps[i] = record.m_step;
}
