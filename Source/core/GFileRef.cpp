#include "core/GFileRef.h"

#include "core/GKRXStream.h"
#include "core/GTextUtils_Names.h"

GFileRef::GFileRef() = default;

GFileRef::GFileRef(const std::wstring& path, int32_t kind) {
    SetPath(path, kind);
}

GFileRef::GFileRef(const GFileRef& other)
    : m_kind(OSGetNativeFileKind()), m_bUTF8(other.m_bUTF8), m_path(other.m_path),
      m_bIsFolder(other.m_bIsFolder), m_bStationery(other.m_bStationery) {}

GFileRef& GFileRef::operator=(const GFileRef& other) {
    if (this == &other)
        return *this;
    OSReset();
    m_kind = OSGetNativeFileKind();
    m_path = other.m_path;
    m_bStationery = other.m_bStationery;
    m_bIsFolder = other.m_bIsFolder;
    m_bUTF8 = other.m_bUTF8;
    delete m_stream;
    m_stream = nullptr;
    OSSyncNativeRef();
    return *this;
}

GFileRef::~GFileRef() {
    delete m_stream;
    OSReset();
}

void GFileRef::SetPathName(const std::wstring& path) {
    m_path = path;
}

GFileRef& GFileRef::SetPath(const std::wstring& path, int32_t kind) {
    // A stream still held would be lost with its pending text: close it.
    OSCloseFStream();
    m_kind = kind;
    m_bStationery = false;
    SetPathName(path);
    m_bIsFolder = OSIsFolder();
    return *this;
}

void GFileRef::Reset() {
    OSCloseFStream();
    SetPathName(std::wstring());
    OSReset();
    m_kind = 0;
    m_bIsFolder = false;
    m_bStationery = false;
}

std::wstring GFileRef::GetFolderPath() const {
    return GetFolderFromPath(m_path);
}

std::wstring GFileRef::GetFileName() const {
    return GetFileNameFromPath(m_path);
}

bool GFileRef::IsStreamOpen() const {
    return m_stream != nullptr && m_stream->IsOpen();
}
