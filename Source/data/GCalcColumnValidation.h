#pragma once
// The check of a calculated-column definition before the dialog accepts it: the name, the short name
// and the equation, against every data set the column will live in (a new column: the destination
// and its similar data sets; edited columns: the data set of each). The first problem is shown in a
// message box and the answer names the field to correct.
//
// GUI thread only.

#include <cstdint>

struct SCalcColumnDlgOptions;

enum : int32_t {
    kCalcDefinitionValid = 0,
    kCalcDefinitionBadName = 1,
    kCalcDefinitionShortNameDeclined = 2, // the user declined a short name longer than the name
    kCalcDefinitionBadEquation = 3,
};

int32_t ValidateCalcColumnMultiDlgOptions(const SCalcColumnDlgOptions& options);
