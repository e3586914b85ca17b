// Shared pieces of the GUI tests: a fresh working directory, the one
// main-window fixture, league files from the shared builder, and access to
// the controls by name.
#pragma once

#include "core/league_store.h"
#include "league_builder.h"
#include "scripted_platform.h"
#include "shell/child.h"
#include "shell/mdiform1.h"
#include "shell/resources.h"
#include "shell/status_panel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <source_location>
#include <type_traits>

class WorkDir {
public:
    WorkDir() : m_old(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~WorkDir() { QDir::setCurrent(m_old); }
    QString path() const { return m_dir.path(); }
    // Writes bytes (Windows-1252 already) to a file of the working directory.
    static void write(const QString& name, const QByteArray& bytes) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray read(const QString& name) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }
    // Copies a delivered file of data/ here.
    static void deliver(const QString& name) {
        QFile::remove(name);
        QVERIFY(QFile::copy(QStringLiteral(TABULIGA_DATA "/") + name, name));
    }

private:
    QTemporaryDir m_dir;
    QString m_old;
};

// The lines of a file of the working directory without their CR LF; a line
// without one is returned as the only line, saying so.
inline QList<QByteArray> fileLines(const QString& name) {
    QList<QByteArray> lines = WorkDir::read(name).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& l : lines) {
        if (!l.endsWith('\r'))
            return {"line without CR LF: " + l};
        l.chop(1);
    }
    return lines;
}

// One GUI test's world: a cleared store, a fresh working directory, the
// scripted platform and, where the test needs it, the shown main window. A
// test class inherits it, builds the world in init() and calls
// tearDownWorld() in cleanup(), which tears everything down before it checks,
// so that a failed check leaves no scripted platform and no window behind for
// the next test.
template <typename TestPlatform = ScriptedPlatform> class MainWindowFixture {
protected:
    std::unique_ptr<WorkDir> dir;
    std::unique_ptr<TestPlatform> os;
    std::unique_ptr<MdiForm1> window;
    // Also fail a test that leaves the hourglass on.
    bool checkHourglass = false;

    // The store cleared, the working directory and the scripted platform.
    void openWorld() {
        ResetStore();
        dir = std::make_unique<WorkDir>();
        os = std::make_unique<TestPlatform>();
    }
    // The main window, shown; `laidOut`: at the size the tests place things in.
    void openMainWindow(bool laidOut = true) {
        window = std::make_unique<MdiForm1>();
        if (laidOut)
            window->resize(1280, 1000);
        window->show();
    }
    void setUpWorld() {
        openWorld();
        openMainWindow();
    }
    void tearDownWorld() {
        const QString problems = os ? os->problems() : QString();
        const bool hourglass = os && os->hourglass;
        window.reset();
        os.reset();
        dir.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        if (checkHourglass)
            QVERIFY2(!hourglass, "the hourglass is still on");
    }
};

// The league files of the shared builder, as the GUI tests compare them.
inline QByteArray leagueBytes(const std::string& title, int count) {
    return QByteArray::fromStdString(numberedLeague(title, count));
}
inline QByteArray leagueFileBytes(const std::string& title, const std::vector<ClubRecord>& clubs) {
    return QByteArray::fromStdString(leagueFile(title, clubs));
}

namespace gui_detail {
// A control of that class that nobody sees, for byName to hand out when the
// control is missing.
template <typename T> T* standIn() {
    using Made = std::conditional_t<std::is_same_v<T, QAbstractButton>, QPushButton, T>;
    static_assert(!std::is_abstract_v<Made>, "byName: no stand-in for this class");
    // Kept for the whole run: destroying a widget after QApplication is gone
    // would crash the test program at its end.
    static Made* const made = new Made;
    return made;
}
} // namespace gui_detail

// A control of `root` by its objectName. A missing control fails the test at
// the caller's line; the caller gets a hidden stand-in, so the test runs to
// its end and reports instead of crashing on a null pointer.
template <typename T = QWidget>
T* byName(QObject* root, const QString& name,
          std::source_location at = std::source_location::current()) {
    if (T* w = root->findChild<T*>(name))
        return w;
    const QString why = QStringLiteral("no control named %1 in %2").arg(name, root->objectName());
    QTest::qFail(qPrintable(why), at.file_name(), static_cast<int>(at.line()));
    return gui_detail::standIn<T>();
}
template <typename T = QWidget>
T* byName(QObject* root, const char* name,
          std::source_location at = std::source_location::current()) {
    return byName<T>(root, QString::fromLatin1(name), at);
}

inline void trigger(QObject* window, const char* action) {
    QAction* a = window->findChild<QAction*>(QString::fromLatin1(action));
    QVERIFY2(a, action);
    a->trigger();
}

inline void click(QObject* root, const char* button) {
    QAbstractButton* b = root->findChild<QAbstractButton*>(QString::fromLatin1(button));
    QVERIFY2(b, button);
    b->click();
}

// Texts of the table window, line by line, items joined by "|".
inline QStringList canvasLines(Child* child) {
    QStringList lines;
    for (const PlacedText& item : child->canvas()->items()) {
        while (lines.size() <= item.line)
            lines.append(QString());
        if (!lines[item.line].isEmpty())
            lines[item.line] += QLatin1Char('|');
        lines[item.line] += item.text;
    }
    return lines;
}

// A plain active window with the keyboard in its line edit, as an unseen
// drawing must find and leave it; null when the window system would not.
inline QLineEdit* ShowActiveWithFocus(QWidget& main) {
    auto* edit = new QLineEdit(&main);
    main.setGeometry(0, 0, 300, 200);
    main.show();
    main.activateWindow();
    if (!QTest::qWaitForWindowActive(&main))
        return nullptr;
    edit->setFocus();
    return edit->hasFocus() ? edit : nullptr;
}
