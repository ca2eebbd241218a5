// A device's document in the application: imported into the open document as remote runs, or
// opened in its place as a new, unnamed document; either way the file the device handed over is
// deleted from the program's temporary folder.
#include "DocumentTestSupport.h"
#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GFileRef.h"
#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The fixture document, as a device hands it over: a file in the temporary folder.
GFileRef HandedOverDocument(const wchar_t* name) {
    const std::wstring path = OSGetTempFolder() + name;
    std::ofstream(WideToUTF8String(path), std::ios::binary)
        << ReadTestFile(FixturePath("documents/import_run.ckdx"));
    return GFileRef(path);
}

size_t RemoteSets(const GDataWorld& world) {
    size_t sets = 0;
    for (GStdObject* child : world.GetChildList())
        if (auto* set = dynamic_cast<GDataSet*>(child))
            sets += set->GetName().rfind(GetStringByKey(L"IDSX_TESSARO_REMOTE"), 0) == 0;
    return sets;
}

} // namespace

TEST(ApplicationCollectHost, ADevicesDocumentIsImportedOrOpenedAndDeleted) {
    StDocumentTexts texts;
    GApplicationBrain app;
    DeliverAllPendingMessages();
    GKDXBrain* brain = app.GetKDXBrainObject();
    ASSERT_NE(brain, nullptr);
    EXPECT_TRUE(GetCollectHost().HasDocument());

    const GFileRef imported = HandedOverDocument(L"remote-import.ckdx");
    STemporaryRemoteData run;
    run.m_documentFile = imported;
    brain->GetTemporaryRemoteData().push_back(run);
    brain->UseTemporaryRemoteData();
    EXPECT_EQ(RemoteSets(*app.GetDataWorld()), 1u);
    EXPECT_FALSE(imported.OSExists());
    EXPECT_TRUE(app.GetDocument()->IsModified());
    DeliverAllPendingMessages();

    // Opened in place of the open document, which then has no file and no name.
    app.GetDocument()->SetModified(false);
    const GFileRef opened = HandedOverDocument(L"remote-open.ckdx");
    brain->GetTemporaryRemoteData().push_back(STemporaryRemoteData());
    StScriptMessageBoxes boxes;
    brain->OpenRemoteDocAndDiscardTemporaryRemoteData(&opened);
    EXPECT_FALSE(opened.OSExists());
    EXPECT_TRUE(app.GetDocument()->GetFileRef().GetPathName().empty());
    EXPECT_TRUE(app.GetDocument()->IsModified());
    EXPECT_TRUE(brain->GetTemporaryRemoteData().empty());
    EXPECT_EQ(RemoteSets(*app.GetDataWorld()), 0u) << "the document was replaced";
    EXPECT_FALSE(app.GetDataWorld()->GetChildList().empty()) << "by the device's";
    DeliverAllPendingMessages();
}
