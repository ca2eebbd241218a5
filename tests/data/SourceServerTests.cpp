// The source server: what its factory builds, the kinds it reports instead of building, its document
// block (device sources left out), reading a block with elements it cannot build, and which sources
// survive before an undo snapshot is read back.

#include "TestSupport.h"

#include "core/GFileIO.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "data/GBulkSource.h"
#include "data/GCalcColumnSource.h"
#include "data/GDataSource.h"
#include "data/GFFTSource.h"
#include "data/GHistogramSource.h"
#include "data/GSourceServer.h"
#include "data/GTextImportSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using IDs = std::vector<uint32_t>;

// Writes its own element around the object's base elements.
template <typename Base, int32_t kTag> class WritesElement : public Base {
public:
    using Base::Base;
    // The qualified call goes straight to GStdObject's writer and passes over any override in
    // Base, so the text holds the given tag and the base elements whatever kind of source is
    // wrapped.
    void WriteToXKDXStream(std::wostream& out) override {
        WriteStartTag(out, kTag, true);
        GStdObject::WriteToXKDXStream(out);
        WriteEndTag(out, kTag, true);
    }
};

class PlainSource : public GDataSource {
public:
    PlainSource(int32_t type, GStdObject* parent) : GDataSource(type, parent) {}
};

// A digital-out line: no data of its own, it goes on through an undo restore.
class LineSource : public GDataSource {
public:
    LineSource(int32_t type, GStdObject* parent) : GDataSource(type, parent) {}
    // This answer alone sets a LineSource apart from a plain source: it keeps the source in the
    // server through DeleteNonDeviceSources and out of the text of WriteForUndo.
    bool LivesThroughRestore() const override { return true; }
};

// A source that talks to a device and collects.
class DeviceSource : public GDataSource {
public:
    // The type is fixed to the one Transport uses further down, so the type cannot be what
    // separates the two; the pair of answers below does.
    explicit DeviceSource(GStdObject* parent) : GDataSource(kTypeSourceKDXZandle, parent) {}
    bool IsDeviceSource() const override { return true; }
    bool IsCollectionSource() const override { return true; }
};

using WrittenDeviceSource = WritesElement<DeviceSource, kTagKDXZandleSource>;
using WrittenLineSource = WritesElement<LineSource, kTagKDXPyloxSource>;

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa". A part such as "<FFTSource>" counts opening tags, since a closing tag has
// a slash after the bracket.
size_t CountOf(const std::wstring& text, const std::wstring& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The indent level is a global that earlier writing may have changed. Setting it to 0 makes two
// results comparable character for character and lets a test expect the opening tag at the very
// start.
std::wstring Written(GSourceServer& server, bool forUndo) {
    gTagIndentLevel = 0;
    std::wostringstream out;
    if (forUndo)
        server.WriteForUndo(out);
    else
        server.WriteToXKDXStream(out);
    return out.str();
}

class SourceServerTest : public ::testing::Test {
protected:
    // The message queue is shared between tests, so it is emptied on both sides. A test's local
    // server is already destroyed when the fixture's destructor runs, so what is still queued is
    // dropped rather than delivered.
    SourceServerTest() { DeleteAllPendingMessages(); }
    ~SourceServerTest() override { DeleteAllPendingMessages(); }
};

TEST_F(SourceServerTest, FactoryBuildsCalculatedFFTHistogramAndTextImportSourcesOnly) {
    GSourceServer server(nullptr);
    // The pointer owns the source because the server has not taken it as a child. Declared after
    // the server, it also deletes the source while its parent still exists.
    std::unique_ptr<GDataSource> calc(CreateSourceByType(kTypeSourceCalcColumn, &server));
    ASSERT_NE(dynamic_cast<GCalcColumnSource*>(calc.get()), nullptr);
    EXPECT_EQ(calc->GetParent(), &server);
    EXPECT_EQ(server.GetChildCount(), 0u) << "a built source is not a child until added";
    std::unique_ptr<GDataSource> fft(CreateSourceByType(kTypeSourceFFT, &server));
    std::unique_ptr<GDataSource> histogram(CreateSourceByType(kTypeSourceHistogram, &server));
    EXPECT_NE(dynamic_cast<GFFTSource*>(fft.get()), nullptr);
    EXPECT_NE(dynamic_cast<GHistogramSource*>(histogram.get()), nullptr);
    std::unique_ptr<GDataSource> import(CreateSourceByType(kTypeSourceTextImport, &server));
    EXPECT_NE(dynamic_cast<GTextImportSource*>(import.get()), nullptr);
    // The range begins just past text import, which was checked above, and includes its last type.
    // The other kinds that do build are stepped over; each remaining type must give null.
    for (int32_t type = kTypeSourceTextImport + 1; type <= kTypeSourceKDXWattsUp; ++type) {
        if (type != kTypeSourceCalcColumn && type != kTypeSourceFFT && type != kTypeSourceHistogram)
            EXPECT_EQ(CreateSourceByType(type, &server), nullptr) << type;
    }
}

TEST_F(SourceServerTest, KindsWithoutASourceAreReported) {
    GSourceServer server(nullptr);
    StRecordAssertions record;
    size_t expected = 0;
    // The expected count is raised before it is compared, so every kind must add exactly one
    // report: 1 after the first type, 12 after the last. A kind reported twice or silently would
    // fail at its own type.
    for (int32_t type : {26, 31, 32, 33, 34, 38, 39, 40, 43, 45, 46, 47}) {
        EXPECT_EQ(NewKDXSource(&server, type, nullptr), 0u) << type;
        EXPECT_EQ(record.Count(), ++expected) << type;
    }
    EXPECT_EQ(server.GetChildCount(), 0u);
    EXPECT_EQ(NewTextImportSource(&server, nullptr), -1) << "an import without a request";
    EXPECT_EQ(FindAndCreateCalculator(nullptr), 0u);
    // The two calls above add one report between them, which takes the count from 12 to 13.
    EXPECT_EQ(record.Count(), expected + 1);
    EXPECT_EQ(server.GetChildCount(), 0u);
}

TEST_F(SourceServerTest, BlockLeavesOutDeviceSourcesAndReadsBack) {
    uint32_t calcID = 0;
    std::wstring text;
    {
        // The inner block ends this server before the text is read, so the calculated column read
        // back can take calcID again without two live objects sharing it.
        GSourceServer server(nullptr);
        auto* device = new WrittenDeviceSource(&server);
        auto* line = new WrittenLineSource(kTypeSourceKDXPylox, &server);
        auto* calc = new GCalcColumnSource(&server);
        calcID = calc->GetID();
        for (GStdObject* source : std::vector<GStdObject*>{device, line, calc})
            ASSERT_TRUE(AddSource(&server, source));
        // A source that is already a child is refused, which is also why its element is counted
        // once below.
        EXPECT_FALSE(AddSource(&server, calc));

        text = Written(server, false);
        // A backward search from position 0 can match nowhere but at the start, so this tests what
        // the text begins with.
        EXPECT_EQ(text.rfind(L"<DataSourceServer>\n", 0), 0u) << text;
        EXPECT_NE(text.find(L"<ID>13 </ID>"), std::wstring::npos);
        EXPECT_EQ(CountOf(text, L"<KDXPyloxSource>"), 1u);
        EXPECT_EQ(CountOf(text, L"<CalcColumnSource2>"), 1u);
        // The wrapper would write this tag if it were asked to, so a count of 0 shows that the
        // server passed the source over.
        EXPECT_EQ(CountOf(text, L"<KDXZandleSource>"), 0u) << "a device source without sensors";
        EXPECT_NE(text.find(L"</DataSourceServer>\n"), std::wstring::npos);
        // The undo form leaves the lines out too: they stay through an undo restore.
        const std::wstring undo = Written(server, true);
        EXPECT_EQ(CountOf(undo, L"<KDXPyloxSource>"), 0u) << undo;
        EXPECT_EQ(CountOf(undo, L"<CalcColumnSource2>"), 1u) << undo;

        // This write does not go through Written, so the indent level has to be reset here for the
        // two texts to be equal.
        gTagIndentLevel = 0;
        std::wostringstream viaMessage;
        // The message carries the stream as its parameter and gives the same text as the direct
        // call; a null stream is also answered with 0.
        EXPECT_EQ(server.Message(551, &viaMessage), 0);
        EXPECT_EQ(viaMessage.str(), text);
        EXPECT_EQ(server.Message(551, nullptr), 0);

        // With writing off, not even the server's own tags appear.
        server.SetWriteOn(false);
        EXPECT_TRUE(Written(server, false).empty());
    }

    GSourceServer server(nullptr);
    // The Stop element is a marker behind the block: a read that ended early or ran too far would
    // not find it as the next tag.
    std::wistringstream in(text + L"<Stop></Stop>\n");
    GFileIO reader(in);
    // The opening tag must be taken first, because ReadFromFile starts inside the element.
    ASSERT_EQ(reader.GetNextTag(), kTagDataSourceServer);
    TraceCapture trace;
    server.ReadFromFile(reader);
    EXPECT_EQ(reader.GetNextTag(), kTagStop) << "the block was read to its end";
    // Three sources were added, but the device was never written and the line is skipped on
    // reading, which leaves the calculated column.
    ASSERT_EQ(server.GetChildCount(), 1u);
    EXPECT_NE(dynamic_cast<GCalcColumnSource*>(server.GetChildAtIndex(0)), nullptr);
    EXPECT_EQ(server.GetChildAtIndex(0)->GetID(), calcID);
    EXPECT_EQ(CountOf(trace.Text(), L"Skipping the source element KDXPyloxSource"), 1u) << trace.Text();
    EXPECT_TRUE(IsMessageIdQueued(kMsgSourceGenerateData));
}

TEST_F(SourceServerTest, ReadingSkipsWhatItCannotBuildAndGoesOn) {
    // Of the eight source elements four build a source, three are skipped with a trace line, and
    // the older calculated column builds nothing. The first skipped one holds a nested sensor with
    // an ID of its own, so skipping has to run to the matching end tag.
    const std::wstring block =
        L"<DataSourceServer>\n"
        L"<ID>77 </ID>\n"
        L"<KDXTessaroSource>\n<ID>300 </ID>\n"
        L"<KDXSensor>\n<ID>301 </ID>\n</KDXSensor>\n</KDXTessaroSource>\n"
        L"<CalcColumnSource2>\n<ID>0 </ID>\n<Visible>0</Visible>\n</CalcColumnSource2>\n"
        L"<HistogramSource>\n<BulkSourceInIDs>1 5 </BulkSourceInIDs>\n</HistogramSource>\n"
        L"<FFTSource>\n</FFTSource>\n"
        L"<CalcColumnSource>\n<Equation>\"a\"</Equation>\n</CalcColumnSource>\n"
        L"<KDXMysterySource>\n<ID>405 </ID>\n</KDXMysterySource>\n"
        L"<KDXOmbrixMiniSource>\n</KDXOmbrixMiniSource>\n"
        L"<CalcColumnSource2>\n</CalcColumnSource2>\n"
        L"</DataSourceServer>\n<Stop></Stop>\n";
    GSourceServer server(nullptr);
    std::wistringstream in(block);
    GFileIO reader(in);
    ASSERT_EQ(reader.GetNextTag(), kTagDataSourceServer);
    TraceCapture trace;
    server.ReadFromFile(reader);

    EXPECT_EQ(reader.GetNextTag(), kTagStop);
    // The block says 77, but the server keeps its own ID, the same one it writes.
    EXPECT_EQ(server.GetID(), 13u);
    EXPECT_EQ(GetSourceServer(), &server);
    EXPECT_EQ(server.GetBroadcastLevel(), 0) << "the level comes back after reading";
    ASSERT_EQ(server.GetChildCount(), 4u);
    std::vector<int32_t> types;
    for (GStdObject* child : server.GetChildList())
        types.push_back(child->GetType());
    // Children stand in the order of their elements in the text, with no gaps for those that were
    // skipped.
    EXPECT_EQ(types, (std::vector<int32_t>{kTypeSourceCalcColumn, kTypeSourceHistogram, kTypeSourceFFT,
                                           kTypeSourceCalcColumn}));
    EXPECT_FALSE(server.GetChildAtIndex(0)->IsVisible());
    // The element "1 5" is a count followed by that many IDs, so it gives the single input 5 and
    // is written back in the same form below.
    EXPECT_EQ(dynamic_cast<GBulkSource*>(server.GetChildAtIndex(1))->GetInputIDs(),
              (std::vector<uint32_t>{5}));
    // The older calculated-column element is read; without pipes it builds nothing.
    EXPECT_EQ(CountOf(trace.Text(), L"Skipping the source element"), 3u) << trace.Text();

    // The spectrum and histogram sources keep their elements when the block is written again.
    std::wostringstream out;
    server.WriteToXKDXStream(out);
    EXPECT_NE(out.str().find(L"<HistogramSource>"), std::wstring::npos) << out.str();
    EXPECT_NE(out.str().find(L"<FFTSource>"), std::wstring::npos) << out.str();
    EXPECT_NE(out.str().find(L"<BulkSourceInIDs>1 5 </BulkSourceInIDs>"), std::wstring::npos) << out.str();
    EXPECT_TRUE(IsMessageIdQueued(kMsgSourceGenerateData));
    // Reading only queues the request to generate data. It is delivered here while the server and
    // its sources still exist, and must leave no further request behind.
    DeliverAllPendingMessages();
    EXPECT_FALSE(IsMessageIdQueued(kMsgSourceGenerateData));
}

TEST_F(SourceServerTest, DeviceAndLineSourcesOutliveAnUndoRead) {
    GSourceServer server(nullptr);
    auto* device = new DeviceSource(&server);
    auto* otherDevice = new DeviceSource(&server);
    auto* line = new LineSource(kTypeSourceKDXPylox, &server);
    auto* calc = new GCalcColumnSource(&server);
    // Talks to a device but does not collect: not a device source of the server.
    class Transport : public GDataSource {
    public:
        explicit Transport(GStdObject* parent) : GDataSource(kTypeSourceKDXZandle, parent) {}
        bool IsDeviceSource() const override { return true; }
    };
    auto* transport = new Transport(&server);
    // Sources to be deleted stand between ones that stay, so a deletion that lost its place in the
    // child list would show in the result.
    for (GStdObject* source : std::vector<GStdObject*>{device, calc, line, transport, otherDevice})
        AddSource(&server, source);

    // Type 0 asks for every device source and another value narrows by type. The transport is
    // missing even when its own type is asked for, because it does not collect.
    EXPECT_EQ(server.GetDeviceSourceIDs(0), (IDs{device->GetID(), otherDevice->GetID()}));
    EXPECT_EQ(server.GetDeviceSourceIDs(kTypeSourceKDXZandle), (IDs{device->GetID(), otherDevice->GetID()}));
    EXPECT_TRUE(server.GetDeviceSourceIDs(kTypeSourceKDXOmbrix).empty());

    // The ID is taken before the deletion, since calc points to a deleted object afterwards.
    const uint32_t calcID = calc->GetID();
    server.DeleteNonDeviceSources();
    // The survivors keep their order. The transport goes with the calculated column: answering yes
    // to IsDeviceSource alone does not save it.
    EXPECT_EQ(server.GetChildIDVector(), (IDs{device->GetID(), line->GetID(), otherDevice->GetID()}));
    // A failed lookup shows that the source was destroyed, not just taken off the child list.
    EXPECT_EQ(GetObjectByID(calcID), nullptr);
}

} // namespace
