// Device sources in a document: a digital-out line source and the element of a device family this
// program does not build yet are read, and a save writes both back as they were.
#include "DocumentOpenSaveTests.h"

#include "collect/brain/GKDXPyloxSource.h"
#include "collect/framework/GKDXSource.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "data/GSourceServer.h"

namespace {

// The DataSourceServer block of a document's text.
std::string SourceBlock(const std::string& text) {
    const std::string close = "</DataSourceServer>";
    const size_t from = text.find("<DataSourceServer>"), to = text.find(close);
    if (from == std::string::npos || to == std::string::npos || to < from)
        return {};
    return text.substr(from, to + close.size() - from);
}

} // namespace

TEST_F(DocumentFilesTest, DeviceSourcesOfADocumentSaveBackAsTheyWere) {
    const std::string path = FixturePath("documents/sources/line_and_unbuilt_family.ckdx");
    const std::string text = ReadTestFile(path);
    ASSERT_TRUE(Open(Wide(path)));
    DeliverAllPendingMessages();
    GSourceServer& server = *GetSourceServer();

    const std::vector<uint32_t> lines = server.GetChildIDsOfType(kTypeSourceKDXPylox);
    ASSERT_EQ(lines.size(), 1u);
    auto* line = dynamic_cast<GKDXPyloxSource*>(GetObjectByID(lines[0]));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetValue(), 2.5);
    EXPECT_TRUE(line->GetUseConstant());
    EXPECT_EQ(line->GetConstantName(), L"line <one>");
    EXPECT_TRUE(line->GetEnabled());
    EXPECT_EQ(line->GetDigitalChannelIndex(), 5);
    EXPECT_FALSE(line->GetOnAbove());
    EXPECT_EQ(line->GetOutputPatternIndex(), 3);
    EXPECT_EQ(line->GetTargetSourceID(), 121u);

    // The unbuilt family's source is there, offline, and keeps its element.
    const std::vector<uint32_t> devices = server.GetDeviceSourceIDs(kTypeSourceKDXZandle);
    ASSERT_EQ(devices.size(), 1u);
    auto* device = dynamic_cast<GKDXSource*>(GetObjectByID(devices[0]));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetPortType(), -1);
    ASSERT_NE(server.GetKeptElement(devices[0]), nullptr);

    ASSERT_TRUE(SaveTo(PathOf("saved.ckdx")));
    const std::string block = SourceBlock(text);
    ASSERT_NE(block.find("KDXZandleSource"), std::string::npos);
    EXPECT_EQ(SourceBlock(ReadTestFile(folder + "/saved.ckdx")), block);

    // An undo snapshot holds neither: they stay through a restore.
    std::wostringstream undo;
    server.WriteForUndo(undo);
    EXPECT_EQ(undo.str().find(L"KDXZandleSource"), std::wstring::npos);
    EXPECT_EQ(undo.str().find(L"KDXPyloxSource"), std::wstring::npos);
}
