// The dialog logic base (defaults, the insert-symbol menu) and control value binding, over the
// in-memory control store.

#include "TestSupport.h"

#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXControlBinding.h"
#include "core/GXControlBindingTarget.h"
#include "core/GXPlatformDlg.h"
#include "core/OSDialogControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The store is deleted in the base destructor, which runs after the members of a derived fixture
// are gone. The binding in BindingTest therefore never outlives the store it points to.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() : dialog(OSNewDialogStore()) {}
    ~StoreTest() override { OSDeleteDialogStore(dialog); }
    SControlState& Control(int32_t id) { return *OSControlState(dialog, id); }

    SPlatformDialog* dialog;
};

// ---- The base.

class CountingDlg : public GXPlatformDlg {
public:
    using GXPlatformDlg::GXPlatformDlg;
    // Counting replaces any real transfer of values, so a test can tell which override a Do call
    // reached and how often.
    void GetControls() override { ++gets; }
    void SetControls() override { ++sets; }
    int gets = 0;
    int sets = 0;
};

using PlatformDlgTest = StoreTest;

TEST_F(PlatformDlgTest, DefaultsRefuseOKAndDoCallsRunTheOverrides) {
    CountingDlg dlg(dialog);
    EXPECT_FALSE(dlg.OnOK());
    dlg.DoSetControls();
    dlg.DoGetControls();
    // Calling it twice makes the two counts differ, so mixed-up overrides would be noticed.
    dlg.DoGetControls();
    EXPECT_EQ(dlg.sets, 1);
    EXPECT_EQ(dlg.gets, 2);
}

TEST_F(PlatformDlgTest, InsertSymbolMenuListsTheDisplayRunAndInsertsTheParallelSymbol) {
    OSAddControl(dialog, 30, EControlKind::kText);
    Control(30).text = L"T in C";
    // The end is exclusive: in "T in C" the C has index 5, so the range 5 to 6 covers just that
    // character.
    Control(30).selectionStart = 5; // "C" selected
    Control(30).selectionEnd = 6;
    CountingDlg dlg(dialog);
    dlg.SetupInsertSymbolPopup(2037, 0, 0, 30);
    const SFloatingMenu& menu = OSLastFloatingMenu(dialog);
    const uint32_t first = GetStringIndexByKey(L"IDSX_INSERT_SYMBOL_DISPLAY01");
    const uint32_t end = GetStringIndexByKey(L"IDSX_INSERT_SYMBOL_DISPLAY_LAST");
    // The LAST key marks the position after the final display entry, so end minus first is the
    // size of the menu without adding one.
    ASSERT_EQ(menu.entries.size(), end - first);
    EXPECT_EQ(menu.entries.front(), GetStringByKey(L"IDSX_INSERT_SYMBOL_DISPLAY01"));
    EXPECT_EQ(menu.firstCommand, 2037);
    EXPECT_EQ(menu.anchorID, 30);

    // The menu shows the display strings, but the text inserted comes from a second run of strings
    // at the same index: entry 0 shows DISPLAY01 and inserts SYMBOL01.
    dlg.OnInsertSymbol(30, 0);
    const std::wstring symbol = GetStringByKey(L"IDSX_INSERT_SYMBOL01");
    EXPECT_EQ(Control(30).text, L"T in " + symbol);
    // The symbol replaces the selected C, and the selection collapses to a caret right behind it,
    // at 5 plus the symbol's length.
    EXPECT_EQ(Control(30).selectionStart, static_cast<int32_t>(5 + symbol.size()));
    EXPECT_EQ(Control(30).selectionEnd, Control(30).selectionStart);
    EXPECT_EQ(OSFocusedControl(dialog), 30);

    // Entries outside the menu insert nothing (the symbol run goes on past the display run).
    dlg.OnInsertSymbol(30, static_cast<int32_t>(end - first));
    dlg.OnInsertSymbol(30, -1);
    EXPECT_EQ(Control(30).text, L"T in " + symbol);
}

// ---- Binding.

class RecordingTarget : public GXControlBindingTarget {
public:
    // The source number tells which control caused the change. In the tests below, 0 is the
    // stepper, 1 the slider, 2 typing in the text and 3 the end of typing.
    void BindingValueChanged(GXControlBinding*, double value, int32_t source) override {
        calls.push_back({value, source});
    }
    std::vector<std::pair<double, int32_t>> calls;
};

class BindingTest : public StoreTest {
protected:
    enum : int32_t { kText = 11, kStepper = 12, kSlider = 13 };
    BindingTest() {
        OSAddControl(dialog, kText, EControlKind::kText);
        OSAddControl(dialog, kStepper, EControlKind::kText);
        OSAddControl(dialog, kSlider, EControlKind::kText);
        // The 7 is the id under which FindBinding finds this binding, not a control. The stepper
        // and the slider can be text controls in the store, because only their recorded positions
        // are read.
        binding = std::make_unique<GXControlBinding>(dialog, 7, kText, kStepper, kSlider);
        binding->SetTarget(&target);
    }
    std::unique_ptr<GXControlBinding> binding;
    RecordingTarget target;
    TraceCapture traces; // the Linux stepper and slider calls trace
};

TEST_F(BindingTest, ValueIsShownByTextStepperAndSliderWithinTheRange) {
    binding->SetRange(0, 10, 0.1);
    // The two numbers reach FormatNumber in the opposite order, as the expected text shows with 2,
    // 1.
    binding->SetTextFormat(1, 2);
    EXPECT_EQ(Control(kStepper).stepperMaximum, 100);
    // The stepper counts steps and the slider counts percent: 2.5 / 0.1 is step 25 of 100, and 2.5
    // of 10 is 25 percent.
    binding->SetBoundValue(2.5);
    EXPECT_EQ(Control(kText).text, FormatNumber(2.5, 2, 1));
    EXPECT_EQ(Control(kStepper).stepperPosition, 25);
    EXPECT_EQ(Control(kSlider).sliderPosition, 25);

    binding->SetBoundValue(10.5); // outside: nothing changes
    EXPECT_DOUBLE_EQ(binding->GetValue(), 2.5);
    EXPECT_EQ(Control(kStepper).stepperPosition, 25);
    EXPECT_EQ(Control(kText).text, FormatNumber(2.5, 2, 1));
    // Setting a value from code does not call the target, neither for the accepted 2.5 nor for the
    // refused 10.5.
    EXPECT_TRUE(target.calls.empty());
}

TEST_F(BindingTest, ConversionsRoundHalvesUpwards) {
    binding->SetRange(-10, 10, 0.2);
    EXPECT_EQ(Control(kStepper).stepperMaximum, 100);
    // Positions count from the minimum: (0 - -10) / 0.2 is step 50 of 100, and 10 of 20 is 50
    // percent.
    binding->SetBoundValue(0);
    EXPECT_EQ(Control(kStepper).stepperPosition, 50);
    EXPECT_EQ(Control(kSlider).sliderPosition, 50);
    binding->SetRange(0, 200, 2);
    // 1 of 200 is 0.5 percent and 1 / 2 is 0.5 of a step, so both become 1, while 0.9 / 2 is 0.45
    // and falls to 0.
    EXPECT_EQ(binding->SliderPercent(1), 1);   // half a percent goes up
    EXPECT_EQ(binding->StepperPosition(1), 1); // half a step goes up
    EXPECT_EQ(binding->StepperPosition(0.9), 0);
}

TEST_F(BindingTest, NewRangeMovesTheValueIntoIt) {
    binding->SetRange(0, 100000, 1);
    binding->SetBoundValue(20000);
    // Unlike SetBoundValue, which ignores a value outside the range, a new range pulls the current
    // value to the nearest limit, here from 20000 to 10000.
    binding->SetRange(0, 10000, 1);
    EXPECT_DOUBLE_EQ(binding->GetValue(), 10000);
    EXPECT_EQ(Control(kText).text, FormatNumber(10000, 0, 0));
    EXPECT_EQ(Control(kSlider).sliderPosition, 100);
}

TEST_F(BindingTest, ZeroStepDividesNothing) {
    // With a step of zero the stepper stays at 0 instead of dividing by it. The slider does not
    // need the step, so 5 of 10 still gives 50 percent.
    binding->SetRange(0, 10, 0);
    binding->SetBoundValue(5);
    EXPECT_EQ(Control(kStepper).stepperMaximum, 0);
    EXPECT_EQ(Control(kStepper).stepperPosition, 0);
    EXPECT_EQ(Control(kSlider).sliderPosition, 50);
}

TEST_F(BindingTest, TypedTextInsideTheRangeMovesStepperAndSliderAndTellsTheTarget) {
    binding->SetRange(0, 10, 0.1);
    binding->SetBoundValue(2.5);
    Control(kText).text = L"4";
    binding->OnTextChanged();
    EXPECT_DOUBLE_EQ(binding->GetValue(), 4);
    EXPECT_EQ(Control(kText).text, L"4"); // left as typed
    EXPECT_EQ(Control(kStepper).stepperPosition, 40);
    // While typing, 12 lies outside the range and is ignored: the value stays 4 and the target
    // hears nothing. Only OnTextDone puts the held value back into the text, so a half-typed
    // number is not overwritten.
    Control(kText).text = L"12";
    binding->OnTextChanged();
    EXPECT_DOUBLE_EQ(binding->GetValue(), 4);
    EXPECT_EQ(Control(kStepper).stepperPosition, 40);
    binding->OnTextDone();
    EXPECT_EQ(Control(kText).text, FormatNumber(4, 0, 0));
    // Two calls are expected although the text changed twice and was finished once, since the
    // refused 12 makes none.
    EXPECT_EQ(target.calls, (std::vector<std::pair<double, int32_t>>{{4, 2}, {4, 3}}));
}

TEST_F(BindingTest, LinuxStepperAndSliderReadZero) {
    // The range starts at 2 so that a position of zero can be told from a value of zero: 2 + 0 * 1
    // gives 2.
    binding->SetRange(2, 10, 1);
    binding->SetBoundValue(6);
    binding->OnStepperChanged();
    EXPECT_DOUBLE_EQ(binding->GetValue(), 2);
    // The value is moved away from 2 again, otherwise the slider's effect could not be seen.
    binding->SetBoundValue(6);
    binding->OnSliderChanged();
    EXPECT_DOUBLE_EQ(binding->GetValue(), 2);
    EXPECT_EQ(target.calls, (std::vector<std::pair<double, int32_t>>{{2, 0}, {2, 1}}));
    EXPECT_NE(traces.Text().find(L"OSGetStepperValue"), std::wstring::npos);
}

TEST_F(BindingTest, RegistryKeepsTheLatestBindingOfAnIdAndForgetsDestroyedOnes) {
    EXPECT_EQ(GXControlBinding::FindBinding(7), binding.get());
    // The zeros leave this binding without a stepper and a slider.
    auto second = std::make_unique<GXControlBinding>(dialog, 7, kText, 0, 0);
    EXPECT_EQ(GXControlBinding::FindBinding(7), second.get());
    second.reset();
    // Destroying the second binding removes the entry for id 7 and does not bring back the first,
    // which still exists but can no longer be found by its id.
    EXPECT_EQ(GXControlBinding::FindBinding(7), nullptr);
    EXPECT_EQ(GXControlBinding::FindBinding(8), nullptr);
}

TEST_F(BindingTest, EnableControlsReachesAllThree) {
    binding->EnableControls(false);
    EXPECT_FALSE(Control(kText).enabled);
    EXPECT_FALSE(Control(kStepper).enabled);
    EXPECT_FALSE(Control(kSlider).enabled);
}

} // namespace
