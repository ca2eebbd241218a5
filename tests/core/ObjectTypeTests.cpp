// Object type numbers and their display names, both ways.

#include "TestSupport.h"

#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every type that has a display name and is found back from it.
std::vector<int32_t> RoundTripTypes() {
    std::vector<int32_t> types = {2, 4, 5, 6, 7, 8, 9, 12, 13, 14};
    for (int32_t type = 17; type <= 95; ++type)
        if (type != 45 && type != 46 && type != 55 && type != 60 && type != 62 && type != 63 && type != 64 &&
            type != 92)
            types.push_back(type);
    return types;
}

TEST(ObjectTypes, EveryNamedTypeHasItsOwnTextAndIsFoundBack) {
    std::set<std::wstring> texts;
    for (int32_t type : RoundTripTypes()) {
        std::wstring name = GetStdTypeName(type);
        EXPECT_FALSE(name.empty()) << type;
        EXPECT_TRUE(texts.insert(name).second) << type << " shares its text";
        EXPECT_EQ(GetStdType(name), type);
    }
    EXPECT_EQ(texts.size(), 81u);
}

TEST(ObjectTypes, TheLookupsDifferWhereTheTableSays) {
    // Named but not found back.
    for (int32_t type : {45, 46, 63}) {
        std::wstring name = GetStdTypeName(type);
        ASSERT_FALSE(name.empty()) << type;
        TraceCapture trace;
        EXPECT_EQ(GetStdType(name), 0) << type;
        EXPECT_NE(trace.Text().find(L"Unknown name: " + name + L"\n"), std::wstring::npos) << type;
    }
    // Found back but not named; and numbers without a row.
    for (int32_t type : {55, 0, 1, 3, 60, 96, 97, 98, 100}) {
        TraceCapture trace;
        EXPECT_TRUE(GetStdTypeName(type).empty()) << type;
        EXPECT_NE(trace.Text().find(L"Unknown type: " + std::to_wstring(type) + L"\n"), std::wstring::npos);
    }
    std::wstring zandlePort;
    ASSERT_TRUE(FindStringByKey(L"IDSX_TYPE_NAME_DEVICEIO_ZANDLE", zandlePort));
    EXPECT_EQ(GetStdType(zandlePort), 55);
}

TEST(ObjectTypes, NamesAreComparedExactly) {
    std::wstring name = GetStdTypeName(kTypeDataSet);
    std::wstring upper = name;
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(towupper(c));
    ASSERT_NE(upper, name);
    for (const std::wstring& text : {upper, name + L" ", name.substr(1), std::wstring()}) {
        TraceCapture trace;
        EXPECT_EQ(GetStdType(text), 0);
        EXPECT_NE(trace.Text().find(L"Unknown name: "), std::wstring::npos);
    }
}

TEST(ObjectTypes, SharedTextsGoToTheFirstInComparisonOrder) {
    // The interface window (31) is tried right after the replay window (9), the USB Garmin port (61)
    // right after the USB Tessaro port (50).
    struct Case {
        const wchar_t* first;
        const wchar_t* second;
        int32_t expected;
    };
    const Case cases[] = {
        {L"IDSX_TYPE_NAME_KDXINTERFACEWINDOW", L"IDSX_TYPE_NAME_MATHENGINE", 31},
        {L"IDSX_TYPE_NAME_REPLAYWINDOW", L"IDSX_TYPE_NAME_KDXINTERFACEWINDOW", 9},
        {L"IDSX_TYPE_NAME_DEVICEIO_USBGARMIN", L"IDSX_TYPE_NAME_DEVICEIO_USBOHAUSSCOUTPRO", 61},
        {L"IDSX_TYPE_NAME_DEVICEIO_USBTESSARO", L"IDSX_TYPE_NAME_DEVICEIO_USBGARMIN", 50},
        {L"IDSX_TYPE_NAME_DATASET", L"IDSX_TYPE_NAME_PAGE", 65},
    };
    for (const Case& c : cases) {
        StReplaceKeyText first(c.first, L"Shared text");
        StReplaceKeyText second(c.second, L"Shared text");
        EXPECT_EQ(GetStdType(L"Shared text"), c.expected);
    }
}

} // namespace
