// Style runs as the text tags of a GTK text buffer, and back.
#include "Linux/gtk/LXTextBufferStyles.h"

#include "core/GTextUtils_Convert.h"

#include <gtkmm/texttagtable.h>

#include <vector>

namespace {

// The family with the fallback of the font's family kind, as the text drawing names it.
Glib::ustring FamilyOf(const GFontSpec& font) {
    // Pango tries a comma-separated family list in order, so a font "Foo" of kind 2 becomes
    // "Foo,Serif" and still gets a serif face when Foo is not installed. A kind outside 0 to 3
    // adds no fallback.
    std::string family = WideToUTF8String(font.m_name);
    switch (font.m_family) {
    case 0:
    case 3:
        family += ",Sans";
        break;
    case 1:
        family += ",Monospace";
        break;
    case 2:
        family += ",Serif";
        break;
    default:
        break;
    }
    return family;
}

// Sets every property, the normal and left values included. Setting one also turns on its "set"
// flag, which ReadTagIntoFont tests before it takes a value back.
void SetTagFromFont(const Glib::RefPtr<Gtk::TextTag>& tag, const GFontSpec& font) {
    // The tag's size is in Pango units, 1024 to the point: 12 becomes 12288.
    tag->property_family() = FamilyOf(font);
    // Sizes from a document are clamped where the text drawing clamps them.
    tag->property_size() = std::clamp(font.m_size, 1, 1000) * PANGO_SCALE;
    tag->property_weight() = font.m_styles[GFontSpec::kStyleBold] ? Pango::WEIGHT_BOLD : Pango::WEIGHT_NORMAL;
    tag->property_style() =
        font.m_styles[GFontSpec::kStyleItalic] ? Pango::STYLE_ITALIC : Pango::STYLE_NORMAL;
    tag->property_underline() =
        font.m_styles[GFontSpec::kStyleUnderline] ? Pango::UNDERLINE_SINGLE : Pango::UNDERLINE_NONE;
    Gdk::Color color;
    color.set_rgb(font.m_color.red, font.m_color.green, font.m_color.blue);
    tag->property_foreground_gdk() = color;
    // GTK justifies a whole line by its first character, so the value of a run that starts
    // mid-line does not show on that line.
    tag->property_justification() = font.m_justification == 1   ? Gtk::JUSTIFY_CENTER
                                    : font.m_justification == 2 ? Gtk::JUSTIFY_RIGHT
                                                                : Gtk::JUSTIFY_LEFT;
}

// Overwrites the fields of the font that the tag sets.
void ReadTagIntoFont(const Glib::RefPtr<Gtk::TextTag>& tag, GFontSpec& font) {
    // Only the name before the first comma is kept, which drops the fallback FamilyOf added:
    // "Foo,Serif" gives "Foo".
    if (tag->property_family_set()) {
        const Glib::ustring family = tag->property_family();
        const Glib::ustring::size_type comma = family.find(',');
        font.SetFontName(UTF8ToWideString(comma == Glib::ustring::npos ? family : family.substr(0, comma)));
    }
    if (tag->property_size_set())
        font.m_size = tag->property_size() / PANGO_SCALE;
    // The styles are read as yes or no: any weight above normal counts as bold, and oblique counts
    // as italic.
    if (tag->property_weight_set())
        font.m_styles[GFontSpec::kStyleBold] = tag->property_weight() > Pango::WEIGHT_NORMAL;
    if (tag->property_style_set())
        font.m_styles[GFontSpec::kStyleItalic] = tag->property_style() != Pango::STYLE_NORMAL;
    if (tag->property_underline_set())
        font.m_styles[GFontSpec::kStyleUnderline] = tag->property_underline() != Pango::UNDERLINE_NONE;
    if (tag->property_foreground_set()) {
        const Gdk::Color color = tag->property_foreground_gdk();
        font.m_color.red = color.get_red();
        font.m_color.green = color.get_green();
        font.m_color.blue = color.get_blue();
    }
    if (tag->property_justification_set()) {
        const Gtk::Justification justification = tag->property_justification();
        font.m_justification = justification == Gtk::JUSTIFY_RIGHT    ? 2
                               : justification == Gtk::JUSTIFY_CENTER ? 1
                                                                      : 0;
    }
}

} // namespace

void ApplyStyleRunsToTextBuffer(const Glib::RefPtr<Gtk::TextBuffer>& buffer, const GStyledText& text) {
    Glib::RefPtr<Gtk::TextTagTable> table = buffer->get_tag_table();
    // The tags are collected first because a tag table must not be changed while foreach walks it.
    // Removing a tag from the table also takes it off the text.
    std::vector<Glib::RefPtr<Gtk::TextTag>> old;
    table->foreach ([&old](const Glib::RefPtr<Gtk::TextTag>& tag) { old.push_back(tag); });
    for (const Glib::RefPtr<Gtk::TextTag>& tag : old)
        table->remove(tag);
    const int length = buffer->get_char_count();
    for (const GStyleRun& run : text.m_runs) {
        // The unsigned offsets are capped before the cast, so a huge one cannot turn negative,
        // then cut to the buffer: with 10 characters, a run from 4 to 4294967295 covers 4 to 10.
        const int start = std::min(static_cast<int>(std::min<uint32_t>(run.m_start, INT32_MAX)), length);
        const int end = std::min(static_cast<int>(std::min<uint32_t>(run.m_end, INT32_MAX)), length);
        // Skips empty and reversed runs, and those wholly past the end, whose two offsets both
        // became length.
        if (end <= start)
            continue;
        // A new tag gets the highest priority in the table, so where runs overlap the later one
        // decides.
        Glib::RefPtr<Gtk::TextTag> tag = buffer->create_tag();
        SetTagFromFont(tag, run.m_font);
        buffer->apply_tag(tag, buffer->get_iter_at_offset(start), buffer->get_iter_at_offset(end));
    }
}

GStyledText ReadStyleRunsFromTextBuffer(const Glib::RefPtr<Gtk::TextBuffer>& buffer) {
    GStyledText text;
    text.SetText(UTF8ToWideString(buffer->get_text(true)), GFontSpec());
    if (text.m_runs.empty())
        return text;
    // A run from each toggle of any tag to the next.
    Gtk::TextIter at = buffer->begin();
    // A null tag matches the toggles of any tag. The search moves on before it looks, so a toggle
    // at offset 0 makes no split, and one at the end would only add an empty run.
    while (at.forward_to_tag_toggle(Glib::RefPtr<Gtk::TextTag>()) && !at.is_end()) {
        const auto offset = static_cast<uint32_t>(at.get_offset());
        GStyleRun& last = text.m_runs.back();
        if (offset <= last.m_start)
            continue;
        // Splits the last run at the toggle: with one run 0 to 10 and a tag over 3 to 7, the runs
        // become 0 to 3, 3 to 7 and 7 to 10. The copy takes the old end before it is cut, and last
        // is not used after push_back, which may move the runs.
        GStyleRun next(offset, last.m_end, last.m_font);
        last.m_end = offset;
        text.m_runs.push_back(next);
    }
    for (GStyleRun& run : text.m_runs) {
        // No tag toggles inside a run, so the tags at its first character hold for all of it.
        GFontSpec font;
        Gtk::TextIter start = buffer->get_iter_at_offset(static_cast<int>(run.m_start));
        // In increasing priority, so that the highest-priority tag decides.
        for (const Glib::RefPtr<Gtk::TextTag>& tag : start.get_tags())
            ReadTagIntoFont(tag, font);
        run.m_font = font;
    }
    return text;
}
