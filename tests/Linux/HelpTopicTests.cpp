/*
 * Checks the way from a help topic number to its page, its full path and its display. Several
 * topics may share a page, and a number past the table has none. The page opener is a process-wide
 * hook: the display test swaps in one that records paths and puts the earlier one back.
 */
#include "core/GHelpTopics.h"

#include "TestSupport.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(HelpTopics, PagesOfTopics) {
    EXPECT_EQ(std::wstring(GetHelpTopicPage(0)), L"HelpIntro.html");
    EXPECT_EQ(std::wstring(GetHelpTopicPage(155)), L"CurveFitting.html");
    EXPECT_EQ(std::wstring(GetHelpTopicPage(155)), std::wstring(GetHelpTopicPage(26)));
    for (uint32_t topic : {2u, 3u, 4u})
        EXPECT_EQ(std::wstring(GetHelpTopicPage(topic)), L"XY-OptionsTab.html") << topic;
    EXPECT_EQ(std::wstring(GetHelpTopicPage(19)), L"UserPreferences.html");
    EXPECT_EQ(GetHelpTopicPage(156), nullptr);
    EXPECT_EQ(OSGetHelpPagePath(0), OSGetHelpFolder() + L"HelpIntro.html");
    // 16 is the length of HIDE-HELP-BUTTON, so only the end of the path is compared.
    const std::wstring hidden = OSGetHelpPagePath(kHelpTopicHideButton);
    EXPECT_EQ(hidden.substr(hidden.size() - 16), L"HIDE-HELP-BUTTON");
}

TEST(HelpTopics, ShowingAPageAndATopicPastTheTable) {
    std::vector<std::wstring> opened;
    HelpPageOpener previous = SetHelpPageOpener([&](const std::wstring& path) { opened.push_back(path); });
    OSDisplayHTMLHelpPage(29);
    {
        StRecordAssertions assertions;
        OSDisplayHTMLHelpPage(156);
        EXPECT_EQ(OSGetHelpPagePath(400), L"");
        // One fault comes from showing topic 156 and one from asking for the path of topic 400;
        // neither reaches the opener.
        ASSERT_EQ(assertions.Count(), 2u);
        EXPECT_EQ(assertions.Failures()[0].sourceFile, "GHelp_Linux");
        EXPECT_EQ(assertions.Failures()[0].function, "OSDisplayHTMLHelpPage");
    }
    SetHelpPageOpener(previous);
    EXPECT_EQ(opened, (std::vector<std::wstring>{OSGetHelpFolder() + L"SortDataSet.html"}));
}
