// Control value binding: the range, the conversions to stepper steps and slider percent, the
// writers and the user's changes.
#include "core/GXControlBinding.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GUtils.h"
#include "core/GXControlBindingTarget.h"
#include "core/OSDialogControls.h"

#include <cmath>
#include <map>
#include <string>

namespace {

// The map is a local static, made on first use, so a binding constructed during static
// initialisation already finds it. The pointers are not owned.
std::map<int32_t, GXControlBinding*>& Registry() {
    static std::map<int32_t, GXControlBinding*> registry;
    return registry;
}

// The nearest integer, halves upwards; 0 for what is no number.
int32_t NearestUp(double x) {
    // Halves go up for negative numbers too: 2.5 gives 3, -2.5 gives -2.
    const double rounded = std::floor(x + 0.5);
    return std::isfinite(rounded) ? static_cast<int32_t>(rounded) : 0;
}

} // namespace

GXControlBinding::GXControlBinding(SPlatformDialog* window, int32_t bindingID, int32_t textID,
                                   int32_t stepperID, int32_t sliderID)
    : m_textID(textID), m_stepperID(stepperID), m_sliderID(sliderID), m_bindingID(bindingID),
      m_window(window) {
    Registry()[bindingID] = this;
}

GXControlBinding::~GXControlBinding() {
    auto found = Registry().find(m_bindingID);
    // A binding whose id was taken over by a later one must not clear that later one's entry.
    if (found != Registry().end() && found->second == this)
        found->second = nullptr;
}

// Null stands both for an id never registered and for one whose binding was destroyed.
GXControlBinding* GXControlBinding::FindBinding(int32_t bindingID) {
    auto found = Registry().find(bindingID);
    return found == Registry().end() ? nullptr : found->second;
}

// The division is cut off, not rounded: 0 to 1 in steps of 0.3 gives the stepper positions 0 to 3.
void GXControlBinding::SetRange(double minimum, double maximum, double step) {
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
    // A step of 0 divides nothing: the stepper then has the one position 0.
    if (m_stepperID != 0)
        OSSetStepperRange(m_window, m_stepperID, 0,
                          step > 0.0 ? static_cast<int32_t>((maximum - minimum) / step) : 0);
    // The value has to be moved inside first, because SetBoundValue ignores a value outside the
    // range and the controls would keep showing the old state.
    if (m_value < minimum)
        m_value = minimum;
    if (m_value > maximum)
        m_value = maximum;
    SetBoundValue(m_value);
}

void GXControlBinding::SetTextFormat(int32_t formatKind, int32_t precision) {
    m_formatKind = formatKind;
    m_precision = precision;
    SetTextEdit(m_value);
}

void GXControlBinding::SetBoundValue(double value) {
    // Written as a negated test so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!(value >= m_minimum && value <= m_maximum))
        return;
    m_value = value;
    SetTextEdit(value);
    SetStepper(value);
    SetSlider(value);
}

// With minimum 10 and step 5, the value 22 is 2.4 steps up and gives position 2.
int32_t GXControlBinding::StepperPosition(double value) const {
    return m_step > 0.0 ? NearestUp((value - m_minimum) / m_step) : 0;
}

int32_t GXControlBinding::SliderPercent(double value) const {
    return m_maximum > m_minimum ? NearestUp((value - m_minimum) * 100.0 / (m_maximum - m_minimum)) : 0;
}

// While the flag is set the On... handlers return at once, so a change notice caused by our own
// write is not taken for the user's. The caller gets the former flag and puts it back, so an inner
// update does not end an outer one.
bool GXControlBinding::BeginUpdate(const char* function) {
    Assert(!m_bUpdating, "GXControlBinding", function, __LINE__, L"An update of the binding is in progress");
    const bool wasUpdating = m_bUpdating;
    m_bUpdating = true;
    return wasUpdating;
}

void GXControlBinding::SetTextEdit(double value) {
    const std::wstring text = FormatNumber(value, m_precision, m_formatKind);
    if (m_textID == 0)
        return;
    const bool was = BeginUpdate("SetTextEdit");
    OSSetControlText(m_window, m_textID, text);
    m_bUpdating = was;
}

void GXControlBinding::SetStepper(double value) {
    if (m_stepperID == 0)
        return;
    const bool was = BeginUpdate("SetStepper");
    OSSetStepperValue(m_window, m_stepperID, StepperPosition(value));
    m_bUpdating = was;
}

void GXControlBinding::SetSlider(double value) {
    if (m_sliderID == 0)
        return;
    const bool was = BeginUpdate("SetSlider");
    OSSetNewSliderValue(m_window, m_sliderID, SliderPercent(value));
    m_bUpdating = was;
}

void GXControlBinding::EnableControls(bool enable) {
    OSEnableControl(m_window, m_textID, enable);
    OSEnableControl(m_window, m_stepperID, enable);
    if (m_sliderID != 0)
        OSEnableControl(m_window, m_sliderID, enable);
}

// The target gets the stored value, not what the control holds; the two differ when the input was
// refused.
void GXControlBinding::Tell(int32_t source) {
    if (m_target)
        m_target->BindingValueChanged(this, m_value, source);
}

void GXControlBinding::OnSliderChanged() {
    if (m_bUpdating)
        return;
    const int32_t percent = OSGetNewSliderValue(m_window, m_sliderID);
    // 25 percent of the range 10 to 50 gives 10 + 0.25 * 40 = 20. The slider can therefore reach
    // only whole hundredths of the range.
    SetBoundValue(m_minimum + percent / 100.0 * (m_maximum - m_minimum));
    Tell(GXControlBindingTarget::kSlider);
}

void GXControlBinding::OnStepperChanged() {
    if (m_bUpdating)
        return;
    const int32_t position = OSGetStepperValue(m_window, m_stepperID);
    // Position 3 with minimum 10 and step 5 gives 25, so a typed value between two steps moves
    // onto the step grid.
    SetBoundValue(m_minimum + position * m_step);
    Tell(GXControlBindingTarget::kStepper);
}

void GXControlBinding::OnTextChanged() {
    if (m_bUpdating)
        return;
    std::wstring text;
    OSGetControlText(m_window, m_textID, text);
    const double x = StringToDouble(text);
    // Text on its way to a valid number may be out of range, such as "5" before "50" when the
    // minimum is 10. The old value then stays and the target is not told.
    if (!(x >= m_minimum && x <= m_maximum))
        return;
    // SetBoundValue is not used here, as it would reformat the text field while the user is
    // typing.
    m_value = x;
    SetStepper(x);
    SetSlider(x);
    Tell(GXControlBindingTarget::kTextEditing);
}

void GXControlBinding::OnTextDone() {
    if (m_bUpdating)
        return;
    // Shows the last accepted value again, which replaces refused or differently formatted text in
    // the field.
    SetBoundValue(m_value);
    Tell(GXControlBindingTarget::kTextDone);
}
