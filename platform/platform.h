// Everything the operating system provides, behind one small interface so
// that tests can replace it: message and input boxes, the beep, the
// hourglass, running a modal dialogue, the date text and the screen size.
#pragma once

#include "core/status.h"
#include "platform/print_job.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

class Platform {
public:
    enum class Icon { None, Stop, Warning, Information };

    virtual ~Platform() = default;

    // A message box with OK only.
    virtual void message(const QString& text, const QString& title, Icon icon = Icon::None) = 0;
    // Ja/Nein question; true for "Ja".
    virtual bool question(const QString& text, const QString& title) = 0;
    // A question with answers of its own (captions with their "&" keys), the
    // first one the default; returns the index of the answer chosen. Escape
    // or the close box give the last answer, which must change nothing.
    virtual int choice(const QString& text, const QString& title, const QStringList& answers) = 0;
    // An input box; Cancel (or Escape, or the close box) gives no text at
    // all. `posTwips`: top left corner on the screen, in twips; none: centred.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& preset,
                                         std::optional<QPoint> posTwips = std::nullopt) = 0;
    virtual void beep() = 0;
    // The hourglass over the whole screen.
    virtual void setHourglass(bool on) = 0;
    // Runs `dialog` modally and returns its result code.
    virtual int runDialog(QDialog& dialog) = 0;
    // Today's date: day and month without leading zeros, four-digit year,
    // joined by the date separator of the regional settings.
    virtual QString dateText() = 0;
    virtual QRect screenGeometry() = 0;
    // A print job on the system's default printer; null when there is none.
    virtual std::unique_ptr<PrintJob> printJob(const QString& documentName);
    // The same in landscape, for printouts wider than a portrait page; where
    // a platform has no landscape job, the portrait one.
    virtual std::unique_ptr<PrintJob> landscapePrintJob(const QString& documentName) {
        return printJob(documentName);
    }
    // File dialogues ("Speichern unter …", opening a file): the chosen path,
    // empty when cancelled. `suggested` presets the folder and the name.
    virtual QString saveFileName(const QString& title, const QString& suggested,
                                 const QString& filter);
    virtual QString openFileName(const QString& title, const QString& directory,
                                 const QString& filter);
};

Platform& platform();
// Replaces the platform (tests); returns the one it replaces. Null restores the real one.
Platform* setPlatform(Platform* replacement);

// The date separator of the system's regional settings.
QString regionalDateSeparator();

// 1440 twips per logical inch of the screen.
int twipsToPixels(int twips);
QPoint twipsToPixels(QPoint twips);
QSize twipsToPixels(QSize twips);

// The frame of a modal window: a title and a close button, a maximise button
// only when the dialogue can be enlarged (`canGrow`; by default when its
// minimum and maximum sizes differ), never a minimise button, since a
// minimised modal dialogue takes the whole program out of sight. Should a
// window manager minimise it all the same, it comes straight back with the
// main window. Every dialogue goes through here before it opens.
void PrepareDialog(QDialog& dialog);
void PrepareDialog(QDialog& dialog, bool canGrow);

// Delivers the polish requests of widgets made since the event loop last
// ran, so that none arrives after a window's first drawing and lays it out
// again. PrepareDialog does it; call it before showing any other new window.
void PolishBeforeShowing();

// Before work typed in a dialogue is lost (Escape, the close box): asks
// whether to save it, to discard it or to go back to the dialogue.
enum class LossAnswer { Save, Discard, Back };
LossAnswer AskBeforeLoss(const QString& text, const QString& title);

// Looks up the pictures of the message boxes and questions, so that the first
// box of a run does not: Qt reads the desktop's icon theme at its first use
// (7 ms and more). For a moment when the program waits anyway.
void LoadMessagePictures();

// Builds a question and a message box as the platform builds them and draws
// them unseen, as hidden parts of `activeWindow` if it is the active window
// (the style keeps its pictures per look): the first box of a run then
// finds its buttons' pictures and its code at hand. For the warm-up.
void DrawMessageBoxesUnseen(QWidget* activeWindow);

// Draws `widget` once at `size` into a picture that is thrown away, as a
// hidden part of `activeWindow` if it is the active window, so that it draws
// in the active look; band by band, each at most `kUnseenBandRows` high. For
// the warm-up.
void RenderUnseen(QWidget& widget, QWidget* activeWindow, QSize size);
inline constexpr int kUnseenBandRows = 64;

// Shows a failed operation's message (German, naming the file).
void ReportFailure(const Status& status);

// The program's window in front of the desktop: the start screen, then the
// main window (they say so when they show). A dialogue hands the keyboard back
// to it, and a second start brings it forward. Null when there is none.
void SetFrontWindow(QWidget* window);
QWidget* FrontWindow();

// Puts a window in the middle of the screen.
void CentreForm(QWidget* window);
// Puts a window at a screen position given in twips.
void PlaceForm(QWidget* window, int leftTwips, int topTwips);
