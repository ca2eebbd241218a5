#pragma once
// The statistics box (type 'X'): the statistics of its column over its range. So far it is the column-bound
// box and its element.
//
// GUI thread only.

#include "page/GUIHelperData.h"

class GUIHelperDataStatistics : public GUIHelperData {
public:
    explicit GUIHelperDataStatistics(GStdObject* parent);

    // Its result comes with its calculation.
    void UpdateCalculation() override {}
};
