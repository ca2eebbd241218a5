#pragma once
// Audio graphs: a plotted trace is played as tones. The graph's X range is cut into equal strips;
// each strip sounds a tone whose pitch rises with the mean Y value in it on a logarithmic note scale,
// strips without data stay silent. The bottom and top reference tones come first, a short click at
// the bottom pitch ends the sequence. Settings come from the string table, read once.
//
// GUI thread only.

#include <cstdint>
#include <vector>

class GAudioToneSink;
class GPage;
class GUIGraph2D;

// The tone of a value between two bounds (either order, ends included) in whole Hz; -1 when the
// bounds are equal or the value lies outside them or is no finite number.
int32_t GetAudioGraphPoint(double value, double boundA, double boundB);

// The tone of each strip of the trace on its graph (-1: silent); empty when the trace gives no point.
std::vector<int32_t> GetAudioGraphStripTones(GUIGraph2D& graph, uint32_t traceID);
// Plays one trace: the two reference tones, a pause, the strips, a pause, the closing click. A trace
// without points plays nothing.
void PlayAudioGraphTrace(GUIGraph2D& graph, uint32_t traceID, GAudioToneSink& sink);
// The traces of the page's selected 2-D graphs (all when none is selected); several are offered in
// the names dialog. Each chosen one is played.
void OnAudioGraphs(GPage& page, GAudioToneSink& sink);
// Whether the audio-graph command has something to play: a current page, no collection running,
// and a selected graph (any graph when none is selected) plotting a Y trace.
bool IsEnableAudioGraphsMenu();
