// The sanitizer run must see a leak of the program's own: the leak check of
// script/test --sanitize is only worth something while the suppressions in
// tests/lsan.supp hide nothing of ours. A child copy of this program leaks a
// block in an event handler (below it the Qt and GLib event loop, which a
// careless suppression would match) and must be reported.
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define TABULIGA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TABULIGA_ASAN 1
#endif
#endif

namespace {

const char* const LeakArgument = "--leak-in-an-event-handler";

std::string* volatile leaked = nullptr;

void leakInAnEventHandler() {
    // Nothing keeps the pointer: a leak by every definition.
    leaked = new std::string(333, 'x');
    leaked = nullptr;
}

} // namespace

class ReliabilityLeakTest : public QObject {
    Q_OBJECT

private slots:
    void leakOfTheProgramIsReported() {
#ifndef TABULIGA_ASAN
        QSKIP("not built with AddressSanitizer");
#else
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(LeakArgument)});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        QVERIFY2(output.contains(QStringLiteral("LeakSanitizer: detected memory leaks")),
                 qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("leakInAnEventHandler")), qPrintable(output));
        QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
#endif
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], LeakArgument) == 0) {
        QApplication app(argc, argv);
        QTimer::singleShot(0, &app, [] {
            leakInAnEventHandler();
            QApplication::quit();
        });
        return QApplication::exec();
    }
    QApplication app(argc, argv);
    ReliabilityLeakTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gui_reliability_leaks.moc"
