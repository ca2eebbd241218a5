// Pasting page objects: any text taken as page-object markup is pasted onto a page holding a
// rectangle and a graph of a data set's columns, then the page's objects are copied and pasted
// again, without a crash, a leak, an endless loop or a failed internal check. The same bytes come
// from the system clipboard as another program's markup (UTF-8, as the clipboard carries it): a
// paste that is refused leaves the page's objects and the data as they were. They are also read as
// the styled text that text boxes exchange on the clipboard.

#include "FuzzSupport.h"
#include "RemappingBrain.h"

#include "app/GDocument.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/GSourceServer.h"
#include "page/GPage.h"
#include "page/OSPageObjectsClipboard.h"
#include "page/draw/GXEdit.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/shapes/GUIRect.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Another program's markup on the system clipboard: the fuzzer's bytes.
class ForeignClipboard : public OSPageMarkupClipboard {
public:
    explicit ForeignClipboard(std::wstring markup) : fMarkup(std::move(markup)) {}
    void OfferPageObjectsMarkup() override {}
    bool IsForeignMarkupAvailable() override { return fOffered; }
    EClipMarkupRead GetForeignMarkup(std::wstring& markup) override {
        markup = fMarkup;
        return EClipMarkupRead::kRead;
    }
    std::wstring fMarkup;
    bool fOffered = true;
};

std::vector<uint32_t> IDsOf(const std::vector<GStdObject*>& children) {
    std::vector<uint32_t> ids;
    for (const GStdObject* child : children)
        ids.push_back(child->GetID());
    return ids;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    static const bool quiet = [] {
        SetMessageBoxResponder([](const SMessageBoxRequest&) { return -5; });
        return true;
    }();
    (void)quiet;
    const std::wstring markup = UTF8ToWideString(std::string(reinterpret_cast<const char*>(data), size));
    GStyledText styled;
    if (StyledTextFromClipboardMarkup(markup, styled))
        for (const GStyleRun& run : styled.m_runs)
            if (run.m_start > run.m_end || run.m_end > styled.m_text.size())
                std::abort();
    {
        RemappingBrain app;
        auto* document = new GDocument(true);
        auto* world = new GDataWorld(&app);
        auto* server = new GSourceServer(&app);
        auto* temporaries = new GStdObject(kTypeTemporaryObjects, &app);
        for (GStdObject* object : {static_cast<GStdObject*>(document), static_cast<GStdObject*>(world),
                                   static_cast<GStdObject*>(server), temporaries})
            app.InsertObject(object);

        GDataSet* run = world->CreateDataSet(L"Run");
        GColumn* time = run->CreateColumn(L"Time");
        GColumn* position = run->CreateColumn(L"Position");
        time->AppendValue(0.0);
        position->AppendValue(1.5);
        GPage* page = document->GetPage(0);
        if (page != nullptr) {
            auto* rect = new GUIRect(page);
            page->InsertObject(rect);
            rect->SetXBounds(GRect(1.0, 1.0, 2.0, 2.0));
            auto* graph = new GUIGraphCartesian(page);
            page->InsertObject(graph);
            graph->SetXBounds(GRect(2.0, 1.0, 6.0, 4.0));
            graph->SetXColumn(time->GetID(), true);
            graph->AddYColumn(position->GetID(), 0);

            // From the system clipboard first: a refused paste changes nothing.
            {
                ForeignClipboard system(markup);
                OSPageMarkupClipboard* previous = SetPageMarkupClipboard(&system);
                const std::vector<uint32_t> objects = IDsOf(page->GetChildList());
                const std::vector<uint32_t> dataIDs = world->GetAllDescendantIDs();
                std::wstring offered;
                if (OSPageObjectsMarkupFromClipboard(page, offered) == EClipMarkupRead::kRead &&
                    !page->AcceptClipData(kClipKindPageObjects, offered) &&
                    (IDsOf(page->GetChildList()) != objects || world->GetAllDescendantIDs() != dataIDs))
                    std::abort();
                system.fOffered = false;
                SetPageMarkupClipboard(previous);
            }
            page->AcceptClipData(kClipKindPageObjects, markup);
            page->SelectAll(true);
            page->CopyObjectsToClipboard(page->GetListOfSelected());
            if (PageObjectsAvailableInClipboard()) {
                const std::wstring again = GetPageObjectsMarkupOnClipboard();
                page->AcceptClipData(kClipKindPageObjects, again);
            }
            ClearPageClipboard();
        }

        ClearPendingMessages();
        for (GStdObject* object : {static_cast<GStdObject*>(server), static_cast<GStdObject*>(world),
                                   temporaries, static_cast<GStdObject*>(document)}) {
            app.RemoveChildByID(object->GetID());
            delete object;
        }
    }
    ClearPendingMessages();
    return 0;
}
