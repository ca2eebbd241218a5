// A page holding a graph and an arrowhead read from arbitrary text over a small data world, written,
// read again, laid out, autoscaled and drawn: no crash, no hang, no failed internal check.

#include "FuzzSupport.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GUIArrowhead.h"
#include "page/GUIGraph2D.h"
#include "page/GXDrawingContext.h"
#include "page/GXDrawingTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

bool AbortingAssertionHandler(bool condition, const char*, const char*, int, const std::wstring&) {
    if (!condition)
        std::abort();
    return condition;
}

// Draws nothing; measures each character as a tenth of a unit.
class NullTarget : public GXDrawingTarget {
public:
    void DrawPenShapes(const GXDrawingContext&, const SXPenSpec&, const std::vector<SXPenShape>&) override {}
    void PushClip(const GXDrawingContext&, const GRect&) override {}
    void PopClip(const GXDrawingContext&) override {}
    GRealPoint MeasureString(const GXDrawingContext&, const GFontSpec&, const std::wstring& text) override {
        return GRealPoint(0.1 * static_cast<double>(text.size()), 0.2);
    }
    void DrawStringInRect(const GXDrawingContext&, const GFontSpec&, const std::wstring&,
                          const GRect&) override {}
    std::shared_ptr<GXOffscreenImage>
    DrawToOffscreenImage(const GXDrawingContext& context, const GRect& bounds,
                         const std::function<void(GXDrawingContext&)>& draw) override {
        GXDrawingContext inner = context;
        const GRect local(0.0, 0.0, bounds.GetWidth(), bounds.GetHeight());
        const GRect device = context.ToDevice(bounds);
        if (local.GetWidth() > 0.0 && local.GetHeight() > 0.0 && device.GetWidth() > 0.0 &&
            device.GetHeight() > 0.0)
            inner.SetTransformation(local, GRect(0.0, 0.0, device.GetWidth(), device.GetHeight()));
        draw(inner);
        return std::make_shared<GXOffscreenImage>();
    }
    void DrawOffscreenImage(const GXDrawingContext&, const GXOffscreenImage&, const GRect&) override {}
};

GPage* ReadPage(GStdObject* document, const std::wstring& text) {
    auto* page = new GPage(document);
    document->InsertObject(page);
    std::wistringstream in(text);
    GFileIO reader(in);
    ClearObjectIDRemapping();
    if (reader.GetNextTag() == kTagPage)
        page->ReadFromFile(reader);
    ApplyObjectIDRemapping();
    return page;
}

std::wstring Write(GPage* page) {
    std::wostringstream out;
    page->WriteToXKDXStream(out);
    return out.str();
}

void Exercise(GPage* page) {
    GXDrawingContext context;
    context.SetTransformation(GRect(0.0, 0.0, 8.0, 6.0), GRect(0.0, 0.0, 576.0, 432.0));
    context.SetTarget(std::make_shared<NullTarget>());
    context.SetOutputResolution(72);
    for (GStdObject* child : page->GetChildList()) {
        if (auto* graph = dynamic_cast<GUIGraph2D*>(child)) {
            graph->Message(kMsgGraphDocumentRead, nullptr);
            graph->ResizeElementAreas(context);
            graph->ValidateLinks();
            graph->Autoscale(6);
            graph->ZoomIn(true, true, true);
            graph->SetSelectionRect(GRect(0.0, 0.0, 1.0, 1.0), true);
            graph->mShowPoints = true;
            graph->SetExaminePosition(GRealPoint(1.0, 1.0));
            graph->BroadcastAxisState();
        }
        if (auto* object = dynamic_cast<GUIObject*>(child))
            object->XDraw(context);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    SetAssertionHandler(&AbortingAssertionHandler);
    static GStdObject* application = new GStdObject(kTypeAppBrain, nullptr);
    auto world = std::make_unique<GDataWorld>(application);
    GDataSet* set = world->CreateDataSet(L"Run 1");
    for (int c = 0; c < 3; ++c) {
        auto* column = new GColumn(set);
        column->SetName(L"C" + std::to_wstring(c), false);
        for (int row = 0; row < 6; ++row)
            column->AppendValue(c == 0 ? row : (row - 2) * (c + 1.5));
        set->InsertObject(column);
    }
    auto document = std::make_unique<GStdObject>(kTypeDocument, application);

    const std::wstring text = UTF8ToWideString(std::string(reinterpret_cast<const char*>(data), size));
    GPage* page = ReadPage(document.get(), text);
    Exercise(page);
    const std::wstring first = Write(page);
    Exercise(ReadPage(document.get(), first));
    document.reset();
    world.reset();
    ClearPendingMessages();
    return 0;
}
