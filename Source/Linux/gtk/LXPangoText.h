#pragma once
// Styled text on Pango: style runs as layout attributes, and the system's font families.

#include "core/GFontSpec.h"
#include "core/GStyledText.h"

#include <pango/pango.h>

#include <string>
#include <vector>

// The family list a run asks Pango for: the font name, then the generic family of its kind (",Sans"
// for 0 and 3, ",Monospace" for 1, ",Serif" for 2), so that an uninstalled name falls back.
std::string StyledTextFamily(const GFontSpec& font);
// Sets the layout's text and one set of attributes per run (family, size, weight, slant, underline,
// strike-through, colour), with word-or-character wrapping. Runs are kept inside the text.
// Each run's size is multiplied by its entry of sizeCorrections, when it has one.
void ApplyStyleRunsToLayout(PangoLayout* layout, const GStyledText& text,
                            const std::vector<double>& sizeCorrections = {});
// The text in UTF-8 as cairo and Pango are given it. Cairo refuses a noncharacter (U+FDD0 to U+FDEF
// and the last two codes of every plane) with an error that stays on the context and loses every
// later drawing on it: each one becomes U+FFFD, character for character.
std::string CairoTextUTF8(const std::wstring& text);
// The byte offset in the text's CairoTextUTF8 form of each character position, and of its end.
std::vector<int> Utf8Offsets(const std::wstring& text);

// The installed font families, sorted: from the main window's Pango context (before it exists, from
// Pango's cairo font map), asked once; an empty answer is asked again at the next call.
std::vector<std::wstring> GetSystemFontFamilies();
// Hands them to the font code once (SetSystemFontFamilies); an empty list leaves every name
// available.
void InstallSystemFontFamilies();
