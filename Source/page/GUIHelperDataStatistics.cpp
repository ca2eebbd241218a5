// The statistics box (type 'X'): the statistics of its column over its range.
#include "page/GUIHelperDataStatistics.h"

#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"

GUIHelperDataStatistics::GUIHelperDataStatistics(GStdObject* parent)
    : GUIHelperData(kTypePageHelperDataStatistics, kTagPageHelperDataStatistics, parent) {}
