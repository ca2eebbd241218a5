/*
 * Keeps a text and the runs that style it, given as positions in m_text. SetText lays one run over
 * the whole text; runs read from a document then go through ProcessTag to AddReadRun, which
 * replaces what they overlap at the back. The text must be set before its runs are read, because
 * their ends are cut to its length.
 */
#include "core/GStyledText.h"

#include "core/GFileIO.h"
#include "core/GFontSpec.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

#include <algorithm>
#include <utility>

void GStyledText::SetText(std::wstring text, const GFontSpec& font) {
    m_text = std::move(text);
    GFontSpec runFont(font);
    if (runFont.m_name.empty())
        runFont.SetFontName(GFontSpec().m_name); // the default style's font
    m_runs.clear();
    // An empty text still gets a run, [0, 0), which keeps its font.
    m_runs.emplace_back(0, static_cast<uint32_t>(m_text.size()), runFont);
}

void GStyledText::ExtendLastRun() {
    if (!m_runs.empty() && m_runs.back().m_end < m_text.size())
        m_runs.back().m_end = static_cast<uint32_t>(m_text.size());
}

int32_t GStyledText::FindRunIndex(uint32_t position) {
    if (m_runs.empty())
        return -1;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        if (m_runs[i].m_start <= position && position < m_runs[i].m_end)
            return static_cast<int32_t>(i);
    }
    // No run contains the position, as with a single run [0, 5) and position 5: the last run
    // answers, its end set to the position.
    m_runs.back().m_end = position;
    return static_cast<int32_t>(m_runs.size() - 1);
}

void GStyledText::WriteStyleRuns(std::wostream& stream) {
    StMarkupWriter writer(stream);
    for (const GStyleRun& run : m_runs) {
        run.AppendElements(writer.Text());
        writer.HandIfFull();
    }
}

bool GStyledText::ProcessTag(GFileIO& reader, int32_t tag) {
    if (tag != kTagStyleRun)
        return false;
    GStyleRun run;
    run.ReadFromFile(reader);
    AddReadRun(std::move(run));
    return true;
}

void GStyledText::AddReadRun(GStyleRun run) {
    // The runs end in ascending order (SetText and this function leave them so), so the runs to drop
    // lie at the back.
    while (!m_runs.empty() && m_runs.back().m_end > run.m_start)
        m_runs.pop_back();
    const uint32_t length = static_cast<uint32_t>(m_text.size());
    if (run.m_end > length) {
        Trace(L"Fixing a style run overrun -- style run end (" + UnsignedLongToString(run.m_end) +
                  L") beyond length of text (" + UnsignedLongToString(length) + L").",
              "GStyledText", "ProcessTag", __LINE__);
        run.m_end = length;
    }
    // In a text of 10 characters a run [8, 12) was cut to [8, 10) and is kept; [10, 12) became
    // empty and is dropped.
    if (run.m_end > run.m_start)
        m_runs.push_back(std::move(run));
}

bool GStyledText::operator==(const GStyledText& other) const {
    return m_text == other.m_text && m_runs == other.m_runs;
}
