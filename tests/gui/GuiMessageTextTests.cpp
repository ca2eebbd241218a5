// A message window's text reads as the program's sentence, left to right, whatever script a text
// quoted in it is written in: every paragraph of the label's text takes its direction from a
// left-to-right mark, where Pango would take it from the quoted text.
#include "Linux/gtk/LXMessageText.h"

#include "GuiTestSupport.h"

#include "core/GTextUtils_Names.h"

#include <gtest/gtest.h>
#include <gtkmm/label.h>
#include <pango/pango.h>

#include <string>

TEST(MessageText, EveryParagraphReadsLeftToRightWhateverItQuotesFirst) {
    const struct {
        const char* what;
        std::wstring message;
    } cases[] = {
        {"Arabic first", QuotedInMessage(L"\u0642\u064a\u0645\u0629 12.5 \u0645") +
                             L" could not be read as a number; it was kept as text."},
        {"Hebrew first", QuotedInMessage(L"\u05e2\u05e8\u05da") + L" is not a number."},
        {"a second paragraph quoting Arabic first", L"The file could not be read.\n\n" +
                                                        QuotedInMessage(L"\u0645\u0644\u0641") +
                                                        L" was left as it was."},
        {"Latin only", L"The disk is full."},
    };
    StartGtk();
    // As under an Arabic or Hebrew locale, where GTK lays widgets out right to left.
    const GtkTextDirection before = gtk_widget_get_default_direction();
    gtk_widget_set_default_direction(GTK_TEXT_DIR_RTL);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Gtk::Label label(MessageLabelText(c.message));
        PangoLayout* layout = label.get_layout()->gobj();
        const int lines = pango_layout_get_line_count(layout);
        ASSERT_GT(lines, 0);
        for (int i = 0; i < lines; ++i) {
            const PangoLayoutLine* line = pango_layout_get_line_readonly(layout, i);
            if (line->length > 0)
                EXPECT_EQ(line->resolved_dir, PANGO_DIRECTION_LTR) << "line " << i;
        }
    }
    gtk_widget_set_default_direction(before);
}
