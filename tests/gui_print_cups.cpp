// A league printed through DRUCKER on the real default printer, through CUPS:
// script/test starts a scheduler of its own whose default queue writes every
// job as a PDF file into a folder; it names the queue in TABULIGA_PRINT_QUEUE
// and the folder in TABULIGA_PRINT_OUTPUT. Without them the test is skipped
// with the reason.
#include "gui_helpers.h"
#include "gui_print_helpers.h"
#include "print/print_dialogs.h"
#include "scripted_platform.h"
#include "shell/dialogs.h"

#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QPrinterInfo>

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

QStringList newPdfs(const QString& directory, const QDateTime& since) {
    QStringList found;
    QDirIterator it(directory, {QStringLiteral("*.pdf")}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).lastModified() >= since)
            found.append(path);
    }
    return found;
}

} // namespace

class PrintCupsTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void cleanup() { tearDownWorld(); }

    void leagueThroughDruckerOnTheDefaultPrinter() {
        const QString queue = qEnvironmentVariable("TABULIGA_PRINT_QUEUE");
        if (queue.isEmpty()) {
            const QString reason =
                qEnvironmentVariable("TABULIGA_NO_PRINT_QUEUE",
                                     QStringLiteral("no printer set up (script/test sets one up)"));
            QSKIP(qPrintable(QStringLiteral("no default printer for this run: ") + reason));
        }
        // script/test promised a queue: from here on, anything missing is a fault.
        QVERIFY2(!pdftotext().isEmpty(), "pdftotext is missing");
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        QVERIFY2(!printer.isNull(), "no default printer");
        QCOMPARE(printer.printerName(), queue);
        QVERIFY2(run(QStringLiteral("lpstat"), {QStringLiteral("-v"), queue})
                     .contains(QStringLiteral("tabuliga:")),
                 "the default printer is not the queue of the run");

        openWorld();
        copyFixture("liga24.dat", QStringLiteral("ligaeins.dat"));
        LeagueFile = "ligaeins.dat";

        // What the printout holds, line by line, from the recording printer.
        os->expectDialog(QStringLiteral("DRUCKER"), [](QDialog& d) { click(&d, "SSCommand1"); });
        OpenDrucker();
        QCOMPARE(os->printed.size(), 1);
        const QStringList expected = foldedLines(os->printed[0].lines());

        const QString out = qEnvironmentVariable("TABULIGA_PRINT_OUTPUT");
        QVERIFY2(QFileInfo(out).isDir(), "TABULIGA_PRINT_OUTPUT names no folder");
        const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
        os->printer = ScriptedPlatform::Printer::System;
        os->expectDialog(QStringLiteral("DRUCKER"), [](QDialog& d) { click(&d, "SSCommand1"); });
        OpenDrucker();
        QVERIFY2(os->messages.isEmpty(),
                 os->messages.isEmpty() ? "" : qPrintable(os->messages[0].text));
        QVERIFY2(os->faults.isEmpty(), qPrintable(os->faults.join(QLatin1Char('\n'))));
        QCOMPARE(StatusText(), ReadyText);

        // The job leaves the queue, then its PDF is there.
        QElapsedTimer waited;
        waited.start();
        while (!run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}).trimmed().isEmpty() &&
               waited.elapsed() < 60000)
            QTest::qWait(200);
        QVERIFY2(run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}).trimmed().isEmpty(),
                 "the job is still in the queue after 60 s");
        QStringList pdfs;
        while ((pdfs = newPdfs(out, start)).isEmpty() && waited.elapsed() < 75000)
            QTest::qWait(200);
        QCOMPARE(pdfs.size(), 1);

        const QString text = pdfText(pdfs[0]);
        QFile::remove(pdfs[0]);
        QString why;
        QVERIFY2(sameLines(expected, text, &why), qPrintable(why));
        QCOMPARE(pdfPages(text), 1);
    }
};

QTEST_MAIN(PrintCupsTest)
#include "gui_print_cups.moc"
