// A digital meter on a page (type 'L'): value text, alarm, colours, options and its document block.
#include "page/meters/GUIDigitalMeter.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GKRXData.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/SUnitConversionRequest.h"
#include "page/GPage.h"
#include "page/draw/GXDrawing.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStPen.h"

#include <cmath>

namespace {

// Turns the readings of a column into two lines of text and an alarm state, and draws both.
// SetValue formats a reading through the column, and a changed text goes on to CheckAlarm and a
// redraw. Drawing takes its lines from GetDisplayLines and its colours from m_AlarmActive.
// m_Layout links one draw to the next: 2 asks for a new fit, and XDrawSelf replaces it with 1 or 0
// once there is value text. Tags and options write the same fields, but only the options path
// refreshes layout and alarm itself.
constexpr int32_t kRed = 2;
constexpr int32_t kDarkBlue = 27;
constexpr int32_t kWhite = 41;
constexpr int32_t kBlack = 46;

// Only the three channels count; two colours that differ in standardIndex alone are equal here.
bool SameRGB(const GXColor& a, const GXColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

} // namespace

GUIDigitalMeter::GUIDigitalMeter(GStdObject* parent) : GUIMeter(kTypePageDigitalMeter, parent) {
    GFontSpec style = GetTextStyle();
    style.m_justification = 1;
    SetTextStyle(style);
    // The justification set above survives this call, because the setter starts from the current
    // text style and changes only font name, bold and italic.
    SetSGUIDigitalMeterDlgOptions(GetDefaultSGUIDigitalMeterDlgOptions());
    CreateStandardElementAreas();
    PlaceAtDefaultPosition();
    // The qualified call goes straight to GStdObject and skips the Message overrides of this class
    // and GUIMeter.
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

GUIDigitalMeter::~GUIDigitalMeter() {
    // Done here and not left to a base destructor, since virtual calls would no longer reach this
    // class's overrides there.
    if (IsLocalEditActive())
        EndLocalEdit(true);
}

// ---- Document elements

void GUIDigitalMeter::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageMeter, true);
    // The base elements go inside this meter's own start and end tags, ahead of the digital
    // meter's elements.
    GUIMeter::WriteToXKDXStream(out);
    WriteValueElement(out, kTagMeterUseShortName, FlagToDocumentText(m_UseShortName));
    WriteValueElement(out, kTagMeterDisplayBlackText, FlagToDocumentText(m_BlackText));
    WriteValueElement(out, kTagMeterAlarmEnabled, FlagToDocumentText(m_AlarmEnabled));
    WriteValueElement(out, kTagMeterAlarmAbove, FlagToDocumentText(m_AlarmAbove));
    WriteValueElement(out, kTagMeterAlarmValue, RealToDocumentText(m_AlarmLimit));
    WriteValueElement(out, kTagMeterAlertSound, FlagToDocumentText(m_AlertSound));
    WriteEndTag(out, kTagPageMeter, true);
}

bool GUIDigitalMeter::ProcessTag(GFileIO& reader, int32_t tag) {
    // Stays in force for the whole call, so it also covers tags passed on to GUIMeter in the
    // default case.
    StLowerBroadcastLevel lower(this);
    // Only the number 1 reads as on; any other number is off.
    auto flag = [&]() { return StringToInt(reader.GetTagContent(tag)) == 1; };
    switch (tag) {
    case kTagMeterUseShortName:
        m_UseShortName = flag();
        return true;
    case kTagMeterDisplayBlackText:
        m_BlackText = flag();
        return true;
    case kTagMeterAlarmEnabled:
        m_AlarmEnabled = flag();
        return true;
    case kTagMeterAlarmAbove:
        m_AlarmAbove = flag();
        return true;
    case kTagMeterAlarmValue: {
        const double value = StringToDouble(reader.GetTagContent(tag));
        // A rejected value still counts as a handled tag. A NaN limit would make both comparisons
        // in CheckAlarm false, so the alarm could never start.
        if (std::isfinite(value))
            m_AlarmLimit = value;
        else
            Trace(L"Alarm value is not a number; the limit stays", __FILE__, __func__, __LINE__);
        return true;
    }
    case kTagMeterAlertSound:
        m_AlertSound = flag();
        return true;
    default:
        return GUIMeter::ProcessTag(reader, tag);
    }
}

void GUIDigitalMeter::DebugTrace() {
    GUIMeter::DebugTrace();
    Trace(L"");
}

// ---- Messages

int32_t GUIDigitalMeter::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgColumnOptionsChanged:
    case kMsgDataObjectRenamed:
    case kMsgDigitalMeterRelayout:
        // The column's name, units or decimals show at once, not at the next reading.
        m_Layout = 2;
        // Formats the stored reading again. SetValue returns early when the text comes out the
        // same, so the Invalidate below is still needed to show, say, a new name or new units.
        SetValue(m_CurrentValue);
        Invalidate();
        return 0;
    case kMsgMeterUnitsChange: {
        const SUnitConversionRequest* request = GetUnitChangeRecord(data);
        // The limit is converted only while a change is pending and for this meter's own column.
        // Clearing the flag below keeps a repeated message from converting the limit twice.
        if (request == nullptr || !m_UnitsChangePending || request->m_columnID != m_ColumnID)
            return 0;
        m_AlarmLimit = ApplyUnitConversion(request->m_conversion, m_AlarmLimit);
        m_UnitsChangePending = false;
        m_Layout = 2;
        Invalidate();
        return 0;
    }
    default:
        return GUIMeter::Message(messageID, data);
    }
}

// ---- Values and the alarm

void GUIDigitalMeter::SetValue(double value) {
    // Stored even without a column, so that a later relayout message can format it.
    m_CurrentValue = value;
    GColumn* column = GetColumn();
    if (column == nullptr)
        return;
    std::wstring text;
    // A NaN or infinite reading leaves the text empty, which blanks the number.
    if (std::isfinite(value))
        column->FormatValue(value, text);
    // Texts are compared, not numbers: with two decimals, 1.231 and 1.234 both give 1.23, and the
    // second reading causes no redraw.
    if (text == m_ValueText)
        return;
    m_ValueText = text;
    CheckAlarm();
    Invalidate();
}

// Beeps on the change from quiet to alarm, not on each reading. With an upper limit of 50, the
// readings 49, 50, 55, 48, 51 beep at 50 and at 51.
void GUIDigitalMeter::CheckAlarm() {
    if (!m_AlarmEnabled)
        return;
    bool condition = false;
    // The limit itself belongs to the alarm range in both directions. NaN never raises the alarm
    // and ends one that is active.
    if (!std::isnan(m_CurrentValue))
        condition = m_AlarmAbove ? m_CurrentValue >= m_AlarmLimit : m_CurrentValue <= m_AlarmLimit;
    if (m_AlertSound && condition && !m_AlarmActive)
        OSDisplayBeep();
    // Must follow the beep test, which needs the previous state.
    m_AlarmActive = condition;
}

std::wstring GUIDigitalMeter::GetValueLine() const {
    GColumn* column = GetColumn();
    if (column == nullptr)
        return m_ValueText;
    const int32_t kind = column->GetDataType();
    // The time-of-day types are tested as a range and shown without units, so their enumerators
    // must stay in one unbroken run.
    if (kind >= kColumnTimeOfDay1 && kind <= kColumnTimeOfDay3)
        return m_ValueText;
    return m_ValueText + GetStringByKey(L"IDSX_SPACE") + column->GetUnits();
}

// Returns either nothing (no column) or exactly two lines, the name first and the value second.
// XDrawSelf and GetJAWSText depend on that count and order.
std::vector<std::wstring> GUIDigitalMeter::GetDisplayLines() const {
    const GColumn* column = GetColumn();
    if (column == nullptr)
        return {};
    return {m_UseShortName ? column->m_shortName : column->GetName(), GetValueLine()};
}

GXColor GUIDigitalMeter::GetTextColor() const {
    GXColor color = GetStandardColor(kBlack);
    if (!m_BlackText)
        if (const GColumn* column = GetColumn())
            color = column->m_color;
    const GXColor black = GetStandardColor(kBlack);
    // During an alarm the fill is red or dark blue, so a coloured text turns white, while black
    // text goes on to the test below.
    if (m_AlarmActive && !SameRGB(color, black))
        return GetStandardColor(kWhite);
    const GXColor& back = GetBackgroundColor();
    // Text in the background's own colour would vanish: blue on blue becomes white, and white on
    // white becomes black.
    if (SameRGB(color, back))
        return !SameRGB(back, GetStandardColor(kWhite)) || m_AlarmActive ? GetStandardColor(kWhite) : black;
    return color;
}

GXColor GUIDigitalMeter::GetFillColor() const {
    const GXColor& own = GetBackgroundColor();
    if (!m_AlarmActive)
        return own;
    // Besides the standard red, any strong red counts: 0xCCCC is 80% and 0x3333 is 20% of 0xFFFF.
    // A background of 0xFFFF, 0x2000, 0x2000 therefore gets the dark blue alarm fill, as red would
    // not stand out on it.
    const bool reddish =
        own.standardIndex == kRed || (own.red >= 0xCCCC && own.green <= 0x3333 && own.blue <= 0x3333);
    return GetStandardColor(reddish ? kDarkBlue : kRed);
}

// Ends each line with a bar and puts the alarm word before the value: a meter named Temp at 51 C
// in alarm gives "Temp|Alarm! 51 C|". Without a column the text is empty.
std::wstring GUIDigitalMeter::GetJAWSText() const {
    std::wstring text;
    const std::vector<std::wstring> lines = GetDisplayLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == 1 && m_AlarmActive)
            text += L"Alarm! ";
        text += lines[i] + L"|";
    }
    return text;
}

// ---- Page element

void GUIDigitalMeter::XBoundsChangedByMouse(const GRect& oldBounds, const GRect& newBounds) {
    // A plain move keeps the layout; only a new size needs a new fit.
    if (oldBounds.GetWidth() != newBounds.GetWidth() || oldBounds.GetHeight() != newBounds.GetHeight())
        m_Layout = 2;
}

std::wstring GUIDigitalMeter::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_METER");
}

void GUIDigitalMeter::XDrawSelf(GXDrawingContext& context) {
    const GRect rect = GetBackgroundRect();
    // An active alarm fills even a transparent meter, or it would show no alarm colour.
    if (!GetTransparent() || m_AlarmActive) {
        const GXColor fill = GetFillColor();
        GXStPen pen(context, fill, 0.0, 1, fill, false);
        pen.OSRectangle(rect);
    }
    const std::vector<std::wstring> lines = GetDisplayLines();
    if (lines.size() != 2)
        return;
    GFontSpec font = GetTextStyleForContext(&context);
    // Set on the local copy for this draw only; the stored text style keeps its colour.
    font.m_color = GetTextColor();
    const bool oneLine = XDrawTwoStringsInRect(context, rect, lines[0], lines[1], font, m_Layout);
    if (!m_ValueText.empty())
        m_Layout = oneLine ? 1 : 0;
}

// ---- Options

SGUIDigitalMeterDlgOptions GUIDigitalMeter::GetDefaultSGUIDigitalMeterDlgOptions() {
    SGUIDigitalMeterDlgOptions options;
    options.m_ColumnNames = GetColumnMenuNames();
    options.m_Color = GetStandardColor(kWhite);
    GFontSpec style;
    InitDefaultTextStyle(style, false);
    options.m_FontName = style.m_name;
    options.m_Bold = style.m_styles[GFontSpec::kStyleBold];
    options.m_Italic = style.m_styles[GFontSpec::kStyleItalic];
    return options;
}

SGUIDigitalMeterDlgOptions GUIDigitalMeter::GetSGUIDigitalMeterDlgOptions() const {
    SGUIDigitalMeterDlgOptions options;
    options.m_ColumnNames = GetColumnMenuNames();
    // Needs the list filled on the line above.
    options.m_ColumnName = GetColumnMenuName(options.m_ColumnNames);
    options.m_BlackText = m_BlackText;
    options.m_Color = GetBackgroundColor();
    options.m_Transparent = GetTransparent();
    options.m_FontName = GetTextStyle().m_name;
    options.m_Bold = GetTextStyle().m_styles[GFontSpec::kStyleBold];
    options.m_Italic = GetTextStyle().m_styles[GFontSpec::kStyleItalic];
    options.m_AlarmEnabled = m_AlarmEnabled;
    options.m_AlarmAbove = m_AlarmAbove;
    options.m_AlarmLimit = m_AlarmLimit;
    options.m_AlertSound = m_AlertSound;
    options.m_UseShortName = m_UseShortName;
    return options;
}

// Applies just the options whose m_b...Set flag is on, so a caller can change one and leave the
// rest. Broadcasts are suspended while the fields change; layout, alarm and redraw follow once at
// the end.
void GUIDigitalMeter::SetSGUIDigitalMeterDlgOptions(const SGUIDigitalMeterDlgOptions& options) {
    {
        StSuspendBroadcasts suspend(this);
        if (options.m_bColumnSet)
            ApplyColumnName(options.m_ColumnName);
        if (options.m_bBlackTextSet)
            m_BlackText = options.m_BlackText;
        // One flag governs both the transparency and the colour.
        if (options.m_bColorSet) {
            SetTransparent(options.m_Transparent);
            SetBackgroundColor(options.m_Color);
        }
        GFontSpec style = GetTextStyle();
        if (options.m_bFontNameSet)
            style.SetFontName(options.m_FontName);
        if (options.m_bBoldSet)
            style.m_styles[GFontSpec::kStyleBold] = options.m_Bold;
        if (options.m_bItalicSet)
            style.m_styles[GFontSpec::kStyleItalic] = options.m_Italic;
        SetTextStyle(style);
        if (options.m_bAlarmEnabledSet) {
            m_AlarmEnabled = options.m_AlarmEnabled;
            // CheckAlarm returns at once when the alarm is disabled, so an active state has to be
            // cleared here or the alarm fill would stay.
            if (!m_AlarmEnabled)
                m_AlarmActive = false;
        }
        if (options.m_bAlarmAboveSet)
            m_AlarmAbove = options.m_AlarmAbove;
        if (options.m_bAlarmLimitSet && std::isfinite(options.m_AlarmLimit))
            m_AlarmLimit = options.m_AlarmLimit;
        if (options.m_bAlertSoundSet)
            m_AlertSound = options.m_AlertSound;
        if (options.m_bShortNameSet)
            m_UseShortName = options.m_UseShortName;
    }
    m_Layout = 2;
    // A new limit or direction can start or end the alarm for the value already shown, without
    // waiting for the next reading.
    CheckAlarm();
    Invalidate();
}

void GUIDigitalMeter::CopyFromMostRecentlyCreated(GUIObject* source) {
    auto* meter = dynamic_cast<GUIDigitalMeter*>(source);
    if (!GASSERT(meter != nullptr, L"Not a digital meter"))
        return;
    // Copies through the getter and setter pair, so a new option must be added to both to be
    // carried over.
    ApplyKeepingColumn([&] { SetSGUIDigitalMeterDlgOptions(meter->GetSGUIDigitalMeterDlgOptions()); });
}
