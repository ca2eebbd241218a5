#pragma once
// The owner of control bindings, told of every change the user makes through a bound control.
//
// GUI thread only.

#include <cstdint>

class GXControlBinding;

class GXControlBindingTarget {
public:
    // Which control moved.
    enum : int32_t { kStepper = 0, kSlider = 1, kTextEditing = 2, kTextDone = 3 };
    virtual ~GXControlBindingTarget() = default;
    virtual void BindingValueChanged(GXControlBinding* binding, double value, int32_t source) = 0;
};
