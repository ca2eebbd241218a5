#pragma once
// The document the round-trip tests make in the window as a user makes one. Compiled without gtkmm:
// GLib and the function models' equation trees both name a GTreeNode.

class GDataWorld;
class GPage;

// A run of time and position plotted on the page's graph (a new one when the page has none), fitted by
// a quadratic and by a cubic in (t-t0) named as the curve-fit window names it, and an FFT graph of the
// run. False when a part could not be made.
bool MakeRunWithFitsAndAnFFTGraph(GPage* page, GDataWorld* world);

// Adds 0.5 to the middle value of the run's Position column; false when there is none.
bool MovePositionPoint(GDataWorld* world);
