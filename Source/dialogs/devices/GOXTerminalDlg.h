#pragma once
// The logic of the handheld unit's terminal: one file copied from the computer into a folder of the
// unit or from the unit into a folder of the computer, and command lines run on the unit with what
// they printed. It has no OK of its own (the window's Exit ends it) and no help.
//
// A file copied to the computer takes the unit's name for it: a name that is empty, "." or ".." is
// refused, an existing file is replaced only after the user agreed, and the copy replaces it whole or
// not at all.
//
// GUI thread only.

#include "core/GXPlatformDlg.h"

#include <cstdint>
#include <string>

class GKDXOmbrixSource;

class GOXTerminalDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kIDBrowseComputer = 2205,
        kIDBrowseOmbrix = 2206,
        kIDCommand = 2207,
        kIDResult = 2208,
        kIDComputerPath = 2209,
        kIDCopyToComputer = 2210,
        kIDCopyToOmbrix = 2211,
        kIDExit = 2212,
        kIDOmbrixPath = 2213,
        kIDSendCommand = 2214,
        kIDStatus = 2215,
    };
    // Each exchange with the unit while a command runs waits this long at most.
    static constexpr int32_t kCommandTimeoutMS = 10000;

    GOXTerminalDlg() = default;
    ~GOXTerminalDlg() override;

    // Keeps both (owning neither); both copy buttons and Send Command off, the status line empty.
    void Initialize(SPlatformDialog* dialog, GKDXOmbrixSource* source);
    bool OnOK() override;

    void UpdateCopyButtons();
    void OnComputerPathChanged();
    void OnOmbrixPathChanged();
    void OnCommandTextChanged();
    void OnSendCommand();
    void OnCopyToOmbrix();
    void OnCopyToComputer();
    void OnBrowseComputer();
    void OnBrowseOmbrix();

    // A command line split at its first blank: the command before it, the arguments from it on.
    static void SplitCommandLine(const std::wstring& line, std::wstring* command, std::wstring* arguments);
    // The part of a path after its last "/" or "\".
    static std::wstring LastPathPart(const std::wstring& path);

    GKDXOmbrixSource* GetSource() const { return m_source; }

private:
    std::wstring ControlText(int32_t id) const;
    // The source's description without its port.
    std::wstring Description() const;
    void ShowCopyFailure(const wchar_t* key, const std::wstring& path) const;

    GKDXOmbrixSource* m_source = nullptr; // not owned
};
