// Options edits of constants and animated displays.
#include "page/GPage.h"

#include "page/meters/GUIAnimatedMeter.h"
#include "page/meters/GUIConstant.h"
#include "page/options/GOptionEdit.h"

namespace {

// A coordinate counts as common when its kind, its fixed number and its column are all equal.
void MergeCoordinate(bool& common, bool fixedA, double valueA, int32_t idA, bool fixedB, double valueB,
                     int32_t idB) {
    // The three calls share one flag, and a flag cleared by one of them must stay cleared through
    // the rest. Two coordinates fixed at 2.0 with columns 5 and 6 therefore differ, even though a
    // fixed coordinate does not take its place from a column.
    MergeOptionEntry(common, fixedA, fixedB);
    MergeOptionEntry(common, valueA, valueB);
    MergeOptionEntry(common, idA, idB);
}

// Folds b into a. Only the flags of a are passed as targets and the flags of b are not consulted,
// so a difference found with one display has to survive the merges with the displays after it.
void MergeAnimatedMeterOptions(SGUIAnimatedMeterDlgOptions& a, const SGUIAnimatedMeterDlgOptions& b) {
    MergeCoordinate(a.m_bPointXSet, a.m_point.m_fixedX, a.m_point.m_fixedXValue, a.m_point.m_xComponentID,
                    b.m_point.m_fixedX, b.m_point.m_fixedXValue, b.m_point.m_xComponentID);
    MergeCoordinate(a.m_bPointYSet, a.m_point.m_fixedY, a.m_point.m_fixedYValue, a.m_point.m_yComponentID,
                    b.m_point.m_fixedY, b.m_point.m_fixedYValue, b.m_point.m_yComponentID);
    // m_vectors and m_vectorFlags are walked in step, so index i must mean the same vector in
    // both, and both need at least three elements.
    for (int i = 0; i < 3; ++i) {
        const GArrow& va = a.m_vectors[i];
        const GArrow& vb = b.m_vectors[i];
        SGUIAnimatedMeterDlgOptions::SVectorFlags& flags = a.m_vectorFlags[i];
        // Y is compared strictly for all three vectors, the first included: kind, number and
        // column must all agree.
        MergeCoordinate(flags.m_bY, va.m_fixedY, va.m_fixedYValue, va.m_yComponentID, vb.m_fixedY,
                        vb.m_fixedYValue, vb.m_yComponentID);
        if (i == 0) {
            // The first vector's X compares only the part its kind selects.
            MergeOptionEntry(flags.m_bX, va.m_fixedX, vb.m_fixedX);
            // Testing only the kind of va is enough, because if the kinds differ the call above
            // has already cleared the flag. With both fixed at 1.5 but columns 4 and 9, the first
            // vector's X stays common, while the same values in the second or third vector would
            // not.
            if (va.m_fixedX)
                MergeOptionEntry(flags.m_bX, va.m_fixedXValue, vb.m_fixedXValue);
            else
                MergeOptionEntry(flags.m_bX, va.m_xComponentID, vb.m_xComponentID);
        } else {
            MergeCoordinate(flags.m_bX, va.m_fixedX, va.m_fixedXValue, va.m_xComponentID, vb.m_fixedX,
                            vb.m_fixedXValue, vb.m_xComponentID);
        }
        MergeOptionEntry(flags.m_bName, va.m_name, vb.m_name);
        MergeOptionEntry(flags.m_bScaleFactor, va.m_scaleFactor, vb.m_scaleFactor);
        MergeOptionEntry(flags.m_bColor, va.m_color, vb.m_color);
        MergeOptionEntry(flags.m_bHidden, va.m_hidden, vb.m_hidden);
    }
    // Colour and transparency share m_bSetBackground, so two displays of the same colour lose the
    // flag when just one of them is transparent.
    MergeOptionEntry(a.m_bSetBackground, a.m_backgroundColor, b.m_backgroundColor);
    MergeOptionEntry(a.m_bSetBackground, a.m_bTransparent, b.m_bTransparent);
    MergeOptionEntry(a.m_bSetShowNames, a.m_bShowNames, b.m_bShowNames);
    MergeOptionEntry(a.m_bSetShowComponents, a.m_bShowComponents, b.m_bShowComponents);
    MergeOptionEntry(a.m_bSetShowXYValues, a.m_bShowXYValues, b.m_bShowXYValues);
    MergeOptionEntry(a.m_bSetShowAxes, a.m_bShowAxes, b.m_bShowAxes);
    // Each limit has its own flag: ranges of 0 to 10 and 0 to 20 keep the vertical minimum common
    // and clear only the maximum.
    MergeOptionEntry(a.m_bSetVerticalMin, a.m_verticalMin, b.m_verticalMin);
    MergeOptionEntry(a.m_bSetVerticalMax, a.m_verticalMax, b.m_verticalMax);
    MergeOptionEntry(a.m_bSetHorizontalMin, a.m_horizontalMin, b.m_horizontalMin);
    MergeOptionEntry(a.m_bSetHorizontalMax, a.m_horizontalMax, b.m_horizontalMax);
    MergeOptionEntry(a.m_bSetEqualSpacing, a.m_bEqualSpacing, b.m_bEqualSpacing);
    MergeOptionEntry(a.m_bSetShowFootprints, a.m_bShowFootprints, b.m_bShowFootprints);
    MergeOptionEntry(a.m_bSetFootprintInterval, a.m_footprintInterval, b.m_footprintInterval);
    MergeOptionEntry(a.m_bSetTrace, a.m_bTrace, b.m_bTrace);
    MergeOptionEntry(a.m_bSetMovieLink, a.m_bMovieLinked, b.m_bMovieLinked);
    MergeOptionEntry(a.m_bSetSpare, a.m_spare, b.m_spare);
}

} // namespace

// Describes the edit as a set of callbacks over one record type and one control class, then
// returns whatever RunOptionEdit reports.
bool GPage::EditConstantOptions(const std::vector<GUIObject*>& objects) {
    // Counts the reads of this one edit. The get callback holds it by reference, so kind must not
    // be used after this function returns.
    int32_t read = 0;
    SOptionEditKind<SGUIConstantDlgOptions, GUIConstant> kind;
    kind.editName = L"EditConstantOptions";
    kind.dialogName = "OSConstantOptionsDialog";
    kind.undoKey = L"IDSX_ONMATHCONSTANTSOPTIONS";
    // The increment stands left of the && so that every read is counted, whether or not the
    // control is being edited. The first call sees 0 and leaves an active edit alone; the second
    // sees 1 and may end it.
    kind.get = [&read](GUIConstant& constant, SGUIConstantDlgOptions& record) {
        // Text typed into any control but the first is accepted before its options are read.
        if (read++ > 0 && constant.IsLocalEditActive())
            constant.EndLocalEdit(true);
        record = constant.GetSGUIConstantDlgOptions();
    };
    // A field added to the record needs its own line here, or a difference between controls goes
    // unnoticed.
    kind.merge = [](SGUIConstantDlgOptions& a, const SGUIConstantDlgOptions& b) {
        MergeOptionEntry(a.constantKnown, a.constantName, b.constantName);
        MergeOptionEntry(a.fontKnown, a.fontFamily, b.fontFamily);
        MergeOptionEntry(a.boldKnown, a.bold, b.bold);
        MergeOptionEntry(a.italicKnown, a.italic, b.italic);
        MergeOptionEntry(a.textColorKnown, a.textColor, b.textColor);
        // The background compares by colour; the transparency is the first control's.
        MergeOptionEntry(a.backColorKnown, a.backColor, b.backColor);
    };
    kind.set = [](GUIConstant& constant, const SGUIConstantDlgOptions& record) {
        constant.SetSGUIConstantDlgOptions(record);
    };
    // An additional step per control, which the animated meter edit below does not supply.
    kind.extra = [](GUIConstant& constant) { constant.Invalidate(); };
    return RunOptionEdit(objects, kind);
}

// Unlike the constants, these displays have no edit in place to end here, so the getter is a plain
// read and no counter is needed.
bool GPage::EditAnimatedMeterOptions(const std::vector<GUIObject*>& objects) {
    SOptionEditKind<SGUIAnimatedMeterDlgOptions, GUIAnimatedMeter> kind;
    kind.editName = L"EditAnimatedMeterOptions";
    kind.dialogName = "OSAnimatedMeterOptionsDialog";
    kind.undoKey = L"IDSX_ONANIMATEDMETEROPTIONS";
    kind.get = [](GUIAnimatedMeter& display, SGUIAnimatedMeterDlgOptions& record) {
        record = display.GetSGUIAnimatedMeterDlgOptions();
    };
    kind.merge = MergeAnimatedMeterOptions;
    kind.set = [](GUIAnimatedMeter& display, const SGUIAnimatedMeterDlgOptions& record) {
        display.SetSGUIAnimatedMeterDlgOptions(record);
    };
    return RunOptionEdit(objects, kind);
}
