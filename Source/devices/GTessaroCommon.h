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
// stops the parse with the values before it left in the list.
const char* ParseTessaroBlock(const char* text, std::vector<double>* values);
// Clears values; for the first complete block answers its "}" with its numbers, or text with no
// values when the block does not parse to its end (or there is none).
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
