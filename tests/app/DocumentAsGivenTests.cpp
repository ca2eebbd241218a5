// A document stays what it was given: a page repaired on reading is saved as read ever after, a column
// without rows stays without them, a file that does not open leaves the document that was open, and
// what the file holds but cannot be used is told or mended without touching the rest.
#include "DocumentOpenSaveTests.h"
#include "RoundTripSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GPageRepair.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "page/GUIObject.h"
#include "page/shapes/GUIRect.h"

#include <cmath>
#include <deque>
#include <filesystem>
#include <set>

namespace {

class DocumentAsGivenTest : public DocumentFilesTest {
protected:
    void TearDown() override { SetPageViewRectForTesting(GRect()); }

    // Saves the document as folder/<step>/doc.ckdx (one name, which the file holds) and answers the
    // markup written.
    std::wstring SaveAs(const std::string& step) {
        std::filesystem::create_directories(folder + "/" + step);
        const std::string name = step + "/doc.ckdx";
        const std::wstring path = PathOf(name);
        EXPECT_TRUE(SaveTo(path)) << name;
        DeliverAllPendingMessages();
        return FileText(path);
    }

    // Writes the text as folder/<name> and opens it; false when it did not open as a document.
    bool OpenText(const std::string& name, const std::wstring& text) {
        WriteTestFile(folder + "/" + name, WideToUTF8String(text));
        const bool opened = Open(PathOf(name));
        DeliverAllPendingMessages();
        return opened && doc.GetFileRef().GetPathName() == PathOf(name);
    }

    // The new-document fixture with its page replaced by the given Page element.
    static std::wstring DocumentWithPage(const std::wstring& page) {
        std::wstring text = UTF8ToWideString(ReadTestFile(FixturePath("documents/new_document.ckdx")));
        const size_t begin = text.find(L"  <Page>");
        const size_t end = text.find(L"  </Page>\n");
        std::wstring indented;
        size_t at = 0;
        while (at < page.size()) {
            const size_t line = page.find(L'\n', at);
            const size_t next = line == std::wstring::npos ? page.size() : line + 1;
            indented += L"  " + page.substr(at, next - at);
            at = next;
        }
        return text.substr(0, begin) + indented + text.substr(end + 10);
    }

    // The objects of the current page whose chain of owners comes back to them.
    std::vector<uint32_t> ObjectsInAnOwnerCycle() const {
        std::vector<uint32_t> cycling;
        for (GUIObject* object : doc.GetCurrentPage()->GetUIObjectList()) {
            std::set<const GUIObject*> met{object};
            for (const GUIObject* owner = object->GetOwner(); owner != nullptr; owner = owner->GetOwner())
                if (!met.insert(owner).second) {
                    cycling.push_back(object->GetID());
                    break;
                }
        }
        return cycling;
    }
};

} // namespace

// A page read with objects that own each other is repaired once: no owner cycle is left, and every
// save after the first writes the page as that one did, without a page view and in a view of another
// shape than the page's.
TEST_F(DocumentAsGivenTest, ARepairedPageIsAFixedPointOfOpenAndSave) {
    StScriptMessageBoxes boxes;
    const std::wstring damaged = UTF8ToWideString(ReadTestFile(FixturePath("page/page_damaged.ckdx")));
    const GRect views[] = {GRect(), GRect(0, 0, 667, 431)};
    for (size_t v = 0; v < std::size(views); ++v) {
        SCOPED_TRACE("view " + std::to_string(v));
        SetPageViewRectForTesting(views[v]);
        const std::string step = std::to_string(v);
        ASSERT_TRUE(OpenText(step + "-damaged.ckdx", DocumentWithPage(damaged)));
        EXPECT_EQ(ObjectsInAnOwnerCycle(), std::vector<uint32_t>());
        std::wstring saved = SaveAs(step + "-0");
        for (int round = 1; round <= 3; ++round) {
            ASSERT_TRUE(Open(PathOf(step + "-" + std::to_string(round - 1) + "/doc.ckdx")));
            DeliverAllPendingMessages();
            EXPECT_EQ(ObjectsInAnOwnerCycle(), std::vector<uint32_t>());
            const std::wstring again = SaveAs(step + "-" + std::to_string(round));
            EXPECT_EQ(FirstMarkupDifference(saved, again), "") << "round " << round;
            saved = again;
        }
    }
}

// Owners read from a document that cannot be are mended once: a subordinate of an object that is not
// there stands alone, and in a cycle of owners the member first in the display list stands alone, so
// that every chain of owners ends and the rest is left as read.
TEST_F(DocumentAsGivenTest, OwnersThatCannotBeAreMendedOnce) {
    GPage* page = doc.GetCurrentPage();
    ASSERT_NE(page, nullptr);
    struct SCase {
        const char* name;
        std::vector<int> owners;   // per object in display order: the index of its owner, -1 none,
                                   // 9 an object that is not there
        std::vector<int> expected; // the owners after the repair
        size_t parted;
    };
    const SCase cases[] = {
        {"a chain that ends", {-1, 0, 1, 1}, {-1, 0, 1, 1}, 0},
        {"two owning each other", {1, 0, -1}, {-1, 0, -1}, 1},
        {"a cycle of three", {-1, 2, 3, 1}, {-1, -1, 3, 1}, 1},
        {"a cycle of four behind a chain", {3, 0, 1, 2, 0}, {-1, 0, 1, 2, 0}, 1},
        {"two cycles", {1, 0, 3, 2}, {-1, 0, -1, 2}, 2},
        {"an owner not there", {9, 0, -1}, {-1, 0, -1}, 1},
        {"an owner not there behind a cycle", {1, 0, 9}, {-1, 0, -1}, 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        page->DeleteGUIObjects(page->GetObjectIDsOfType(0));
        std::vector<GUIObject*> objects;
        for (size_t i = 0; i < c.owners.size(); ++i) {
            auto* rect = new GUIRect(page);
            page->InsertObject(rect);
            rect->SetXBounds(GRect(i, i, i + 1.0, i + 1.0));
            objects.push_back(rect);
        }
        for (size_t i = 0; i < c.owners.size(); ++i)
            if (c.owners[i] >= 0)
                objects[i]->SetOwnerID(c.owners[i] == 9 ? 987654u : objects[c.owners[i]]->GetID());
        EXPECT_EQ(RepairPageSubordinates(*page), c.parted);
        std::vector<int> owners;
        for (GUIObject* object : objects) {
            int owner = -1;
            for (size_t j = 0; j < objects.size(); ++j)
                if (objects[j]->GetID() == object->GetOwnerID())
                    owner = static_cast<int>(j);
            owners.push_back(object->GetOwnerID() != 0 && owner == -1 ? 9 : owner);
        }
        EXPECT_EQ(owners, c.expected);
        // Mended once: a second pass finds nothing.
        EXPECT_EQ(RepairPageSubordinates(*page), 0u);
        for (size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(objects[i]->GetXBounds().left, static_cast<double>(i)); // nothing moved
    }
}

// A column that the file gives without rows is saved without them: no blank row appears.
TEST_F(DocumentAsGivenTest, AColumnWithoutRowsIsSavedWithoutRows) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(Open(Wide(FixturePath("documents/fft_only.ckdx"))));
    DeliverAllPendingMessages();
    const std::wstring saved = SaveAs("saved");
    const size_t speed = saved.find(L"<DataObjectName>Speed</DataObjectName>");
    ASSERT_NE(speed, std::wstring::npos);
    const size_t end = saved.find(L"</DataColumn>", speed);
    ASSERT_NE(end, std::wstring::npos);
    EXPECT_EQ(saved.substr(speed, end - speed).find(L"<ColumnCells>"), std::wstring::npos);
    ASSERT_TRUE(Open(PathOf("saved/doc.ckdx")));
    DeliverAllPendingMessages();
    EXPECT_EQ(FirstMarkupDifference(saved, SaveAs("again")), "");
}

// A file that gives no document leaves the document that was open as it was: its markup, its rows,
// its file and name, its unsaved changes, the page shown and its undo history. The user hears why the
// file did not open.
TEST_F(DocumentAsGivenTest, AFileThatGivesNoDocumentLeavesTheOpenOneAsItWas) {
    struct SCase {
        const char* name;
        std::string bytes;
        std::deque<int> answers; // for the boxes after the save question, in order
        const wchar_t* told;
    };
    const std::string whole = ReadTestFile(FixturePath("documents/new_document.ckdx"));
    const SCase cases[] = {
        {"cut.ckdx", whole.substr(0, whole.size() / 2), {}, L"Damaged file "},
        {"pages-without-end.ckdx", whole.substr(0, whole.find("  <CurrentPageIndex>")), {}, L"Damaged file "},
        {"empty.ckdx", "", {}, L""},
        {"data.txt", "Time\tPosition\n0\t1.5\n", {-9}, L"Not a document"}, // No to the import
    };
    for (const bool saved : {true, false}) {
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (saved ? " after a save" : " with changes not saved"));
            StScriptMessageBoxes quiet;
            ASSERT_TRUE(Open(Wide(FixturePath("documents/print/three_pages.ckdx"))));
            DeliverAllPendingMessages();
            AddData(30);
            doc.AddMathConstant(L"g", 9.81, 0.01, L"m/s\u00b2");
            doc.SetModified(true);
            app.application.RecordComboUndo(L"step", true, false);
            doc.SetCurrentPageIndex(1, true);
            const std::wstring before = SaveAs(std::string(c.name) + "-before");
            const GFileRef file = doc.GetFileRef();
            const std::wstring name = doc.GetDisplayName();
            if (!saved)
                doc.SetModified(true);
            const size_t undoSteps = app.application.GetUndoCount();
            const uint32_t cells = app.world->GetTotalColumnPoints();
            WriteTestFile(folder + "/" + c.name, c.bytes);

            std::deque<int> answers = c.answers;
            if (!saved)
                answers.push_front(-9); // No to the save question: the changes stay unsaved
            StScriptMessageBoxes boxes(answers);
            EXPECT_TRUE(Open(PathOf(c.name)));
            DeliverAllPendingMessages();
            if (*c.told != L'\0')
                EXPECT_TRUE(AnyBoxContains(boxes, c.told));
            EXPECT_EQ(doc.GetFileRef().GetPathName(), file.GetPathName());
            EXPECT_EQ(doc.GetDisplayName(), name);
            EXPECT_EQ(doc.IsModified(), !saved);
            EXPECT_EQ(doc.GetCurrentPageIndex(), 1u);
            EXPECT_EQ(app.application.GetUndoCount(), undoSteps);
            EXPECT_EQ(app.world->GetTotalColumnPoints(), cells);
            EXPECT_EQ(FirstMarkupDifference(before, SaveAs(std::string(c.name) + "-after")), "");
        }
    }
}

// What a document holds that cannot be used is mended or passed over, the rest read as given, and the
// mended document is a fixed point of saving and opening.
TEST_F(DocumentAsGivenTest, BadInputIsMendedOnceAndTheRestReadAsGiven) {
    StScriptMessageBoxes boxes;
    const std::wstring blank = UTF8ToWideString(ReadTestFile(FixturePath("documents/new_document.ckdx")));
    const std::wstring fft = UTF8ToWideString(ReadTestFile(FixturePath("documents/fft_only.ckdx")));
    const auto rectangle = [](int id, int owner) {
        return L"    <PageRectangle>\n      <ID>" + std::to_wstring(id) + L" </ID>\n      <Bounds>" +
               std::to_wstring(id % 10) + L" 1 " + std::to_wstring(id % 10 + 1) +
               L" 2 </Bounds>\n      <SubordinateToID>" + std::to_wstring(owner) +
               L"</SubordinateToID>\n    </PageRectangle>\n";
    };
    const auto withObjects = [&blank](const std::wstring& objects) {
        std::wstring text = blank;
        text.insert(text.find(L"  </Page>\n"), objects);
        return text;
    };
    const auto withPageBounds = [&blank](const std::wstring& bounds) {
        std::wstring text = blank;
        const size_t at = text.find(L"<PageBounds>") + 12;
        return text.replace(at, text.find(L"</PageBounds>") - at, bounds);
    };
    const auto withSpeedCells = [&fft](const std::wstring& cells) {
        std::wstring text = fft;
        const size_t speed = text.find(L"<DataObjectName>Speed</DataObjectName>");
        return text.insert(text.find(L"    </DataColumn>", speed), cells);
    };
    // The run and its columns, and the Speed column's source, linked to ids.
    const auto withLinksTo = [&fft](const std::wstring& ids) {
        const size_t begin = fft.find(L"  <DataSet>"), end = fft.find(L"  </DataSet>");
        std::wstring run = fft.substr(begin, end - begin);
        for (size_t at = run.find(L"<BroadcastTo>0 <"); at != std::wstring::npos;
             at = run.find(L"<BroadcastTo>0 <"))
            run.replace(at + 13, 2, ids);
        run.replace(run.find(L"<DataObjectDataSource>0<") + 22, 1, ids.substr(2, ids.size() - 3));
        return fft.substr(0, begin) + run + fft.substr(end);
    };
    struct SCase {
        const char* name;
        std::wstring text;
    };
    const SCase cases[] = {
        {"owners in a cycle of three",
         withObjects(rectangle(801, 803) + rectangle(802, 801) + rectangle(803, 802))},
        {"an owner not there", withObjects(rectangle(811, 0) + rectangle(812, 99999))},
        {"page bounds of no size", withPageBounds(L"0 0 0 0")},
        {"page bounds of negative size", withPageBounds(L"0 0 -10.5 -7.25")},
        {"page bounds that are no numbers", withPageBounds(L"nan inf x 1")},
        {"a rows element without rows", withSpeedCells(L"      <ColumnCells>\n</ColumnCells>\n")},
        {"a rows element on one line", withSpeedCells(L"      <ColumnCells></ColumnCells>\n")},
        // A file made by hand whose run and columns pass their changes on to a source it lacks: the
        // links go, since another object may come to have that number.
        {"links to an object not there", withLinksTo(L"1 108 ")},
    };
    const GRect views[] = {GRect(), GRect(0, 0, 667, 431)};
    size_t step = 0;
    for (const GRect& view : views)
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (view.IsEmpty() ? "" : " in a view"));
            SetPageViewRectForTesting(view);
            const std::string name = std::to_string(++step);
            ASSERT_TRUE(OpenText(name + ".ckdx", c.text));
            EXPECT_EQ(ObjectsInAnOwnerCycle(), std::vector<uint32_t>());
            const GRect page = doc.GetCurrentPage()->GetPageBounds();
            EXPECT_TRUE(page.GetWidth() > 0 && page.GetHeight() > 0 && std::isfinite(page.GetWidth()) &&
                        std::isfinite(page.GetHeight()));
            const std::wstring saved = SaveAs(name + "-0");
            ASSERT_TRUE(Open(PathOf(name + "-0/doc.ckdx")));
            DeliverAllPendingMessages();
            EXPECT_EQ(FirstMarkupDifference(saved, SaveAs(name + "-1")), "");
        }
}

// The document that comes back after a file that gives no document has its sensors made anew from its
// markup: no undo step kept with it names a sensor it no longer holds, so Undo and Redo after the open
// fail no check (a step sets every sensor's unit conversion by the sensor's ID).
TEST_F(DocumentAsGivenTest, AFileThatGivesNoDocumentLeavesNoStepNamingSensorsGone) {
    const std::string whole = ReadTestFile(FixturePath("documents/sensors/temperature_and_trigger.ckdx"));
    const struct {
        const char* name;
        std::string bytes;
        std::deque<int> answers;
    } cases[] = {
        {"cut.ckdx", whole.substr(0, whole.size() / 2), {}},
        {"empty.ckdx", "", {}},
        {"data.txt", "Time\tPosition\n0\t1.5\n", {-9}}, // No to the import
    };
    GKDXBrain& brain = *app.application.GetKDXBrainObject();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StScriptMessageBoxes quiet;
        ASSERT_TRUE(Open(Wide(FixturePath("documents/sensors/temperature_and_trigger.ckdx"))));
        DeliverAllPendingMessages();
        const std::vector<GKDXSensor*> sensors = brain.GetSensorPtrVector(0, 0);
        ASSERT_FALSE(sensors.empty());
        app.application.RecordComboUndo(L"Change Units", true, false);
        sensors.front()->SetSelectedUnitConversion(1);
        const std::wstring before = SaveAs(std::string(c.name) + "-before");
        WriteTestFile(folder + "/" + c.name, c.bytes);

        StScriptMessageBoxes boxes(c.answers);
        EXPECT_TRUE(Open(PathOf(c.name)));
        DeliverAllPendingMessages();
        EXPECT_EQ(FirstMarkupDifference(before, SaveAs(std::string(c.name) + "-after")), "");
        StRecordAssertions checks;
        app.application.DoAppUndo();
        app.application.DoAppRedo();
        DeliverAllPendingMessages();
        for (const SRecordedAssertion& failure : checks.Failures())
            ADD_FAILURE() << WideToUTF8String(failure.message);
    }
}
