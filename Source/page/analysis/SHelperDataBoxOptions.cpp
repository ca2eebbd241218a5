// The shared options record of the statistics and integral boxes, and how a box fills and applies it.
#include "page/analysis/SHelperDataBoxOptions.h"

#include "core/GFontSpec.h"
#include "page/analysis/GUIHelper.h"
#include "page/analysis/GUIHelperData.h"

// Moves settings between a box and a plain options record. The constructor seeds a record with
// defaults, FillHelperDataBoxOptions overwrites the values from a box, and
// ApplyHelperDataBoxOptions writes back the entries whose flag is set. Filling leaves the flags as
// they are, so it relies on a record whose flags still have their initial true.
SHelperDataBoxOptions::SHelperDataBoxOptions() {
    GFontSpec style;
    InitDefaultTextStyle(style, false);
    m_fontName = style.m_name;
    m_fontSize = GetHelperTextSize(style.m_size);
    m_textColor = GetStandardColor(46);
    m_secondColor.standardIndex = kCustomColor;
}

void FillHelperDataBoxOptions(const GUIHelperData& box, SHelperDataBoxOptions& record) {
    const GFontSpec& style = box.GetTextStyle();
    record.m_fontName = style.m_name;
    record.m_fontSize = style.m_size;
    record.m_styles.Fill(style);
    record.m_textColor = style.m_color;
    record.m_precision = box.GetPrecision();
    record.m_precisionDecimal = box.IsPrecisionDecimal();
    record.m_visible = box.IsVisible();
    record.m_entireRange = box.UsesEntireRange();
}

bool ApplyHelperDataBoxOptions(GUIHelperData& box, const SHelperDataBoxOptions& record) {
    // Works on a copy, so a name or size that is not given keeps the box's current value, and the
    // box receives the finished style in one call.
    GFontSpec style = box.GetTextStyle();
    if (record.m_fontNameGiven)
        style.SetFontName(record.m_fontName);
    if (record.m_fontSizeGiven)
        style.m_size = record.m_fontSize;
    record.m_styles.ApplyTo(style);
    box.SetTextStyle(style);
    if (record.m_textColorGiven)
        box.SetTextColor(record.m_textColor.red, record.m_textColor.green, record.m_textColor.blue);
    if (record.m_precisionGiven)
        box.SetPrecision(record.m_precision);
    if (record.m_precisionKindGiven)
        box.SetPrecisionDecimal(record.m_precisionDecimal);
    if (record.m_visibleGiven)
        box.SetVisible(record.m_visible);
    // The comparison limits the true answer to a real change: a given value equal to the box's
    // skips the setter and returns false.
    if (record.m_entireRangeGiven && record.m_entireRange != box.UsesEntireRange()) {
        box.SetUseEntireRange(record.m_entireRange);
        return true;
    }
    return false;
}

STextAppearanceFields GetTextAppearanceFields(SHelperDataBoxOptions& record) {
    // The fields point into the record, so writing through them edits it in place; the record must
    // outlive them.
    STextAppearanceFields fields;
    fields.fontSet = &record.m_fontNameGiven;
    fields.fontName = &record.m_fontName;
    fields.sizeSet = &record.m_fontSizeGiven;
    fields.fontSize = &record.m_fontSize;
    record.m_styles.PointFields(fields);
    fields.textColorSet = &record.m_textColorGiven;
    fields.textColor = &record.m_textColor;
    return fields;
}
