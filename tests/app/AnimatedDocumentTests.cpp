// Documents holding a constant control, an animated display (two vectors, trace and footprints over a
// data set) and a movie open from their fixtures and save to the same bytes; a constant's step goes
// through the document as one undo step.
#include "DocumentOpenSaveTests.h"

#include "app/GApplicationBrain.h"
#include "core/GMessenger.h"
#include "data/GDataWorld.h"
#include "page/GUIDummy.h"
#include "page/meters/GUIAnimatedMeter.h"
#include "page/meters/GUIConstant.h"

namespace {

// Removes only the text between the tags and keeps the tags themselves, so a file that lacks the
// element still differs from one that has it. If either tag is missing, or they come in the wrong
// order, the text is returned unchanged.
std::string WithoutBuildTime(std::string text) {
    const std::string open = "<ApplicationBuildDateTime>", close = "</ApplicationBuildDateTime>";
    const size_t from = text.find(open), to = text.find(close);
    if (from != std::string::npos && to != std::string::npos && to > from)
        text.erase(from + open.size(), to - from - open.size());
    return text;
}

class AnimatedDocumentTest : public DocumentFilesTest {
protected:
    // The fixtures' documents, built as a user would.
    void BuildDisplay() {
        GDataSet* set = app.world->CreateDataSet(L"Run 1");
        GColumn* columns[3] = {};
        const wchar_t* names[3] = {L"X", L"Y", L"Vx"};
        for (int c = 0; c < 3; ++c) {
            columns[c] = new GColumn(set);
            columns[c]->SetName(names[c], false);
            // Thirty rows: X runs from -30 to 28 in steps of 2, Y follows a parabola from -20 to
            // 22.05, and Vx rises from 0 to 14.5. All points lie inside the axis ranges set
            // further down, -40 to 40 across and -25 to 25 up.
            for (int i = 0; i < 30; ++i)
                columns[c]->AppendValue(c == 0 ? 2.0 * i - 30.0 : c == 1 ? 0.05 * i * i - 20.0 : 0.5 * i);
            set->AddColumn(columns[c], false);
        }
        GPage* page = doc.GetCurrentPage();
        ASSERT_NE(page, nullptr);
        auto* display = new GUIAnimatedMeter(page);
        page->InsertObject(display);
        display->SetXBounds(GRect(0.5, 0.5, 4.5, 3.5));
        // This is a copy of the display's options. Nothing set on it takes effect until it is
        // handed back as a whole at the end.
        SGUIAnimatedMeterDlgOptions options = display->GetSGUIAnimatedMeterDlgOptions();
        // The point takes both coordinates from columns. The IDs are read from the columns just
        // made, as they depend on what the process created earlier.
        options.m_point.m_fixedX = options.m_point.m_fixedY = false;
        options.m_point.m_xComponentID = static_cast<int32_t>(columns[0]->GetID());
        options.m_point.m_yComponentID = static_cast<int32_t>(columns[1]->GetID());
        options.m_vectors[0].m_vectorDefined = true;
        // The angle brackets are there to test escaping, since this name is written into an XML
        // file.
        options.m_vectors[0].m_name = L"v <speed>";
        options.m_vectors[0].m_fixedX = false;
        options.m_vectors[0].m_xComponentID = static_cast<int32_t>(columns[2]->GetID());
        // The first vector mixes its sources: a column for x and the number 2.5 for y. The second
        // one names no column and has a scale of its own, so the saved file covers both kinds.
        options.m_vectors[0].m_fixedYValue = 2.5;
        options.m_vectors[1].m_vectorDefined = true;
        options.m_vectors[1].m_fixedYValue = -4.0;
        options.m_vectors[1].m_scaleFactor = 1.5;
        options.m_bTrace = options.m_bShowFootprints = options.m_bShowNames = true;
        options.m_footprintInterval = 5;
        options.m_bEqualSpacing = false;
        options.m_verticalMin = -25.0;
        options.m_verticalMax = 25.0;
        options.m_horizontalMin = -40.0;
        options.m_horizontalMax = 40.0;
        display->SetSGUIAnimatedMeterDlgOptions(options);

        // The control finds its constant by name, so this text and the one passed to
        // SetConstantName must match exactly, brackets included.
        doc.AddMathConstant(L"k <spring>", 2.5, 0.1, L"N/m");
        auto* constant = new GUIConstant(page);
        page->InsertObject(constant);
        constant->SetXBounds(GRect(5.0, 0.5, 7.5, 1.5));
        constant->SetConstantName(L"k <spring>");

        // A movie is held by a dummy object that carries the movie's type, which is how the page
        // can be asked for it later.
        auto* movie = new GUIDummy(kTypePageQTMovie, page);
        page->InsertObject(movie);
        movie->SetXBounds(GRect(5.0, 2.0, 7.5, 4.0));
        doc.SetModified(true);
    }
};

constexpr const char* kFixture = "documents/meters/animated_display.ckdx";

TEST_F(AnimatedDocumentTest, FixtureOpensAndSavesToTheSameBytes) {
    const std::string fixture = ReadTestFile(FixturePath(kFixture));
    ASSERT_TRUE(Open(Wide(FixturePath(kFixture))));
    // Messages queued while opening are delivered first, so that the page is examined in its
    // settled state.
    DeliverAllPendingMessages();
    GPage* page = doc.GetCurrentPage();
    ASSERT_NE(page, nullptr);
    const std::vector<GStdObject*> displays = page->GetChildVectorOfType(kTypePageAnimatedMeter);
    ASSERT_EQ(displays.size(), 1u);
    // The cast relies on the list having been filtered by type, and the index on the size check
    // just before it.
    auto* display = static_cast<GUIAnimatedMeter*>(displays[0]);
    EXPECT_EQ(display->GetVectors().size(), 2u);
    EXPECT_TRUE(display->GetTrace());
    EXPECT_EQ(display->GetColumnList().size(), 3u);
    EXPECT_FALSE(display->GetLegacyRangesPending());
    const std::vector<GStdObject*> constants = page->GetChildVectorOfType(kTypePageConstant);
    ASSERT_EQ(constants.size(), 1u);
    EXPECT_EQ(static_cast<GUIConstant*>(constants[0])->GetConstantName(), L"k <spring>");
    const std::vector<GStdObject*> movies = page->GetChildVectorOfType(kTypePageQTMovie);
    ASSERT_EQ(movies.size(), 1u);
    // The movie's elements have to be carried from opening to saving by its dummy object, or the
    // byte comparison below would fail.
    EXPECT_EQ(static_cast<GUIDummy*>(movies[0])->GetKeptElements().size(), 2u);
    ASSERT_TRUE(SaveTo(PathOf("animated_display.ckdx")));
    // The build time is the only text left out of the comparison; a difference anywhere else, even
    // in spacing, fails the test.
    EXPECT_EQ(WithoutBuildTime(ReadTestFile(folder + "/animated_display.ckdx")), WithoutBuildTime(fixture));
}

// The fixture was saved from this document (object IDs depend on what the process made before).
TEST_F(AnimatedDocumentTest, ABuiltDocumentWritesItsDisplayConstantAndMovie) {
    BuildDisplay();
    ASSERT_TRUE(SaveTo(PathOf("animated_display.ckdx")));
    const std::string built = ReadTestFile(folder + "/animated_display.ckdx");
    // With the variable set, the file just saved is also written to that folder, so a new fixture
    // can be made from it. Unset, the test writes nothing there.
    if (const char* out = std::getenv("DP_WRITE_FIXTURES"))
        WriteTestFile(std::string(out) + "/animated_display.ckdx", built);
    // Single elements are looked for because the whole text varies with the object IDs. The
    // interval is matched up to the following bracket, so that 50 would not pass for 5. Angle
    // brackets in names must appear as numeric character references.
    for (const char* element :
         {"<AnimatedMeterTrace>1</AnimatedMeterTrace>", "<AnimatedMeterFootprintInterval>5<",
          "<AnimatedMeterName>v &#60;speed&#62;</AnimatedMeterName>",
          "<ConstantConstantName>k &#60;spring&#62;</ConstantConstantName>", "<PageMovie>"})
        EXPECT_NE(built.find(element), std::string::npos) << element;
}

TEST_F(AnimatedDocumentTest, AConstantsStepsAreOneUndoStepInTheDocument) {
    doc.AddMathConstant(L"k", 2.5, 0.1, L"");
    // Cleared after the constant is added, so that the modified flag tested below can come only
    // from what follows.
    doc.SetModified(false);
    GPage* page = doc.GetCurrentPage();
    ASSERT_NE(page, nullptr);
    auto* constant = new GUIConstant(page);
    page->InsertObject(constant);
    constant->SetConstantName(L"k");
    // Each press adds the increment of 0.1, so three take 2.5 to 2.8. The comparison allows a tiny
    // error because 0.1 has no exact binary form.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(constant->StepConstant(kConstantKeyUp));
    SMathConstant value;
    ASSERT_TRUE(doc.GetMathConstant(L"k", &value));
    EXPECT_NEAR(value.value, 2.8, 1e-12);
    EXPECT_TRUE(doc.IsModified());
    // A single undo must take back all three presses. Had each been a step of its own, the value
    // would now be 2.7 and not 2.5.
    app.application.DoAppUndo();
    ASSERT_TRUE(doc.GetMathConstant(L"k", &value));
    EXPECT_NEAR(value.value, 2.5, 1e-12);
    // Undo put back the page as it was: its control is a new object. A step halved too far to move
    // the value is taken as 1.
    const std::vector<GStdObject*> controls = doc.GetCurrentPage()->GetChildVectorOfType(kTypePageConstant);
    ASSERT_EQ(controls.size(), 1u);
    constant = static_cast<GUIConstant*>(controls[0]);
    // Each press halves the increment. Starting from 0.1, it would drop below 1.1e-99 at about the
    // 326th press and reach roughly 4e-122 after 400, so the bound below holds only if the
    // increment is reset on the way.
    for (int i = 0; i < 400; ++i)
        constant->StepConstant(kConstantKeyLeft);
    ASSERT_TRUE(doc.GetMathConstant(L"k", &value));
    EXPECT_GE(value.increment, 1.1e-99);
}

} // namespace
