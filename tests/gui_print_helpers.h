// Shared pieces of the printing tests: fixture files, the column width of a
// font as the paper medium computes it, and reading a PDF back as text.
#pragma once

#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

// Copies tests/fixtures/`name` into the working directory as `as`.
inline void copyFixture(const char* name, const QString& as) {
    QFile::remove(as);
    QVERIFY2(QFile::copy(QStringLiteral(TABULIGA_FIXTURES "/") + QString::fromLatin1(name), as),
             name);
    QFile::setPermissions(as, QFile::ReadOwner | QFile::WriteOwner);
}

inline QString macrons(int n) {
    return QString(n, QChar(0xAF));
}

// A column: the average character width, at least a digit's width.
inline double paperColumn(const QFontMetricsF& m) {
    double w = m.averageCharWidth();
    for (char d = '0'; d <= '9'; ++d)
        w = std::max(w, m.horizontalAdvance(QLatin1Char(d)));
    return w;
}

inline QString pdftotext() {
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

// The text of a PDF as `pdftotext -layout` gives it; pages end with a form feed.
inline QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(pdftotext(), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPages(const QString& text) {
    // pdftotext ends every page with a form feed.
    return static_cast<int>(text.count(QLatin1Char('\f')));
}

// Lines with their blanks folded, empty lines left out: what is left of a
// printed line after the proportional widths are gone.
inline QStringList foldedLines(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines) {
        QString t = line;
        t.replace(QLatin1Char('|'), QLatin1Char(' '));
        t.replace(QLatin1Char('\f'), QLatin1Char(' '));
        t = t.simplified();
        // Separator lines are drawn, not written: a PDF holds no text for them.
        if (!t.isEmpty() && t != QString(t.size(), QChar(0xAF)))
            out.append(t);
    }
    return out;
}

// Every expected line appears in the PDF text, in the same order, with no
// other text between them.
inline bool sameLines(const QStringList& expected, const QString& pdf, QString* why) {
    const QStringList got = foldedLines(pdf.split(QLatin1Char('\n')));
    if (got != expected) {
        *why = QStringLiteral("PDF:\n") + got.join(QLatin1Char('\n')) +
               QStringLiteral("\nexpected:\n") + expected.join(QLatin1Char('\n'));
        return false;
    }
    return true;
}
