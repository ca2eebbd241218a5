// Where options edits start: the page's options messages (an object given as data, else the selected
// objects of the kind) and the double-click route, both through one table of the edits by message and
// type letter. The edits themselves live one module a kind.
#include "page/GPage.h"

#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "page/GUIObject.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/options/GOptionEdit.h"

#include <iterator>
#include <utility>

namespace {

// An edit as the routes call it: the page, the objects and the curve-fit flags.
using RouteEdit = bool (*)(GPage&, const std::vector<GUIObject*>&, bool linearFit, bool automaticFit);

// One row ties a message number and a type letter to an edit, with the name a watcher is told.
// EditObjectOptions searches by message and EditSelectedObjectsOfType by type letter; the search
// stops at the first match, so a second row with the same type letter would not be reached by
// double click.
struct SOptionRoute {
    int32_t message;   // 0: reached by double click only
    int32_t typeCode;  // the type letter edited
    bool objectOrData; // the message's data, when given, is the one object edited
    const wchar_t* name;
    RouteEdit edit;
};

// The member function is a template argument, not a captured value, so each instance is a plain
// function whose address fits RouteEdit. The fit flags are dropped, as these edits have no
// parameter for them.
template <bool (GPage::*Edit)(const std::vector<GUIObject*>&)>
bool ObjectEdit(GPage& page, const std::vector<GUIObject*>& objects, bool /*linearFit*/,
                bool /*automaticFit*/) {
    return (page.*Edit)(objects);
}

const SOptionRoute kRoutes[] = {
    {201, kTypePageGraphCartesian, true, L"EditGraphCartesianOptions",
     ObjectEdit<&GPage::EditGraphCartesianOptions>},
    {204, kTypePageGraphHistogram, true, L"EditGraphHistogramOptions",
     ObjectEdit<&GPage::EditGraphHistogramOptions>},
    {205, kTypePageGraphFFT, true, L"EditGraphFFTOptions", ObjectEdit<&GPage::EditGraphFFTOptions>},
    {376, kTypePageOval, true, L"EditOvalOptions", ObjectEdit<&GPage::EditOvalOptions>},
    {377, kTypePageRectangle, true, L"EditRectOptions", ObjectEdit<&GPage::EditRectOptions>},
    {380, kTypePageTable, true, L"EditTableOptions", ObjectEdit<&GPage::EditTableOptions>},
    {381, kTypePageText, true, L"EditTextOptions", ObjectEdit<&GPage::EditTextOptions>},
    {382, kTypePageConstant, true, L"EditConstantOptions", ObjectEdit<&GPage::EditConstantOptions>},
    {383, kTypePageTextAnnotation, true, L"EditTextAnnotationOptions",
     ObjectEdit<&GPage::EditTextAnnotationOptions>},
    {384, kTypePageHelperPointsTangent, false, L"EditHelperExamineOptions",
     ObjectEdit<&GPage::EditHelperExamineOptions>},
    {385, kTypePageHelperLegend, false, L"EditHelperLegendOptions",
     ObjectEdit<&GPage::EditHelperLegendOptions>},
    {389, kTypePageHelperDataStatistics, false, L"EditHelperDataStatisticsOptions",
     ObjectEdit<&GPage::EditHelperDataStatisticsOptions>},
    {390, kTypePageHelperDataIntegral, false, L"EditHelperDataIntegralOptions",
     ObjectEdit<&GPage::EditHelperDataIntegralOptions>},
    {392, kTypePageHelperDataInterpCalc, false, L"EditHelperDataInterpCalcOptions",
     [](GPage& page, const std::vector<GUIObject*>& objects, bool, bool) {
         // This edit takes a second argument, which ObjectEdit cannot supply, so a lambda without
         // captures passes it as true.
         return page.EditHelperDataInterpCalcOptions(objects, true);
     }},
    {393, kTypePageDigitalMeter, true, L"EditDigitalMeterOptions",
     ObjectEdit<&GPage::EditDigitalMeterOptions>},
    {394, kTypePageThermometer, true, L"EditThermometerOptions", ObjectEdit<&GPage::EditThermometerOptions>},
    {395, kTypePageGauge, true, L"EditGaugeOptions", ObjectEdit<&GPage::EditGaugeOptions>},
    {396, kTypePageAnimatedMeter, true, L"EditAnimatedMeterOptions",
     ObjectEdit<&GPage::EditAnimatedMeterOptions>},
    {0, kTypePageHelperDataCurveFit, false, L"EditHelperDataCurveFitOptions",
     [](GPage& page, const std::vector<GUIObject*>& objects, bool linearFit, bool automaticFit) {
         return page.EditHelperDataCurveFitOptions(objects, linearFit, automaticFit);
     }},
};

// FindRoute(true, 376) and FindRoute(false, kTypePageOval) give the same row. The pointer leads
// into a static table and stays valid; null means that no row has the key.
const SOptionRoute* FindRoute(bool byMessage, int32_t key) {
    for (const SOptionRoute& route : kRoutes)
        if (byMessage ? route.message == key : route.typeCode == key)
            return &route;
    return nullptr;
}

// Built on first use, so it does not depend on the order in which source files initialise their
// statics.
OptionEditWatcher& Watcher() {
    static OptionEditWatcher watcher;
    return watcher;
}

// A watcher that is set takes the place of the edit: it gets the name, the objects and the linear
// flag, its answer is returned and route.edit is not called.
bool RunRoute(GPage& page, const SOptionRoute& route, const std::vector<GUIObject*>& objects, bool linearFit,
              bool automaticFit) {
    if (const OptionEditWatcher& watcher = Watcher())
        return watcher(route.name, objects, linearFit);
    return route.edit(page, objects, linearFit, automaticFit);
}

// The fit mode of the first curve-fit box in the list; automatic without one.
bool IsFirstFitAutomatic(const std::vector<GUIObject*>& objects) {
    // The first curve fit decides for the whole list: with modes 0 and 1, in that order, the
    // answer is false. Null entries fail the cast and are passed over.
    for (GUIObject* object : objects)
        if (auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(object))
            return fit->GetFitMode() == 1;
    return true;
}

} // namespace

// Hands back the watcher set before, so a caller can restore it later; an empty one lets RunRoute
// call the edits again.
OptionEditWatcher SetOptionEditWatcher(OptionEditWatcher watcher) {
    return std::exchange(Watcher(), std::move(watcher));
}

// A given object is taken whatever its type; typeCode serves only to collect the selection. The
// edit is called directly, so neither the table nor the watcher takes part.
void GPage::ForObjectOrSelection(bool (GPage::*edit)(const std::vector<GUIObject*>&), int32_t typeCode,
                                 GUIObject* object) {
    const std::vector<GUIObject*> objects =
        object != nullptr ? std::vector<GUIObject*>{object} : GetListOfSelected(typeCode);
    (this->*edit)(objects);
}

// The cast from data checks nothing, so a sender has to pass a GUIObject address or null for the
// messages that use it.
void GPage::EditObjectOptions(int32_t messageID, void* data) {
    auto* object = static_cast<GUIObject*>(data);
    switch (messageID) {
    case 202:
    case 203:
        // The axis dialogs of the graph given as data.
        if (object != nullptr) {
            if (messageID == 202)
                EditGraphXAxisOptions({object});
            else
                EditGraphYAxisOptions({object});
        }
        return;
    case 387:
    case 388: {
        const std::vector<GUIObject*> fits = GetListOfSelected(kTypePageHelperDataCurveFit);
        // The result of FindRoute is dereferenced unchecked, which holds as long as the table
        // keeps its curve-fit row. For 388 with a first fit of mode 1 the flags are linear false,
        // automatic true.
        RunRoute(*this, *FindRoute(false, kTypePageHelperDataCurveFit), fits, messageID == 387,
                 IsFirstFitAutomatic(fits));
        return;
    }
    case 419:
        EditPageOptions();
        return;
    default:
        break;
    }
    // 378, 379 and 386 (placeholders and the peak summary) have no route and do nothing.
    const SOptionRoute* route = FindRoute(true, messageID);
    if (route == nullptr)
        return;
    // With an object as data, 376 edits just that object, while 385 ignores it and takes the
    // selected legends. An empty selection still runs the route, with an empty list.
    const std::vector<GUIObject*> objects = route->objectOrData && object != nullptr
                                                ? std::vector<GUIObject*>{object}
                                                : GetListOfSelected(route->typeCode);
    RunRoute(*this, *route, objects, false, true);
}

void GPage::EditSelectedObjectsOfType(int32_t typeCode, bool linearFit, bool automaticFit) {
    const SOptionRoute* route = FindRoute(false, typeCode);
    if (route == nullptr)
        return;
    std::vector<GUIObject*> objects;
    // An ID that gives no GUIObject fails GASSERT and is skipped, so the rest are still edited.
    // Objects of other types in a mixed selection are left out without an assert.
    for (uint32_t id : GetSelectedObjectIDs()) {
        auto* object = dynamic_cast<GUIObject*>(GetObjectByID(id));
        if (!GASSERT(object != nullptr, L"EditSelectedObjectsOfType"))
            continue;
        if (object->GetType() == typeCode)
            objects.push_back(object);
    }
    RunRoute(*this, *route, objects, linearFit, automaticFit);
}
