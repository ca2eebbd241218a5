#pragma once
// One number shown by up to three controls of a dialog or window: a text field, a stepper and a
// slider (control id 0: none). Setting the number updates all three; a change the user makes in one
// of them sets the number, updates the others and tells the target. The number stays within the
// range; the stepper counts steps from the minimum, the slider shows percent of the range.
//
// Bindings are registered under their binding id: a later binding of the same id replaces the
// earlier one, a destroyed binding leaves an empty entry.
//
// GUI thread only.

#include <cstdint>

struct SPlatformDialog;
class GXControlBindingTarget;

class GXControlBinding {
public:
    GXControlBinding(SPlatformDialog* window, int32_t bindingID, int32_t textID, int32_t stepperID,
                     int32_t sliderID);
    ~GXControlBinding();
    GXControlBinding(const GXControlBinding&) = delete;
    GXControlBinding& operator=(const GXControlBinding&) = delete;

    static GXControlBinding* FindBinding(int32_t bindingID);

    void SetTarget(GXControlBindingTarget* target) { m_target = target; }
    // Stores the range, sets the stepper's range, moves the value into the range and shows it.
    void SetRange(double minimum, double maximum, double step);
    // The FormatNumber kind and precision of the text; shows the value again.
    void SetTextFormat(int32_t formatKind, int32_t precision);
    // Ignored outside the range; otherwise the value, shown by all three controls. The target is not
    // told.
    void SetBoundValue(double value);
    double GetValue() const { return m_value; }
    void EnableControls(bool enable);

    // The user moved a control.
    void OnSliderChanged();
    void OnStepperChanged();
    void OnTextChanged();
    void OnTextDone();

    // The stepper position and slider percent of a value (nearest integer, halves upwards).
    int32_t StepperPosition(double value) const;
    int32_t SliderPercent(double value) const;

private:
    void SetTextEdit(double value);
    void SetStepper(double value);
    void SetSlider(double value);
    bool BeginUpdate(const char* function);
    void Tell(int32_t source);

    double m_minimum = 0.0;
    double m_maximum = 100.0;
    double m_step = 1.0;
    double m_value = 0.0;
    int32_t m_textID;
    int32_t m_stepperID;
    int32_t m_sliderID;
    int32_t m_bindingID;
    SPlatformDialog* m_window;                  // not owned
    GXControlBindingTarget* m_target = nullptr; // not owned
    int32_t m_formatKind = 0;
    int32_t m_precision = 0;
    bool m_bUpdating = false;
};
