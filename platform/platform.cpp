// The real platform: Qt's message boxes, input dialogue, beep and cursor.
#include "platform/platform.h"

#include "core/data_file.h"

#include "core/table_output.h"
#include "platform/activation_repaint.h"
#include "platform/print_job.h"
#include "platform/raise_running.h"
#include "platform/text_qt.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

// The German texts of a message box's or question's buttons.
void labelMessageButtons(QMessageBox& box) {
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setText(QStringLiteral("OK"));
    if (QAbstractButton* yes = box.button(QMessageBox::Yes))
        yes->setText(QStringLiteral("&Ja"));
    if (QAbstractButton* no = box.button(QMessageBox::No))
        no->setText(QStringLiteral("&Nein"));
}

class QtPlatform final : public Platform {
public:
    void message(const QString& text, const QString& title, Icon icon) override {
        QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
        labelMessageButtons(box);
        PrepareDialog(box, false);
        box.exec();
    }

    bool question(const QString& text, const QString& title) override {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        labelMessageButtons(box);
        PrepareDialog(box, false);
        return box.exec() == QMessageBox::Yes;
    }

    int choice(const QString& text, const QString& title, const QStringList& answers) override {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        QList<QPushButton*> buttons;
        for (const QString& answer : answers)
            buttons.append(box.addButton(answer, QMessageBox::ActionRole));
        if (buttons.isEmpty())
            return -1;
        box.setDefaultButton(buttons.first());
        box.setEscapeButton(buttons.last());
        PolishBeforeShowing();
        box.exec();
        const qsizetype chosen = buttons.indexOf(static_cast<QPushButton*>(box.clickedButton()));
        return static_cast<int>(chosen < 0 ? buttons.size() - 1 : chosen);
    }

    std::optional<QString> input(const QString& prompt, const QString& title, const QString& preset,
                                 std::optional<QPoint> posTwips) override {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(title);
        dialog.setLabelText(prompt);
        dialog.setTextValue(preset);
        dialog.setOkButtonText(QStringLiteral("OK"));
        dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
        PrepareDialog(dialog, false);
        dialog.adjustSize();
        if (posTwips)
            PlaceForm(&dialog, posTwips->x(), posTwips->y());
        else
            CentreForm(&dialog);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    }

    void beep() override { QApplication::beep(); }

    void setHourglass(bool on) override {
        // Stacked overrides would outlive the command; keep at most one.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }

    int runDialog(QDialog& dialog) override {
        // Hand the keyboard back to the window that opened the dialogue; a
        // window manager does this, a bare X server does not.
        QPointer<QWidget> opener = QApplication::activeWindow();
        if (!opener && FrontWindow() && FrontWindow()->isVisible())
            opener = FrontWindow();
        PrepareDialog(dialog);
        const int result = dialog.exec();
        if (opener && opener->isVisible() && !QApplication::activeModalWidget())
            opener->activateWindow();
        return result;
    }

    QString dateText() override {
        const QDate d = QDate::currentDate();
        return qs(::dateText(d.day(), d.month(), d.year(), ss(regionalDateSeparator())));
    }

    QRect screenGeometry() override {
        if (QScreen* s = QGuiApplication::primaryScreen())
            return s->geometry();
        return QRect(0, 0, 1024, 768);
    }

    std::unique_ptr<PrintJob> printJob(const QString& documentName) override {
        return defaultPrinterJob(documentName);
    }
    std::unique_ptr<PrintJob> landscapePrintJob(const QString& documentName) override {
        return defaultPrinterJob(documentName, true);
    }

    QString saveFileName(const QString& title, const QString& suggested,
                         const QString& filter) override {
        QFileDialog dialog(QApplication::activeWindow(), title);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(filter);
        const QFileInfo preset(suggested);
        dialog.setDirectory(preset.absolutePath());
        dialog.selectFile(preset.fileName());
        dialog.setDefaultSuffix(preset.suffix());
        germanLabels(dialog, QStringLiteral("&Speichern"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    QString openFileName(const QString& title, const QString& directory,
                         const QString& filter) override {
        QFileDialog dialog(QApplication::activeWindow(), title, directory);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(filter);
        germanLabels(dialog, QStringLiteral("Ö&ffnen"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

private:
    // Qt's own dialogue (not the desktop's) so that every label is German
    // without a translation file.
    static void germanLabels(QFileDialog& dialog, const QString& accept) {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Ordner:"));
        dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Datei&name:"));
        dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
        dialog.setLabelText(QFileDialog::Accept, accept);
        dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    }

    static QMessageBox::Icon toQt(Icon icon) {
        switch (icon) {
        case Icon::Stop:
            return QMessageBox::Critical;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::None:
            break;
        }
        return QMessageBox::NoIcon;
    }
};

QtPlatform& realPlatform() {
    static QtPlatform instance;
    return instance;
}

Platform* current = nullptr;

} // namespace

// A stand-in platform prints nowhere unless it says otherwise.
std::unique_ptr<PrintJob> Platform::printJob(const QString&) {
    return nullptr;
}

// … and answers every file dialogue with Cancel.
QString Platform::saveFileName(const QString&, const QString&, const QString&) {
    return {};
}
QString Platform::openFileName(const QString&, const QString&, const QString&) {
    return {};
}

Platform& platform() {
    return current ? *current : realPlatform();
}

namespace {

// A data file saved as UTF-8 is offered for conversion with a question of
// the platform (so that tests can answer it).
bool askToConvertUtf8(const std::string& question) {
    return platform().question(qs(question), QStringLiteral("Zeichensatz"));
}

const bool utf8QuestionInstalled = [] {
    AskToConvertUtf8 = askToConvertUtf8;
    return true;
}();

} // namespace

Platform* setPlatform(Platform* replacement) {
    Platform* old = current;
    current = replacement;
    return old;
}

QString regionalDateSeparator() {
    // The character between day and month of the regional short date format;
    // the neutral "C" settings have none, and the program is German.
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        return QStringLiteral(".");
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    for (QChar c : format)
        if (c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-'))
            return QString(c);
    return QStringLiteral(".");
}

static double logicalDpi() {
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInch();
    return 96.0;
}

int twipsToPixels(int twips) {
    return qRound(twips * logicalDpi() / 1440.0);
}
QPoint twipsToPixels(QPoint t) {
    return {twipsToPixels(t.x()), twipsToPixels(t.y())};
}
QSize twipsToPixels(QSize t) {
    return {twipsToPixels(t.width()), twipsToPixels(t.height())};
}

namespace {
QPointer<QWidget>& frontWindow() {
    static QPointer<QWidget> window;
    return window;
}
} // namespace

void SetFrontWindow(QWidget* window) {
    frontWindow() = window;
}

QWidget* FrontWindow() {
    return frontWindow().data();
}

void CentreForm(QWidget* window) {
    const QRect screen = platform().screenGeometry();
    const QSize size =
        window->frameGeometry().size().isValid() ? window->size() : window->sizeHint();
    window->move(screen.left() + (screen.width() - size.width()) / 2,
                 screen.top() + (screen.height() - size.height()) / 2);
}

void PlaceForm(QWidget* window, int leftTwips, int topTwips) {
    const QRect screen = platform().screenGeometry();
    window->move(screen.topLeft() + twipsToPixels(QPoint(leftTwips, topTwips)));
}

namespace {

// Brings back a modal dialogue that was minimised after all, and the main
// window with it: nothing else of the program can be reached meanwhile.
class NeverMinimised : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isMinimized()) {
                QPointer<QWidget> guarded = w;
                QTimer::singleShot(0, w, [guarded] {
                    if (!guarded || !guarded->isMinimized())
                        return;
                    guarded->setWindowState(guarded->windowState() & ~Qt::WindowMinimized);
                    guarded->show();
                    BringProgramToFront();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void PrepareDialog(QDialog& dialog) {
    PrepareDialog(dialog, dialog.minimumSize() != dialog.maximumSize());
}

void PrepareDialog(QDialog& dialog, bool canGrow) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (canGrow)
        flags |= Qt::WindowMaximizeButtonHint;
    if (dialog.windowFlags() != flags)
        dialog.setWindowFlags(flags);
    static NeverMinimised filter;
    dialog.removeEventFilter(&filter);
    dialog.installEventFilter(&filter);
    ActivateWhenShown(dialog);
    PolishBeforeShowing();
}

// Every new widget asks to be polished by a posted event, and a push button
// then asks its layout to measure it again. Delivered after the first
// drawing, that laid a message box out a second time and drew its text
// twice more (2 to 4 ms at the end of every question). Showing polishes
// every widget anyway; here it happens before the layout is first made.
void PolishBeforeShowing() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
}

LossAnswer AskBeforeLoss(const QString& text, const QString& title) {
    switch (platform().choice(text, title,
                              {QStringLiteral("&Speichern"), QStringLiteral("&Verwerfen"),
                               QString::fromUtf8("&Zurück")})) {
    case 0:
        return LossAnswer::Save;
    case 1:
        return LossAnswer::Discard;
    default:
        return LossAnswer::Back;
    }
}

void LoadMessagePictures() {
    QStyle* style = QApplication::style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize);
    for (const QStyle::StandardPixmap picture :
         {QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxWarning,
          QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxCritical})
        (void)style->standardIcon(picture).pixmap(size, size);
}

void RenderUnseen(QWidget& widget, QWidget* activeWindow, QSize size) {
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    // A part of that window, hidden, instead of a window of its own, which
    // would draw in the inactive look.
    if (activeWindow && activeWindow->isActiveWindow())
        widget.setParent(activeWindow, Qt::Widget);
    // Outside the window's rectangle: making and removing a hidden part
    // makes the window draw that part of itself again, which at a
    // fractional scale factor drew pictures over themselves.
    widget.setGeometry(QRect(QPoint(-20000, -20000), size));
    // The window's own picture format, so that the glyphs kept are the ones
    // its drawing uses. In bands of a few rows into one small picture: the
    // style's pictures and the glyphs are kept all the same, and the whole
    // picture of a dialogue (1.7 MB for the matchday entry) was the idle
    // program's peak of memory.
    QImage image(size.width(), std::min(size.height(), kUnseenBandRows), QImage::Format_RGB32);
    QPainter painter(&image);
    for (int top = 0; top < size.height(); top += kUnseenBandRows)
        widget.render(
            &painter, QPoint(),
            QRegion(0, top, size.width(), std::min(kUnseenBandRows, size.height() - top)));
}

void DrawMessageBoxesUnseen(QWidget* activeWindow) {
    for (const bool asks : {true, false}) {
        QMessageBox box(asks ? QMessageBox::Question : QMessageBox::Warning, QString(),
                        QString::fromUtf8("Soll die Liga trotzdem neu erstellt werden? Äöü"),
                        asks ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
        labelMessageButtons(box);
        RenderUnseen(box, activeWindow, box.sizeHint());
    }
}

void ReportFailure(const Status& status) {
    if (status.answered)
        return;
    platform().message(qs(status.message), QStringLiteral("Fehler"), Platform::Icon::Warning);
}
