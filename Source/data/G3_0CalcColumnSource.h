#pragma once
// The reader of the older document element that described calculated columns, a spectrum or a
// histogram in one form ("CalcColumnSource"). The source server reads the element into a temporary
// object of this class, hands it to CreateNewObjects, which builds the current sources it describes,
// and deletes it. It is never written.
//
// GUI thread only.

#include "core/GStdObject.h"

#include <cstdint>
#include <string>
#include <vector>

// The kinds of the older element.
enum : int32_t {
    kLegacyCalculatedColumns = 1,
    kLegacyFFT = 2,
    kLegacyHistogram = 3,
};

class G3_0CalcColumnSource : public GStdObject {
public:
    struct Pipe {
        std::vector<uint32_t> inputIDs;
        std::vector<uint32_t> outputIDs;
    };

    G3_0CalcColumnSource();
    ~G3_0CalcColumnSource() override = default;

    // FilterPipeFitterType, DataPipe, CalcExpression and FilterOutputDataSetID; the rest as an object.
    bool ProcessTag(GFileIO& reader, int32_t tag) override;

    int32_t m_fitterType = kLegacyCalculatedColumns;
    std::vector<Pipe> m_pipes;
    std::wstring m_expression;
    int32_t m_outputDataSetID = 0;
};

// Builds the sources the older element describes under the source server: a calculated-column source
// for each pipe with outputs, or one spectrum or histogram source from the first pipe. A kind the
// program does not know is traced and builds nothing (it comes from a document).
void CreateNewObjects(G3_0CalcColumnSource& legacy);
