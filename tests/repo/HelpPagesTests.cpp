// Checks over the help pages: every page of the help-topic table is in the help folder, the pages'
// links and pictures resolve, each page has its sections, and every name a page marks as the
// program's own (<span class="ui">) is a text the program shows.
#include "SourceTree.h"
#include "TestSupport.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kHelpFolder = "/Source/Linux/Support/help/";
// The limit is 102400 bytes, and a picture of exactly that size still passes.
constexpr uintmax_t kLargestPicture = 100 * 1024;

// The windows that calculate: their pages show a worked example.
const char* const kPagesWithAnExample[] = {
    "CurveFit.html",
    "CurveFitOptions.html",
    "CurveFitting.html",
    "CustomCurveFit.html",
    "LinearFitOptions.html",
    "IntegralOptions.html",
    "StatisticsOptions.html",
    "InterpolationCalculator.html",
    "FFTGraph.html",
    "BinAndCountsOptsTab.html",
    "ColumnDefinitionTab.html",
    "ColumnDefTab.html",
    "DefineFunction.html",
    "Calibrate.html",
    "EquationOptions.html",
    "DataCollection.html",
    "TimeBasedMode.html",
};

std::string HelpFolder() {
    return SourceDir() + kHelpFolder;
}

// The table's page of a topic as a path inside the help folder.
std::string TablePage(uint32_t topic) {
    // The table separates a folder from its page with a colon; with a slash instead, the result
    // can be compared with the relative paths of HelpPages: "a:b.html" becomes "a/b.html".
    std::string page = WideToUTF8String(GetHelpTopicPage(topic));
    for (char& c : page)
        if (c == ':')
            c = '/';
    return page;
}

// Topics that share a page fall together in the set. The hide-button topic is left out, so no page
// is demanded for it.
std::set<std::string> TablePages() {
    std::set<std::string> pages;
    for (uint32_t topic = 0; topic < kHelpTopicCount; ++topic)
        if (topic != kHelpTopicHideButton)
            pages.insert(TablePage(topic));
    return pages;
}

// What a name looks like once its mnemonic marker, a closing ellipsis or colon and runs of blanks
// are set aside: "_Open..." and "Open" are one name.
std::wstring NameForm(std::wstring text) {
    // The markers are dropped wherever they stand, so "Cut & Paste" loses its sign too. Names from
    // the pages and from the resources both pass through here, so they still match.
    std::wstring out;
    for (wchar_t c : text)
        if (c != L'_' && c != L'&')
            out += c;
    // Each ending is tried once in this order, so "Name:..." loses both. The size test comes first
    // because the unsigned subtraction would wrap for a text shorter than the ending.
    for (const std::wstring& tail : {std::wstring(L"..."), std::wstring(L"\u2026"), std::wstring(L":")})
        if (out.size() >= tail.size() && out.compare(out.size() - tail.size(), tail.size(), tail) == 0)
            out.erase(out.size() - tail.size());
    // In "  two\n lines " the leading blanks are dropped because squeezed is still empty, the line
    // break turns into a space, the blank after it is dropped as a repeat, and the loop below
    // removes the last one, which leaves "two lines".
    std::wstring squeezed;
    for (wchar_t c : out) {
        const bool blank = c == L' ' || c == L'\n' || c == L'\t' || c == L'\u00a0';
        if (blank && (squeezed.empty() || squeezed.back() == L' '))
            continue;
        squeezed += blank ? L' ' : c;
    }
    while (!squeezed.empty() && squeezed.back() == L' ')
        squeezed.pop_back();
    return squeezed;
}

// Every text of the resource files the program reads, read by the program's own reader.
std::set<std::wstring> ResourceNames() {
    std::set<std::wstring> names;
    for (const char* folder : {"/Source/Support/en-US", "/Source/Linux/Support/Languages/en-US"}) {
        for (const auto& entry : fs::directory_iterator(SourceDir() + folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".txt")
                continue;
            // The string table is shared by the whole program. Clearing it before each file lets
            // the visit see that file's texts alone, and clearing it at the end leaves no texts
            // behind for other tests.
            ClearStringTable();
            EXPECT_TRUE(ReadStringsFromFile(UTF8ToWideString(entry.path().string()))) << entry.path();
            VisitStringTable([&](const std::wstring&, const std::wstring& text) {
                std::wstring shown = text;
                ReplaceCharacterEscapesWithCharacters(shown);
                names.insert(NameForm(shown));
                return true;
            });
        }
    }
    ClearStringTable();
    return names;
}

// The text of an element's content: tags dropped, the entities the pages use read.
std::wstring ElementText(const std::string& html) {
    // Tags go before the entities are read; otherwise an escaped angle bracket would turn into a
    // real one and be taken for the start of a tag.
    std::string text = std::regex_replace(html, std::regex("<[^>]*>"), "");
    // The ampersand entity comes last. Read first, it could turn an escaped entity name into a
    // live one, and a later step would replace that too. Entities that are not in the list stay as
    // written.
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"},        {"&gt;", ">"},          {"&quot;", "\""},    {"&#39;", "'"},
        {"&nbsp;", "\u00a0"}, {"&hellip;", "\u2026"}, {"&deg;", "\u00b0"}, {"&amp;", "&"},
    };
    for (const auto& [entity, character] : kEntities)
        text = ReplaceAllNarrow(text, entity, character);
    return UTF8ToWideString(text);
}

struct SHelpPage {
    std::string name;
    std::string html;
};

std::vector<SHelpPage> HelpPages() {
    std::vector<SHelpPage> pages;
    for (const auto& entry : fs::recursive_directory_iterator(HelpFolder()))
        if (entry.is_regular_file() && entry.path().extension() == ".html")
            pages.push_back({fs::relative(entry.path(), HelpFolder()).string(), ReadWhole(entry.path())});
    return pages;
}

// The local files a page names (links and pictures), without their #fragment; outside addresses apart.
void PageReferences(const std::string& html, std::vector<std::string>& local,
                    std::vector<std::string>& outside) {
    // Finds attribute values in double quotes, whatever the element, so the stylesheet link is
    // collected along with the pages and pictures.
    static const std::regex kReference(R"re((?:href|src)\s*=\s*"([^"]*)")re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), kReference); it != std::sregex_iterator();
         ++it) {
        std::string target = (*it)[1].str();
        // Without a # the search gives npos and substr keeps the whole target. "#errors" becomes
        // empty and is skipped, as it stays on the same page.
        target = target.substr(0, target.find('#'));
        if (target.empty())
            continue;
        if (std::regex_search(target, std::regex("^([a-zA-Z][a-zA-Z0-9+.-]*:|//)")))
            outside.push_back(target);
        else
            local.push_back(target);
    }
}

} // namespace

TEST(HelpPages, EveryPageOfTheTableIsInTheHelpFolderAndTheContentsLinkEachOne) {
    const std::vector<SHelpPage> pages = HelpPages();
    std::set<std::string> present;
    for (const SHelpPage& page : pages)
        present.insert(page.name);
    std::vector<std::string> contentsLinks, outside;
    // The links of HelpIntro.html are relative to the help folder, where it lies itself, so they
    // can be compared with the table's paths as they stand.
    for (const SHelpPage& page : pages)
        if (page.name == "HelpIntro.html")
            PageReferences(page.html, contentsLinks, outside);
    const std::set<std::string> linked(contentsLinks.begin(), contentsLinks.end());
    for (const std::string& page : TablePages()) {
        EXPECT_TRUE(present.count(page)) << "no help page " << page;
        if (page != "HelpIntro.html")
            EXPECT_TRUE(linked.count(page)) << "the contents do not link " << page;
    }
    // A page nobody opens is a page nobody reads.
    const std::set<std::string> table = TablePages();
    for (const std::string& page : present)
        EXPECT_TRUE(table.count(page)) << page << " is in no row of the help-topic table";
}

TEST(HelpPages, LinksAndPicturesResolveInsideTheHelpFolderAndNothingComesFromOutside) {
    for (const SHelpPage& page : HelpPages()) {
        SCOPED_TRACE(page.name);
        std::vector<std::string> local, outside;
        PageReferences(page.html, local, outside);
        EXPECT_TRUE(outside.empty()) << "fetches " << (outside.empty() ? "" : outside.front());
        const fs::path folder = fs::path(HelpFolder()) / fs::path(page.name).parent_path();
        for (const std::string& target : local) {
            // weakly_canonical resolves the .. steps and also accepts a path that does not exist,
            // so a broken link is reported by the check below instead of throwing. The search at
            // position 0 then tests for a prefix, with both paths in the same form.
            const fs::path file = fs::weakly_canonical(folder / target);
            EXPECT_TRUE(fs::is_regular_file(file)) << "does not resolve: " << target;
            EXPECT_EQ(file.string().rfind(fs::weakly_canonical(HelpFolder()).string(), 0), 0u)
                << "leaves the help folder: " << target;
        }
        EXPECT_EQ(page.html.find("<script"), std::string::npos) << "holds a script";
        EXPECT_NE(page.html.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_NE(page.html.find("href=\"help.css\""), std::string::npos) << "misses the stylesheet";
    }
    for (const auto& entry : fs::recursive_directory_iterator(HelpFolder()))
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            EXPECT_LE(entry.file_size(), kLargestPicture) << entry.path().filename();
}

TEST(HelpPages, EveryPageHasItsSections) {
    std::set<std::string> withExample(std::begin(kPagesWithAnExample), std::end(kPagesWithAnExample));
    for (const SHelpPage& page : HelpPages()) {
        SCOPED_TRACE(page.name);
        std::smatch body;
        if (!std::regex_search(page.html, body, std::regex(R"re(<body class="(window|topic)">)re"))) {
            ADD_FAILURE() << "a page is a window's or a topic's";
            continue;
        }
        std::vector<std::string> sections = {"purpose", "controls", "errors"};
        // A window's page needs four sections and a topic's three; the pages listed at the top
        // need an example besides.
        if (body[1] == "window")
            sections.push_back("buttons");
        if (withExample.count(page.name))
            sections.push_back("example");
        for (const std::string& id : sections) {
            // Read by hand: a section is too long for the standard library's recursive regex matcher.
            const size_t open = page.html.find("<section id=\"" + id + "\">");
            // If the section is missing, open is npos and this search gives npos too. The text
            // ends at the first closing tag, so the check expects sections that hold no other
            // section.
            const size_t close = page.html.find("</section>", open);
            if (open == std::string::npos || close == std::string::npos) {
                ADD_FAILURE() << "no section " << id;
                continue;
            }
            const std::string section = page.html.substr(open, close - open);
            const size_t heading = section.find("<h2>");
            const size_t headingEnd = section.find("</h2>");
            // 4 is the length of the opening h2 tag, so the heading must have at least one
            // character. Nothing but blanks and line breaks may stand between the section's own
            // tag and the heading.
            EXPECT_TRUE(heading != std::string::npos && headingEnd > heading + 4 &&
                        section.find_first_not_of(" \n", section.find('>') + 1) == heading)
                << "section " << id << " does not start with its heading";
            // A missing end tag passes the comparison above, because npos is the largest value; it
            // is caught here, before npos + 5 could wrap round to 4. What follows the heading is
            // reduced to its plain text, so a section of nothing but tags and blanks counts as
            // empty.
            EXPECT_FALSE(headingEnd == std::string::npos ||
                         NameForm(ElementText(section.substr(headingEnd + 5))).empty())
                << "section " << id << " is empty";
        }
        EXPECT_TRUE(std::regex_search(page.html, std::regex("<title>[^<]+</title>")));
        EXPECT_TRUE(std::regex_search(page.html, std::regex("<h1>[^<]+</h1>")));
    }
}

TEST(HelpPages, TheNamesAPageMarksAreTextsTheProgramShows) {
    const std::set<std::wstring> names = ResourceNames();
    // With no resource texts every marked name would be reported, so the test stops here and names
    // the real cause.
    ASSERT_TRUE(names.count(L"OK") && names.count(L"Cancel")) << "the resource texts were not read";
    // [\s\S] also matches line breaks, which a dot does not, and the lazy repeat stops at the
    // first closing tag.
    static const std::regex kName(R"re(<span class="ui">([\s\S]*?)</span>)re");
    size_t marked = 0;
    for (const SHelpPage& page : HelpPages()) {
        for (auto it = std::sregex_iterator(page.html.begin(), page.html.end(), kName);
             it != std::sregex_iterator(); ++it, ++marked) {
            const std::wstring name = NameForm(ElementText((*it)[1].str()));
            EXPECT_TRUE(names.count(name))
                << page.name << ": \"" << WideToUTF8String(name) << "\" is no text of the program";
        }
    }
    // Guards against a pattern that matches nothing: the loop would then run no check and the test
    // would pass.
    EXPECT_GT(marked, 1000u) << "the pages name the program's menus, buttons and controls";
}

TEST(HelpPages, TheNameFormSetsAsideMnemonicsEllipsesAndBlanks) {
    const struct {
        const wchar_t* shown;
        const wchar_t* form;
    } cases[] = {
        {L"_Open...", L"Open"},    {L"Curve Fit\u2026", L"Curve Fit"}, {L"Title:", L"Title"},
        {L"Save &As", L"Save As"}, {L"  two\n lines ", L"two lines"},  {L"x = mx+b", L"x = mx+b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameForm(c.shown), c.form) << WideToUTF8String(c.shown);
}
