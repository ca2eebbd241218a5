// The data set's document element: its texts and flags, then its children's elements.
#include "data/GDataSet.h"

#include "core/GFileIO.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Resources.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"
#include "data/GFunctionModel.h"

#include <ostream>

namespace {

// The content goes out as it is, so a caller with free text must escape it first, as WriteText
// does.
void WriteValue(std::wostream& out, int tag, const std::wstring& content) {
    WriteStartTag(out, tag, false);
    out << content;
    WriteEndTag(out, tag, false);
}

// Free texts are escaped, angle brackets included, so that no text can end or open an element.
void WriteText(std::wostream& out, int tag, const std::wstring& text) {
    WriteValue(out, tag, CopyWithCharactersEscaped(text, true));
}

void WriteFlag(std::wostream& out, int tag, bool flag) {
    WriteValue(out, tag, flag ? L"1" : L"0");
}

// Only the number 1 counts as set; a content of 2 reads as false.
bool ReadFlag(GFileIO& reader, int tag) {
    return StringToInt(reader.GetTagContent(tag)) == 1;
}

} // namespace

// With writing switched off nothing goes out, the children included. Otherwise the base class's
// elements come first, then the set's own texts and flags, then the children, all inside one data
// set element.
void GDataSet::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagDataSet, true);
    GStdObject::WriteToXKDXStream(out);
    WriteText(out, kTagDataSetName, m_setName);
    WriteText(out, kTagDataSetComments, m_comments);
    WriteText(out, kTagDataSetSourceName, m_sourceName);
    WriteFlag(out, kTagDataSetShowInDataBrowser, m_bShowInDataBrowser);
    WriteFlag(out, kTagDataSetHistogram, m_bHistogram);
    WriteFlag(out, kTagDataSetFFT, m_bFFT);
    // This flag has to precede the children: on reading, ProcessTag takes m_bLatest as the
    // starting line thickness of each column, so a column read earlier would start from the wrong
    // value.
    WriteFlag(out, kTagDataSetLatest, m_bLatest);
    WriteFlag(out, kTagDataSetAutoCreated, m_bAutoCreated);
    WriteFlag(out, kTagDataSetStoredRun, m_bStoredRun);
    WriteFlag(out, kTagDataSetPrediction, m_bPrediction);
    WriteFlag(out, kTagDataSetVideoAnalysis, m_bVideoAnalysis);
    WriteFlag(out, kTagDataSetGraphMatch, m_bGraphMatch);
    std::wostream* stream = &out;
    MessageToAllChildren(kMsgWriteToStream, stream, true);
    WriteEndTag(out, kTagDataSet, true);
}

// Handles one element per call. Tags that are not the set's own go to the base class, which also
// wrote its elements at the start of the data set's.
bool GDataSet::ProcessTag(GFileIO& reader, int32_t tag) {
    // A scope object that lasts until the method returns. The ones for a new column or model below
    // likewise last until their case returns, and so cover both the read and the adding.
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagDataColumn: {
        // Nothing the constructor took over from the last column may survive the read.
        auto* column = new GColumn(this);
        StLowerBroadcastLevel lowerColumn(column);
        column->m_bAutomaticDecimal = false;
        column->DeleteRows(0, kNoRow);
        // A column read keeps the lines it was written with (an imported latest run's stay thick in
        // a set that is no longer the latest); one written without them takes this set's.
        column->m_bThickLines = m_bLatest;
        column->ReadFromFile(reader);
        // The value is held across AddColumn and set again, so the file's choice wins over
        // anything AddColumn assigns. A column written with thin lines in a latest set starts
        // thick, is read as thin and ends thin.
        const bool thickLines = column->m_bThickLines;
        AddColumn(column, false);
        column->m_bThickLines = thickLines;
        return true;
    }
    case kTagFunctionModel: {
        auto* model = new GFunctionModel(this);
        StLowerBroadcastLevel lowerModel(model);
        model->ReadFromFile(reader);
        // The model is added only after its content has been read, as with a column.
        AddNewFunctionModel(model, false);
        return true;
    }
    case kTagDataSetName: {
        // Ampersands are restored before the other escapes, so an escape whose own ampersand was
        // written escaped is resolved as well. The comments and the source name take a single step
        // instead.
        std::wstring name = ReplaceAllInString(reader.GetTagContent(tag), L"&amp;", L"&");
        ReplaceCharacterEscapesWithCharacters(name);
        // The name read passes through the data world, which may change it to keep data set names
        // distinct; the set can therefore end up with another name than the file holds. Without a
        // data world it is used as read.
        if (auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld)))
            name = world->MakeUniqueDataSetName(name);
        SetName(name);
        return true;
    }
    case kTagDataSetComments:
        m_comments = OSNormalizeLineEndings(CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag)));
        return true;
    case kTagDataSetSourceName:
        m_sourceName = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagDataSetShowInDataBrowser:
        m_bShowInDataBrowser = ReadFlag(reader, tag);
        return true;
    case kTagDataSetHistogram:
        m_bHistogram = ReadFlag(reader, tag);
        return true;
    case kTagDataSetFFT:
        m_bFFT = ReadFlag(reader, tag);
        return true;
    case kTagDataSetLatest:
        m_bLatest = ReadFlag(reader, tag);
        return true;
    case kTagDataSetAutoCreated:
        m_bAutoCreated = ReadFlag(reader, tag);
        return true;
    case kTagDataSetStoredRun:
        m_bStoredRun = ReadFlag(reader, tag);
        return true;
    case kTagDataSetPrediction:
        m_bPrediction = ReadFlag(reader, tag);
        return true;
    case kTagDataSetVideoAnalysis:
        m_bVideoAnalysis = ReadFlag(reader, tag);
        return true;
    case kTagDataSetGraphMatch:
        m_bGraphMatch = ReadFlag(reader, tag);
        return true;
    default:
        return GStdObject::ProcessTag(reader, tag);
    }
}
