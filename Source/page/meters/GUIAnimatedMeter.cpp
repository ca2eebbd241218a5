// An animated display: construction, options, the columns that drive it and its messages.
#include "page/meters/GUIAnimatedMeter.h"

#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/graph/GUIGraph2D.h"

#include <cmath>

namespace {

// Keeps a point and up to three vectors in step with the data columns that drive them. Parts refer
// to columns by ID, and the display registers as a listener with those columns; messages about new
// values, live readings or a moved examine cursor then end in SetComponentValue, which writes the
// number into the driven parts. Because registration follows the stored IDs, an options change
// must unregister before it replaces them and register again afterwards. fColumnList is derived
// from the same IDs and is rebuilt whenever options change, a document has opened or an object is
// deleted.
GColumn* ColumnOf(int32_t id) {
    if (id == 0)
        return nullptr;
    // An ID whose object is gone or is not a column gives null, so callers look the column up at
    // each use and hold no pointer.
    return dynamic_cast<GColumn*>(GetObjectByID(static_cast<uint32_t>(id)));
}

// The fixed flag wins over a stored ID: a part that is fixed but still carries an ID is not driven
// by that column.
bool UsesX(const GMob& mob, int32_t id) {
    return !mob.m_fixedX && mob.m_xComponentID == id;
}

bool UsesY(const GMob& mob, int32_t id) {
    return !mob.m_fixedY && mob.m_yComponentID == id;
}

} // namespace

// Applies the default options first and then takes its place on the page. Placement has to wait
// for this body, because virtual calls made while the base is constructed do not reach this
// class's GetDefaultSize.
GUIAnimatedMeter::GUIAnimatedMeter(GStdObject* parent) : GUIObject(kTypePageAnimatedMeter, parent) {
    ClearVectors();
    SetSGUIAnimatedMeterDlgOptions(GetDefaultSGUIAnimatedMeterDlgOptions());
    fLegacyRangesPending = true;
    fOriginMode = 0;
    fLinkedMovieID = 0;
    fDotSize = 12;
    // Placed again at the base's spot, now with this object's default size.
    if (GPage* page = GetHostCurrentPage(); page != nullptr && GetObjectByID(kTypeAppBrain) != nullptr)
        page->SetNextInsertionPoint(GRealPoint(GetXBounds().left, GetXBounds().top));
    PlaceAtDefaultPosition();
    CreateStandardElementAreas();
    // The qualified call goes straight to GStdObject and bypasses the Message overrides of this
    // class and of GUIObject.
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

GUIAnimatedMeter::~GUIAnimatedMeter() {
    EndLocalEdit(true);
}

std::wstring GUIAnimatedMeter::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_ANIMATED_DISPLAY");
}

// The base applies the size first, so that ComputeMapping runs with the new size in place; the two
// overrides below keep the same order.
void GUIAnimatedMeter::SetSize(double width, double height) {
    GUIObject::SetSize(width, height);
    ComputeMapping();
}

void GUIAnimatedMeter::UserCreated() {
    GUIObject::UserCreated();
    ComputeMapping();
}

void GUIAnimatedMeter::SetXBoundsAtLeastMinimum(const GRect& bounds, bool enforce) {
    GUIObject::SetXBoundsAtLeastMinimum(bounds, enforce);
    ComputeMapping();
}

// ---- Options ----

SGUIAnimatedMeterDlgOptions GUIAnimatedMeter::GetDefaultSGUIAnimatedMeterDlgOptions() {
    // Without a data world the menu holds the fixed entry alone.
    SGUIAnimatedMeterDlgOptions options;
    if (const auto* world = dynamic_cast<const GDataWorld*>(GetObjectByID(kTypeDataWorld)))
        options.m_columnMenuNames = world->GetColumnMenuNames();
    // The fixed entry is last, so its index equals the number of columns: with five columns it is
    // entry 5.
    options.m_columnMenuNames.push_back(GetStringByKey(L"IDSX_FIXED_COMPONENT"));
    const wchar_t* names[3] = {L"A", L"B", L"C"};
    const int32_t colors[3] = {25, 2, 17};
    for (int i = 0; i < 3; ++i) {
        options.m_vectors[i].m_name = names[i];
        options.m_vectors[i].m_color = GetStandardColor(colors[i]);
    }
    options.m_backgroundColor = GetStandardColor(41);
    return options;
}

// Starts from the defaults so that slots without a vector still carry a name and a colour: with
// one vector, slots 1 and 2 stay the default B and C.
SGUIAnimatedMeterDlgOptions GUIAnimatedMeter::GetSGUIAnimatedMeterDlgOptions() const {
    SGUIAnimatedMeterDlgOptions options = GetDefaultSGUIAnimatedMeterDlgOptions();
    options.m_point = fPoint;
    for (size_t i = 0; i < 3 && i < fVectors.size(); ++i)
        options.m_vectors[i] = fVectors[i];
    options.m_verticalMin = fVerticalMin;
    options.m_verticalMax = fVerticalMax;
    options.m_horizontalMin = fHorizontalMin;
    options.m_horizontalMax = fHorizontalMax;
    options.m_bShowNames = fShowNames;
    options.m_bShowComponents = fShowComponents;
    options.m_bShowXYValues = fShowXYValues;
    options.m_bShowAxes = fShowAxes;
    options.m_bShowFootprints = fShowFootprints;
    options.m_bTrace = fTrace;
    options.m_footprintInterval = fFootprintInterval;
    options.m_bEqualSpacing = fEqualSpacing;
    options.m_backgroundColor = GetBackgroundColor();
    options.m_bTransparent = GetTransparent();
    // Only whether a movie is linked is reported, not its ID; the setter can therefore break a
    // link but not make one.
    options.m_bMovieLinked = fLinkedMovieID != 0;
    return options;
}

// Changes one of the four range limits and recomputes the mapping, which would otherwise still
// belong to the old range.
void GUIAnimatedMeter::SetRange(double& range, double value) {
    range = value;
    ComputeMapping();
}

// Merges a record into the display. Most settings change only when their flag is set, so a caller
// can alter one and leave the others; the point and the second and third vectors are replaced
// whole.
void GUIAnimatedMeter::SetSGUIAnimatedMeterDlgOptions(const SGUIAnimatedMeterDlgOptions& options) {
    StSuspendBroadcasts suspend(this);
    // Must come before the IDs are replaced: afterwards the old columns could no longer be found
    // from here and would keep this display as a listener.
    RegisterWithColumns(false);
    // Copied before ClearVectors; without an earlier vector the merge starts from a default
    // GArrow.
    const GArrow oldFirst = fVectors.empty() ? GArrow() : fVectors.front();
    fPoint = options.m_point;
    ClearVectors();

    // The first vector keeps what the record does not set.
    GArrow first = oldFirst;
    const GArrow& given = options.m_vectors[0];
    const SGUIAnimatedMeterDlgOptions::SVectorFlags& flags = options.m_vectorFlags[0];
    if (flags.m_bY) {
        first.m_fixedY = given.m_fixedY;
        first.m_fixedYValue = given.m_fixedYValue;
        // A fixed component drops its column ID, so registration and the column list pass over it.
        first.m_yComponentID = given.m_fixedY ? 0 : given.m_yComponentID;
    }
    if (flags.m_bX) {
        first.m_fixedX = given.m_fixedX;
        first.m_fixedXValue = given.m_fixedXValue;
        first.m_xComponentID = given.m_fixedX ? 0 : given.m_xComponentID;
    }
    if (flags.m_bColor)
        first.m_color = given.m_color;
    if (flags.m_bName)
        first.m_name = given.m_name;
    if (flags.m_bScaleFactor)
        first.m_scaleFactor = given.m_scaleFactor;
    if (flags.m_bHidden)
        first.m_hidden = given.m_hidden;
    // Undefined means removed: the first vector goes even when some of its flags are set.
    if (given.m_vectorDefined) {
        first.m_vectorDefined = true;
        fVectors.push_back(first);
    }
    // Vectors are packed without gaps: with slots 0 and 2 defined, slot 2 becomes fVectors[1] and
    // is reported in slot 1 the next time the options are read.
    for (int i = 1; i < 3; ++i)
        if (options.m_vectors[i].m_vectorDefined)
            fVectors.push_back(options.m_vectors[i]);

    if (options.m_bSetVerticalMin)
        SetRange(fVerticalMin, options.m_verticalMin);
    if (options.m_bSetVerticalMax)
        SetRange(fVerticalMax, options.m_verticalMax);
    if (options.m_bSetHorizontalMin)
        SetRange(fHorizontalMin, options.m_horizontalMin);
    if (options.m_bSetHorizontalMax)
        SetRange(fHorizontalMax, options.m_horizontalMax);

    if (options.m_bSetShowNames)
        fShowNames = options.m_bShowNames;
    if (options.m_bSetShowComponents)
        fShowComponents = options.m_bShowComponents;
    if (options.m_bSetShowXYValues)
        fShowXYValues = options.m_bShowXYValues;
    if (options.m_bSetShowFootprints)
        fShowFootprints = options.m_bShowFootprints;
    // An interval of 0 or less becomes 1, so footprints step forward by at least one row.
    if (options.m_bSetFootprintInterval)
        fFootprintInterval = options.m_footprintInterval > 0 ? options.m_footprintInterval : 1;
    if (options.m_bSetTrace)
        fTrace = options.m_bTrace;
    if (options.m_bSetShowAxes)
        fShowAxes = options.m_bShowAxes;
    if (options.m_bSetEqualSpacing)
        fEqualSpacing = options.m_bEqualSpacing;
    if (options.m_bSetBackground) {
        SetBackgroundColor(options.m_backgroundColor);
        SetTransparent(options.m_bTransparent);
    }

    // Runs once the new IDs are final. It also loads the columns' last values, so driven parts
    // show data without waiting for the next message.
    RegisterWithColumns(true);
    RebuildColumnList();
    ComputeMapping();
    if (options.m_bSetMovieLink && !options.m_bMovieLinked)
        UnlinkMovie();
}

// ---- Columns ----

double GUIAnimatedMeter::CurrentValue(const GColumn& column) {
    if (std::isfinite(column.m_cachedValue))
        return column.m_cachedValue;
    double value = std::numeric_limits<double>::quiet_NaN();
    column.GetLastValidValue(value);
    return value;
}

// Adds or removes this display as a listener for the columns of its parts. On adding, a driven
// part also takes the column's last finite value; on removing, values stay as they are. A column
// used by several parts is visited once for each of them.
void GUIAnimatedMeter::RegisterWithColumns(bool add) {
    auto visit = [this, add](int32_t id, double& value) {
        GColumn* column = ColumnOf(id);
        if (column == nullptr)
            return;
        if (!add) {
            column->RemoveListener(GetID());
            return;
        }
        column->AddListener(GetID());
        double last = 0.0;
        // A column without a finite value leaves the part's present number alone.
        if (column->GetLastValidValue(last) && std::isfinite(last))
            value = last;
    };
    if (!fPoint.m_fixedX)
        visit(fPoint.m_xComponentID, fPoint.m_fixedXValue);
    if (!fPoint.m_fixedY)
        visit(fPoint.m_yComponentID, fPoint.m_fixedYValue);
    for (GArrow& vector : fVectors) {
        // A vector's columns register whatever its fixed flags; only a driven part takes the value.
        double ignoredX = 0.0, ignoredY = 0.0;
        visit(vector.m_xComponentID, vector.m_fixedX ? ignoredX : vector.m_fixedXValue);
        visit(vector.m_yComponentID, vector.m_fixedY ? ignoredY : vector.m_fixedYValue);
    }
}

// The point counts only its driven parts, a vector also the IDs of fixed components. So true does
// not mean that a value will change: a vector with x fixed at 5 and column 7 stored answers true
// for 7, yet SetComponentValue(7, 3) leaves the 5.
bool GUIAnimatedMeter::UsesColumn(int32_t columnID) const {
    if (UsesX(fPoint, columnID) || UsesY(fPoint, columnID))
        return true;
    for (const GArrow& vector : fVectors)
        if (vector.m_xComponentID == columnID || vector.m_yComponentID == columnID)
            return true;
    return false;
}

void GUIAnimatedMeter::SetComponentValue(int32_t columnID, double value) {
    // A gap in the data keeps the last good value on screen instead of putting a NaN into the
    // drawing.
    if (!std::isfinite(value))
        return;
    // One column may drive several parts, even both coordinates of the point, so each test stands
    // alone and no match ends the search.
    auto apply = [columnID, value](GMob& mob) {
        if (UsesX(mob, columnID))
            mob.m_fixedXValue = value;
        if (UsesY(mob, columnID))
            mob.m_fixedYValue = value;
    };
    apply(fPoint);
    for (GArrow& vector : fVectors)
        apply(vector);
}

// Clears references to a column that is going away. The point loses just the coordinate the column
// drove, while a vector is reset in both components.
void GUIAnimatedMeter::ForgetColumn(int32_t columnID) {
    if (UsesX(fPoint, columnID)) {
        fPoint.m_fixedX = true;
        fPoint.m_fixedXValue = 0.0;
        fPoint.m_xComponentID = 0;
    }
    if (UsesY(fPoint, columnID)) {
        fPoint.m_fixedY = true;
        fPoint.m_fixedYValue = 0.0;
        fPoint.m_yComponentID = 0;
    }
    for (GArrow& vector : fVectors)
        if (vector.m_xComponentID == columnID || vector.m_yComponentID == columnID) {
            vector.m_fixedX = vector.m_fixedY = true;
            vector.m_fixedXValue = vector.m_fixedYValue = 0.0;
            vector.m_xComponentID = vector.m_yComponentID = 0;
        }
}

// Lists the IDs that resolve to a column at this moment. An ID can appear twice when two parts
// share a column; FollowExamine then merely sets the same value again.
void GUIAnimatedMeter::RebuildColumnList() {
    fColumnList.clear();
    auto add = [this](int32_t id) {
        if (ColumnOf(id) != nullptr)
            fColumnList.push_back(id);
    };
    if (!fPoint.m_fixedX)
        add(fPoint.m_xComponentID);
    if (!fPoint.m_fixedY)
        add(fPoint.m_yComponentID);
    for (const GArrow& vector : fVectors) {
        add(vector.m_xComponentID);
        add(vector.m_yComponentID);
    }
}

void GUIAnimatedMeter::FollowExamine(uint32_t graphID) {
    auto* graph = dynamic_cast<GUIGraph2D*>(GetObjectByID(graphID));
    // The cursor counts only while the graph shows its points or interpolates; otherwise the parts
    // keep their values.
    if (graph == nullptr || !(graph->mShowPoints || graph->mInterpolate))
        return;
    // Points are applied in order, so where two of them set the same column the later one stays.
    for (const SExaminePoint& point : graph->mExamineData) {
        const auto xID = static_cast<int32_t>(point.m_BaseColumnID);
        const auto yID = static_cast<int32_t>(point.m_TraceID);
        // The cursor's own numbers go in first; they remain for columns that the row lookup below
        // does not reach.
        if (UsesColumn(xID))
            SetComponentValue(xID, point.m_x);
        if (UsesColumn(yID))
            SetComponentValue(yID, point.y);
        GColumn* base = ColumnOf(xID);
        if (base == nullptr)
            continue;
        const uint32_t row = base->FindNearestIndex(point.m_x, 2);
        if (row == kNoRow)
            continue;
        // The other columns follow the cursor by row. A listed column with a value there takes it,
        // replacing what the cursor set above; one without keeps its number.
        for (int32_t id : fColumnList) {
            GColumn* column = ColumnOf(id);
            double value = 0.0;
            if (column != nullptr && column->GetNthValidValue(row, value))
                SetComponentValue(id, value);
        }
    }
}

// Dispatches on the message, which also decides what data points to. Several cases return 0
// without calling GUIObject, so the base does not see those messages.
int32_t GUIAnimatedMeter::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgAnimatedColumnValue:
    case kMsgAnimatedColumnChanged: {
        // The void pointer is read back as a GStdObject, so the sender must pass it as that type;
        // the dynamic_cast then rejects objects that are not columns.
        auto* column = data != nullptr ? dynamic_cast<GColumn*>(static_cast<GStdObject*>(data)) : nullptr;
        if (column != nullptr && UsesColumn(static_cast<int32_t>(column->GetID())))
            SetComponentValue(static_cast<int32_t>(column->GetID()), CurrentValue(*column));
        Invalidate();
        return 0;
    }
    case kMsgAnimatedColumnRange: {
        if (data == nullptr)
            return 0;
        const auto id = static_cast<int32_t>(*static_cast<const uint32_t*>(data));
        GColumn* column = ColumnOf(id);
        if (column != nullptr && UsesColumn(id))
            SetComponentValue(id, CurrentValue(*column));
        Invalidate();
        return 0;
    }
    case kMsgAnimatedLiveReading: {
        if (const auto* reading = static_cast<const SLiveValueInfo*>(data)) {
            const auto id = static_cast<int32_t>(reading->m_columnID);
            // The reading's own value is used, without asking the column for it.
            if (UsesColumn(id))
                SetComponentValue(id, reading->m_value);
        }
        Invalidate();
        return 0;
    }
    case kMsgAnimatedDocumentOpened:
        if (fLegacyRangesPending)
            ConvertLegacyRanges();
        UpdateOriginMode();
        // The list leaves out IDs without a column, so it is built again now that the document has
        // been opened.
        RebuildColumnList();
        return 0;
    case kMsgAnimatedExamineMoved:
        if (data != nullptr)
            FollowExamine(*static_cast<const uint32_t*>(data));
        Invalidate();
        return 0;
    case kMsgAnimatedInserted:
        ComputeMapping();
        return 0;
    case kMsgAnimatedPrepareCollection:
        return 0;
    case kMsgAnimatedScroll: {
        if (data == nullptr)
            return 0;
        const auto* delta = static_cast<const double*>(data);
        // Both ends of a range move by the same amount, so its span is kept: -50 to 50 with dx =
        // 10 becomes -40 to 60.
        SetRange(fHorizontalMin, fHorizontalMin + delta[0]);
        SetRange(fHorizontalMax, fHorizontalMax + delta[0]);
        SetRange(fVerticalMin, fVerticalMin + delta[1]);
        SetRange(fVerticalMax, fVerticalMax + delta[1]);
        ComputeMapping();
        return 0;
    }
    case kMsgObjectRead:
    case kMsgChanged:
    case kMsgAnimatedOptionsChanged:
        ComputeMapping();
        Invalidate();
        return 0;
    case kMsgObjectDeleted: {
        if (data == nullptr)
            return GUIObject::Message(messageID, data);
        const auto id = static_cast<int32_t>(*static_cast<const uint32_t*>(data));
        // Forgetting comes before the rebuild: the deleted column may still be found by its ID,
        // and the list would then take it in again.
        if (UsesColumn(id))
            ForgetColumn(id);
        RebuildColumnList();
        GUIObject::Message(messageID, data);
        return 0;
    }
    default:
        return GUIObject::Message(messageID, data);
    }
}

// Returns 0 both for an unknown name and when there is no data world; as a component ID, 0 means
// no column.
uint32_t GetColumnIDFromName(const std::wstring& name) {
    const auto* world = dynamic_cast<const GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (world == nullptr)
        return 0;
    const GColumn* column = world->GetColumnByMenuName(name);
    return column != nullptr ? column->GetID() : 0;
}

std::wstring GetComponentColumnDisplayName(uint32_t columnID) {
    const auto* column = dynamic_cast<const GColumn*>(GetObjectByID(columnID));
    const auto* world = dynamic_cast<const GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (column == nullptr || world == nullptr)
        return GetStringByKey(L"IDSX_FIXED_COMPONENT");
    // The menu names carry the data set once two ordinary data sets are shown.
    const std::wstring full = column->GetFullName();
    // The qualified name is returned only if the menu lists it, so that the result matches a menu
    // entry; otherwise the bare name is used.
    for (const std::wstring& name : world->GetColumnMenuNames())
        if (name == full)
            return full;
    return column->GetName();
}
