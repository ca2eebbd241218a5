#pragma once
// Help topics: every help request names a topic number, 0 to 155, and the table turns it into the
// name of an HTML page of the help folder. Row 28 holds the marker "HIDE-HELP-BUTTON" of dialogs that
// have no help page of their own; it is shown like any other row.

#include <cstdint>
#include <functional>
#include <string>

constexpr uint32_t kHelpTopicCount = 156;
constexpr uint32_t kHelpTopicHideButton = 28;

// The page name of a topic; null for a topic past the table.
const wchar_t* GetHelpTopicPage(uint32_t topic);

// Platform side (Source/Linux).
// The help folder followed by the topic's page, each ':' of the page made a '/'. A topic past the
// table is reported through the assertion and gives an empty path.
std::wstring OSGetHelpPagePath(uint32_t topic);
// Writes the path to standard output and hands it to the installed opener (the shell's web-browser
// launcher); nothing opens without one. A topic past the table is reported and nothing opens.
void OSDisplayHTMLHelpPage(uint32_t topic);
// The last topic OSDisplayHTMLHelpPage was asked for (0 before any).
uint32_t OSLastHelpTopic();
using HelpPageOpener = std::function<void(const std::wstring& path)>;
// Installs the opener and returns the previous one.
HelpPageOpener SetHelpPageOpener(HelpPageOpener opener);
