#include "shell/eingang.h"

#include "core/file_io.h"
#include "platform/text_qt.h"

#include "platform/pictures.h"
#include "platform/platform.h"
#include "platform/raise_running.h"
#include "platform/single_instance.h"
#include "shell/mdiform1.h"
#include "shell/status_panel.h"

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

Eingang::Eingang(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("EINGANG"));
    setWindowTitle(QStringLiteral("Tabuliga 4.5"));
    // One size drawn from the SVG, not the four a window icon is otherwise
    // drawn at before the start screen can show: the window manager scales it.
    setWindowIcon(QIcon(SharedIcon(QStringLiteral(":/pictures/tabuliga.svg")).pixmap(32)));
    setFixedSize(twipsToPixels(QSize(7245, 5775)));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    // The keyboard reaches the start screen, so that a key can end it.
    setFocusPolicy(Qt::StrongFocus);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(rect());

    auto* splash = new QLabel(panel);
    splash->setObjectName(QStringLiteral("Bild1"));
    // The pictures' pixel sizes belong to the screen the layout was drawn
    // on, 12 twips to the pixel; converting them like every other size keeps
    // them clear of the name panel on any screen.
    const QSize splashSize = twipsToPixels(QSize(413 * 12, 278 * 12));
    splash->setPixmap(QIcon(QStringLiteral(":/pictures/splash.svg")).pixmap(splashSize));
    splash->setGeometry(QRect(twipsToPixels(QPoint(480, 240)), splashSize));

    auto* logo = new QLabel(panel);
    logo->setObjectName(QStringLiteral("Bild2"));
    const QSize logoSize = twipsToPixels(QSize(210 * 12, 70 * 12));
    logo->setPixmap(QIcon(QStringLiteral(":/pictures/logo.svg")).pixmap(logoSize));
    logo->setGeometry(QRect(twipsToPixels(QPoint(2040, 4560)), logoSize));

    auto* name = new QLabel(QStringLiteral(" Tabuliga 3.5"), panel);
    name->setObjectName(QStringLiteral("SSPanel2"));
    name->setFrameStyle(QFrame::Panel | QFrame::Raised);
    name->setAlignment(Qt::AlignCenter);
    QFont f = name->font();
    f.setPointSizeF(18);
    f.setBold(true);
    name->setFont(f);
    QPalette np = name->palette();
    np.setColor(QPalette::WindowText, Status3::DarkRed);
    name->setPalette(np);
    name->setGeometry(QRect(twipsToPixels(QPoint(1080, 3600)), twipsToPixels(QSize(5295, 855))));

    Zeit1.setObjectName(QStringLiteral("Zeit1"));
    Zeit1.setSingleShot(true);
    Zeit1.setTimerType(Qt::PreciseTimer);
    Zeit1.setInterval(2000);
    connect(&Zeit1, &QTimer::timeout, this, &Eingang::openMainWindow);
}

void Eingang::start() {
    CentreForm(this);
    show();
    SetFrontWindow(this);
    activateWindow();
    platform().setHourglass(true);
    Zeit1.start();
}

// A main window built but never shown (the start ended before its time was
// up) goes with the start screen.
Eingang::~Eingang() = default;

void Eingang::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The main window is built while the start screen waits, once the start
    // screen is on the screen, so that only showing it is left when the time
    // is up.
    if (!m_main && !m_mainShown)
        QTimer::singleShot(0, this, &Eingang::buildMainWindow);
}

void Eingang::mousePressEvent(QMouseEvent*) {
    endEarly();
}

void Eingang::keyPressEvent(QKeyEvent* event) {
    // Alt or Shift alone on the way to a shortcut does not count.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        QWidget::keyPressEvent(event);
        return;
    default:
        endEarly();
    }
}

void Eingang::endEarly() {
    // Once: a second click may still arrive while the main window opens.
    if (!Zeit1.isActive())
        return;
    Zeit1.stop();
    openMainWindow();
}

namespace {

// Lays the hidden main window out and draws it once into its own backing
// store: the fonts at their sizes, the icons and the style's drawings are
// ready, and the memory of the screen-sized picture is in place, so that
// showing it after the 2000 ms only paints and hands the picture over.
void drawMainWindowUnseen(QWidget& window) {
    QBackingStore* store = window.backingStore();
    if (!store)
        return;
    const QRegion all(window.rect());
    store->resize(window.size());
    store->beginPaint(all);
    {
        QPainter painter(store->paintDevice());
        window.render(&painter, QPoint(), all);
    }
    store->endPaint();
}

} // namespace

void Eingang::buildMainWindow() {
    if (m_main || m_mainShown)
        return;
    m_main = std::make_unique<MdiForm1>();
    m_main->setAttribute(Qt::WA_DeleteOnClose);
    CentreForm(m_main.get());
    // Without a window manager showMaximized() alone leaves the window small.
    m_main->setGeometry(platform().screenGeometry());
    // Its native window too, still hidden.
    m_main->winId();
    drawMainWindowUnseen(*m_main);
}

void Eingang::openMainWindow() {
    buildMainWindow();
    m_mainShown = true;
    MdiForm1* shown = m_main.release();
    shown->showMaximized();
    SetFrontWindow(shown);
    platform().setHourglass(false);
    SetStatus(ReadyText);
    close();
    emit mainWindowShown(shown);
}

bool DataDirectoryUsable() {
    // The working directory holds every league: say at once when it cannot be used.
    std::string reason;
    const QString dir = QDir::currentPath();
    switch (file_io::checkDirectory(".", &reason)) {
    case file_io::DirectoryState::NotReadable:
        platform().message(
            QString::fromUtf8("Das Datenverzeichnis „%1“ kann nicht gelesen werden: %2\n\n"
                              "Tabuliga wird beendet.")
                .arg(dir, qs(reason)),
            QStringLiteral("Hinweis"), Platform::Icon::Stop);
        return false;
    case file_io::DirectoryState::NotWritable:
        platform().message(
            QString::fromUtf8("In das Datenverzeichnis „%1“ kann nicht geschrieben werden: %2\n\n"
                              "Tabellen lassen sich ansehen, aber nichts kann gespeichert werden.")
                .arg(dir, qs(reason)),
            QStringLiteral("Hinweis"), Platform::Icon::Warning);
        break;
    case file_io::DirectoryState::Usable:
        break;
    }
    return true;
}

int RunTabuliga() {
    SingleInstance instance(SingleInstance::defaultLockPath(),
                            SingleInstance::dataLockPath(QDir::currentPath()));
    if (!instance.acquire()) {
        // The running copy comes forward; the notice still says why this one ends.
        AskRunningCopyToRaise(QDir::currentPath());
        platform().beep();
        platform().message(QString::fromUtf8("Programm läuft schon!"), QStringLiteral("Hinweis"),
                           Platform::Icon::Stop);
        return 0;
    }
    // A lock that could not be made is said, and the program starts.
    for (const QString& problem : instance.problems())
        platform().message(problem, QStringLiteral("Hinweis"), Platform::Icon::Warning);
    if (!DataDirectoryUsable())
        return 1;
    RaiseListener raise(QDir::currentPath(), BringProgramToFront);
    Eingang start;
    start.start();
    return QApplication::exec();
}
