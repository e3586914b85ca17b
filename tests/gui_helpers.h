// Shared pieces of the GUI tests: a fresh working directory with fixture
// leagues, and access to the main window's controls by name.
#pragma once

#include "core/league_store.h"
#include "shell/child.h"
#include "shell/mdiform1.h"
#include "shell/resources.h"
#include "shell/status_panel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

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

// A league file of `count` clubs "Verein 1" … with distinct points.
inline QByteArray leagueBytes(const QByteArray& title, int count) {
    QByteArray out = QByteArray::number(count) + "\r\n\"" + title + "\"\r\n";
    for (int i = 0; i < count; ++i) {
        const int won = i % 30, drawn = (i * 7) % 11, lost = 3;
        out += "\"Verein " + QByteArray::number(i + 1) + "\"," + QByteArray::number(won) + "," +
               QByteArray::number(drawn) + "," + QByteArray::number(lost) + "," +
               QByteArray::number(40 + i) + ",20," + QByteArray::number(2 * won + drawn) + "," +
               QByteArray::number(2 * lost + drawn) + "\r\n";
    }
    return out;
}

template <typename T = QWidget> T* byName(QObject* root, const char* name) {
    T* w = root->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qWarning("no child named %s", name);
    return w;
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
