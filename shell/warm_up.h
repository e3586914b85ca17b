// The first dialogue of a run paid for what every dialogue shares: the fonts
// at their sizes, the style's drawings of buttons, lists and frames, the
// door icon. Drawing a look-alike once, unseen, while the start screen waits
// (or the main window sits idle) pays for them before the user asks.
#pragma once

class QObject;

// Draws the look-alike at the next turn of the event loop, once per run, and
// reads the season archive into memory.
void WarmUpDialogues(QObject* context);
