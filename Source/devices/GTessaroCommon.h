#pragma once
// The older multi-channel interface's command language: building command texts from numbers, the
// channel numbering (index inside the program, ID inside commands), the sensor-type property table,
// and the reply-block grammar ("{" numbers separated by commas or blanks "}").
//
// Free functions without state; they run on the GUI thread and on collect workers alike. Every reply
// text handed to the block functions is outside input: NUL-terminated, never rewritten, parsed in the
// classic locale whatever the process locale is.

#include <cstdint>
#include <string>
#include <vector>

// "s\r" for no numbers, else "s{" the numbers joined by "," "}\r", each written with six significant
// digits in the classic locale ("2011", "-1", "0.0005", "2e-05").
std::string MakeTessaroCommand(const std::vector<double>& values);

// Fixed command texts the collect handlers send.
extern const char* const kTessaroBareCommand;         // "s\r"
extern const char* const kTessaroStopSamplingCommand; // "s{6,0}\r"
extern const char* const kTessaroBinaryOutputOn;      // "s{4,0,-1}\r"
extern const char* const kTessaroBinaryOutputOff;     // "s{4,0,0}\r"

// ---- Channel numbering: indices 1-4 are the analog channels (IDs 1-4), 5 and 6 the digital ones
// (IDs 11 and 12, digital-event IDs 41 and 42). A bad argument is reported; the computed value is
// still answered.
uint32_t ConvertChannelIndexToID(uint32_t index);
uint32_t ConvertChannelIDToIndex(uint32_t id);
uint32_t ConvertChannelIndexToDigitalChannelID(uint32_t index);
bool IsTessaroAnalogChannel(int32_t index);
bool IsTessaroDigitalChannel(int32_t index);
bool IsTessaroProbeChannel(int32_t index);

// ---- The sensor-type property table, by sensor type (0 to 13; any other reads false everywhere).
// A: one sample per sampling period (travels in every real-time record).
bool GetTessaroOperationFlagA(int32_t sensorType);
// B: an event sensor fetched with digital queries.
bool GetTessaroOperationFlagB(int32_t sensorType);
// C: not an event sensor (its first point is dropped when a run discards its first record).
bool GetTessaroOperationFlagC(int32_t sensorType);
// D: an event sensor whose queries return paired times.
bool GetTessaroOperationFlagD(int32_t sensorType);

// ---- Reply blocks. Null texts are reported and give none, 0 or false.
// The first "{" at or after text; null when the NUL comes first.
const char* FindStartOfBlock(const char* text);
// The first "}" at or after text; null when the NUL comes first.
const char* FindEndOfBlock(const char* text);
// The "}" that closes the first block; null when there is none.
const char* FindFullBlockEnd(const char* text);
bool FullBlockAvailable(const char* text);
int32_t CountFullBlocksAvailable(const char* text);
// Parses one block (text at or before its "{") into values (cleared first). Answers the position of
// the closing "}" when the block was read to its end, else text itself; a token that is no number
// stops the parse with the values before it left in the list. A block without numbers ("{}", "{ }")
// answers its "}" with no values: an empty record.
const char* ParseTessaroBlock(const char* text, std::vector<double>* values);
// Clears values; for the first complete block answers its "}" with its numbers (none for an empty
// block), or text with no values when the block does not parse to its end (or there is none).
const char* ParseNextTessaroBlock(const char* text, std::vector<double>* values);

// A sample period (s) the interface can run: multiples of 0.1 ms from 0.1 ms up; below that only
// 0.02, 0.03, 0.04 and 0.05 ms (0.1 ms above them).
double RoundTessaroSamplePeriod(double seconds);

// ---- Command builders that need no sensor.
// 1, channel ID, operation.
std::string MakeChannelSetupCommand(int32_t channel, int32_t operation);
// 1, channel ID, 0.
std::string MakeChannelSetupCommand(int32_t channel);
// 1, channel ID, 15.
std::string MakeDigitalCountSetupCommand(int32_t channel);
// 1, channel ID, 16, reset on collect, X4 mode off.
std::string MakeRotaryMotionSetupCommand(int32_t channel, int32_t resetOnCollect, int32_t x4ModeOff);
// 1, channel ID, 20 or 15 or 10, and for some operations a fourth number.
std::string MakeSetupDigitalPhotogateCollectCommand(int32_t channel, int32_t operation, bool flag);
// 4, 0, -1, packing (1 to 4; another is reported and built all the same).
std::string MakeBinaryModeWithPackingCmd(int32_t packing);
// 106, channel ID, factor (1 to 1024; another is reported and built all the same).
std::string MakeMotionDetectorUndersampleCommand(int32_t channel, int32_t factor);
// 9, channel ID.
std::string MakeReadChannelCommand(int32_t channel);
// 3, delta t, -1, 0.
std::string MakeRealTimeSamplingCommand(double deltaT);

// ---- Fixed texts, the remaining builders and small conversions of the command language (the source's
// status, power, identify and sensor-memory operations, the sampling, query and data-list commands).
extern const char* const kTessaroStatusRequest;      // "s{7}\r"
extern const char* const kTessaroRemoteDataRead;     // "g{x}\r"
extern const char* const kTessaroResetCommand;       // "s{0}\r"
extern const char* const kTessaroPowerAlwaysOn;      // "s{102,-1}\r"
extern const char* const kTessaroPowerSaving;        // "s{102,0}\r"
extern const char* const kTessaroRepeatStart;        // "s{3,-1}\r"
extern const char* const kTessaroFirmwareStart;      // "s{201,1,0,0,83.1}\r"
extern const char* const kTessaroFirmwareDownload;   // "s{201,955,3,2}\r"
extern const char* const kTessaroProtectRemoteData;  // "s{5, -2}\r"
extern const char* const kTessaroClearRemoteData;    // "s{5, 0, 0, 0, 0, 0}\r"
extern const char* const kTessaroDataListCountQuery; // "s{201,1,0,0}\r"
extern const char* const kTessaroBareRead;           // "g\r"

// A channel's names (index 1-6): the resource texts that lie index - 1 entries after
// IDSX_TESSARO_SHORT_NAMES_CH1 and IDSX_TESSARO_FULL_NAMES_CH1; empty for another index.
std::wstring GetTessaroChannelShortName(int32_t index);
std::wstring GetTessaroChannelFullName(int32_t index);

// A sensor-memory byte read back as a number: the byte 0-255 when the number is exactly such an
// integer, else -1 (NaN, fractions and numbers out of range included).
int32_t ConvertTessaroMemoryNumber(double value);

// 3, delta t, samples, 0, and for delta t below 0.1 ms the tail 0, 0, 0, 0, 0, 0, 1.
std::string MakeSamplingCommand(double deltaT, int32_t samples);
// 3, delta t, samples, trigger type, then the digital-event ID alone for a digital trigger on channel
// 5 or 6, else the trigger channel's ID, threshold, prestore rounded, 0, 0, 0 (and 1 below 0.1 ms).
std::string MakeTriggeredSamplingCommand(double deltaT, int32_t samples, int32_t triggerType,
                                         int32_t triggerChannel, double threshold, double prestore,
                                         bool digital);
// 3, delta t, -1, trigger type, channel ID, threshold, prestore rounded, 0, 0, 0.
std::string MakeContinuousTriggeredSamplingCommand(double deltaT, int32_t triggerType, int32_t triggerChannel,
                                                   double threshold, double prestore);
// 401, waveform, amplitude counts, offset counts, period in ms (the counts 0-4095, the period 5-2000
// ms); empty (traced) for a waveform other than 0-6.
std::string MakeAnalogOutCommand(int32_t waveform, double frequency, double amplitude);
// 2011, nibble on channel 5; 2012, nibble x 16 on channel 6; empty (reported) on any other channel.
std::string MakeDigitalOutControlNibble(int32_t channel, int32_t nibble);
std::string MakeDigitalOutZeroAllLinesCommand(int32_t channel);
// 8, channel ID, mode (0: the auto-ID number; 1: whether the channel holds logged data).
std::string MakeChannelQueryCommand(int32_t channel, int32_t mode);
// 80, n.
std::string MakeAutoIDQueryCommand(int32_t n);
// 6, 5, number: the interface keeps the number as its device number.
std::string MakeDeviceIDCommand(double number);
// 5, channel ID, 0, first, last: the logged points first to last of a channel.
std::string MakeRemoteChannelDataRequest(int32_t channel, int32_t first, int32_t last);
// Digital-event queries of channel 5 or 6: 12, digital-event ID, -2, a, b; the same with mode -1 or
// -3 in place of -2; and 12, digital-event ID, 0.
std::string MakeDigitalQueryCommand(int32_t channel, int32_t a, int32_t b);
std::string MakeDigitalQueryCommand(int32_t channel, int32_t mode, int32_t a, int32_t b);
std::string MakeDigitalQueryCommand(int32_t channel);
// 111, channel ID, block, then the eight memory bytes 8 x block ... 8 x block + 7 of the image.
std::string MakeSensorMemoryBlockCommand(int32_t channel, int32_t block, const uint8_t* image, size_t size);
// One pass of the identify show: 1999, 2f - 300, 255, g, 255, f, 255 with f = 200 + 5k, g = 150 + 15k.
std::string MakeIdentifyColourCommand(int32_t pass);
// 1998, lamp, on (1) or off (0).
std::string MakeIdentifyLampCommand(int32_t lamp, int32_t on);

// Data lists (command 201).
std::string MakeDataListValuesRequest(int32_t list);
std::string MakeDataListSizeRequest(int32_t list);
std::string MakeFinishDataListCommand(int32_t list);
// 201, 942, list, first + 1, then at most 40 values from position first on.
std::string MakeSetDataListValuesCommand(int32_t list, size_t first, const std::vector<double>& values);
std::string MakeCreateDataListCommand(int32_t count, double headerA, double headerB);
std::string MakeDeleteDataListCommand(int32_t list);
std::string MakeDataListHeaderRequest(int32_t list);
// The guards sent immediately before a data-list deletion and a data-list creation.
std::string MakeDataListDeleteGuardCommand();
std::string MakeDataListCreateGuardCommand();
