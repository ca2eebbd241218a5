/*
 * Checks how the answer to a message box becomes the result its caller sees. The box functions
 * pass a request to one process-wide responder and translate the number it returns according to
 * the kind of box. StScriptMessageBoxes supplies prepared answers and keeps the requests for
 * inspection; with no responder a box prints its text to stderr and counts as closed. Tests that
 * replace the responder themselves must put the earlier one back.
 */
#include "support/TestSupport.h"

#include "core/OSServices.h"

#include <gtest/gtest.h>

namespace {
// These are all negative, so they cannot be confused with the answers of a custom box, which are
// button indexes from 0.
constexpr int kClosed = -4, kOK = -5, kCancel = -6, kYes = -8, kNo = -9;

// Closing a box counts as its last button: No or Cancel. Yes is 1 in a two-button box but 0 in the
// one with three, where the result is the position of the button. An answer that the box does not
// offer also counts as closed: with three custom buttons the valid indexes are 0 to 2, so 3 gives
// kClosed.
TEST(MessageBoxTest, ResponsesMapToResults) {
    struct Case {
        EMessageBoxKind kind;
        int response;
        int expected;
    } cases[] = {
        {EMessageBoxKind::kYesNo, kYes, 1},
        {EMessageBoxKind::kYesNo, kNo, 0},
        {EMessageBoxKind::kYesNo, kClosed, 0},
        {EMessageBoxKind::kOKCancel, kOK, 1},
        {EMessageBoxKind::kOKCancel, kCancel, 0},
        {EMessageBoxKind::kOKCancel, kClosed, 0},
        {EMessageBoxKind::kOKCancel, kYes, 0},
        {EMessageBoxKind::kYesNoCancel, kYes, 0},
        {EMessageBoxKind::kYesNoCancel, kNo, 1},
        {EMessageBoxKind::kYesNoCancel, kCancel, 2},
        {EMessageBoxKind::kYesNoCancel, kClosed, 2},
        {EMessageBoxKind::kCustom, 0, 0},
        {EMessageBoxKind::kCustom, 1, 1},
        {EMessageBoxKind::kCustom, 2, 2},
        {EMessageBoxKind::kCustom, kClosed, kClosed},
        {EMessageBoxKind::kCustom, 3, kClosed},
        {EMessageBoxKind::kCustom, kOK, kClosed},
    };
    for (const Case& c : cases) {
        // A new script for each case keeps the list of requests at exactly one entry.
        StScriptMessageBoxes script({c.response});
        int result = 0;
        switch (c.kind) {
        case EMessageBoxKind::kYesNo:
            result = YesNo(L"Go on?");
            break;
        case EMessageBoxKind::kOKCancel:
            result = OKCancel(L"Go on?");
            break;
        case EMessageBoxKind::kYesNoCancel:
            result = YesNoCancel(L"Go on?");
            break;
        default:
            result = CustomMessageBox(L"Pick", L"Go on?", {L"A", L"B", L"C"});
            break;
        }
        EXPECT_EQ(c.expected, result) << static_cast<int>(c.kind) << " answered " << c.response;
        ASSERT_EQ(1u, script.Requests().size());
        EXPECT_EQ(c.kind, script.Requests()[0].kind);
    }
}

TEST(MessageBoxTest, RequestCarriesTheTexts) {
    StScriptMessageBoxes script;
    MessageBox(L"Saved \u00e9t\u00e9.");
    CustomMessageBox(L"Title", L"Which one?", {L"First", L"Second"}, 7);
    ASSERT_EQ(2u, script.Requests().size());
    EXPECT_EQ(EMessageBoxKind::kMessage, script.Requests()[0].kind);
    EXPECT_EQ(L"Saved \u00e9t\u00e9.", script.Requests()[0].message);
    EXPECT_TRUE(script.Requests()[0].title.empty());
    EXPECT_EQ(L"Title", script.Requests()[1].title);
    EXPECT_EQ(L"Which one?", script.Requests()[1].message);
    EXPECT_EQ((std::vector<std::wstring>{L"First", L"Second"}), script.Requests()[1].buttonLabels);
}

// The results must match the closed rows of the table above, so that a run without a user
// interface never takes a Yes for granted.
TEST(MessageBoxTest, WithoutResponderBoxesPrintAndCountAsClosed) {
    MessageBoxResponder previous = SetMessageBoxResponder(nullptr);
    testing::internal::CaptureStderr();
    MessageBox(L"Disk full \u00e9");
    bool yes = YesNo(L"Really?");
    bool ok = OKCancel(L"Sure?");
    int three = YesNoCancel(L"Save?");
    int custom = CustomMessageBox(L"Pick", L"One of them", {L"A", L"B"});
    std::string printed = testing::internal::GetCapturedStderr();
    SetMessageBoxResponder(previous);

    EXPECT_FALSE(yes);
    EXPECT_FALSE(ok);
    EXPECT_EQ(2, three);
    EXPECT_EQ(kClosed, custom);
    // The accented letter has to arrive as its two UTF-8 bytes. A box with a title puts it before
    // the message, as in "Pick: One of them".
    EXPECT_NE(std::string::npos, printed.find("Disk full \xc3\xa9\n"));
    EXPECT_NE(std::string::npos, printed.find("Really?\n"));
    EXPECT_NE(std::string::npos, printed.find("Pick: One of them\n"));
}

TEST(MessageBoxTest, SettingAResponderReturnsThePreviousOne) {
    int calls = 0;
    MessageBoxResponder previous = SetMessageBoxResponder([&](const SMessageBoxRequest&) {
        ++calls;
        return kNo;
    });
    EXPECT_EQ(1, YesNoCancel(L"Save?"));
    MessageBoxResponder mine = SetMessageBoxResponder(previous);
    EXPECT_EQ(1, calls);
    // Functions cannot be compared, so the responder handed back is recognised by calling it. The
    // count was checked before, because this call raises it again.
    ASSERT_TRUE(mine);
    SMessageBoxRequest request;
    EXPECT_EQ(kNo, mine(request));
}
} // namespace
