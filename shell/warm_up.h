// The first dialogue of a run paid for what every dialogue shares: the fonts
// at their sizes, the style's drawings of buttons, lists and frames, the
// door icon. Drawing a look-alike once, unseen, while the start screen waits
// (or the main window sits idle) pays for them before the user asks.
#pragma once

#include <functional>
#include <vector>

class QObject;
class QWidget;

// Draws the look-alike at the next turn of the event loop, once per run, and
// reads the season archive into memory.
void WarmUpDialogues(QObject* context);

// Runs `steps` in turn once `window` has the keyboard and has drawn what its
// activation changed, each in a turn of the event loop of its own: the
// window's last drawing does not wait for them, and a key pressed meanwhile
// waits for one step at most.
void WhenActiveAndDrawn(QWidget* window, std::vector<std::function<void(QWidget*)>> steps);

// The buttons beside a table, the eternal table's page buttons pressed and
// not, drawn unseen in the look of `window` when it is the active main window.
void DrawTableButtonsUnseen(QWidget* window);
