#include "data/GFunctionModel.h"

#include "core/GObjectTypes.h"

GFunctionModel::GFunctionModel(GStdObject* parent) : GKRXData(kTypeFunctionModel, parent) {}
