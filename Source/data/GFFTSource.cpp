#include "data/GFFTSource.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GObjectTypes.h"

#include <ostream>

GFFTSource::GFFTSource(GStdObject* parent) : GBulkSource(kTypeSourceFFT, parent) {}

void GFFTSource::WriteToXKDXStream(std::wostream& out) {
    WriteStartTag(out, kTagFFTSource, true);
    GBulkSource::WriteToXKDXStream(out);
    WriteEndTag(out, kTagFFTSource, true);
}

void GFFTSource::NewInputs(const std::vector<uint32_t>& /*candidates*/, GDataSet* /*outputDataSet*/,
                           std::vector<uint32_t>& /*accepted*/, std::vector<uint32_t>& /*created*/) {}

GDataSet* GFFTSource::CreateOutputDataSet() {
    return nullptr;
}

std::vector<uint32_t> GFFTSource::GetOutputIDsForInputs(const std::vector<uint32_t>& /*inputIDs*/) {
    return {};
}

void GFFTSource::FilterData(GColumn* /*changedColumn*/) {}

void GFFTSource::DependentObjectDeleted(uint32_t /*id*/) {}
