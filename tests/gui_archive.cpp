// ARCHIV through the main window's menu, on the delivered archive: a season
// opens read-only in the views (1977/78: Köln ahead of Gladbach at the end),
// a club across the seasons, two clubs against each other; nothing in the
// archive changes.
#include "archive/archiv.h"
#include "core/results_file.h"
#include "eternal/saisonab.h"
#include "gui_helpers.h"
#include "views/ansicht.h"
#include "views/fieber.h"

#include <QComboBox>
#include <QDirIterator>
#include <QListWidget>
#include <map>
#include <optional>

namespace {

std::map<QString, QByteArray> archiveFiles() {
    std::map<QString, QByteArray> files;
    QDirIterator it(QStringLiteral("archiv"), QDir::Files);
    while (it.hasNext()) {
        const QString f = it.next();
        files[f] = WorkDir::read(f);
    }
    return files;
}

} // namespace

class ArchiveTest : public QObject, MainWindowFixture<> {
    Q_OBJECT

    void openArchive(const std::function<void(Archiv&)>& steps) {
        os->expectDialog(QStringLiteral("ARCHIV"),
                         [&](QDialog& d) { steps(static_cast<Archiv&>(d)); });
        trigger(window.get(), "archiv");
    }
    static void choose(QComboBox* box, const char* club) {
        const int i = box->findText(QString::fromUtf8(club));
        QVERIFY2(i >= 0, club);
        box->setCurrentIndex(i);
    }

    // 1977/78 as the user's own 1. Bundesliga, ready to be archived.
    void ownSeason() {
        LeagueData league;
        ResultsFile results;
        QVERIFY(ReadArchiveEntry({"1977/78 1. Bundesliga", "archiv/1977-78-1-bundesliga.dat"},
                                 league, results));
        QVERIFY(SaveLeagueAndResults("ligaeins.dat", results, league.count, "1. Bundesliga",
                                     league.clubs));
        mine = league;
    }
    void archiveThroughTheMenu(const QString& answer) {
        os->expectDialog(QStringLiteral("LIGAMENU"), [](QDialog& d) { click(&d, "SSCommand1"); });
        os->inputAnswers.append(answer);
        trigger(window.get(), "archivieren");
    }
    LeagueData mine;

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void init() {
        openWorld();
        QVERIFY(QDir().mkdir(QStringLiteral("archiv")));
        QDirIterator it(QStringLiteral(TABULIGA_DATA "/archiv"), QDir::Files);
        while (it.hasNext()) {
            const QString f = it.next();
            QVERIFY(QFile::copy(f, QStringLiteral("archiv/") + QFileInfo(f).fileName()));
        }
        os->date = QStringLiteral("1.7.1996");
        openMainWindow();
    }
    void cleanup() { tearDownWorld(); }

    void aSeasonOpensInTheViewsAndTheArchiveStaysAsItWas() {
        const auto before = archiveFiles();
        QCOMPARE(before.size(), std::size_t(65));
        os->expectDialog(QStringLiteral("ARCHIV"), [&](QDialog& d) {
            auto& a = static_cast<Archiv&>(d);
            QCOMPARE(a.Liste1->count(), 32);
            a.Liste1->setCurrentRow(a.Liste1->row(
                a.Liste1->findItems(QStringLiteral("1977/78 1. Bundesliga"), Qt::MatchExactly)
                    .value(0)));
            click(&a, "SSCommand1");
        });
        os->expectDialog(QStringLiteral("ANSICHT"), [&](QDialog& d) {
            auto& v = static_cast<Ansicht&>(d);
            QCOMPARE(v.Kombi1->count(), 34);
            v.Liste1->setCurrentRow(Ansicht::Chart);
            click(&v, "SSCommand1");
        });
        os->expectDialog(QStringLiteral("FIEBER"), [&](QDialog& d) {
            auto& f = static_cast<Fieber&>(d);
            const PositionChart& c = f.chart();
            QCOMPARE(c.matchdays.size(), std::size_t(34));
            const auto at = [&](const char* name) {
                for (std::size_t i = 0; i < c.names.size(); ++i)
                    if (c.names[i] == name)
                        return i;
                return c.names.size();
            };
            const std::size_t koeln = at("1. FC Köln"), gladbach = at("Borussia Mönchengladbach");
            QVERIFY(koeln < c.names.size() && gladbach < c.names.size());
            QCOMPARE(c.positions[koeln].back(), 1);
            QCOMPARE(c.positions[gladbach].back(), 2);
            QCOMPARE(c.plusPoints[koeln].back(), c.plusPoints[gladbach].back());
            click(&f, "SSCommand5");
        });
        trigger(window.get(), "archiv");
        QCOMPARE(archiveFiles(), before);
    }

    void theFinalTableIsWrittenBesideTheDataNotIntoTheArchive() {
        const auto before = archiveFiles();
        os->expectDialog(QStringLiteral("ARCHIV"), [&](QDialog& d) {
            auto& a = static_cast<Archiv&>(d);
            a.Liste1->setCurrentRow(14); // 1977/78
            QCOMPARE(a.Liste1->currentItem()->text(), QStringLiteral("1977/78 1. Bundesliga"));
            click(&a, "SSCommand1");
        });
        os->expectDialog(QStringLiteral("ANSICHT"), [&](QDialog& d) {
            auto& v = static_cast<Ansicht&>(d);
            v.Kombi1->setCurrentIndex(16); // after matchday 17
            click(&v, "SSCommand1");
        });
        trigger(window.get(), "archiv");
        const QByteArray text =
            WorkDir::read(QStringLiteral("1977-78-1-bundesliga-spieltag17.txt"));
        QVERIFY(text.startsWith("\r\n1977/78 1. Bundesliga, nach dem 17. Spieltag"));
        QCOMPARE(archiveFiles(), before);
    }

    void koelnAcrossTheSeasons() {
        openArchive([&](Archiv& a) {
            choose(a.Kombi1, "1. FC Köln");
            click(&a, "SSCommand2");
        });
        const QList<QByteArray> lines = fileLines(QStringLiteral("1-fc-koeln-saisons.txt"));
        QCOMPARE(lines.size(), 6 + 32);
        QVERIFY(lines[6].startsWith("1963/64    1 "));
        QVERIFY(lines[6 + 14].startsWith("1977/78    1 "));
        QVERIFY(StatusText().contains(QStringLiteral("32 Saisons")));
        QVERIFY(TableWindow()->shownTable());
        QCOMPARE(TableWindow()->shownTable()->rows.size(), std::size_t(32));
    }

    void twoClubsAgainstEachOtherOverAllSeasons() {
        openArchive([&](Archiv& a) {
            choose(a.Kombi1, "1. FC Köln");
            choose(a.Kombi2, "Borussia Mönchengladbach");
            click(&a, "SSCommand3");
        });
        const QByteArray text =
            WorkDir::read(QStringLiteral("1-fc-koeln-borussia-moenchengladbach.txt"));
        QVERIFY(text.contains("60 Spiele: "));
        QVERIFY(
            canvasLines(TableWindow()).join(QLatin1Char('\n')).contains(QStringLiteral("1965/66")));
    }

    void aSeasonIsArchivedThroughTheMenuAndReadsBackTheSame() {
        ownSeason();
        const auto before = archiveFiles();
        // Cancel: nothing happens; blanks only: refused.
        archiveThroughTheMenu(QString());
        QCOMPARE(os->inputTitles.last(), QStringLiteral("Saison archivieren"));
        QCOMPARE(os->inputPresets.last(), QStringLiteral("1996/97 1. Bundesliga"));
        QCOMPARE(os->messages.size(), 0);
        archiveThroughTheMenu(QStringLiteral("   "));
        QCOMPARE(os->messages.size(), 1);
        QVERIFY(os->messages.last().text.contains(QStringLiteral("Bezeichnung")));
        QVERIFY(archiveFiles() == before);

        archiveThroughTheMenu(QStringLiteral("1995/96 1. Bundesliga "));
        QCOMPARE(os->messages.size(), 2);
        QVERIFY(os->messages.last().text.contains(QStringLiteral("„1995/96 1. Bundesliga“")));
        auto after = archiveFiles();
        QCOMPARE(after.size(), before.size() + 2);
        std::vector<ArchiveEntry> entries;
        QVERIFY(ListArchive(ArchiveFolder, entries));
        QCOMPARE(entries.size(), std::size_t(33));
        LeagueData back;
        ResultsFile results;
        QVERIFY(ReadArchiveEntry({"1995/96 1. Bundesliga", "archiv/1995-96-1-bundesliga.dat"}, back,
                                 results));
        QCOMPARE(back.title, std::string("1995/96 1. Bundesliga"));
        for (int i = 0; i < mine.count; ++i)
            QCOMPARE(back.clubs[static_cast<std::size_t>(i)],
                     mine.clubs[static_cast<std::size_t>(i)]);

        // A label that is there asks: "Nein" keeps the entry, also a delivered one.
        os->questionAnswers = {false, false};
        archiveThroughTheMenu(QStringLiteral("1995/96 1. Bundesliga"));
        archiveThroughTheMenu(QStringLiteral("1977/78 1. Bundesliga"));
        QCOMPARE(os->questions.size(), 2);
        QVERIFY(os->questions.last().text.contains(QStringLiteral("„1977/78 1. Bundesliga“")));
        QVERIFY(archiveFiles() == after);
        // "Ja" replaces it.
        ClubTable changed = mine.clubs;
        std::swap(changed[0], changed[1]);
        QVERIFY(WriteLeagueFile("ligaeins.dat", mine.count, "1. Bundesliga", changed));
        os->questionAnswers = {true};
        archiveThroughTheMenu(QStringLiteral("1995/96 1. Bundesliga"));
        QVERIFY(archiveFiles() != after);
        QVERIFY(ReadArchiveEntry({"x", "archiv/1995-96-1-bundesliga.dat"}, back, results));
        QCOMPARE(back.clubs[0].Name, mine.clubs[1].Name);
    }

    void theSeasonEndArchivesAndAsksBeforeCountingASeasonTwice() {
        ownSeason();
        WorkDir::deliver(QStringLiteral("ligaewig.dat"));
        os->date = QStringLiteral("12.5.1996");
        auto seasonEnd = [&](const QString& label, std::optional<bool> answer) {
            os->expectDialog(QStringLiteral("SAISONAB"),
                             [](QDialog& d) { static_cast<Saisonab&>(d).SSCommand4->click(); });
            os->expectDialog(QStringLiteral("ABFRAGE"), [&](QDialog& d) {
                auto& a = static_cast<Abfrage&>(d);
                os->inputAnswers.append(label);
                if (answer)
                    os->questionAnswers.append(*answer);
                a.SSCommand1->click();
                if (a.isVisible())
                    a.SSCommand2->click();
            });
            trigger(window.get(), "saisonende");
        };
        const QByteArray eternal = WorkDir::read(QStringLiteral("ligaewig.dat"));
        seasonEnd(QStringLiteral("1995/96 1. Bundesliga"), std::nullopt);
        QCOMPARE(os->inputPresets.last(), QStringLiteral("1995/96 1. Bundesliga"));
        const QByteArray once = WorkDir::read(QStringLiteral("ligaewig.dat"));
        QVERIFY(once != eternal);
        LeagueData back;
        ResultsFile results;
        QVERIFY(ReadArchiveEntry({"x", "archiv/1995-96-1-bundesliga.dat"}, back, results));
        QCOMPARE(back.clubs[0], mine.clubs[0]);
        // The same label again: "Nein" stores nothing.
        seasonEnd(QStringLiteral("1995/96 1. Bundesliga"), false);
        QCOMPARE(os->questions.size(), 1);
        QCOMPARE(WorkDir::read(QStringLiteral("ligaewig.dat")), once);
        // Cancel in the input box: stored as always, not archived.
        const auto files = archiveFiles();
        seasonEnd(QString(), std::nullopt);
        QVERIFY(WorkDir::read(QStringLiteral("ligaewig.dat")) != once);
        QVERIFY(archiveFiles() == files);
    }
};

QTEST_MAIN(ArchiveTest)
#include "gui_archive.moc"
