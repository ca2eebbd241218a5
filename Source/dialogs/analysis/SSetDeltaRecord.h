#pragma once
// What the step dialog of a curve-fit coefficient edits: the coefficient's name (shown) and the step
// its up and down buttons change it by.

#include <string>

struct SSetDeltaRecord {
    std::wstring m_coefficientName;
    double m_step = 0.0;
};

// The step dialog; true on OK, the record then holding the step typed. Until its window exists the
// dialog responder answers ("OSSetDeltaDialog").
bool OSSetDeltaDialog(SSetDeltaRecord& record);
