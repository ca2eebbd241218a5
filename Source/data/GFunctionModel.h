#pragma once
// A curve-fit or user-defined function kept in a data set as a data object of its own.
//
// GUI thread only.

#include "core/GKRXData.h"

class GFunctionModel : public GKRXData {
public:
    explicit GFunctionModel(GStdObject* parent);
    ~GFunctionModel() override = default;
};
