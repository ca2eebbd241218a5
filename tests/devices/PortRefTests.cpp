// The port reference's text form: round trips of every field and the refusal of unreadable texts.
#include "devices/GPortRef.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

GPortRef MakePort(int32_t type, const std::wstring& location, const std::wstring& name, int32_t n1,
                  int32_t n2, const std::vector<uint8_t>& bytes) {
    GPortRef port(type, location, name, n1, n2);
    port.SetBytes(bytes);
    return port;
}

// A port whose every field differs from the offline default.
GPortRef FullPort() {
    // Serves as the dirty starting value for the reading tests: a field that a read forgets to
    // overwrite or reset keeps a value from here and shows up.
    return MakePort(GPortRef::kPortUSB, L"usb:3-1", L"Interface", 0x08F7, 1, {0x00, 0x7F, 0xFF});
}

// The checks are non-fatal, so one run reports every field that was left over, not just the first.
void ExpectOffline(const GPortRef& port) {
    EXPECT_EQ(GPortRef::kPortOffline, port.GetPortType());
    EXPECT_TRUE(port.GetLocation().empty());
    EXPECT_TRUE(port.GetDisplayName().empty());
    EXPECT_EQ(0, port.GetNumber1());
    EXPECT_EQ(0, port.GetNumber2());
    EXPECT_TRUE(port.GetBytes().empty());
}

} // namespace

TEST(PortRefTextTest, EveryFieldRoundTrips) {
    std::vector<uint8_t> allBytes(256);
    // Every byte value from 0x00 to 0xFF once, so each hex digit is written and read in both
    // places of a pair.
    for (size_t i = 0; i < allBytes.size(); ++i)
        allBytes[i] = static_cast<uint8_t>(i);
    // The NUL is appended as a single character because inside the literal it would end the string
    // there and drop the rest.
    const std::wstring awkward = std::wstring(L"a;b\\c\\;d;;\\\n\r") + L'\0' + L"\u00e9\U0001F600 \t";
    // A field that ends in a backslash puts it right before the separator, so unless it is escaped
    // it would swallow the ';' and merge two fields. The name in the last row is a backslash and
    // the letter n, which must not come back as a line break.
    const GPortRef ports[] = {
        GPortRef(),
        FullPort(),
        MakePort(0, L"", L"", INT32_MIN, INT32_MAX, {}),
        MakePort(2, awkward, awkward, -1, 0, allBytes),
        MakePort(7, L"\\", L";", 1, 2, {0xAB}),
        MakePort(2, L"ends with escape \\", L"n\\n", 3, 4, {}),
    };
    for (const GPortRef& port : ports) {
        const std::wstring text = port.GetAsText();
        SCOPED_TRACE(text);
        // The awkward fields hold real line breaks, so this passes only if they are written as
        // escapes and the text stays on one line.
        EXPECT_EQ(std::wstring::npos, text.find(L'\n'));
        GPortRef read = FullPort();
        ASSERT_TRUE(read.SetFromText(text));
        EXPECT_TRUE(read == port);
        // Writing again compares the fields once more without relying on operator==.
        EXPECT_EQ(text, read.GetAsText());
    }
}

TEST(PortRefTextTest, KnownTextReads) {
    GPortRef port;
    ASSERT_TRUE(port.SetFromText(L"2;usb\\;1;Motion \\\\ probe;-5;17;0aFf"));
    EXPECT_EQ(2, port.GetPortType());
    EXPECT_EQ(L"usb;1", port.GetLocation());
    EXPECT_EQ(L"Motion \\ probe", port.GetDisplayName());
    EXPECT_EQ(-5, port.GetNumber1());
    EXPECT_EQ(17, port.GetNumber2());
    EXPECT_EQ((std::vector<uint8_t>{0x0A, 0xFF}), port.GetBytes());
}

TEST(PortRefTextTest, UnreadableTextLeavesThePortOffline) {
    // Two digits per byte, one byte over the limit: the digits are valid and even in number, so
    // only the size can cause the refusal.
    const std::wstring oversized = L"2;a;b;1;2;" + std::wstring(2 * (GPortRef::kMaxTextBytes + 1), L'0');
    const std::wstring texts[] = {
        L"",
        L"garbage",
        L"2;a;b;1;2",               // a field missing
        L"2;a;b;1;2;;",             // a field too many
        L"x;a;b;1;2;",              // port type not a number
        L"-2;a;b;1;2;",             // below offline
        L" 2;a;b;1;2;",             // space in a number
        L"2;a;b;+1;2;",             // sign other than '-'
        L"2;a;b;-;2;",              // sign alone
        L"2;a;b;1;;",               // empty number
        L"2;a;b;2147483648;2;",     // past int32_t
        L"2;a;b;1;-2147483649;",    // below int32_t
        L"2;a;b;1;99999999999999;", // far past
        L"2;a;b;1;2;abc",           // odd hex
        L"2;a;b;1;2;zz",            // not hex
        L"2;a\\x;b;1;2;",           // unknown escape
        L"2;a;b;1;2;00\\",          // dangling escape
        oversized,
    };
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        // Starting from a full port shows that a failed read clears the old fields as well as
        // returning false.
        GPortRef port = FullPort();
        TraceCapture trace;
        EXPECT_FALSE(port.SetFromText(text));
        ExpectOffline(port);
        EXPECT_NE(std::wstring::npos, trace.Text().find(L"Unreadable port text"));
    }
    // The largest block still reads.
    GPortRef port;
    // Exactly at the limit, one byte less than the refused text above.
    EXPECT_TRUE(port.SetFromText(L"2;a;b;1;2;" + std::wstring(2 * GPortRef::kMaxTextBytes, L'f')));
    EXPECT_EQ(static_cast<size_t>(GPortRef::kMaxTextBytes), port.GetBytes().size());
}

TEST(PortRefTextTest, EqualityComparesEveryField) {
    const GPortRef base = FullPort();
    EXPECT_TRUE(base == FullPort());
    GPortRef other = FullPort();
    other.SetBytes({});
    EXPECT_TRUE(base != other);
    EXPECT_TRUE(base != MakePort(2, L"usb:3-1", L"Interface", 0x08F7, 2, {0x00, 0x7F, 0xFF}));
    // Only the case of the name's first letter differs, so names compare case-sensitively.
    EXPECT_TRUE(base != MakePort(2, L"usb:3-1", L"interface", 0x08F7, 1, {0x00, 0x7F, 0xFF}));
}
