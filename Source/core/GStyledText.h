#pragma once
// A text with style runs: consecutive stretches of character positions, each in its own font. Text
// objects keep their content in one, the text-edit control rebuilds one from its buffer and the text
// drawing lays one out line by line.

#include "core/GStyleRun.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class GFileIO;

class GStyledText {
public:
    GStyledText() = default;
    GStyledText(const GStyledText& other) = default;
    GStyledText& operator=(const GStyledText& other) = default;
    virtual ~GStyledText() = default;

    // The text, as one run in the font; a font without a name takes the default text style's.
    void SetText(std::wstring text, const GFontSpec& font);
    // Stretches the last run to the end of the text when it ends before it.
    void ExtendLastRun();
    // The index of the first run holding the position. A position no run holds (past the last run, or
    // in a gap) moves the last run's end to it and gives the last index; -1 when there are no runs.
    int32_t FindRunIndex(uint32_t position);

    // Every run's element, in order.
    void WriteStyleRuns(std::wostream& stream);
    // Reads one "StyleRun" element into the runs, keeping the runs inside the text (the text must be
    // set first). False for any other tag.
    bool ProcessTag(GFileIO& reader, int32_t tag);
    // A run read from a document: it replaces every run that reaches past its start and is cut to the
    // text; an empty or reversed run is dropped. The runs must end in ascending order, as SetText and
    // this function leave them.
    void AddReadRun(GStyleRun run);

    // Equal texts and equal runs, in order.
    bool operator==(const GStyledText& other) const;
    bool operator!=(const GStyledText& other) const { return !(*this == other); }

    std::wstring m_text;
    std::vector<GStyleRun> m_runs;
};
