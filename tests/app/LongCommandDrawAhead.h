#pragma once
// What the draw-ahead laws of the long commands share: the window's drawing of the page (its
// mapping, resolution and merging target, on screen), a view for every page whose context is the
// window's, and a progress host that cancels the graph's drawing work.
#include "LongCommandLaw.h"
#include "page/GPageHost.h"

#include <functional>
#include <memory>
#include <string>

// A target that fills the union of thin outlines, as the screen's does.
class MergingTarget : public RecordingDrawingTarget {
public:
    bool MergesThinOutlines() const override { return true; }
};

// The window's drawing of the page: its mapping, resolution and merging target.
inline void SetUpAsTheWindow(GXDrawingContext& context) {
    context.SetTransformation(GRect(0.0, 0.0, 8.0, 6.0), GRect(0.0, 0.0, 8.0 * 96.0, 6.0 * 96.0));
    context.SetTarget(std::make_shared<MergingTarget>());
    context.SetOutputResolution(96);
}

// A view for every page, whose context is the window's, for its lifetime.
class StWindowContextViews : public GPageViewHost {
public:
    StWindowContextViews() : fPrevious(SetPageViewHost(this)) {}
    ~StWindowContextViews() override { SetPageViewHost(fPrevious); }
    StWindowContextViews(const StWindowContextViews&) = delete;
    StWindowContextViews& operator=(const StWindowContextViews&) = delete;
    void CreatePageView(GPage&) override {}
    void DestroyPageView(GPage&) override {}
    void ShowPageView(GPage&) override {}
    void HidePageView(GPage&) override {}
    void InvalidatePageView(GPage&) override {}
    GRect GetPageViewRect(const GPage&) const override { return GRect(0.0, 0.0, 768.0, 576.0); }
    void ShowPageViewToolTip(GPage&, const std::wstring&) override {}
    void HidePageViewToolTip(GPage&) override {}
    void SetCursorType(uint32_t) override {}
    void FocusPageView() override {}
    SPlatformMenu* GetRMBMenu(const std::wstring&) override { return nullptr; }
    bool WorkOnViewContext(GPage&, const std::function<void(GXDrawingContext&)>& work) override {
        GXDrawingContext context;
        SetUpAsTheWindow(context);
        work(context);
        return true;
    }

private:
    GPageViewHost* fPrevious;
};

// The window's own drawing of its page, on screen.
inline void SetUpAsTheWindowOnScreen(GXDrawingContext& context) {
    SetUpAsTheWindow(context);
    context.SetOnScreen(true);
}

inline std::string DrawnOnScreen(GUIObject& object) {
    GXDrawingContext context;
    SetUpAsTheWindowOnScreen(context);
    object.XDraw(context);
    return std::dynamic_pointer_cast<MergingTarget>(context.GetTarget())->Text();
}

// Presses Cancel on the first redraw of the progress window of the graph's drawing work (of its bars
// unless told).
class StCancellingDrawingWork : public StCancellingProgressHost {
public:
    explicit StCancellingDrawingWork(const wchar_t* work = L"IDSX_LONG_WORK_DRAWING")
        : StCancellingProgressHost(0), fName(GetStringByKey(work)) {}
    void UpdateWindow(SOSProgressWindow& window) override {
        StCancellingProgressHost::UpdateWindow(window);
        if (window.shown && window.cancellable && window.name == fName) {
            window.cancelRequested = true;
            fPressed = true;
        }
    }

private:
    std::wstring fName;
};
