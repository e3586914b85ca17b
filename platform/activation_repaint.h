// A list or table view draws its whole area again whenever its window
// becomes active or inactive, for the colours of its selection. Where those
// colours are the same in both states (the style's palette and every one
// this program sets), that second drawing shows nothing new, but it comes
// right after a dialogue's first drawing and the user waits for it. One
// filter for the whole application leaves it out.
#pragma once

// Installs the filter on the running QApplication; a second call does nothing.
void InstallCalmActivation();

class QDialog;

// A modal dialogue becomes the active window only when the window system
// says so, which comes after its first drawing: the focus frame and the
// active colours were then drawn a second time. `dialog` takes the activation
// as it shows instead (while the program has the keyboard), so its first
// drawing is the final one; the window system's word then changes nothing.
void ActivateWhenShown(QDialog& dialog);
