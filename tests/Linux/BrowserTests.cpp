// Starting the web browser: the list's programs are tried in turn in a child process, each with the
// address as its one argument, and help topics open their pages that way. A stand-in browser script
// writes the arguments it was given.
#include "TestSupport.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A browser that writes its argument count and arguments, one a line, to its output file.
class StandInBrowser {
public:
    explicit StandInBrowser(const std::string& name) {
        const std::string folder = MakeTestFolder(name);
        fOutput = folder + "/arguments.txt";
        fPath = folder + "/browser";
        std::ofstream script(fPath);
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << fOutput << ".part\"\nmv \"" << fOutput
               << ".part\" \"" << fOutput << "\"\n";
        script.close();
        chmod(fPath.c_str(), 0700);
    }
    const std::string& Path() const { return fPath; }
    // The lines written, once the file appears (5 s at most); empty when it never does.
    std::vector<std::string> WaitForArguments(int milliseconds = 5000) const {
        for (int waited = 0; waited < milliseconds; waited += 20) {
            std::ifstream in(fOutput);
            if (in) {
                std::vector<std::string> lines;
                for (std::string line; std::getline(in, line);)
                    lines.push_back(line);
                return lines;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return {};
    }

private:
    std::string fPath;
    std::string fOutput;
};

} // namespace

TEST(Browser, TheListSplitsAtRunsOfSemicolonsAndKeepsBlanks) {
    const struct {
        const wchar_t* list;
        std::vector<std::string> names;
    } cases[] = {
        {L"", {}},
        {L";;;", {}},
        {L"firefox", {"firefox"}},
        {L"a;;b;", {"a", "b"}},
        {L";a b ; c", {"a b ", " c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitBrowserList(c.list), c.names) << std::string(c.list, c.list + wcslen(c.list));
}

TEST(Browser, TheFirstProgramThatStartsGetsTheAddressAsItsOnlyArgument) {
    StandInBrowser browser("browser-first");
    // A missing program and a name with an option in it cannot start; the stand-in is tried next.
    StReplaceKeyText list(L"IDSX_LINUX_BROWSERS",
                          L"dp-no-such-browser;;dp-no-such-browser --new-window;" + Wide(browser.Path()));
    const std::wstring address = L"file:///tmp/a page; $(touch x) 'quoted'.html";
    EXPECT_GT(OSOpenURL(address), 0);
    EXPECT_EQ(browser.WaitForArguments(),
              (std::vector<std::string>{"1", "file:///tmp/a page; $(touch x) 'quoted'.html"}));
}

TEST(Browser, AnAddressLikeAnOptionIsRefusedAndNoBrowserFoundGivesAMessage) {
    StandInBrowser browser("browser-refused");
    {
        StReplaceKeyText list(L"IDSX_LINUX_BROWSERS", Wide(browser.Path()));
        TraceCapture trace;
        EXPECT_EQ(OSOpenURL(L"--remote-debugging-port=1"), 0);
        EXPECT_NE(trace.Text().find(L"starts with '-'"), std::wstring::npos);
        EXPECT_TRUE(browser.WaitForArguments(300).empty());
    }
    // No program of the list is installed: an empty list, names found nowhere on PATH (the PATH of
    // a machine without a browser), a path that is no program. The user reads why no page came.
    const std::string emptyFolder = MakeTestFolder("browser-none-on-path");
    const char* path = std::getenv("PATH");
    const std::string savedPath = path != nullptr ? path : "";
    setenv("PATH", emptyFolder.c_str(), 1);
    for (const wchar_t* list : {L"", L"x-www-browser;xdg-open;firefox;chromium", L"/dev/null"}) {
        SCOPED_TRACE(std::string(list, list + wcslen(list)));
        StReplaceKeyText browsers(L"IDSX_LINUX_BROWSERS", list);
        StScriptMessageBoxes boxes;
        EXPECT_EQ(OSOpenURL(L"http://example.invalid/"), 0);
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_NO_WEB_BROWSER"));
        EXPECT_NE(boxes.Requests()[0].message.find(L"no web browser"), std::wstring::npos);
    }
    setenv("PATH", savedPath.c_str(), 1);
}

TEST(Browser, AHelpPageNoBrowserCanShowIsNamedByItsPath) {
    // Found but not startable (a folder passes the look for an executable file, and no exec takes
    // it), and not found at all: either way the message names the page, to be opened by hand.
    const std::string folder = MakeTestFolder("browser-not-startable");
    HelpPageOpener previous = SetHelpPageOpener([](const std::wstring& path) { OSOpenURL(path); });
    for (const std::wstring& list : {Wide(folder), std::wstring(L"dp-no-such-browser")}) {
        StReplaceKeyText browsers(L"IDSX_LINUX_BROWSERS", list);
        StScriptMessageBoxes boxes;
        OSDisplayHTMLHelpPage(16);
        ASSERT_EQ(boxes.Requests().size(), 1u) << WideToUTF8String(list);
        const std::wstring& message = boxes.Requests()[0].message;
        EXPECT_NE(message.find(OSGetHelpPagePath(16)), std::wstring::npos) << WideToUTF8String(message);
        EXPECT_EQ(message.find(L"^0"), std::wstring::npos);
        EXPECT_NE(message.find(L"no web browser could be started"), std::wstring::npos);
    }
    SetHelpPageOpener(previous);
}

TEST(Browser, HelpTopicsOpenTheirPagesInTheBrowser) {
    StandInBrowser browser("browser-help");
    StReplaceKeyText list(L"IDSX_LINUX_BROWSERS", Wide(browser.Path()));
    HelpPageOpener previous = SetHelpPageOpener([](const std::wstring& path) { OSOpenURL(path); });
    {
        StRecordAssertions assertions;
        OSDisplayHTMLHelpPage(156);
        EXPECT_EQ(assertions.Count(), 1u);
    }
    EXPECT_TRUE(browser.WaitForArguments(300).empty()) << "topic 156 opens nothing";
    OSDisplayHTMLHelpPage(0);
    SetHelpPageOpener(previous);
    const std::vector<std::string> arguments = browser.WaitForArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(Wide(arguments[1]), OSGetHelpFolder() + L"HelpIntro.html");
}
