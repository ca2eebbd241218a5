// The data-set dialogs. Until their windows exist the dialog seam answers them.
#include "core/OSDialogs.h"
#include "data/SDataSetDlgOptions.h"

bool OSDataSetOptionsDialog(SDataSetOptions& record) {
    return AnswerDialog("OSDataSetOptionsDialog", &record);
}

bool OSSortDataSetDialog(SSortDataSetRecord* record) {
    if (record == nullptr)
        return false;
    return AnswerDialog("OSSortDataSetDialog", record);
}
