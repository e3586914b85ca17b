// How long the user waits: from a command to the first complete paint of the
// dialogue or table it opens, from process start to the ready main window,
// and the peak memory of the idle program beside a minimal Qt program.
//
//   latency                 every figure, on the platform Qt is given
//                           (QT_QPA_PLATFORM=offscreen, or xcb under Xvfb)
//   latency --runs N        processes per figure (default 5)
//   latency --repeats N     openings after the first in each process (default 5)
//   latency --only NAME     one figure (a dialogue name, a table, "start" or "memory")
//   latency --list          the names of the figures
//
// Each figure runs in fresh processes: the first opening ("cold") pays what a
// first use in a session pays, the openings after it are "warm". A command
// starts the clock (the menu item or button as the user would use it); a
// stand-in platform shows each dialogue it is asked to run, waits until every
// visible widget of it has been painted and the paint pass is over, stops the
// clock and closes it. "built" is the part before the dialogue is handed over
// to be shown (construction, loading its file), "passes" the paint passes it
// took. The start is timed from the parent's fork to the end of the main
// window's first complete paint; the memory is VmHWM after the program (the
// real binary) and the minimal one have sat idle.
#include "core/archive.h"
#include "core/league_store.h"
#include "core/result_entry.h"
#include "core/results_file.h"
#include "core/schedule.h"
#include "platform/platform.h"
#include "shell/child.h"
#include "shell/eingang.h"
#include "shell/mdiform1.h"
#include "shell/resources.h"
#include "tests/league_builder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPixmapCache>
#include <QScreen>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// --- Watching paints -------------------------------------------------------

// Records which widgets of one window received a paint event. A paint pass
// of a window paints every dirty widget in one go, so a pass is over when
// the event loop gets control back.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    QWidget* window() const { return m_window; }
    bool takeNewPaints() { return std::exchange(m_newPaints, false); }
    bool painted(QWidget* w) const { return m_painted.contains(w); }

    // Every widget of the window that shows on the screen has been painted.
    bool complete() const {
        if (!m_painted.contains(m_window))
            return false;
        const QList<QWidget*> widgets = m_window->findChildren<QWidget*>();
        return std::all_of(widgets.begin(), widgets.end(), [this](QWidget* w) {
            return w->window() != m_window || !w->isVisible() || w->visibleRegion().isEmpty() ||
                   m_painted.contains(w);
        });
    }

    QStringList unpainted() const {
        QStringList out;
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (w->window() == m_window && w->isVisible() && !w->visibleRegion().isEmpty() &&
                !m_painted.contains(w))
                out << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') +
                           w->objectName();
        return out;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->window() == m_window) {
                m_painted.insert(w);
                m_newPaints = true;
            }
        }
        return false;
    }

private:
    QWidget* m_window;
    QSet<QWidget*> m_painted;
    bool m_newPaints = false;
};

struct Paint {
    Clock::time_point first;    // end of the first paint pass
    Clock::time_point complete; // end of the pass after which everything was painted
    int passes = 0;
    QStringList unpainted; // only when it never completed
};

// Runs the event loop until `watch` has seen a complete paint (or, with
// `required`, until that widget was painted); gives up after five seconds.
Paint waitForPaint(PaintWatch& watch, QWidget* required = nullptr) {
    Paint p;
    const auto start = Clock::now();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const auto now = Clock::now();
        if (watch.takeNewPaints()) {
            if (p.passes++ == 0)
                p.first = now;
            if (required ? watch.painted(required) : watch.complete()) {
                p.complete = now;
                return p;
            }
        }
        if (now - start > std::chrono::seconds(5)) {
            p.complete = now;
            p.unpainted = watch.unpainted();
            if (p.passes == 0)
                p.first = now;
            return p;
        }
    }
}

// --- The stand-in platform -------------------------------------------------

struct Sample {
    double built = 0;    // command until the dialogue is handed over to be shown
    double first = 0;    // command until the end of its first paint pass
    double complete = 0; // command until its first complete paint
    int passes = 0;
    QStringList unpainted;
};

// Shows every modal dialogue, waits for its first complete paint, records
// the time for the dialogue being measured, then hands it to the step the
// measurement gives for it (default: closed as with Escape).
class LatencyPlatform final : public Platform {
public:
    LatencyPlatform() { m_previous = setPlatform(this); }
    ~LatencyPlatform() override { setPlatform(m_previous); }

    void begin(const QString& target) {
        m_target = target;
        m_sample.reset();
        m_steps.clear();
        answers.clear();
        said.clear();
        restartClock();
    }
    void restartClock() { m_clock = Clock::now(); }
    Clock::time_point clock() const { return m_clock; }
    void step(const QString& dialog, std::function<void(QDialog&)> action) {
        m_steps[dialog] = std::move(action);
    }
    const std::optional<Sample>& sample() const { return m_sample; }
    void setSample(const Sample& s) { m_sample = s; }

    QStringList answers;          // input boxes, in order
    bool clockFromAnswer = false; // the measured dialogue opens after input boxes

    // A message or question on the way means the command did not take its
    // usual path; it is printed beside the figure.
    QStringList said;
    void message(const QString& text, const QString&, Icon) override { said << text; }
    bool question(const QString& text, const QString&) override {
        said << text;
        return false;
    }
    int choice(const QString& text, const QString&, const QStringList& buttons) override {
        said << text;
        return static_cast<int>(buttons.size()) - 1;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&,
                                 std::optional<QPoint>) override {
        if (clockFromAnswer)
            restartClock();
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    }
    void beep() override {}
    void setHourglass(bool) override {}
    QString dateText() override { return QStringLiteral("12.5.1996"); }
    QRect screenGeometry() override { return QGuiApplication::primaryScreen()->geometry(); }

    int runDialog(QDialog& dialog) override {
        const auto handedOver = Clock::now();
        const QString name = dialog.objectName();
        dialog.setResult(0);
        PrepareDialog(dialog);
        dialog.setWindowModality(Qt::ApplicationModal);
        {
            PaintWatch watch(&dialog);
            dialog.show();
            const Paint p = waitForPaint(watch);
            // "FIEBER-3080" measures FIEBER on the larger league.
            const bool target = name == m_target || m_target.startsWith(name + QLatin1Char('-'));
            if (target && !m_sample)
                m_sample = Sample{msBetween(m_clock, handedOver), msBetween(m_clock, p.first),
                                  msBetween(m_clock, p.complete), p.passes, p.unpainted};
        }
        if (auto s = m_steps.find(name); s != m_steps.end())
            s->second(dialog);
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    }

private:
    Platform* m_previous = nullptr;
    QString m_target;
    Clock::time_point m_clock;
    std::optional<Sample> m_sample;
    std::map<QString, std::function<void(QDialog&)>> m_steps;
};

// --- The measurements ------------------------------------------------------

QByteArray leagueOf(const std::string& title, int count) {
    std::vector<ClubRecord> clubs;
    for (int i = 0; i < count; ++i)
        clubs.push_back(clubWith("Verein Mönchengladbach " + std::to_string(i + 1),
                                 3 + (i * 7) % 19, (i * 5) % 9, 2 + (i * 3) % 13,
                                 30 + (i * 11) % 40, 25 + (i * 13) % 35));
    return QByteArray::fromStdString(leagueFile(title, clubs));
}

void writeFile(const char* name, const QByteArray& bytes) {
    std::ofstream(name, std::ios::binary | std::ios::trunc).write(bytes.constData(), bytes.size());
}

void trigger(MdiForm1& main, const char* action) {
    if (auto* a = main.findChild<QAction*>(QString::fromLatin1(action)))
        a->trigger();
    else
        std::fprintf(stderr, "no action %s\n", action);
}

void click(QObject& root, const char* button) {
    if (auto* b = root.findChild<QAbstractButton*>(QString::fromLatin1(button)))
        b->click();
    else
        std::fprintf(stderr, "no button %s in %s\n", button, qPrintable(root.objectName()));
}

struct Measure {
    const char* name;
    const char* what; // how it is opened, for the table
    // Sets up files and steps, then runs the user's command.
    std::function<void(MdiForm1&, LatencyPlatform&)> run;
    bool table = false; // measured on the table window, not on a dialogue
};

// The league files as at the start. The results file goes too: one left by
// a row with a whole season would not match the fresh league, and SPIELTAG
// would open with the question about it instead.
void standardFiles() {
    writeFile("ligaeins.dat", leagueOf("1. Bundesliga", 18));
    std::filesystem::remove(ResultsFileName("ligaeins.dat"));
    std::filesystem::remove("ligazwei.dat");
    std::filesystem::remove("ligaeins.spl");
}

// The 34 matchdays of the 18 clubs of ligaeins.dat, with dates.
void scheduleFile() {
    std::vector<std::string> names;
    for (int i = 1; i <= 18; ++i)
        names.push_back("Verein M\xC3\xB6nchengladbach " + std::to_string(i));
    Schedule s = GenerateSchedule(names);
    SpreadDatesWeekly(s, 12, 8, 1995);
    if (const Status st = WriteScheduleFile("ligaeins.spl", s); !st)
        std::fprintf(stderr, "%s\n", st.message.c_str());
}

// ligaeins.dat and its results file: a whole double round robin of `count`
// clubs (18: 306 results; 56: 3,080 results).
void resultsLeague(int count) {
    std::vector<std::string> names;
    LeagueData league;
    league.title = "1. Bundesliga";
    for (int i = 1; i <= count; ++i) {
        names.push_back("Verein M\xC3\xB6nchengladbach " + std::to_string(i));
        league.clubs[static_cast<std::size_t>(league.count++)].Name = names.back();
    }
    ResultsFile results;
    StartPart(results, league, 19950801);
    const Schedule s = GenerateSchedule(names);
    int n = 0;
    for (std::size_t d = 0; d < s.days.size(); ++d)
        for (const Pairing& p : s.days[d].pairings) {
            const int hg = (n * 7) % 5, ag = (n * 3) % 4;
            ++n;
            AddMatch(results, static_cast<int>(d) + 1, 0, names[static_cast<std::size_t>(p.home)],
                     names[static_cast<std::size_t>(p.away)], hg, ag);
            (void)BookResult(league.clubs[static_cast<std::size_t>(p.home)],
                             league.clubs[static_cast<std::size_t>(p.away)], hg, ag);
        }
    if (const Status st =
            SaveLeagueAndResults("ligaeins.dat", results, league.count, league.title, league.clubs);
        !st)
        std::fprintf(stderr, "%s\n", st.message.c_str());
}

// ANSICHT opened on a league of `count` clubs; `row` chosen and shown from the click.
void showView(MdiForm1& m, LatencyPlatform& os, int count, int row) {
    resultsLeague(count);
    os.step(QStringLiteral("ANSICHT"), [&os, row](QDialog& d) {
        d.findChild<QListWidget*>(QStringLiteral("Liste1"))->setCurrentRow(row);
        os.restartClock();
        click(d, "SSCommand1");
    });
    trigger(m, "erste6");
}

// ERGEBNIS opened on a league of `count` clubs; from choosing matchday 1
// (it opens on the last) to the new list painted.
void chooseResultsMatchday(MdiForm1& m, LatencyPlatform& os, int count) {
    resultsLeague(count);
    os.step(QStringLiteral("ERGEBNIS"), [&os](QDialog& d) {
        auto* days = d.findChild<QComboBox*>(QStringLiteral("spieltag"));
        QWidget* list = d.findChild<QTreeWidget*>(QStringLiteral("ergebnisliste"))->viewport();
        PaintWatch watch(&d);
        os.restartClock();
        days->setCurrentIndex(0);
        emit days->activated(0);
        const Paint p = waitForPaint(watch, list);
        os.setSample(Sample{msBetween(os.clock(), p.first), msBetween(os.clock(), p.first),
                            msBetween(os.clock(), p.complete), p.passes, p.unpainted});
    });
    trigger(m, "erste4");
}

// A data folder "saisons<N>" beside the working directory's files whose
// archive holds `seasons` entries: the delivered ones and copies of them
// under other labels, each an entry the program reads as archived. Made once
// per scratch folder; returns its path, or empty (said on stderr).
std::string manySeasons(int seasons) {
    namespace fs = std::filesystem;
    static const fs::path top = fs::current_path();
    const fs::path dir = top / ("saisons" + std::to_string(seasons));
    const fs::path done = dir / "archiv" / "vollstaendig.txt";
    if (fs::exists(done))
        return dir.string();
    std::error_code ec;
    fs::create_directories(dir, ec);
    fs::copy(top / "archiv", dir / "archiv",
             fs::copy_options::overwrite_existing | fs::copy_options::recursive, ec);
    // Listed as the program lists it, from the data folder.
    fs::current_path(top);
    std::vector<ArchiveEntry> delivered;
    if (const Status s = ListArchive(ArchiveFolder, delivered); !s || ec || delivered.empty()) {
        std::fprintf(stderr, "%s %s\n", s.message.c_str(), ec.message().c_str());
        return {};
    }
    const auto write = [](const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    };
    for (int i = 0; i < seasons - static_cast<int>(delivered.size()); ++i) {
        const ArchiveEntry& e = delivered[static_cast<std::size_t>(i) % delivered.size()];
        ArchivedSeason season;
        const std::string label =
            e.label + ", Wiederholung " + std::to_string(i / delivered.size() + 1);
        if (const Status s = BuildArchivedSeason(e.leagueFile, label, season); !s) {
            std::fprintf(stderr, "%s\n", s.message.c_str());
            return {};
        }
        write(dir / ArchiveLeagueFile(label), season.leagueBytes);
        write(dir / ArchiveResultsFile(label), season.resultsBytes);
    }
    write(done, "");
    return dir.string();
}

// The working directory moved to the folder of manySeasons.
void useManySeasons(int seasons) {
    const std::string dir = manySeasons(seasons);
    // No figure rather than one of the wrong archive.
    if (dir.empty())
        std::exit(3);
    std::filesystem::current_path(dir);
}

// ARCHIV opened and season `label` opened in ANSICHT; there view `viewRow`
// is shown from the click (-1: ANSICHT itself is measured, from the click in
// ARCHIV).
void archivedSeason(MdiForm1& m, LatencyPlatform& os, const char* label, int viewRow) {
    os.step(QStringLiteral("ARCHIV"), [&os, label, viewRow](QDialog& d) {
        auto* list = d.findChild<QListWidget*>(QStringLiteral("Liste1"));
        const auto items = list->findItems(QString::fromUtf8(label), Qt::MatchExactly);
        if (!items.isEmpty())
            list->setCurrentItem(items.first());
        if (viewRow < 0)
            os.restartClock();
        click(d, "SSCommand1");
    });
    if (viewRow >= 0)
        os.step(QStringLiteral("ANSICHT"), [&os, viewRow](QDialog& d) {
            d.findChild<QListWidget*>(QStringLiteral("Liste1"))->setCurrentRow(viewRow);
            os.restartClock();
            click(d, "SSCommand1");
        });
    trigger(m, "archiv");
}

// ERGEBNIS on a league of 18 clubs with a point deduction; from the click on
// "Punktabzüge" to the list of deductions painted.
void showDeductions(MdiForm1& m, LatencyPlatform& os) {
    resultsLeague(18);
    {
        ResultsCheck check;
        if (CheckResults("ligaeins.dat", check)) {
            ClubTable clubs = check.league.clubs;
            if (BookDeduction(check.results, {clubs[0].Name, 2, 0, "Lizenzverstoß"}, clubs,
                              check.league.count))
                (void)SaveLeagueAndResults("ligaeins.dat", check.results, check.league.count,
                                           check.league.title, clubs);
        }
    }
    os.step(QStringLiteral("ERGEBNIS"), [&os](QDialog& d) {
        QWidget* list = d.findChild<QTreeWidget*>(QStringLiteral("ergebnisliste"))->viewport();
        PaintWatch watch(&d);
        os.restartClock();
        click(d, "abzuege");
        const Paint p = waitForPaint(watch, list);
        os.setSample(Sample{msBetween(os.clock(), p.first), msBetween(os.clock(), p.first),
                            msBetween(os.clock(), p.complete), p.passes, p.unpainted});
    });
    trigger(m, "erste4");
}

const std::vector<Measure>& measures() {
    static const std::vector<Measure> list = {
        {"LIGAMENU", "button Spieltag",
         [](MdiForm1& m, LatencyPlatform&) { click(m, "SSCommand1"); }},
        {"MESSAGE1", "Tabelle Zeigen > 2. Bundesliga, not created",
         [](MdiForm1& m, LatencyPlatform&) { trigger(m, "zweite2"); }},
        {"SPIELTAG", "Spieltag > 1. Bundesliga (18 clubs)",
         [](MdiForm1& m, LatencyPlatform&) { trigger(m, "erste"); }},
        {"SPIELTAG-Spielplan", "Spieltag > 1. Bundesliga with its fixture list (preset matchday 1)",
         [](MdiForm1& m, LatencyPlatform& os) {
             scheduleFile();
             os.restartClock();
             trigger(m, "erste");
         }},
        {"SPIELTAG-Spieltag",
         "SPIELTAG with its fixture list, from choosing matchday 34 to the "
         "preset painted",
         [](MdiForm1& m, LatencyPlatform& os) {
             scheduleFile();
             os.step(QStringLiteral("SPIELTAG"), [&os](QDialog& d) {
                 auto* days = d.findChild<QComboBox*>(QStringLiteral("spieltag"));
                 // The line under the heading always changes; a club list only
                 // when the club does.
                 QWidget* line = d.findChild<QLabel*>(QStringLiteral("spielplan"));
                 PaintWatch watch(&d);
                 os.restartClock();
                 days->setCurrentIndex(33);
                 emit days->activated(33);
                 const Paint p = waitForPaint(watch, line);
                 os.setSample(Sample{msBetween(os.clock(), p.first), msBetween(os.clock(), p.first),
                                     msBetween(os.clock(), p.complete), p.passes, p.unpainted});
             });
             trigger(m, "erste");
         }},
        {"SEINST", "Saisoneinstieg > 1. Bundesliga",
         [](MdiForm1& m, LatencyPlatform&) { trigger(m, "erste1"); }},
        {"ANZAHL", "Liga erstellen > 2. Bundesliga",
         [](MdiForm1& m, LatencyPlatform&) { trigger(m, "zweiteliga"); }},
        {"ERST2LIG", "after ANZAHL 18 and the 18 name questions, from the last answer",
         [](MdiForm1& m, LatencyPlatform& os) {
             os.step(QStringLiteral("ANZAHL"), [](QDialog& d) {
                 d.findChild<QComboBox*>(QStringLiteral("Kombi1"))->setCurrentIndex(18);
                 click(d, "SSCommand1");
             });
             for (int i = 1; i <= 18; ++i)
                 os.answers << QStringLiteral("Verein %1").arg(i);
             os.clockFromAnswer = true;
             trigger(m, "zweiteliga");
             os.clockFromAnswer = false;
         }},
        {"LIG1ERST", "Liga erstellen > 1. Bundesliga",
         [](MdiForm1& m, LatencyPlatform&) { trigger(m, "ersteliga"); }},
        {"ANLIGEN", "Spieltag > Andere Ligen",
         [](MdiForm1& m, LatencyPlatform&) { trigger(m, "andere"); }},
        {"EWMENUE", "button Ewige Tabelle",
         [](MdiForm1& m, LatencyPlatform&) { click(m, "SSCommand3"); }},
        {"EWIGEIN", "Ewige Tabelle > Berichtigen",
         [](MdiForm1& m, LatencyPlatform&) { trigger(m, "berichtigen"); }},
        {"SAISONAB", "Ewige Tabelle > Saisonende",
         [](MdiForm1& m, LatencyPlatform&) { trigger(m, "saisonende"); }},
        {"ABFRAGE", "SAISONAB > Saisonabschluss, from the click",
         [](MdiForm1& m, LatencyPlatform& os) {
             os.step(QStringLiteral("SAISONAB"), [&os](QDialog& d) {
                 os.restartClock();
                 click(d, "SSCommand4");
             });
             trigger(m, "saisonende");
         }},
        {"STATIST", "Statistik", [](MdiForm1& m, LatencyPlatform&) { trigger(m, "statistik"); }},
        {"BEDIENUN", "Hilfe", [](MdiForm1& m, LatencyPlatform&) { trigger(m, "hilfe"); }},
        {"INFO", "Infos", [](MdiForm1& m, LatencyPlatform&) { trigger(m, "Info"); }},
        {"DRUCKER", "Drucken > 1. Bundesliga",
         [](MdiForm1& m, LatencyPlatform&) { trigger(m, "erste3"); }},
        {"DRUCKER1", "Ewige Tabelle > Drucken",
         [](MdiForm1& m, LatencyPlatform&) { trigger(m, "drucken2"); }},
        {"DRUCKER2", "BEDIENUN > Anleitung drucken, from the click",
         [](MdiForm1& m, LatencyPlatform& os) {
             os.step(QStringLiteral("BEDIENUN"), [&os](QDialog& d) {
                 os.restartClock();
                 click(d, "SSCommand1");
             });
             trigger(m, "hilfe");
         }},
        {"SPIELPLAN", "Spielplan > 1. Bundesliga (18 clubs, 34 matchdays read)",
         [](MdiForm1& m, LatencyPlatform& os) {
             scheduleFile();
             // Writing the file (with its fsync) is not the user's wait.
             os.restartClock();
             trigger(m, "erste5");
         }},
        {"SPIELPLAN-Spieltag", "SPIELPLAN, from choosing matchday 34 to its list painted",
         [](MdiForm1& m, LatencyPlatform& os) {
             scheduleFile();
             os.step(QStringLiteral("SPIELPLAN"), [&os](QDialog& d) {
                 auto* days = d.findChild<QComboBox*>(QStringLiteral("Kombi1"));
                 QWidget* list = d.findChild<QListWidget*>(QStringLiteral("Liste1"))->viewport();
                 PaintWatch watch(&d);
                 os.restartClock();
                 days->setCurrentIndex(33);
                 const Paint p = waitForPaint(watch, list);
                 os.setSample(Sample{msBetween(os.clock(), p.first), msBetween(os.clock(), p.first),
                                     msBetween(os.clock(), p.complete), p.passes, p.unpainted});
             });
             trigger(m, "erste5");
         }},
        {"ShowSchedule", "SPIELPLAN > Spieltage anzeigen (34 matchdays, 376 lines)",
         [](MdiForm1& m, LatencyPlatform& os) {
             scheduleFile();
             os.step(QStringLiteral("SPIELPLAN"), [&os](QDialog& d) {
                 os.restartClock();
                 click(d, "SSCommand6");
             });
             trigger(m, "erste5");
         },
         true},
        {"ShowScheduleClub", "SPIELPLAN > Verein anzeigen (one club's 34 games)",
         [](MdiForm1& m, LatencyPlatform& os) {
             scheduleFile();
             os.step(QStringLiteral("SPIELPLAN"), [&os](QDialog& d) {
                 auto* clubs = d.findChild<QComboBox*>(QStringLiteral("Kombi2"));
                 clubs->setCurrentIndex(clubs->count() - 1);
                 os.restartClock();
                 click(d, "SSCommand7");
             });
             trigger(m, "erste5");
         },
         true},
        {"ANSICHT", "Ansichten > 1. Bundesliga (306 results read and checked)",
         [](MdiForm1& m, LatencyPlatform& os) {
             resultsLeague(18);
             os.restartClock();
             trigger(m, "erste6");
         }},
        {"ANSICHT-3080", "Ansichten > 1. Bundesliga (56 clubs, 3,080 results)",
         [](MdiForm1& m, LatencyPlatform& os) {
             resultsLeague(56);
             os.restartClock();
             trigger(m, "erste6");
         }},
        {"FIEBER", "ANSICHT > Fieberkurve, from the click (306 results)",
         [](MdiForm1& m, LatencyPlatform& os) { showView(m, os, 18, 7); }},
        {"FIEBER-3080", "ANSICHT > Fieberkurve, from the click (3,080 results)",
         [](MdiForm1& m, LatencyPlatform& os) { showView(m, os, 56, 7); }},
        {"ShowHomeTable", "ANSICHT > Heimtabelle, from the click (306 results, writes a file)",
         [](MdiForm1& m, LatencyPlatform& os) { showView(m, os, 18, 1); }, true},
        {"ShowHome-3080", "ANSICHT > Heimtabelle, from the click (3,080 results)",
         [](MdiForm1& m, LatencyPlatform& os) { showView(m, os, 56, 1); }, true},
        {"ShowCrosstable", "ANSICHT > Kreuztabelle, from the click (306 results)",
         [](MdiForm1& m, LatencyPlatform& os) { showView(m, os, 18, 6); }, true},
        {"ShowCross-3080", "ANSICHT > Kreuztabelle, from the click (56 clubs, 3,080 results)",
         [](MdiForm1& m, LatencyPlatform& os) { showView(m, os, 56, 6); }, true},
        {"ARCHIV", "Ansichten > Saisonarchiv (32 seasons listed, clubs gathered)",
         [](MdiForm1& m, LatencyPlatform&) { trigger(m, "archiv"); }},
        {"ARCHIV-200", "Ansichten > Saisonarchiv (200 seasons listed, clubs gathered)",
         [](MdiForm1& m, LatencyPlatform& os) {
             useManySeasons(200);
             os.restartClock();
             trigger(m, "archiv");
         }},
        {"ANSICHT-archive", "ARCHIV > Ansichten, 1977/78, from the click (306 results checked)",
         [](MdiForm1& m, LatencyPlatform& os) {
             archivedSeason(m, os, "1977/78 1. Bundesliga", -1);
         }},
        {"FIEBER-archive", "ARCHIV > Ansichten > Fieberkurve of 1977/78, from the click",
         [](MdiForm1& m, LatencyPlatform& os) {
             archivedSeason(m, os, "1977/78 1. Bundesliga", 7);
         }},
        {"ShowCross-archive", "ARCHIV > Ansichten > Kreuztabelle of 1977/78, from the click",
         [](MdiForm1& m, LatencyPlatform& os) {
             archivedSeason(m, os, "1977/78 1. Bundesliga", 6);
         },
         true},
        {"ArchiveClub", "ARCHIV > Verein über die Saisons, from the click (32 seasons)",
         [](MdiForm1& m, LatencyPlatform& os) {
             os.step(QStringLiteral("ARCHIV"), [&os](QDialog& d) {
                 os.restartClock();
                 click(d, "SSCommand2");
             });
             trigger(m, "archiv");
         },
         true},
        {"NEUSAISON", "Ansichten > Nächste Saison > 1. Bundesliga, from the chooser's click",
         [](MdiForm1& m, LatencyPlatform& os) {
             resultsLeague(18);
             os.step(QStringLiteral("LIGAMENU"), [&os](QDialog& d) {
                 os.restartClock();
                 click(d, "SSCommand1");
             });
             trigger(m, "naechstesaison");
         }},
        {"ERGEBNIS", "Ergebnisse > 1. Bundesliga (306 results read and checked)",
         [](MdiForm1& m, LatencyPlatform& os) {
             resultsLeague(18);
             os.restartClock();
             trigger(m, "erste4");
         }},
        {"ERGEBNIS-3080", "Ergebnisse > 1. Bundesliga (56 clubs, 3,080 results)",
         [](MdiForm1& m, LatencyPlatform& os) {
             resultsLeague(56);
             os.restartClock();
             trigger(m, "erste4");
         }},
        {"ERGEBNIS-Tag", "ERGEBNIS, from choosing matchday 1 to its list painted (306)",
         [](MdiForm1& m, LatencyPlatform& os) { chooseResultsMatchday(m, os, 18); }},
        {"ERGEBNIS-Tag-3080", "ERGEBNIS, from choosing matchday 1 to its list painted (3,080)",
         [](MdiForm1& m, LatencyPlatform& os) { chooseResultsMatchday(m, os, 56); }},
        {"ERGEBNIS-Abzug", "ERGEBNIS, from the click on Punktabzüge to its list painted",
         [](MdiForm1& m, LatencyPlatform& os) { showDeductions(m, os); }},
        {"ShowLeagueTable", "Tabelle Zeigen > 1. Bundesliga (18 clubs, writes ligaeins.txt)",
         [](MdiForm1& m, LatencyPlatform&) { trigger(m, "erste2"); }, true},
        {"ShowEternalTable", "Ewige Tabelle > Anzeigen (44 clubs, writes ligaewig.txt)",
         [](MdiForm1& m, LatencyPlatform&) { trigger(m, "anzeigen"); }, true},
    };
    return list;
}

const Measure* findMeasure(const std::string& name) {
    for (const Measure& m : measures())
        if (name == m.name)
            return &m;
    return nullptr;
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void printSample(const char* name, int run, const Sample& s, const QStringList& said) {
    std::printf("R %s %d %.3f %.3f %.3f %d", name, run, s.built, s.first, s.complete, s.passes);
    for (const QString& w : s.unpainted)
        std::printf(" unpainted=%s", qPrintable(w));
    for (const QString& text : said)
        std::printf(" said=\"%s\"", qPrintable(text.simplified()));
    std::printf("\n");
}

// One process: the main window as the start leaves it, then the command of
// one measurement, 1 + repeats times.
int childMeasure(int argc, char** argv, const Measure& measure, int repeats) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabuliga"));
    QApplication::setOrganizationName(QStringLiteral("Velmor-Software"));
    InitTabuligaResources();
    LatencyPlatform os;

    auto* main = new MdiForm1;
    main->setAttribute(Qt::WA_DeleteOnClose);
    {
        PaintWatch watch(main);
        CentreForm(main);
        main->setGeometry(os.screenGeometry());
        main->showMaximized();
        waitForPaint(watch);
    }
    for (int run = 0; run <= repeats; ++run) {
        standardFiles();
        settle();
        os.begin(QString::fromLatin1(measure.name));
        if (measure.table) {
            PaintWatch watch(main);
            measure.run(*main, os);
            const auto returned = Clock::now();
            const Paint p = waitForPaint(watch, main->child()->canvas());
            os.setSample(Sample{msBetween(os.clock(), returned), msBetween(os.clock(), p.first),
                                msBetween(os.clock(), p.complete), p.passes, p.unpainted});
        } else {
            measure.run(*main, os);
        }
        if (!os.sample()) {
            std::printf("NA %s\n", measure.name);
            break;
        }
        printSample(measure.name, run, *os.sample(), os.said);
        std::fflush(stdout);
    }
    delete main;
    return 0;
}

// Long use: every dialogue of the harness opened `rounds` times in one
// process (as measured above, each shown, painted and closed), then the
// resident memory now and at its peak ("L rss hwm openings").
int childLong(int argc, char** argv, int rounds) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabuliga"));
    QApplication::setOrganizationName(QStringLiteral("Velmor-Software"));
    InitTabuligaResources();
    LatencyPlatform os;
    auto* main = new MdiForm1;
    {
        PaintWatch watch(main);
        main->setGeometry(os.screenGeometry());
        main->showMaximized();
        waitForPaint(watch);
    }
    if (const char* limit = std::getenv("TABULIGA_PIXMAP_CACHE_KB"))
        QPixmapCache::setCacheLimit(std::atoi(limit));
    int openings = 0;
    for (int round = 0; round < rounds; ++round)
        for (const Measure& m : measures()) {
            if (m.table)
                continue;
            standardFiles();
            os.begin(QString::fromLatin1(m.name));
            m.run(*main, os);
            settle();
            if (os.sample())
                ++openings;
        }
    const auto field = [](const char* name) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(name, 0) == 0)
                return std::strtol(line.c_str() + std::strlen(name), nullptr, 10);
        return -1L;
    };
    // Where the resident memory lies, mapping by mapping (libraries, heap,
    // thread stacks), for a look with the idle minimal program's beside it.
    if (const char* dump = std::getenv("TABULIGA_LATENCY_SMAPS")) {
        std::ifstream in("/proc/self/smaps");
        std::ofstream(dump) << in.rdbuf();
    }
    std::printf("L %ld %ld %d\n", field("VmRSS:"), field("VmHWM:"), openings);
    delete main;
    return 0;
}

// With TABULIGA_LATENCY_TRACE set, the X child writes to its standard error
// when its windows' events arrive ("T ns event class name", on the clock
// xlatency uses) and xlatency writes its key presses ("K") and every drawing
// it sees ("D"), so that the two can be laid side by side: where a command's
// time goes between the key press and the last drawing.
class EventTrace : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        static const std::map<QEvent::Type, const char*> names = {
            {QEvent::KeyPress, "KeyPress"},
            {QEvent::Shortcut, "Shortcut"},
            {QEvent::Show, "Show"},
            {QEvent::Hide, "Hide"},
            {QEvent::Polish, "Polish"},
            {QEvent::Expose, "Expose"},
            {QEvent::UpdateRequest, "UpdateRequest"},
            {QEvent::Paint, "Paint"},
            {QEvent::PlatformSurface, "PlatformSurface"},
            {QEvent::LayoutRequest, "LayoutRequest"},
            {QEvent::Resize, "Resize"},
            {QEvent::WindowActivate, "WindowActivate"},
            {QEvent::FocusIn, "FocusIn"}};
        const auto name = names.find(e->type());
        if (name == names.end())
            return false;
        // Windows only, but every widget's paint and polish.
        const bool window =
            o->isWidgetType() ? static_cast<QWidget*>(o)->isWindow() : o->isWindowType();
        if (!window && e->type() != QEvent::Paint && e->type() != QEvent::Polish)
            return false;
        const long long ns =
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
                .count();
        std::fprintf(stderr, "T %lld %s %s %s\n", ns, name->second, o->metaObject()->className(),
                     qPrintable(o->objectName()));
        return false;
    }
};

// For the measurements at the X server (bench/xlatency.cpp): the main window
// with the real platform, on the screen, driven from outside by XTest. Prints
// "READY" once it is painted and the places of its bar buttons ("POS name x
// y", global centre); reads commands on its standard input:
//   preset   chooses a complete pairing in the open SPIELTAG, answers
//            "OK x y" (the centre of its O&K)
//   files    puts the league files back as at the start, answers "OK"
//   results N  ligaeins.dat with a whole season of N clubs and its results
//            file (18: 306 results, 56: 3,080), answers "OK"
//   focus NAME puts the focus on the control NAME of the open dialogue,
//            answers "OK" (or "NO")
//   nofirst  as files, but without ligaeins.dat (a first division not yet
//            created), answers "OK"
int childX(int argc, char** argv) {
    QApplication app(argc, argv);
    EventTrace trace;
    if (std::getenv("TABULIGA_LATENCY_TRACE")) {
        std::fprintf(stderr, "P %d\n", static_cast<int>(::getpid()));
        app.installEventFilter(&trace);
    }
    QApplication::setApplicationName(QStringLiteral("Tabuliga"));
    QApplication::setOrganizationName(QStringLiteral("Velmor-Software"));
    InitTabuligaResources();
    standardFiles();
    auto* main = new MdiForm1;
    main->setAttribute(Qt::WA_DeleteOnClose);
    {
        PaintWatch watch(main);
        CentreForm(main);
        main->setGeometry(QGuiApplication::primaryScreen()->geometry());
        main->showMaximized();
        waitForPaint(watch);
    }
    main->activateWindow();
    // As the start screen does when it shows the main window: a dialogue
    // that finds no active window hands the keyboard back to it.
    SetFrontWindow(main);
    for (QAbstractButton* b : main->findChildren<QAbstractButton*>())
        if (b->objectName().startsWith(QLatin1String("SSCommand")) && b->isVisible()) {
            const QPoint c = b->mapToGlobal(b->rect().center());
            std::printf("POS %s %d %d\n", qPrintable(b->objectName()), c.x(), c.y());
        }
    std::printf("READY\n");
    std::fflush(stdout);

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[256];
        const ssize_t n = ::read(0, line, sizeof line - 1);
        if (n <= 0) {
            QApplication::exit(0);
            return;
        }
        line[n] = 0;
        if (std::strncmp(line, "files", 5) == 0) {
            // "files 56": ligaeins.dat a league of 56 clubs with its results.
            standardFiles();
            if (const int clubs = std::atoi(line + 5); clubs > 0)
                resultsLeague(clubs);
            std::printf("OK\n");
        } else if (std::strncmp(line, "schedule", 8) == 0) {
            standardFiles();
            scheduleFile();
            std::printf("OK\n");
        } else if (std::strncmp(line, "results ", 8) == 0) {
            resultsLeague(std::atoi(line + 8));
            std::printf("OK\n");
        } else if (std::strncmp(line, "focus ", 6) == 0) {
            QWidget* modal = QApplication::activeModalWidget();
            const QString name = QString::fromLatin1(line + 6).trimmed();
            QWidget* w = modal ? modal->findChild<QWidget*>(name) : nullptr;
            if (w) {
                w->setFocus(Qt::OtherFocusReason);
                settle();
            }
            std::printf(w ? "OK\n" : "NO\n");
        } else if (std::strncmp(line, "nofirst", 7) == 0) {
            standardFiles();
            std::filesystem::remove("ligaeins.dat");
            std::printf("OK\n");
        } else if (std::strncmp(line, "row ", 4) == 0) {
            QWidget* modal = QApplication::activeModalWidget();
            auto* list = modal ? modal->findChild<QListWidget*>(QStringLiteral("Liste1")) : nullptr;
            if (!list || modal->objectName() != QLatin1String("ANSICHT")) {
                std::printf("NO\n");
            } else {
                list->setCurrentRow(std::atoi(line + 4));
                settle();
                std::printf("OK\n");
            }
        } else if (std::strncmp(line, "preset", 6) == 0) {
            QWidget* modal = QApplication::activeModalWidget();
            QAbstractButton* ok =
                modal ? modal->findChild<QAbstractButton*>(QStringLiteral("SSCommand1")) : nullptr;
            if (!ok || modal->objectName() != QLatin1String("SPIELTAG")) {
                std::printf("NO\n");
            } else {
                // As the user chooses them: home club 1, away club 2, 2:1.
                const std::pair<const char*, int> picks[] = {
                    {"heimmannschaft", 0}, {"gastmannschaft", 1}, {"toreheim", 2}, {"toregast", 1}};
                for (const auto& [name, index] : picks)
                    if (auto* c = modal->findChild<QComboBox*>(QString::fromLatin1(name))) {
                        c->setCurrentIndex(index);
                        emit c->activated(index);
                    }
                settle();
                const QPoint c = ok->mapToGlobal(ok->rect().center());
                std::printf("OK %d %d\n", c.x(), c.y());
            }
        }
        std::fflush(stdout);
    });
    const int rc = QApplication::exec();
    return rc;
}

// The start as main() does it, with a watch on the start screen and the
// main window. The clock starts in the parent, right before it forks.
int childStart(int argc, char** argv) {
    const char* t0env = std::getenv("TABULIGA_LATENCY_T0");
    const Clock::time_point t0{Clock::duration(std::strtoll(t0env ? t0env : "0", nullptr, 10))};
    const auto atMain = Clock::now();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabuliga"));
    QApplication::setOrganizationName(QStringLiteral("Velmor-Software"));
    QGuiApplication::setDesktopFileName(QStringLiteral("de.velmor_software.tabuliga"));
    InitTabuligaResources();
    const auto appReady = Clock::now();

    // The start screen and the main window are each watched from their show
    // event on, before they paint; after each paint pass it is checked
    // whether the window has been painted completely.
    struct Watcher : QObject {
        struct Watched {
            std::unique_ptr<PaintWatch> watch;
            Clock::time_point painted{};
            bool checkQueued = false;
        };
        Watched splash, main;
        Clock::time_point timerFired{};
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Timer && o->objectName() == QLatin1String("Zeit1") &&
                timerFired == Clock::time_point{})
                timerFired = Clock::now();
            if (e->type() == QEvent::Show) {
                if (!splash.watch && o->objectName() == QLatin1String("EINGANG"))
                    splash.watch = std::make_unique<PaintWatch>(static_cast<QWidget*>(o));
                if (!main.watch && o->objectName() == QLatin1String("MDIFORM1"))
                    main.watch = std::make_unique<PaintWatch>(static_cast<QWidget*>(o));
            }
            if (e->type() == QEvent::Paint && o->isWidgetType()) {
                QWidget* w = static_cast<QWidget*>(o)->window();
                for (Watched* x : {&splash, &main})
                    if (x->watch && w == x->watch->window() && !x->checkQueued &&
                        x->painted == Clock::time_point{}) {
                        x->checkQueued = true;
                        QTimer::singleShot(0, this, [this, x] {
                            x->checkQueued = false;
                            if (x->painted == Clock::time_point{} && x->watch->complete()) {
                                x->painted = Clock::now();
                                if (x == &main)
                                    QApplication::quit();
                            }
                        });
                    }
            }
            return false;
        }
    } watcher;
    app.installEventFilter(&watcher);
    const int rc = RunTabuliga();
    app.removeEventFilter(&watcher);
    watcher.splash.watch.reset();
    watcher.main.watch.reset();
    if (watcher.main.painted == Clock::time_point{}) {
        std::printf("NA start %d\n", rc);
        return 1;
    }
    std::printf("S %.3f %.3f %.3f %.3f %.3f\n", msBetween(t0, atMain), msBetween(t0, appReady),
                msBetween(t0, watcher.splash.painted), msBetween(t0, watcher.timerFired),
                msBetween(t0, watcher.main.painted));
    return 0;
}

// --- The driver ------------------------------------------------------------

struct Options {
    int runs = 5;
    int repeats = 5;
    std::string only;
    std::string data = TABULIGA_DATA;
};

std::string selfPath() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

// Runs `argv` in `dir` with the extra environment, returns its standard
// output; `t0` is taken right before the fork.
std::string runChild(const std::vector<std::string>& args, const std::string& dir,
                     const std::vector<std::string>& env, bool passT0 = false) {
    int out[2];
    if (::pipe(out) != 0)
        std::exit(2);
    const std::string t0 = std::to_string(Clock::now().time_since_epoch().count());
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Qt's warnings of the offscreen platform would drown the table.
        if (!std::getenv("TABULIGA_LATENCY_VERBOSE")) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
        }
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        if (::chdir(dir.c_str()) != 0)
            ::_exit(127);
        for (const std::string& e : env)
            ::putenv(const_cast<char*>(e.c_str()));
        if (passT0)
            ::setenv("TABULIGA_LATENCY_T0", t0.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return text;
}

// Peak resident memory of a program left idle for `idle` after its start.
long peakKilobytes(const std::string& program, const std::string& dir,
                   const std::vector<std::string>& env, std::chrono::milliseconds idle) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        if (::chdir(dir.c_str()) != 0)
            ::_exit(127);
        for (const std::string& e : env)
            ::putenv(const_cast<char*>(e.c_str()));
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::this_thread::sleep_for(idle);
    long kb = -1;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            kb = std::strtol(line.c_str() + 6, nullptr, 10);
    ::kill(pid, SIGTERM);
    int st = 0;
    ::waitpid(pid, &st, 0);
    return kb;
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A scratch working directory with the delivered files.
struct Scratch {
    explicit Scratch(const std::string& data) {
        char pattern[] = "/tmp/tabuliga-latency-XXXXXX";
        path = ::mkdtemp(pattern);
        runtime = path + "/run";
        std::filesystem::create_directory(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        work = path + "/daten";
        std::filesystem::create_directory(work);
        // The delivered files with the season archive in archiv/.
        std::filesystem::copy(data, work, std::filesystem::copy_options::recursive);
    }
    ~Scratch() { std::filesystem::remove_all(path); }
    std::string path, runtime, work;
};

int driver(const Options& o) {
    Scratch scratch(o.data);
    const char* platformName = std::getenv("QT_QPA_PLATFORM");
    // A private runtime directory: the single-copy lock of a running
    // Tabuliga of the same user must not refuse the measured starts.
    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + scratch.runtime};
    // The offscreen screen gets the size of the Xvfb screen, 1280 x 1024.
    std::string platformText = platformName ? platformName : "(Qt's default)";
    if (platformName && std::string(platformName) == "offscreen") {
        const std::string config = scratch.path + "/screen.json";
        std::ofstream(config)
            << R"({"screens": [{"name": "Bildschirm", "x": 0, "y": 0, "width": 1280,)"
            << R"( "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        env.push_back("QT_QPA_PLATFORM=offscreen:configfile=" + config);
        platformText = "offscreen, 1280 x 1024";
    }
    const std::string self = selfPath();
    const bool offscreen = platformName && std::string(platformName).rfind("offscreen", 0) == 0;
    const double target = 16.0;

    std::printf("Platform: %s\n\n", platformText.c_str());
    if (o.only.empty() || findMeasure(o.only))
        std::printf("%-17s %8s %8s %8s %6s %7s  %s\n", "command opens", "cold ms", "warm ms",
                    "built ms", "passes", offscreen ? "<= 16" : "", "how it is opened");
    for (const Measure& m : measures()) {
        if (!o.only.empty() && o.only != m.name)
            continue;
        std::vector<double> cold, warm, built, passes;
        bool available = true;
        std::string notes;
        for (int r = 0; r < o.runs && available; ++r) {
            std::istringstream lines(
                runChild({self, "--child", m.name, std::to_string(o.repeats)}, scratch.work, env));
            for (std::string line; std::getline(lines, line);) {
                std::istringstream in(line);
                std::string tag, name;
                in >> tag >> name;
                if (tag == "NA") {
                    available = false;
                    break;
                }
                if (tag != "R")
                    continue;
                int run = 0, p = 0;
                double b = 0, first = 0, complete = 0;
                in >> run >> b >> first >> complete >> p;
                std::string rest;
                std::getline(in, rest);
                if (!rest.empty() && notes.find(rest) == std::string::npos)
                    notes += rest;
                (run == 0 ? cold : warm).push_back(complete);
                passes.push_back(p);
                if (run == 0)
                    built.push_back(b);
            }
        }
        if (!available || cold.empty()) {
            std::printf("%-17s %8s %8s %8s %6s %7s  %s\n", m.name, "-", "-", "-", "-", "",
                        "not yet available");
            continue;
        }
        const double c = median(cold), w = median(warm);
        const char* verdict = !offscreen ? "" : std::max(c, w) <= target ? "met" : "MISSED";
        std::printf("%-17s %8.2f %8.2f %8.2f %6.0f %7s  %s%s\n", m.name, c, w, median(built),
                    median(passes), verdict, m.what, notes.c_str());
        std::fflush(stdout);
    }

    if (o.only.empty() || o.only == "start") {
        std::vector<double> entered, app, splash, timer, ready;
        for (int r = 0; r < o.runs; ++r) {
            std::istringstream in(runChild({self, "--child-start"}, scratch.work, env, true));
            std::string tag;
            double atMain = 0, a = 0, s = 0, t = 0, done = 0;
            if (in >> tag >> atMain >> a >> s >> t >> done && tag == "S") {
                entered.push_back(atMain);
                app.push_back(a);
                splash.push_back(s);
                timer.push_back(t);
                ready.push_back(done);
            }
        }
        std::vector<double> minimal;
        const std::string minimalProgram =
            (std::filesystem::path(self).parent_path() / "minimal_qt").string();
        for (int r = 0; r < o.runs; ++r) {
            std::istringstream in(runChild({minimalProgram}, scratch.work, env, true));
            std::string tag;
            double ms = 0;
            if (in >> tag >> ms && tag == "M")
                minimal.push_back(ms);
        }
        if (!ready.empty()) {
            std::printf("\nStart (median of %zu processes, ms from fork):\n", ready.size());
            std::printf("  main() entered     %9.1f\n  QApplication ready %9.1f\n  start screen "
                        "shown %9.1f\n"
                        "  Zeit1 fires        %9.1f\n",
                        median(entered), median(app), median(splash), median(timer));
            const double r = median(ready);
            std::printf("  main window ready  %9.1f   target <= 2100: %s\n", r,
                        r <= 2100 ? "met" : "MISSED");
            std::printf(
                "  beyond the 2000 ms %9.1f   (a minimal Qt program is painted after %.1f)\n",
                r - 2000, median(minimal));
        }
    }

    if (o.only.empty() || o.only == "memory") {
        const std::filesystem::path dir = std::filesystem::path(self).parent_path();
        const std::string program = (dir.parent_path() / "shell" / "tabuliga").string();
        const std::string minimal = (dir / "minimal_qt").string();
        std::vector<double> prog, mini;
        for (int r = 0; r < o.runs; ++r) {
            prog.push_back(static_cast<double>(
                peakKilobytes(program, scratch.work, env, std::chrono::milliseconds(3500))));
            mini.push_back(static_cast<double>(
                peakKilobytes(minimal, scratch.work, env, std::chrono::milliseconds(1500))));
        }
        const double p = median(prog), m = median(mini);
        // After long use: the dialogues opened 50 times each in one process.
        std::vector<double> longRss, longPeak;
        int openings = 0;
        for (int r = 0; r < o.runs; ++r) {
            std::istringstream in(runChild({self, "--child-long", "50"}, scratch.work, env));
            std::string tag;
            double rss = 0, hwm = 0;
            if (in >> tag >> rss >> hwm >> openings && tag == "L") {
                longRss.push_back(rss);
                longPeak.push_back(hwm);
            }
        }
        if (!longRss.empty()) {
            const double lr = median(longRss), lp = median(longPeak);
            std::printf("\nResident memory after %d dialogue openings (median of %zu):\n", openings,
                        longRss.size());
            std::printf("  now (VmRSS) %9.0f kB, ratio %.2f to the idle minimal program   "
                        "target <= 1.30: %s\n",
                        lr, m > 0 ? lr / m : 0.0,
                        m <= 0          ? "no figure"
                        : lr / m <= 1.3 ? "met"
                                        : "MISSED");
            std::printf("  peak (VmHWM) %8.0f kB, ratio %.2f\n", lp, lp / m);
        }
        std::printf("\nPeak resident memory, idle (VmHWM, median of %d):\n", o.runs);
        // A program that could not be started or read gives no figure, not a ratio.
        const bool measured = p > 0 && m > 0;
        std::printf("  tabuliga           %9.0f kB\n  minimal Qt program %9.0f kB\n  ratio         "
                    "     %9.2f   "
                    "target <= 1.30: %s\n",
                    p, m, measured ? p / m : 0.0,
                    !measured      ? "no figure"
                    : p / m <= 1.3 ? "met"
                                   : "MISSED");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0) {
        const Measure* m = findMeasure(argv[2]);
        return m ? childMeasure(1, argv, *m, std::atoi(argv[3])) : 2;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--child-long") == 0) {
        int one = 1;
        return childLong(one, argv, std::max(1, std::atoi(argv[2])));
    }
    if (argc >= 2 && std::strcmp(argv[1], "--x-child") == 0) {
        int one = 1;
        return childX(one, argv);
    }
    if (argc >= 3 && std::strcmp(argv[1], "--make-archive") == 0) {
        // For the X-server harness: the folder of that many seasons, its path on stdout.
        const std::string dir = manySeasons(std::max(1, std::atoi(argv[2])));
        std::printf("%s\n", dir.c_str());
        return dir.empty() ? 1 : 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--child-start") == 0) {
        int one = 1;
        return childStart(one, argv);
    }
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--runs" && more)
            o.runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--repeats" && more)
            o.repeats = std::max(0, std::atoi(argv[++i]));
        else if (a == "--only" && more)
            o.only = argv[++i];
        else if (a == "--data" && more)
            o.data = argv[++i];
        else if (a == "--list") {
            for (const Measure& m : measures())
                std::printf("%s\n", m.name);
            std::printf("start\nmemory\n");
            return 0;
        } else {
            std::fprintf(
                stderr,
                "usage: latency [--runs N] [--repeats N] [--only NAME] [--data DIR] [--list]\n");
            return 2;
        }
    }
    return driver(o);
}
