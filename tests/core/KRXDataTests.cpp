/*
 * Checks how a data object cleans its name, guards its cached value, writes and reads its settings
 * as markup, and answers messages. The fixture registers a recording listener with the object by
 * ID and turns broadcasts on, so a test can count what a change sends out. Tests change the object
 * through its methods, fields or messages, then look at its fields, the modified flag and the
 * listener's record. The modified flag stays set until a test clears it, so it is cleared before a
 * step whose effect on it matters.
 */
#include "core/GFileIO.h"
#include "core/GKRXData.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// Records the messages it receives.
class TListener : public GStdObject {
public:
    explicit TListener(int32_t type = kTypePage) : GStdObject(type, nullptr) {}
    // Notes the message first and then passes it to the base class, so that recording does not
    // change how the object answers. The data pointer is kept as it came, for comparing addresses,
    // and may be dangling once the sender returns.
    int32_t Message(int32_t messageID, void* data) override {
        fReceived.emplace_back(messageID, data);
        return GStdObject::Message(messageID, data);
    }
    int Count(int32_t messageID) const {
        int count = 0;
        // The comparison counts as 0 or 1.
        for (const auto& received : fReceived)
            count += received.first == messageID;
        return count;
    }
    std::vector<std::pair<int32_t, void*>> fReceived;
};

// Sends trace output to its own text for as long as it lives. The destructor ends the capture
// before the text member is destroyed, so the trace is not left writing to a dead stream.
class StCaptureTrace {
public:
    StCaptureTrace() { SetTraceCapture(&fText); }
    ~StCaptureTrace() { SetTraceCapture(nullptr); }
    std::wstring Text() const { return fText.str(); }

private:
    std::wostringstream fText;
};

// A data object whose broadcasts reach a listener: broadcasts need the application object.
class KRXDataTest : public testing::Test {
protected:
    // The listener is named by ID, not by pointer. Without the enabling message a count of zero
    // would prove nothing about a change.
    KRXDataTest() {
        fData.AddListener(fListener.GetID());
        fData.Message(kMsgEnableBroadcasts, nullptr);
    }

    std::wstring Write(GKRXData& data) {
        std::wostringstream out;
        data.WriteToXKDXStream(out);
        return out.str();
    }

    // Hands each element of the markup to the object, as the element loop of its owner does.
    void Read(GKRXData& data, const std::wstring& markup) {
        // The cases hold bare elements, so the closing tag of the element around them is added
        // here to end the read.
        std::wistringstream in(markup + L"</DataColumn>");
        GFileIO reader(in);
        data.ReadFromFile(reader);
    }

    // Members are built in this order and destroyed in reverse: the application object must be
    // there before the others and outlive them.
    TListener fApp{kTypeAppBrain};
    TListener fListener;
    GKRXData fData{kTypeData, nullptr};
};

} // namespace

TEST_F(KRXDataTest, StartsWithTheDocumentedFields) {
    EXPECT_TRUE(fData.m_name.empty());
    EXPECT_EQ(fData.m_color.standardIndex, 46);
    EXPECT_EQ(fData.m_dataSourceID, 0u);
    EXPECT_TRUE(fData.m_bPrecisionDecimal);
    EXPECT_TRUE(fData.m_bAutomaticDecimal);
    // NaN stands for "no value". It is unequal to itself, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(fData.m_cachedValue));
    EXPECT_FALSE(fData.m_bModified);
}

TEST_F(KRXDataTest, NamesAreCleanedAndChangesBroadcast) {
    const std::wstring separator = GetStringByKey(L"IDSX_SEPARATOR");
    const std::wstring blank = GetStringByKey(L"IDSX_BLANK_NAME");
    // Separators and double quotes are taken out of a name, and a name with nothing left becomes
    // the blank name. The separator and the blank name come from the resources, so the cases hold
    // whatever their text is.
    const struct {
        std::wstring name;
        std::wstring stored;
    } cases[] = {
        {L"Position", L"Position"},
        {L"Run" + separator + L"\"Time\"", L"RunTime"},
        {separator + L"\"\"" + separator, blank},
        {L"", blank},
    };
    for (const auto& c : cases) {
        fData.SetName(c.name, false);
        EXPECT_EQ(fData.m_name, c.stored) << c.name;
    }
    EXPECT_EQ(fListener.Count(kMsgDataObjectRenamed), 0);

    fData.SetName(L"Velocity", true);
    ASSERT_EQ(fListener.Count(kMsgDataObjectRenamed), 1);
    EXPECT_EQ(fListener.fReceived.back().second, static_cast<void*>(&fData));

    // Setting the same name again marks the object modified but sends no broadcast, so the count
    // stays at 1.
    fData.m_bModified = false;
    fData.SetName(L"Velocity", true);
    EXPECT_TRUE(fData.m_bModified);
    EXPECT_EQ(fListener.Count(kMsgDataObjectRenamed), 1);

    std::wstring name = L"Speed";
    EXPECT_EQ(fData.Message(kMsgSetDataObjectName, &name), 0);
    EXPECT_EQ(fData.m_name, L"Speed");
    EXPECT_EQ(fListener.Count(kMsgDataObjectRenamed), 2);
    // A null name is refused with -1 and leaves the old name in place.
    EXPECT_EQ(fData.Message(kMsgSetDataObjectName, nullptr), -1);
    EXPECT_EQ(fData.m_name, L"Speed");

    // The text starts out filled to show that the handler empties it and does not just leave it
    // alone.
    std::wstring info = L"old";
    EXPECT_EQ(fData.Message(kMsgGetInfoText, &info), 0);
    EXPECT_EQ(info, L"");
    EXPECT_EQ(fData.Message(kMsgGetInfoText, nullptr), -1);

    // With nothing before it, the full name still starts with the separator; the display form puts
    // a space on either side of it.
    EXPECT_EQ(fData.GetFullName(), separator + L"Speed");
    EXPECT_EQ(fData.GetFullNameForDisplay(), L" " + separator + L" Speed");
}

TEST_F(KRXDataTest, WrittenObjectsReadBackUnchanged) {
    fData.SetName(L"Temp <°C> & more", false);
    fData.m_shortName = L"";
    fData.m_color = GetStandardColor(5);
    fData.m_dataSourceID = 2147483647u;
    fData.m_precision = -3;
    fData.m_bPrecisionDecimal = true;
    fData.m_bAutomaticDecimal = false;
    fData.m_bThickLines = true;
    std::wstring text = Write(fData);
    // Markup characters and those outside ASCII are written as decimal references: "<" is 60, the
    // degree sign 176, ">" 62 and "&" 38.
    EXPECT_NE(text.find(L"<DataObjectName>Temp &#60;&#176;C&#62; &#38; more</DataObjectName>\n"),
              std::wstring::npos)
        << text;
    EXPECT_NE(text.find(L"<DataObjectPrecision>-3</DataObjectPrecision>\n"), std::wstring::npos) << text;

    GKRXData read(kTypeData, nullptr);
    // A value left from before shows that reading an empty short name replaces it.
    read.m_shortName = L"stale";
    // Broadcasts are on and the listener attached before the read, so the zero count below means
    // the read held them back.
    read.Message(kMsgEnableBroadcasts, nullptr);
    read.AddListener(fListener.GetID());
    Read(read, text);
    EXPECT_EQ(read.m_name, fData.m_name);
    EXPECT_EQ(read.m_shortName, L"");
    EXPECT_EQ(read.m_color.standardIndex, 5);
    EXPECT_EQ(read.m_dataSourceID, 2147483647u);
    EXPECT_EQ(read.m_precision, -3);
    EXPECT_TRUE(read.m_bPrecisionDecimal);
    EXPECT_FALSE(read.m_bAutomaticDecimal);
    EXPECT_TRUE(read.m_bThickLines);
    EXPECT_TRUE(read.m_bModified);
    // A name read while broadcasts were on is not broadcast, and the level is back afterwards.
    EXPECT_EQ(fListener.Count(kMsgDataObjectRenamed), 0);
    EXPECT_EQ(read.GetBroadcastLevel(), 1);
}

TEST_F(KRXDataTest, AutomaticDecimalsNeedDecimalPlaces) {
    // The automatic flag holds only together with the decimal flag, so 0 and 1 read as false and
    // false. "x" reads as false and takes the automatic flag down with it. An element that is
    // absent leaves its default, true.
    const struct {
        const wchar_t* markup;
        bool decimal, automatic;
    } cases[] = {
        {L"<DataObjectPrecisionDecimal>1</DataObjectPrecisionDecimal>"
         L"<DataObjectAutomaticDecimal>1</DataObjectAutomaticDecimal>",
         true, true},
        {L"<DataObjectPrecisionDecimal>1</DataObjectPrecisionDecimal>"
         L"<DataObjectAutomaticDecimal>0</DataObjectAutomaticDecimal>",
         true, false},
        {L"<DataObjectPrecisionDecimal>0</DataObjectPrecisionDecimal>"
         L"<DataObjectAutomaticDecimal>1</DataObjectAutomaticDecimal>",
         false, false},
        {L"<DataObjectPrecisionDecimal>x</DataObjectPrecisionDecimal>", false, false},
        {L"<DataObjectAutomaticDecimal>0</DataObjectAutomaticDecimal>", true, false},
        {L"<DataObjectThickLines>1</DataObjectThickLines>", true, true},
    };
    for (const auto& c : cases) {
        // A new object for each case, since absent elements must meet the defaults and not the
        // result of the case before.
        GKRXData data(kTypeData, nullptr);
        Read(data, c.markup);
        EXPECT_EQ(data.m_bPrecisionDecimal, c.decimal) << c.markup;
        EXPECT_EQ(data.m_bAutomaticDecimal, c.automatic) << c.markup;
    }
}

TEST_F(KRXDataTest, CachedValuesAreFiniteAndForgottenOnReplayOrCollection) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A value that is not finite is ignored: it neither reaches the cache nor marks the object
    // modified. Further down, infinity leaves the cached 2.5 standing.
    for (double bad : {nan, inf, -inf}) {
        fData.SetCachedValue(bad);
        EXPECT_TRUE(std::isnan(fData.m_cachedValue));
        EXPECT_FALSE(fData.m_bModified);
    }
    fData.SetCachedValue(2.5);
    EXPECT_EQ(fData.m_cachedValue, 2.5);
    EXPECT_TRUE(fData.m_bModified);
    fData.m_bModified = false;
    // Caching the value already held is not a change, so the flag stays clear.
    fData.SetCachedValue(2.5);
    EXPECT_FALSE(fData.m_bModified);
    fData.SetCachedValue(inf);
    EXPECT_EQ(fData.m_cachedValue, 2.5);

    // Both messages must find a value to forget: the first meets the 2.5 set above, the second the
    // 2.5 cached again at the end of the first pass.
    for (int32_t message : {kMsgReplayStarting, kMsgPrepareCollection}) {
        fData.m_bModified = false;
        EXPECT_EQ(fData.Message(message, nullptr), 0);
        EXPECT_TRUE(std::isnan(fData.m_cachedValue));
        EXPECT_TRUE(fData.m_bModified);
        fData.SetCachedValue(2.5);
        EXPECT_EQ(fData.m_cachedValue, 2.5);
    }
}

TEST_F(KRXDataTest, RemappingMovesTheDataSourceAndTheListeners) {
    const uint32_t listenerID = fListener.GetID();
    // The pair is the old ID and the new one. Source 300 becomes 500 for the pair 300, 500 and
    // stays for 301, 500. ID 0 means no source, so a pair starting with 0 must not give the object
    // one.
    const struct {
        uint32_t sourceID;
        ObjectIDPair pair;
        uint32_t after;
    } cases[] = {
        {0, {0, 500}, 0},
        {300, {300, 500}, 500},
        {300, {301, 500}, 300},
    };
    for (const auto& c : cases) {
        fData.m_dataSourceID = c.sourceID;
        ObjectIDPair pair = c.pair;
        EXPECT_EQ(fData.Message(kMsgReplaceListenerID, &pair), 0);
        EXPECT_EQ(fData.m_dataSourceID, c.after);
    }
    // Unlike the name and info messages, this one answers 0 to null data.
    EXPECT_EQ(fData.Message(kMsgReplaceListenerID, nullptr), 0);

    TListener other;
    // The same message also exchanges the ID in the object's own listener list.
    ObjectIDPair pair{listenerID, other.GetID()};
    fData.Message(kMsgReplaceListenerID, &pair);
    EXPECT_EQ(fData.GetListenerIDs(), std::vector<uint32_t>{other.GetID()});
}

TEST_F(KRXDataTest, DataSourceTypeComesFromTheRegistry) {
    fData.m_dataSourceID = 0;
    EXPECT_EQ(fData.GetDataSourceType(), 0);
    EXPECT_EQ(fData.GetDataSource(), nullptr);
    // Any live object will do as the source here, because the type is looked up by ID.
    TListener source(kTypeSourceCalcColumn);
    fData.m_dataSourceID = source.GetID();
    EXPECT_EQ(fData.GetDataSourceType(), kTypeSourceCalcColumn);
}

TEST_F(KRXDataTest, CopyTakesTheSettingsButNotTheCachedValue) {
    GKRXData source(kTypeData, nullptr);
    source.SetName(L"Pressure", false);
    source.m_shortName = L"P";
    source.m_color = GetStandardColor(7);
    source.m_bPrecisionDecimal = false;
    source.m_bAutomaticDecimal = false;
    source.m_precision = 4;
    source.m_dataSourceID = 123;
    source.m_bThickLines = true;
    source.SetCachedValue(9);

    fData.Copy(&source);
    EXPECT_EQ(fData.m_name, L"Pressure");
    EXPECT_EQ(fData.m_shortName, L"P");
    EXPECT_EQ(fData.m_color.standardIndex, 7);
    EXPECT_FALSE(fData.m_bPrecisionDecimal);
    EXPECT_FALSE(fData.m_bAutomaticDecimal);
    EXPECT_EQ(fData.m_precision, 4);
    EXPECT_EQ(fData.m_dataSourceID, 123u);
    EXPECT_TRUE(fData.m_bThickLines);
    EXPECT_TRUE(std::isnan(fData.m_cachedValue));
    // Taking over all the settings sends a single rename broadcast.
    EXPECT_EQ(fListener.Count(kMsgDataObjectRenamed), 1);

    TListener notData;
    StRecordAssertions assertions;
    // An object of another type and a null pointer each raise one assertion and leave the settings
    // untouched.
    fData.Copy(&notData);
    fData.Copy(nullptr);
    EXPECT_EQ(assertions.Count(), 2u);
    EXPECT_EQ(fData.m_name, L"Pressure");
}

TEST_F(KRXDataTest, DebugTraceAddsNameAndSource) {
    fData.SetName(L"Force", false);
    fData.m_dataSourceID = 77;
    StCaptureTrace trace;
    EXPECT_EQ(fData.Message(kMsgDebugTrace, nullptr), 0);
    EXPECT_NE(trace.Text().find(L"    Force DataSourceID: 77\r"), std::wstring::npos) << trace.Text();
}
