// What one GUI test leaves on the screen does not reach the next: the shell's note that does not wait
// (told by a test that typed a text into a number cell, say) is taken away at every test's end. A
// note left shown would be the first dialog a later test's hook finds, and its own dialog would then
// wait with no one to answer it.
#include "Linux/gtk/LXNoteWindow.h"

#include <gtest/gtest.h>

namespace {

class NoteCloser : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override { LXNoteWindow::Close(); }
};

const bool gNoteCloser = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new NoteCloser);
    return true;
}();

} // namespace
