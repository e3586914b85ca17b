#!/usr/bin/env python3
"""Write the data files that Tabuliga reads from its working directory.

Usage:
    python3 script/make-data.py [--facts FACTSDIR] [--out OUTDIR]
    python3 script/make-data.py [--facts FACTSDIR] --check [--out OUTDIR]

FACTSDIR holds the fact tables (UTF-8 CSV), by default script/facts/ of this
repository (their sources are in its SOURCES.md):
    eternal_1963-1995.csv, seasons_1963-1995.csv,
    champions_1963-1995.csv, clubs_1995-96.csv, matches_1963-1995.csv
The long texts of bedien.txt and info.txt are script/texts/bedien.in and
script/texts/info.in (UTF-8, in the small block format described before
render()).
OUTDIR defaults to the folder data/ of this repository.

Without --check the script (re)writes
    referenz.dat  ligaewig.dat  lignamen.dat
    statis1.dat   statis2.dat   bedien.txt   info.txt
in Windows-1252 with CR LF after every line, and the season archive
    archiv/<season>-1-bundesliga.dat and .erg  (32 seasons, 9,734 results)
    archiv/vereine.dat                         (names of one club)

With --check it writes nothing: every file must be byte for byte what the
facts and texts give, the facts must agree with each other, and the texts
must keep to their widths and name what they must (see check()). How the
program itself reads the files is checked by the test test_delivered_data,
with the program's own reader and ranking.
"""
import argparse
import collections
import csv
import os
import re
import sys
import textwrap

# --------------------------------------------------------------------------
# fixed values

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTS = os.path.join(HERE, "texts")   # the long texts, see long_text()

TABLE_SLOTS = 56            # clubs the program's table can hold
NAME_MAX = 24               # longest club name the table layouts allow
TITLE_MAX = 31              # longest heading that keeps "Stand:" on its line
ETERNAL_TITLE = "Ewige Tabelle der 1. Bundesliga"

# the captions the thirty user-league panels carry at design time
USER_LEAGUES = (
    ["Verbandsliga"]
    + ["Landesliga " + x for x in ("Nord", "Süd", "West", "Ost")]
    + ["Bezirksliga " + x for x in ("Nord", "Süd", "West", "Ost")]
    + ["Kreisliga A (%d)" % i for i in range(1, 9)]
    + ["Kreisliga B (%d)" % i for i in range(1, 10)]
    + ["Kreisliga B (19)"]
    + ["Verbandsliga %s-Jugend" % x for x in "ABC"]
)

# Width limits of the text files (characters per line): each is shown in
# a list box of the program in a fixed-pitch font sized so that this many
# characters fit (extras/text_view.h); bedien.txt is also printed from
# column 8.
STATIST_WIDTH = 38
WIDTH = {"statis1.dat": STATIST_WIDTH, "statis2.dat": STATIST_WIDTH,
         "bedien.txt": 56, "info.txt": 40}
WRAP = WIDTH

# the seasons file keeps the name a club bore in that season; the all-time
# table and the reference list use the club's 1995/96 name
SEASON_TO_ETERNAL = {"Bayer 05 Uerdingen": "KFC Uerdingen 05"}


# --------------------------------------------------------------------------
# reading the facts

def read_csv(facts, name):
    with open(os.path.join(facts, name), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


class Facts:
    def __init__(self, facts):
        num = ("won", "drawn", "lost", "goals_for", "goals_against")
        self.eternal = read_csv(facts, "eternal_1963-1995.csv")
        for r in self.eternal:
            for k in num + ("games", "plus_points", "minus_points"):
                r[k] = int(r[k])
        self.seasons = read_csv(facts, "seasons_1963-1995.csv")
        for r in self.seasons:
            for k in num:
                r[k] = int(r[k])
            r["games"] = r["won"] + r["drawn"] + r["lost"]
            r["plus"] = 2 * r["won"] + r["drawn"]
            r["minus"] = 2 * r["lost"] + r["drawn"]
            r["diff"] = r["goals_for"] - r["goals_against"]
        self.champions = read_csv(facts, "champions_1963-1995.csv")
        for r in self.champions:
            r["top_scorer_goals"] = int(r["top_scorer_goals"])
        self.clubs95 = read_csv(facts, "clubs_1995-96.csv")
        self.matches = read_csv(facts, "matches_1963-1995.csv")
        for r in self.matches:
            for k in ("matchday", "home_goals", "away_goals"):
                r[k] = int(r[k])
        self.season_list = []
        for r in self.seasons:
            if r["season"] not in self.season_list:
                self.season_list.append(r["season"])

    def season_rows(self, season):
        return [r for r in self.seasons if r["season"] == season]


# --------------------------------------------------------------------------
# small helpers

def german_key(name):
    """Sort key for club names: umlauts as their base letters, no case."""
    t = name.casefold()
    for a, b in (("ä", "a"), ("ö", "o"), ("ü", "u"), ("ß", "ss"),
                 ("ø", "o")):
        t = t.replace(a, b)
    return t


def write_lines(path, lines):
    data = "".join(line + "\r\n" for line in lines)
    with open(path, "wb") as f:
        f.write(data.encode("cp1252"))


def quoted(text):
    if '"' in text:
        raise ValueError("double quote in %r" % text)
    return '"' + text + '"'


def underline(text, char="-"):
    return [text, char * len(text)]


def points(p, m):
    return "%2d:%-2d" % (p, m)


# --------------------------------------------------------------------------
# referenz.dat

def reference_names(facts):
    eternal_names = [r["club"] for r in facts.eternal]
    first = sorted((r["club"] for r in facts.clubs95
                    if r["division"] == "1. Bundesliga"), key=german_key)
    second = sorted((r["club"] for r in facts.clubs95
                     if r["division"] == "2. Bundesliga"), key=german_key)
    in95 = set(first) | set(second)
    room = TABLE_SLOTS - len(first) - len(second)
    # further clubs of the all-time table, best placed first, as far as
    # the list has room; shown in alphabetical order
    further = [n for n in eternal_names if n not in in95][:room]
    # one alphabetical list ("1. FC ..." first), so that a club is found by
    # eye as well as by typing
    names = sorted(first + second + further, key=german_key)
    for n in names:
        if len(n) > NAME_MAX:
            raise ValueError("name longer than %d: %r" % (NAME_MAX, n))
    return names, first, second, further


def make_referenz(facts):
    names = reference_names(facts)[0]
    return [str(len(names))] + [quoted(n) for n in names]


# --------------------------------------------------------------------------
# ligaewig.dat

def make_ligaewig(facts):
    lines = [str(len(facts.eternal)), quoted(ETERNAL_TITLE)]
    for r in facts.eternal:
        lines.append(quoted(r["club"]) + "".join(
            "," + str(r[k]) for k in (
                "won", "drawn", "lost", "goals_for", "goals_against",
                "plus_points", "minus_points")))
    return lines


# --------------------------------------------------------------------------
# lignamen.dat

def make_lignamen():
    return [str(len(USER_LEAGUES))] + [quoted(n) for n in USER_LEAGUES]


# --------------------------------------------------------------------------
# statis1.dat: champions, cup winners, top scorers
#
# Both statistics texts are shown in a narrow list (STATIST_WIDTH characters
# of a fixed-pitch font), so every table keeps to that width: the season
# first, then a short value column, the name last.

def count_titles(names):
    c = collections.Counter(names)
    return sorted(c.items(), key=lambda kv: (-kv[1], german_key(kv[0])))


def note(text):
    """A remark under a table, wrapped to the list's width."""
    return wrap(text, STATIST_WIDTH)


def make_statis1(facts):
    ch = facts.champions
    first, last = ch[0]["season"], ch[-1]["season"]
    out = []
    out += underline("DEUTSCHE MEISTER DER BUNDESLIGA")
    out += note("Spielzeiten %s bis %s, Zwei-Punkte-Regel (30 Spiele 1963/64 "
                "und 1964/65, 38 Spiele 1991/92, sonst 34)." % (first, last))
    out.append("")
    out.append("Saison  Pkt.  Meister")
    for r in ch:
        top = facts.season_rows(r["season"])[0]
        if top["club"] != r["champion"]:
            raise ValueError("champion %s differs" % r["season"])
        out.append("%s %s %s" % (r["season"], points(top["plus"], top["minus"]),
                                 r["champion"]))
    out.append("")
    out += underline("Meistertitel je Verein")
    for club, n in count_titles(r["champion"] for r in ch):
        out.append("%3d  %s" % (n, club))
    out.append("")
    out.append("")
    out += underline("DFB-POKALSIEGER")
    out.append("Saison   Pokalsieger")
    for r in ch:
        out.append("%s  %s" % (r["season"], r["cup_winner"]))
    out += note("Das Endspiel 1969/70 fand im August 1970 statt.")
    out.append("")
    out += underline("Pokalsiege je Verein")
    for club, n in count_titles(r["cup_winner"] for r in ch):
        out.append("%3d  %s" % (n, club))
    out.append("")
    out += underline("Meister und Pokalsieger (Double)")
    for r in ch:
        if r["champion"] == r["cup_winner"]:
            out.append("%s  %s" % (r["season"], r["champion"]))
    out.append("")
    out.append("")
    out += underline("TORSCHÜTZENKÖNIGE")
    out.append("Saison  Tore  Spieler")
    for r in ch:
        players = r["top_scorer"].split(" / ")
        out.append("%s  %2d   %s" % (r["season"], r["top_scorer_goals"],
                                     players[0]))
        for p in players[1:]:
            out.append("              %s" % p)
    out += note("Mehrere Namen: Titel geteilt, gleiche Torzahl.")
    out.append("")
    out += underline("Torschützenkönig je Spieler")
    scorers = [p for r in ch for p in r["top_scorer"].split(" / ")]
    for player, n in count_titles(scorers):
        if n > 1:
            out.append("%3d  %s" % (n, player))
    once = sum(1 for _, n in count_titles(scorers) if n == 1)
    out.append("%3d  weitere Spieler mit je einem" % once)
    out.append("     Titel")
    return out


# --------------------------------------------------------------------------
# statis2.dat: records computed from the season tables

def top_with_ties(rows, key, n):
    """The first n rows by key (smaller key first), and every row that
    ties with the n-th."""
    rows = sorted(rows, key=key)
    if len(rows) <= n:
        return rows
    limit = key(rows[n - 1])
    return [r for r in rows if key(r) <= limit]


def record_line(r, value):
    """One record: the season, the record value right-aligned in five
    columns, the club."""
    return "%s %5s %s" % (r["season"], value, r["club"])


def record_section(out, title, label, rows, value):
    out.extend(underline(title))
    out.append("Saison  %5s Verein" % label)
    for r in rows:
        out.append(record_line(r, value(r)))
    out.append("")


def decimal(x):
    return ("%.2f" % x).replace(".", ",")


def points_of(r):
    return points(r["plus"], r["minus"])


# title, column label, sort key (smallest first), value shown
SEASON_RECORDS = [
    ("Meiste Pluspunkte", "Pkt.", lambda r: (-r["plus"], r["minus"]),
     points_of),
    ("Wenigste Minuspunkte", "Pkt.", lambda r: (r["minus"], -r["plus"]),
     points_of),
    ("Meiste Siege", "Siege", lambda r: -r["won"], lambda r: r["won"]),
    ("Wenigste Niederlagen", "Nied.", lambda r: r["lost"],
     lambda r: r["lost"]),
    ("Meiste Tore", "Tore", lambda r: -r["goals_for"],
     lambda r: r["goals_for"]),
    ("Wenigste Gegentore", "Tore", lambda r: r["goals_against"],
     lambda r: r["goals_against"]),
    ("Beste Tordifferenz", "Diff.", lambda r: -r["diff"],
     lambda r: "%+d" % r["diff"]),
    ("Meiste Unentschieden", "Remis", lambda r: -r["drawn"],
     lambda r: r["drawn"]),
    ("Wenigste Pluspunkte", "Pkt.", lambda r: (r["plus"], -r["minus"]),
     points_of),
    ("Wenigste Siege", "Siege", lambda r: r["won"], lambda r: r["won"]),
    ("Meiste Niederlagen", "Nied.", lambda r: -r["lost"],
     lambda r: r["lost"]),
    ("Wenigste Tore", "Tore", lambda r: r["goals_for"],
     lambda r: r["goals_for"]),
    ("Meiste Gegentore", "Tore", lambda r: -r["goals_against"],
     lambda r: r["goals_against"]),
    ("Schlechteste Tordifferenz", "Diff.", lambda r: r["diff"],
     lambda r: "%+d" % r["diff"]),
]


def make_statis2(facts):
    s = facts.seasons
    seasons = facts.season_list
    out = []
    out += underline("REKORDE DER BUNDESLIGA")
    out.append("Spielzeiten %s bis %s" % (seasons[0], seasons[-1]))
    out.append("")
    out += note("Aus den Abschlusstabellen aller %d Spielzeiten, nach der "
                "Zwei-Punkte-Regel; alle Spiele so gezählt, wie sie gewertet "
                "wurden, Punktabzüge nicht eingerechnet. Spiele je Verein: "
                "30 in 1963/64 und 1964/65, 38 in 1991/92, sonst 34."
                % len(seasons))
    out.append("")
    out += note("Je Rekord die fünf Bestwerte aus allen Spielzeiten, bei "
                "Gleichstand mehr.")
    out.append("")
    n = 5
    for title, label, key, value in SEASON_RECORDS:
        rows = top_with_ties(s, lambda r, key=key: key(r), n)
        rows.sort(key=lambda r, key=key: (key(r), r["season"]))
        record_section(out, title, label, rows, value)

    # champions: best and weakest by plus points
    champs = [facts.season_rows(x)[0] for x in seasons]
    record_section(out, "Meister mit den meisten Pluspunkten", "Pkt.",
                   sorted(top_with_ties(champs, lambda r: -r["plus"], 3),
                          key=lambda r: (-r["plus"], r["season"])),
                   points_of)
    record_section(out, "Meister mit den wenigsten Pluspunkten", "Pkt.",
                   sorted(top_with_ties(champs, lambda r: r["plus"], 3),
                          key=lambda r: (r["plus"], r["season"])),
                   points_of)

    # titles decided on goals between clubs level on points
    out += underline("Meister bei Punktgleichheit")
    out.append("Saison  Pkt.")
    out.append("  Diff. Verein")
    for x in seasons:
        rows = facts.season_rows(x)
        a = rows[0]
        level = [r for r in rows[1:]
                 if (r["plus"], r["minus"]) == (a["plus"], a["minus"])]
        if level:
            out.append("%s %s" % (x, points_of(a)))
            for r in [a] + level:
                out.append("  %+5d %s" % (r["diff"], r["club"]))
    out += note("Der erste Verein ist der Meister. Bis 1968/69 entschied bei "
                "Punktgleichheit der Torquotient, danach die Tordifferenz.")
    out.append("")

    # goals per season
    out += underline("Tore je Saison")
    out.append("Saison  Spiele  Tore  je Spiel")
    totals = []
    for x in seasons:
        rows = facts.season_rows(x)
        goals = sum(r["goals_for"] for r in rows)
        games = sum(r["games"] for r in rows) // 2
        totals.append((x, games, goals))
        out.append("%s    %3d  %4d    %s" % (x, games, goals,
                                             decimal(goals / games)))
    all_games = sum(t[1] for t in totals)
    all_goals = sum(t[2] for t in totals)
    out.append("Gesamt   %5d %5d    %s" % (all_games, all_goals,
                                           decimal(all_goals / all_games)))
    out.append("")
    most = max(totals, key=lambda t: t[2])
    least = min(totals, key=lambda t: t[2])
    best = max(totals, key=lambda t: t[2] / t[1])
    worst = min(totals, key=lambda t: t[2] / t[1])
    out.append("%-21s%s  %4d" % ("Meiste Tore:", most[0], most[2]))
    out.append("%-21s%s  %4d" % ("Wenigste Tore:", least[0], least[2]))
    out.append("%-21s%s  %s" % ("Höchster Schnitt:", best[0],
                                decimal(best[2] / best[1])))
    out.append("%-21s%s  %s" % ("Niedrigster Schnitt:", worst[0],
                                decimal(worst[2] / worst[1])))
    out.append("")

    # seasons per club
    out += underline("Spielzeiten je Verein")
    count = collections.Counter(SEASON_TO_ETERNAL.get(r["club"], r["club"])
                                for r in s)
    for club, k in sorted(count.items(),
                          key=lambda kv: (-kv[1], german_key(kv[0]))):
        out.append("%3d  %s" % (k, club))
    always = [c for c, k in sorted(count.items(),
                                   key=lambda kv: german_key(kv[0]))
              if k == len(seasons)]
    out += note(
        "%d Vereine spielten in diesen %d Spielzeiten in der Bundesliga. "
        "In allen %d dabei: %s und %s." % (
            len(count), len(seasons), len(seasons),
            ", ".join(always[:-1]), always[-1]))
    out += note("KFC Uerdingen 05 hieß bis 1995 Bayer 05 Uerdingen.")
    return out


# --------------------------------------------------------------------------
# text files: a small block format
#
#   = Title            title, underlined with "="
#   # Heading          heading, underlined with "-"
#   * item             list item (continued by lines that do not start
#                      with "* "), hanging indent
#   | text             line taken as it stands
#   anything else      paragraph, wrapped
# blocks are separated by empty lines

GLUE = "\x00"           # stands for a blank that must not break a line
KEEP_TOGETHER = ("Bayer 05 Uerdingen", "KFC Uerdingen 05",
                 "Ewige Tabelle der Bundesliga",
                 "Velmor-Software     Tabuliga")


def glue(text):
    """Keep a number with the word after it ("2. Bundesliga", "siehe 13.",
    "2 Pluspunkte") on one line."""
    for phrase in KEEP_TOGETHER:
        text = text.replace(phrase, phrase.replace(" ", GLUE))
    text = re.sub(r"(?<![^\s(])(\d+\.?) (?=[^\W\d]|„)", r"\1" + GLUE,
                  text)
    text = re.sub(r"\bsiehe (?=\d)", "siehe" + GLUE, text)
    return text


def wrap(text, width, **kw):
    lines = textwrap.wrap(glue(text), width, break_long_words=False,
                          break_on_hyphens=False, **kw)
    return [ln.replace(GLUE, " ") for ln in lines]


def render(text, width):
    out = []
    for block in text.strip("\n").split("\n\n"):
        lines = block.split("\n")
        first = lines[0]
        if first.startswith("= "):
            t = first[2:]
            out += [t, "=" * len(t), ""]
        elif first.startswith("# "):
            t = first[2:]
            if out and out[-1] != "":
                out.append("")
            out += ["", t, "-" * len(t), ""]
        elif first.startswith("| "):
            out += [ln[2:] if ln.startswith("| ") else ln.lstrip("|")
                    for ln in lines]
            out.append("")
        elif first.startswith("* "):
            items = []
            for ln in lines:
                if ln.startswith("* "):
                    items.append(ln[2:])
                else:
                    items[-1] += " " + ln.strip()
            for it in items:
                out += wrap(it, width, initial_indent="  - ",
                            subsequent_indent="    ")
            out.append("")
        else:
            out += wrap(" ".join(ln.strip() for ln in lines), width)
            out.append("")
    while out and out[-1] == "":
        out.pop()
    return out


def long_text(name):
    """A long text in the block format, from script/texts/."""
    with open(os.path.join(TEXTS, name), encoding="utf-8") as f:
        return f.read()


def make_bedien():
    return render(long_text("bedien.in"), WRAP["bedien.txt"])


def make_info():
    return render(long_text("info.in"), WRAP["info.txt"])


# --------------------------------------------------------------------------
# checking the written files

class CheckError(Exception):
    pass


def require(cond, msg):
    if not cond:
        raise CheckError(msg)


def read_text(path):
    raw = open(path, "rb").read()
    text = raw.decode("cp1252")          # strict: undefined bytes fail
    require(raw.endswith(b"\r\n"), "%s: last line has no CR LF" % path)
    require(b"\r\n".join(raw.split(b"\r\n")) == raw and
            raw.count(b"\n") == raw.count(b"\r\n") and
            raw.count(b"\r") == raw.count(b"\r\n"),
            "%s: line end other than CR LF" % path)
    require(b"\t" not in raw, "%s: tab character" % path)
    require(all(c >= 32 or c in (10, 13) for c in raw),
            "%s: control character" % path)
    return text


def check(facts, out):
    p = lambda name: os.path.join(out, name)
    problems = []

    def run(name, fn):
        try:
            fn()
            print("ok   %s" % name)
        except (CheckError, ValueError, UnicodeDecodeError, OSError) as e:
            problems.append("%s: %s" % (name, e))
            print("FAIL %s: %s" % (name, e))

    eternal_names = [r["club"] for r in facts.eternal]
    names95 = [r["club"] for r in facts.clubs95]

    def c_same(name, lines):
        def fn():
            want = "".join(line + "\r\n" for line in lines).encode("cp1252")
            with open(p(name), "rb") as f:
                got = f.read()
            if got != want:
                at = next((i for i, (x, y) in enumerate(zip(got, want)) if x != y),
                          min(len(got), len(want)))
                line = got[:at].count(b"\n") + 1
                raise CheckError("differs from what the facts give, from line %d "
                                 "on (run script/make-data.py)" % line)
        return fn

    def c_referenz():
        names = reference_names(facts)[0]
        n = len(names)
        require(n <= TABLE_SLOTS, "%d names > %d" % (n, TABLE_SLOTS))
        for nm in names:
            require(0 < len(nm) <= NAME_MAX, "name length: %r" % nm)
            require(nm == nm.strip(), "blank at the edge: %r" % nm)
        require(len(set(names)) == n, "duplicate names")
        require(names == sorted(names, key=german_key), "not in alphabetical order")
        for nm in names95:
            require(nm in names, "1995/96 club missing: %s" % nm)
        extra = [nm for nm in names if nm not in names95]
        for nm in extra:
            require(nm in eternal_names, "not a known club: %s" % nm)
        # as many all-time clubs as fit
        left = [nm for nm in eternal_names if nm not in names]
        require(not left or n == TABLE_SLOTS,
                "room left but all-time clubs missing: %s" % left)

    def c_ligaewig():
        clubs = facts.eternal
        require(len(clubs) == 44, "club count %d" % len(clubs))
        require(0 < len(ETERNAL_TITLE) <= TITLE_MAX and '"' not in ETERNAL_TITLE,
                "heading %r" % ETERNAL_TITLE)
        require("Ewige Tabelle" in ETERNAL_TITLE, "heading says what it is")
        for c in clubs:
            name = c["club"]
            require(c["plus_points"] == 2 * c["won"] + c["drawn"],
                    "%s: plus points" % name)
            require(c["minus_points"] == 2 * c["lost"] + c["drawn"],
                    "%s: minus points" % name)
            require((c["plus_points"] + c["minus_points"]) // 2 == c["games"] ==
                    c["won"] + c["drawn"] + c["lost"], "%s: games" % name)
            require(len(name) <= NAME_MAX, "%s: name too long" % name)
            require(max(c["won"], c["drawn"], c["lost"]) <= 1100 and
                    max(c["goals_for"], c["goals_against"]) <= 3000,
                    "%s: beyond the correction dialogue" % name)
        # the table is the sum of the season tables
        keys = ("won", "drawn", "lost", "goals_for", "goals_against")
        sums = collections.defaultdict(lambda: [0] * 5)
        for r in facts.seasons:
            s = sums[SEASON_TO_ETERNAL.get(r["club"], r["club"])]
            for k, key in enumerate(keys):
                s[k] += r[key]
        require(set(sums) == set(eternal_names),
                "clubs differ from the season tables")
        for c in clubs:
            require(sums[c["club"]] == [c[k] for k in keys],
                    "%s: not the sum of its seasons" % c["club"])
        require(sum(c["won"] for c in clubs) == sum(c["lost"] for c in clubs),
                "wins and defeats do not balance")
        require(sum(c["goals_for"] for c in clubs) ==
                sum(c["goals_against"] for c in clubs), "goals do not balance")
        require(sum(c["drawn"] for c in clubs) % 2 == 0, "odd draws")
        # spelling agrees with the reference list
        ref = reference_names(facts)[0]
        folded = {german_key(x).replace(" ", ""): x for x in ref}
        for name in eternal_names:
            k = german_key(name).replace(" ", "")
            if k in folded:
                require(folded[k] == name,
                        "spelt %r here, %r in referenz" % (name, folded[k]))

    def c_text(name, must):
        def fn():
            text = read_text(p(name))
            lines = text.split("\r\n")[:-1]
            for k, line in enumerate(lines, 1):
                require(len(line) <= WIDTH[name],
                        "line %d has %d characters" % (k, len(line)))
                require(line == line.rstrip(), "line %d ends in blank" % k)
            flowing = " ".join(text.split())
            for s in must:
                require(s in flowing, "missing %r" % s)
            require("&" not in text, "access-key marker left in a caption")
            require(not re.search(r"(?<![\w.])/(?:[\w.-]+/)+|[A-Za-z]:\\",
                                  text), "contains a file system path")
        return fn

    def c_statis1():
        text = read_text(p("statis1.dat"))
        lines = text.split("\r\n")
        for r in facts.champions:
            seas = [ln for ln in lines if ln.startswith(r["season"])]
            double = r["champion"] == r["cup_winner"]
            require(len(seas) == 3 + double,
                    "%s: %d lines" % (r["season"], len(seas)))
            champ, cup, scorer = seas[0], seas[1], seas[-1]
            if double:
                require(seas[2].endswith(r["champion"]), "double line")
            top = facts.season_rows(r["season"])[0]
            require(champ.endswith(r["champion"]) and
                    "%d:%d" % (top["plus"], top["minus"]) in champ,
                    "champion line %r" % champ)
            require(cup.endswith(r["cup_winner"]), "cup line %r" % cup)
            first = r["top_scorer"].split(" / ")[0]
            require(scorer.endswith(first) and
                    " %d " % r["top_scorer_goals"] in scorer,
                    "scorer line %r" % scorer)
        for r in facts.champions:
            for pl in r["top_scorer"].split(" / "):
                require(pl in text, "scorer %s missing" % pl)
        require(text.count("Bayern München") >= 12, "Bayern titles")

    def c_statis2():
        text = read_text(p("statis2.dat"))
        best = max(facts.seasons, key=lambda r: (r["plus"], -r["minus"]))
        lines = text.split("\r\n")
        require(record_line(best, points_of(best)) in lines,
                "most points missing")
        for key, fn in (("goals_for", max), ("goals_against", min)):
            r = fn(facts.seasons, key=lambda r: r[key])
            require(record_line(r, r[key]) in lines,
                    "%s record missing" % key)
        for x in facts.season_list:
            goals = sum(r["goals_for"] for r in facts.season_rows(x))
            require(any(ln.startswith(x) and (" %d " % goals) in ln
                        for ln in text.split("\r\n")),
                    "goals of %s" % x)

    for name, lines in made_files(facts).items():
        run(name + " bytes", c_same(name, lines))
    def c_archive():
        if len(facts.matches) != 9734:
            raise CheckError("%d results instead of 9,734" % len(facts.matches))
        total = collections.defaultdict(lambda: [0] * 7)
        for season in facts.season_list:
            sums = season_sums(facts, season)
            for (s2, club), (plus, minus, _, _) in SANCTIONS.items():
                if s2 == season:  # the sums as played, as the season table counts
                    sums[club][5] += plus
                    sums[club][6] -= minus
            for r in facts.season_rows(season):
                want = [r["won"], r["drawn"], r["lost"], r["goals_for"], r["goals_against"],
                        r["plus"], r["minus"]]
                if sums[r["club"]] != want:
                    raise CheckError("%s %s: the results give %s, the season table %s"
                                     % (season, r["club"], sums[r["club"]], want))
            for club, v in sums.items():
                t = total[SEASON_TO_ETERNAL.get(club, club)]
                for i in range(7):
                    t[i] += v[i]
        for r in facts.eternal:
            want = [r["won"], r["drawn"], r["lost"], r["goals_for"], r["goals_against"],
                    r["plus_points"], r["minus_points"]]
            if total.get(r["club"]) != want:
                raise CheckError("all seasons give %s for %s, the all-time table %s"
                                 % (total.get(r["club"]), r["club"], want))
        if len(total) != len(facts.eternal):
            raise CheckError("%d clubs in the seasons, %d in the all-time table"
                             % (len(total), len(facts.eternal)))
        size = sum(len("".join(l + "\r\n" for l in lines).encode("cp1252"))
                   for name, lines in make_archive(facts).items())
        if size >= 1 << 20:
            raise CheckError("the archive takes %d bytes, more than 1 MB" % size)

    run("archiv (results against the season and all-time tables)", c_archive)
    run("referenz.dat", c_referenz)
    run("ligaewig.dat", c_ligaewig)
    run("statis1.dat", c_statis1)
    run("statis1.dat text", c_text("statis1.dat", []))
    run("statis2.dat", c_statis2)
    run("statis2.dat text", c_text("statis2.dat", []))
    bedien_must = [
        # menus and their items, as the program shows them
        "„Datei“", "„Beenden“", "„Spieltag“", "„Liga erstellen“",
        "„Saisoneinstieg“", "„Ewige Tabelle“", "„Tabelle Zeigen“",
        "„Drucken“", "„Infos“", "„Hilfe“", "„Statistik“",
        "„1. Bundesliga“", "„2. Bundesliga“", "„Regionalliga“",
        "„Amateuroberliga“", "„Amateuoberliga“", "„Andere Ligen“",
        "„Anderer Ligen“", "„Anzeigen“", "„Berichtigen“", "„Saisonende“",
        # bar buttons
        "„Erstellen“", "„Einstieg“", "„Info“", "Fragezeichen",
        "Nationalfarben", "offenen Tür", "Bild einer Tabelle",
        "Bild eines Bildschirms", "Bild eines Druckers",
        # dialogues and their buttons
        "„Welche Liga?“", "„1.“", "„2.“", "„R“", "„A“", "„L“",
        "„Erstellen 1. Bundesliga“", "„Auswahlliste der Vereine“",
        "„Liste der Vereine für die 1. Bundesliga“",
        "„Anzahl der Vereine“", "„2. Bundesliga und andere Ligen erstellen“",
        "„Verein 1“", "„Verein 24“", "„Vereinsnamen eingeben“",
        "„Spieltag eingeben“", "„Heimmannschaft“", "„Gastmannschaft“",
        "„Tore Heim“", "„Beenden + Speichern“", "„Beenden ohne Speichern“",
        "„Saisoneinstieg und Liga berichtigen“", "„gewonnen“",
        "„unentsch.“", "„verloren“", "„Punkte“", "„OK“",
        "„OK + Speichern“", "„Abbrechen“", "„Namen ändern“",
        "„Änderung beenden“", "„Liganamen“", "„Tabelle anzeigen“",
        "„Tabelle drucken“", "„Tabelle berichtigen“", "„Saisonabschluß“",
        "„Ewige Tabelle berichtigen“", "„Ewige Tabelle kumulieren“",
        "„Aktuelle Tabelle ausgeben“", "„Aktuelle Tabelle drucken“",
        "„OK+Speichern“", "„Drucker eingeschaltet?“", "„Drucker bereit?“",
        "„Ja“", "„Nein“", "„Bedienungsanleitung“", "„Anleitung",
        "„Genug gelesen“", "„Informationen“", "„Version 3.5“",
        "„Liga ist noch nicht erstellt!“",
        "„Mannschaft kann nicht gegen sich selbst spielen!“",
        "„Maximal 24 Namen pro Liga zulässig!“", "„Programm läuft schon!“",
        "„Wollen Sie die Vorschautabelle sehen?“",
        # files
        "ligaeins.dat", "ligazwei.dat", "ligaregi.dat", "ligaamat.dat",
        "anliga01.DAT", "anliga30.DAT", "ligaewig.dat", "referenz.dat",
        "lignamen.dat", ".par", "ligaewig.txt", "statis1.dat",
        "statis2.dat", "bedien.txt", "info.txt",
        # keys, the printer fallback and the later commands
        "F1", "Strg+P", "Strg+Q", "Strg+F", "F3", "Bild auf", "Bild ab",
        "PDF-Datei", "kein Standarddrucker", "„Spielplan erstellen“",
        "„Als HTML-Seite“", "„Als CSV-Datei“", "„Ergebnisse importieren …“",
        "„Tabellenansichten“", "„Fieberkurve“",
        # rule and order
        "2 Pluspunkte", "1 Minuspunkt", "weniger Minuspunkte",
        "Tordifferenz", "mehr geschossene Tore",
    ]
    run("bedien.txt", c_text("bedien.txt", bedien_must))
    run("info.txt", c_text("info.txt", [
        "Tabuliga", "Version 3.5", "Velmor-Software", "MIT-Lizenz",
        "Woher die Zahlen kommen", "Die Quellen im Einzelnen",
        "openfootball/deutschland", "jalapic/engsoccerdata",
        "guicorrea93/clube_analitico", "RSSSF", "Wikipedia",
        "Arminia Bielefeld 1971/72", "Dynamo Dresden 1993/94"]))
    return problems



# --------------------------------------------------------------------------
# the season archive: a league file and a results file per season

ARCHIVE = "archiv"
ARCHIVE_LEAGUE = "1. Bundesliga"
# The DFB's sanctions of the period, as point deductions of the results file
# (plus points taken, minus points added, reason). The points taken go to the
# minus side, so that plus and minus points still add up to two per game and
# the games shown (computed from the points) stay 34. The all-time table of
# ligaewig.dat counts the games as played; info.txt says how the two differ.
SANCTIONS = {
    ("1971/72", "Arminia Bielefeld"): (19, 19, "DFB-Urteil vom 15.4.1972: alle Punkte aberkannt",
                                       "end"),
    ("1993/94", "Dynamo Dresden"): (4, 4, "Abzug von vier Punkten vor der Saison", "start"),
}
# Names one club bore in the archive and in the all-time table.
ALIASES = [("Bayer 05 Uerdingen", "KFC Uerdingen 05")]


def archive_slug(label):
    """The file name of an archive entry: "1977/78 1. Bundesliga" gives
    "1977-78-1-bundesliga" (the program builds it the same way)."""
    t = label.lower()
    for a, b in (("ä", "ae"), ("ö", "oe"), ("ü", "ue"), ("ß", "ss")):
        t = t.replace(a, b)
    t = re.sub(r"[^a-z0-9]+", "-", t)
    return t.strip("-")


def german_date(iso):
    y, m, d = iso.split("-")
    return "%s.%s.%s" % (d, m, y)


def season_sums(facts, season):
    """The season's table from its results, with the sanctions: club ->
    [won, drawn, lost, goals for, goals against, plus, minus]."""
    sums = collections.OrderedDict()
    for r in facts.season_rows(season):
        sums[r["club"]] = [0] * 7
    for m in facts.matches:
        if m["season"] != season:
            continue
        for club, f, a in ((m["home"], m["home_goals"], m["away_goals"]),
                           (m["away"], m["away_goals"], m["home_goals"])):
            s = sums[club]
            s[3] += f
            s[4] += a
            if f > a:
                s[0] += 1
                s[5] += 2
            elif f < a:
                s[2] += 1
                s[6] += 2
            else:
                s[1] += 1
                s[5] += 1
                s[6] += 1
    for (sseason, club), (plus, minus, _, _) in SANCTIONS.items():
        if sseason == season:
            sums[club][5] -= plus
            sums[club][6] += minus
    return sums


def make_archive(facts):
    files = {}
    for season in facts.season_list:
        label = "%s %s" % (season, ARCHIVE_LEAGUE)
        base = ARCHIVE + "/" + archive_slug(label)
        sums = season_sums(facts, season)
        league = [str(len(sums)), quoted(label)]
        for club, s in sums.items():
            league.append(",".join([quoted(club)] + [str(x) for x in s]))
        files[base + ".dat"] = league
        matches = [m for m in facts.matches if m["season"] == season]
        results = ['"Tabuliga-Ergebnisse",1', "%s,%s" % (quoted("Beginn"), quoted(german_date(matches[0]["date"])))]
        sanctions = [(club, v) for (s2, club), v in SANCTIONS.items() if s2 == season]
        def deduction(club, v):
            return ",".join([quoted("Abzug"), quoted(club), str(v[0]), str(v[1]), quoted(v[2])])
        results += [deduction(c, v) for c, v in sanctions if v[3] == "start"]
        for m in matches:
            results.append(",".join([quoted("Spiel"), str(m["matchday"]), quoted(german_date(m["date"])),
                                     quoted(m["home"]), quoted(m["away"]),
                                     str(m["home_goals"]), str(m["away_goals"])]))
        results += [deduction(c, v) for c, v in sanctions if v[3] == "end"]
        files[base + ".erg"] = results
    # A name list: the count, then pairs of a name of the archive and the
    # club's name in the all-time table.
    files[ARCHIVE + "/vereine.dat"] = [str(2 * len(ALIASES))] + [quoted(n) for pair in ALIASES
                                                                  for n in pair]
    return files

# --------------------------------------------------------------------------

def made_files(facts):
    return {
        "referenz.dat": make_referenz(facts),
        "ligaewig.dat": make_ligaewig(facts),
        "lignamen.dat": make_lignamen(),
        "statis1.dat": make_statis1(facts),
        "statis2.dat": make_statis2(facts),
        "bedien.txt": make_bedien(),
        "info.txt": make_info(),
        **make_archive(facts),
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--facts", default=os.path.join(HERE, "facts"),
                    help="folder with the fact tables (default: script/facts/)")
    ap.add_argument("--out", default=os.path.join(HERE, "..", "data"),
                    help="folder to write (default: data/)")
    ap.add_argument("--check", action="store_true",
                    help="check the files instead of writing them")
    args = ap.parse_args()
    facts = Facts(args.facts)
    if args.check:
        problems = check(facts, args.out)
        if problems:
            print("%d problem(s)" % len(problems))
            return 1
        print("all files ok")
        return 0
    os.makedirs(os.path.join(args.out, ARCHIVE), exist_ok=True)
    for name, lines in made_files(facts).items():
        write_lines(os.path.join(args.out, name), lines)
        print("%-13s %4d lines" % (name, len(lines)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
