/*
 * Maps a numeric type code to a constructor call through one switch and hands the new instance
 * back as a GStdObject. A page leaves the function straight from its case; the other codes set a
 * shared pointer and run on to a common end, where the platform hook sees the result, null
 * included, before the caller does. No state is kept in this code between calls. A further class
 * needs its include and a case of its own.
 */
#include "page/GPageObjectFactory.h"

#include "core/GObjectTypes.h"
#include "page/GPage.h"
#include "page/GUIDummy.h"
#include "page/analysis/GUIHelperDataCurveFit.h"
#include "page/analysis/GUIHelperDataGCPeakIntegral.h"
#include "page/analysis/GUIHelperDataIntegral.h"
#include "page/analysis/GUIHelperDataInterpCalc.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/analysis/GUIHelperGCPeakIntegralSummary.h"
#include "page/analysis/GUIHelperLegend.h"
#include "page/analysis/GUIHelperPointsTangent.h"
#include "page/graph/GUIGraphCartesian.h"
#include "page/graph/GUIGraphFFT.h"
#include "page/graph/GUIGraphHistogram.h"
#include "page/meters/GUIAnimatedMeter.h"
#include "page/meters/GUIConstant.h"
#include "page/meters/GUIDigitalMeter.h"
#include "page/meters/GUIGauge.h"
#include "page/meters/GUIThermometer.h"
#include "page/shapes/GUIOval.h"
#include "page/shapes/GUIRect.h"
#include "page/table/GUITable.h"
#include "page/text/GUIArrowhead.h"
#include "page/text/GUITextAnnotation.h"
#include "page/text/GUITextEdit.h"

// Null is an ordinary answer for a code without a case, so the caller must test the result before
// using it. The owner goes to the constructor as it came, without a test.
GStdObject* CreateObjectOfType(int32_t typeCode, GStdObject* owner) {
    GUIObject* object = nullptr;
    switch (typeCode) {
    case kTypePage:
        // The page returns at once, so OSPageElementCreated is called for page objects but not for
        // a page.
        return new GPage(owner);
    case kTypePageRectangle:
        object = new GUIRect(owner);
        break;
    case kTypePageOval:
        object = new GUIOval(owner);
        break;
    case kTypePageTextAnnotation:
        object = new GUITextAnnotation(owner);
        break;
    case kTypePageArrowHead:
        object = new GUIArrowhead(owner);
        break;
    case kTypePageGraphCartesian:
        object = new GUIGraphCartesian(owner);
        break;
    case kTypePageHelperPointsTangent:
        object = new GUIHelperPointsTangent(owner);
        break;
    case kTypePageHelperDataIntegral:
        object = new GUIHelperDataIntegral(owner);
        break;
    case kTypePageHelperDataStatistics:
        object = new GUIHelperDataStatistics(owner);
        break;
    case kTypePageHelperDataGCPeakIntegral:
        object = new GUIHelperDataGCPeakIntegral(owner);
        break;
    case kTypePageHelperGCPeakIntegralSummary:
        object = new GUIHelperGCPeakIntegralSummary(owner);
        break;
    case kTypePageHelperDataInterpCalc:
        object = new GUIHelperDataInterpCalc(owner);
        break;
    case kTypePageHelperDataCurveFit:
        object = new GUIHelperDataCurveFit(owner);
        break;
    case kTypePageTable:
        object = new GUITable(owner);
        break;
    case kTypePageDigitalMeter:
        object = new GUIDigitalMeter(owner);
        break;
    case kTypePageThermometer:
        object = new GUIThermometer(owner);
        break;
    case kTypePageGauge:
        object = new GUIGauge(owner);
        break;
    case kTypePageAnimatedMeter:
        object = new GUIAnimatedMeter(owner);
        break;
    case kTypePageText:
        object = new GUITextEdit(owner);
        break;
    case kTypePageConstant:
        object = new GUIConstant(owner);
        break;
    case kTypePageQTMovie:
    case kTypePageQTPicture:
    case kTypePageHelperPhotoDistance:
        // One class stands in for three codes, so it is given the code as well; the other
        // constructors take the owner alone, their class being enough to tell the type.
        object = new GUIDummy(typeCode, owner);
        break;
    case kTypePageHelperLegend:
        object = new GUIHelperLegend(owner);
        break;
    case kTypePageGraphHistogram:
        object = new GUIGraphHistogram(owner);
        break;
    case kTypePageGraphFFT:
        object = new GUIGraphFFT(owner);
        break;
    default:
        // The interpolation and peak-integral boxes come with their
        // classes; until then, and for every code outside the table, nothing is made.
        break;
    }
    // The default branch arrives here too, with the pointer still null, so every platform's
    // version of the hook has to accept a null element.
    OSPageElementCreated(object, owner);
    return object;
}
