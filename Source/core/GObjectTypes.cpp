/*
 * Turns an object type number into its name and a name back into its type number. Both directions
 * work from one table, whose rows hold a type, the key of a text resource and two switches that
 * say which lookup may use the row. The texts are fetched through GetStringByKey at each lookup
 * and not kept here. A number or name without a usable row is traced and answered with an empty
 * text or 0, so a caller has to check the result itself.
 */
#include "core/GObjectTypes.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

namespace {
// The origin that both Trace calls below report, so their messages appear under GStdObject and not
// under this file's name.
constexpr const char* kSourceFile = "GStdObject";

// Rows are filled by position, and the two switches are neighbours of the same type, so swapping
// them compiles without complaint. They are independent: kTypeDeviceIOZandle has false and true,
// so GetStdTypeName gives no name for it, yet GetStdType returns the type when handed its text.
struct STypeName {
    int32_t type;
    // The key of the resource, not the text itself. It points to a string literal, so it stays
    // valid for the whole run.
    const wchar_t* key;
    // When false, the type is answered like one that has no row at all: a trace and an empty text.
    bool hasName;     // GetStdTypeName knows it
    // Tested before the text is fetched, so a row switched off costs no resource lookup and cannot
    // win over a later row with the same text.
    bool isFoundBack; // GetStdType maps its text back to the type
};

// In type order, except that the interface window (31) follows the replay window (9) and the USB
// Garmin transport (61) the USB Tessaro one (50): GetStdType tries the keys in this order, and the
// first equal text wins. The two lookups disagree on 45, 46, 63 (named, not found back) and 55 (found
// back, not named).
const STypeName kTypeNames[] = {
    {kTypeAppBrain, L"IDSX_TYPE_NAME_APPBRAIN", true, true},
    {kTypeKDXBrain, L"IDSX_TYPE_NAME_KDXBRAIN", true, true},
    {kTypeDocument, L"IDSX_TYPE_NAME_DOCUMENT", true, true},
    {kTypeDataWorld, L"IDSX_TYPE_NAME_DATAWORLD", true, true},
    {kTypeMainWindow, L"IDSX_TYPE_NAME_MAINWINDOW", true, true},
    {kTypeDataBrowser, L"IDSX_TYPE_NAME_DATABROWSER", true, true},
    {kTypeReplayWindow, L"IDSX_TYPE_NAME_REPLAYWINDOW", true, true},
    {kTypeKDXInterfaceWindow, L"IDSX_TYPE_NAME_KDXINTERFACEWINDOW", true, true},
    {kTypeMathEngine, L"IDSX_TYPE_NAME_MATHENGINE", true, true},
    {kTypeSourceServer, L"IDSX_TYPE_NAME_SOURCESERVER", true, true},
    {kTypeTemporaryObjects, L"IDSX_TYPE_NAME_TEMPORARYOBJECTS", true, true},
    {kTypeSourceTICalculator, L"IDSX_TYPE_NAME_SOURCE_TICALCULATOR", true, true},
    {kTypeSourceTICalculatorZ80, L"IDSX_TYPE_NAME_SOURCE_TICALCULATORZ80", true, true},
    {kTypeSourceTICalculator68K, L"IDSX_TYPE_NAME_SOURCE_TICALCULATOR68K", true, true},
    {kTypeSourceTICalculatorLink2, L"IDSX_TYPE_NAME_SOURCE_TICALCULATORLINK2", true, true},
    {kTypeSourceTICalculatorLink, L"IDSX_TYPE_NAME_SOURCE_TICALCULATORLINK", true, true},
    {kTypeSourceTICalculatorCars, L"IDSX_TYPE_NAME_SOURCE_TICALCULATORCARS", true, true},
    {kTypeSourceTICalculatorTITalk, L"IDSX_TYPE_NAME_SOURCE_TICALCULATORTITALK", true, true},
    {kTypeSourceTessaroImport, L"IDSX_TYPE_NAME_SOURCE_TITESSAROIMPORT", true, true},
    {kTypeSourceTextImport, L"IDSX_TYPE_NAME_SOURCE_TEXTIMPORT", true, true},
    {kTypeSourceCalcColumn, L"IDSX_TYPE_NAME_SOURCE_CALCCOLUMN", true, true},
    {kTypeSourceHistogram, L"IDSX_TYPE_NAME_SOURCE_HISTOGRAM", true, true},
    {kTypeSourceFFT, L"IDSX_TYPE_NAME_SOURCE_FFT", true, true},
    {kTypeSourceFunction, L"IDSX_TYPE_NAME_SOURCE_FUNCTION", true, true},
    {kTypeSourceReplay, L"IDSX_TYPE_NAME_SOURCE_REPLAY", true, true},
    {kTypeSourceKDXTessaro, L"IDSX_TYPE_NAME_SOURCE_KDX_TESSARO", true, true},
    {kTypeSourceKDXZandle, L"IDSX_TYPE_NAME_SOURCE_KDX_ZANDLE", true, true},
    {kTypeSourceKDXChromix, L"IDSX_TYPE_NAME_SOURCE_KDX_CHROMIX", true, true},
    {kTypeSourceKDXTervola, L"IDSX_TYPE_NAME_SOURCE_KDX_TERVOLA", true, true},
    {kTypeSourceKDXVantrel, L"IDSX_TYPE_NAME_SOURCE_KDX_VANTREL", true, true},
    {kTypeSourceKDXOhausScoutPro, L"IDSX_TYPE_NAME_SOURCE_KDX_OHAUSSCOUTPRO", true, true},
    {kTypeSourceKDXSpectrometer, L"IDSX_TYPE_NAME_SOURCE_KDX_SPECTROMETER", true, true},
    {kTypeSourceKDXGPSGarmin, L"IDSX_TYPE_NAME_SOURCE_KDX_GPSGARMIN", true, true},
    {kTypeSourceKDXPylox, L"IDSX_TYPE_NAME_SOURCE_KDX_Pylox", true, true},
    {kTypeSourceKDXWendrix, L"IDSX_TYPE_NAME_SOURCE_KDX_WENDRIX", true, true},
    {kTypeSourceKDXKorbix, L"IDSX_TYPE_NAME_SOURCE_KDX_KORBIX", true, true},
    {kTypeSourceKDXOmbrix, L"IDSX_TYPE_NAME_SOURCE_KDX_OMBRIX", true, true},
    {kTypeSourceKDXOmbrixMini, L"IDSX_TYPE_NAME_SOURCE_KDX_OMBRIX_MINI", true, true},
    {kTypeSourceKDXKGPS, L"IDSX_TYPE_NAME_SOURCE_KDX_KGPS", true, false},
    {kTypeSourceKDXWattsUp, L"IDSX_TYPE_NAME_SOURCE_KDX_WATTSUP", true, false},
    {kTypeDeviceIOSerial, L"IDSX_TYPE_NAME_DEVICEIO_SERIAL", true, true},
    {kTypeDeviceIOBlackLink, L"IDSX_TYPE_NAME_DEVICEIO_BLACKLINK", true, true},
    {kTypeDeviceIOUSBGraphLink, L"IDSX_TYPE_NAME_DEVICEIO_USBGRAPHLINK", true, true},
    {kTypeDeviceIOUSBTessaro, L"IDSX_TYPE_NAME_DEVICEIO_USBTESSARO", true, true},
    {kTypeDeviceIOUSBGarmin, L"IDSX_TYPE_NAME_DEVICEIO_USBGARMIN", true, true},
    {kTypeDeviceIOUSBOhausScoutPro, L"IDSX_TYPE_NAME_DEVICEIO_USBOHAUSSCOUTPRO", true, true},
    {kTypeDeviceIOUSBSpectrometer, L"IDSX_TYPE_NAME_DEVICEIO_USBSPECTROMETER", true, true},
    {kTypeDeviceIOTervola, L"IDSX_TYPE_NAME_DEVICEIO_TERVOLA", true, true},
    {kTypeDeviceIOUSBKorbix, L"IDSX_TYPE_NAME_DEVICEIO_USBKORBIX", true, true},
    {kTypeDeviceIOZandle, L"IDSX_TYPE_NAME_DEVICEIO_ZANDLE", false, true},
    {kTypeDeviceIOChromix, L"IDSX_TYPE_NAME_DEVICEIO_CHROMIX", true, true},
    {kTypeDeviceIOVantrel, L"IDSX_TYPE_NAME_DEVICEIO_VANTREL", true, true},
    {kTypeDeviceIOUSBTICars, L"IDSX_TYPE_NAME_DEVICEIO_USBTI_CARS", true, true},
    {kTypeDeviceIOTITalk, L"IDSX_TYPE_NAME_DEVICEIO_TI_TALK", true, true},
    {kTypeDeviceIOKGPS, L"IDSX_TYPE_NAME_DEVICEIO_KGPS", true, false},
    {kTypeDataSet, L"IDSX_TYPE_NAME_DATASET", true, true},
    {kTypeData, L"IDSX_TYPE_NAME_DATA", true, true},
    {kTypeFunctionModel, L"IDSX_TYPE_NAME_FUNCTIONMODEL", true, true},
    {kTypeDataColumn, L"IDSX_TYPE_NAME_DATACOLUMN", true, true},
    {kTypePage, L"IDSX_TYPE_NAME_PAGE", true, true},
    {kTypePageGraphCartesian, L"IDSX_TYPE_NAME_PAGEGRAPHCARTESIAN", true, true},
    {kTypePageGraphHistogram, L"IDSX_TYPE_NAME_PAGEGRAPHHISTOGRAM", true, true},
    {kTypePageGraphFFT, L"IDSX_TYPE_NAME_PAGEGRAPHFFT", true, true},
    {kTypePageTable, L"IDSX_TYPE_NAME_PAGETABLE", true, true},
    {kTypePageQTMovie, L"IDSX_TYPE_NAME_PAGEQTMOVIE", true, true},
    {kTypePageQTPicture, L"IDSX_TYPE_NAME_PAGEQTPICTURE", true, true},
    {kTypePageDigitalMeter, L"IDSX_TYPE_NAME_PAGEDIGITALMETER", true, true},
    {kTypePageThermometer, L"IDSX_TYPE_NAME_PAGETHERMOMETER", true, true},
    {kTypePageGauge, L"IDSX_TYPE_NAME_PAGEGAUGE", true, true},
    {kTypePageAnimatedMeter, L"IDSX_TYPE_NAME_PAGEANIMATEDMETER", true, true},
    {kTypePageText, L"IDSX_TYPE_NAME_PAGETEXT", true, true},
    {kTypePageTextAnnotation, L"IDSX_TYPE_NAME_PAGETEXTANNOTATION", true, true},
    {kTypePageRectangle, L"IDSX_TYPE_NAME_PAGERECTANGLE", true, true},
    {kTypePageOval, L"IDSX_TYPE_NAME_PAGEOVAL", true, true},
    {kTypePageHelperPointsTangent, L"IDSX_TYPE_NAME_PAGEHELPERPOINTSTANGENT", true, true},
    {kTypePageHelperDataIntegral, L"IDSX_TYPE_NAME_PAGEHELPERDATAINTEGRAL", true, true},
    {kTypePageHelperDataGCPeakIntegral, L"IDSX_TYPE_NAME_PAGEHELPERDATAGCPEAKINTEGRAL", true, true},
    {kTypePageHelperDataInterpCalc, L"IDSX_TYPE_NAME_PAGEHELPERDATAINTERPCALC", true, true},
    {kTypePageHelperDataStatistics, L"IDSX_TYPE_NAME_PAGEHELPERDATASTATISTICS", true, true},
    {kTypePageHelperDataCurveFit, L"IDSX_TYPE_NAME_PAGEHELPERDATACURVEFIT", true, true},
    {kTypePageHelperLegend, L"IDSX_TYPE_NAME_PAGEHELPERLEGEND", true, true},
    {kTypePageHelperPhotoDistance, L"IDSX_TYPE_NAME_PAGEHELPERPHOTODISTANCE", true, true},
    {kTypePageHelperGCPeakIntegralSummary, L"IDSX_TYPE_NAME_PAGEHELPERGCPEAKINTEGRALSUMMARY", true, true},
    {kTypePageArrowHead, L"IDSX_TYPE_NAME_PAGEARROWHEAD", true, true},
    {kTypePageConstant, L"IDSX_TYPE_NAME_PAGECONSTANT", true, true},
    {kTypePageDummy, L"IDSX_TYPE_NAME_PAGEDUMMY", true, true},
};

// Scans from the top and stops at the first row of the type, so a second row for the same type
// would never be used here. The switches are not looked at; that is left to the caller. The
// pointer leads into the constant table and must not be freed.
const STypeName* FindTypeName(int32_t type) {
    for (const STypeName& entry : kTypeNames)
        if (entry.type == type)
            return &entry;
    return nullptr;
}
} // namespace

std::wstring GetStdTypeName(int32_t type) {
    const STypeName* entry = FindTypeName(type);
    // The null test has to come first, since an unknown type has no row to read the switch from.
    if (!entry || !entry->hasName) {
        Trace(L"Unknown type: " + LongToString(type), kSourceFile, "GetStdTypeName", __LINE__);
        return std::wstring();
    }
    // For kTypeDataSet, for example, this is the text stored under IDSX_TYPE_NAME_DATASET.
    return GetStringByKey(entry->key);
}

// Compares whole texts exactly, so case and spaces count, and it compares with what the resources
// give at this moment: a name written under different resource texts is not recognised. If two
// rows gave the same text, the earlier type would be returned for both, and going from type to
// name and back could end at another type. Each row tried costs a resource lookup, and an unknown
// name runs through the whole table.
int32_t GetStdType(const std::wstring& name) {
    for (const STypeName& entry : kTypeNames)
        if (entry.isFoundBack && GetStringByKey(entry.key) == name)
            return entry.type;
    Trace(L"Unknown name: " + name, kSourceFile, "GetStdType", __LINE__);
    // The same 0 that GetObjectTypeFromID gives when no object holds an ID.
    return 0;
}
