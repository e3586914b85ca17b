// A whole season through the matchday dialogue: the 306 results of the
// 1. Bundesliga 1994/95, one matchday per opening, saved each time, must
// give that season's final table, figures and ranking.
#include "core/results_file.h"
#include "entry/spieltag.h"
#include "entry_helpers.h"
#include "gui_helpers.h"
#include "platform/text_qt.h"
#include "scripted_platform.h"

#include <QMap>
#include <algorithm>

namespace {

// Filled by position from the CSV columns, so the order of the fields must stay that of the file:
// the away club comes last, after both goal counts.
struct Match {
    int matchday;
    QString home;
    int homeGoals;
    int awayGoals;
    QString away;
};

// The rows stay in the order of the file, which is the final ranking: row 0 is the champion. The
// first CSV column is passed over when they are filled.
struct TableRow {
    QString club;
    int won, drawn, lost, goalsFor, goalsAgainst;
};

// A plain split at commas with no quoting, so no field may contain one. Empty lines are dropped,
// and trimming takes off a carriage return at the end of a line.
QList<QStringList> readCsv(const QString& name) {
    QFile f(QStringLiteral(TABULIGA_FIXTURES "/") + name);
    // qFatal ends the whole program, since no check means anything without the fixture.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("fixture %s missing", qPrintable(name));
    QList<QStringList> rows;
    const QStringList lines =
        QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) // header first
        rows.append(lines[i].trimmed().split(QLatin1Char(',')));
    return rows;
}

} // namespace

// There is no init here: the one test opens the world itself, because the league file has to be
// written between opening the world and opening the window. The 34 openings build on each other
// through the saved files.
class SeasonTest : public QObject, private MainWindowFixture<> {
    Q_OBJECT

private slots:
    void initTestCase() { InitTabuligaResources(); }
    void cleanup() { tearDownWorld(); }

    void season1994_95ThroughTheMatchdayDialogue() {
        QList<Match> matches;
        for (const QStringList& r : readCsv(QStringLiteral("matches_1994-95.csv")))
            matches.append({r[0].toInt(), r[1], r[2].toInt(), r[3].toInt(), r[4]});
        QList<TableRow> table;
        for (const QStringList& r : readCsv(QStringLiteral("table_1994-95.csv")))
            table.append(
                {r[1], r[2].toInt(), r[3].toInt(), r[4].toInt(), r[5].toInt(), r[6].toInt()});
        // 18 clubs with 17 opponents each, home and away, make 18 * 17 = 306 matches, or 34
        // matchdays of 9. A shortened fixture fails here and not deep in the season.
        QCOMPARE(matches.size(), 306);
        QCOMPARE(table.size(), 18);

        // The league in alphabetical order, so that ranking has work to do.
        QStringList names;
        for (const TableRow& row : table)
            names.append(row.club);
        // From here on a club's index in names does three jobs: its slot in the league file, its
        // entry in both club boxes of the dialogue and its place in the saved league.
        names.sort();
        std::vector<ClubRecord> empty;
        for (const QString& n : names)
            empty.push_back(clubWith(n.toStdString(), 0, 0, 0, 0, 0));

        openWorld();
        WorkDir::write(QStringLiteral("ligaeins.dat"), leagueFileBytes("1. Bundesliga", empty));
        openMainWindow(false);

        int entered = 0;
        for (int matchday = 1; matchday <= 34; ++matchday) {
            QList<Match> today;
            // Keeps the order of the CSV within a matchday; the check of the results file relies
            // on it.
            std::copy_if(matches.begin(), matches.end(), std::back_inserter(today),
                         [&](const Match& m) { return m.matchday == matchday; });
            os->expectDialog(QStringLiteral("SPIELTAG"), [&](QDialog& d) {
                // The cast is unchecked and rests on the name SPIELTAG given above.
                auto& s = static_cast<Spieltag&>(d);
                // The matchday kept is one more than the last one saved.
                QCOMPARE(s.spieltag->currentText(), QStringLiteral("Spieltag %1").arg(matchday));
                for (const Match& m : today) {
                    choose(s.heimmannschaft, static_cast<int>(names.indexOf(m.home)));
                    choose(s.gastmannschaft, static_cast<int>(names.indexOf(m.away)));
                    choose(s.toreheim, m.homeGoals);
                    choose(s.toregast, m.awayGoals);
                    // Also catches a club spelt differently in the two fixtures: indexOf would
                    // give -1 and the box would not show the name.
                    QCOMPARE(s.heimmannschaft->currentText(), m.home);
                    QCOMPARE(s.gastmannschaft->currentText(), m.away);
                    s.SSCommand1->click();
                    // The booking must be finished when the click returns, before the next pairing
                    // is chosen.
                    QVERIFY(!s.bookingFlag());
                    ++entered;
                }
                s.SSCommand3->click();
                QVERIFY(!s.isVisible());
            });
            trigger(window.get(), "erste");
            QVERIFY2(os->faults.isEmpty(), qPrintable(os->faults.join(QLatin1Char('\n'))));
            // value(0) gives an empty message when there is none, where an index would be out of
            // range.
            QVERIFY2(os->messages.isEmpty(), qPrintable(os->messages.value(0).text));
            QCOMPARE(StatusText(), ReadyText);
            // The pairing list holds this matchday only.
            QCOMPARE(WorkDir::read(QStringLiteral("ligaeins.par")).count("\r\n"), today.size());
        }
        // A failed check inside the handler leaves only the handler, so the count confirms that it
        // got through every match.
        QCOMPARE(entered, 306);

        // The saved league, in its slot order, against the season's table.
        LeagueData saved;
        QVERIFY(ReadLeagueFile("ligaeins.dat", saved));
        // QCOMPARE wants the same type on both sides, hence the explicit 16 bit value.
        QCOMPARE(saved.count, std::int16_t(18));
        QCOMPARE(saved.title, std::string("1. Bundesliga"));
        for (const TableRow& row : table) {
            // Looked up by alphabetical slot, not by rank: the file must keep the order it was
            // first written in, however the table is sorted.
            const ClubRecord& c = saved.clubs[static_cast<std::size_t>(names.indexOf(row.club))];
            QCOMPARE(qs(c.Name), row.club);
            QCOMPARE(
                c, clubWith(c.Name, row.won, row.drawn, row.lost, row.goalsFor, row.goalsAgainst));
        }

        // The results file keeps the 306 results with their matchdays, and
        // replays to the saved league.
        ResultsFile kept;
        QVERIFY(ReadResultsFile("ligaeins.erg", kept));
        // The pointers lead into kept.records, so kept must stay alive and unchanged while games
        // is in use.
        std::vector<const ResultsRecord*> games;
        for (std::size_t i = CurrentPartStart(kept); i < kept.records.size(); ++i)
            if (kept.records[i].kind == RecordKind::Match)
                games.push_back(&kept.records[i]);
        QCOMPARE(games.size(), std::size_t(306));
        // In the order they were booked: matchday by matchday.
        QList<Match> booked = matches;
        // A stable sort leaves matches of the same matchday in CSV order, which is the order they
        // were entered in. An unstable one could swap them and fail the comparison below.
        std::stable_sort(booked.begin(), booked.end(),
                         [](const Match& a, const Match& b) { return a.matchday < b.matchday; });
        for (qsizetype i = 0; i < booked.size(); ++i) {
            const Match& m = booked[i];
            const ResultsRecord& r = *games[static_cast<std::size_t>(i)];
            QCOMPARE(int{r.matchday}, m.matchday);
            // The records hold club numbers, which are looked up in the names of the results file
            // itself.
            QCOMPARE(qs(kept.names[static_cast<std::size_t>(r.home)]), m.home);
            QCOMPARE(qs(kept.names[static_cast<std::size_t>(r.away)]), m.away);
            QCOMPARE(int{r.homeGoals}, m.homeGoals);
            QCOMPARE(int{r.awayGoals}, m.awayGoals);
        }
        ResultsCheck check;
        QVERIFY(CheckResults("ligaeins.dat", check));
        QVERIFY2(check.state == ResultsState::Agrees, check.difference.c_str());

        // The table shown ranks the clubs as the season ended.
        trigger(window.get(), "erste2");
        const QStringList lines = canvasLines(window->child());
        QCOMPARE(lines.size(), 19);
        for (int rank = 0; rank < 18; ++rank) {
            const QString& club = table[rank].club;
            QVERIFY2(lines[rank + 1].contains(QLatin1Char('|') + club + QLatin1Char('|')),
                     qPrintable(lines[rank + 1] + QStringLiteral(" / ") + club));
            // The clubs in memory are in ranked order by now, unlike those in the saved file.
            QCOMPARE(qs(Clubs[rank].Name), club);
        }
        // Two points a win: 49 and 19 add up to 68, twice the 34 matches played.
        QCOMPARE(Clubs[0].PlusPoints, std::int16_t(49));
        QCOMPARE(Clubs[0].MinusPoints, std::int16_t(19));
        // A handler that never ran would have checked nothing, so none may be left over.
        QVERIFY(os->allDialogsSeen());
    }
};

QTEST_MAIN(SeasonTest)
#include "gui_entry_season.moc"
