#include "data/GHistogramSource.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"

#include <ostream>

GHistogramSource::GHistogramSource(GStdObject* parent) : GBulkSource(kTypeSourceHistogram, parent) {}

void GHistogramSource::WriteToXKDXStream(std::wostream& out) {
    WriteStartTag(out, kTagHistogramSource, true);
    GBulkSource::WriteToXKDXStream(out);
    WriteEndTag(out, kTagHistogramSource, true);
}

void GHistogramSource::NewInputs(const std::vector<uint32_t>& /*candidates*/, GDataSet* /*outputDataSet*/,
                                 std::vector<uint32_t>& /*accepted*/, std::vector<uint32_t>& /*created*/) {}

GDataSet* GHistogramSource::CreateOutputDataSet() {
    return nullptr;
}

std::vector<uint32_t> GHistogramSource::GetOutputIDsForInputs(const std::vector<uint32_t>& /*inputIDs*/) {
    return {};
}

void GHistogramSource::FilterData(GColumn* /*changedColumn*/) {}

void GHistogramSource::DependentObjectDeleted(uint32_t /*id*/) {}
