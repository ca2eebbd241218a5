// Showing help pages: the page path of a topic and the opener that shows it.
#include "core/GHelpTopics.h"

#include "core/GUtils.h"
#include "core/OSServices.h"

#include <cstdio>
#include <string>
#include <utility>

namespace {

uint32_t gLastHelpTopic = 0;

HelpPageOpener& Opener() {
    static HelpPageOpener opener;
    return opener;
}

bool CheckTopic(uint32_t topic) {
    return Assert(topic < kHelpTopicCount, "GHelp_Linux", "OSDisplayHTMLHelpPage", __LINE__,
                  L"Help topic " + std::to_wstring(topic) + L" is past the help-topic table");
}

} // namespace

std::wstring OSGetHelpPagePath(uint32_t topic) {
    if (!CheckTopic(topic))
        return std::wstring();
    std::wstring page = GetHelpTopicPage(topic);
    for (wchar_t& c : page)
        if (c == L':')
            c = L'/';
    return OSGetHelpFolder() + page;
}

void OSDisplayHTMLHelpPage(uint32_t topic) {
    gLastHelpTopic = topic;
    if (!CheckTopic(topic))
        return;
    const std::wstring path = OSGetHelpPagePath(topic);
    std::printf("sHelpFilePath: '%ls'\n", path.c_str());
    std::fflush(stdout);
    if (Opener())
        Opener()(path);
}

uint32_t OSLastHelpTopic() {
    return gLastHelpTopic;
}

HelpPageOpener SetHelpPageOpener(HelpPageOpener opener) {
    HelpPageOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}
