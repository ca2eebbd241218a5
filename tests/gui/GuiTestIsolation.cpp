// What one GUI test leaves does not reach the next: the shell's note that does not wait (told by a
// test that typed a text into a number cell, say) is taken away at every test's end, and so is a
// dialog hook that never found its dialog. A note left shown would be the first dialog a later test's
// hook finds, and a hook left waiting would play a later test's dialog; either way a dialog would
// then wait with no one to answer it, or be answered by the wrong test.
#include "GuiDialogSupport.h"
#include "Linux/gtk/LXNoteWindow.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class LeftOverCloser : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo& test) override {
        LXNoteWindow::Close();
        for (sigc::connection& hook : guidialog::PendingDialogHooks())
            if (hook.connected()) {
                std::printf("%s.%s left a dialog hook that never found its dialog\n", test.test_suite_name(),
                            test.name());
                hook.disconnect();
            }
        guidialog::PendingDialogHooks().clear();
    }
};

const bool gLeftOverCloser = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new LeftOverCloser);
    return true;
}();

} // namespace
