// A math-constant control on a page: stepping, spin buttons, messages, options and its document
// element.
#include "page/meters/GUIConstant.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GDataHost.h"
#include "page/GPage.h"
#include "page/GPageHost.h"
#include "page/draw/GXDrawing.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXMouseEvent.h"

#include <algorithm>
#include <ostream>

// These names are the keys of the two spin areas: InitConstantElementAreas registers them,
// ResizeElementAreas and XDrawSelf look them up, and XMouseDown compares them with the area that
// was hit. They have to stay distinct.
const wchar_t* const kAreaConstantSpinUp = L"kGXE_ConstantSpinUp";
const wchar_t* const kAreaConstantSpinDown = L"GXE_ConstantSpinDown";

namespace {

// Holding a spin button repeats its step about five times a second.
constexpr int32_t kSpinPeriodMS = 200;
constexpr int32_t kSpinUpCursor = 50;
constexpr int32_t kSpinDownCursor = 51;

} // namespace

GUIConstant::GUIConstant(GStdObject* parent) : GUIObject(kTypePageConstant, parent) {
    // The options are applied first, so text style and colours are set before the object is
    // placed. The areas have to be registered before ResizeElementAreas assigns their rectangles.
    SetSGUIConstantDlgOptions(GetDefaultSGUIConstantDlgOptions());
    InitConstantElementAreas();
    // Placed again at the base's spot, now with this object's default size.
    if (GPage* page = GetHostCurrentPage(); page != nullptr && GetObjectByID(kTypeAppBrain) != nullptr)
        page->SetNextInsertionPoint(GRealPoint(GetXBounds().left, GetXBounds().top));
    PlaceAtDefaultPosition();
    // The timers are only prepared here and start in XMouseDown. Each sends its own message back
    // to this object, and Message turns the tick into a step.
    fSpinUpTimer.Init(kSpinPeriodMS, this, kMsgConstantSpinUpTick, nullptr);
    fSpinDownTimer.Init(kSpinPeriodMS, this, kMsgConstantSpinDownTick, nullptr);
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

GUIConstant::~GUIConstant() {
    // The timers hold a pointer to this object, so they are stopped before anything else is torn
    // down; a later tick would reach a destroyed control.
    StopTimers();
    EndLocalEdit(true);
}

void GUIConstant::StopTimers() {
    fSpinUpTimer.Stop();
    fSpinDownTimer.Stop();
}

std::wstring GUIConstant::GetRMBMenuName() const {
    return GetStringByKey(L"IDSX_RMB_CONSTANT");
}

// ---- The constant ----

bool GUIConstant::FindConstant(SMathConstant& constant) const {
    // The control stores only the constant's name and asks the data host each time, so it has no
    // copy of the value that could go out of date. False means that no constant has this name.
    return GetDataHost().GetMathConstant(fConstantName, &constant);
}

bool GUIConstant::StepConstant(int32_t command) {
    // A working copy: the arithmetic below changes only this local, and SetMathConstantValue
    // passes the result on. With value 5 and increment 0.5, up gives 5.5 and page up gives 10,
    // while left halves the increment to 0.25 and leaves the value alone. A missing or locked
    // constant or an unknown command returns false with nothing changed.
    SMathConstant constant;
    if (!FindConstant(constant) || !constant.editable)
        return false;
    switch (command) {
    case kConstantKeyLeft:
        constant.increment /= 2.0;
        break;
    case kConstantKeyRight:
        constant.increment *= 2.0;
        break;
    case kConstantKeyUp:
        constant.value += constant.increment;
        break;
    case kConstantKeyDown:
        constant.value -= constant.increment;
        break;
    case kConstantKeyPageUp:
        constant.value += 10.0 * constant.increment;
        break;
    case kConstantKeyPageDown:
        constant.value -= 10.0 * constant.increment;
        break;
    default:
        return false;
    }
    GPageHost* host = GetPageHost();
    // A run of the same command shares one undo step as long as the host still reports the
    // document as modified. Another command, or a document no longer marked as modified, starts a
    // new one.
    const bool repeat = command == fLastStepCommand && host != nullptr && host->IsDocumentModified();
    // Recorded before the value is set, so that the undo step holds the state before the change.
    if (!repeat && host != nullptr)
        host->RecordUndoStepKeepingEdits(L"IDSX_MATH_CONSTANTS_CHANGED", true);
    fLastStepCommand = command;
    // Copied before the change so that receivers of the message can compare old and new. The
    // message carries a pointer to this local, so they must not keep it after the call.
    SMathConstantList previous = GetDataHost().GetMathConstants();
    if (host != nullptr)
        host->SetMathConstantValue(constant.name, constant.value, constant.increment, constant.units);
    SendAppMessage(kMsgConstantsChanged, &previous);
    Invalidate();
    return true;
}

std::vector<std::wstring> GUIConstant::GetConstantDisplayStrings() const {
    // Each path returns exactly two texts, name and value, which XDrawSelf relies on. An unknown
    // constant gets two placeholder texts.
    SMathConstant constant;
    if (!FindConstant(constant))
        return {GetStringByKey(L"IDSX_CONSTANT_CONSTANT"), GetStringByKey(L"IDSX_CONSTANT_VALUE")};
    std::wstring value = FormatNumberWithPrecision(constant.value, constant.numPlaces, true);
    if (!constant.units.empty()) {
        // The value goes in first and the units last, so units that happen to contain the value's
        // placeholder text are left as they are. A constant without units shows the bare number.
        const std::wstring withValue =
            ReplaceAllInString(GetStringByKey(L"IDSX_MATH_CONSTANT_VALUE"),
                               GetStringByKey(L"IDSX_MATH_CONSTANT_VALUE_SUB"), value);
        value =
            ReplaceAllInString(withValue, GetStringByKey(L"IDSX_MATH_CONSTANT_UNITS_SUB"), constant.units);
    }
    return {constant.name, value};
}

void GUIConstant::ChooseConstant() {
    // Picks the last constant that no other control on the current page shows, or the first one
    // when all are taken. With A, B and C in the list and C shown elsewhere, the choice is B.
    const SMathConstantList constants = GetDataHost().GetMathConstants();
    if (!GASSERT(!constants.empty(), L"No constants to show"))
        return;
    std::vector<bool> shown(constants.size(), false);
    if (GPage* page = GetHostCurrentPage()) {
        for (uint32_t id : page->GetObjectIDsOfType(kTypePageConstant)) {
            auto* control = dynamic_cast<GUIConstant*>(GetObjectByID(id));
            // This control is skipped, so the constant it shows now still counts as free.
            if (!GASSERT(control != nullptr, L"Not a constant control") || control == this)
                continue;
            for (size_t i = 0; i < constants.size(); ++i)
                if (constants[i].name == control->fConstantName)
                    shown[i] = true;
        }
    }
    fConstantName = constants.front().name;
    // The index is tested and then lowered, so the loop visits the last entry down to 0 without
    // the unsigned index wrapping inside the body.
    for (size_t i = constants.size(); i-- > 0;)
        if (!shown[i]) {
            fConstantName = constants[i].name;
            break;
        }
    Invalidate();
}

void GUIConstant::ConstantsChanged() {
    const SMathConstantList& constants = GetDataHost().GetMathConstants();
    // A name that still exists is kept. Otherwise the control falls back to the first constant;
    // with an empty list it keeps the old name, and the display shows the placeholder texts.
    if (FindMathConstantIndex(constants, fConstantName) < 0 &&
        GASSERT(!constants.empty(), L"No constants to show"))
        fConstantName = constants.front().name;
    Invalidate();
}

// ---- Messages ----

int32_t GUIConstant::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgConstantRenamed: {
        if (!GASSERT(data != nullptr, L"No names"))
            return 0;
        // The sender must pass a pair of old and new name. A control showing a different constant
        // ignores the message.
        const auto* names = static_cast<const std::pair<std::wstring, std::wstring>*>(data);
        if (fConstantName == names->first) {
            fConstantName = names->second;
            Invalidate();
        }
        return 0;
    }
    case kMsgConstantChoose:
        ChooseConstant();
        return 0;
    case kMsgConstantEndEdit:
    case kMsgObjectEndEdit:
        EndLocalEdit(true);
        return 0;
    case kMsgConstantForgetStep:
        // After this the next step records an undo step of its own, even if it repeats the last
        // command.
        fLastStepCommand = 0;
        return 0;
    case kMsgConstantDeselect:
        SetSelected(false);
        if (IsLocalEditActive())
            EndLocalEdit(true);
        return 0;
    case kMsgConstantKey:
        if (data == nullptr)
            return 0;
        // The data must point to an int32_t holding the key. The result tells the sender whether
        // the key was used; the other cases handled here return 0.
        return XHandleArrowKey(*static_cast<int32_t*>(data)) ? 1 : 0;
    case kMsgConstantsChanged:
        ConstantsChanged();
        return 0;
    case kMsgConstantSpinUpTick:
        // A tick repeats the command of the initial press, so StepConstant can treat a held button
        // as one run with one undo step.
        StepConstant(kConstantKeyUp);
        return 0;
    case kMsgConstantSpinDownTick:
        StepConstant(kConstantKeyDown);
        return 0;
    default:
        return GUIObject::Message(messageID, data);
    }
}

void GUIConstant::DebugTrace() {
    GUIObject::DebugTrace();
    const GFontSpec& font = GetTextStyle();
    GTRACE(L"    Constant name: " + fConstantName + L"\r" + L"    Font name: " + font.m_name + L" size " +
           std::to_wstring(font.m_size) + L" Text Color " + ColorToString(font.m_color) + L"\r" +
           L"    Bold " + (font.m_styles[GFontSpec::kStyleBold] ? L"1" : L"0") + L" Italic " +
           (font.m_styles[GFontSpec::kStyleItalic] ? L"1" : L"0") + L"\r");
}

void GUIConstant::CopyFromMostRecentlyCreated(GUIObject* source) {
    auto* other = dynamic_cast<GUIConstant*>(source);
    if (!GASSERT(other != nullptr, L"Not a constant control"))
        return;
    // The options read from the other control have every known flag set, so its constant is taken
    // over along with its font and colours.
    SetSGUIConstantDlgOptions(other->GetSGUIConstantDlgOptions());
}

// ---- Mouse ----

void GUIConstant::XMouseDown(const GXMouseEvent& event) {
    // 0 means no button, 1 up and 2 down; XDrawSelf uses it to draw the pressed look.
    fPressedButton = 0;
    if (event.areaName == kAreaConstantSpinUp) {
        // Set before the step, because StepConstant asks for a redraw and the button should
        // already look pressed. The first step comes at once and the timer adds the rest, so a
        // click shorter than the 200 ms period steps once.
        fPressedButton = 1;
        StepConstant(kConstantKeyUp);
        OSStartTimer(&fSpinUpTimer);
    } else if (event.areaName == kAreaConstantSpinDown) {
        fPressedButton = 2;
        StepConstant(kConstantKeyDown);
        OSStartTimer(&fSpinDownTimer);
    }
}

void GUIConstant::XMouseUp(const GXMouseEvent& event, const GRealPoint& point, const GRealPoint& start) {
    GXPageElement::XMouseMoveWhileDown(event, point, start, false);
    // Both timers are stopped whichever button was pressed, and wherever the mouse is released.
    // The redraw below then shows the button as raised.
    StopTimers();
    fPressedButton = 0;
    Invalidate();
}

// ---- Options ----

SGUIConstantDlgOptions GUIConstant::GetDefaultSGUIConstantDlgOptions() {
    SGUIConstantDlgOptions options;
    // All known flags are set, so that SetSGUIConstantDlgOptions applies each field when the
    // constructor passes these defaults to it.
    options.constantKnown = options.fontKnown = options.boldKnown = options.italicKnown = true;
    options.textColorKnown = options.backColorKnown = true;
    GFontSpec font;
    InitDefaultTextStyle(font, false);
    options.fontFamily = font.m_name;
    options.bold = font.m_styles[GFontSpec::kStyleBold];
    options.italic = font.m_styles[GFontSpec::kStyleItalic];
    options.textColor = GetStandardColor(46);
    options.backColor = GetStandardColor(41);
    options.backTransparent = false;
    return options;
}

SGUIConstantDlgOptions GUIConstant::GetSGUIConstantDlgOptions() const {
    SGUIConstantDlgOptions options;
    // The control has one definite value for each option, so all of them are marked as known, and
    // passing the result to SetSGUIConstantDlgOptions carries over the full set.
    options.constantKnown = options.fontKnown = options.boldKnown = options.italicKnown = true;
    options.textColorKnown = options.backColorKnown = true;
    options.constantName = fConstantName;
    const GFontSpec& font = GetTextStyle();
    options.fontFamily = font.m_name;
    options.bold = font.m_styles[GFontSpec::kStyleBold];
    options.italic = font.m_styles[GFontSpec::kStyleItalic];
    options.textColor = font.m_color;
    options.backColor = GetBackgroundColor();
    options.backTransparent = GetTransparent();
    return options;
}

void GUIConstant::SetSGUIConstantDlgOptions(const SGUIConstantDlgOptions& options) {
    // Stays in force until the method returns, so it spans all the setters below. A field whose
    // known flag is false keeps the control's present value.
    StSuspendBroadcasts suspend(this);
    if (options.constantKnown)
        fConstantName = options.constantName;
    // The font changes are gathered in a copy and handed over in a single SetTextStyle call.
    GFontSpec font = GetTextStyle();
    if (options.fontKnown)
        font.SetFontName(options.fontFamily);
    if (options.boldKnown)
        font.m_styles[GFontSpec::kStyleBold] = options.bold;
    if (options.italicKnown)
        font.m_styles[GFontSpec::kStyleItalic] = options.italic;
    if (options.textColorKnown) {
        // Only the three channels are copied; anything else the font's colour holds stays as it
        // was.
        font.m_color.red = options.textColor.red;
        font.m_color.green = options.textColor.green;
        font.m_color.blue = options.textColor.blue;
    }
    SetTextStyle(font);
    // One flag covers both background settings: transparency is applied only when the background
    // colour is known.
    if (options.backColorKnown) {
        SetTransparent(options.backTransparent);
        SetBackgroundColor(options.backColor);
    }
}

// ---- Areas and drawing ----

void GUIConstant::InitConstantElementAreas() {
    struct SSpin {
        const wchar_t* name;
        int32_t cursor;
        const wchar_t* tipKey;
    };
    for (const SSpin& spin :
         {SSpin{kAreaConstantSpinUp, kSpinUpCursor, L"IDSX_CONSTANT_TOOLTIP_SPINUP"},
          SSpin{kAreaConstantSpinDown, kSpinDownCursor, L"IDSX_CONSTANT_TOOLTIP_SPINDOWN"}}) {
        // Only behaviour is set up here: priority, cursor, mouse mode and tip. The rectangles
        // depend on the control's size and on the constant, so ResizeElementAreas assigns them.
        GXElementArea area;
        area.priority = 2;
        area.cursorType = spin.cursor;
        area.mouseMode = kMouseModeElement;
        area.doubleClicks = false;
        area.toolTip = GetStringByKey(spin.tipKey);
        SetArea(spin.name, area);
    }
}

void GUIConstant::ResizeElementAreas(GXDrawingContext& context) {
    GXPageElement::ResizeElementAreas(context);
    const GRect bg = GetBackgroundRect();
    const double p = OSDeviceLengthToWorld(context, 1.0);
    const double h = bg.GetHeight();
    // Two square buttons are stacked, each at most 0.25 high. With a height of 1 and p = 0.01,
    // side and margin are both 0.25, so up covers 0.26 to 0.51 below the top edge and down 0.51 to
    // 0.76. With a height of 0.4, side shrinks to 0.19 and the pair ends at the bottom edge.
    const double side = std::min(h / 2 - p, 0.25);
    const double margin = h - 2 * side > 0 ? (h - 2 * side) / 2 : 0.0;
    SMathConstant constant;
    // A missing or locked constant, or a control no more than two device units high, gets empty
    // rectangles. XDrawSelf reads these as no buttons and leaves the full width to the text.
    if (!FindConstant(constant) || !constant.editable || !(side > 0)) {
        GetArea(kAreaConstantSpinUp).rect = GRect();
        GetArea(kAreaConstantSpinDown).rect = GRect();
        return;
    }
    const double left = bg.right - 4 * p - side, right = bg.right - 4 * p;
    const double top = bg.top + p + margin;
    GetArea(kAreaConstantSpinUp).rect = GRect(left, top, right, top + side);
    GetArea(kAreaConstantSpinDown).rect = GRect(left, top + side, right, top + 2 * side);
}

void GUIConstant::XDrawSelf(GXDrawingContext& context) {
    const GRect bg = GetBackgroundRect();
    if (!GetTransparent())
        XDrawBeveledRect(context, bg, true, GetBackgroundColor(), false);
    const GRect up = GetArea(kAreaConstantSpinUp).rect;
    const GRect down = GetArea(kAreaConstantSpinDown).rect;
    GRect text = bg;
    if (!up.IsEmpty()) {
        XDrawArrowButton(context, up, true, fPressedButton == 1);
        XDrawArrowButton(context, down, false, fPressedButton == 2);
        // The text ends where the buttons begin, so a long value can't run beneath them.
        text.right = down.left;
    }
    const std::vector<std::wstring> strings = GetConstantDisplayStrings();
    if (!GASSERT(strings.size() == 2, L"Two texts expected"))
        return;
    GFontSpec font = GetTextStyleForContext(&context);
    XDrawTwoStringsInRect(context, text, strings[0], strings[1], font, 2);
}

// ---- Document element ----

void GUIConstant::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageConstant, true);
    GUIObject::WriteToXKDXStream(out);
    // The name is user text, so it is escaped here and restored in ProcessTag; the two calls have
    // to stay a matching pair. The value is not written, since it belongs to the data host and not
    // to the control.
    WriteValueElement(out, kTagConstantConstantName, CopyWithCharactersEscaped(fConstantName, true));
    WriteValueElement(out, kTagConstantBackgroundColor, ColorToString(GetBackgroundColor()));
    WriteEndTag(out, kTagPageConstant, true);
}

bool GUIConstant::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagConstantConstantName:
        // The name is taken without checking that such a constant exists. If it doesn't,
        // FindConstant fails at drawing time and the placeholder texts appear until a message
        // picks another constant.
        fConstantName = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagConstantBackgroundColor:
        SetBackgroundColor(StringToColor(reader.GetTagContent(tag)));
        return true;
    default:
        // The base class writes its own elements inside this one, so tags not known here are
        // passed on to it.
        return GUIObject::ProcessTag(reader, tag);
    }
}
