// The data layer's host: the answers without a document, and the installed host.
#include "data/GDataHost.h"

#include "core/GTextUtils.h"

#include <atomic>
#include <cmath>

namespace {

// Answers while no host is installed. It has no data members, so sharing one instance between all
// callers is harmless.
GDataHost gNoDocument;
// Not owned. The release half of the exchange in SetDataHost pairs with the acquire load in
// GetDataHost, so a thread that sees the pointer also sees the host as it was when installed.
std::atomic<GDataHost*> gHost{nullptr};

} // namespace

GDataHost::~GDataHost() = default;

void GDataHost::DiscardUndoIfUnchanged() {}

void GDataHost::StopReplay() {}

bool GDataHost::RecordUndo(const std::wstring& /*name*/, bool /*dataIncluded*/, bool /*endLocalEdits*/) {
    return false;
}

bool GDataHost::UseNewDataSetTemplate() const {
    return false;
}

void GDataHost::SetDocumentParseErrorText(const std::wstring& /*text*/) {}

// The flag is written although nothing is created, so a caller may pass an uninitialised bool and
// still read a definite answer.
GDataSource* GDataHost::CreateDeviceSource(int32_t /*type*/, GStdObject* /*parent*/,
                                           bool* keepElement) const {
    if (keepElement != nullptr)
        *keepElement = false;
    return nullptr;
}

bool GDataHost::DeviceSourceHasSensors(uint32_t /*sourceID*/) const {
    return false;
}

bool GDataHost::GetSensorOfFirstColumn(uint32_t /*columnID*/, std::wstring* /*idName*/,
                                       std::wstring* /*displayName*/, int32_t* /*sourceID*/,
                                       std::vector<std::wstring>* /*conversionNames*/) const {
    return false;
}

bool GDataHost::SwitchSensorUnits(uint32_t /*columnID*/, const std::wstring& /*units*/) {
    return false;
}

void GDataHost::TakeCollectionColumnHeader(GColumn& /*column*/) {}

// The mode is left untouched on false, so the caller must test the result before reading it.
bool GDataHost::GetCollectionMode(int32_t* /*mode*/) const {
    return false;
}

bool GDataHost::GetMotionDetectorLiveReadouts() const {
    return false;
}

void GDataHost::SetMotionDetectorLiveReadouts(bool /*show*/) {}

const GFunctionModel* GDataHost::FindCurveFitModel(uint32_t /*xColumnID*/, uint32_t /*yColumnID*/) const {
    return nullptr;
}

// Built on the first call and kept for the life of the process. The list is never deleted, so the
// returned reference stays valid even while other statics are destroyed. The name of pi is looked
// up once, at that first call.
const SMathConstantList& GDataHost::GetMathConstants() const {
    static const SMathConstantList* const defaults = [] {
        auto* list = new SMathConstantList(1);
        list->front().name = GetStringByKey(L"IDSX_PI");
        list->front().value = M_PI;
        list->front().editable = false;
        return list;
    }();
    return *defaults;
}

// False even for the name of pi, which GetMathConstants does list; the record is not written.
bool GDataHost::GetMathConstant(const std::wstring& /*name*/, SMathConstant* /*record*/) const {
    return false;
}

int32_t GDataHost::GetNumDerivativePoints() const {
    return 7;
}

int32_t GDataHost::GetNumSmoothingPoints() const {
    return 7;
}

int32_t GDataHost::GetSaveMode() const {
    return kSaveOrdinary;
}

bool GDataHost::IsSavingWithUserDecimalPoint() const {
    return false;
}

void GDataHost::AdvanceSaveProgress(uint32_t /*cells*/) {}

void GDataHost::ClearNoLiveReadoutSettings() {}

void GDataHost::FillEmptyGraphs() {}

bool GDataHost::IsFileVersionBefore(const std::wstring& /*first*/, const std::wstring& /*second*/,
                                    const std::wstring& /*third*/) const {
    return false;
}

std::wstring GDataHost::GetDocumentFileID() const {
    return std::wstring();
}

std::wstring GDataHost::GetOpenFolder() const {
    return std::wstring();
}

void GDataHost::SetOpenFolder(const std::wstring& /*folder*/) {}

// The pointer is read anew on each call. Ask again rather than keep the reference, since the
// installed host may be replaced between calls.
GDataHost& GetDataHost() {
    GDataHost* host = gHost.load(std::memory_order_acquire);
    return host != nullptr ? *host : gNoDocument;
}

// The swap is one atomic step, and the return value is null when nothing was installed. Passing
// that value back to SetDataHost later restores the earlier state, whether it was a host or none.
GDataHost* SetDataHost(GDataHost* host) {
    return gHost.exchange(host, std::memory_order_acq_rel);
}

// Both outputs are set on failure too, so values left from an earlier query cannot be taken for a
// selection.
bool GDataHost::GetSelectedTableCell(int32_t& row, uint32_t& columnID) const {
    row = -1;
    columnID = 0;
    return false;
}

// Goes through the virtual method, so an installed host's override decides.
bool GetSelectedTableCell(int32_t& row, uint32_t& columnID) {
    return GetDataHost().GetSelectedTableCell(row, columnID);
}
