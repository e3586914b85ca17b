// The operating instructions handed to the text print question DRUCKER2,
// which the printing part of the program provides.
#include "gui_helpers.h"
#include "scripted_platform.h"

#include <QPointer>

class ExtrasPrintTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void init() { setUpWorld(); }
    void cleanup() { tearDownWorld(); }

    // "Anleitung &drucken", then the picture button of the print question:
    // nothing is printed, and the instructions are closed with "Programm ist
    // bereit" all the same.
    void printQuestionDeclined() {
        const QByteArray text = "Bedienungsanleitung\r\n, mit Komma\r\n";
        WorkDir::write(QStringLiteral("bedien.txt"), text);
        LeagueFile = "ligaeins.dat";
        MenuMode = 4;
        QPointer<QDialog> help;
        bool helpClosedFirst = false;
        QString statusDuringQuestion;
        std::string fileForQuestion;
        short modeForQuestion = 0;
        os->expectDialog(QStringLiteral("BEDIENUN"), [&](QDialog& d) {
            help = &d;
            click(&d, "SSCommand1");
        });
        os->expectDialog(QStringLiteral("DRUCKER2"), [&](QDialog& d) {
            helpClosedFirst = !help || !help->isVisible();
            statusDuringQuestion = StatusText();
            fileForQuestion = LeagueFile;
            modeForQuestion = MenuMode;
            click(&d, "SSCommand2"); // the picture button: no printing
        });
        trigger(window.get(), "hilfe");
        QCOMPARE(os->dialogsRun,
                 (QStringList{QStringLiteral("BEDIENUN"), QStringLiteral("DRUCKER2")}));
        QVERIFY(helpClosedFirst);
        QCOMPARE(statusDuringQuestion, ReadyText);
        QCOMPARE(fileForQuestion, std::string("bedien.txt"));
        QCOMPARE(modeForQuestion, short(1));
        QVERIFY(os->messages.isEmpty());
        QCOMPARE(WorkDir::read(QStringLiteral("bedien.txt")), text);
        QCOMPARE(StatusText(), ReadyText);
    }
};

QTEST_MAIN(ExtrasPrintTest)
#include "gui_extras_print.moc"
