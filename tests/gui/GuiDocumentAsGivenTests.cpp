// A document as given stays itself in the main window: every fixture document and one made in the
// window with every kind of page object, analysis box and sensor family the menus add, opened in a
// window whose page view has its page's proportions (so that fitting the page to the window changes
// nothing) and saved unchanged, writes the markup of its file but for the elements every save writes
// anew, each named here with its reason. A column renamed keeps a zoomed graph's range. A document
// opened has its name in the main window's title before any window opens over it.
#include "GuiDialogSupport.h"
#include "GuiDocumentWindowTest.h"
#include "GuiRoundTripDocument.h"
#include "GuiTestSupport.h"
#include "RoundTripSupport.h"
#include "TestSupport.h"

#include "Linux/LXReplayWindowView.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/columns/LXReplayWindowDlg.h"
#include "Linux/gtk/dialogs/pages/LXPageShowInfoDlg.h"
#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GMenuCommands.h"
#include "app/GMenuDispatcher.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXSourceFactory.h"
#include "core/GAssertReport.h"
#include "core/GFileIO_Tags.h"
#include "core/GFileRef.h"
#include "core/GLongWork.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogs.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/SColumnDisplayOptions.h"
#include "data/SColumnOptions.h"
#include "page/GPage.h"
#include "page/GPageViewHost.h"
#include "page/graph/GUIGraph2D.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The elements a save writes anew whatever the file held, by the end of their path, with the reason.
struct SRewritten {
    const wchar_t* element;
    const char* reason;
};
const SRewritten kRewrittenBySave[] = {
    {L"Document/Version", "the version of the program that writes the file"},
    {L"Document/ApplicationBuildDateTime", "the build of the program that writes the file"},
    {L"Document/Copyright", "the program's own copyright text"},
    {L"Document/FileName", "the name the document is saved under"},
    {L"Document/CreatorOS", "the system of the program that writes the file"},
    {L"Document/CreatorApp", "the program that writes the file"},
    {L"Document/ModifiedDateTime", "the moment of the save"},
    {L"Document/ScreenResolution", "the screen the pages are laid out for, this platform's"},
    {L"Document/CurrentPageIndex", "the page shown, not read: a document opens on its first page"},
    {L"KDXBrain/KDXCollectionDropCounterMode", "the count of drop counters connected, not read"},
    {L"KDXCalibration/KDXCalibrationIDName", "a calibration saved becomes the document's own entry"},
    {L"KDXCalibration/KDXCalibrationDDSIndex", "the document's own entry has no place in a sensor's memory"},
    {L"KDXChannel/KDXChannelOffset", "an offset is taken only where the sensor supports one"},
};

// The elements a save writes where the file has none, with the reason.
const SRewritten kAddedBySave[] = {
    {L"Document/ReplayWindowPosition", "the replay window's place, written from the program's window"},
    {L"Document/ReplayWindowSpeed", "the replay window's speed, written from the program's window"},
    {L"Document/ReplayWindowRepeat", "the replay window's repeat mark, written from the program's window"},
};

bool EndsWith(const std::wstring& path, const std::wstring& end) {
    return path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
}

const SRewritten* RewrittenBySave(const std::wstring& path) {
    for (const SRewritten& entry : kRewrittenBySave)
        if (EndsWith(path, entry.element))
            return &entry;
    return nullptr;
}

// The saved elements without those a save adds that the file lacks: a file that holds one is given
// it back as it holds it.
std::vector<SMarkupElement> WithoutElementsAddedBySave(std::vector<SMarkupElement> saved,
                                                       const std::vector<SMarkupElement>& file) {
    const auto inTheFile = [&file](const std::wstring& end) {
        return std::any_of(file.begin(), file.end(),
                           [&end](const SMarkupElement& element) { return EndsWith(element.path, end); });
    };
    saved.erase(std::remove_if(saved.begin(), saved.end(),
                               [&inTheFile](const SMarkupElement& element) {
                                   return std::any_of(std::begin(kAddedBySave), std::end(kAddedBySave),
                                                      [&](const SRewritten& entry) {
                                                          return EndsWith(element.path, entry.element) &&
                                                                 !inTheFile(entry.element);
                                                      });
                               }),
                saved.end());
    return saved;
}

// Every difference of the saved markup from the file's, but for the elements rewritten by design; a
// difference of the elements' order ends the list.
std::vector<std::string> DifferencesFromTheFile(const std::wstring& file, const std::wstring& saved) {
    const std::vector<SMarkupElement> a = MarkupElements(file);
    const std::vector<SMarkupElement> b = WithoutElementsAddedBySave(MarkupElements(saved), a);
    std::vector<std::string> differences;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i >= a.size() || i >= b.size() || a[i].path != b[i].path) {
            differences.push_back("element " + std::to_string(i) + ": " +
                                  (i < a.size() ? WideToUTF8String(a[i].path) : std::string("(none)")) +
                                  " saved as " +
                                  (i < b.size() ? WideToUTF8String(b[i].path) : std::string("(none)")));
            break;
        }
        if (a[i].content != b[i].content && RewrittenBySave(a[i].path) == nullptr)
            differences.push_back(WideToUTF8String(a[i].path) + ": \"" + WideToUTF8String(a[i].content) +
                                  "\" saved as \"" + WideToUTF8String(b[i].content) + "\"");
    }
    return differences;
}

// The page bounds the file names, empty when it names none.
GRect PageBoundsOfTheFile(const std::wstring& text) {
    for (const SMarkupElement& element : MarkupElements(text))
        if (element.path == L"Document/PageBounds") {
            double l = 0, t = 0, r = 0, b = 0;
            if (std::swscanf(element.content.c_str(), L"%lf %lf %lf %lf", &l, &t, &r, &b) == 4)
                return GRect(l, t, r, b);
        }
    return GRect();
}

// A page view of whole pixels whose shape gives the page its own height again when the page is
// fitted to it (the page's width over the view's, times the view's height), near 800 pixels wide.
bool ViewOfThePagesShape(const GRect& page, int& width, int& height) {
    for (int step = 0; step <= 400; ++step)
        for (const int w : {800 + step, 800 - step}) {
            const int h = static_cast<int>(std::lround(w * page.GetHeight() / page.GetWidth()));
            if (h > 0 && static_cast<double>(h) * (page.GetWidth() / w) == page.GetHeight()) {
                width = w;
                height = h;
                return true;
            }
        }
    return false;
}

class GuiDocumentAsGivenTest : public GuiDocumentWindowTest {
protected:
    // With the program's replay window, which the document's replay elements are written from.
    void SetUp() override {
        InstallReplayWindow();
        GuiDocumentWindowTest::SetUp();
    }
    void TearDown() override {
        GuiDocumentWindowTest::TearDown();
        SetReplayWindowViewMaker({});
    }

    // Opened as a document, under its own file.
    bool OpenShownAsDocument(const std::wstring& path) {
        return OpenShown(path) && document->GetFileRef().GetPathName() == path;
    }

    // To the run with its fits and FFT graph, what a person adds in the window: an analysis box of
    // every kind the Analyze menu adds to the graph and a text annotation with its arrowhead, an
    // object of every kind the Insert menu inserts, and a source of every family the Add Without
    // Hardware entries add.
    void AddEveryKindInTheWindow() {
        StScriptDialogs accept([](const std::string&, std::any) { return true; });
        GPage* page = document->GetCurrentPage();
        GUIGraph2D* graph = nullptr;
        for (GUIObject* object : page->GetUIObjectList())
            if (graph == nullptr)
                graph = dynamic_cast<GUIGraph2D*>(object);
        ASSERT_NE(graph, nullptr);
        for (const wchar_t* code : {L"ExTg", L"TgTg", L"Intg", L"Intc", L"Stat", L"Lgnd", L"Anno"}) {
            page->SelectAll(false);
            graph->SetSelected(true);
            EXPECT_TRUE(GMenuDispatcher().Dispatch(code)) << WideToUTF8String(code);
            Settle(100);
        }
        GKDXBrain& brain = *app->GetKDXBrainObject();
        for (size_t i = 0; i < kMenuCommandCount; ++i) {
            const SMenuCommand& command = GetMenuCommand(i);
            SCOPED_TRACE(WideToUTF8String(command.code));
            if (command.action == EMenuAction::kInsert) {
                EXPECT_EQ(page->OnInsertCommand(command.number, nullptr), 0);
            } else if (command.action == EMenuAction::kAddInterface &&
                       IsKDXSourceTypeCreatable(command.number)) {
                if (brain.GetKDXSourceIDs(command.number).empty())
                    EXPECT_TRUE(GMenuDispatcher().Dispatch(command.code));
                EXPECT_FALSE(brain.GetKDXSourceIDs(command.number).empty());
            } else {
                continue;
            }
            Settle(100);
        }
        ChangeEveryColumnOption();
    }

    // The run's columns given, through the options window, every option it offers other than their
    // defaults: names, units, marker and colour, significant figures in scientific notation, and
    // error bars of a constant and of a fixed size.
    void ChangeEveryColumnOption() {
        GDataWorld& world = *app->GetDataWorld();
        std::vector<uint32_t> columns;
        for (uint32_t set : world.GetChildIDsOfType(kTypeDataSet))
            for (uint32_t id : world.GetColumnIDsInDataSet(set))
                if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
                    column != nullptr && column->m_bUserEditable && columns.size() < 2)
                    columns.push_back(id);
        ASSERT_EQ(columns.size(), 2u) << "the run's columns";
        for (size_t k = 0; k < columns.size(); ++k) {
            StScriptDialogs change([k](const std::string&, std::any record) {
                auto* options = std::any_cast<SColumnOptions*>(record);
                options->m_name += L" changed";
                options->m_shortName = k == 0 ? L"a" : L"b";
                options->m_units = k == 0 ? L"mm" : L"N";
                SColumnDisplayOptions& display = options->m_displayOptions;
                display.m_pointStyle = 3 + static_cast<int32_t>(k);
                display.m_pointSize = 2;
                display.m_bPointIntervalAuto = false;
                display.m_pointInterval = 2;
                display.m_color = GXColor(0x2000, 0x8000, 0x4000);
                display.m_bAutomaticDecimal = false;
                display.m_bPrecisionDecimal = k != 0;
                display.m_precision = 3;
                display.m_bForceScientific = k == 0;
                display.m_bUseErrorCalculations = true;
                display.m_bErrorFixed = k == 0;
                display.m_bErrorConstant = k != 0;
                display.m_errorValue = 0.25;
                return true;
            });
            const std::vector<uint32_t> ids{columns[k]};
            app->GetDataWorld()->EditManualColumns(&ids);
            Settle(100);
            auto* column = dynamic_cast<GColumn*>(GetObjectByID(columns[k]));
            ASSERT_NE(column, nullptr);
            EXPECT_EQ(column->GetUnits(), k == 0 ? L"mm" : L"N") << WideToUTF8String(column->GetName());
        }
    }

    // The window resized until the current page's view is width by height pixels; false when the
    // window does not give it.
    bool ResizeViewTo(int width, int height) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            GPage* page = document->GetCurrentPage();
            GPageViewHost* views = GetPageViewHost();
            if (page == nullptr || views == nullptr)
                return false;
            const GRect view = views->GetPageViewRect(*page);
            const int dw = width - static_cast<int>(view.GetWidth());
            const int dh = height - static_cast<int>(view.GetHeight());
            if (dw == 0 && dh == 0)
                return true;
            int w = 0, h = 0;
            window->get_size(w, h);
            window->resize(w + dw, h + dh);
            Settle(200);
        }
        return false;
    }
};

} // namespace

// Fragments of documents kept as fixtures, which their tests read block by block, with the reason they
// open as no document. A fixture that is one element other than a document (a page) is a fragment too.
const std::pair<const char*, const char*> kFragments[] = {
    {"documents/interfaces/offline_interfaces.ckdx", "the data-source registry's block alone"},
};

// The page objects a person makes in the window only on data the document made there lacks, with
// the reason.
const std::pair<const wchar_t*, const char*> kKindsNotMadeInTheWindow[] = {
    {L"<PageHelperDataGCPeakIntegral>", "made by the peak integration of a gas chromatograph's run"},
    {L"<PageHelperGCPeakIntegralSummary>", "made by the peak integration of a gas chromatograph's run"},
    {L"<PageHelperPhotoDistance>", "a placeholder that no command makes"},
};

// Fixtures whose save differs from their file by design, with the reason.
const std::pair<const char*, const char*> kSavedOtherwiseByDesign[] = {
    {"documents/new_document.ckdx",
     "the golden text of a new document written alone, its page ID and build stamped out: no brain, "
     "no window's elements"},
};

TEST_F(GuiDocumentAsGivenTest, EveryFixtureSavedUnchangedWritesItsFileButForWhatEverySaveRewrites) {
    StScriptMessageBoxes boxes;
    // With the fixtures, a document made in the window as a user makes one: a run plotted and fitted
    // twice, an FFT graph of it, and every kind of page object, box and sensor family the menus add.
    ASSERT_TRUE(MakeRunWithFitsAndAnFFTGraph(document->GetCurrentPage(), app->GetDataWorld()));
    Settle(400);
    AddEveryKindInTheWindow();
    Settle(400);
    const std::wstring made = SaveAs("made", "made.ckdx");
    ASSERT_FALSE(made.empty());
    // It holds an element of every kind of page object a page reads.
    for (int32_t tag = 0; tag < kTagCount; ++tag) {
        const std::wstring element = L"<" + std::wstring(GetTagNameView(tag)) + L">";
        const auto notMade =
            std::find_if(std::begin(kKindsNotMadeInTheWindow), std::end(kKindsNotMadeInTheWindow),
                         [&element](const auto& entry) { return element == entry.first; });
        if (PageObjectTypeOfElementTag(tag) != 0 && notMade == std::end(kKindsNotMadeInTheWindow))
            EXPECT_NE(made.find(element), std::wstring::npos) << WideToUTF8String(element) << " not made";
    }
    std::vector<std::pair<std::string, std::wstring>> documents;
    for (const std::string& fixture : FixtureDocuments())
        documents.emplace_back(fixture, UTF8ToWideString(FixturePath(fixture)));
    documents.emplace_back("made.ckdx", UTF8ToWideString(folder + "/made/made.ckdx"));
    size_t step = 0;
    for (const auto& [fixture, path] : documents) {
        SCOPED_TRACE(fixture);
        const auto fragment =
            std::find_if(std::begin(kFragments), std::end(kFragments),
                         [&fixture = fixture](const auto& entry) { return fixture == entry.first; });
        std::wstring file;
        ReadFileIntoString(path, &file);
        if (fragment != std::end(kFragments) || file.rfind(L"<Document>", 0) != 0) {
            EXPECT_FALSE(OpenShownAsDocument(path))
                << "a fragment: " << (fragment != std::end(kFragments) ? fragment->second : "one element");
            continue;
        }
        int width = 0, height = 0;
        const GRect page = PageBoundsOfTheFile(file);
        if (page.IsEmpty() || !ViewOfThePagesShape(page, width, height)) {
            ADD_FAILURE() << "no page view of the page's shape";
            continue;
        }
        // The page view takes the page's shape before the document is opened in it.
        EXPECT_TRUE(ResizeViewTo(width, height));
        if (!OpenShownAsDocument(path)) {
            ADD_FAILURE() << "not opened";
            continue;
        }
        EXPECT_TRUE(ResizeViewTo(width, height));
        const std::wstring saved =
            SaveAs(std::to_string(++step), std::filesystem::path(fixture).filename().string());
        if (saved.empty()) {
            ADD_FAILURE() << "not saved";
            continue;
        }
        const std::vector<std::string> differences = DifferencesFromTheFile(file, saved);
        const auto notYet =
            std::find_if(std::begin(kSavedOtherwiseByDesign), std::end(kSavedOtherwiseByDesign),
                         [&fixture = fixture](const auto& entry) { return fixture == entry.first; });
        if (notYet != std::end(kSavedOtherwiseByDesign)) {
            EXPECT_FALSE(differences.empty()) << "saved as given now: take it off the list";
            continue;
        }
        for (const std::string& difference : differences)
            ADD_FAILURE() << difference;
    }
}

// A column plotted on a zoomed graph renamed in its options window: the graph keeps its range, with
// each of the graph's columns, X and Y.
TEST_F(GuiDocumentAsGivenTest, RenamingAColumnKeepsAZoomedGraphsRange) {
    StScriptMessageBoxes boxes;
    ASSERT_TRUE(OpenShown(UTF8ToWideString(FixturePath("graph/zoomed_after_unlink.ckdx"))));
    auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(181));
    ASSERT_NE(graph, nullptr);
    const std::vector<STraceIDPair> traces = graph->GetPlottedColumns(true);
    ASSERT_FALSE(traces.empty());
    const SGraphLimits zoomed = graph->GetAxisLimits();
    ASSERT_EQ(zoomed.m_XMin, 0.5);
    ASSERT_EQ(zoomed.m_YMax, 75.0);
    for (const uint32_t id : {traces[0].m_BaseColumnID, traces[0].m_TraceID}) {
        SCOPED_TRACE(id);
        StScriptDialogs rename([](const std::string&, std::any record) {
            auto* options = std::any_cast<SColumnOptions*>(record);
            options->m_name += L" renamed";
            return true;
        });
        const std::vector<uint32_t> ids{id};
        app->GetDataWorld()->EditManualColumns(&ids);
        Settle(200);
        const SGraphLimits renamed = graph->GetAxisLimits();
        EXPECT_EQ(renamed.m_XMin, zoomed.m_XMin);
        EXPECT_EQ(renamed.m_XMax, zoomed.m_XMax);
        EXPECT_EQ(renamed.m_YMin, zoomed.m_YMin);
        EXPECT_EQ(renamed.m_YMax, zoomed.m_YMax);
    }
}

// The window resized to another shape than the page's: the page is fitted to it on each open, and a
// document saved twice at that window size is saved the same, to the last digit.
TEST_F(GuiDocumentAsGivenTest, SavesAtOneWindowSizeAfterAResizeAreTheSame) {
    StScriptMessageBoxes boxes;
    size_t step = 0;
    for (const std::string& fixture : FixtureDocuments()) {
        SCOPED_TRACE(fixture);
        window->resize(800, 600);
        Settle(200);
        if (!OpenShownAsDocument(UTF8ToWideString(FixturePath(fixture))))
            continue; // a fragment
        window->resize(931, 517);
        Settle(300);
        const std::string first = std::to_string(++step);
        std::wstring saved = SaveAs(first, "doc.ckdx");
        ASSERT_FALSE(saved.empty());
        std::string previous = first;
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(OpenShownAsDocument(UTF8ToWideString(folder + "/" + previous + "/doc.ckdx")));
            const std::string next = previous + "-" + std::to_string(round);
            const std::wstring again = SaveAs(next, "doc.ckdx");
            EXPECT_EQ(FirstMarkupDifference(saved, again), "") << "round " << round;
            saved = again;
            previous = next;
        }
    }
}

// A document whose first page shows its information on opening (here an empty one, shown all the
// same): while the information waits for its answer, the main window's title names the document
// opened, not the one the open cleared.
TEST_F(GuiDocumentAsGivenTest, TheTitleNamesTheDocumentWhileItsPageShowsItsInformation) {
    StScriptMessageBoxes boxes;
    const DialogResponder previous = SetDialogResponder(RunShellDialog);
    std::string title;
    std::string information = "(not shown)";
    sigc::connection answer = guidialog::WhenShown<LXPageShowInfoDlg>([&](LXPageShowInfoDlg& d) {
        title = window->get_title();
        information =
            guidialog::ControlAs<Gtk::TextView>(d, GPageShowInfoDlg::kPageInfoText)->get_buffer()->get_text();
        guidialog::Click(d, LXDialog::kOKButtonID);
    });
    const bool opened = OpenShown(UTF8ToWideString(FixturePath("graph/tangent_box_page_info.ckdx")));
    answer.disconnect();
    SetDialogResponder(previous);
    ASSERT_TRUE(opened);
    EXPECT_EQ(information, "");
    EXPECT_EQ(title, "Datrion Pro - tangent_box_page_info.ckdx");
    EXPECT_EQ(window->get_title(), "Datrion Pro - tangent_box_page_info.ckdx");
}
