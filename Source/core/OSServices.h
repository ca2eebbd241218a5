#pragma once
// Platform services of the common code: message boxes, the program's folders, system information,
// sleeping and the clock. The Linux bodies live in Source/Linux.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

// Called when a formula evaluation ends with an exception it did not expect; the evaluation has
// already given NaN in its place.
void OSNoteUnknownException();

// Modal message boxes. Until the GTK shell shows them, and in tests, they answer from the
// installed responder (see SetMessageBoxResponder).
void MessageBox(const std::wstring& message);
// A message box with the error icon: what the system refused (a write, a folder) and why.
void ErrorBox(const std::wstring& message);
bool YesNo(const std::wstring& message);
// A message that does not wait for its answer: the shell shows it beside the user's work, taking
// neither the keys nor the clicks of what comes next, and the program goes on at once. For what was
// kept of what the user typed, told while the user goes on typing.
void NoteBox(const std::wstring& message);
bool OKCancel(const std::wstring& message);
// An OK/Cancel question whose buttons say what each does (Cancel's text first, then OK's), under the
// title: true for the OK button.
bool OKCancel(const std::wstring& title, const std::wstring& message, const std::wstring& cancelLabel,
              const std::wstring& okLabel);
// 0 Yes, 1 No, 2 Cancel (and closing the box).
int YesNoCancel(const std::wstring& message);
// The index of the pressed button, or -4 when the box was closed otherwise.
int CustomMessageBox(const std::wstring& title, const std::wstring& message,
                     const std::vector<std::wstring>& buttonLabels, int unused = 0);

// A note (NoteBox) has no answer: whatever its responder answers is dropped.
enum class EMessageBoxKind { kMessage, kError, kYesNo, kOKCancel, kYesNoCancel, kCustom, kNote };
struct SMessageBoxRequest {
    EMessageBoxKind kind = EMessageBoxKind::kMessage;
    std::wstring title;
    std::wstring message;
    // A custom box's buttons; an OK/Cancel box's own texts for Cancel and OK, when given.
    std::vector<std::wstring> buttonLabels;
};
// A responder answers a box with the GTK response the box would have got: -5 OK, -6 Cancel,
// -8 Yes, -9 No, -4 closed, or a button index for custom boxes. The GTK shell installs the one
// that shows real boxes; tests install a script. Returns the previous responder.
using MessageBoxResponder = std::function<int(const SMessageBoxRequest&)>;
MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder);

// Folders, each ending in "/". The top-level folder is settled at start-up.
void OSSetTopLevelFolder(const std::wstring& folder);
std::wstring OSGetTopLevelFolder();
std::wstring GetRuntimeSupportFolder();
std::wstring OSGetTempFolder();
std::wstring OSGetReportFolder();
// The user's own cache folder ($XDG_CACHE_HOME/DatrionPro/, else ~/.cache/DatrionPro/), whatever the
// top-level folder: what belongs to one user or one running copy lives there. Made with mode 0700
// when missing; empty (traced) when it cannot be made or is no folder of the user's.
std::wstring OSGetUserCacheFolder();
// The user's documents folder: the XDG documents folder when it names an existing folder, else the
// home folder.
std::wstring OSGetUserDocumentsFolder();
std::wstring OSGetHelpFolder();
std::wstring OSGetIconsFolder();
// Writes the bytes into a new file of the user's cache folder ($XDG_CACHE_HOME/DatrionPro/, else
// ~/.cache/DatrionPro/, made with mode 0700 when missing), named stem + "-" + the local date and time
// + extension, with "-2", "-3"... before the extension while such a file exists. The file is created
// exclusively, never through a link, readable by the user only. Its path, or empty (traced) when it
// could not be written whole, *error (when given) then holding the cause (an errno value); a file
// written in part is removed.
std::wstring OSWriteUserCacheFile(const std::wstring& stem, const std::wstring& extension,
                                  const std::string& bytes, int* error = nullptr);

// System information.
std::wstring OSGetOSDescription();
std::wstring OSGetUserName();
std::wstring OSGetExtraVersionText();
// The bytes of memory the program could still take without the machine swapping: the system's
// estimate of available memory, no more than what the program's control group still allows; the
// physical memory when neither is known.
uint64_t OSGetAvailableMemoryBytes();

// Four-byte conversions, least significant byte first; false (nothing written) when an output is missing.
bool OSConvertIntToBytes(int32_t value, uint8_t* b0, uint8_t* b1, uint8_t* b2, uint8_t* b3);
bool OSConvertFloatToBytes(float value, uint8_t* b0, uint8_t* b1, uint8_t* b2, uint8_t* b3);
bool OSConvertBytesToInt(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, int32_t* value);
bool OSConvertBytesToFloat(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, float* value);
// Two-byte conversions, low byte first; false (nothing written) when an output is missing. A reader of
// big-endian data passes the second byte as the low one.
bool OSConvertShortToBytes(int16_t value, uint8_t* low, uint8_t* high);
bool OSConvertBytesToShort(uint8_t low, uint8_t high, int16_t* value);
// Values read as they lie in little-endian files and device packets, in the host's byte order. The
// 16-bit value is sign-extended.
int32_t OSLittleToHost16(uint16_t value);
uint32_t OSLittleToHost32(uint32_t value);
float OSLittleToHostFloat(float value);
double OSLittleToHostDouble(double value);

// Sleeping and small hooks.
void OSSleepMilliseconds(int milliseconds);
void OSShortSleep();
void OSGiveTimeToSystem();
// Whether USB devices are still being set up by the system, so that connecting to them should wait.
// Linux announces devices only once they are ready (USB hot-plug, decision 10): always false.
bool OSUSBDevicesPending();
void OSBeep();
// Sounds the bell of the default display (a meter's alarm). The shell installs the bell; without one
// nothing sounds.
void OSDisplayBeep();
using DisplayBell = std::function<void()>;
DisplayBell SetDisplayBell(DisplayBell bell);
// Starts a web browser on the address or local file path, in a child process that tries each program
// of the browser list (resource IDSX_LINUX_BROWSERS, names separated by ';') in turn, each run from an
// argument vector with the address as its one argument. Answers the child's process id, or 0 when no
// process could be made, no program of the list could be started or the address would be read as an
// option (it starts with '-'). When no program could be started the user is told; for a local file
// the message names its path, so that it can be opened by hand. The child is collected when it ends;
// the program never waits for it.
int32_t OSOpenURL(const std::wstring& address);
// The browser list split at ';' (runs of ';' are one separator, empty entries passed over, blanks
// kept).
std::vector<std::string> SplitBrowserList(const std::wstring& list);
// Writing a bitmap to a file is not offered on this platform: the call is reported and answers false.
bool OSWriteBitmapToFile(const std::wstring& path);
int OSGetThreadPriority();
void OSSetThreadPriority(int priority);

// The clock: seconds since the epoch. Tests fix it with OSSetClockForTesting (0 restores the real clock).
time_t OSGetCurrentTime();
void OSSetClockForTesting(time_t fixedTime);
// Local time of day "H:MM" and local date and time "MM/DD/YY H:MM" of the current time.
std::wstring OSGetTimeOfDayStamp();
std::wstring OSGetDateTimeStamp();
