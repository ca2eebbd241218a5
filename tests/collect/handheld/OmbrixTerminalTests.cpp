// The handheld unit's command lines on the stand-in, and the terminal command: the choice, the
// dialog and the removal of a source opened only for it.
#include "OmbrixTestSupport.h"

#include "collect/handheld/OSOXTerminalDialog.h"
#include "devices/standin/QuinIO_Commands.h"

#include <any>

namespace {

// The tests run command lines on the one source that the base fixture opens on "hh-a", so results
// are scripted, and the lines sent are read back, under that device name.
class OmbrixCommands : public OmbrixSourceFixture {
protected:
    // The unchecked cast holds because AddSource makes a GKDXOmbrixSource unless a mini is asked
    // for, and the base fixture does not ask for one.
    GKDXOmbrixSource* Handheld() const { return static_cast<GKDXOmbrixSource*>(fSource); }
    // Runs the command line as the terminal does; false when the unit did not run it.
    bool Run(const std::wstring& command, const std::wstring& arguments, int32_t* code,
             std::wstring* output) {
        // The false leaves trouble unreported. The true and the 10000 reach the device as the
        // search-path flag and the timeout in ms, which the first test reads back.
        return Handheld()->OXExecute(command, arguments, code, output, false, true, 10000);
    }
};

} // namespace

TEST_F(OmbrixCommands, TheUnitRunsTheLineAndAnswersItsOutputAndExitCode) {
    QuinIOStandIn_SetCommandResult("hh-a", "ls", "a.ombx\nb.ombx\n", 0);
    QuinIOStandIn_SetCommandResult("hh-a", "cat", "no such file\n", 3);
    // 0xC3 opens a two-byte sequence but 0x28 cannot continue it, so 0xC3 alone becomes U+FFFD and
    // the "(" survives. 0xFF is never valid in UTF-8 and becomes a second U+FFFD.
    QuinIOStandIn_SetCommandResult("hh-a", "bad", std::string("ok \xC3\x28 \xFF end"), 0);
    struct Case {
        const char* what;
        std::wstring command;
        std::wstring arguments;
        bool runs;
        int32_t code;
        std::wstring output;
    } cases[] = {
        {"listing", L"ls", L" -l /", true, 0, L"a.ombx\nb.ombx\n"},
        {"exit code kept", L"cat", L" x", true, 3, L"no such file\n"},
        {"invalid UTF-8", L"bad", L"", true, 0, L"ok \uFFFD( \uFFFD end"},
        {"unknown command", L"nothere", L"", true, kQuinIOStandInCommandNotFound, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No case expects -99 or "stale", so both must be overwritten, even for the unknown
        // command, whose output has to come back empty.
        int32_t code = -99;
        std::wstring output = L"stale";
        EXPECT_EQ(Run(c.command, c.arguments, &code, &output), c.runs);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(output, c.output);
    }
    const std::vector<SQuinIOStandInCommandLine> lines = QuinIOStandIn_CommandLines("hh-a");
    // The unknown command is recorded too: it reached the unit and counts as run, and only its
    // exit code tells that it was not found.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].command, "ls");
    EXPECT_EQ(lines[0].arguments, " -l /");
    EXPECT_TRUE(lines[0].searchPath);
    EXPECT_EQ(lines[0].timeoutMS, 10000);
}

TEST_F(OmbrixCommands, AUnitThatDoesNotRunTheLineAnswersFalseAndTroubleIsReportedOnlyWhenAsked) {
    QuinIOStandIn_SetCommandRefusedToRun("hh-a", "rm", true);
    QuinIOStandIn_SetCommandSilent("hh-a", "hang", true);
    int32_t code = 0;
    std::wstring output;
    EXPECT_FALSE(Run(L"rm", L" /x", &code, &output));
    EXPECT_TRUE(output.empty());
    EXPECT_FALSE(Run(L"hang", L"", &code, &output));
    EXPECT_TRUE(fSource->IsDeviceOpen()); // not reported: the terminal stays on the unit
    // An unscripted command still counts as run in the test above, so the false here comes from
    // the null exit code pointer.
    EXPECT_FALSE(Handheld()->OXExecute(L"ls", L"", nullptr, &output, false, true, 10000));
}

TEST_F(OmbrixCommands, OutputIsBoundedWhateverLengthTheUnitReports) {
    const int32_t cap = GKDXOmbrixSource::kMaxCommandOutputBytes;
    // 100 bytes more than the cap. Each byte is plain ASCII and becomes one wide character, so the
    // output's length can be compared with a limit in bytes. Cutting the output off is no failure:
    // Run still answers true.
    QuinIOStandIn_SetCommandResult("hh-a", "dump", std::string(static_cast<size_t>(cap) + 100, 'x'), 0);
    int32_t code = -1;
    std::wstring output;
    ASSERT_TRUE(Run(L"dump", L"", &code, &output));
    EXPECT_EQ(output.size(), static_cast<size_t>(cap));
}

namespace {

// The terminal command with a scripted choice: the source the chooser gives (marked as opened only
// for it when asked) and the terminals shown.
class OmbrixTerminalCommand : public OmbrixSourceFixture {
protected:
    void SetUp() override {
        OmbrixSourceFixture::SetUp();
        // Setting a chooser hands back the one before it. The null also leaves the fixture without
        // a chooser until Choose is called, which the last test relies on.
        fPrevious = SetOmbrixChooser(nullptr);
    }
    void TearDown() override {
        // The chooser set by Choose captures this fixture, so it must be replaced before the
        // fixture goes.
        SetOmbrixChooser(fPrevious);
        OmbrixSourceFixture::TearDown();
    }
    void Choose(GKDXOmbrixBaseSource* source, bool openedForIt) {
        // The source and the mark are captured by value, so each case has to call Choose again.
        // SetMarkedForDestroy is also called with false, which leaves an open handheld unmarked.
        SetOmbrixChooser([this, source, openedForIt](const std::wstring& title, const std::wstring&,
                                                     bool handhelds, bool minis) {
            fTitles.push_back(title);
            EXPECT_TRUE(handhelds);
            EXPECT_FALSE(minis);
            if (source != nullptr)
                source->SetMarkedForDestroy(openedForIt);
            return source;
        });
    }
    int32_t RunCommand() { return fBrain.Message(GKDXOmbrixSource::kMsgAppOXTerminal, nullptr); }

    OmbrixChooser fPrevious;
    std::vector<std::wstring> fTitles;
};

} // namespace

TEST_F(OmbrixTerminalCommand, TheChosenHandheldGetsItsTerminalAndASourceOpenedForItGoesAgain) {
    struct Case {
        const char* what;
        bool choose;
        bool openedForIt;
        size_t terminals;
        bool sourceStays;
    } cases[] = {
        {"nothing chosen", false, false, 0, true},
        {"an open handheld", true, false, 1, true},
        {"opened for the terminal", true, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (fSource == nullptr)
            fSource = AddSource("hh-a");
        ASSERT_NE(fSource, nullptr);
        // The id is taken now because the source may be gone after the command, and its pointer
        // must not be followed then.
        const uint32_t id = fSource->GetID();
        Choose(c.choose ? fSource : nullptr, c.openedForIt);
        std::vector<GKDXOmbrixSource*> shown;
        StScriptDialogs dialogs([&](const std::string& name, std::any record) {
            if (name != "OSOXTerminalDialog")
                return false;
            // any_cast needs the exact pointer type: a record holding a GKDXOmbrixBaseSource*
            // would throw.
            shown.push_back(std::any_cast<GKDXOmbrixSource*>(record));
            // The automatic set-up that the window's message loop may deliver destroys marked sources,
            // but not the one the terminal works on.
            fBrain.DestroyMarkedSources();
            EXPECT_NE(fBrain.GetSourceByID(id, false), nullptr) << "destroyed under the terminal";
            return false;
        });
        EXPECT_EQ(RunCommand(), 1);
        ASSERT_EQ(shown.size(), c.terminals);
        if (!shown.empty())
            EXPECT_EQ(shown.front(), fSource);
        EXPECT_EQ(fBrain.GetSourceByID(id, false) != nullptr, c.sourceStays);
        if (!c.sourceStays)
            fSource = nullptr;
    }
    // The chooser was asked once in each case, also in the one where it gave nothing.
    ASSERT_EQ(fTitles.size(), 3u);
    EXPECT_EQ(fTitles.front(), GetStringByKey(L"IDSX_OX_CHOOSE_TITLE"));
}

TEST_F(OmbrixTerminalCommand, WithoutAChoiceInstalledNothingIsShown) {
    StScriptDialogs dialogs;
    // The command counts as handled, with 1, whether or not a terminal was shown.
    EXPECT_EQ(RunCommand(), 1);
    EXPECT_TRUE(dialogs.Names().empty());
}
