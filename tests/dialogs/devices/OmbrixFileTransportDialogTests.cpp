// The handheld file-transfer dialog logic on a control store, over a handheld on the stand-in's
// scripted tree: the folder's order, the levels and Up, the OK rules of every mode, a failed listing.
#include "collect/handheld/OmbrixTestSupport.h"

#include "core/GFileRef.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "devices/standin/QuinIO_Files.h"
#include "dialogs/GSimpleEditDlg.h"
#include "dialogs/devices/GOmbrixFileTransportDlg.h"

#include <memory>

namespace {

using T = GOmbrixFileTransportDlg;
using R = SOmbrixTransportRecord;

// Each test opens the dialog logic on the one record fRecord, drives it by editing control states
// and calling handlers, then reads the results back from the record. The record outlives each
// store and logic that Open builds, so whatever one showing leaves in it is still there at the
// next.
class OmbrixFileTransport : public OmbrixSourceFixture {
protected:
    void SetUp() override {
        OmbrixSourceFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would use an fSource that may not have been made.
        if (HasFatalFailure())
            return;
        // The slash and the colon matter: the port name becomes part of the source description,
        // and the local file test expects both to be replaced, giving "usb_1_2".
        fSource->SetPortName(L"usb/1:2");
        fRoot = L"/" + GKDXOmbrixSource::GetAbstractRootName() + L"/";
        // These paths are the handheld's own, while the dialog puts the root name in front:
        // "/data/run.ombx" is "/Handheld/data/run.ombx" there. The names go in unsorted, so the
        // expected order of rows has to come from sorting.
        QuinIOStandIn_AddFile("hh-a", "/data/run.ombx", "run");
        QuinIOStandIn_AddFile("hh-a", "/data/b.txt", "b");
        QuinIOStandIn_AddFile("hh-a", "/data/B", "B");
        QuinIOStandIn_AddFile("hh-a", "/data/ab", "ab");
        QuinIOStandIn_AddFile("hh-a", "/data/a", "a");
        // This file may be read but not written, so the same name imports well and is refused as a
        // target for saving. The next one has no permission at all and is still listed, but cannot
        // be opened.
        QuinIOStandIn_AddFile("hh-a", "/data/locked.ombx", "l", kOmbrixFlagFile | kOmbrixFlagReadable);
        QuinIOStandIn_AddFile("hh-a", "/data/hidden", "h", kOmbrixFlagFile);
        QuinIOStandIn_AddFolder("hh-a", "/data/sub");
        QuinIOStandIn_AddFolder("hh-a", "/data/Zed");
        // Lacking the flag that allows browsing, this folder gets a row like the others, but OK on
        // it ends in a message instead of entering it.
        QuinIOStandIn_AddFolder("hh-a", "/data/shut", kOmbrixFlagFolder | kOmbrixFlagReadable);
        // The listing test expects no row for this entry, which checks that the dialog leaves out
        // what it takes for neither a file nor a folder.
        QuinIOStandIn_AddEntry("hh-a", "/data/device", 0x10);
        fRecord.m_source = static_cast<GKDXOmbrixSource*>(fSource);
        fRecord.m_currentFolder = fRoot + L"data/";
    }
    void TearDown() override {
        // The logic was given raw pointers to the store and the record, so it goes first, then the
        // store, and the base fixture's source last.
        fLogic.reset();
        fStore.reset();
        OmbrixSourceFixture::TearDown();
    }
    // Builds the store and the logic on the record.
    void Open(int32_t mode) {
        // Only the mode is set here. The folder, the selected path and the results stay as the
        // last showing left them, so a test that opens again must reset what it depends on.
        fRecord.m_mode = mode;
        fStore.reset(OSNewDialogStore());
        OSAddControl(fStore.get(), T::kFileList, EControlKind::kList);
        OSAddControl(fStore.get(), T::kFolderPopup, EControlKind::kPopup);
        OSAddControl(fStore.get(), T::kFileName, EControlKind::kText);
        for (int32_t id : {T::kUp, T::kNewFolder, T::kOK})
            OSAddControl(fStore.get(), id, EControlKind::kButton);
        fLogic = std::make_unique<T>();
        // Initialize fills the controls and lists the current folder at once, so the mode and the
        // controls must be in place before it. An error message can already appear here, which is
        // why the failed listing test scripts its message boxes before calling Open.
        fLogic->Initialize(fStore.get(), &fRecord);
    }
    // The pointer is dereferenced unchecked, so the id must be one that Open has added.
    SControlState& Control(int32_t id) { return *OSControlState(fStore.get(), id); }
    // Types the text and presses OK.
    bool Press(const std::wstring& typed) {
        // The text is written straight into the control state, so the change handler is called by
        // hand before OK, in the order a user's typing would cause.
        Control(T::kFileName).text = typed;
        fLogic->OnFileNameChanged();
        return fLogic->OnOK();
    }

    R fRecord;
    std::wstring fRoot;
    // It starts out null, and a null unique_ptr does not call its deleter, so TearDown also works
    // when SetUp returned early and Open was never called.
    std::unique_ptr<SPlatformDialog, void (*)(SPlatformDialog*)> fStore{nullptr, OSDeleteDialogStore};
    std::unique_ptr<T> fLogic;
};

} // namespace

TEST_F(OmbrixFileTransport, FoldersComeFirstThenFilesByCharacterCodeWithTheLevelsAndUp) {
    Open(R::kModeOpen);
    // Names compare by character code within each group, not alphabetically: "Zed" precedes "shut"
    // because Z is 90 and s is 115, and "B" (66) precedes "a" (97). A prefix such as "a" comes
    // before "ab".
    EXPECT_EQ(Control(T::kFileList).items,
              (std::vector<std::wstring>{L"Zed", L"shut", L"sub", L"B", L"a", L"ab", L"b.txt", L"hidden",
                                         L"locked.ombx", L"run.ombx"}));
    EXPECT_TRUE(Control(T::kFileList).listSelection.empty());
    // The pop-up holds one item for each level of "/Handheld/data/", outermost first, so the
    // folder on show is the last item, index 2.
    EXPECT_EQ(Control(T::kFolderPopup).items, (std::vector<std::wstring>{L"/", L"Handheld/", L"data/"}));
    EXPECT_EQ(Control(T::kFolderPopup).popupIndex, 2);
    EXPECT_TRUE(Control(T::kUp).enabled);
    EXPECT_FALSE(Control(T::kNewFolder).shown);
    EXPECT_EQ(OSDialogTitle(fStore.get()), L"Open a File from the " + GetStdTypeName(fSource->GetType()));
    EXPECT_EQ(Control(T::kOK).text, GetStringByKey(L"IDSX_OX_FILE_OPEN"));
    EXPECT_FALSE(Control(T::kOK).enabled) << "nothing chosen yet";

    // The first level of the pop-up is the top level; Up from a unit's folder reaches it and stops.
    Control(T::kFolderPopup).popupIndex = 1;
    fLogic->OnFolderPopup();
    EXPECT_EQ(fRecord.m_currentFolder, fRoot);
    EXPECT_EQ(Control(T::kFileList).items, (std::vector<std::wstring>{L"data"}));
    fLogic->OnUp();
    EXPECT_EQ(fRecord.m_currentFolder, L"/");
    EXPECT_EQ(Control(T::kFileList).items, (std::vector<std::wstring>{L"Handheld"}));
    EXPECT_EQ(Control(T::kFolderPopup).items, (std::vector<std::wstring>{L"/"}));
    EXPECT_FALSE(Control(T::kUp).enabled);
    // The count is taken just before the extra Up, so any request sent to the handheld by it would
    // show as a difference.
    const int32_t listings = QuinIOStandIn_ListingCount("hh-a");
    fLogic->OnUp();
    EXPECT_EQ(fRecord.m_currentFolder, L"/");
    EXPECT_EQ(QuinIOStandIn_ListingCount("hh-a"), listings) << "Up at the top lists nothing";
}

TEST_F(OmbrixFileTransport, SelectingARowTypesItsNameAndEnablesOK) {
    Open(R::kModeOpen);
    // Row 3 is the first file, after the three folders. Modes with a single choice read the row
    // from popupIndex, whereas deleting reads listSelection.
    Control(T::kFileList).popupIndex = 3;
    fLogic->OnFileSelected();
    EXPECT_EQ(Control(T::kFileName).text, L"B");
    EXPECT_TRUE(Control(T::kOK).enabled);
    // A row of -1 means that nothing is selected, which must clear the name and disable OK again.
    Control(T::kFileList).popupIndex = -1;
    fLogic->OnFileSelected();
    EXPECT_EQ(Control(T::kFileName).text, L"");
    EXPECT_FALSE(Control(T::kOK).enabled);

    // A folder a caller gave without its final "/" still holds the name.
    fRecord.m_currentFolder = fRoot + L"data";
    Open(R::kModeBrowse);
    EXPECT_TRUE(Press(L"run.ombx"));
    EXPECT_EQ(fRecord.m_browseResult, fRoot + L"data/run.ombx");
}

TEST_F(OmbrixFileTransport, OKEntersFoldersOrChecksTheChoiceByMode) {
    const std::wstring data = fRoot + L"data/";
    // Each row gives a mode, the typed text and the scripted answers, then what must follow. The
    // selected path is recorded even when the choice is refused. When saving, the extension is
    // added before the check for an existing file: "run" becomes "run.ombx", is found and brings
    // the question. "new." does not get a second dot.
    struct Case {
        const char* what;
        int32_t mode;
        std::wstring typed;
        std::deque<int> answers; // Yes -8, No -9
        bool accepted;
        std::wstring message; // key of the message shown, empty for none
        std::wstring folderAfter;
        std::wstring selectedAfter;
    } cases[] = {
        {"a browsable folder is entered",
         R::kModeOpen,
         L"sub",
         {},
         false,
         L"",
         data + L"sub/",
         data + L"sub"},
        {"a folder that may not be browsed",
         R::kModeOpen,
         L"shut",
         {},
         false,
         L"IDSX_OMBRIX_FILE_BROWSER_FOLDER_NOT_BROWSABLE",
         data,
         data + L"shut"},
        {"a typed folder path ending in /",
         R::kModeSaveAs,
         fRoot + L"data/sub/",
         {},
         false,
         L"",
         data + L"sub/",
         fRoot + L"data/sub/"},
        {"typing the top level", R::kModeBrowse, L"/", {}, false, L"", L"/", L"/"},
        {"a readable file opens", R::kModeOpen, L"run.ombx", {}, true, L"", data, data + L"run.ombx"},
        {"a whole path from anywhere",
         R::kModeImport,
         fRoot + L"data/locked.ombx",
         {},
         true,
         L"",
         data,
         fRoot + L"data/locked.ombx"},
        {"a file that may not be read",
         R::kModeOpen,
         L"hidden",
         {},
         false,
         L"IDSX_OMBRIX_FILE_BROWSER_FILE_NOT_READABLE",
         data,
         data + L"hidden"},
        {"a missing file is not readable",
         R::kModeImport,
         L"nothing",
         {},
         false,
         L"IDSX_OMBRIX_FILE_BROWSER_FILE_NOT_READABLE",
         data,
         data + L"nothing"},
        {"a new name gets the extension", R::kModeSaveAs, L"new", {}, true, L"", data, data + L"new.ombx"},
        {"a name ending in a dot gets it too",
         R::kModeSaveAs,
         L"new.",
         {},
         true,
         L"",
         data,
         data + L"new.ombx"},
        {"replacing, yes",
         R::kModeSaveAs,
         L"run",
         {-8},
         true,
         L"IDSX_OMBRIX_FILE_BROWSER_FILE_EXISTS",
         data,
         data + L"run.ombx"},
        {"replacing, no",
         R::kModeSaveAs,
         L"run.ombx",
         {-9},
         false,
         L"IDSX_OMBRIX_FILE_BROWSER_FILE_EXISTS",
         data,
         data + L"run.ombx"},
        {"a file that may not be replaced",
         R::kModeSaveAs,
         L"locked.ombx",
         {},
         false,
         L"IDSX_OMBRIX_FILE_BROWSER_FILE_NOT_WRITABLE",
         data,
         data + L"locked.ombx"},
        {"browsing takes any path", R::kModeBrowse, L"b.txt", {}, true, L"", data, data + L"b.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is shared by all rows, so a folder entered by one row, such as "sub", or a
        // local file made by it would otherwise carry over into the next.
        fRecord.m_currentFolder = data;
        fRecord.m_localFile.Reset();
        Open(c.mode);
        StScriptMessageBoxes boxes(c.answers);
        EXPECT_EQ(Press(c.typed), c.accepted);
        EXPECT_FALSE(Control(T::kOK).enabled) << "OK waits for a new choice";
        EXPECT_EQ(fRecord.m_currentFolder, c.folderAfter);
        EXPECT_EQ(fRecord.m_selectedPath, c.selectedAfter);
        // This has to be an ASSERT, since the next check reads the first request.
        ASSERT_EQ(boxes.Requests().size(), c.message.empty() ? 0u : 1u);
        // The placeholder is filled with the whole path, not the bare name, so for "hidden" the
        // message holds "/Handheld/data/hidden".
        if (!c.message.empty())
            EXPECT_EQ(boxes.Requests()[0].message,
                      ReplaceAllInString(GetStringByKey(c.message), L"{NAME}", fRecord.m_selectedPath));
        // Entering a folder is not a result: typing "/" moves to the top level and leaves the
        // browse result empty.
        if (c.mode == R::kModeBrowse)
            EXPECT_EQ(fRecord.m_browseResult, c.accepted ? c.selectedAfter : L"");
        // Only an accepted open or import sets a local file, since those bring a file over from
        // the handheld. An accepted save or browse leaves it empty.
        EXPECT_EQ(fRecord.m_localFile.GetPathName().empty(),
                  !(c.accepted && (c.mode == R::kModeOpen || c.mode == R::kModeImport)));
        // Entering a folder must rebuild the pop-up: "/Handheld/data/sub/" has four levels, and
        // "/" has one.
        if (c.folderAfter != data)
            EXPECT_EQ(Control(T::kFolderPopup).items.size(),
                      GOmbrixFileTransportDlg::FolderLevels(c.folderAfter).size());
        fRecord.m_browseResult.clear();
    }
}

TEST_F(OmbrixFileTransport, TheLocalFileIsASafeNewFileOfTheTemporaryFolder) {
    Open(R::kModeOpen);
    ASSERT_TRUE(Press(L"run.ombx"));
    // The name is copied because the second showing below overwrites m_localFile in the same
    // record.
    const std::wstring first = fRecord.m_localFile.GetPathName();
    EXPECT_EQ(fRecord.m_localFile.GetFolderPath(), OSGetTempFolder());
    const std::wstring stem =
        GOmbrixFileTransportDlg::SafeFileName(fSource->GetSourceDescription(false) + L"Open");
    // Only the start of the name is compared, because what follows the stem differs from one
    // showing to the next.
    EXPECT_EQ(fRecord.m_localFile.GetFileName().substr(0, stem.size()), stem);
    EXPECT_EQ(stem, L"Ombrix Source on usb_1_2Open");
    EXPECT_EQ(fRecord.m_localFile.GetFileName().find_first_of(L"/\\:"), std::wstring::npos);
    EXPECT_TRUE(fRecord.m_localFile.OSExists());
    // A second showing never takes the first one's file.
    Open(R::kModeOpen);
    ASSERT_TRUE(Press(L"run.ombx"));
    EXPECT_NE(fRecord.m_localFile.GetPathName(), first);
    EXPECT_TRUE(fRecord.m_localFile.OSExists());

    // Only a leading dot is replaced, so ".." becomes "_." and keeps its second dot. Slash,
    // backslash, colon and line break each become one underscore, an empty text becomes "_", long
    // texts are cut to 120 characters, and letters such as "ä" stay.
    struct Case {
        std::wstring text;
        std::wstring safe;
    } cases[] = {
        {L"", L"_"},
        {L"..", L"_."},
        {L".hidden", L"_hidden"},
        {L"a/b\\c:d\n", L"a_b_c_d_"},
        {std::wstring(300, L'x'), std::wstring(120, L'x')},
        {L"Gerät", L"Gerät"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GOmbrixFileTransportDlg::SafeFileName(c.text), c.safe) << WideToUTF8String(c.text);
}

TEST_F(OmbrixFileTransport, DeletingSelectsManyAndTakesOnlyFiles) {
    const std::wstring data = fRoot + L"data/";
    Open(R::kModeDelete);
    EXPECT_FALSE(Control(T::kFileName).enabled);
    EXPECT_EQ(OSDialogTitle(fStore.get()), L"Delete Files on the " + GetStdTypeName(fSource->GetType()));
    // Rows: Zed, shut, sub, B, a, ab, ...
    Control(T::kFileList).listSelection = {4, 1, 3, 4};
    // The selection names a, shut, B and a again. The name field takes the first of them, while
    // the delete list keeps the order of selection and drops the folder and the repeated row,
    // leaving a and B.
    fLogic->OnFileSelected();
    EXPECT_EQ(Control(T::kFileName).text, L"a");
    {
        StScriptMessageBoxes boxes;
        EXPECT_TRUE(fLogic->OnOK());
        EXPECT_TRUE(boxes.Requests().empty());
    }
    EXPECT_EQ(fRecord.m_deleteList, (std::vector<std::wstring>{data + L"a", data + L"B"}));

    fRecord.m_deleteList.clear();
    Open(R::kModeDelete);
    // OK on a folder's name enters it; the collection itself refuses folders only.
    Control(T::kFileList).listSelection = {0, 2};
    fLogic->OnFileSelected();
    StScriptMessageBoxes boxes;
    EXPECT_FALSE(fLogic->CollectFilesToDelete()) << "folders only";
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_OMBRIX_BROWSER_DELETING_FOLDERS"));
    EXPECT_TRUE(fRecord.m_deleteList.empty());
    // A name that is nothing on the handheld is accepted with nothing to delete.
    Control(T::kFileName).text = L"gone";
    // The test leaves rows 0 and 2 selected, yet OK returns true, so here the typed name decides
    // and not the selection.
    EXPECT_TRUE(fLogic->OnOK());
    EXPECT_TRUE(fRecord.m_deleteList.empty());
    Control(T::kFileName).text = L"sub";
    EXPECT_FALSE(fLogic->OnOK());
    EXPECT_EQ(fRecord.m_currentFolder, data + L"sub/");
}

TEST_F(OmbrixFileTransport, AFailedListingShowsTheErrorAndEndsWithCancel) {
    QuinIOStandIn_SetListingFails("hh-a", "/data", true);
    StScriptMessageBoxes boxes;
    fRecord.m_selectedPath = L"preset";
    Open(R::kModeSaveAs);
    // The response is set during Initialize, before any button is pressed, because the first
    // listing already fails.
    EXPECT_EQ(OSDialogResponse(fStore.get()), -6);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message,
              L"The folder could not be read from " + fSource->GetSourceDescription(false) + L".");
    // A preset name still shows, and enables OK.
    EXPECT_EQ(Control(T::kFileName).text, L"preset");
    EXPECT_TRUE(Control(T::kOK).enabled);
}

TEST_F(OmbrixFileTransport, ANewFolderIsMadeInTheFolderOnShow) {
    Open(R::kModeSaveAs);
    // The script answers the dialog by its name: it writes the folder name through the options
    // pointer and returns true as if OK had been pressed. The any_cast needs exactly this pointer
    // type and throws on any other.
    StScriptDialogs dialogs([](const std::string& name, std::any record) {
        if (name != "OSSimpleEditDialog")
            return false;
        std::any_cast<SSimpleEditDlgOptions*>(record)->m_text = L"fresh";
        return true;
    });
    fLogic->OnNewFolder();
    // The list is sorted again with the new folder in it: "fresh" comes after "Zed", because f has
    // a higher character code than Z.
    EXPECT_EQ(Control(T::kFileList).items.front(), L"Zed");
    EXPECT_NE(std::find(Control(T::kFileList).items.begin(), Control(T::kFileList).items.end(), L"fresh"),
              Control(T::kFileList).items.end());
}

// New Folder shows where a file is about to be put, and a folder the handheld refuses is reported.
TEST_F(OmbrixFileTransport, NewFolderShowsWhenSavingAndARefusedFolderIsReported) {
    const struct {
        int32_t mode;
        bool shown;
    } cases[] = {{R::kModeOpen, false},
                 {R::kModeSaveAs, true},
                 {R::kModeDelete, false},
                 {R::kModeImport, false},
                 {R::kModeBrowse, false}};
    for (const auto& c : cases) {
        Open(c.mode);
        EXPECT_EQ(Control(T::kNewFolder).shown, c.shown) << c.mode;
    }
    Open(R::kModeSaveAs);
    StScriptMessageBoxes boxes;
    StScriptDialogs dialogs([](const std::string&, std::any record) {
        std::any_cast<SSimpleEditDlgOptions*>(record)->m_text = L"..";
        return true;
    });
    // A copy is taken, since the refused folder must leave the rows exactly as they were.
    const std::vector<std::wstring> before = Control(T::kFileList).items;
    fLogic->OnNewFolder();
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_NE(boxes.Requests()[0].message.find(L"\"..\""), std::wstring::npos) << boxes.Requests()[0].message;
    EXPECT_EQ(Control(T::kFileList).items, before);
}
