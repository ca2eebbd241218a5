#pragma once
// The source of the handheld interface unit (object type kTypeSourceKDXOmbrix); what the family shares
// lives in GKDXOmbrixBaseSource. The unit has a built-in audio channel with a service of its own in
// the device (its commands, period and measurements), which the microphone sensors ("QWIMIC") use.
//
// The audio calls run on the GUI thread and on the audio handler's worker (which holds the audio
// lock and the device I/O lock); the rest is GUI thread only.

#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "collect/handheld/SOmbrixFolderEntry.h"

#include <cstdint>
#include <string>
#include <vector>

class GFileRef;

class GKDXOmbrixSource : public GKDXOmbrixBaseSource {
public:
    explicit GKDXOmbrixSource(GStdObject* parent);
    ~GKDXOmbrixSource() override = default;

    // With a microphone on the source: the audio handler; otherwise as the family chooses.
    void KDXCreateCollectHandler() override;

    // The built-in microphone needs the firmware version IDSX_QWI_UMBRELLA_VERSION_REQUIRED gives.
    bool IsBuiltInMicrophoneUsable() const override;
    int32_t GetAnalogSocketCount() const override { return 4; }

    // ---- The audio service.
    // Stop command on the audio service (2500 ms for the reply), then its replies and measurements
    // are cleared; true on success.
    bool StopAndClearAudio();
    // 0 on success, the library's error otherwise.
    int32_t SetAudioMeasurementPeriod(double seconds);
    // The enable command with the mask of the microphone sensors' channels; true on success.
    bool EnableAudioChannels();
    int32_t GetNumAudioMeasurementsAvailable(int32_t channel);
    // Up to count raw samples of the channel; *read the number read. 0 on success.
    int32_t ReadMeasurementsAudio(int32_t channel, int32_t* values, int32_t count, int32_t* read);
    int32_t SendAudioCmd(uint8_t command, const uint8_t* params, int32_t paramBytes);
    int32_t GetNextAudioResponse(uint8_t* buffer, int32_t* bytes, int32_t timeoutMS);

    // ---- The handheld's files (GKDXOmbrixSource_Files.cpp). Paths are the ones the dialogs show:
    // "/" holds the made-up top level (the unit's own storage under the name of
    // "IDSX_OMBRIX_FILE_BROWSER_OX_ABSTRACT_ROOT", and each external drive), below which the names
    // are the device's own.
    // Lists the folder into entries (in the device's order): false when the device does not answer,
    // reports an error or the path names no folder of the top level.
    bool OXListFolderContents(const std::wstring& folder, std::vector<SOmbrixFolderEntry>& entries);
    // The flags of the entry at the path (a final "/" dropped); 0 for "/", a missing entry or a failed
    // listing.
    uint8_t OXGetPathFlags(const std::wstring& path);
    // Copies the computer file to the handheld path; true on success.
    bool OXCopyFileToOmbrix(const GFileRef& file, const std::wstring& destination);
    // Copies the handheld file into the computer file, written whole or not at all (a temporary file
    // beside it, renamed over it); the last argument is not used. True on success.
    bool OXCopyFileFromOmbrix(const std::wstring& path, const GFileRef& file, int32_t unused);
    // Makes the folder of the name in the handheld folder; true on success.
    bool OXCreateFolder(const std::wstring& parent, const std::wstring& name);
    // Runs the command line on the handheld (GKDXOmbrixSource_Execute.cpp): its output and exit code;
    // false when the device does not run it.
    bool OXExecute(const std::wstring& command, const std::wstring& arguments, int32_t* exitCode,
                   std::wstring* output, bool reportTrouble, bool searchCommandPath, int32_t timeoutMS);

    // The handheld folder the browser commands start from and come back to: "/", the text of
    // "IDSX_OMBRIX_FILE_BROWSER_OX_ABSTRACT_ROOT" and "/" until set.
    std::wstring GetRememberedFolder() const;
    void SetRememberedFolder(const std::wstring& folder) { m_rememberedFolder = folder; }
    // The name of the made-up top level's entry for the unit's own storage.
    static std::wstring GetAbstractRootName();

    // What a command printed is kept up to this many bytes (invalid UTF-8 as U+FFFD); a unit that
    // does not answer a command is reported only when asked.
    static constexpr int32_t kMaxCommandOutputBytes = 1 << 20;
    // Deletes the file at the handheld path (GKDXOmbrixSource_Delete.cpp); true on success, false for
    // a folder, a path that names nothing or a device that refuses.
    bool OXDeleteFile(const std::wstring& path);

    // ---- The terminal command (application message kMsgAppOXTerminal): one handheld is chosen
    // (OSOXTerminalDialog.h), its terminal runs, and a source opened only for the choice is removed
    // afterwards. Answers 1.
    static constexpr int32_t kMsgAppOXTerminal = 625;
    static int32_t AnswerTerminalCommand();

private:
    QuinIODeviceHandle GetAudioHandle() const;
    // The device path of a handheld path; false when the path is not below a top-level entry.
    bool ToDevicePath(const std::wstring& path, std::string& devicePath);
    std::vector<std::wstring> ListDrives();

    std::wstring m_rememberedFolder; // empty until set
};
