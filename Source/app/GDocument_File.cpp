// The document's own part of the document file: the header and settings it writes into its Document
// element, the order in which the other objects write their blocks, and reading the element back.
//
// Free texts are written escaped and read back unescaped; numbers are written in the same form
// whatever the user's locale.
#include "app/GDocument.h"

#include "app/GApplicationBrain.h"
#include "app/GReplayWindow.h"

#include "core/GAppContext.h"
#include "core/GFileIO.h"
#include "core/GFileRef.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GDataWorld.h"
#include "data/GEquationText.h"
#include "data/GMathEngine.h"
#include "page/GPage.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

constexpr char kSourceFile[] = "GDocument";

constexpr int32_t kMsgReadCollectionBlock = 320; // to the data-collection brain; data: GFileIO*

// The same number selects the forCreator1 limit in IsFileVersionBefore when the file is read back.
constexpr int32_t kCreatorThisProgram = 1;

std::wstring Escaped(const std::wstring& text) {
    return CopyWithCharactersEscaped(text, true);
}

// The words of a text split at white space.
std::vector<std::wstring> SplitAtWhiteSpace(const std::wstring& text) {
    // Runs of white space count as one break, and blanks at either end give no empty words: " 0
    // 12 " yields "0" and "12", and a blank text yields an empty list.
    std::vector<std::wstring> words;
    std::wstring word;
    for (wchar_t c : text) {
        if (CLib::iswspace(static_cast<wint_t>(c))) {
            if (!word.empty())
                words.push_back(std::move(word));
            // A string that was moved from has an unspecified content, so it is emptied before the
            // next word is gathered.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// A number of the file; one that does not read, or is not finite, counts as 0.
double FiniteOrZero(const std::wstring& text) {
    const double value = StringToDouble(text);
    // This keeps infinities and NaN out of the page rectangle built from the file's numbers.
    return std::isfinite(value) ? value : 0.0;
}

bool IsIntegerOne(const std::wstring& text) {
    // Flags count as set for the number 1 alone; 0 and 2 both read as false.
    return StringToInt(text) == 1;
}

std::wstring JoinWithSpace(const std::vector<std::wstring>& parts, const std::wstring& space) {
    std::wstring text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += space;
        text += parts[i];
    }
    return text;
}

} // namespace

void GDocument::WriteToXKDXStream(std::wostream& out) {
    // Message data travels as a pointer, so the receivers of kMsgWriteToStream must take it as a
    // std::wostream pointer.
    std::wostream* stream = &out;
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");

    WriteStartTag(out, kTagDocument, true);
    // This mark is written again just before the end tag. Reading flips a flag at each mark and an
    // import counts them, so a file that stops early shows up by its missing second mark. Both
    // writes must stay, one at each end.
    WriteValueElement(out, kTagFileCoherence, L"1");
    WriteValueElement(out, kTagVersion, Escaped(GetAppVersionText()));
    // ProcessTag switches the stream's encoding when it meets this element, so it has to stay
    // ahead of the texts that depend on that encoding.
    WriteValueElement(out, kTagCharset, GetStringByKey(L"IDSX_UNICODE_FILE_ENCODING"));
    WriteValueElement(out, kTagApplicationBuildDateTime, Escaped(GetBuildDateTimeString()));
    WriteValueElement(out, kTagCopyright, Escaped(GetStringByKey(L"IDSX_COPYRIGHT")));
    WriteValueElement(out, kTagFileName, Escaped(m_displayName));
    WriteValueElement(out, kTagFileIDString, Escaped(m_fileIDString));
    WriteValueElement(out, kTagCreatorOS, LongToString(GetAppPlatformKind()));
    WriteValueElement(out, kTagCreatorApp, LongToString(kCreatorThisProgram));
    WriteValueElement(out, kTagAbsoluteVersion, Escaped(m_absoluteVersion));
    WriteValueElement(out, kTagRadians, FlagToDocumentText(GetUseRadians()));
    WriteValueElement(out, kTagNumDerivativePoints, LongToString(m_numDerivativePoints));
    WriteValueElement(out, kTagNumSmoothingPoints, LongToString(m_numSmoothingPoints));
    WriteValueElement(out, kTagShowZeroOnToolbar, FlagToDocumentText(m_bShowZeroOnToolbar));
    WriteValueElement(out, kTagShowGraphMatchOnToolbar, FlagToDocumentText(m_bShowGraphMatchOnToolbar));
    WriteValueElement(out, kTagGraphMatchUseConstant, FlagToDocumentText(m_bGraphMatchUseConstant));
    WriteValueElement(out, kTagGraphMatchUseLinear, FlagToDocumentText(m_bGraphMatchUseLinear));
    WriteValueElement(out, kTagGraphMatchUseQuadratic, FlagToDocumentText(m_bGraphMatchUseQuadratic));
    WriteValueElement(out, kTagGraphMatchNumSections, UnsignedLongToString(m_graphMatchNumSections));
    WriteValueElement(out, kTagStationery, FlagToDocumentText(m_bStationery));
    WriteValueElement(out, kTagCreationDateTime, Escaped(m_creationDateTime));
    // The modification time is taken at the moment of writing, while the creation time above is
    // the stored one and survives repeated saves.
    WriteValueElement(out, kTagModifiedDateTime, Escaped(OSGetDateTimeStamp()));

    // Without a current page the default rectangle is written, so the element is present either
    // way.
    GRect bounds;
    if (const GPage* page = GetCurrentPage())
        bounds = page->GetPageBounds();
    WriteValueElement(out, kTagPageBounds,
                      JoinWithSpace({RealToDocumentText(bounds.left), RealToDocumentText(bounds.top),
                                     RealToDocumentText(bounds.right), RealToDocumentText(bounds.bottom)},
                                    space));
    // The screen has to come before the replay window's position in the file, because the reader
    // scales that position by the screen it has already read.
    const GIntRect screen = GetReferenceScreenRect();
    WriteValueElement(out, kTagScreenResolution,
                      JoinWithSpace({LongToString(screen.left), LongToString(screen.top),
                                     LongToString(screen.right), LongToString(screen.bottom)},
                                    space));
    WriteValueElement(out, kTagMathType, LongToString(m_mathType));
    WriteValueElement(out, kTagAllowOptionsDialogs, FlagToDocumentText(m_bAllowOptionsDialogs));
    WriteValueElement(out, kTagAllowAutoCurveFit, FlagToDocumentText(m_bAllowAutoCurveFit));

    Assert(m_customFitEquations.size() == m_customFitDescriptions.size(), kSourceFile, "WriteToXKDXStream",
           __LINE__, L"Custom curve fits and their descriptions differ in number");
    // Should the two lists differ in length, the shorter one sets the count, so neither is indexed
    // past its end; the surplus entries are not written.
    const size_t fits = std::min(m_customFitEquations.size(), m_customFitDescriptions.size());
    for (size_t i = 0; i < fits; ++i) {
        // Each equation is followed directly by its description, since the reader attaches a
        // description to the equation read last. The equation is put into its locale-free form
        // before it is escaped.
        WriteValueElement(out, kTagCustomCurveFit,
                          Escaped(DelocalizeEquationString(m_customFitEquations[i])));
        WriteValueElement(out, kTagCustomCurveFitDescription, Escaped(m_customFitDescriptions[i]));
    }

    if (GReplayWindow* replay = GetReplayWindow(GetApplicationBrain())) {
        const GIntRect rect = replay->GetPlaceToSave();
        const std::wstring speed = RealToDocumentText(replay->GetReplaySpeed());
        // The speed is written here as a sixth word and again in its own element. Reading takes
        // the first five words from this element and the speed from the other one.
        WriteValueElement(out, kTagReplayWindowPosition,
                          JoinWithSpace({replay->OSIsWindowVisible() ? L"1" : L"0", LongToString(rect.left),
                                         LongToString(rect.top), LongToString(rect.right),
                                         LongToString(rect.bottom), speed},
                                        L" "));
        WriteValueElement(out, kTagReplayWindowSpeed, speed);
        WriteValueElement(out, kTagReplayWindowRepeat, FlagToDocumentText(replay->GetRepeat()));
    }

    WriteValueElement(out, kTagSensorConflictEnabled, FlagToDocumentText(m_bSensorConflictEnabled));
    WriteMathConstants(out);

    // The document's children are its pages. They go out before the page index, so the pages exist
    // by the time the index is read, and before the data sets, sources and collection settings.
    MessageToAllChildren(kMsgWriteToStream, stream, true);
    WriteValueElement(out, kTagCurrentPageIndex, UnsignedLongToString(m_currentPageIndex));
    SendMessageToID(kTypeDataWorld, kMsgWriteToStream, stream);
    SendMessageToID(kTypeSourceServer, kMsgWriteToStream, stream);
    SendMessageToID(kTypeKDXBrain, kMsgWriteToStream, stream);

    WriteValueElement(out, kTagFileCoherence, L"1");
    WriteEndTag(out, kTagDocument, true);
}

void GDocument::ReadFromFile(GFileIO& reader) {
    // The base class reads the whole element, handing its parts to ProcessTag. The pages are told
    // of changed objects only afterwards, because they stand ahead of the data sets in the file
    // and are read before them.
    GFileIOObject::ReadFromFile(reader);
    for (GStdObject* child : GetChildList()) {
        auto* page = dynamic_cast<GPage*>(child);
        if (Assert(page != nullptr, kSourceFile, "ReadFromFile", __LINE__, L"A child that is no page"))
            page->OSObjectsChanged();
    }
    if (GPage* page = GetCurrentPage()) {
        // The redraw is confined to the current page; the other pages have just had
        // OSObjectsChanged.
        page->MessageToAllChildren(kMsgRedraw, nullptr, true);
        page->InvalidateAll();
    }
}

// Passes a nested block to the object that owns that kind of data. True means the block was read;
// false means there was no object to take it, or the object left it alone, and ProcessTag returns
// that answer unchanged.
bool GDocument::ReadChildBlock(GFileIO& reader, int32_t tag) {
    switch (tag) {
    case kTagKDXBrain: {
        if (GetObjectByID(kTypeKDXBrain) == nullptr)
            return false;
        GFileIO* readerPointer = &reader;
        // Sending the message gives no result to test, so the reader's position serves instead: if
        // its current tag is still the brain's own, the block was not consumed.
        SendMessageToID(kTypeKDXBrain, kMsgReadCollectionBlock, readerPointer);
        // A brain that did not take its block leaves it to be dropped here.
        return reader.GetCurrentTagName() != GetTagNameView(kTagKDXBrain);
    }
    case kTagDataSet: {
        auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
        if (world == nullptr)
            return false;
        world->ReadDataSet(reader);
        return true;
    }
    case kTagDataSourceServer: {
        GStdObject* server = GetObjectByID(kTypeSourceServer);
        if (!Assert(server != nullptr, kSourceFile, "ProcessTag", __LINE__, L"No data-source registry"))
            return false;
        server->ReadFromFile(reader);
        return true;
    }
    case kTagPage: {
        GPage* page = NewPage();
        if (page == nullptr)
            return false;
        // The page is read in full before it is inserted, so the document's child list does not
        // receive a half-read page.
        page->ReadFromFile(reader);
        InsertObject(page);
        return true;
    }
    default:
        return false;
    }
}

bool GDocument::ProcessTag(GFileIO& reader, int32_t tag) {
    // The guard lasts until the method returns, so the setters and nested reads below run at the
    // lowered broadcast level.
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagKDXBrain:
    case kTagDataSet:
    case kTagDataSourceServer:
    case kTagPage:
        return ReadChildBlock(reader, tag);
    case kTagFileCoherence:
        // The content is fetched to consume the element; its text is not used. Two marks bring the
        // flag back to where it started, while a single one leaves it reversed.
        reader.GetTagContent(tag);
        m_bFileCoherence = !m_bFileCoherence;
        return true;
    case kTagVersion:
        m_versionText = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagApplicationBuildDateTime:
        m_buildDateTime = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        // Records that the build time now held came from a file.
        m_bBuildDateTimeSaved = true;
        return true;
    case kTagFileIDString:
        m_fileIDString = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagAbsoluteVersion:
        m_absoluteVersion = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagCreationDateTime:
        m_creationDateTime = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagCreatorOS:
        m_creatorOS = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagCreatorApp:
        // IsFileVersionBefore uses this number to pick the version limit that applies to the file.
        m_creatorApp = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagMathType:
        m_mathType = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagGraphMatchNumSections:
        m_graphMatchNumSections = static_cast<uint32_t>(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagRadians:
        SetUseRadians(IsIntegerOne(reader.GetTagContent(tag)));
        return true;
    case kTagNumSmoothingPoints:
        SetNumSmoothingPoints(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagNumDerivativePoints:
        SetNumDerivativePoints(StringToInt(reader.GetTagContent(tag)));
        return true;
    case kTagShowZeroOnToolbar:
        SetShowZeroOnToolbar(IsIntegerOne(reader.GetTagContent(tag)), false);
        return true;
    case kTagShowGraphMatchOnToolbar:
        m_bShowGraphMatchOnToolbar = IsIntegerOne(reader.GetTagContent(tag));
        return true;
    case kTagGraphMatchUseConstant:
        m_bGraphMatchUseConstant = IsIntegerOne(reader.GetTagContent(tag));
        return true;
    case kTagGraphMatchUseLinear:
        m_bGraphMatchUseLinear = IsIntegerOne(reader.GetTagContent(tag));
        return true;
    case kTagGraphMatchUseQuadratic:
        m_bGraphMatchUseQuadratic = IsIntegerOne(reader.GetTagContent(tag));
        return true;
    case kTagStationery:
        m_bStationery = IsIntegerOne(reader.GetTagContent(tag));
        return true;
    case kTagAllowOptionsDialogs:
        m_bAllowOptionsDialogs = IsIntegerOne(reader.GetTagContent(tag));
        return true;
    case kTagAllowAutoCurveFit:
        m_bAllowAutoCurveFit = IsIntegerOne(reader.GetTagContent(tag));
        return true;
    case kTagSensorConflictEnabled:
        m_bSensorConflictEnabled = IsIntegerOne(reader.GetTagContent(tag));
        return true;
    case kTagPageBounds: {
        const std::vector<std::wstring> words = SplitAtWhiteSpace(reader.GetTagContent(tag));
        // Missing words leave their edge at 0 and words past the fourth are ignored: "10 20 300"
        // gives left 10, top 20, right 300 and bottom 0.
        double edges[4] = {0.0, 0.0, 0.0, 0.0}; // left, top, right, bottom
        for (size_t i = 0; i < 4 && i < words.size(); ++i)
            edges[i] = FiniteOrZero(words[i]);
        m_pageBoundsFromFile = GRect(edges[0], edges[1], edges[2], edges[3]);
        return true;
    }
    case kTagScreenResolution: {
        const std::vector<std::wstring> words = SplitAtWhiteSpace(reader.GetTagContent(tag));
        int32_t edges[4] = {0, 0, 0, 0}; // left, top, right, bottom
        for (size_t i = 0; i < 4 && i < words.size(); ++i)
            edges[i] = StringToInt(words[i]);
        // Kept for ReadReplayWindowElement, which uses it as the scale for the saved window
        // position.
        m_screenResolutionFromFile = GIntRect(edges[0], edges[1], edges[2], edges[3]);
        return true;
    }
    case kTagReplayWindowPosition:
    case kTagReplayWindowSpeed:
    case kTagReplayWindowRepeat:
        // The content is fetched before the call, so the element is consumed even when there is no
        // replay window to receive it.
        ReadReplayWindowElement(reader.GetTagContent(tag), tag);
        return true;
    case kTagCustomCurveFit:
        m_customFitEquations.push_back(
            LocalizeEquationString(CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag))));
        // An empty description is added at once, which keeps both lists equally long even if the
        // file gives none for this equation. WriteToXKDXStream relies on that.
        m_customFitDescriptions.emplace_back();
        return true;
    case kTagCustomCurveFitDescription: {
        const std::wstring description = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        // A description fills the slot of the latest equation. One that comes before any equation,
        // or after that slot has received text, is read and dropped.
        if (!m_customFitDescriptions.empty() && m_customFitDescriptions.back().empty())
            m_customFitDescriptions.back() = description;
        return true;
    }
    case kTagCharset: {
        const std::wstring charset = reader.GetTagContent(tag);
        // The new encoding applies to what is read from the stream after this element.
        if (std::wistream* stream = reader.GetStream())
            SetStreamEncodingFromText(*stream, charset);
        return true;
    }
    case kTagMathConstant: {
        // The older one-element form: value, places, increment, editable and a one-word name.
        const std::vector<std::wstring> words = SplitAtWhiteSpace(reader.GetTagContent(tag));
        // Each word is tested for separately, so a short element changes just the fields it has.
        // "9.81 2 0.1 1 g" gives value 9.81, 2 places, increment 0.1, editable, name "g". This
        // form has no place for units.
        if (words.size() > 0)
            s_pendingConstant.value = StringToDouble(words[0]);
        if (words.size() > 1)
            s_pendingConstant.numPlaces = StringToInt(words[1]);
        if (words.size() > 2)
            s_pendingConstant.increment = StringToDouble(words[2]);
        if (words.size() > 3)
            s_pendingConstant.editable = IsIntegerOne(words[3]);
        ReadPendingConstantName(words.size() > 4 ? words[4] : std::wstring());
        return true;
    }
    case kTagMathConstantValue:
        // This and the next four elements only fill the pending constant and may come in any order
        // among themselves, provided the name follows them.
        s_pendingConstant.value = StringToDouble(reader.GetTagContent(tag));
        return true;
    case kTagMathConstantIncrement:
        s_pendingConstant.increment = StringToDouble(reader.GetTagContent(tag));
        return true;
    case kTagMathConstantNumPlaces:
        s_pendingConstant.numPlaces = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagMathConstantEditable:
        s_pendingConstant.editable = IsIntegerOne(reader.GetTagContent(tag));
        return true;
    case kTagMathConstantUnits:
        s_pendingConstant.units = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagMathConstantName:
        // The name closes the constant: the pending fields are now stored, or dropped if the name
        // is already in the list, with the exception made for pi.
        ReadPendingConstantName(CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag)));
        return true;
    default:
        // Tags not handled above are offered to the undo reader first and then to the base class;
        // false from both means that nobody took the tag.
        return ProcessUndoTag(reader, tag) || GStdObject::ProcessTag(reader, tag);
    }
}

bool GDocument::IsFileVersionBefore(const std::wstring& forCreator2, const std::wstring& forCreator1,
                                    const std::wstring& forCreator0) const {
    // These are text comparisons, character by character, in which "10" sorts before "9", so
    // limits must be given in a form that sorts correctly as text. A file whose absolute version
    // equals or exceeds the current one is not treated as old.
    if (!(m_absoluteVersion < GetStringByKey(L"IDSX_ABSOLUTE_FILE_VERSION")))
        return false;
    const std::wstring* limit = nullptr;
    // The parameters run from creator 2 down to 0, so the first argument is the limit for creator
    // 2. An unknown creator number makes the answer false.
    switch (m_creatorApp) {
    case 1:
        limit = &forCreator1;
        break;
    case 2:
        limit = &forCreator2;
        break;
    case 0:
        limit = &forCreator0;
        break;
    default:
        return false;
    }
    // An empty version text or "0" fails the first test, so a file without a usable version is not
    // counted as older. With "3.4" read and a limit of "3.8" the result is true.
    return m_versionText > L"0" && m_versionText < *limit;
}

void GDocument::ReadReplayWindowElement(const std::wstring& content, int32_t tag) {
    GReplayWindow* replay = GetReplayWindow(GetApplicationBrain());
    if (replay == nullptr)
        return;
    if (tag == kTagReplayWindowSpeed) {
        // A speed that is no number leaves the window's speed as it is.
        const std::vector<std::wstring> words = SplitAtWhiteSpace(content);
        double speed = 0.0;
        // Exactly one word that parses is accepted, so "1 2" changes nothing. The controls are
        // refreshed in either case.
        if (words.size() == 1 && ParseDouble(words[0], &speed))
            replay->SetReplaySpeed(speed);
        replay->UpdateSpeedControls();
        return;
    }
    if (tag == kTagReplayWindowRepeat) {
        replay->SetRepeat(IsIntegerOne(content));
        replay->UpdateSpeedControls();
        return;
    }
    // Visibility, left, top, right, bottom (the speed after them is read from its own element). The
    // window keeps its size and moves to the left and top, scaled from the screen the file was
    // written on to the reference screen.
    const std::vector<std::wstring> words = SplitAtWhiteSpace(content);
    if (words.size() < 5)
        return;
    // A window that was hidden is handed the file's rectangle unscaled, and this happens before
    // the test for four zeros. Unless that test returns, the window is then positioned below
    // whether it is shown or not.
    if (IsIntegerOne(words[0]))
        replay->ShowWindow();
    else
        replay->KeepPlaceGiven(GIntRect(StringToInt(words[1]), StringToInt(words[2]), StringToInt(words[3]),
                                        StringToInt(words[4])));
    // A position of nothing (all four 0, as documents written without a replay window hold) is no
    // place: the window keeps the one it opens at, over the main window.
    if (StringToInt(words[1]) == 0 && StringToInt(words[2]) == 0 && StringToInt(words[3]) == 0 &&
        StringToInt(words[4]) == 0)
        return;
    // The scaling multiplies a screen size by a coordinate, which can exceed 32 bits, so it is
    // done in 64.
    int64_t left = StringToInt(words[1]);
    int64_t top = StringToInt(words[2]);
    const GIntRect& fileScreen = m_screenResolutionFromFile;
    const GIntRect screen = GetReferenceScreenRect();
    const int64_t fileWidth = int64_t{fileScreen.right} - fileScreen.left;
    const int64_t fileHeight = int64_t{fileScreen.bottom} - fileScreen.top;
    // A recorded screen without width or height would mean dividing by zero, so the position is
    // then used as read. Otherwise multiplying comes first to keep precision: left 100 from a
    // 1280-wide screen on a 1920-wide one is 1920 * 100 / 1280 = 150, while dividing first would
    // give 100.
    if (fileWidth != 0 && fileHeight != 0) {
        left = (int64_t{screen.right} - screen.left) * left / fileWidth;
        top = (int64_t{screen.bottom} - screen.top) * top / fileHeight;
    }
    // Holding the corner to half the 32-bit range leaves room to add the window's width and height
    // below without overflow.
    const auto clamp32 = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
    };
    // The size comes from the window as it is now; the right and bottom edges in the file do not
    // affect it.
    GIntRect rect = replay->GetWindowPosition();
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    rect.left = clamp32(left);
    rect.top = clamp32(top);
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    replay->SetWindowPosition(rect);
}
