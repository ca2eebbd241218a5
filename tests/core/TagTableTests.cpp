// The document tag table: numbers, names and the lookup of names.

#include "TestSupport.h"

#include "core/GFileIO.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

TEST(TagTable, EveryNameReadsAsItsNumber) {
    // Takes the table through its own check before the loop relies on it.
    InitTagTypes(); // every entry is named: no assertion
    std::set<std::wstring> seen;
    for (int tag = 0; tag < kTagCount; ++tag) {
        const std::wstring& name = gTagNames[tag];
        EXPECT_EQ(GetTagNameView(tag), name);
        // Inserting reports false for a name already seen. Two entries sharing a name could not
        // both be found again by it.
        EXPECT_TRUE(seen.insert(name).second) << "twice: " << name;
        EXPECT_EQ(FindTagNumber(name), tag) << name;
        // The declaration has a number and a name but is never returned by the reader as a tag, so
        // it cannot make the round trip below.
        if (tag == kTagXMLDeclaration)
            continue;
        // Builds a small element from the table's own start and end strings; the reader must give
        // back the same number and the content between them.
        std::wistringstream stream(GetStartTagString(tag) + L"x" + GetEndTagString(tag));
        GFileIO reader(stream);
        EXPECT_EQ(reader.GetNextTag(), tag) << name;
        EXPECT_EQ(reader.GetTagContent(tag), L"x") << name;
    }
}

// Plain numbers stand beside the constants to pin positions in the table: an entry inserted early
// would shift the later ones and fail here even if the constants moved along. Spelling is pinned
// letter for letter too, since lookup is exact.
TEST(TagTable, NamesAsDocumentsSpellThem) {
    struct Case {
        int tag;
        const wchar_t* name;
    };
    const Case cases[] = {
        {kTagStop, L"Stop"},
        {kTagFileCoherence, L"FileCoherence"},
        {kTagGoogleMapsingleColor, L"GoogleMapsingleColor"},
        {127, L"GoogleMapsingleColor"},
        {kTagKDXOmbrixSource, L"KDXOmbrixSource"},
        {168, L"KDXOmbrixSource"},
        {169, L"KDXOmbrixMiniSource"},
        {172, L"KDXTessaro_EnhancedTiming"},
        {177, L"CalcColumnSource2"},
        {223, L"charset"},
        {kTagID, L"ID"},
        {269, L"ID"},
        {270, L"BroadcastTo"},
        {271, L"Visible"},
        {303, L"QTTopMovieControllerVisible_3_5"},
        {327, L"VAMovieRotationAngleParamterName"},
        {359, L"AnimateMeterScaleFactor"},
        {360, L"AnimateMeterLinkIDs"},
        {445, L"Font"},
        {568, L"CalcColumnSource"},
        {586, L"UndoSelectedObjects"},
        {kTagXMLDeclaration, L"?xml version=\"1.0\" encoding=\"UTF-8\"?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gTagNames[c.tag], c.name) << c.tag;

    // Apart from the declaration, names are ASCII letters and digits; two have an underscore and
    // one begins with a small letter.
    int namesWithUnderscore = 0;
    int smallFirst = 0;
    for (int tag = 0; tag < kTagXMLDeclaration; ++tag) {
        for (wchar_t c : gTagNames[tag]) {
            bool allowed =
                (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_';
            EXPECT_TRUE(allowed) << gTagNames[tag];
        }
        // Adds one per name, not per underscore, so a name ending in "_3_5" counts once.
        namesWithUnderscore += gTagNames[tag].find(L'_') != std::wstring::npos;
        smallFirst += gTagNames[tag][0] >= L'a' && gTagNames[tag][0] <= L'z';
    }
    EXPECT_EQ(namesWithUnderscore, 2);
    EXPECT_EQ(smallFirst, 1);
}

TEST(TagTable, LookupIsExact) {
    // Near misses: wrong case, a trailing blank, one letter too few or too many, a leading slash,
    // and the declaration without its question marks.
    for (const wchar_t* name : {L"", L"stop", L"STOP", L"Stop ", L"KDXOmbrixSourc", L"KDXOmbrixSourceX",
                                L"IDx", L"/ID", L"xml version=\"1.0\" encoding=\"UTF-8\""})
        EXPECT_EQ(FindTagNumber(name), -1) << name;
    // The -1 that a failed lookup returns can be passed straight back and gives an empty name, as
    // does the first number past the table.
    EXPECT_EQ(GetTagNameView(-1), L"");
    EXPECT_EQ(GetTagNameView(kTagCount), L"");
}

TEST(TagTable, ReaderNeverAnswersTheDeclarationEntry) {
    // The stream holds the declaration twice, once written out and once built from the table
    // entry. The reader must pass over both and arrive at the end.
    std::wistringstream stream(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" +
                               gTagNames[kTagXMLDeclaration] + L">");
    GFileIO reader(stream);
    EXPECT_EQ(reader.GetNextTag(), kTagEndOfFile);
}
