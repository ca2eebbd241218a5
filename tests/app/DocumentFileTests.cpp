// The document's own part of the document file: header and top-level order, the settings and
// constants read back, escapes and numbers, the file-version test.
#include "DocumentTestSupport.h"

#include "core/GAppContext.h"
#include "core/GFileRef.h"
#include "core/GKRXStream.h"
#include "core/GTextUtils.h"
#include "core/GTimeUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/GMathEngine.h"
#include "page/GPage.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <locale>
#include <sstream>

namespace {

// Drives GDocument's writer and reader through text held in memory or small files and checks what
// comes out or arrives. Most tests wrap a few elements in a Document element, read them into a
// fresh document and look at its settings, pages or data sets; others write a document and compare
// the text with a fixture or with a second write. Program-wide state such as the version text, the
// clock, the locale and the radians switch is set for a test and put back afterwards, by scoped
// objects or by an explicit last call.
class StVersionText {
public:
    // The old text is copied in the initializer list, before the body replaces it; the destructor
    // has nothing else to restore from.
    explicit StVersionText(const std::wstring& text) : fSaved(GetAppVersionText()) {
        SetAppVersionText(text);
    }
    ~StVersionText() { SetAppVersionText(fSaved); }

private:
    std::wstring fSaved;
};

// The search resumes after the inserted text, so a replacement that contains the searched text
// cannot loop: replacing a with aa in "aa" gives "aaaa". An empty find returns the text unchanged.
std::wstring ReplaceAll(std::wstring text, const std::wstring& find, const std::wstring& replacement) {
    for (size_t at = text.find(find); !find.empty() && at != std::wstring::npos;
         at = text.find(find, at + replacement.size()))
        text.replace(at, find.size(), replacement);
    return text;
}

// Steps one character past each hit, so overlapping hits count: "aa" is found twice in "aaa".
size_t CountOf(const std::wstring& text, const std::wstring& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A Document element around the given elements.
std::wstring DocumentOf(const std::wstring& elements) {
    // The closing tag follows the elements directly, so callers end their last element with a
    // newline to keep it on its own line.
    return L"<Document>\n" + elements + L"</Document>\n";
}

} // namespace

TEST(DocumentFile, NewDocumentHasTheGoldenHeaderAndOrder) {
    StDocumentTexts texts;
    StVersionText version(L"4.2.0");
    StFixedClock clock(1700000000); // 11/14/23 22:13 UTC
    StCommaLocale comma;
    // Both names are taken after the comma locale is in place, so the later checks ask that
    // writing leaves that locale standing. The copy into a string matters because a later
    // setlocale call may overwrite the buffer it returned.
    const std::string processLocale = std::setlocale(LC_ALL, nullptr);
    const std::string globalLocale = std::locale().name();

    SDocumentWorld objects;
    GDocument document(true);
    document.SetFileIDString(L"file-id");
    document.SetDisplayName(L"Lab <1> & \"2\"");
    // Sizes with a fraction make a locale slip visible: 10.5 would come out as 10,5 and miss the
    // fixture.
    document.GetPage(0)->SetPageBounds(GRect(0, 0, 10.5, 7.25));
    document.AddMathConstant(L"g", 9.81, 0.5, L"m/s\u00b2");

    std::wostringstream out;
    out.imbue(CommaLocale()); // what the stream's own locale would do must not reach the text
    document.WriteToXKDXStream(out);
    // The build time changes with the build and the page ID is handed out at run time, so both
    // become fixed marks before the comparison. The ID pattern includes the blank before the
    // closing tag; if the writer's form changed, nothing would be replaced and the comparison
    // would fail.
    std::wstring text = ReplaceAll(out.str(), GetBuildDateTimeString(), L"@BUILD@");
    text = ReplaceAll(text, L"<ID>" + std::to_wstring(document.GetPage(0)->GetID()) + L" </ID>",
                      L"<ID>@PAGE@ </ID>");

    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), processLocale);
    EXPECT_EQ(std::locale().name(), globalLocale);
    const std::wstring golden = UTF8ToWideString(ReadTestFile(FixturePath("documents/new_document.ckdx")));
    EXPECT_EQ(text, golden);
}

TEST(DocumentFile, WriteReadWriteGivesTheSameText) {
    StDocumentTexts texts;
    StFixedClock clock(1700000000);
    SDocumentWorld objects;
    std::wstring first;
    {
        // The inner scope destroys the first document before the second one reads, so the text is
        // all that passes between them, apart from program-wide state.
        GDocument document(true);
        document.SetDisplayName(L"Run");
        document.SetNumDerivativePoints(9);
        document.SetNumSmoothingPoints(15);
        document.SetShowZeroOnToolbar(true, false);
        SetUseRadians(false);
        document.AddCustomCurveFit(L"A*x<B & C", L"mine <1> & \u00e9");
        document.AddCustomCurveFit(L"A+x", L"");
        // 0.1 + 0.2 is 0.30000000000000004 as a double and needs 17 significant digits to come
        // back equal, which the exact comparison after reading demands.
        document.AddMathConstant(L"k", 0.1 + 0.2, 1e-9, L"\u00b0C <x>");
        // A second constant of the same name is kept and renamed, here to k1, not refused.
        document.AddMathConstant(L"k", -2.5e20, 3, L"");
        SGPageDlgOptions options = document.GetPage(0)->GetPageOptions();
        options.m_title = L"T <&> \u00fc";
        options.m_pageInfo = L"line 1\nline 2 & more";
        options.m_bGraphPaper = true;
        options.m_graphPaperSpacing = 0.125;
        document.GetPage(0)->SetPageOptions(options);
        document.GetPage(0)->SetReplayWindowRect(true, GIntRect(10, 20, 110, 220));
        document.InsertObject(document.NewPage());
        first = WriteDocumentText(document);
    }
    EXPECT_EQ(CountOf(first, L"<CustomCurveFit>"), 2u);
    EXPECT_EQ(first.find(L"A*x<B"), std::wstring::npos) << "equations are escaped";
    // If the first FileName element held any other text, the longer search would land later or
    // nowhere and the positions would differ.
    EXPECT_EQ(first.find(L"<FileName>Run</FileName>"), first.find(L"<FileName>"));

    GDocument document(false);
    // Given by hand so that the FileName of the second write matches the first, whatever reading
    // does with that element.
    document.SetDisplayName(L"Run");
    ASSERT_TRUE(ReadDocumentText(document, first));
    EXPECT_TRUE(document.GetFileCoherence());
    EXPECT_FALSE(GetUseRadians());
    ASSERT_EQ(document.GetCustomCurveFits().size(), 2u);
    EXPECT_EQ(document.GetCustomCurveFitDescriptions()[0], L"mine <1> & \u00e9");
    // The three are pi, k and k1: the pi in the file joins the one in the list.
    ASSERT_EQ(document.GetMathConstants().size(), 3u) << "pi is not doubled";
    EXPECT_EQ(document.GetMathConstants()[1].value, 0.1 + 0.2);
    EXPECT_EQ(document.GetMathConstants()[1].units, L"\u00b0C <x>");
    EXPECT_EQ(document.GetMathConstants()[2].name, L"k1");
    ASSERT_EQ(document.GetPageCount(), 2u);
    EXPECT_EQ(document.GetPage(0)->GetTitle(), L"T <&> \u00fc");
    EXPECT_EQ(document.GetPage(0)->GetPageOptions().m_pageInfo, L"line 1\nline 2 & more");
    // Puts the first page in view again, so that the current page cannot make the two texts
    // differ.
    document.SetCurrentPageIndex(0, false);
    EXPECT_EQ(WriteDocumentText(document), first);
    // The radians switch belongs to the program, not to the document, so it would carry over into
    // later tests.
    SetUseRadians(true);
}

TEST(DocumentFile, ReadingSettingsAndConstants) {
    StDocumentTexts texts;
    SDocumentWorld objects;
    // The point count is held to 3 through 97: 1 and -4 become 3, 500 becomes 97, and 8 stays
    // although it is even. For radians the text 1 counts as true, with or without blanks around
    // it, while the word true does not. The switch carries over from row to row, so the second and
    // fourth rows have to flip it.
    const struct {
        const wchar_t* elements;
        int32_t derivativePoints;
        bool radians;
    } pointCases[] = {
        {L"<NumDerivativePoints>1</NumDerivativePoints>\n<Radians>1</Radians>\n", 3, true},
        {L"<NumDerivativePoints>-4</NumDerivativePoints>\n<Radians>true</Radians>\n", 3, false},
        {L"<NumDerivativePoints>500</NumDerivativePoints>\n<Radians>0</Radians>\n", 97, false},
        {L"<NumDerivativePoints>8</NumDerivativePoints>\n<Radians> 1 </Radians>\n", 8, true},
    };
    for (const auto& c : pointCases) {
        GDocument document(true);
        ASSERT_TRUE(ReadDocumentText(document, DocumentOf(c.elements)));
        EXPECT_EQ(document.GetNumDerivativePoints(), c.derivativePoints) << c.elements;
        EXPECT_EQ(GetUseRadians(), c.radians) << c.elements;
    }
    SetUseRadians(true);

    GDocument document(true);
    // A name closes a constant, using the value and units read before it, so the order of these
    // elements matters. Of two descriptions for one fit the first stays. The one-line MathConstant
    // form carries the number of places second, the editable flag fourth and the name last.
    ASSERT_TRUE(
        ReadDocumentText(document, DocumentOf(L"<CustomCurveFit>A</CustomCurveFit>\n"
                                              L"<CustomCurveFitDescription>X</CustomCurveFitDescription>\n"
                                              L"<CustomCurveFitDescription>Y</CustomCurveFitDescription>\n"
                                              L"<MathConstantValue>2</MathConstantValue>\n"
                                              L"<MathConstantUnits>m</MathConstantUnits>\n"
                                              L"<MathConstantName>a</MathConstantName>\n"
                                              L"<MathConstantValue>3</MathConstantValue>\n"
                                              L"<MathConstantName>b</MathConstantName>\n"
                                              L"<MathConstantValue>4</MathConstantValue>\n"
                                              L"<MathConstantName>a</MathConstantName>\n"
                                              L"<MathConstant>1.5 2 0.5 0 c</MathConstant>\n"
                                              L"<CurrentPageIndex>2</CurrentPageIndex>\n"
                                              L"<FileCoherence>1</FileCoherence>\n")));
    ASSERT_EQ(document.GetCustomCurveFits().size(), 1u);
    EXPECT_EQ(document.GetCustomCurveFitDescriptions()[0], L"X");
    const SMathConstantList& constants = document.GetMathConstants();
    ASSERT_EQ(constants.size(), 4u); // pi, a, b, c: the second a is dropped
    // The first a wins with 2, and the later one with 4 is dropped. This differs from
    // AddMathConstant, which renames a duplicate.
    EXPECT_EQ(constants[1].value, 2);
    EXPECT_EQ(constants[2].units, L"m") << "a missing element keeps the value read before";
    EXPECT_EQ(constants[3].name, L"c");
    EXPECT_EQ(constants[3].numPlaces, 2);
    EXPECT_FALSE(constants[3].editable);
    // Index 2 is asked for in a text that brings no pages, and the first page stays current.
    EXPECT_EQ(document.GetCurrentPageIndex(), 0u);
    EXPECT_FALSE(document.GetFileCoherence()) << "one FileCoherence: a cut file";
}

// The file's pi brings the settings the user gave it, not another value; the list keeps one pi.
TEST(DocumentFile, ThePiOfAFileKeepsItsSettingsAndTheValueOfPi) {
    StDocumentTexts texts;
    SDocumentWorld objects;
    std::wostringstream out;
    {
        GDocument saved(true);
        // This is a copy, so the changes reach the document through SetMathConstants.
        SMathConstantList constants = saved.GetMathConstants();
        ASSERT_EQ(constants.size(), 1u);
        constants[0].numPlaces = 5;
        constants[0].increment = 0.001;
        constants[0].units = L"rad";
        saved.SetMathConstants(constants);
        saved.AddMathConstant(L"g", 9.81, 0.5, L"m/s^2");
        saved.WriteMathConstants(out);
    }
    // A file whose pi holds another value still reads as pi.
    const std::wstring written = ReplaceAll(out.str(), RealToDocumentText(std::acos(-1.0)), L"3");
    // Guards the test itself: had the replacement found nothing, the file would still hold the
    // true pi and the value check below would prove nothing.
    ASSERT_NE(written, out.str());

    GDocument opened(true);
    ASSERT_TRUE(ReadDocumentText(opened, DocumentOf(written)));
    const SMathConstantList& read = opened.GetMathConstants();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, L"pi");
    EXPECT_EQ(read[0].value, std::acos(-1.0));
    EXPECT_EQ(read[0].numPlaces, 5);
    EXPECT_EQ(read[0].increment, 0.001);
    EXPECT_EQ(read[0].units, L"rad");
    EXPECT_FALSE(read[0].editable);
    EXPECT_EQ(read[1].name, L"g");
    // AddMathConstant was given no number of places, so this 3 is its default, carried through the
    // file.
    EXPECT_EQ(read[1].numPlaces, 3);
    EXPECT_EQ(read[1].increment, 0.5);
}

TEST(DocumentFile, BlocksAreReadIntoTheirOwnersAndUnknownObjectsAreConsumed) {
    StDocumentTexts texts;
    SDocumentWorld objects;
    GDocument document(false);
    ASSERT_TRUE(ReadDocumentText(
        document, DocumentOf(L"<ScreenResolution>0 0 1280 960</ScreenResolution>\n"
                             L"<Page>\n"
                             L"  <PageTitle>One</PageTitle>\n"
                             L"  <PageThermometer>\n    <MathType>9</MathType>\n  </PageThermometer>\n"
                             L"  <PageReplayWindowPosition>1 400 100 500 300</PageReplayWindowPosition>\n"
                             L"  <PageGraphPaper>1</PageGraphPaper>\n"
                             L"  <PageGraphPaperLineSpacing>0</PageGraphPaperLineSpacing>\n"
                             L"</Page>\n"
                             L"<MathType>4</MathType>\n"
                             L"<NoSuchElement>x</NoSuchElement>\n"
                             L"<DataSet>\n  <DataSetName>Run</DataSetName>\n</DataSet>\n"
                             L"<Stationery>1</Stationery>\n")));
    ASSERT_EQ(document.GetPageCount(), 1u);
    const GPage* page = document.GetPage(0);
    EXPECT_EQ(page->GetTitle(), L"One");
    ASSERT_EQ(page->GetChildCount(), 1u); // the thermometer, its unknown element consumed
    EXPECT_EQ(page->GetChildAtIndex(0)->GetType(), kTypePageThermometer);
    // A spacing of 0 in the file is not taken over; the page ends up with 0.25.
    EXPECT_EQ(page->GetPageOptions().m_graphPaperSpacing, 0.25);
    EXPECT_TRUE(page->GetReplayWindowShown());
    const GIntRect& replay = page->GetReplayWindowRect();
    EXPECT_EQ(replay.left, 200); // 640 * 400 / 1280
    // The corner is scaled from the file's screen to the present one, so 100 of 960 becomes 50.
    // The size is not scaled: 500 - 400 stays 100 wide and 300 - 100 stays 200 high.
    EXPECT_EQ(replay.top, 50);
    EXPECT_EQ(replay.right - replay.left, 100);
    EXPECT_EQ(replay.bottom - replay.top, 200);
    EXPECT_EQ(document.GetMathType(), 4);
    // Stationery is the last element, after the unknown one and the data set, so reading it shows
    // that neither swallowed the rest.
    EXPECT_TRUE(document.IsStationery());
    // Data sets go to the data world, not into the document's pages.
    ASSERT_EQ(objects.world.GetChildCount(), 1u);
    EXPECT_NE(objects.world.GetDataSet(L"Run"), nullptr);
}

TEST(DocumentFile, DeeplyNestedPageGroupsDoNotExhaustTheStack) {
    StDocumentTexts texts;
    std::wstring groups;
    // None of the groups is closed. A reader that called itself for each would need 20000 nested
    // calls, so depth must not cost stack.
    for (int i = 0; i < 20000; ++i)
        groups += L"<PageGroup>";
    GDocument document(false);
    ASSERT_TRUE(ReadDocumentText(document,
                                 DocumentOf(L"<Page>\n" + groups + L"\n</Page>\n<MathType>2</MathType>\n")));
    EXPECT_EQ(document.GetPageCount(), 1u);
}

TEST(DocumentFile, CharsetChoosesTheDecodingOfTheRest) {
    StDocumentTexts texts;
    // The same byte 0x80 is read three ways: the euro sign in windows-1252, the control character
    // U+0080 under latin, and the replacement character without a charset, since a lone 0x80 is
    // not valid UTF-8.
    const struct {
        const char* charset;
        wchar_t decoded;
    } cases[] = {
        {"<charset>windows-1252</charset>\n", L'\u20ac'},
        {"<charset>latin</charset>\n", L'\u0080'},
        {"", L'\ufffd'},
    };
    const std::string folder = MakeTestFolder("charset");
    for (const auto& c : cases) {
        // A real file is needed because the charset acts on bytes, which text already held as wide
        // characters no longer has.
        const std::string path =
            WriteTestFile(folder + "/doc.ckdx", std::string("<Document>\n") + c.charset +
                                                    "<FileIDString>\x80</FileIDString>\n</Document>\n");
        GKRXStream stream;
        ASSERT_TRUE(stream.Open(Wide(path), std::ios_base::in));
        GFileIO reader(stream);
        // ReadFromFile expects the opening Document tag to be consumed already.
        ASSERT_EQ(reader.GetNextTag(), kTagDocument);
        GDocument document(false);
        document.ReadFromFile(reader);
        EXPECT_EQ(document.GetFileIDString(), std::wstring(1, c.decoded)) << c.charset;
    }
}

TEST(DocumentFile, FileVersionTest) {
    StDocumentTexts texts; // the current absolute version is "5"
    GDocument document(false);
    // The answer can be true when the absolute version sorts below the current one as text; the
    // file version is then compared with the text chosen by creator. Version 2.0 from creator 2
    // shows the choice: it is below 3.4 but not below 1.4, so the answer is false.
    const struct {
        const wchar_t* absolute;
        int32_t creator;
        const wchar_t* version;
        bool before;
    } cases[] = {
        {L"5", 1, L"1.0", false},                           // the current format
        {L"10", 1, L"1.0", true},                           // "10" < "5" character by character
        {L"4", 1, L"3.10", true},                           // "3.10" < "3.4"
        {L"4", 1, L"3.4", false},  {L"4", 1, L"0", false},  // not above "0"
        {L"4", 2, L"1.3", true},                            // against the first text
        {L"4", 2, L"2.0", false},  {L"4", 0, L"3.3", true}, // against the third text
        {L"4", -1, L"1.0", false},                          // no creator
        {L"0", 3, L"1.0", false},
    };
    for (const auto& c : cases) {
        // The text read below holds a Version and nothing else, so these two values have to come
        // from the row.
        document.SetAbsoluteVersion(c.absolute);
        document.SetCreatorApp(c.creator);
        ASSERT_TRUE(
            ReadDocumentText(document, DocumentOf(std::wstring(L"<Version>") + c.version + L"</Version>\n")));
        EXPECT_EQ(document.IsFileVersionBefore(L"1.4", L"3.4", L"3.4"), c.before)
            << c.absolute << L" " << c.creator << L" " << c.version;
        // Code that asks through the data host must get the document's own answer.
        EXPECT_EQ(GetDataHost().IsFileVersionBefore(L"1.4", L"3.4", L"3.4"), c.before);
    }
}

TEST(DocumentFile, AnAutosaveLeavesTheCellsOut) {
    StDocumentTexts texts;
    STestApplication app;
    GDocument& document = *app.document;
    GColumn* column = app.world->CreateDataSet(L"Run")->CreateColumn(L"X");
    ASSERT_NE(column, nullptr);
    // Without values there would be no cells whose absence could be noticed.
    column->AppendValue(1.5);
    column->AppendValue(2.5);
    const struct {
        int32_t purpose;
        bool cells;
    } cases[] = {{kSavePurposeNormal, true}, {kSavePurposeAutosave, false}, {kSavePurposeUndo, true}};
    for (const auto& c : cases) {
        document.SetSaveInProgress(c.purpose);
        const std::wstring text = WriteDocumentText(document);
        EXPECT_EQ(text.find(L"<ColumnCells>") != std::wstring::npos, c.cells) << c.purpose;
        // The order holds for every purpose. A missing Page or DataSet fails here too, since find
        // returns npos, the largest value, on a miss.
        EXPECT_LT(text.find(L"<Page>"), text.find(L"<DataSet>"));
        EXPECT_LT(text.find(L"<DataSet>"), text.find(L"<DataSourceServer>"));
    }
    document.SetSaveInProgress(kSavePurposeNormal);
}
