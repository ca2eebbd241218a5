// Where options edits start: the page's options messages (an object given as data, else the selected
// objects of the kind) and the double-click route. The edits themselves live one module a kind.
#include "page/GPage.h"

#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "page/GUIObject.h"

// Picks the objects an options request is about and hands them, as one vector, to the edit method
// of their kind. EditObjectOptions chooses that method by message ID and for many kinds comes
// through here, where an object given as data replaces the selection. EditSelectedObjectsOfType
// chooses by type code and works from the selection alone. Both can pass an empty vector, so an
// edit method has to cope with no objects.
void GPage::ForObjectOrSelection(bool (GPage::*edit)(const std::vector<GUIObject*>&), int32_t typeCode,
                                 GUIObject* object) {
    // A given object is edited alone, whether or not it is selected, and its type is not checked
    // against typeCode. With three gauges selected and a fourth passed in, the vector holds just
    // the fourth; with null it holds the three.
    const std::vector<GUIObject*> objects =
        object != nullptr ? std::vector<GUIObject*>{object} : GetListOfSelected(typeCode);
    (this->*edit)(objects);
}

void GPage::EditObjectOptions(int32_t messageID, void* data) {
    // The cast verifies nothing: data has to be null or a pointer that was a GUIObject* when it
    // became void*. Messages that take no object leave it unread.
    auto* object = static_cast<GUIObject*>(data);
    switch (messageID) {
    case 201:
        ForObjectOrSelection(&GPage::EditGraphCartesianOptions, kTypePageGraphCartesian, object);
        return;
    case 202:
    case 203:
        // The axis edits have no selection to fall back on here, so without an object both
        // messages do nothing.
        if (object != nullptr) {
            if (messageID == 202)
                EditGraphXAxisOptions({object});
            else
                EditGraphYAxisOptions({object});
        }
        return;
    case 204:
        ForObjectOrSelection(&GPage::EditGraphHistogramOptions, kTypePageGraphHistogram, object);
        return;
    case 205:
        ForObjectOrSelection(&GPage::EditGraphFFTOptions, kTypePageGraphFFT, object);
        return;
    case 376:
        ForObjectOrSelection(&GPage::EditOvalOptions, kTypePageOval, object);
        return;
    case 377:
        ForObjectOrSelection(&GPage::EditRectOptions, kTypePageRectangle, object);
        return;
    case 380:
        ForObjectOrSelection(&GPage::EditTableOptions, kTypePageTable, object);
        return;
    case 381:
        ForObjectOrSelection(&GPage::EditTextOptions, kTypePageText, object);
        return;
    case 382:
        ForObjectOrSelection(&GPage::EditConstantOptions, kTypePageConstant, object);
        return;
    case 383:
        ForObjectOrSelection(&GPage::EditTextAnnotationOptions, kTypePageTextAnnotation, object);
        return;
    case 384:
        // From here to 392 the helper edits ignore data and take the selected helpers of their
        // type.
        EditHelperExamineOptions(GetListOfSelected(kTypePageHelperPointsTangent));
        return;
    case 385:
        EditHelperLegendOptions(GetListOfSelected(kTypePageHelperLegend));
        return;
    // 387 passes true and 388 false, in the argument that EditSelectedObjectsOfType fills from
    // linearFit.
    case 387:
    case 388:
        // The fit mode is that of the first selected curve-fit box; automatic when none is selected.
        EditHelperDataCurveFitOptions(GetListOfSelected(kTypePageHelperDataCurveFit), messageID == 387);
        return;
    case 389:
        EditHelperDataStatisticsOptions(GetListOfSelected(kTypePageHelperDataStatistics));
        return;
    case 390:
        EditHelperDataIntegralOptions(GetListOfSelected(kTypePageHelperDataIntegral));
        return;
    case 392:
        EditHelperDataInterpCalcOptions(GetListOfSelected(kTypePageHelperDataInterpCalc), true);
        return;
    case 393:
        ForObjectOrSelection(&GPage::EditDigitalMeterOptions, kTypePageDigitalMeter, object);
        return;
    case 394:
        ForObjectOrSelection(&GPage::EditThermometerOptions, kTypePageThermometer, object);
        return;
    case 395:
        ForObjectOrSelection(&GPage::EditGaugeOptions, kTypePageGauge, object);
        return;
    case 396:
        ForObjectOrSelection(&GPage::EditAnimatedMeterOptions, kTypePageAnimatedMeter, object);
        return;
    case 419:
        EditPageOptions();
        return;
    default: // 378, 379, 386: placeholders and the peak summary have no options
        return;
    }
}

// Resolves the selected IDs, keeps the objects of exactly this type and passes them on together.
// With two texts and a table selected, the text type code gives a vector of two. A type code
// without a case ends in the default and changes nothing.
void GPage::EditSelectedObjectsOfType(int32_t typeCode, bool linearFit, bool /*automaticFit*/) {
    std::vector<GUIObject*> objects;
    for (uint32_t id : GetSelectedObjectIDs()) {
        auto* object = dynamic_cast<GUIObject*>(GetObjectByID(id));
        // GASSERT hands back its condition, so an ID that yields no page object is skipped while
        // the rest are still edited.
        if (!GASSERT(object != nullptr, L"EditSelectedObjectsOfType"))
            continue;
        if (object->GetType() == typeCode)
            objects.push_back(object);
    }
    switch (typeCode) {
    case kTypePageGraphCartesian:
        EditGraphCartesianOptions(objects);
        return;
    case kTypePageGraphHistogram:
        EditGraphHistogramOptions(objects);
        return;
    case kTypePageGraphFFT:
        EditGraphFFTOptions(objects);
        return;
    case kTypePageTable:
        EditTableOptions(objects);
        return;
    case kTypePageDigitalMeter:
        EditDigitalMeterOptions(objects);
        return;
    case kTypePageThermometer:
        EditThermometerOptions(objects);
        return;
    case kTypePageGauge:
        EditGaugeOptions(objects);
        return;
    case kTypePageAnimatedMeter:
        EditAnimatedMeterOptions(objects);
        return;
    case kTypePageText:
        EditTextOptions(objects);
        return;
    case kTypePageTextAnnotation:
        EditTextAnnotationOptions(objects);
        return;
    case kTypePageRectangle:
        EditRectOptions(objects);
        return;
    case kTypePageOval:
        EditOvalOptions(objects);
        return;
    case kTypePageHelperPointsTangent:
        EditHelperExamineOptions(objects);
        return;
    case kTypePageHelperDataIntegral:
        EditHelperDataIntegralOptions(objects);
        return;
    case kTypePageHelperDataInterpCalc:
        EditHelperDataInterpCalcOptions(objects, true);
        return;
    case kTypePageHelperDataStatistics:
        EditHelperDataStatisticsOptions(objects);
        return;
    case kTypePageHelperDataCurveFit:
        // linearFit matters to this kind alone; the other cases leave it unread.
        EditHelperDataCurveFitOptions(objects, linearFit);
        return;
    case kTypePageHelperLegend:
        EditHelperLegendOptions(objects);
        return;
    case kTypePageConstant:
        EditConstantOptions(objects);
        return;
    default:
        return;
    }
}
