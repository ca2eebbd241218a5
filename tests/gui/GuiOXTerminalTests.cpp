// The handheld unit's terminal and browser commands under Xvfb, opened from their menu codes on
// handhelds of the stand-in library: the terminal's first state, Send Command by the command text and
// by Enter, the command line split at its first blank with the error texts after the output, the copy
// buttons by the kinds of the two paths, the copy to the computer asking before it replaces a file;
// "OXBO" ... "OXBI" open the file-transfer window in their modes; a handheld opened only for the
// terminal goes again.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/devices/LXOXTerminalDlg.h"
#include "Linux/gtk/dialogs/devices/LXOmbrixFileTransportDlg.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "core/GAppContext.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "data/SSelectNamesDlgOptions.h"
#include "devices/GPortRef.h"
#include "devices/standin/QuinIO.h"
#include "devices/standin/QuinIO_Commands.h"
#include "devices/standin/QuinIO_Files.h"
#include "dialogs/devices/SOmbrixTransportRecord.h"

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/textview.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using guidialog::Click;
using guidialog::ControlAs;
using guidialog::Sensitive;
using guidialog::WhenShown;
using D = GOXTerminalDlg;

// Lets the main loop run for 150 ms first, so that drawing still pending is on the screen when the
// picture is taken.
void Shoot(const std::string& name) {
    RunMainLoopFor(150);
    SaveScreenShot(name);
}

// An id that is no text view reads as empty text, the same as a view with nothing in it.
std::string ViewText(LXDialog& dialog, int32_t id) {
    auto* view = ControlAs<Gtk::TextView>(dialog, id);
    return view != nullptr ? std::string(view->get_buffer()->get_text()) : std::string();
}

std::string LabelText(LXDialog& dialog, int32_t id) {
    auto* label = ControlAs<Gtk::Label>(dialog, id);
    return label != nullptr ? std::string(label->get_text()) : std::string();
}

// Typing into an entry or the command view, as the user does.
void Type(LXDialog& dialog, int32_t id, const std::string& text) {
    // Replaces the whole text, as an entry if the id is one and otherwise as a text view; an id
    // that is neither is left alone. The tests read button states straight after this call without
    // running the main loop, so the dialog has to update them within the change signal itself.
    if (auto* entry = ControlAs<Gtk::Entry>(dialog, id))
        entry->set_text(text);
    else if (auto* view = ControlAs<Gtk::TextView>(dialog, id))
        view->get_buffer()->set_text(text);
}

class OXTerminalTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        // Devices, files and command results of an earlier test would otherwise still be there.
        QuinIOStandIn_Reset();
        library = QuinIO_Init();
        previousLibrary = GetQuinIOLibraryHandle();
        // Set before the page window opens, so that whatever the app does with devices from its
        // start goes to this library.
        SetQuinIOLibraryHandle(library);
        OpenPageWindow();
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        RegisterDialogWindows();
        previous = SetDialogResponder(RunShellDialog);
        // The process id keeps test processes running side by side out of each other's folder; a
        // folder left by an earlier process of the same id is emptied first.
        folder = std::filesystem::temp_directory_path() / ("oxterminal-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        SetDialogResponder(previous);
        // Messages still queued are delivered while the app and its brain exist to receive them.
        // The window closes next, and the library goes last, because handheld sources may still
        // have devices open on it.
        DeliverAllPendingMessages();
        ClosePageWindow();
        std::filesystem::remove_all(folder);
        QuinIOStandIn_Reset();
        SetQuinIOLibraryHandle(previousLibrary);
        QuinIO_Uninit(library);
    }
    // A handheld open on a new stand-in device of the name, with a folder and a file of the unit.
    GKDXOmbrixSource* AddHandheld(const std::string& name) {
        QuinIOStandIn_AddMeasuringDevice(name, 1, nullptr);
        // The file also makes "/docs" exist as a folder on the unit, which the tests use as a path
        // of the other kind.
        QuinIOStandIn_AddFile(name, "/docs/run.ombx", "run data");
        // The brain takes ownership; the pointer handed back is borrowed and good only as long as
        // the brain keeps the source.
        auto* source =
            static_cast<GKDXOmbrixSource*>(brain->AddSource(std::make_unique<GKDXOmbrixSource>(brain)));
        if (source == nullptr)
            return nullptr;
        const std::wstring location = UTF8ToWideString(name);
        const GPortRef port(GPortRef::kPortUSB, location, location, GPortRef::kMakerVendorID, 0);
        source->SetPortRef(port);
        source->OpenDevice(port);
        // Null also when the device did not open, so a caller's one null check covers both
        // failures. The source itself stays with the brain in that case.
        return source->IsDeviceOpen() ? source : nullptr;
    }
    // Runs the menu code with the action played on the terminal once it shows.
    void OnTerminal(std::function<void(LXOXTerminalDlg&)> action) {
        played = false;
        // The action is registered before the menu code runs, because the handler returns only
        // after the terminal has closed. Actions can therefore capture a test's locals by
        // reference, and the test can read them straight after this method.
        WhenShown<LXOXTerminalDlg>([this, action](LXOXTerminalDlg& dialog) {
            played = true;
            action(dialog);
            // A failed ASSERT inside the action leaves just the action, so the terminal is still
            // closed here and the menu call can return.
            if (dialog.get_visible())
                Click(dialog, D::kIDExit);
        });
        menus->ActivateHandler("OXTe");
    }

    QuinIOHandle library = 0;
    intptr_t previousLibrary = 0;
    // Borrowed from the app.
    GKDXBrain* brain = nullptr;
    DialogResponder previous;
    std::filesystem::path folder;
    // Expectations inside an action never run if the terminal does not show, and the test would
    // then pass without checking anything; tests look at this flag afterwards.
    bool played = false;
};

} // namespace

TEST_F(OXTerminalTest, CommandsRunSplitAtTheFirstBlankAndEnterPressesSendOnlyWhenItIsOn) {
    ASSERT_NE(AddHandheld("hh-a"), nullptr);
    // Results are set by command name alone, so "ls" gives this output whatever its arguments. The
    // three commands cover a success, a run that ends with code 3 after some output, and a command
    // that cannot be run at all.
    QuinIOStandIn_SetCommandResult("hh-a", "ls", "docs\n", 0);
    QuinIOStandIn_SetCommandResult("hh-a", "cat", "partial\n", 3);
    QuinIOStandIn_SetCommandRefusedToRun("hh-a", "rm", true);
    const std::string failed = WideToUTF8String(GetStringByKey(L"IDSX_OXEXECUTE_RETURNED_FALSE"));
    const std::string error3 = WideToUTF8String(ReplaceAllInString(
        GetStringByKey(L"IDSX_OXEXECUTE_CMD_ERROR"), GetStringByKey(L"IDSX_OXEXECUTE_CMD_ERROR_SUB"), L"3"));
    // The expected text comes from the same string resources as the dialog's, so a placeholder
    // left unreplaced could match on both sides; this makes sure the number really is in it.
    ASSERT_NE(error3.find("error 3."), std::string::npos);
    OnTerminal([&](LXOXTerminalDlg& dialog) {
        EXPECT_EQ(dialog.get_title(), "Handheld Terminal");
        for (int32_t id : {D::kIDCopyToComputer, D::kIDCopyToOmbrix, D::kIDSendCommand})
            EXPECT_FALSE(Sensitive(dialog, id)) << id;
        EXPECT_EQ(LabelText(dialog, D::kIDStatus), "");
        // Enter in a path with Send Command off runs nothing.
        ControlAs<Gtk::Entry>(dialog, D::kIDComputerPath)->activate();
        // A button's click follows its activation with a delay, so a check made at once would find
        // no command even if one were on its way.
        RunMainLoopFor(300);
        EXPECT_TRUE(QuinIOStandIn_CommandLines("hh-a").empty());

        Type(dialog, D::kIDCommand, "ls -l /");
        EXPECT_TRUE(Sensitive(dialog, D::kIDSendCommand));
        // An activated button clicks once its pressed look has shown.
        ControlAs<Gtk::Entry>(dialog, D::kIDOmbrixPath)->activate();
        RunMainLoopFor(300);
        const std::vector<SQuinIOStandInCommandLine> lines = QuinIOStandIn_CommandLines("hh-a");
        ASSERT_EQ(lines.size(), 1u);
        // "ls -l /" is cut at index 2: the command is "ls", and the arguments keep the blank they
        // start with.
        EXPECT_EQ(lines[0].command, "ls");
        EXPECT_EQ(lines[0].arguments, " -l /");
        EXPECT_TRUE(lines[0].searchPath);
        EXPECT_EQ(lines[0].timeoutMS, 10000);
        EXPECT_EQ(ViewText(dialog, D::kIDResult), "docs\n");
        Shoot("oxterminal_listing");

        // In "cat a\nb" the first blank is at index 3, so the line break travels inside the
        // arguments, and the error text follows the partial output. In " ls" the blank is at index
        // 0, which leaves the command empty.
        struct Case {
            const char* line;
            std::string result;
        } cases[] = {
            {"cat a\nb", "partial\n" + error3},
            {"rm /x", failed},
            {" ls", ""}, // an empty command runs nothing and clears the output
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.line);
            Type(dialog, D::kIDCommand, c.line);
            Click(dialog, D::kIDSendCommand);
            EXPECT_EQ(ViewText(dialog, D::kIDResult), c.result);
        }
        // The listing, "cat" and "rm": the refused command is recorded too, while the empty one
        // never reaches the unit. Entry 1 is therefore "cat".
        EXPECT_EQ(QuinIOStandIn_CommandLines("hh-a").size(), 3u);
        EXPECT_EQ(QuinIOStandIn_CommandLines("hh-a")[1].arguments, " a\nb");
        Type(dialog, D::kIDCommand, "");
        EXPECT_FALSE(Sensitive(dialog, D::kIDSendCommand));
    });
    EXPECT_TRUE(played);
}

TEST_F(OXTerminalTest, CopyButtonsFollowTheKindsOfBothPaths) {
    GKDXOmbrixSource* source = AddHandheld("hh-a");
    ASSERT_NE(source, nullptr);
    const std::string file = (folder / "notes.txt").string();
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the dialog looks at it.
    std::ofstream(file) << "notes";
    const std::string root = "/" + WideToUTF8String(GKDXOmbrixSource::GetAbstractRootName());
    // Copying to the computer needs an existing folder there and a file on the handheld; copying
    // to the handheld needs a file here and a folder there, with or without a final slash. Two
    // folders, two files, or a path that does not exist on either side turn both buttons off.
    struct Case {
        std::string computer;
        std::string handheld;
        bool toComputer;
        bool toHandheld;
    } cases[] = {
        {folder.string(), root + "/docs/run.ombx", true, false},
        {file, root + "/docs", false, true},
        {file, root + "/docs/", false, true},
        {folder.string(), root + "/docs", false, false},
        {file, root + "/docs/run.ombx", false, false},
        {(folder / "missing").string(), root + "/docs", false, false},
        {folder.string(), root + "/nothing", false, false},
        {"", "", false, false},
    };
    OnTerminal([&](LXOXTerminalDlg& dialog) {
        // The rows run in one dialog without clearing it, so each also checks that a button left
        // on by the row before goes off again.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.computer + " | " + c.handheld);
            Type(dialog, D::kIDComputerPath, c.computer);
            Type(dialog, D::kIDOmbrixPath, c.handheld);
            EXPECT_EQ(Sensitive(dialog, D::kIDCopyToComputer), c.toComputer);
            EXPECT_EQ(Sensitive(dialog, D::kIDCopyToOmbrix), c.toHandheld);
        }
    });
    EXPECT_TRUE(played);
}

TEST_F(OXTerminalTest, CopyToTheComputerAsksBeforeItReplacesAFile) {
    ASSERT_NE(AddHandheld("hh-a"), nullptr);
    const std::string root = "/" + WideToUTF8String(GKDXOmbrixSource::GetAbstractRootName());
    const std::filesystem::path target = folder / "run.ombx";
    // Reads the file anew at each call; a file that is not there gives an empty string.
    auto contents = [&target] {
        std::ifstream in(target);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    OnTerminal([&](LXOXTerminalDlg& dialog) {
        Type(dialog, D::kIDComputerPath, folder.string());
        Type(dialog, D::kIDOmbrixPath, root + "/docs/run.ombx");
        ASSERT_TRUE(Sensitive(dialog, D::kIDCopyToComputer));
        {
            StScriptMessageBoxes boxes;
            Click(dialog, D::kIDCopyToComputer);
            EXPECT_TRUE(boxes.Requests().empty()) << "a new file needs no question";
        }
        EXPECT_EQ(contents(), "run data");
        // A finished copy turns the button off, which is why the handheld path is typed again
        // before each later copy.
        EXPECT_FALSE(Sensitive(dialog, D::kIDCopyToComputer));
        EXPECT_EQ(LabelText(dialog, D::kIDStatus), "The file was copied.");
        Shoot("oxterminal_copied");

        // Text unlike the handheld's "run data", so that a kept file and a replaced one can be
        // told apart.
        std::ofstream(target) << "mine";
        // No has to come first: it leaves "mine" in place for the Yes round to replace.
        for (int answer : {0, 1}) { // No keeps the file, Yes replaces it
            SCOPED_TRACE(answer);
            Type(dialog, D::kIDOmbrixPath, root + "/docs/run.ombx");
            // GTK's response codes: -9 is No and -8 is Yes.
            StScriptMessageBoxes boxes({answer == 0 ? -9 : -8});
            Click(dialog, D::kIDCopyToComputer);
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_NE(boxes.Requests()[0].message.find(UTF8ToWideString(target.string())),
                      std::wstring::npos);
            EXPECT_EQ(contents(), answer == 0 ? "mine" : "run data");
        }

        // The unit names the file: a name after its last separator that is empty, "." or ".." is
        // refused, and nothing is written.
        for (const std::string name : {"odd\\", "odd\\.", "odd\\.."}) {
            SCOPED_TRACE(name);
            // The backslash is part of the file's name on the unit. What follows it is "", "." or
            // ".." in turn; the button still comes on for such a path, so the refusal happens at
            // the click.
            QuinIOStandIn_AddFile("hh-a", "/docs/" + name, "odd data");
            Type(dialog, D::kIDOmbrixPath, root + "/docs/" + name);
            ASSERT_TRUE(Sensitive(dialog, D::kIDCopyToComputer));
            StScriptMessageBoxes boxes;
            Click(dialog, D::kIDCopyToComputer);
            ASSERT_EQ(boxes.Requests().size(), 1u);
            // A plain message, not a question: there is no answer that would let the copy go
            // ahead.
            EXPECT_EQ(boxes.Requests()[0].kind, EMessageBoxKind::kMessage);
        }
        // The one entry is run.ombx from the copies above.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
        EXPECT_EQ(contents(), "run data");
    });
    EXPECT_TRUE(played);
}

TEST_F(OXTerminalTest, ABrowserCommandOpensTheFileTransferWindowInItsMode) {
    GKDXOmbrixSource* source = AddHandheld("hh-a");
    ASSERT_NE(source, nullptr);
    std::vector<int32_t> modes;
    std::vector<std::wstring> folders;
    // Stands in for the file-transfer window: it notes what the command passed in, changes the
    // folder and returns false, as a cancelled window would. Other dialogs still go to the shell's
    // responder.
    DialogResponder shell = SetDialogResponder([&](const std::string& name, std::any record) {
        if (name == "OSOmbrixFileTransportDialog") {
            auto* transport = std::any_cast<SOmbrixTransportRecord*>(record);
            modes.push_back(transport->m_mode);
            folders.push_back(transport->m_currentFolder);
            EXPECT_EQ(transport->m_source, source);
            transport->m_currentFolder = L"/Handheld/docs/";
            return false;
        }
        return RunShellDialog(name, record);
    });
    // The order of the codes gives the expected modes: "OXBO" 0, "OXBA" 1, "OXBD" 2 and "OXBI" 3.
    for (const char* code : {"OXBO", "OXBA", "OXBD", "OXBI"})
        menus->ActivateHandler(code);
    SetDialogResponder(shell);
    EXPECT_EQ(modes, (std::vector<int32_t>{0, 1, 2, 3}));
    ASSERT_EQ(folders.size(), 4u);
    // The first window starts at the handheld's root. The second starts where the first ended,
    // although that one was cancelled.
    EXPECT_EQ(folders[0], L"/" + GKDXOmbrixSource::GetAbstractRootName() + L"/");
    EXPECT_EQ(folders[1], L"/Handheld/docs/") << "the folder the window ended in is kept";
}

TEST_F(OXTerminalTest, AHandheldOpenedOnlyForTheFileTransferStaysWhileItsWindowShowsThenGoes) {
    // The device is connected but has no source, unlike one from AddHandheld, so the command has
    // to open a source itself and is the one to remove it afterwards.
    QuinIOStandIn_AddMeasuringDevice("hh-b", 1, nullptr);
    QuinIOStandIn_SetDevices(kQuinIODeviceTypeHandheld, {"hh-b"});
    // The id is kept rather than the pointer, which would dangle once the source is gone; 0 means
    // that no window was shown.
    uint32_t shownOn = 0;
    DialogResponder shell = SetDialogResponder([&](const std::string& name, std::any record) {
        if (name != "OSOmbrixFileTransportDialog")
            return RunShellDialog(name, record);
        auto* transport = std::any_cast<SOmbrixTransportRecord*>(record);
        // The automatic set-up that opening the handheld posted arrives while the window shows.
        DeliverAllPendingMessages();
        // Carries out any removal already asked for. If the source were marked before its window
        // closed, it would go here, under the open window.
        brain->DestroyMarkedSources();
        shownOn = transport->m_source->GetID();
        EXPECT_EQ(brain->GetSourceByID(shownOn, false), transport->m_source);
        return false;
    });
    menus->ActivateHandler("OXBO");
    SetDialogResponder(shell);
    EXPECT_NE(shownOn, 0u);
    EXPECT_EQ(brain->GetSourceByID(shownOn, false), nullptr);
}

TEST_F(OXTerminalTest, AHandheldOpenedOnlyForTheTerminalGoesAgain) {
    QuinIOStandIn_AddMeasuringDevice("hh-b", 1, nullptr);
    QuinIOStandIn_SetDevices(kQuinIODeviceTypeHandheld, {"hh-b"});
    uint32_t shownOn = 0;
    OnTerminal([&](LXOXTerminalDlg& dialog) {
        // The automatic set-up that opening the handheld posted arrives while the window shows.
        DeliverAllPendingMessages();
        shownOn = dialog.GetTerminalLogic().GetSource()->GetID();
        EXPECT_NE(brain->GetSourceByID(shownOn, false), nullptr);
        Shoot("oxterminal_open");
    });
    EXPECT_TRUE(played);
    EXPECT_NE(shownOn, 0u);
    EXPECT_EQ(brain->GetSourceByID(shownOn, false), nullptr);
    // Looks at all sources of the type, so a second one opened by the set-up message and left
    // behind would be found as well.
    EXPECT_TRUE(brain->GetLiveSourceIDs(kTypeSourceKDXOmbrix).empty());
}

TEST_F(OXTerminalTest, WithSeveralHandheldsTheUserPicksOneOrNone) {
    GKDXOmbrixSource* first = AddHandheld("hh-a");
    GKDXOmbrixSource* second = AddHandheld("hh-b");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The handhelds are open before the command here, so they outlast the terminal and the second
    // one's id can still be read at the end of each round.
    for (bool pick : {true, false}) {
        SCOPED_TRACE(pick);
        std::vector<std::wstring> offered;
        DialogResponder shell = SetDialogResponder([&](const std::string& name, std::any record) {
            if (name == "OSOXTerminalDialog" && !pick)
                ADD_FAILURE() << "a terminal after Cancel";
            if (name != "OSSelectNamesDialog")
                return RunShellDialog(name, record);
            auto* options = std::any_cast<SSelectNamesDlgOptions*>(record);
            offered = options->m_names;
            EXPECT_TRUE(options->m_bSingleChoice);
            // Index 1 is the second handheld. It is filled in for the cancelled round too, so that
            // round shows that the result false counts and not the choice left in the record.
            options->m_chosen = {1};
            return pick;
        });
        uint32_t shownOn = 0;
        if (pick)
            OnTerminal(
                [&](LXOXTerminalDlg& dialog) { shownOn = dialog.GetTerminalLogic().GetSource()->GetID(); });
        else // no window may show: nothing waits for one
            menus->ActivateHandler("OXTe");
        SetDialogResponder(shell);
        EXPECT_EQ(offered.size(), 2u);
        EXPECT_EQ(shownOn, pick ? second->GetID() : 0u);
    }
}

TEST_F(OXTerminalTest, OpenFromTheHandheldShowsTheFileTransferWindowTitledForOpening) {
    ASSERT_NE(AddHandheld("hh-a"), nullptr);
    std::string title;
    // Cancel ends the window, which lets the menu call below return. If the window never shows,
    // the title stays empty and the search for "Open" fails.
    WhenShown<LXOmbrixFileTransportDlg>([&title](LXOmbrixFileTransportDlg& dialog) {
        title = dialog.get_title();
        Shoot("oxbrowser_open");
        Click(dialog, LXDialog::kCancelButtonID);
    });
    menus->ActivateHandler("OXBO");
    EXPECT_NE(title.find("Open"), std::string::npos) << title;
}

TEST_F(OXTerminalTest, DeleteOnTheHandheldDeletesTheChosenFilesAndReportsEachItCannot) {
    ASSERT_NE(AddHandheld("hh-a"), nullptr);
    QuinIOStandIn_AddFile("hh-a", "/docs/old.ombx", "old");
    const std::wstring root = L"/" + GKDXOmbrixSource::GetAbstractRootName();
    DialogResponder shell = SetDialogResponder([&](const std::string& name, std::any record) {
        if (name != "OSOmbrixFileTransportDialog")
            return RunShellDialog(name, record);
        auto* transport = std::any_cast<SOmbrixTransportRecord*>(record);
        EXPECT_EQ(transport->m_mode, SOmbrixTransportRecord::kModeDelete);
        // A file that can be deleted stands last, after the missing one and the folder, so the
        // test shows that a failure does not stop the rest of the list.
        transport->m_deleteList = {root + L"/docs/run.ombx", root + L"/docs/gone.ombx", root + L"/docs",
                                   root + L"/docs/old.ombx"};
        return true;
    });
    StScriptMessageBoxes boxes;
    menus->ActivateHandler("OXBD");
    SetDialogResponder(shell);
    std::string contents;
    EXPECT_FALSE(QuinIOStandIn_GetFile("hh-a", "/docs/run.ombx", &contents, nullptr));
    EXPECT_FALSE(QuinIOStandIn_GetFile("hh-a", "/docs/old.ombx", &contents, nullptr));
    ASSERT_EQ(boxes.Requests().size(), 2u) << "a missing file and a folder are not deleted";
    // The reports come in the order of the list, so the missing file's is first and the folder's
    // second.
    EXPECT_NE(boxes.Requests()[0].message.find(L"gone.ombx"), std::wstring::npos);
}

TEST_F(OXTerminalTest, OpenImportAndSaveCarryTheFileBetweenTheHandheldAndTheDocument) {
    ASSERT_NE(AddHandheld("hh-a"), nullptr);
    const std::wstring root = L"/" + GKDXOmbrixSource::GetAbstractRootName();
    const std::filesystem::path local = folder / "copied.ombx";
    std::wstring presetName;
    // Plays the user's choice in each mode. For saving, the name the command proposes is noted
    // before it is overwritten with the target; for opening and importing, both the handheld file
    // and the local file to copy it to are filled in.
    DialogResponder shell = SetDialogResponder([&](const std::string& name, std::any record) {
        if (name != "OSOmbrixFileTransportDialog")
            return RunShellDialog(name, record);
        auto* transport = std::any_cast<SOmbrixTransportRecord*>(record);
        if (transport->m_mode == SOmbrixTransportRecord::kModeSaveAs) {
            presetName = transport->m_selectedPath;
            transport->m_selectedPath = root + L"/docs/saved.ombx";
        } else {
            transport->m_selectedPath = root + L"/docs/run.ombx";
            transport->m_localFile.SetPath(UTF8ToWideString(local.string()), 0);
        }
        return true;
    });
    StScriptMessageBoxes boxes; // the copied bytes are no document: importing and opening report it
    menus->ActivateHandler("OXBA");
    // The document has never been saved, so the proposed name is "Untitled." with the handheld's
    // file extension.
    EXPECT_EQ(presetName, L"Untitled." + GetStringByKey(L"IDSX_OMBRIX_FILE_EXTENSION"));
    std::string saved;
    ASSERT_TRUE(QuinIOStandIn_GetFile("hh-a", "/docs/saved.ombx", &saved, nullptr));
    // Opening a document replaces this one with its sources: last.
    for (const char* code : {"OXBI", "OXBO"}) {
        SCOPED_TRACE(code);
        // Without this the second round could pass by reading the copy that the first one made.
        std::filesystem::remove(local);
        app->GetDocument()->SetModified(false); // no save question first
        menus->ActivateHandler(code);
        std::ifstream in(local);
        // A copy that was never made reads as an empty string and fails here.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "run data");
    }
    SetDialogResponder(shell);
    EXPECT_FALSE(saved.empty());
}
