// The preferences: defaults, loading the file with its clamps and fallbacks, saving and reading back
// every key, the recent-file list, the spectrometer records, the map key and the default-folder check.

#include "app/GApplicationBrain.h"
#include "app/GPreferences.h"
#include "collect/gps/SGoogleMapsSettings.h"
#include "core/GAppContext.h"
#include "core/GPreferencesFile.h"
#include "core/GTextUtils.h"
#include "core/GXColor.h"
#include "core/IniFile.h"
#include "core/OSServices.h"
#include "data/GDataSet.h"
#include "page/graph/SGraphDrawingPrefs.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <list>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace {

// The tests and the program share this one path: WritePrefs puts a file here, LoadPreferences
// reads it and WriteAllPreferences writes it back. A file already at this place is removed by
// SetUp.
std::string PrefsPath() {
    return OSGetPrefsFilePath();
}

// Each test starts with no preferences file. A test seeds one with WritePrefs, reads it into a new
// object with Load, saves it with Saved or WriteAllPreferences, and looks at single keys with
// Value. Values such as the locale, large text and the graph drawing settings live outside the
// GPreferences object, so a new object alone does not reset them.
class PreferencesTest : public testing::Test {
protected:
    void SetUp() override {
        // The boolean text; the resource files of the program provide it.
        GetStringByKey(L"IDSX_SPACE");
        // The text is looked up first, and the one-line resource file is made only when the lookup
        // fails, so a table that already holds the key is left as it is.
        std::wstring one;
        if (!FindStringByKey(L"IDSX_ONE", one))
            ReadStringsFromFile(Wide(WriteTestFile(MakeTestFolder("one") + "/one.txt", "IDSX_ONE \"1\"\n")));
        // A file left by an earlier test would otherwise be loaded as this test's input. When
        // there is none, the call just fails and the result is ignored.
        std::remove(PrefsPath().c_str());
    }
    void TearDown() override {
        std::remove(PrefsPath().c_str());
        // The application locale outlives the preferences object that set it, so without this the
        // comma locale of one test would change how numbers are read in the next.
        SetAppLocale(std::locale::classic());
    }

    // Writes the file's Application section (the running version included, so that the two
    // file-reference keys are kept) and loads fresh preferences from it.
    static void WritePrefs(const std::string& lines) {
        // The folder is the part before the last slash. It may not exist on a fresh account, and
        // the file could not be created without it.
        const std::string path = PrefsPath();
        const std::string folder = path.substr(0, path.rfind('/'));
        std::system(("mkdir -p " + folder).c_str());
        // The lines go in as given behind the version, so a caller ends each one with its own
        // newline. The old content is replaced as a whole, and keys of an earlier call do not add
        // up.
        WriteTestFile(path, "[Application]\nVERSION=" + WideToUTF8String(GetAppVersionText()) + "\n" + lines);
    }
    // Each call builds a new object, so whatever it holds afterwards comes from the defaults, the
    // file or the application-wide state, not from an earlier load.
    static std::unique_ptr<GPreferences> Load(bool manualSensorConfig = false) {
        auto prefs = std::make_unique<GPreferences>();
        LoadPreferences(prefs.get(), manualSensorConfig);
        return prefs;
    }
    // Returns the whole text, so two saves can be compared key by key and in order with one
    // expectation. A failed write marks the test as failed but still returns what the file holds.
    static std::string Saved(GPreferences& prefs) {
        EXPECT_TRUE(prefs.WriteAllPreferences());
        return ReadTestFile(PrefsPath());
    }
    // The fallback text tells a missing key from one that is there with no value: a line "Zzz="
    // gives "", a key that was never written gives "<absent>".
    static std::string Value(const std::string& key) {
        return GetIniValue(ParseIniText(ReadTestFile(PrefsPath())), "Application", key, "<absent>");
    }
};

TEST_F(PreferencesTest, AFileWithoutKeysGivesTheDefaults) {
    GPreferences defaults;
    // This text comes from an object that was never loaded. It is what a load without keys must
    // lead to, apart from the marker added next, which stands directly before DefaultFolderRef in
    // the saved order.
    std::string expected = Saved(defaults);
    // Loading checks the default folder (the user's documents folder, which exists) once and marks it.
    expected.insert(expected.find("DefaultFolderRef="), "DefaultFolderMigrationDone=1\n");
    // One file has no section at all, the other an empty one. Both must come out the same.
    for (const char* text : {"", "[Application]\n"}) {
        std::remove(PrefsPath().c_str());
        WriteTestFile(PrefsPath(), text);
        auto prefs = Load();
        // Comparing the whole file covers every written key, so a default that loading sets
        // differently from the constructor shows up here even if no line below names it.
        EXPECT_EQ(Saved(*prefs), expected) << text;
        EXPECT_EQ(prefs->m_nUndoLevels, 4);
        EXPECT_EQ(prefs->m_nDefaultFitPrecision, 4);
        EXPECT_EQ(prefs->m_nMainWindowState, 2);
        EXPECT_EQ(prefs->m_temperature, 20.0);
        EXPECT_TRUE(prefs->m_bAutoSaveEnabled && prefs->m_bStartupFileReadOnly &&
                    prefs->m_bStartupFileForFileNew);
        EXPECT_FALSE(prefs->GetLargeText());
        EXPECT_EQ(prefs->m_footerName, OSGetUserName());
        EXPECT_EQ(prefs->m_startupFileRef.GetPathName(), OSGetTopLevelFolder() + L"Startup.ckdx");
        EXPECT_EQ(prefs->m_nPlatform, 3);
        EXPECT_TRUE(prefs->IsSettable(kPrefUndoLevels));
    }
    // These read the file left by the last round. They fix the written form: 20.0 has no decimals,
    // a rectangle is four numbers with blanks, and a flag is 0 or 1.
    EXPECT_EQ(Value("Temperature"), "20");
    EXPECT_EQ(Value("MainWindowPosition"), "0 0 0 0");
    EXPECT_EQ(Value("LargeText"), "0");
    EXPECT_EQ(Value("AutoSaveEnabled"), "1");
}

TEST_F(PreferencesTest, ValuesReadFromTheFile) {
    // Undo levels outside 0 to 16 become 16, so -1 gives 16 and not 0, while 99999999999 does not
    // fit 32 bits and counts as no number, which keeps 4. A rectangle with two of its four numbers
    // keeps its default. Key names match in any letter case, and only the first "=" splits a line.
    // The two port keys are joined with the auto-open names first, whatever their order in the
    // file.
    const struct {
        std::string line;
        std::function<bool(const GPreferences&)> holds;
    } cases[] = {
        {"UndoLevels=17", [](const GPreferences& p) { return p.m_nUndoLevels == 16; }},
        {"UndoLevels=100", [](const GPreferences& p) { return p.m_nUndoLevels == 16; }},
        {"UndoLevels=-1", [](const GPreferences& p) { return p.m_nUndoLevels == 16; }},
        {"UndoLevels=0", [](const GPreferences& p) { return p.m_nUndoLevels == 0; }},
        {"UndoLevels=12", [](const GPreferences& p) { return p.m_nUndoLevels == 12; }},
        // A text that is no number keeps the default.
        {"UndoLevels=abc", [](const GPreferences& p) { return p.m_nUndoLevels == 4; }},
        {"UndoLevels=99999999999", [](const GPreferences& p) { return p.m_nUndoLevels == 4; }},
        {"Temperature=abc", [](const GPreferences& p) { return p.m_temperature == 20.0; }},
        {"Temperature=", [](const GPreferences& p) { return p.m_temperature == 20.0; }},
        {"Temperature=-3.25", [](const GPreferences& p) { return p.m_temperature == -3.25; }},
        {"TemperatureUnits=x", [](const GPreferences& p) { return p.m_nTemperatureUnits == 0; }},
        {"MainWindowPosition=10 20", [](const GPreferences& p) { return p.m_mainWindowPosition.right == 0; }},
        {"MainWindowPosition=-10 20 300 400",
         [](const GPreferences& p) {
             // Negative coordinates are kept, as a window may lie partly left of the main screen.
             const GIntRect& r = p.m_mainWindowPosition;
             return r.left == -10 && r.top == 20 && r.right == 300 && r.bottom == 400;
         }},
        {"MainWindowState=1", [](const GPreferences& p) { return p.m_nMainWindowState == 1; }},
        // Only the "1" text is true.
        {"LargeText=true", [](const GPreferences& p) { return !p.GetLargeText(); }},
        {"LargeText=1", [](const GPreferences& p) { return p.GetLargeText() && GetAppLargeText(); }},
        {"AutoSaveEnabled=yes", [](const GPreferences& p) { return !p.m_bAutoSaveEnabled; }},
        {"footername=Ann \xC3\xA9=x",
         [](const GPreferences& p) { return p.m_footerName == L"Ann \u00e9=x"; }},
        {"LastGoodKDXSerialPortNames=COM1;\nLastGoodAutoOpenPortNames=usb0;",
         [](const GPreferences& p) { return p.m_lastGoodAutoOpenPortNames == L"usb0;COM1;"; }},
        {"AutomaticNewFileEnabled=0", [](const GPreferences& p) { return !p.m_bAutomaticNewFileEnabled; }},
        // What graphs and new columns read is installed with the loaded values.
        {"ThickGraphLines=1",
         [](const GPreferences& p) {
             // The other flag is checked as well, so that installing one value into both settings
             // would fail.
             return p.m_bThickGraphLines && GetGraphDrawingPrefs().m_thickGraphLines &&
                    !GetGraphDrawingPrefs().m_rainbowAsStrip;
         }},
        {"GraphRainbowAsStrip=1",
         [](const GPreferences& p) {
             // The case before turned thick lines on in the shared settings. This file has no such
             // key, so the load must also install the default and switch them off again.
             return p.m_bGraphRainbowAsStrip && GetGraphDrawingPrefs().m_rainbowAsStrip &&
                    !GetGraphDrawingPrefs().m_thickGraphLines;
         }},
        {"ColorFamilySame=0",
         [](const GPreferences& p) { return !p.m_bColorFamilySame && !GetColorFamilySame(); }},
        {"ColorFamilySame=1", [](const GPreferences&) { return GetColorFamilySame(); }},
    };
    // The order matters for the shared values: ColorFamilySame=1 follows ColorFamilySame=0, so the
    // second case shows that a load turns the value back on.
    for (const auto& c : cases) {
        WritePrefs(c.line + "\n");
        auto prefs = Load();
        EXPECT_TRUE(c.holds(*prefs)) << c.line;
    }
}

TEST_F(PreferencesTest, EveryKeyWrittenReadsBackTheSame) {
    GPreferences prefs;
    // The file and the folder must really exist, because loading drops recent files that are gone
    // and resets a default folder that is gone.
    const std::string fileA = WriteTestFile(MakeTestFolder("recent") + "/a.dpro", "a");
    const std::string folder = MakeTestFolder("default");
    prefs.SetLargeText(true);
    for (bool* flag :
         {&prefs.m_bThickGraphLines, &prefs.m_bLargeToolbars, &prefs.m_bGraphRainbowAsStrip,
          &prefs.m_bToolbarLabels, &prefs.m_bSimplifiedMenus, &prefs.m_bDefaultFitPrecisionDecimal,
          &prefs.m_bShowMostRecentFiles, &prefs.m_bNewDataSetTemplate, &prefs.m_bAutomaticallyStoreRuns,
          &prefs.m_bStartupFile, &prefs.m_bShowFooter, &prefs.m_bShowFooterFileName, &prefs.m_bPrintRainbow,
          &prefs.m_bDataBrowserVisible, &prefs.m_bMoveTableSelectionDown,
          &prefs.m_bAutomaticOpenedFileEnabled, &prefs.m_bEnableMDLiveReadouts})
        *flag = true;
    // AutoSaveEnabled and the two startup-file flags are true by default, so they are tested as
    // false. A value equal to its default would come back right even if its key were never
    // written.
    for (bool* flag :
         {&prefs.m_bAllowAutomaticCurveFit, &prefs.m_bStartupFileReadOnly, &prefs.m_bStartupFileForFileNew,
          &prefs.m_bAlwaysShowDialog, &prefs.m_bShowFooterDate, &prefs.m_bShowFooterPageTitle,
          &prefs.m_bShowFooterPageNumber, &prefs.m_bPrintGridLinesBlack, &prefs.m_bAutomaticNewFileEnabled,
          &prefs.m_bAutoSaveEnabled, &prefs.m_bColorFamilySame})
        *flag = false;
    prefs.m_nDefaultFitPrecision = 7;
    // Zero is the lowest level allowed and differs from the default 4, so it must not be taken for
    // a missing value.
    prefs.m_nUndoLevels = 0;
    prefs.m_startupFileRef.SetPathName(L"/lab/start \u00e9.dpro");
    prefs.m_defaultFolderRef.SetPathName(Wide(folder) + L"/");
    prefs.m_footerName = L"Dr. \u00c5ngstr\u00f6m";
    // The equals sign, brackets and semicolon have a meaning in ini files. Inside a value they
    // must stay plain text.
    prefs.m_footerComment = L"a=b [c] ; d";
    prefs.m_lastGoodAutoOpenPortNames = L"usb0;usb1;";
    prefs.m_dataBrowserPosition = GIntRect(-5, 6, 700, 800);
    prefs.m_mainWindowPosition = GIntRect(1, 2, 3, 4);
    prefs.m_nMainWindowState = 1;
    // One third has no finite decimal form, so the exact comparison below holds only if enough
    // digits are written to give back the same double.
    prefs.m_temperature = 1.0 / 3.0;
    prefs.m_nTemperatureUnits = 2;
    prefs.SetRecentFileNames({Wide(fileA)});
    // The NaN, the small negative and the very large number need texts that the reader understands
    // again, each at its own place in the list.
    prefs.SetOceanOpticsInfo(L"USB4000", L"p 1 2", true, {1.5, NAN, -2e-7}, {3.5, 4.25, 1e90});
    // Loading marks the default folder as checked.
    prefs.GetStore().OSWritePrefString(0, L"DefaultFolderMigrationDone", L"1");

    const std::string first = Saved(prefs);
    auto loaded = Load();
    // Saving the loaded object again must give the same text, which checks all written keys at
    // once. The lines below make sure that the values themselves are right, not just stable.
    EXPECT_EQ(Saved(*loaded), first);
    EXPECT_EQ(loaded->m_temperature, 1.0 / 3.0);
    EXPECT_EQ(loaded->m_footerName, prefs.m_footerName);
    EXPECT_EQ(loaded->m_defaultFolderRef.GetPathName(), Wide(folder) + L"/");
    EXPECT_EQ(loaded->GetRecentFileNames(), std::vector<std::wstring>{Wide(fileA)});
    EXPECT_EQ(loaded->GetOceanOpticsParameters(L"USB4000"), L"p 1 2");
    EXPECT_EQ(loaded->GetOceanOpticsCalibrationMax(L"USB4000"), (std::vector<double>{3.5, 4.25, 1e90}));
    // NaN is not equal to itself, so comparing the whole minimum vector would fail even after a
    // perfect round trip.
    EXPECT_TRUE(std::isnan(loaded->GetOceanOpticsCalibrationMin(L"USB4000")[1]));
    EXPECT_EQ(Value("MainWindowPosition"), "1 2 3 4");
}

TEST_F(PreferencesTest, NumbersAreWrittenWithAPointAndReadInTheUsersLocale) {
    GPreferences prefs;
    // The setting reaches beyond this object: the new objects that Load makes below read under the
    // same locale.
    prefs.SetLocale(CommaLocale());
    EXPECT_EQ(prefs.GetDecimalPoint(), ',');
    // Five digits before the point would also bring out a thousands separator, which the stored
    // text must not have.
    prefs.m_temperature = 21234.5;
    Saved(prefs);
    EXPECT_EQ(Value("Temperature"), "21234.5");
    // The text with a point is read while the comma locale is in force, so the reader has to take
    // both forms.
    EXPECT_EQ(Load()->m_temperature, 21234.5);
    // A file written with the user's decimal comma reads back under the same locale.
    WritePrefs("Temperature=21,5\n");
    EXPECT_EQ(Load()->m_temperature, 21.5);
}

TEST_F(PreferencesTest, KeysNoCodeReadsAreWrittenBackUnchanged) {
    // The names include one from the key table, one that is made up, and one with an empty value.
    WritePrefs("VideoCaptureGetlPhotoAutoArrange=7\nTIModel=x y\nDefaultFolderMigrationDone=1\nZzz=\n");
    auto prefs = Load();
    EXPECT_EQ(prefs->m_nUndoLevels, 4);
    prefs->WriteAllPreferences();
    EXPECT_EQ(Value("VideoCaptureGetlPhotoAutoArrange"), "7");
    EXPECT_EQ(Value("TIModel"), "x y");
    EXPECT_EQ(Value("DefaultFolderMigrationDone"), "1");
    // The key is still there with an empty value; had it been dropped, the result would be
    // "<absent>".
    EXPECT_EQ(Value("Zzz"), "");

    // The numbers are positions in the key table. Inserting or moving an entry shifts them and
    // breaks these lines.
    EXPECT_EQ(GetPreferenceKey(14), L"StartupFileRef");
    EXPECT_EQ(GetPreferenceKey(17), L"DefaultFolderRef");
    EXPECT_EQ(GetPreferenceKey(79), L"VideoCaptureGetlPhotoAutoArrange");
    EXPECT_EQ(GetPreferenceKey(85), L"GPSDisplayTypeDefault");
    EXPECT_EQ(GPreferences::GetSectionName(0), L"Application");
    // The recorder has to exist before the next call, which is meant to raise an assertion.
    // Position 85 is the last one in the table, so 86 returns an empty name and counts one.
    StRecordAssertions record;
    EXPECT_EQ(GetPreferenceKey(86), L"");
    EXPECT_EQ(record.Count(), 1u);
}

TEST_F(PreferencesTest, ManualSensorConfigurationTurnsAutomaticSetupOff) {
    WritePrefs("AutomaticNewFileEnabled=1\n");
    // The argument wins over the 1 in the file. It changes the member itself, so the next save
    // stores 0.
    auto prefs = Load(true);
    EXPECT_FALSE(prefs->m_bAutomaticNewFileEnabled);
    prefs->WriteAllPreferences();
    EXPECT_EQ(Value("AutomaticNewFileEnabled"), "0");
}

TEST_F(PreferencesTest, RecentFilesDropVanishedFilesAndDuplicates) {
    const std::string folder = MakeTestFolder("recent");
    const std::string a = WriteTestFile(folder + "/A.dpro", "a");
    const std::string b = WriteTestFile(folder + "/B.dpro", "b");
    const std::string c = WriteTestFile(folder + "/C.dpro", "c");
    WritePrefs("RecentFileNames0=" + a + "\nRecentFileNames1=" + b + "\nRecentFileNames2=" + c + "\n");
    // The file goes after the list was written and before it is loaded, so the load finds an entry
    // with nothing behind it.
    std::remove(b.c_str());
    auto prefs = Load();
    EXPECT_EQ(prefs->GetRecentFileNames(), (std::vector<std::wstring>{Wide(a), Wide(c)}));
    prefs->WriteAllPreferences();
    // The list now has two names, written as entries 0 and 1. Entry 2 keeps the text from the
    // first file, so the next load finds C twice.
    EXPECT_EQ(Value("RecentFileNames2"), c);
    prefs = Load();
    EXPECT_EQ(prefs->GetRecentFileNames(), (std::vector<std::wstring>{Wide(a), Wide(c), Wide(c)}));
    const std::string d = WriteTestFile(folder + "/D.dpro", "d");
    prefs->AddRecentFile(GFileRef(Wide(d)));
    // Adding a file also takes repeated names out: A, C, C becomes D, A, C.
    EXPECT_EQ(prefs->GetRecentFileNames(), (std::vector<std::wstring>{Wide(d), Wide(a), Wide(c)}));

    // The second entry in other letter case moves to the head; a missing file changes nothing.
    prefs->AddRecentFile(GFileRef(Wide(folder + "/A.dpro")));
    // The first call turned D, A, C into A, D, C. This name matches A in all but letter case, so
    // it replaces that entry at the head and the list stays at three.
    const std::string upper = WriteTestFile(folder + "/a.DPRO", "a");
    prefs->AddRecentFile(GFileRef(Wide(upper)));
    EXPECT_EQ(prefs->GetRecentFileNames(), (std::vector<std::wstring>{Wide(upper), Wide(d), Wide(c)}));
    prefs->AddRecentFile(GFileRef(Wide(folder + "/gone.dpro")));
    EXPECT_EQ(prefs->GetRecentFileNames().size(), 3u);

    // Each file must exist, or adding it would change nothing. Three entries and twelve new ones
    // are cut to ten, with the newest in front.
    for (int i = 0; i < 12; ++i)
        prefs->AddRecentFile(GFileRef(Wide(WriteTestFile(folder + "/n" + std::to_string(i), "n"))));
    EXPECT_EQ(prefs->GetRecentFileNames().size(), 10u);
    EXPECT_EQ(prefs->GetRecentFileNames().front(), Wide(folder + "/n11"));
}

TEST_F(PreferencesTest, SpectrometerRecordsAreStoredInChunksOfFifty) {
    GPreferences prefs;
    std::vector<double> minimum, maximum;
    // With 120 values the chunks start at 0, 50 and 100 and hold 50, 50 and 20 numbers.
    for (int i = 0; i < 120; ++i) {
        minimum.push_back(i + 0.5);
        maximum.push_back(1000 - i);
    }
    prefs.SetOceanOpticsInfo(L"S1", L"params", true, minimum, maximum);
    // With the flag false the empty vectors are not taken over: the parameters change, and the
    // calibration from the call before stays, as the loaded values show below.
    prefs.SetOceanOpticsInfo(L"S1", L"changed", false, {}, {});
    // A maximum vector shorter than the minimum one is stored as far as it goes.
    prefs.SetOceanOpticsInfo(L"S2", L"", true, {1, 2, 3}, {9});
    // A record without a serial number is left out of the saved list, so two records are loaded
    // and not three.
    prefs.SetOceanOpticsInfo(L"", L"never saved", false, {}, {});
    prefs.WriteAllPreferences();
    EXPECT_EQ(Value("OceanOpticsSerialNumbers"), "S1;S2;");
    EXPECT_EQ(Value("OceanOpticsCalibrationSizeS1"), "120");
    // A chunk's key is the name, the serial number and the index of its first value, here S1 and
    // 100. Its text starts with the count, so it reads 20 and then value number 100, which is
    // 100.5.
    EXPECT_EQ(Value("OceanOpticsCalibrationMinS1100").substr(0, 9), "20 100.5 ");
    // The next chunk would start at index 150, past the end.
    EXPECT_EQ(Value("OceanOpticsCalibrationMinS1150"), "<absent>");
    EXPECT_EQ(Value("OceanOpticsCalibrationMaxS20"), "1 9 ");

    auto loaded = Load();
    EXPECT_EQ(loaded->GetOceanOpticsParameters(L"S1"), L"changed");
    EXPECT_EQ(loaded->GetOceanOpticsCalibrationMin(L"S1"), minimum);
    EXPECT_EQ(loaded->GetOceanOpticsCalibrationMax(L"S1"), maximum);
    EXPECT_EQ(loaded->GetOceanOpticsCalibrationMax(L"S2"), std::vector<double>{9});
    EXPECT_EQ(loaded->GetOceanOpticsInfo().size(), 2u);

    // The serial list with or without its final ";"; a size the file does not back reads no more
    // than the file holds.
    for (const char* list : {"A;B;", "A;B"}) {
        // The size claims two billion values, but the only chunk holds two, so two are read. B has
        // no keys of its own and still gets a record.
        WritePrefs(std::string("OceanOpticsSerialNumbers=") + list +
                   "\nOceanOpticsCalibrationSizeA=2000000000\nOceanOpticsCalibrationMinA0=2 1 2\n");
        loaded = Load();
        // The test stops here on a wrong count, because the next line reads the second record.
        ASSERT_EQ(loaded->GetOceanOpticsInfo().size(), 2u) << list;
        EXPECT_EQ(loaded->GetOceanOpticsInfo()[1].serialNumber, L"B");
        EXPECT_EQ(loaded->GetOceanOpticsCalibrationMin(L"A"), (std::vector<double>{1, 2}));
    }
}

TEST_F(PreferencesTest, DefaultFolderCheck) {
    // This folder has to exist in the program's folder. A missing one would be reset even with the
    // marker set, and the check that it stays would fail.
    const std::wstring inside = OSGetTopLevelFolder() + L"Linux/";
    const std::wstring outside = Wide(MakeTestFolder("outside")) + L"/";
    GFileRef documents;
    OSGetDefaultOpenFolder(&documents);
    // With an empty documents path the comparisons below would prove nothing.
    ASSERT_FALSE(documents.GetPathName().empty());
    // A folder inside the program's folder goes back to the documents folder once; with the marker
    // set it stays.
    WritePrefs("DefaultFolderRef=" + WideToUTF8String(inside) + "\n");
    auto prefs = Load();
    EXPECT_EQ(prefs->m_defaultFolderRef.GetPathName(), documents.GetPathName());
    prefs->WriteAllPreferences();
    EXPECT_EQ(Value("DefaultFolderMigrationDone"), "1");
    // The same folder as before, now with the marker. The marker alone decides that it stays.
    WritePrefs("DefaultFolderMigrationDone=1\nDefaultFolderRef=" + WideToUTF8String(inside) + "\n");
    EXPECT_EQ(Load()->m_defaultFolderRef.GetPathName(), inside);
    // Elsewhere it stays; a folder that is gone is reset.
    WritePrefs("DefaultFolderRef=" + WideToUTF8String(outside) + "\n");
    EXPECT_EQ(Load()->m_defaultFolderRef.GetPathName(), outside);
    // The marker is set here to show that it covers only the move out of the program's folder; a
    // folder that does not exist is reset all the same.
    WritePrefs("DefaultFolderMigrationDone=1\nDefaultFolderRef=" + WideToUTF8String(outside) + "gone/\n");
    EXPECT_EQ(Load()->m_defaultFolderRef.GetPathName(), documents.GetPathName());
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheOldFile) {
    GPreferences prefs;
    const std::string saved = Saved(prefs);
    // The changed comment makes the new text differ from the stored one, so finding the old text
    // afterwards shows that nothing was replaced.
    prefs.m_footerComment = std::wstring(200, L'x');
    // A write beyond the file size limit raises this signal, which by default ends the process.
    // Ignored, it lets the write fail with an error that the save can report.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit previousLimit {};
    // Without the old limit there would be nothing to go back to, so the test stops before
    // changing it.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    struct rlimit smallLimit = previousLimit;
    // Only the soft limit is lowered. An ordinary process may raise that again up to the hard
    // limit, but could not raise a lowered hard limit.
    smallLimit.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &smallLimit), 0);
    // The result is kept and checked later, because the limit holds for every file the process
    // writes, including a file that takes the test output.
    const bool written = prefs.WriteAllPreferences();
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadTestFile(PrefsPath()), saved);
}

TEST_F(PreferencesTest, ValueHelpers) {
    GPreferences prefs;
    // Unit 1 is Fahrenheit, (68 - 32) * 5 / 9 = 20, and unit 2 is Kelvin, 293.15 - 273.15 = 20.
    // Unit 0 and the unknown 7 return the number unchanged. The small tolerance allows for
    // rounding in the subtraction.
    const struct {
        int32_t units;
        double temperature;
        double celsius;
    } temperatures[] = {{0, 20.0, 20.0}, {1, 68.0, 20.0}, {2, 293.15, 20.0}, {7, 5.0, 5.0}};
    for (const auto& t : temperatures) {
        prefs.m_nTemperatureUnits = t.units;
        prefs.m_temperature = t.temperature;
        EXPECT_NEAR(prefs.GetTemperatureInCelsius(), t.celsius, 1e-9) << t.units;
    }

    int32_t size = 10;
    // The size is changed in place, and only while large text is on: first 10 stays 10, later it
    // becomes 12.
    prefs.ScaleForLargeText(size);
    EXPECT_EQ(size, 10);
    prefs.SetLargeText(true);
    EXPECT_TRUE(GetAppLargeText());
    prefs.ScaleForLargeText(size);
    EXPECT_EQ(size, 12);

    GApplicationBrain app;
    // Taken before the first step is recorded, this is the menu text of an empty history, which
    // the rows below compare with.
    const std::wstring empty = app.GetUndoMenuText();
    app.RecordComboUndo(L"Step", false, false);
    // A new number of levels empties the history; the number kept (as clamped) leaves it.
    const struct {
        int32_t count;
        int32_t kept;
        bool emptied;
    } levels[] = {{17, 16, true}, {-1, 16, false}, {16, 16, false},
                  {5, 5, true},   {5, 5, false},   {0, 0, true}};
    for (const auto& row : levels) {
        app.RecordComboUndo(L"Step", false, false);
        // Read before the level changes, so that a history which is kept can be told from one
        // which is emptied.
        const std::wstring recorded = app.GetUndoMenuText();
        prefs.SetUndoLevels(row.count);
        EXPECT_EQ(prefs.m_nUndoLevels, row.kept) << row.count;
        EXPECT_EQ(app.GetUndoMenuText(), row.emptied ? empty : recorded) << row.count;
    }
}

TEST_F(PreferencesTest, PreferenceTypeCodes) {
    GPreferencesFile store;
    // Every code writes a text that reads back to the same value.
    bool flag = true;
    int32_t signedValue = -42;
    // The value is above 2147483647, the largest signed 32-bit number, so handling it as signed
    // would change the text.
    uint32_t unsignedValue = 3000000000u;
    double real = 6.02214076e23;
    std::wstring text = L"x=y";
    wchar_t character = L'\u00e9';
    GXColor color = GetStandardColor(5);
    std::vector<uint32_t> ids = {9, 3, 7};
    std::list<uint32_t> idList = {4, 1};
    GFileRef fileRef(L"/a/b.dpro");
    GIntRect rect(-1, 2, -3, 4);
    // Each entry pairs a pointer to a member with a code that fits its type. Several codes share
    // one C++ type, which is why the same variable appears more than once.
    const std::vector<std::pair<PreferenceMember, PreferenceType>> members = {
        {&flag, kPrefTypeBool},
        {&signedValue, kPrefTypeInt},
        {&signedValue, kPrefTypeSigned9},
        {&signedValue, kPrefTypeSigned10},
        {&signedValue, kPrefTypeSigned15},
        {&signedValue, kPrefTypeTemperatureUnit},
        {&unsignedValue, kPrefTypeUnsigned6},
        {&unsignedValue, kPrefTypeUnsigned8},
        {&unsignedValue, kPrefTypeUnsigned11},
        {&unsignedValue, kPrefTypeUnsigned13},
        {&unsignedValue, kPrefTypeUnsigned16},
        {&real, kPrefTypeReal},
        {&text, kPrefTypeText},
        {&character, kPrefTypeChar},
        {&color, kPrefTypeColor},
        {&ids, kPrefTypeIDVector},
        {&idList, kPrefTypeIDList},
        {&fileRef, kPrefTypeFileRef},
        {&rect, kPrefTypeRect},
    };
    for (const auto& entry : members) {
        const PreferenceMember member = entry.first;
        const PreferenceType type = entry.second;
        // The key ends in the number of the code, which is how Key6 and Key19 are found again
        // below.
        const std::wstring key = L"Key" + LongToString(type);
        WritePreference(store, key, member, type);
        bool readFlag = false;
        std::visit(
            [&](auto* original) {
                // The copy has the type of the original but starts empty or zero, so a read that
                // reports success without storing anything would give a different text for these
                // values.
                auto copy = std::remove_pointer_t<decltype(original)>();
                EXPECT_TRUE(ReadPreference(store, key, &copy, type, &readFlag)) << type;
                // The copy is written again and the two texts are compared, which works the same
                // way for all types, without needing an equality operator for each.
                WritePreference(store, L"Again", &copy, type);
                std::wstring first, second;
                store.OSReadPrefString(first, 0, key, nullptr);
                store.OSReadPrefString(second, 0, L"Again", nullptr);
                EXPECT_EQ(first, second) << type;
            },
            member);
        EXPECT_TRUE(readFlag);
    }
    std::wstring stored;
    store.OSReadPrefString(stored, 0, L"Key6", nullptr);
    EXPECT_EQ(stored, L"3000000000");
    store.OSReadPrefString(stored, 0, L"Key19", nullptr);
    EXPECT_EQ(stored, L"-1 2 -3 4");

    // A code outside the table, or a member that does not fit its code, is a programming error.
    StRecordAssertions record;
    WritePreference(store, L"Key1", &signedValue, static_cast<PreferenceType>(7));
    store.OSReadPrefString(stored, 0, L"Key1", nullptr);
    EXPECT_EQ(stored, L"");
    int32_t untouched = 5;
    EXPECT_FALSE(ReadPreference(store, L"Key9", &untouched, static_cast<PreferenceType>(17)));
    // The code is valid but asks for an integer, while the member is a text. The read is refused
    // and raises an assertion like the unknown codes.
    EXPECT_FALSE(ReadPreference(store, L"Key9", &text, kPrefTypeInt));
    EXPECT_EQ(untouched, 5);
    // One write and one read with unknown codes, and one read with the wrong member type.
    EXPECT_EQ(record.Count(), 3u);
    // An absent key leaves the member alone.
    EXPECT_FALSE(ReadPreference(store, L"Missing", &untouched, kPrefTypeInt));
    EXPECT_EQ(untouched, 5);
}

} // namespace

TEST_F(PreferencesTest, TheMapKeyIsKeptOutsideTheTableAndReadWithinItsBound) {
    GPreferences prefs;
    // The key holds quotes, angle brackets, an ampersand, ini characters and a letter outside
    // ASCII, and must be stored without escaping, as the file text below shows.
    prefs.m_googleMapsKey = L"AIza\"x\" <&> ; a=b [c] \u00e9";
    Saved(prefs);
    EXPECT_EQ(Load()->m_googleMapsKey, prefs.m_googleMapsKey);
    EXPECT_EQ(Value("GoogleMapsKey"), "AIza\"x\" <&> ; a=b [c] \xc3\xa9");

    const std::string longest(kMaxMapKeyLength, 'k');
    // Blanks and tabs around the key are removed. A key of exactly the greatest length is
    // accepted, and one character more gives an empty key, not a shortened one. The last case has
    // no such line in the file at all.
    const struct {
        std::string line;
        std::wstring key;
    } cases[] = {
        {"GoogleMapsKey=  AIza-spaced\t\n", L"AIza-spaced"},
        {"GoogleMapsKey=" + longest + "\n", Wide(longest)},
        {"GoogleMapsKey=" + longest + "k\n", L""},
        {"GoogleMapsKey=\n", L""},
        {"", L""},
    };
    for (const auto& c : cases) {
        // The trace is cut to 30 characters because two of the lines hold a key of the greatest
        // length.
        SCOPED_TRACE(c.line.substr(0, 30));
        WritePrefs(c.line);
        EXPECT_EQ(Load()->m_googleMapsKey, c.key);
    }
}

namespace {
// A damaged preferences file is told of once and replaced at once by a clean one that keeps every
// whole line it held.
TEST_F(PreferencesTest, ADamagedFileIsToldOnceAndReplacedByACleanOne) {
    // A known text with the placeholder makes the whole message predictable, so the check below
    // depends only on which problem is filled in.
    StReplaceKeyText told(L"IDSX_PREFS_FILE_DAMAGED", L"Damaged: {PROBLEM}");
    const std::string version = "VERSION=" + WideToUTF8String(GetAppVersionText()) + "\n";
    const struct {
        const char* what;
        // Where the content has a zero byte the string is built with an explicit length, as a
        // plain character pointer would end at that byte.
        std::string bytes;
        const wchar_t* problem;
        bool keepsFooter;            // the whole line FooterComment=kept survives
        const char* gone = nullptr;  // what the clean file no longer holds
        const char* stays = nullptr; // a line the clean file still holds
    } cases[] = {
        {"empty", "", L"IDSX_PREFS_PROBLEM_EMPTY", false},
        {"truncated", "[Application]\n" + version + "FooterComment=kept\nUndoLev",
         L"IDSX_PREFS_PROBLEM_TRUNCATED", true},
        {"garbage",
         "[Application]\n" + version + "FooterComment=kept\n" +
             std::string("\x01\xff\xfe\0zz\n\x89PNG\r\n", 11),
         L"IDSX_PREFS_PROBLEM_GARBAGE", true},
        // Plain text is no key, a key of a later version is kept.
        {"plain text",
         "[Application]\n" + version +
             "FooterComment=kept\nLaterVersionKey=7\nDear diary, today I = happy\n[not a section\n",
         L"IDSX_PREFS_PROBLEM_GARBAGE", true, "diary", "LaterVersionKey=7"},
        {"random bytes",
         "[Application]\n" + version +
             "FooterComment=kept\n\xc3\x28\xa0\xa1 \xe2\x82=\xf0\x90\x28\n\xfe\xfe\n",
         L"IDSX_PREFS_PROBLEM_GARBAGE", true, "\xef\xbf\xbd"},
        {"100 MB", "", L"IDSX_PREFS_PROBLEM_TOO_LARGE", false},
        {"unreadable", "", L"IDSX_PREFS_PROBLEM_UNREADABLE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This call is here for the folder it creates. The file it writes is removed again right
        // after.
        WritePrefs("");
        const std::string path = PrefsPath();
        // The path must be free, as the clean file of the round before is still there and mkfifo
        // fails on an existing name.
        std::remove(path.c_str());
        if (std::string(c.what) == "100 MB") {
            WriteTestFile(path, "[Application]\n");
            // Growing the file this way fills it with zero bytes without writing 100 MB of data.
            ASSERT_EQ(::truncate(path.c_str(), 100 * 1024 * 1024), 0);
        } else if (std::string(c.what) == "unreadable") {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); // opens, but holds no file to read
        } else {
            WriteTestFile(path, c.bytes);
        }
        // It has to be in place before the load, so that the message is recorded and answered by
        // the script.
        StScriptMessageBoxes boxes;
        const auto prefs = Load();
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, L"Damaged: " + GetStringByKey(c.problem));
        EXPECT_EQ(prefs->m_footerComment == L"kept", c.keepsFooter);

        // The clean file: text lines only, every one ended, the version and the kept line in it.
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // In the unreadable case the pipe itself must have been replaced by a regular file.
        EXPECT_TRUE(S_ISREG(info.st_mode));
        const std::string clean = ReadTestFile(path);
        EXPECT_LT(clean.size(), 100000u);
        EXPECT_EQ(clean.back(), '\n');
        // The explicit length puts the zero byte into the set of bytes searched for.
        EXPECT_EQ(clean.find_first_of(std::string("\x01\xff\xfe\x89\0", 5)), std::string::npos);
        EXPECT_EQ(Value("VERSION"), WideToUTF8String(GetAppVersionText()));
        EXPECT_EQ(Value("FooterComment") == "kept", c.keepsFooter);
        // For the random bytes this is U+FFFD in UTF-8: a line that cannot be decoded has to be
        // dropped, not written back with replacement characters.
        if (c.gone != nullptr)
            EXPECT_EQ(clean.find(c.gone), std::string::npos) << clean;
        // The newline is part of the search, so the line must have survived up to its end.
        if (c.stays != nullptr)
            EXPECT_NE(clean.find(std::string(c.stays) + "\n"), std::string::npos) << clean;

        // Read again, the clean file says nothing.
        StScriptMessageBoxes again;
        Load();
        EXPECT_TRUE(again.Requests().empty());
    }
}
} // namespace
