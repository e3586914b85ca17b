// Buttons pressed by their access key (Alt and the underlined letter) act at
// once. Qt shows such a button pressed for 100 ms before it reports the
// click (QAbstractButton::animateClick), which a keyboard user would wait
// on every "O&K" of a season; a click by mouse or space bar has no such
// wait. One filter for the whole application covers every button of every
// screen, present and future.
#pragma once

// Installs the filter on the running QApplication; a second call does nothing.
void InstallInstantAccessKeys();
