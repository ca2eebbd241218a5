// Every warning and critical that GTK, GDK, GLib, Pango or the C++ bindings log while the GUI tests
// run fails the test that was running: the program's GTK calls must be clean, and a message on the
// console is too easy to miss.
#include <glib.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string FieldText(const GLogField* fields, gsize count, const char* key) {
    for (gsize i = 0; i < count; ++i)
        if (g_strcmp0(fields[i].key, key) == 0 && fields[i].value != nullptr)
            return fields[i].length < 0 ? std::string(static_cast<const char*>(fields[i].value))
                                        : std::string(static_cast<const char*>(fields[i].value),
                                                      static_cast<size_t>(fields[i].length));
    return std::string();
}

// Messages logged through g_log reach the writer through GLib's default handler, and the structured
// ones directly, so one writer sees them all. They are still printed as usual.
GLogWriterOutput FailOnWarning(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
    if ((level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)) != 0)
        ADD_FAILURE() << (level & G_LOG_LEVEL_CRITICAL ? "critical from " : "warning from ")
                      << FieldText(fields, count, "GLIB_DOMAIN") << ": "
                      << FieldText(fields, count, "MESSAGE");
    return g_log_writer_default(level, fields, count, data);
}

class GuiLogWatch : public testing::Environment {
public:
    void SetUp() override { g_log_set_writer_func(&FailOnWarning, nullptr, nullptr); }
};

testing::Environment* const gLogWatch = testing::AddGlobalTestEnvironment(new GuiLogWatch);

TEST(GuiLogWatchTest, WarningsAndCriticalsFailTheTestAndOtherMessagesDoNot) {
    EXPECT_NONFATAL_FAILURE(g_log("Gtk", G_LOG_LEVEL_CRITICAL, "gtk_widget_show: assertion failed"),
                            "critical from Gtk: gtk_widget_show: assertion failed");
    EXPECT_NONFATAL_FAILURE(g_log("GLib-GObject", G_LOG_LEVEL_WARNING, "invalid cast"),
                            "warning from GLib-GObject: invalid cast");
    EXPECT_NONFATAL_FAILURE(g_log_structured("Pango", G_LOG_LEVEL_WARNING, "MESSAGE", "no font"),
                            "warning from Pango: no font");
    g_log("Gdk", G_LOG_LEVEL_MESSAGE, "a message");
    g_log("GLib", G_LOG_LEVEL_INFO, "some information");
}

} // namespace
