// The dialogs of analysis boxes, fits and single sensor settings on this platform. Until their windows
// exist each hands its record to the dialog responder (tests play the user through it; without one the
// dialog is cancelled).
#include "core/OSDialogs.h"
#include "dialogs/GAboutDlg.h"
#include "dialogs/analysis/SCustomCurveFitRecord.h"
#include "dialogs/analysis/SSetDeltaRecord.h"
#include "dialogs/sensors/SValueWithUnitRecord.h"
#include "page/STextAppearance.h"
#include "page/analysis/SGUIHelperDataCurveFitDlgOptions.h"

#include <any>

bool OSAppearanceDialog(int32_t kind, STextAppearance& record) {
    record.m_layoutKind = kind == 1 || kind == 2 ? kind : 0;
    return AnswerDialog("OSAppearanceDialog", std::any(&record));
}

bool OSSetDeltaDialog(SSetDeltaRecord& record) {
    return AnswerDialog("OSSetDeltaDialog", std::any(&record));
}

bool OSSetOffsetDialog(SValueWithUnitRecord& record) {
    return AnswerDialog("OSSetOffsetDialog", std::any(&record));
}

bool OSSetRadiationIntervalDialog(SValueWithUnitRecord& record) {
    return AnswerDialog("OSSetRadiationIntervalDialog", std::any(&record));
}

bool OSSetTemperatureDialog(SValueWithUnitRecord& record) {
    return AnswerDialog("OSSetTemperatureDialog", std::any(&record));
}

bool OSCustomCurveFitDialog(SCustomCurveFitRecord& record) {
    return AnswerDialog("OSCustomCurveFitDialog", std::any(&record));
}

// ---- Options of curve-fit boxes.
bool OSHelperFitOptionsDialog(SGUIHelperDataCurveFitDlgOptions& options, bool linearFit) {
    SHelperFitOptionsRequest request{&options, linearFit};
    return AnswerDialog("OSHelperFitOptionsDialog", std::any(&request));
}

bool OSManualCurveFitOptionsDialog(SGUIHelperDataCurveFitDlgOptions& options) {
    return AnswerDialog("OSManualCurveFitOptionsDialog", std::any(&options));
}

// The about boxes: nothing to hand back, the answer is ignored.
void OSAboutDialog() {
    AnswerDialog("OSAboutDialog", std::any());
}

void OSAboutKestromDialog() {
    AnswerDialog("OSAboutKestromDialog", std::any());
}
