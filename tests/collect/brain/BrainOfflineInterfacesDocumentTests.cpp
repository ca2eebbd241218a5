// A document's offline interfaces: the source server reads a block holding one of each family the
// program makes sources for, offline, and writes it back as it was.
#include "DeviceConnectTestSupport.h"
#include "FactoryDataHost.h"

#include "collect/brain/GKDXSourceFactory.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"
#include "data/GDataHost.h"
#include "data/GDataSource.h"
#include "data/GSourceServer.h"

#include <sstream>

namespace {

// The DataSourceServer block of a text, each line without its indentation (a block written on its own
// starts at another depth than in a document).
// The fixture is a fragment of a document, not one to open: the data-source registry's block of a
// document holding one interface of every family offline, between the header and the end tag, without
// a page, the data-collection brain or the closing coherence mark. The tests read that block alone.
std::wstring Block(const std::wstring& text) {
    const std::wstring open = L"<DataSourceServer>", close = L"</DataSourceServer>";
    const size_t from = text.find(open), to = text.find(close);
    if (from == std::wstring::npos || to == std::wstring::npos || to < from)
        return {};
    std::wistringstream lines(text.substr(from, to + close.size() - from));
    std::wstring block;
    for (std::wstring line; std::getline(lines, line);)
        block += line.substr(std::min(line.find_first_not_of(L' '), line.size())) + L"\n";
    return block;
}

class OfflineInterfacesDocument : public DeviceTestBase {};

} // namespace

TEST_F(OfflineInterfacesDocument, ReadsEveryFamilyOfflineAndSavesBackIdentical) {
    const std::wstring text =
        UTF8ToWideString(ReadTestFile(FixturePath("documents/interfaces/offline_interfaces.ckdx")));
    const std::wstring block = Block(text);
    ASSERT_FALSE(block.empty());
    FactoryDataHost host;
    GSourceServer* server = GetSourceServer();
    ASSERT_NE(server, nullptr);
    ASSERT_NO_FATAL_FAILURE(ReadSourceServerBlock(*server, block));
    const std::vector<int32_t> types = {kTypeSourceKDXTessaro, kTypeSourceKDXZandle,
                                        kTypeSourceKDXTervola, kTypeSourceKDXVantrel,
                                        kTypeSourceKDXOmbrix,  kTypeSourceKDXOmbrixMini};
    ASSERT_EQ(Sources().size(), types.size());
    for (size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(Sources()[i]->GetType(), types[i]);
        EXPECT_EQ(Sources()[i]->GetPortType(), GPortRef::kPortOffline);
    }
    std::wostringstream out;
    server->WriteToXKDXStream(out);
    EXPECT_EQ(Block(out.str()), block);
}

// Opening a document starts the devices remembered for the start, and each source made on the way
// sorts the source server by family; the document's sources come back in the order it gave them.
TEST_F(OfflineInterfacesDocument, OpeningKeepsTheDocumentsOrderOfSources) {
    const std::wstring text =
        UTF8ToWideString(ReadTestFile(FixturePath("documents/interfaces/offline_interfaces.ckdx")));
    FactoryDataHost host;
    GSourceServer* server = GetSourceServer();
    ASSERT_NE(server, nullptr);
    ASSERT_NO_FATAL_FAILURE(ReadSourceServerBlock(*server, Block(text)));
    // Saved in the reverse of the families' order; a device remembered on a port that is gone.
    std::vector<uint32_t> order;
    for (const GStdObject* child : server->GetChildList())
        order.insert(order.begin(), child->GetID());
    server->ReorderChildList(order);
    fHost.autoOpen =
        GetStdTypeName(kTypeSourceKDXWattsUp) + L";" + Wide(MakeTestFolder("gone-ports") + "/ttyUSB9") + L";";
    fBrain.Message(kMsgKDXDocumentHasBeenRead, nullptr);
    DeliverAllPendingMessages();
    std::vector<uint32_t> now;
    for (const GStdObject* child : server->GetChildList())
        now.push_back(child->GetID());
    EXPECT_EQ(now, order);
}
