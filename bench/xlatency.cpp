// What the user feels at the screen: from a key press to the moment the X
// server has the last drawing it causes. Runs under an X server of its own
// (script/bench starts Xvfb), presses keys and clicks through XTest as a
// keyboard user would, and watches every drawing on the screen through the
// Damage extension; a command's time is from the key press (or click) to the
// last drawing before the screen has stayed still for a while.
//
//   xlatency                 every figure
//   xlatency --runs N        fresh processes per figure (default 5)
//   xlatency --repeats N     openings after the first in each process (default 3)
//   xlatency --only NAME     one figure (a dialogue, a table, "O&K", "start")
//   xlatency --only A,B,...  those figures, in the table's order, in one
//                            scratch folder as in the full run
//   xlatency --list          the names of the figures
//
// With TABULIGA_LATENCY_VERBOSE=1 the child's standard error comes through;
// with TABULIGA_LATENCY_TRACE=1 as well, both write a trace there: the child
// its windows' events (see bench/latency.cpp), this driver its key presses
// ("K ns press keysym") and each drawing ("D ns WxH+X+Y"), on one clock.
//
// Each process is `latency --x-child` (the main window with the real
// platform: real modal dialogues, message boxes and printer questions); the
// first opening in a process is "cold", the ones after it "warm". Every
// target is the median, 16 ms. The start is the real program from its fork
// to its main window's last drawing (the start screen left untouched), less
// the start screen's 2000 ms, beside a minimal Qt program from its fork to
// its last drawing.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// --- The X server ---------------------------------------------------------

class Screen {
public:
    bool open() {
        m_dpy = XOpenDisplay(nullptr);
        if (!m_dpy)
            return false;
        int ev = 0, err = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(m_dpy, &ev, &err, &major, &minor))
            return false;
        if (!XDamageQueryExtension(m_dpy, &m_damageEvent, &err))
            return false;
        // Every drawing anywhere on the screen, rectangle by rectangle.
        m_damage = XDamageCreate(m_dpy, DefaultRootWindow(m_dpy), XDamageReportRawRectangles);
        XSync(m_dpy, False);
        return true;
    }
    ~Screen() {
        if (m_dpy)
            XCloseDisplay(m_dpy);
    }

    // Collects drawings until none came for `quiet` ms (or `limit` ms
    // passed); returns the time of the last one, if any came after `since`.
    std::optional<Clock::time_point> lastDrawing(Clock::time_point since, int quiet = 250,
                                                 int limit = 4000) {
        std::optional<Clock::time_point> last;
        const auto start = Clock::now();
        auto lastSeen = start;
        for (;;) {
            while (XPending(m_dpy)) {
                XEvent e;
                XNextEvent(m_dpy, &e);
                if (e.type == m_damageEvent + XDamageNotify) {
                    const auto now = Clock::now();
                    if (m_trace) {
                        const auto* d = reinterpret_cast<const XDamageNotifyEvent*>(&e);
                        std::fprintf(stderr, "D %lld %dx%d+%d+%d\n",
                                     static_cast<long long>(
                                         std::chrono::duration_cast<std::chrono::nanoseconds>(
                                             now.time_since_epoch())
                                             .count()),
                                     d->area.width, d->area.height, d->area.x, d->area.y);
                    }
                    lastSeen = now;
                    if (now >= since)
                        last = now;
                }
            }
            const auto now = Clock::now();
            if (msBetween(lastSeen, now) >= quiet || msBetween(start, now) >= limit)
                return last;
            pollfd p{ConnectionNumber(m_dpy), POLLIN, 0};
            ::poll(&p, 1, 5);
        }
    }
    void settle(int quiet = 250) { lastDrawing(Clock::now(), quiet); }

    KeyCode code(KeySym sym) { return XKeysymToKeycode(m_dpy, sym); }
    void key(KeySym sym, bool down) {
        XTestFakeKeyEvent(m_dpy, code(sym), down ? True : False, 0);
        XFlush(m_dpy);
    }
    // A key, with Alt held when `alt`; returns the moment of the key press.
    Clock::time_point press(KeySym sym, bool alt) {
        if (alt)
            key(XK_Alt_L, true);
        const auto t = Clock::now();
        if (m_trace)
            std::fprintf(
                stderr, "K %lld press %lu\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch())
                        .count()),
                sym);
        key(sym, true);
        key(sym, false);
        if (alt)
            key(XK_Alt_L, false);
        return t;
    }
    Clock::time_point click(int x, int y) {
        XTestFakeMotionEvent(m_dpy, -1, x, y, 0);
        XFlush(m_dpy);
        settle(60);
        const auto t = Clock::now();
        XTestFakeButtonEvent(m_dpy, 1, True, 0);
        XTestFakeButtonEvent(m_dpy, 1, False, 0);
        XFlush(m_dpy);
        return t;
    }
    // The pointer out of the way of every window, so that no hover effect
    // draws during a measurement.
    void parkPointer() {
        XTestFakeMotionEvent(m_dpy, -1, 1270, 1015, 0);
        XFlush(m_dpy);
    }

private:
    Display* m_dpy = nullptr;
    int m_damageEvent = 0;
    Damage m_damage = 0;
    bool m_trace = std::getenv("TABULIGA_LATENCY_TRACE") != nullptr;
};

// --- The child ------------------------------------------------------------

struct Child {
    pid_t pid = -1;
    int in = -1;  // its standard input
    int out = -1; // its standard output
    std::string buffered;

    // A line of its output, or nothing after `ms`.
    std::optional<std::string> line(int ms = 10000) {
        const auto start = Clock::now();
        for (;;) {
            if (const auto nl = buffered.find('\n'); nl != std::string::npos) {
                std::string l = buffered.substr(0, nl);
                buffered.erase(0, nl + 1);
                return l;
            }
            const int left = ms - static_cast<int>(msBetween(start, Clock::now()));
            if (left <= 0)
                return std::nullopt;
            pollfd p{out, POLLIN, 0};
            if (::poll(&p, 1, left) <= 0)
                continue;
            char b[4096];
            const ssize_t n = ::read(out, b, sizeof b);
            if (n <= 0)
                return std::nullopt;
            buffered.append(b, static_cast<std::size_t>(n));
        }
    }
    void say(const char* text) {
        if (::write(in, text, std::strlen(text)) < 0)
            return;
    }
    void say(const std::string& text) { say(text.c_str()); }
    void stop() {
        if (pid <= 0)
            return;
        ::close(in);
        ::kill(pid, SIGTERM);
        int st = 0;
        ::waitpid(pid, &st, 0);
        ::close(out);
        pid = -1;
    }
};

Child spawn(const std::vector<std::string>& args, const std::string& dir,
            const std::vector<std::string>& env) {
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
        std::exit(2);
    Child c;
    c.pid = ::fork();
    if (c.pid == 0) {
        if (!std::getenv("TABULIGA_LATENCY_VERBOSE")) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
        }
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
            ::close(fd);
        if (::chdir(dir.c_str()) != 0)
            ::_exit(127);
        for (const std::string& e : env)
            ::putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    c.in = toChild[1];
    c.out = fromChild[0];
    return c;
}

// --- The figures ----------------------------------------------------------

// One key as the user presses it: a letter or digit, with or without Alt.
struct Key {
    KeySym sym;
    bool alt = false;
};

struct Measure {
    const char* name;
    const char* what;
    std::vector<Key> before;       // keys that lead to the measured one
    std::optional<Key> key;        // the measured key press
    const char* clickOn = nullptr; // or the measured click on a bar button
    bool preset = false;           // SPIELTAG gets a complete pairing first
    bool clickPreset = false;      // the click goes to O&K of the preset
    int escapes = 2;               // Escape presses that close what it opened
    int seasons = 0;               // > 0: in a data folder whose archive has that many seasons
    const char* files = "files";   // what the child writes before each opening
    const char* focus = nullptr;   // the control of the open dialogue that has the focus first
    std::vector<Key> close = {};   // keys that close it, instead of the Escapes
    int row = -1;                  // the row of ANSICHT chosen before the key
};

// Everything up to the last of the 18 name questions of a new league: the
// club count typed into ANZAHL, then one distinct letter per name.
std::vector<Key> upToTheLastName() {
    std::vector<Key> keys = {{XK_l, true}, {XK_2}, {XK_1}, {XK_8}, {XK_Return}};
    for (int i = 0; i < 18; ++i) {
        if (i > 0)
            keys.push_back({XK_Return});
        keys.push_back({static_cast<KeySym>(XK_a + i)});
    }
    return keys;
}

// SPIELTAG left without saving: "Beenden &ohne Speichern", then "&Nein" to
// the preview table.
const std::vector<Key> kCloseUnsaved = {{XK_o, true}, {XK_n, true}};

// ANSICHT's rows: the table after a matchday, the crosstable, the chart.
constexpr int kAfterMatchday = 0, kCrosstable = 6, kChart = 7;

const std::vector<Measure>& measures() {
    static const std::vector<Measure> list = {
        {"LIGAMENU", "Alt+G (Einstie&g)", {}, Key{XK_g, true}},
        {"MESSAGE1", "Alt+Z, 2 (2. Bundesliga not created)", {{XK_z, true}}, Key{XK_2}},
        {"SPIELTAG", "Alt+S, 1", {{XK_s, true}}, Key{XK_1}},
        {"SEINST", "Alt+A, 1", {{XK_a, true}}, Key{XK_1}},
        {"ANZAHL", "Alt+L, 2", {{XK_l, true}}, Key{XK_2}},
        {"ERST2LIG",
         "Alt+L, 2, 18 and Return, 18 names: from the last name's Return",
         upToTheLastName(),
         Key{XK_Return},
         nullptr,
         false,
         false,
         0,
         0,
         "files",
         nullptr,
         {{XK_a, true}}},
        // As for a first division not yet created; with one, a question
        // comes first (the next row).
        {"LIG1ERST",
         "Alt+L, 1 (1. Bundesliga not yet created)",
         {{XK_l, true}},
         Key{XK_1},
         nullptr,
         false,
         false,
         2,
         0,
         "nofirst"},
        {"LIG1ERST-Frage",
         "Alt+L, 1 (1. Bundesliga with games: the replace question)",
         {{XK_l, true}},
         Key{XK_1}},
        {"ANLIGEN", "Alt+S, L", {{XK_s, true}}, Key{XK_l}},
        {"EWMENUE", "click on the bar button Ewige Tabelle", {}, std::nullopt, "SSCommand3"},
        {"EWIGEIN", "Alt+E, B", {{XK_e, true}}, Key{XK_b}},
        {"SAISONAB", "Alt+E, S", {{XK_e, true}}, Key{XK_s}},
        {"ABFRAGE",
         "Alt+E, S, then Alt+S (&Saisonabschluss)",
         {{XK_e, true}, {XK_s}},
         Key{XK_s, true},
         nullptr,
         false,
         false,
         3},
        {"STATIST", "Alt+T", {}, Key{XK_t, true}},
        {"BEDIENUN", "Alt+H", {}, Key{XK_h, true}},
        {"INFO", "Alt+I", {}, Key{XK_i, true}},
        // Alt+D is "&Datei" first: from "Tabelle &Zeigen" one menu to the right.
        {"DRUCKER", "Alt+Z, Right, 1", {{XK_z, true}, {XK_Right}}, Key{XK_1}},
        {"DRUCKER1", "Alt+E, D", {{XK_e, true}}, Key{XK_d}},
        {"DRUCKER2",
         "Alt+H, then Alt+D (Anleitung &drucken)",
         {{XK_h, true}},
         Key{XK_d, true},
         nullptr,
         false,
         false,
         3},
        {"ShowLeagueTable",
         "Alt+Z, 1 (18 clubs)",
         {{XK_z, true}},
         Key{XK_1},
         nullptr,
         false,
         false,
         1},
        {"ShowEternalTable",
         "Alt+E, A (44 clubs)",
         {{XK_e, true}},
         Key{XK_a},
         nullptr,
         false,
         false,
         1},
        {"ARCHIV", "Alt+C, S (32 seasons)", {{XK_c, true}}, Key{XK_s}},
        {"ARCHIV-200",
         "Alt+C, S (200 seasons)",
         {{XK_c, true}},
         Key{XK_s},
         nullptr,
         false,
         false,
         2,
         200},
        {"ANSICHT-archive",
         "Alt+C, S, then Alt+A (&Ansichten of the last season)",
         {{XK_c, true}, {XK_s}},
         Key{XK_a, true}},
        {"ArchiveClub",
         "Alt+C, S, then Alt+S (Verein über die &Saisons, 32 seasons)",
         {{XK_c, true}, {XK_s}},
         Key{XK_s, true},
         nullptr,
         false,
         false,
         1},
        // SPIELPLAN closes itself and leaves the list in the table window.
        {"ShowSchedule",
         "Alt+P, 1, then Alt+Z (Spieltage an&zeigen, 34 matchdays, 376 lines)",
         {{XK_p, true}, {XK_1}},
         Key{XK_z, true},
         nullptr,
         false,
         false,
         0,
         0,
         "schedule"},
        {"ShowScheduleClub",
         "Alt+P, 1, then Alt+G (Verein anzei&gen, 34 games)",
         {{XK_p, true}, {XK_1}},
         Key{XK_g, true},
         nullptr,
         false,
         false,
         0,
         0,
         "schedule"},
        {"ERGEBNIS",
         "Alt+R, 1 (306 results read and checked)",
         {{XK_r, true}},
         Key{XK_1},
         nullptr,
         false,
         false,
         2,
         0,
         "results 18"},
        {"ERGEBNIS-3080",
         "Alt+R, 1 (56 clubs, 3,080 results)",
         {{XK_r, true}},
         Key{XK_1},
         nullptr,
         false,
         false,
         2,
         0,
         "results 56"},
        {"ERGEBNIS-Tag",
         "ERGEBNIS, Up in the matchday list (34 to 33; 306 results)",
         {{XK_r, true}, {XK_1}},
         Key{XK_Up},
         nullptr,
         false,
         false,
         2,
         0,
         "results 18",
         "spieltag"},
        {"ERGEBNIS-Tag-3080",
         "ERGEBNIS, Up in the matchday list (110 to 109; 3,080 results)",
         {{XK_r, true}, {XK_1}},
         Key{XK_Up},
         nullptr,
         false,
         false,
         2,
         0,
         "results 56",
         "spieltag"},
        {"NEUSAISON",
         "Alt+C, N, then Alt+1 in the chooser (&Nächste Saison, 1. Bundesliga)",
         {{XK_c, true}, {XK_n}},
         Key{XK_1, true}},
        // Closed by "Beenden &ohne Speichern" and "&Nein" to the preview: an
        // Escape asks whether to keep the booking, and a second one goes
        // back to the entry, so that the next opening found SPIELTAG open.
        {"O&K",
         "Alt+K in SPIELTAG with a complete pairing",
         {{XK_s, true}, {XK_1}},
         Key{XK_k, true},
         nullptr,
         true,
         false,
         0,
         0,
         "files",
         nullptr,
         kCloseUnsaved},
        {"O&K-mouse",
         "a click on O&K in SPIELTAG with a complete pairing",
         {{XK_s, true}, {XK_1}},
         std::nullopt,
         nullptr,
         true,
         true,
         0,
         0,
         "files",
         nullptr,
         kCloseUnsaved},
        {"ANSICHT",
         "Alt+C, 1 (306 results read and checked)",
         {{XK_c, true}},
         Key{XK_1},
         nullptr,
         false,
         false,
         2,
         0,
         "files 18"},
        {"ANSICHT-3080",
         "Alt+C, 1 (56 clubs, 3,080 results)",
         {{XK_c, true}},
         Key{XK_1},
         nullptr,
         false,
         false,
         2,
         0,
         "files 56"},
        {"ShowAfterMatchday",
         "ANSICHT, Tabelle nach Spieltag (34.), Alt+Z (306 results)",
         {{XK_c, true}, {XK_1}},
         Key{XK_z, true},
         nullptr,
         false,
         false,
         1,
         0,
         "files 18",
         nullptr,
         {},
         kAfterMatchday},
        {"ShowAfter-3080",
         "ANSICHT, Tabelle nach Spieltag (110.), Alt+Z (3,080 results)",
         {{XK_c, true}, {XK_1}},
         Key{XK_z, true},
         nullptr,
         false,
         false,
         1,
         0,
         "files 56",
         nullptr,
         {},
         kAfterMatchday},
        {"ShowCrosstable",
         "ANSICHT, Kreuztabelle, Alt+Z (18 clubs)",
         {{XK_c, true}, {XK_1}},
         Key{XK_z, true},
         nullptr,
         false,
         false,
         1,
         0,
         "files 18",
         nullptr,
         {},
         kCrosstable},
        {"ShowCross-3080",
         "ANSICHT, Kreuztabelle, Alt+Z (56 clubs)",
         {{XK_c, true}, {XK_1}},
         Key{XK_z, true},
         nullptr,
         false,
         false,
         1,
         0,
         "files 56",
         nullptr,
         {},
         kCrosstable},
        {"FIEBER",
         "ANSICHT, Fieberkurve, Alt+Z (306 results)",
         {{XK_c, true}, {XK_1}},
         Key{XK_z, true},
         nullptr,
         false,
         false,
         2,
         0,
         "files 18",
         nullptr,
         {},
         kChart},
        {"FIEBER-3080",
         "ANSICHT, Fieberkurve, Alt+Z (3,080 results)",
         {{XK_c, true}, {XK_1}},
         Key{XK_z, true},
         nullptr,
         false,
         false,
         2,
         0,
         "files 56",
         nullptr,
         {},
         kChart},
    };
    return list;
}

double median(std::vector<double> v) {
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Scratch {
    explicit Scratch(const std::string& data) {
        char pattern[] = "/tmp/tabuliga-xlatency-XXXXXX";
        path = ::mkdtemp(pattern);
        runtime = path + "/run";
        std::filesystem::create_directory(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        work = path + "/daten";
        // Recursive: the delivered data has the season archive as a subfolder.
        std::filesystem::copy(data, work, std::filesystem::copy_options::recursive);
    }
    ~Scratch() { std::filesystem::remove_all(path); }
    std::string path, runtime, work;
};

struct Options {
    int runs = 5;
    int repeats = 3;
    std::string only; // names separated by commas; empty: every figure
    std::string data = TABULIGA_DATA;

    bool wants(const std::string& name) const {
        if (only.empty())
            return true;
        std::istringstream names(only);
        for (std::string n; std::getline(names, n, ',');)
            if (n == name)
                return true;
        return false;
    }
};

std::string binDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

// One process of one figure: the times of its openings, cold first.
std::vector<double> runProcess(Screen& screen, const Measure& m, const Options& o,
                               const Scratch& scratch, const std::vector<std::string>& env) {
    std::vector<double> times;
    std::string work = scratch.work;
    if (m.seasons > 0) {
        // The folder is made once by the harness itself, in the scratch folder.
        Child make = spawn({binDir() + "/latency", "--make-archive", std::to_string(m.seasons)},
                           scratch.work, env);
        const auto dir = make.line(120000);
        make.stop();
        if (!dir || dir->empty())
            return times;
        work = *dir;
    }
    Child child = spawn({binDir() + "/latency", "--x-child"}, work, env);
    std::map<std::string, std::pair<int, int>> places;
    for (;;) {
        const auto l = child.line();
        if (!l)
            break;
        std::istringstream in(*l);
        std::string tag, name;
        int x = 0, y = 0;
        in >> tag;
        if (tag == "READY")
            break;
        if (tag == "POS" && in >> name >> x >> y)
            places[name] = {x, y};
    }
    screen.parkPointer();
    screen.settle(400);
    for (int run = 0; run <= o.repeats; ++run) {
        child.say((std::string(m.files) + "\n").c_str());
        child.line(2000);
        for (const Key& k : m.before) {
            screen.press(k.sym, k.alt);
            screen.settle();
        }
        if (m.focus) {
            const std::string command = std::string("focus ") + m.focus + "\n";
            child.say(command.c_str());
            if (child.line(2000).value_or("") != "OK")
                break;
            screen.settle();
        }
        if (m.row >= 0) {
            child.say("row " + std::to_string(m.row) + "\n");
            if (child.line(2000).value_or("") != "OK")
                break;
            screen.settle();
        }
        std::pair<int, int> okAt{-1, -1};
        if (m.preset) {
            child.say("preset\n");
            const auto l = child.line(2000);
            std::istringstream in(l.value_or(""));
            std::string tag;
            in >> tag >> okAt.first >> okAt.second;
            if (tag != "OK")
                break;
            screen.settle();
        }
        Clock::time_point t;
        if (m.key) {
            t = screen.press(m.key->sym, m.key->alt);
        } else if (m.clickPreset) {
            t = screen.click(okAt.first, okAt.second);
        } else {
            const auto p = places.find(m.clickOn ? m.clickOn : "");
            if (p == places.end())
                break;
            t = screen.click(p->second.first, p->second.second);
        }
        const auto last = screen.lastDrawing(t);
        if (!last)
            break;
        times.push_back(msBetween(t, *last));
        screen.parkPointer();
        for (const Key& k : m.close) {
            screen.press(k.sym, k.alt);
            screen.settle(200);
        }
        for (int i = 0; i < m.escapes; ++i) {
            screen.press(XK_Escape, false);
            screen.settle(200);
        }
    }
    child.stop();
    return times;
}

// From the fork of `program` to its last drawing.
double startToLastDrawing(Screen& screen, const std::string& program, const Scratch& scratch,
                          const std::vector<std::string>& env, int quiet) {
    screen.settle(300);
    const auto t = Clock::now();
    Child child = spawn({program}, scratch.work, env);
    const auto last = screen.lastDrawing(t, quiet, 8000);
    child.stop();
    return last ? msBetween(t, *last) : -1;
}

int driver(const Options& o) {
    Screen screen;
    if (!screen.open()) {
        std::fprintf(stderr, "xlatency: no X server with XTest and Damage (DISPLAY=%s)\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 2;
    }
    Scratch scratch(o.data);
    const std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + scratch.runtime,
                                          "QT_QPA_PLATFORM=xcb"};
    const double target = 16.0;
    std::printf("At the X server: from the key press (or click) to the last drawing, ms, median "
                "of %d processes\n\n",
                o.runs);
    std::printf("%-17s %8s %8s %7s  %s\n", "command opens", "cold", "warm", "<= 16", "keys");
    for (const Measure& m : measures()) {
        if (!o.wants(m.name))
            continue;
        std::vector<double> cold, warm;
        for (int r = 0; r < o.runs; ++r) {
            const std::vector<double> t = runProcess(screen, m, o, scratch, env);
            for (std::size_t i = 0; i < t.size(); ++i)
                (i == 0 ? cold : warm).push_back(t[i]);
        }
        if (cold.empty()) {
            std::printf("%-17s %8s %8s %7s  %s\n", m.name, "-", "-", "", "no drawing seen");
            continue;
        }
        const double c = median(cold), w = median(warm);
        std::printf("%-17s %8.1f %8.1f %7s  %s\n", m.name, c, w,
                    std::max(c, w) <= target ? "met" : "MISSED", m.what);
        std::fflush(stdout);
    }
    if (o.wants("start")) {
        const std::string bin = binDir();
        const std::string program =
            (std::filesystem::path(bin).parent_path() / "shell" / "tabuliga").string();
        std::vector<double> prog, mini;
        for (int r = 0; r < o.runs; ++r) {
            // The start screen waits 2000 ms; the quiet must outlast its gap.
            prog.push_back(startToLastDrawing(screen, program, scratch, env, 2600) - 2000);
            mini.push_back(startToLastDrawing(screen, bin + "/minimal_qt", scratch, env, 600));
        }
        const double p = median(prog), mn = median(mini);
        std::printf("\nStart at the X server (median of %d, ms):\n", o.runs);
        std::printf("  tabuliga: fork to the main window's last drawing, less 2000 ms %8.1f\n", p);
        std::printf("  minimal Qt program: fork to its last drawing                   %8.1f\n", mn);
        std::printf("  ratio %.2f   target <= 1.20: %s\n", p / mn,
                    p / mn <= 1.2 ? "met" : "MISSED");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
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
            std::printf("start\n");
            return 0;
        } else {
            std::fprintf(stderr, "usage: xlatency [--runs N] [--repeats N] [--only NAME] "
                                 "[--data DIR] [--list]\n");
            return 2;
        }
    }
    return driver(o);
}
