// The math-constant control: stepping by keys and held spin buttons as one undo step, its spin areas,
// following the document's constants, its options edit and its document element.
#include "PageTestSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GTextUtils_Resources.h"
#include "data/GDataHost.h"
#include "page/draw/GXMouseEvent.h"
#include "page/meters/GUIConstant.h"
#include "page/options/GOptionEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

// The document's constants as the data layer reads them.
class ConstantDataHost : public GDataHost {
public:
    // SetDataHost returns the host that was installed before. Keeping it lets the destructor put
    // it back, so a test does not leave a pointer to a destroyed host behind.
    ConstantDataHost() : fPrevious(SetDataHost(this)) {}
    ~ConstantDataHost() override { SetDataHost(fPrevious); }
    // Appends without looking for an equal name. The editable flag keeps its starting value, which
    // the stepping tests rely on to be true.
    void AddMathConstant(const std::wstring& name, double value, double increment,
                         const std::wstring& units = L"") {
        SMathConstant constant;
        constant.name = name;
        constant.value = value;
        constant.increment = increment;
        constant.units = units;
        mathConstants.push_back(constant);
    }
    // The result is negative for an unknown name, so it has to be checked before it is used as an
    // index.
    int32_t GetMathConstantIndex(const std::wstring& name) const {
        return FindMathConstantIndex(mathConstants, name);
    }
    const SMathConstantList& GetMathConstants() const override { return mathConstants; }
    // Hands out a copy of the record. For an unknown name it returns false and leaves the caller's
    // record untouched.
    bool GetMathConstant(const std::wstring& name, SMathConstant* record) const override {
        const int32_t index = GetMathConstantIndex(name);
        if (index < 0)
            return false;
        *record = mathConstants[static_cast<size_t>(index)];
        return true;
    }
    // Public because the page host and the tests change the list in place, for example to reserve
    // or delete a constant.
    SMathConstantList mathConstants;

private:
    GDataHost* fPrevious;
};

// A page host over those constants: undo steps mark the document modified.
class ConstantPageHost : public TestPageHost {
public:
    // Keeps a reference, so the data host must outlive this object.
    explicit ConstantPageHost(ConstantDataHost& data) : fData(data) {}
    bool IsDocumentModified() override { return fModifiedFlag; }
    // Sets the flag after recording the step; nothing in this class clears it again.
    void RecordUndoStepKeepingEdits(const std::wstring& nameKey, bool dataIncluded) override {
        RecordUndoStep(nameKey, dataIncluded);
        fModifiedFlag = true;
    }
    // Changes the first constant of that name and ignores an unknown one. It records no undo step,
    // so the steps a test counts come from the control.
    void SetMathConstantValue(const std::wstring& name, double value, double increment,
                              const std::wstring& units) override {
        for (SMathConstant& constant : fData.mathConstants)
            if (constant.name == name) {
                constant.value = value;
                constant.increment = increment;
                constant.units = units;
                return;
            }
    }
    bool fModifiedFlag = false;

private:
    ConstantDataHost& fData;
};

// Connects a page, a data host with the constants k and g, and a page host that writes to the same
// list. The order of the members matters: the target comes before the context built from it, and
// the data before the host that refers to it. The destructor restores the previous page host while
// this one still exists.
struct ConstantTest : ::testing::Test {
    ConstantTest() : host(data) {
        host.fPage = world.Page();
        previous = SetPageHost(&host);
        data.mathConstants.clear();
        data.AddMathConstant(L"k", 2.5, 0.1);
        data.AddMathConstant(L"g", 9.8, 1.0, L"m/s²");
    }
    ~ConstantTest() override { SetPageHost(previous); }
    // The name is set before the layout because the spin areas depend on whether the constant is
    // editable.
    GUIConstant* Add(const std::wstring& name, const GRect& bounds = GRect(1.0, 1.0, 3.5, 2.0)) {
        auto* constant = world.Add<GUIConstant>(bounds);
        constant->SetConstantName(name);
        constant->ResizeElementAreas(context);
        return constant;
    }
    // The name must be in the list, since the index is not checked here.
    const SMathConstant& Constant(const std::wstring& name) {
        return data.mathConstants[static_cast<size_t>(data.GetMathConstantIndex(name))];
    }

    PageWorld world;
    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0); // 72 pixels an inch
    ConstantDataHost data;
    ConstantPageHost host;
    GPageHost* previous = nullptr;
};

TEST_F(ConstantTest, KeysStepTheValueAndTheStep) {
    GUIConstant* control = Add(L"k");
    struct Step {
        // Up and Down move by one step, the page keys by ten, Left halves the step and Right
        // doubles it. From 2.5 with step 0.1: 2.6, then 1.6, the step to 0.05, 0.025 and back to
        // 0.05, then 1.55 and 2.05.
        int32_t command;
        double value, increment;
    } steps[] = {
        {kConstantKeyUp, 2.6, 0.1},       {kConstantKeyPageDown, 1.6, 0.1}, {kConstantKeyLeft, 1.6, 0.05},
        {kConstantKeyLeft, 1.6, 0.025},   {kConstantKeyRight, 1.6, 0.05},   {kConstantKeyDown, 1.55, 0.05},
        {kConstantKeyPageUp, 2.05, 0.05},
    };
    for (const Step& step : steps) {
        EXPECT_TRUE(control->StepConstant(step.command)) << step.command;
        EXPECT_NEAR(Constant(L"k").value, step.value, 1e-12) << step.command;
        EXPECT_NEAR(Constant(L"k").increment, step.increment, 1e-15) << step.command;
    }
    // Each step announced the change to the application with the list before it.
    EXPECT_EQ(std::count(world.App().fMessages.begin(), world.App().fMessages.end(), kMsgConstantsChanged),
              7);

    // Unknown codes, missing and reserved constants change nothing.
    EXPECT_FALSE(control->StepConstant(5));
    // The first constant is k, the one this control shows.
    data.mathConstants[0].editable = false;
    EXPECT_FALSE(control->StepConstant(kConstantKeyUp));
    control->SetConstantName(L"gone");
    EXPECT_FALSE(control->StepConstant(kConstantKeyUp));
    EXPECT_NEAR(Constant(L"k").value, 2.05, 1e-12);
}

TEST_F(ConstantTest, AHeldSpinButtonStepsAtThePressAndEveryTickAsOneUndoStep) {
    GUIConstant* control = Add(L"k");
    GXMouseEvent press;
    press.areaName = kAreaConstantSpinUp;
    // The press itself makes the first step, before any timer tick.
    control->XMouseDown(press);
    EXPECT_EQ(control->GetPressedButton(), 1);
    EXPECT_EQ(control->GetSpinUpTimer().GetState(), GKRXTimer::kRunning);
    EXPECT_EQ(control->GetSpinUpTimer().GetPeriod(), 200);
    // The ticks are sent by hand, so the test does not wait: five ticks of 200 milliseconds stand
    // for the second.
    for (int tick = 0; tick < 5; ++tick) // one second held
        control->Message(kMsgConstantSpinUpTick, nullptr);
    control->XMouseUp(press, GRealPoint(), GRealPoint());
    EXPECT_EQ(control->GetPressedButton(), 0);
    EXPECT_NE(control->GetSpinUpTimer().GetState(), GKRXTimer::kRunning);
    // One step at the press and five ticks make six steps of 0.1, from 2.5 to 3.1.
    EXPECT_NEAR(Constant(L"k").value, 3.1, 1e-12);
    // All six steps share one undo step, and its true flag says that it includes data.
    ASSERT_EQ(host.fUndoSteps.size(), 1u);
    EXPECT_EQ(host.fUndoSteps[0], std::make_pair(std::wstring(L"IDSX_MATH_CONSTANTS_CHANGED"), true));

    // The same step again continues that undo step; after 568, or another command, a new one begins.
    control->XMouseDown(press);
    EXPECT_EQ(host.fUndoSteps.size(), 1u);
    control->Message(kMsgConstantForgetStep, nullptr);
    control->Message(kMsgConstantSpinUpTick, nullptr);
    // The command is still the same, so it is the message that makes the tick begin a second undo
    // step.
    EXPECT_EQ(host.fUndoSteps.size(), 2u);
    press.areaName = kAreaConstantSpinDown;
    control->XMouseDown(press);
    EXPECT_EQ(control->GetPressedButton(), 2);
    EXPECT_EQ(control->GetSpinDownTimer().GetState(), GKRXTimer::kRunning);
    EXPECT_EQ(host.fUndoSteps.size(), 3u);
    // Ends the press, as the down timer is still running.
    control->XMouseUp(press, GRealPoint(), GRealPoint());
}

TEST_F(ConstantTest, SpinAreasSitAtTheRightEdgeOfEditableConstantsOnly) {
    // One device pixel in page units, 1/72 inch here; the expected gaps are given in such pixels.
    const double p = OSDeviceLengthToWorld(context, 1.0);
    struct Case {
        const char* what;
        double height;
        bool editable;
    } cases[] = {{"tall", 1.0, true}, {"minimum height", 0.32, true}, {"reserved", 1.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before Add, which lays out the areas for the flag as it is then.
        data.mathConstants[0].editable = c.editable;
        GUIConstant* control = Add(L"k", GRect(1.0, 1.0, 3.5, 1.0 + c.height));
        const GRect bg = control->GetBackgroundRect();
        const GRect up = control->GetArea(kAreaConstantSpinUp).rect;
        const GRect down = control->GetArea(kAreaConstantSpinDown).rect;
        if (!c.editable) {
            EXPECT_TRUE(up.IsEmpty() && down.IsEmpty());
            continue;
        }
        // Two buttons share the height, but a side is at most 0.25. For a background 1.0 high, 0.5
        // less a pixel is cut to 0.25; for one 0.32 high the side is about 0.146.
        const double side = std::min(bg.GetHeight() / 2 - p, 0.25);
        EXPECT_NEAR(up.right, bg.right - 4 * p, 1e-12);
        EXPECT_NEAR(up.GetWidth(), side, 1e-12);
        EXPECT_NEAR(up.GetHeight(), side, 1e-12);
        EXPECT_EQ(up.bottom, down.top); // the buttons touch
        // The line where the buttons meet lies one pixel below the middle of the background.
        EXPECT_NEAR((up.top + down.bottom) / 2, bg.top + p + bg.GetHeight() / 2, 1e-12);
        EXPECT_EQ(control->GetArea(kAreaConstantSpinUp).mouseMode, kMouseModeElement);
        EXPECT_FALSE(control->GetArea(kAreaConstantSpinDown).doubleClicks);
    }
}

TEST_F(ConstantTest, ControlsFollowTheDocumentsConstants) {
    GUIConstant* first = Add(L"k");
    GUIConstant* second = Add(L"k");
    // A new control shows the newest constant that no control on the page shows yet.
    second->Message(kMsgConstantChoose, nullptr);
    // Both controls showed k, so g, the last in the list, was free.
    EXPECT_EQ(second->GetConstantName(), L"g");
    GUIConstant* third = Add(L"");
    third->Message(kMsgConstantChoose, nullptr);
    EXPECT_EQ(third->GetConstantName(), L"k"); // all shown: the first

    // The pair holds the old name and the new one. A control that shows another constant must
    // ignore it.
    std::pair<std::wstring, std::wstring> rename(L"g", L"gravity");
    for (GUIConstant* control : {first, second})
        control->Message(kMsgConstantRenamed, &rename);
    EXPECT_EQ(first->GetConstantName(), L"k");
    EXPECT_EQ(second->GetConstantName(), L"gravity");

    // The constant is deleted: the control moves to the first constant.
    data.mathConstants.erase(data.mathConstants.begin());
    // The list itself was not renamed, so g is now its first entry and the one the control falls
    // back to.
    first->Message(kMsgConstantsChanged, nullptr);
    EXPECT_EQ(first->GetConstantName(), L"g");
}

TEST_F(ConstantTest, TextsFollowTheUnitsTemplateAndThePlaces) {
    // Fixes the template for this test, so the expected text does not depend on the resources.
    StReplaceKeyText value(L"IDSX_MATH_CONSTANT_VALUE", L"{VALUE} [{UNITS}]");
    GUIConstant* control = Add(L"g");
    EXPECT_EQ(control->GetConstantDisplayStrings(), (std::vector<std::wstring>{L"g", L"9.800 [m/s²]"}));
    control->SetConstantName(L"k");
    // k was added without units, so the number appears without the template's brackets.
    EXPECT_EQ(control->GetConstantDisplayStrings(), (std::vector<std::wstring>{L"k", L"2.500"}));
    // An unknown name gives two general texts in place of a name and a value.
    control->SetConstantName(L"none");
    EXPECT_EQ(control->GetConstantDisplayStrings(),
              (std::vector<std::wstring>{GetStringByKey(L"IDSX_CONSTANT_CONSTANT"),
                                         GetStringByKey(L"IDSX_CONSTANT_VALUE")}));
}

TEST_F(ConstantTest, TheElementEscapesTheNameAndRestoresTheWholeFillColour) {
    data.AddMathConstant(L"a<b>&c", 1.0, 1.0);
    GUIConstant* control = Add(L"a<b>&c");
    GXColor fill(0x1111, 0x2222, 0x3333);
    // Alpha and the standard index are set apart from the RGB values, because a copy that restored
    // only red, green and blue would lose them.
    fill.alpha = 0x4444;
    fill.standardIndex = 7;
    control->SetBackgroundColor(fill);
    std::wostringstream out;
    control->WriteToXKDXStream(out);
    const std::wstring text = out.str();
    // The markup characters are written as decimal references: 60 for "<", 62 for ">" and 38 for
    // "&".
    EXPECT_NE(text.find(L"<ConstantConstantName>a&#60;b&#62;&#38;c</ConstantConstantName>"),
              std::wstring::npos)
        << std::string(text.begin(), text.end());

    // The copy starts with another constant, so the name found later must come from the text.
    GUIConstant* copy = Add(L"k");
    std::wistringstream in(text);
    GFileIO reader(in);
    ASSERT_EQ(reader.GetNextTag(), kTagPageConstant);
    copy->ReadFromFile(reader);
    EXPECT_EQ(copy->GetConstantName(), L"a<b>&c");
    EXPECT_EQ(copy->GetBackgroundColor().alpha, 0x4444);
    EXPECT_EQ(copy->GetBackgroundColor().standardIndex, 7);
}

TEST_F(ConstantTest, OptionsEditMergesAndChangesOnlyTheTextColoursRGB) {
    GUIConstant* a = Add(L"k");
    GUIConstant* b = Add(L"g");
    SGUIConstantDlgOptions bOptions = b->GetSGUIConstantDlgOptions();
    // Gives b a background of its own, so that the two controls differ in it and the merged record
    // has to mark it as mixed.
    bOptions.backColor = GXColor(1, 2, 3);
    b->SetSGUIConstantDlgOptions(bOptions);
    b->BeginLocalEdit(L"typed");
    SGUIConstantDlgOptions shown;
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        EXPECT_EQ(name, "OSConstantOptionsDialog");
        auto* options = std::any_cast<SGUIConstantDlgOptions*>(record);
        // Copied before the changes below, so the checks see the record as the dialog received it.
        shown = *options;
        options->textColor = GXColor(0xffff, 0, 0);
        // The alpha is changed along with the colour to show that the edit applies the RGB part
        // and drops this value.
        options->textColor.alpha = 5;
        return true;
    });
    EXPECT_TRUE(world.Page()->EditConstantOptions({a, b}));
    EXPECT_FALSE(b->IsLocalEditActive()); // ended before its options were read
    // The controls show k and g, so the merged record has no common constant. Settings marked as
    // not known are left alone when the edit is applied, and each control keeps its own.
    EXPECT_FALSE(shown.constantKnown);
    EXPECT_FALSE(shown.backColorKnown);
    EXPECT_TRUE(shown.fontKnown && shown.textColorKnown);
    EXPECT_EQ(a->GetConstantName(), L"k");
    EXPECT_EQ(b->GetConstantName(), L"g");
    EXPECT_TRUE(AreColorsEqual(b->GetBackgroundColor(), GXColor(1, 2, 3)));
    for (GUIConstant* control : {a, b}) {
        EXPECT_EQ(control->GetTextStyle().m_color.red, 0xffff);
        EXPECT_NE(control->GetTextStyle().m_color.alpha, 5);
    }
    // One step covers both controls, and false says that it includes no data, unlike the steps
    // that change a constant's value.
    ASSERT_EQ(host.fUndoSteps.size(), 1u);
    EXPECT_EQ(host.fUndoSteps[0], std::make_pair(std::wstring(L"IDSX_ONMATHCONSTANTSOPTIONS"), false));
}

} // namespace
