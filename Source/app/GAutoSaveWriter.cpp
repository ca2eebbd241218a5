// The autosave's companion and commit written on a worker from a copy of the cells.
#include "app/GAutoSaveWriter.h"

#include "core/GUtils.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Turns copied columns into companion bytes in memory and commits them with the record and an
// already written staged document, on the calling thread or on a worker. Start runs WriteNow on
// the worker and Finish joins it. The outcome is kept in plain fields, so it is read only after
// the join; the atomic done flag may be polled earlier.
constexpr char kSourceFile[] = "GAutoSaveWriter.cpp";

// The companion's bytes; none when no column has cells of its own. False when they could not be
// made.
bool CompanionBytes(const GDataWorld::BinaryColumns& columns, std::string* bytes) {
    // The stream sets both variables and they hold the full text only after fclose, so the copy
    // waits for it. The buffer is malloc memory and is freed here.
    char* buffer = nullptr;
    size_t length = 0;
    std::FILE* memory = ::open_memstream(&buffer, &length);
    if (memory == nullptr)
        return columns.empty();
    const bool written = GDataWorld::WriteBinaryColumns(memory, columns);
    const bool closed = std::fclose(memory) == 0;
    if (buffer != nullptr)
        bytes->assign(buffer, length);
    std::free(buffer);
    return (written && closed) || bytes->empty();
}

} // namespace

GAutoSaveWriter::~GAutoSaveWriter() {
    if (fThread.joinable())
        fThread.join();
}

bool GAutoSaveWriter::WriteNow(GAutoSavePair& pair, const SAutoSaveRecord& record,
                               const std::string& stagedDocument, const GDataWorld::BinaryColumns& columns,
                               int* error) {
    std::string bytes;
    bool written = CompanionBytes(columns, &bytes);
    if (!written)
        Trace(L"The autosave's cells could not be written", kSourceFile, "WriteNow", __LINE__);
    else
        written = pair.Write(record, bytes, [&stagedDocument](const std::string& pendingDocument) {
            // On success the staged file has moved away and the remove below finds nothing; on
            // failure that remove clears it.
            return std::rename(stagedDocument.c_str(), pendingDocument.c_str()) == 0;
        });
    std::remove(stagedDocument.c_str());
    if (error != nullptr)
        *error = pair.GetWriteError();
    return written;
}

void GAutoSaveWriter::Start(GAutoSavePair* pair, const SAutoSaveRecord& record,
                            const std::string& stagedDocument, GDataWorld::BinaryColumns columns,
                            std::function<void()> done) {
    // Assigning to a thread that is still joinable would end the program, and an earlier worker
    // could still write the fields reset below.
    Finish();
    fDone = false;
    fWritten = false;
    fError = 0;
    // The arguments are copied or moved into the worker, but the pair is only pointed to and must
    // live until Finish.
    fThread = std::thread(
        [this, pair, record, stagedDocument, columns = std::move(columns), done = std::move(done)]() mutable {
            int error = 0;
            const bool written = WriteNow(*pair, record, stagedDocument, columns, &error);
            // The copy goes here, not on the GUI thread.
            GDataWorld::BinaryColumns().swap(columns);
            fWritten = written;
            fError = error;
            fDone = true;
            if (done)
                done();
        });
}

bool GAutoSaveWriter::Finish(int* error) {
    // A second call after a join also ends here, with *error left untouched.
    if (!fThread.joinable())
        return false;
    fThread.join();
    if (error != nullptr)
        *error = fError;
    return fWritten;
}
