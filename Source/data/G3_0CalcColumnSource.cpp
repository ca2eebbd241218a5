// The older calculated-column element and the sources rebuilt from it.
#include "data/G3_0CalcColumnSource.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GEquationPreprocess.h"
#include "data/GFFTSource.h"
#include "data/GHistogramSource.h"
#include "data/GSourceServer.h"

#include <sstream>

namespace {

// Message 261: the owning graph of a rebuilt spectrum or histogram takes its source in.
constexpr int32_t kMsgGraphSourceRebuilt = 261;

// Lines 2 and 3 of a DataPipe element: the input list and the output list.
G3_0CalcColumnSource::Pipe ReadPipe(const std::wstring& content) {
    // std::getline splits at the newline only, so the line endings are made uniform first. The
    // first line is read just to step past it. Content with fewer than three lines is accepted,
    // and the lists it lacks stay empty.
    std::wistringstream lines(OSNormalizeLineEndings(content));
    std::wstring line;
    G3_0CalcColumnSource::Pipe pipe;
    std::getline(lines, line);
    if (std::getline(lines, line))
        pipe.inputIDs = ParseIDList(line);
    if (std::getline(lines, line))
        pipe.outputIDs = ParseIDList(line);
    return pipe;
}

// Makes the listener list of the second object match that of the first, dropping whatever
// listeners it had before. The removal walks a copy of the list, because RemoveListener changes
// the list itself.
void CopyListeners(const GStdObject& from, GStdObject& to) {
    for (uint32_t id : std::vector<uint32_t>(to.GetListenerIDs()))
        to.RemoveListener(id);
    for (uint32_t id : from.GetListenerIDs())
        to.AddListener(id);
}

// Null when the ID has no object or the object is not a column, so callers pass over columns that
// are gone.
GColumn* LiveColumn(uint32_t id) {
    return dynamic_cast<GColumn*>(GetObjectByID(id));
}

// Builds one source per pipe, all with the same expression. The columns to listen to come from the
// expression and not from the pipe's input IDs, and the pipe gives only its first output: one with
// outputs 7 and 8 makes a single source, for column 7.
void CreateCalculatedColumnSources(G3_0CalcColumnSource& legacy, GSourceServer* server) {
    for (const G3_0CalcColumnSource::Pipe& pipe : legacy.m_pipes) {
        if (pipe.outputIDs.empty())
            continue;
        auto* source = new GCalcColumnSource(&legacy);
        source->SetEquationString(legacy.m_expression);
        source->m_outputColumnID = pipe.outputIDs.front();
        CopyListeners(legacy, *source);
        if (GColumn* output = LiveColumn(source->m_outputColumnID))
            output->m_dataSourceID = source->GetID();
        for (uint32_t id : GetEquationColumnIDs(legacy.m_expression, source->GetOutputDataSetID()))
            if (GColumn* input = LiveColumn(id))
                input->AddListener(source->GetID());
        // A refused source still belongs to this function, which deletes it and queues nothing for
        // it. One that was taken must not be deleted here.
        if (!AddSource(server, source)) {
            delete source;
            continue;
        }
        PostAsyncMessageNoData(source->GetID(), kMsgSourceGenerateData, __FILE__, __func__, __LINE__);
    }
}

// Unlike the calculated columns, a spectrum or histogram takes both ID lists from the pipe as they
// stand, and only the first pipe counts.
void CreateBulkSource(G3_0CalcColumnSource& legacy, GSourceServer* server) {
    if (legacy.m_pipes.empty())
        return;
    const G3_0CalcColumnSource::Pipe& pipe = legacy.m_pipes.front();
    // CreateNewObjects calls this for the two bulk kinds only, so whatever is not a spectrum is a
    // histogram.
    GBulkSource* source = legacy.m_fitterType == kLegacyFFT
                              ? static_cast<GBulkSource*>(new GFFTSource(&legacy))
                              : new GHistogramSource(&legacy);
    // This has to come before GetOwnerGraphID below, which finds the graph by searching the
    // source's own listeners.
    CopyListeners(legacy, *source);
    // The element's number is signed, and 0 stands for no output data set: 12 stays 12, while 0 or
    // -1 gives 0 instead of wrapping to a huge ID.
    source->RestoreLists(pipe.inputIDs, pipe.outputIDs,
                         legacy.m_outputDataSetID > 0 ? static_cast<uint32_t>(legacy.m_outputDataSetID) : 0);
    for (uint32_t id : pipe.inputIDs)
        if (GColumn* input = LiveColumn(id))
            input->AddListener(source->GetID());
    for (uint32_t id : pipe.outputIDs) {
        if (GColumn* output = LiveColumn(id)) {
            output->m_bUserEditable = false;
            output->m_dataSourceID = source->GetID();
        }
    }
    if (!AddSource(server, source)) {
        delete source;
        return;
    }
    const uint32_t graphID = source->GetOwnerGraphID();
    // The graph still knows the older element's ID, so it is sent the pair of old and new IDs. The
    // last argument of the message hands the pair to the queue, which frees it. The posts go out
    // in working order: the new ID, the computation, then the graph taking its source in.
    if (graphID != 0)
        PostAsyncMessage(SAsyncMessage(graphID, kMsgReplaceListenerID,
                                       new ObjectIDPair(legacy.GetID(), source->GetID()), true),
                         __FILE__, __func__, __LINE__);
    PostAsyncMessageNoData(source->GetID(), kMsgSourceGenerateData, __FILE__, __func__, __LINE__);
    if (graphID != 0)
        PostAsyncMessageNoData(graphID, kMsgGraphSourceRebuilt, __FILE__, __func__, __LINE__);
}

} // namespace

G3_0CalcColumnSource::G3_0CalcColumnSource() : GStdObject(kType3_0CalcColumnSource, nullptr) {}

bool G3_0CalcColumnSource::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel quiet(this);
    switch (tag) {
    case kTagFilterPipeFitterType:
        m_fitterType = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagDataPipe:
        // The element may occur several times. Each one adds a pipe, and the document's order
        // decides which is the first that CreateBulkSource uses.
        m_pipes.push_back(ReadPipe(reader.GetTagContent(tag)));
        return true;
    case kTagCalcExpression:
        m_expression = reader.GetTagContent(tag);
        return true;
    case kTagFilterOutputDataSetID:
        m_outputDataSetID = StringToInt(reader.GetTagContent(tag));
        return true;
    default:
        return GStdObject::ProcessTag(reader, tag);
    }
}

// Builds nothing unless both the application object and the source server exist. The older object
// is only read here, and stays the caller's to delete.
void CreateNewObjects(G3_0CalcColumnSource& legacy) {
    GSourceServer* server = GetSourceServer();
    if (!GetObjectByID(kTypeAppBrain) || !server)
        return;
    switch (legacy.m_fitterType) {
    case kLegacyCalculatedColumns:
        CreateCalculatedColumnSources(legacy, server);
        return;
    case kLegacyFFT:
    case kLegacyHistogram:
        CreateBulkSource(legacy, server);
        return;
    default:
        // The kind comes from a document: traced and passed over.
        GTRACE(L"Older calculated-column element of unknown kind " + std::to_wstring(legacy.m_fitterType) +
               L" passed over");
        return;
    }
}
