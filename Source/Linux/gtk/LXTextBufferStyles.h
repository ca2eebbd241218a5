#pragma once
// Style runs as the text tags of a GTK text buffer, so that a multi-line in-place editor shows its
// text in the runs' fonts: one tag per run, its properties taken from the run's font (family name
// with the fallback of its family kind, size, weight, slant, underline, colour and justification),
// and the runs read back from the tags.
//
// GUI thread only.

#include "core/GStyledText.h"

#include <gtkmm/textbuffer.h>

// Replaces the buffer's tags by one tag per run of the text, each over its run's characters. The
// buffer's characters are the text's (set them first).
void ApplyStyleRunsToTextBuffer(const Glib::RefPtr<Gtk::TextBuffer>& buffer, const GStyledText& text);
// The buffer's text with a run from each tag toggle to the next, each in the default font changed
// by every property the tags there set (the highest priority last). A family that names no installed
// font gives the default font's name; the family kind, rotation and the other fields keep the
// default font's values.
GStyledText ReadStyleRunsFromTextBuffer(const Glib::RefPtr<Gtk::TextBuffer>& buffer);
