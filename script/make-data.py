#!/usr/bin/env python3
"""Write the data files that Tabuliga reads from its working directory.

Usage:
    python3 script/make-data.py --facts FACTSDIR [--out OUTDIR]
    python3 script/make-data.py --facts FACTSDIR --check [--out OUTDIR]

FACTSDIR holds the fact tables (UTF-8 CSV):
    eternal_1963-1995.csv, seasons_1963-1995.csv,
    champions_1963-1995.csv, clubs_1995-96.csv
OUTDIR defaults to the folder data/ of this repository.

Without --check the script (re)writes
    referenz.dat  ligaewig.dat  lignamen.dat
    statis1.dat   statis2.dat   bedien.txt   info.txt
in Windows-1252 with CR LF after every line.

With --check it writes nothing; it reads the files back byte by byte and
checks them against the fact tables (see check()).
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
    further.sort(key=german_key)
    names = first + second + further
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


BEDIEN = """
= TABULIGA – BEDIENUNGSANLEITUNG

| Tabuliga, Version 3.5, Velmor-Software

| Inhalt
|   1. Wozu Tabuliga dient
|   2. Zwei-Punkte-Regel und Reihenfolge der Tabelle
|   3. Programmstart und Programmende
|   4. Das Hauptfenster
|   5. Die Knopfleiste
|   6. Die Menüs
|   7. Die Ligaauswahl „Welche Liga?“
|   8. Liga erstellen
|   9. Spieltag eingeben
|  10. Saisoneinstieg und Liga berichtigen
|  11. Andere Ligen
|  12. Tabelle anzeigen
|  13. Tabelle drucken
|  14. Die Ewige Tabelle
|  15. Saisonabschluß
|  16. Statistik, Hilfe und Informationen
|  17. Meldungen des Programms
|  18. Die Dateien im Arbeitsverzeichnis
|  19. Eine Saison beginnen, führen und abschließen
|  20. Grenzen und Hinweise

# 1. Wozu Tabuliga dient

Tabuliga führt die Tabellen deutscher Fußballligen nach der
Zwei-Punkte-Regel. Fest eingebaut sind die 1. Bundesliga, die
2. Bundesliga, die Regionalliga und die Amateuroberliga. Dazu kommen
30 weitere Ligen, deren Namen Sie selbst vergeben (siehe 11. Andere
Ligen). Jede Liga hat bis zu 24 Vereine.

Mit Tabuliga können Sie:

* eine Liga anlegen: die 1. Bundesliga durch Auswahl aus einer
mitgelieferten Vereinsliste, alle anderen Ligen durch Eintippen der
Vereinsnamen;
* die Ergebnisse eines Spieltags Begegnung für Begegnung eingeben;
* die Zahlen eines Vereins direkt setzen, um eine schon laufende
Saison zu übernehmen oder einen Fehler zu berichtigen;
* die Tabelle einer Liga auf dem Bildschirm anzeigen und drucken;
* die Ewige Tabelle der 1. Bundesliga anzeigen, drucken, berichtigen
und am Ende einer Saison um die abgelaufene Saison ergänzen;
* diese Bedienungsanleitung, die Informationen zum Programm und eine
Statistik der Bundesliga lesen.

# 2. Zwei-Punkte-Regel und Reihenfolge der Tabelle

Tabuliga zählt nach der Zwei-Punkte-Regel mit Plus- und Minuspunkten:

* Ein Sieg bringt dem Sieger 2 Pluspunkte und dem Verlierer
2 Minuspunkte.
* Ein Unentschieden bringt beiden Vereinen je 1 Pluspunkt und
1 Minuspunkt.

Die Punkte stehen als zwei Zahlen mit einem Doppelpunkt dazwischen,
die Pluspunkte zuerst, zum Beispiel 45:23. Es gilt immer:

|     Pluspunkte  = 2 × Siege + Unentschieden
|     Minuspunkte = 2 × Niederlagen + Unentschieden
|     Spiele      = (Pluspunkte + Minuspunkte) : 2

Die Reihenfolge der Tabelle bestimmt das Programm jedes Mal neu, wenn
eine Tabelle angezeigt oder gedruckt wird:

|     1. mehr Pluspunkte,
|     2. bei gleichen Pluspunkten weniger Minuspunkte,
|     3. dann die bessere Tordifferenz
|        (Tore minus Gegentore),
|     4. dann mehr geschossene Tore.

Vereine, die in allen vier Werten gleich sind, ordnet das Programm
selbst; Entscheidungsspiele kennt es nicht.

Die Spalten einer Tabelle heißen: Platz, Verein, Spiele, g
(gewonnen), u (unentschieden), v (verloren), Tore (geschossene :
erhaltene) und Punkte (Pluspunkte : Minuspunkte).

In den Ligadateien bleiben die Vereine in der Reihenfolge, in der sie
angelegt wurden; sortiert wird nur für die Anzeige und den Druck.

# 3. Programmstart und Programmende

Nach dem Start erscheint zwei Sekunden lang das Startbild mit der
Aufschrift „Tabuliga 3.5“; so lange zeigt der Mauszeiger eine
Sanduhr. Danach öffnet sich das Hauptfenster, und das Statusfeld
meldet „Programm ist bereit“.

Tabuliga läuft immer nur einmal. Wird es ein zweites Mal gestartet,
meldet das zweite Programm „Programm läuft schon!“ und beendet sich
nach „OK“; das schon laufende Programm arbeitet ungestört weiter.

Tabuliga arbeitet im Arbeitsverzeichnis, das heißt in dem Ordner, aus
dem es gestartet wird. Dort liegen alle Daten (siehe 18. Die Dateien
im Arbeitsverzeichnis).

Beenden können Sie das Programm mit dem Menü „Datei“ › „Beenden“, mit
dem Knopf mit der offenen Tür ganz rechts in der Knopfleiste oder
durch Schließen des Hauptfensters. Das Programm endet sofort und ohne
Rückfrage. Gespeichert ist alles, was Sie in den Dialogen mit einem
Knopf „… Speichern“ gesichert haben; nicht gespeicherte Eingaben gehen
verloren. Solange ein Dialog geöffnet ist, lässt sich das Programm
nicht beenden: schließen Sie zuerst den Dialog.

# 4. Das Hauptfenster

Das Hauptfenster trägt den Titel „Velmor-Software     Tabuliga“ und
füllt den ganzen Bildschirm. Es besteht aus:

* der Menüleiste (siehe 6. Die Menüs);
* der Knopfleiste unter der Menüleiste (siehe 5. Die Knopfleiste) mit
dem Statusfeld an ihrem rechten Ende;
* dem Tabellenfenster „Version 3.5“ in der Mitte, in dem die Tabellen
als Text erscheinen;
* einer Bildleiste am unteren Rand mit Vereinswappen und den
Nationalfarben; sie dient nur dem Schmuck.

Das Statusfeld sagt in einer Zeile, was das Programm gerade tut, zum
Beispiel „Programm ist bereit“, „Spieltag eingeben“, „Liga
erstellen“, „Saisoneinstieg und Liga berichtigen“, „Tabellen
anzeigen“ oder „Ewige Tabelle der 1. Bundesliga“. Während eine
Tabelle angezeigt wird, steht dort ihre Überschrift mit „Stand:“ und
dem heutigen Datum.

Am rechten Rand des Tabellenfensters erscheinen, solange eine Tabelle
angezeigt wird, Knöpfe mit Bildern:

* der Knopf mit der Tür schließt die Tabelle: das Fenster wird
geleert, und das Statusfeld meldet „Programm ist bereit“;
* nur bei der Ewigen Tabelle zusätzlich der Knopf mit dem Pfeil nach
oben (erste Seite, Platz 1 bis 23) und der Knopf mit dem Pfeil nach
unten (zweite Seite, ab Platz 24).

Die meisten Befehle öffnen einen Dialog. Solange ein Dialog offen ist,
reagieren Menüs und Knöpfe des Hauptfensters nicht. Jeder neue Befehl
leert zuerst das Tabellenfenster.

Buchstaben, die in Menüs und auf Knöpfen unterstrichen sind, können
Sie zusammen mit der Alt-Taste drücken, statt mit der Maus zu
klicken. Ausnahme in der Knopfleiste: Alt+S und Alt+E öffnen die
Menüs „Spieltag“ und „Ewige Tabelle“; die Knöpfe „Spieltag“ und
„Erstellen“ erreichen Sie mit der Tabulatortaste und drücken sie mit
der Leertaste. Alt+D öffnet abwechselnd das Menü „Datei“ und das Menü
„Drucken“.

# 5. Die Knopfleiste

Die Knöpfe von links nach rechts:

* „Spieltag“: Ergebnisse eines Spieltags eingeben (siehe 9.). Zuerst
fragt die Ligaauswahl „Welche Liga?“ nach der Liga.
* „Erstellen“: eine Liga neu anlegen (siehe 8.), nach der
Ligaauswahl.
* „Einstieg“: Saisoneinstieg und Liga berichtigen (siehe 10.), nach
der Ligaauswahl.
* Knopf mit dem Bild einer Tabelle: öffnet den Dialog „Ewige Tabelle“
(siehe 14.).
* Knopf mit dem Bild eines Bildschirms: eine Tabelle anzeigen (siehe
12.), nach der Ligaauswahl.
* Knopf mit dem Bild eines Druckers: eine Tabelle drucken (siehe 13.),
nach der Ligaauswahl.
* Knopf mit dem Wort „Info“: Informationen zum Programm (siehe 16.).
* Knopf mit dem Fragezeichen: diese Bedienungsanleitung (siehe 16.).
* Knopf mit den Nationalfarben: die Statistik (siehe 16.).
* Knopf mit der offenen Tür: beendet das Programm.

Rechts neben den Knöpfen liegt das Statusfeld (siehe 4.).

# 6. Die Menüs

Die Menüs enthalten dieselben Befehle wie die Knöpfe. Wählen Sie im
Menü eine Liga, entfällt die Ligaauswahl: der Befehl wirkt sofort auf
diese Liga.

„Datei“

* „Beenden“: beendet das Programm sofort.

„Spieltag“ – Ergebnisse eines Spieltags eingeben (siehe 9.)

* „1. Bundesliga“, „2. Bundesliga“, „Regionalliga“,
„Amateuroberliga“: öffnet die Spieltagseingabe für diese Liga.
* „Andere Ligen“: öffnet den Dialog „Andere Ligen“ (siehe 11.); dort
wählen Sie eine der 30 eigenen Ligen.

„Liga erstellen“ – eine Liga neu anlegen (siehe 8.)

* „1. Bundesliga“: Auswahl der Vereine aus der Vereinsliste.
* „2. Bundesliga“, „Regionalliga“, „Amateuroberliga“: Anzahl der
Vereine wählen, dann die Namen eintippen.
* „Andere Ligen“: eine der 30 eigenen Ligen anlegen.

„Saisoneinstieg“ – Zahlen einzelner Vereine setzen (siehe 10.)

* „1. Bundesliga“, „2. Bundesliga“, „Regionalliga“,
„Amateuoberliga“: öffnet den Dialog „Saisoneinstieg und Liga
berichtigen“ für diese Liga.
* „Andere Ligen“: dasselbe für eine der 30 eigenen Ligen.

„Ewige Tabelle“ – die Ewige Tabelle der 1. Bundesliga (siehe 14.)

* „Anzeigen“: zeigt die Ewige Tabelle im Tabellenfenster.
* „Drucken“: druckt die Ewige Tabelle.
* „Berichtigen“: öffnet den Dialog „Ewige Tabelle berichtigen“.
* „Saisonende“: öffnet den Dialog „Saisonabschluß“ (siehe 15.).

„Tabelle Zeigen“ – eine Tabelle anzeigen (siehe 12.)

* „1. Bundesliga“, „2. Bundesliga“, „Regionalliga“,
„Amateuroberliga“: zeigt die Tabelle dieser Liga.
* „Anderer Ligen“: zeigt die Tabelle einer der 30 eigenen Ligen.

„Drucken“ – eine Tabelle drucken (siehe 13.)

* „1. Bundesliga“, „2. Bundesliga“, „Regionalliga“,
„Amateuroberliga“: druckt die Tabelle dieser Liga.
* „Andere Ligen“: druckt die Tabelle einer der 30 eigenen Ligen.

„Infos“ öffnet die Informationen zum Programm, „Hilfe“ diese
Bedienungsanleitung und „Statistik“ die Statistik (siehe 16.). Diese
drei Menüs führen ihren Befehl direkt aus.

# 7. Die Ligaauswahl „Welche Liga?“

Die Knöpfe „Spieltag“, „Erstellen“ und „Einstieg“ sowie die Knöpfe
zum Anzeigen und Drucken öffnen zuerst die Ligaauswahl „Welche
Liga?“. Sie enthält sechs Felder, jedes mit einem Knopf an seinem
rechten Ende:

|     „1. Bundesliga“     Knopf „1.“
|     „2. Bundesliga“     Knopf „2.“
|     „Regionalliga“      Knopf „R“
|     „Amateuroberliga“   Knopf „A“
|     „Andere Ligen“      Knopf „L“
|     „Beenden“           Knopf mit der Tür

Ein Druck auf den Knopf einer Liga führt den gewählten Befehl für
diese Liga aus. „L“ öffnet den Dialog „Andere Ligen“ (siehe 11.);
das Statusfeld zeigt dann „Andere Ligen:“ und den Befehl. Der Knopf
mit der Tür schließt die Auswahl, ohne etwas zu tun.

Ist die gewählte Liga noch nicht angelegt, erscheint die Meldung
„Liga ist noch nicht erstellt!“ (außer beim Befehl „Erstellen“).

# 8. Liga erstellen

Eine Liga muss angelegt werden, bevor Sie Ergebnisse eingeben oder
ihre Tabelle zeigen können. Alle Zahlen einer neuen Liga beginnen
bei 0.

Achtung: Das Anlegen ersetzt eine schon vorhandene Liga gleichen
Namens ohne Rückfrage, sobald Sie speichern. Soll die alte Tabelle
erhalten bleiben, kopieren Sie ihre Datei vorher an einen anderen Ort
(siehe 18.).

8.1 Die 1. Bundesliga

Die 1. Bundesliga wird im Dialog „Erstellen 1. Bundesliga“ aus einer
mitgelieferten Vereinsliste (Datei referenz.dat) zusammengestellt.
Die Liste enthält zuerst die 18 Vereine der 1. Bundesliga 1995/96,
dann die 18 Vereine der 2. Bundesliga 1995/96 und danach weitere
frühere Bundesligavereine, jede Gruppe alphabetisch. Die Namen sind
genau so geschrieben wie in der Ewigen Tabelle; das ist wichtig für
den Saisonabschluß (siehe 15.).

* Klappen Sie links die „Auswahlliste der Vereine“ auf und klicken
Sie nacheinander die gewünschten Vereine an. Jeder angeklickte Verein
erscheint rechts in der „Liste der Vereine für die 1. Bundesliga“;
das Feld neben der Auswahlliste zählt mit (zum Beispiel „3. Verein“).
* Einen falsch gewählten Verein löschen Sie durch Anklicken in der
rechten Liste.
* Höchstens 24 Vereine sind möglich. Beim 25. ertönt ein Signal, und
die Meldung „Maximal 24 Namen pro Liga zulässig!“ erscheint.
* Das Programm verhindert nicht, dass ein Verein zweimal gewählt
wird. Prüfen Sie die rechte Liste vor dem Speichern.
* „OK + Speichern“ legt die 1. Bundesliga mit der Überschrift
„1. Bundesliga“ an, die Vereine in der gewählten Reihenfolge, alle
Zahlen 0. „Abbrechen“ schließt den Dialog, ohne etwas zu speichern.

Fehlt ein Verein in der Vereinsliste, können Sie die Datei
referenz.dat mit einem Texteditor ergänzen: erste Zeile die Anzahl
der Namen, dann je Zeile ein Name in Anführungszeichen, höchstens
56 Namen mit höchstens 24 Zeichen, Zeichensatz Windows-1252 (ANSI).

8.2 Die 2. Bundesliga, die Regionalliga, die Amateuroberliga und die
eigenen Ligen

* Im Dialog „Anzahl der Vereine“ klicken Sie die Zahl der Vereine an
(höchstens 24) und drücken „OK“. Der Knopf mit dem Bild darunter
bricht ab. Bei 0 oder ohne Auswahl wird nichts angelegt.
* Danach fragt je ein Eingabefenster „Vereinsnamen“ nach jedem Namen:
„Bitte 1. Vereinsnamen (Maximal 24 Zeichen) eingeben.“ und so weiter.
Die Vorgabe (ein Leerzeichen) überschreiben Sie mit dem Namen. Längere
Namen werden nach 24 Zeichen abgeschnitten.
* „Abbrechen“ im Eingabefenster beendet die Fragen; die übrigen
Vereine haben dann noch keinen Namen.
* Anschließend zeigt der Dialog „2. Bundesliga und andere Ligen
erstellen“ alle Namen. Die Felder zeigen die Namen nur an. Um einen
Namen zu ändern oder nachzutragen, drücken Sie den Knopf davor
(„Verein 1“ bis „Verein 24“) und geben den Namen im Fenster
„Vereinsnamen eingeben“ ein („Bitte jetzt den 5. Vereinsnamen
eingeben“). Namen hinter der gewählten Anzahl werden nicht
gespeichert.
* „OK + Speichern“ legt die Liga an; ihre Überschrift ist der Name
der Liga. „Abbrechen“ schließt den Dialog, ohne etwas zu speichern.

Vereinsnamen dürfen kein doppeltes Anführungszeichen (") enthalten,
denn die Ligadateien können es nicht speichern. Zeichen, die der
Windows-Zeichensatz (ANSI) nicht kennt, nimmt das Programm nicht an.

# 9. Spieltag eingeben

Der Dialog „Spieltag eingeben“ nimmt die Ergebnisse eines Spieltags
auf, eine Begegnung nach der anderen. In einer Reihe stehen vier
Listen: „Heimmannschaft“, „Gastmannschaft“, „Tore Heim“ und „Tore
Gast“ (0 bis 25 Tore), rechts daneben der Knopf „OK“.

Für jede Begegnung:

|     1. die Heimmannschaft wählen,
|     2. die Gastmannschaft wählen,
|     3. die Tore der Heimmannschaft wählen,
|     4. die Tore der Gastmannschaft wählen,
|     5. „OK“ drücken.

„OK“ bucht das Ergebnis sofort nach der Zwei-Punkte-Regel: Siege,
Unentschieden, Niederlagen, Tore und Punkte beider Vereine ändern
sich. Die Listen behalten ihre Einstellung; für die nächste Begegnung
wählen Sie wieder zuerst die Heimmannschaft.

Wählen Sie für jede Begegnung die Heimmannschaft neu: erst diese Wahl
gibt die nächste Buchung frei. Drücken Sie „OK“ ein zweites Mal ohne
neue Heimmannschaft, wird das Ergebnis nicht noch einmal gezählt.
Das Programm prüft nicht, ob ein Verein an einem Spieltag zweimal
spielt oder eine Begegnung doppelt eingegeben wird.

Wählen Sie bei Heim- und Gastmannschaft denselben Verein, erscheint
die Warnung „Mannschaft kann nicht gegen sich selbst spielen!“. Nach
„OK“ steht die Eingabe wieder bei der Heimmannschaft.

Jede bestätigte Begegnung schreibt das Programm zusätzlich als Zeile
in die Paarungsliste des Spieltags (zum Beispiel ligaeins.par, siehe
18.). Die Liste beginnt bei jedem Öffnen des Dialogs neu.

Zum Schluss:

* „Beenden + Speichern“ speichert die Liga mit allen eingegebenen
Ergebnissen.
* „Beenden ohne Speichern“ verwirft die Eingaben. Vorher fragt das
Programm „Wollen Sie die Vorschautabelle sehen?“. Mit „Ja“ sehen Sie
die Tabelle mit den neuen Ergebnissen als Vorschau (das Statusfeld
meldet „Vorschautabelle“), gespeichert wird sie aber nicht. Mit
„Nein“ schließt der Dialog ohne Vorschau.

# 10. Saisoneinstieg und Liga berichtigen

Der Dialog „Saisoneinstieg und Liga berichtigen“ setzt die Zahlen
eines Vereins direkt. Sie brauchen ihn, wenn Sie eine schon laufende
Saison übernehmen (Sie geben einmal den bisherigen Stand jedes
Vereins ein), und wenn die Zahlen eines Vereins falsch sind.

Geben Sie immer die vollständigen Zahlen des Vereins ein, nicht die
Änderung. Gehen Sie von links nach rechts vor:

|     1. „Vereinsnamen“: den Verein wählen,
|     2. „gewonnen“: Siege (0 bis 47),
|     3. „unentsch.“: Unentschieden (0 bis 47),
|     4. „verloren“: Niederlagen (0 bis 47),
|     5. „Tore“ links: geschossene Tore (0 bis 199),
|     6. „Tore“ rechts: erhaltene Tore (0 bis 199),
|     7. „OK“ drücken.

Die Felder „Punkte“ rechnet das Programm selbst aus (Pluspunkte links,
Minuspunkte rechts), sobald Sie „verloren“ oder eine Torzahl wählen;
eintippen lässt sich dort nichts. Wer „gewonnen“ oder „unentsch.“
nachträglich ändert, wählt danach „verloren“ noch einmal, damit die
Punkte neu berechnet werden.

Die Zahlenlisten zeigen nicht die bisherigen Zahlen des Vereins,
sondern die zuletzt gewählten Werte. Stellen Sie deshalb für jeden
Verein alle fünf Zahlen ein. Die bisherigen Zahlen sehen Sie in der
Tabelle (siehe 12.).

„OK“ übernimmt die Zahlen für den gewählten Verein; danach wählen Sie
den nächsten Verein. „OK + Speichern“ speichert die Liga und schließt
den Dialog. „Abbrechen“ schließt den Dialog und verwirft alle
Änderungen seit dem Öffnen.

Der Dialog prüft die Zahlen nicht gegeneinander: ob die Summe der
Siege aller Vereine zur Summe der Niederlagen passt, liegt bei Ihnen.

# 11. Andere Ligen

Neben den vier festen Ligen führt Tabuliga 30 eigene Ligen. Ihre
Namen stehen in der Datei lignamen.dat; mitgeliefert sind
„Verbandsliga“, „Landesliga Nord“, „Landesliga Süd“, „Landesliga
West“, „Landesliga Ost“, vier Bezirksligen, „Kreisliga A (1)“ bis
„Kreisliga A (8)“, zehn Kreisligen B und „Verbandsliga A-Jugend“ bis
„Verbandsliga C-Jugend“.

Der Dialog „Andere Ligen“ erscheint, wenn Sie in einem Menü „Andere
Ligen“ (im Menü „Tabelle Zeigen“: „Anderer Ligen“) oder in der
Ligaauswahl den Knopf „L“ wählen. Er zeigt 30 Felder mit den Namen
der Ligen, jedes mit einem kleinen Knopf an seinem rechten Ende.

* Liga wählen: Drücken Sie den kleinen Knopf der Liga. Der Befehl,
mit dem Sie den Dialog geöffnet haben (Spieltag, Saisoneinstieg,
Anzeigen, Drucken oder Erstellen), wirkt dann auf diese Liga, genau
wie bei einer festen Liga. Das Statusfeld zeigt „Andere Ligen:“ und
den Befehl.
* „Namen ändern“ schaltet auf Umbenennen. Jeder Druck auf den Knopf
einer Liga fragt nun im Fenster „Liganamen“ nach dem neuen Namen
(„Bitte den gewünschten Liganamen eingeben“). Bei den Ligen 1 bis 3
und 10 bis 30 sind höchstens 17 Zeichen möglich, längere Namen werden
abgeschnitten; bei den Ligen 4 bis 9 gilt diese Grenze nicht.
„Abbrechen“ im Eingabefenster löscht den Namen. Jeder neue Name wird
sofort in lignamen.dat gespeichert.
* „Änderung beenden“ schaltet das Umbenennen wieder aus; ein Druck auf
den Knopf einer Liga führt dann wieder den Befehl aus.
* Der Knopf mit dem Bild unten rechts schließt den Dialog.

Die Ligen 1 bis 30 gehören fest zu den Dateien anliga01.DAT bis
anliga30.DAT. Ein neuer Name ändert weder die Datei noch die Tabelle:
die Überschrift der Tabelle bleibt der Name, unter dem die Liga
angelegt wurde. Wer die Überschrift ändern will, legt die Liga neu an.

# 12. Tabelle anzeigen

Die Tabelle einer Liga erscheint nach dem Knopf mit dem Bildschirm
und der Ligaauswahl oder direkt über das Menü „Tabelle Zeigen“. Das
Programm sortiert die Vereine (siehe 2.) und schreibt die Tabelle in
das Tabellenfenster: Platz, Verein, Spiele, g, u, v, Tore und Punkte.
Das Statusfeld zeigt die Überschrift der Liga mit „Stand:“ und dem
heutigen Datum.

Zugleich schreibt das Programm die Tabelle als Textdatei neben die
Ligadatei, zum Beispiel ligaeins.txt für die 1. Bundesliga. Diese
Datei können Sie in andere Programme übernehmen; Tabuliga liest sie
nicht.

Der Knopf mit der Tür am rechten Rand des Tabellenfensters schließt
die Tabelle.

# 13. Tabelle drucken

Nach dem Knopf mit dem Drucker und der Ligaauswahl oder über das Menü
„Drucken“ ertönt ein Signal, und das Programm fragt „Drucker
eingeschaltet?“. „Ja“ druckt die Tabelle der Liga, sortiert, mit
Überschrift und Datum, auf dem Standarddrucker des Systems. Der Knopf
mit dem Bild rechts bricht ab, ohne zu drucken.

Tabuliga druckt immer auf den Standarddrucker und mit dessen
Standardschrift; einen anderen Drucker wählen Sie in den
Einstellungen des Systems. Eine Druckvorschau gibt es nicht; die
Anzeige im Tabellenfenster zeigt denselben Inhalt.

# 14. Die Ewige Tabelle

Die Ewige Tabelle zählt alle Spiele der 1. Bundesliga zusammen. Sie
wird mitgeliefert (Datei ligaewig.dat) und enthält die Spielzeiten
1963/64 bis 1994/95 mit 44 Vereinen. Am Ende jeder Saison fügen Sie
die abgelaufene Saison hinzu (siehe 15.).

Der Knopf mit dem Bild einer Tabelle öffnet den Dialog „Ewige
Tabelle“ (Statusfeld: „Ewige Tabelle der 1. Bundesliga“). Jeder
Eintrag hat einen Knopf an seinem rechten Ende:

* „Tabelle anzeigen“: zeigt die Ewige Tabelle im Tabellenfenster,
sortiert. Die erste Seite zeigt Platz 1 bis 23; der Knopf mit dem
Pfeil nach unten blättert zur zweiten Seite (ab Platz 24), der Knopf
mit dem Pfeil nach oben zurück. Der Knopf mit der Tür schließt die
Tabelle. Beim Anzeigen der ersten Seite schreibt das Programm die
ganze Tabelle in die Textdatei ligaewig.txt.
* „Tabelle drucken“: fragt „Drucker bereit?“; „Ja“ druckt die ganze
Ewige Tabelle mit der Überschrift „Ewige Tabelle der Bundesliga“ und
dem Datum, der Knopf mit dem Bild bricht ab.
* „Tabelle berichtigen“: öffnet den Dialog „Ewige Tabelle
berichtigen“; solange er lädt, steht im Statusfeld in roter Schrift
„Einen Moment bitte..........“.
* „Saisonabschluß“: öffnet den Dialog „Saisonabschluß“ (siehe 15.).
* „Beenden“: schließt den Dialog.

Dieselben Befehle erreichen Sie über das Menü „Ewige Tabelle“ mit
„Anzeigen“, „Drucken“, „Berichtigen“ und „Saisonende“.

Der Dialog „Ewige Tabelle berichtigen“ arbeitet wie „Saisoneinstieg
und Liga berichtigen“ (siehe 10.), aber mit der Ewigen Tabelle: Verein
wählen, dann „gewonnen“, „unentsch.“ und „verloren“ (je 0 bis 1100)
und die „Tore“ (je 0 bis 3000); die „Punkte“ rechnet das Programm
aus. „OK“ übernimmt die Zahlen für den Verein, „OK + Speichern“
speichert die Ewige Tabelle, „Abbrechen“ verwirft die Änderungen.
Geben Sie auch hier die vollständigen Zahlen des Vereins ein. Weil die
Listen sehr lang sind, dauert das Öffnen einen Moment.

Die Ewige Tabelle fasst bis zu 56 Vereine.

# 15. Saisonabschluß

Am Ende einer Saison wird die Tabelle der 1. Bundesliga zur Ewigen
Tabelle addiert. Das geschieht im Dialog „Saisonabschluß“, den Sie im
Dialog „Ewige Tabelle“ mit „Saisonabschluß“ oder im Menü „Ewige
Tabelle“ mit „Saisonende“ öffnen.

* „Ewige Tabelle kumulieren“: rechnet die Saison zur Ewigen Tabelle
hinzu, aber nur im Speicher. Das dürfen Sie auch während der Saison
tun, so oft Sie wollen; gespeichert wird dabei nichts.
* „Aktuelle Tabelle ausgeben“: zeigt die so berechnete Ewige Tabelle
im Tabellenfenster, mit den beiden Seiten wie beim Anzeigen. Drücken
Sie vorher „Ewige Tabelle kumulieren“.
* „Aktuelle Tabelle drucken“: druckt die berechnete Tabelle nach der
Frage „Drucker bereit?“.
* „Saisonabschluß“: nur nach dem letzten Spieltag der Saison drücken.
Es erscheint die Warnung „Achtung!!! Die Ewige Tabelle wird
aktualisiert und dann gespeichert. Daher diese Operation wirklich nur
am Ende der Saison durchführen.“ „OK+Speichern“ addiert die Saison
aus den Dateien zur Ewigen Tabelle und speichert sie; der Knopf mit
dem Bild bricht ab, ohne zu speichern.
* Der Knopf mit dem Bild in der Mitte schließt den Dialog.

Führen Sie „OK+Speichern“ nur einmal je Saison aus. Ein zweiter
Durchgang würde dieselbe Saison noch einmal addieren; das Programm
verhindert das nicht.

So wird addiert: Jeder Verein der 1. Bundesliga, dessen Name genau so
in der Ewigen Tabelle steht (jeder Buchstabe, jedes Leerzeichen, Groß-
und Kleinschreibung), bekommt seine Saisonzahlen zu seinen bisherigen
hinzu. Ein Verein, dessen Name dort nicht steht, wird als neuer
Verein angehängt. Ein anders geschriebener Name (etwa „Bayern
Muenchen“ statt „Bayern München“) führt also zu einer zweiten Zeile.
Legen Sie die 1. Bundesliga deshalb aus der Vereinsliste an (siehe
8.1). Die Datei der 1. Bundesliga selbst bleibt unverändert.

# 16. Statistik, Hilfe und Informationen

„Statistik“ (Menü oder Knopf mit den Nationalfarben) zeigt im Dialog
„Statistik“ zwei mitgelieferte Texte untereinander: die deutschen
Meister, die DFB-Pokalsieger und die Torschützenkönige seit 1963/64
(statis1.dat) sowie Rekorde aus den Abschlusstabellen (statis2.dat).
Der Knopf mit der Tür schließt den Dialog.

„Hilfe“ (Menü oder Knopf mit dem Fragezeichen) zeigt diese
Bedienungsanleitung im Dialog „Bedienungsanleitung“. „Anleitung
drucken“ schließt den Dialog und fragt „Drucker bereit?“: „Ja“
druckt die ganze Anleitung auf dem Standarddrucker, jede Zeile ab
der 8. Spalte; der Knopf mit dem Bild rechts bricht ab, ohne zu
drucken. „Genug gelesen“ schließt den Dialog.

„Infos“ (Menü oder Knopf „Info“) zeigt im Dialog „Informationen“
Name, Version und Hersteller des Programms, die Quellen der
mitgelieferten Zahlen und die Lizenz. Der Knopf mit der Tür schließt
den Dialog.

Die drei Dialoge zeigen ihre Textdateien Zeile für Zeile, so wie sie
sind; mit der Bildlaufleiste blättern Sie darin. Sie können die
Dateien mit einem Texteditor ändern (Zeichensatz Windows-1252). Fehlt
eine der Dateien oder lässt sie sich nicht lesen, meldet das
Programm es mit dem Namen der Datei. Die Statistik zeigt dann den
anderen ihrer beiden Texte; Hilfe und Informationen öffnen sich ohne
ihren Text nicht.

# 17. Meldungen des Programms

* „Liga ist noch nicht erstellt!“: Die gewählte Liga hat noch keine
Datei. Legen Sie sie zuerst an (siehe 8.). „OK“ schließt die
Meldung.
* „Mannschaft kann nicht gegen sich selbst spielen!“: Heim- und
Gastmannschaft sind derselbe Verein (siehe 9.).
* „Maximal 24 Namen pro Liga zulässig!“: Die 1. Bundesliga hat schon
24 Vereine (siehe 8.1).
* „Programm läuft schon!“: Tabuliga ist schon gestartet (siehe 3.).
* „Wollen Sie die Vorschautabelle sehen?“: Frage nach „Beenden ohne
Speichern“ beim Spieltag (siehe 9.).
* „Drucker eingeschaltet?“ und „Drucker bereit?“: Frage vor dem
Drucken; „Ja“ druckt.
* „Einen Moment bitte..........“ (im Statusfeld): Das Programm
bereitet einen Dialog vor.
* „Achtung!!! Die Ewige Tabelle wird aktualisiert …“: Warnung vor dem
Speichern des Saisonabschlusses (siehe 15.).

Kann eine Datei nicht gelesen oder geschrieben werden, meldet das
Programm dies mit dem Namen der Datei.

# 18. Die Dateien im Arbeitsverzeichnis

Alle Dateien sind reine Textdateien im Zeichensatz Windows-1252
(ANSI) und liegen im Arbeitsverzeichnis des Programms.

Ligadateien (von Tabuliga angelegt und geändert):

* ligaeins.dat: 1. Bundesliga
* ligazwei.dat: 2. Bundesliga
* ligaregi.dat: Regionalliga
* ligaamat.dat: Amateuroberliga
* anliga01.DAT bis anliga30.DAT: die 30 eigenen Ligen
* ligaewig.dat: die Ewige Tabelle der 1. Bundesliga (mitgeliefert)

Eine Ligadatei enthält in der ersten Zeile die Zahl der Vereine, in
der zweiten die Überschrift in Anführungszeichen und dann je Verein
eine Zeile: Name in Anführungszeichen, Siege, Unentschieden,
Niederlagen, Tore, Gegentore, Pluspunkte und Minuspunkte, jeweils
durch Kommas getrennt, zum Beispiel:

|     "Bayern München",12,5,3,40,18,29,11

Weitere Dateien:

* referenz.dat: die Vereinsliste für die 1. Bundesliga (mitgeliefert,
siehe 8.1).
* lignamen.dat: die Namen der 30 eigenen Ligen (mitgeliefert, wird
beim Umbenennen neu geschrieben, siehe 11.).
* ligaeins.par, ligazwei.par, …, anliga01.par, …: die Paarungsliste
des zuletzt eingegebenen Spieltags einer Liga, eine Begegnung je
Zeile (siehe 9.).
* ligaeins.txt, ligazwei.txt, …, ligaewig.txt, anliga01.txt, …: die
zuletzt angezeigte Tabelle als Text (siehe 12. und 14.).
* statis1.dat, statis2.dat: die Texte der Statistik (mitgeliefert).
* bedien.txt: diese Bedienungsanleitung (mitgeliefert).
* info.txt: die Informationen zum Programm (mitgeliefert).

Die .par- und .txt-Dateien sind nur für Sie bestimmt; Tabuliga liest
sie nicht wieder ein. Sichern Sie die .dat-Dateien regelmäßig, am
besten vor jedem Saisonabschluß und vor dem Neuanlegen einer Liga.

# 19. Eine Saison beginnen, führen und abschließen

Saison beginnen:

* 1. Bundesliga: Menü „Liga erstellen“ › „1. Bundesliga“ (oder Knopf
„Erstellen“ und „1.“), die Vereine aus der Vereinsliste wählen,
„OK + Speichern“.
* Andere Ligen: Menü „Liga erstellen“ und die Liga wählen, die Zahl
der Vereine wählen, die Namen eingeben, „OK + Speichern“.
* Läuft die Saison schon: für jeden Verein im Dialog
„Saisoneinstieg und Liga berichtigen“ den bisherigen Stand eingeben
(siehe 10.) und mit „OK + Speichern“ sichern.

Saison führen:

* Nach jedem Spieltag die Ergebnisse mit „Spieltag“ eingeben und mit
„Beenden + Speichern“ sichern (siehe 9.).
* Die Tabelle anzeigen (siehe 12.) oder drucken (siehe 13.).
* Einen falschen Stand berichtigen Sie mit „Einstieg“ (siehe 10.).
* Wie die Ewige Tabelle mit der laufenden Saison aussähe, zeigt der
Dialog „Saisonabschluß“ mit „Ewige Tabelle kumulieren“ und „Aktuelle
Tabelle ausgeben“, ohne etwas zu speichern (siehe 15.).

Saison abschließen:

* Nach dem letzten Spieltag die Dateien sichern (siehe 18.).
* Im Dialog „Saisonabschluß“ einmal „Saisonabschluß“ und
„OK+Speichern“ wählen. Die Saison der 1. Bundesliga steht dann in der
Ewigen Tabelle.
* Mit „Ewige Tabelle“ › „Anzeigen“ prüfen, ob alle Vereine richtig
addiert wurden und kein Verein doppelt steht.
* Für die neue Saison jede Liga neu anlegen (siehe 8.); das ersetzt
die alte Tabelle.

# 20. Grenzen und Hinweise

* Eine Liga hat höchstens 24 Vereine, die Ewige Tabelle und die
Vereinsliste höchstens 56.
* Ein Vereinsname hat höchstens 24 Zeichen, der Name einer eigenen
Liga höchstens 17 Zeichen (Ligen 1 bis 3 und 10 bis 30).
* Namen und Überschriften dürfen kein doppeltes Anführungszeichen (")
enthalten.
* Je Spiel und Mannschaft lassen sich 0 bis 25 Tore eingeben.
* Beim Saisoneinstieg sind je Verein 0 bis 47 Siege, Unentschieden und
Niederlagen und 0 bis 199 Tore möglich, in der Ewigen Tabelle 0 bis
1100 und 0 bis 3000.
* Das Programm fragt nicht nach, bevor es eine Liga beim Neuanlegen
ersetzt, und es beendet sich ohne Rückfrage.
* Die Punkte folgen immer der Zwei-Punkte-Regel; Punktabzüge oder die
Drei-Punkte-Regel kennt das Programm nicht.
"""


INFO = """
= TABULIGA

| Tabuliga, Version 3.5
| Velmor-Software

# Was das Programm tut

Tabuliga führt die Tabellen deutscher Fußballligen nach der
Zwei-Punkte-Regel mit Plus- und Minuspunkten (zum Beispiel 45:23):
die 1. Bundesliga, die 2. Bundesliga, die Regionalliga, die
Amateuroberliga und 30 Ligen mit eigenen Namen, jede mit bis zu
24 Vereinen. Es nimmt die Ergebnisse Spieltag für Spieltag auf, zeigt
und druckt die Tabellen und führt die Ewige Tabelle der 1. Bundesliga,
der es am Ende jeder Saison die abgelaufene Saison hinzufügt.
Einzelheiten stehen in der Bedienungsanleitung (Menü „Hilfe“).

# Wo die Daten liegen

Alle Daten liegen als Textdateien im Arbeitsverzeichnis des Programms,
dem Ordner, aus dem es gestartet wird: eine Datei je Liga (ligaeins.dat,
ligazwei.dat, ligaregi.dat, ligaamat.dat, anliga01.DAT bis
anliga30.DAT), die Ewige Tabelle ligaewig.dat, die Vereinsliste
referenz.dat, die Ligennamen lignamen.dat, die Statistik statis1.dat
und statis2.dat sowie bedien.txt und info.txt. Zeichensatz
Windows-1252 (ANSI), Zeilenende CR LF. Einstellungen in anderen
Dateien, in der Registrierung oder im Netz gibt es nicht.

# Die mitgelieferten Daten

* ligaewig.dat: die Ewige Tabelle der 1. Bundesliga von 1963/64 bis
1994/95, 32 Spielzeiten, 44 Vereine, nach der Zwei-Punkte-Regel.
* referenz.dat: 52 Vereinsnamen, die 18 Vereine der 1. und die 18 der
2. Bundesliga 1995/96 und 16 weitere Vereine der Ewigen Tabelle. Jeder
Verein ist so geschrieben wie in der Ewigen Tabelle.
* lignamen.dat: die Namen der 30 eigenen Ligen (Verbandsliga,
Landesligen, Bezirksligen, Kreisligen, Jugendligen).
* statis1.dat: deutsche Meister, DFB-Pokalsieger und
Torschützenkönige 1963/64 bis 1994/95.
* statis2.dat: Rekorde, aus den Abschlusstabellen derselben
Spielzeiten berechnet.

# Quellen der Zahlen

Spielergebnisse: Alle 9.734 Spiele der Bundesliga von 1963/64 bis
1994/95 stammen aus dem GitHub-Repositorium openfootball/deutschland,
Dateien archive/…/1-bundesliga.txt im Stand des Commits

| f920c6bd7fc5b10216cd98dcbe05722306512083

Die Dateien enthalten bereits die am grünen Tisch gewerteten oder
wiederholten Spiele (1970/71 Mönchengladbach – Bremen 0:2, 1993/94
Bayern – Nürnberg 5:0, 1994/95 Frankfurt – Bayern 2:0).
Relegationsspiele zählen nicht.

Tabellen: Die Abschlusstabellen, die Meister und die Ewige Tabelle
sind aus diesen Spielen berechnet. Geprüft wurden sie an der
Spielliste des Repositoriums jalapic/engsoccerdata, Datei
data-raw/germany.csv im Stand des Commits

| 872c5c354161ace8408f3091b758c6af4cccca94

(in 31 Spielzeiten alle Spiele gleich, 1991/92 die dort vorhandenen
340 von 380 Spielen gleich), außerdem an:

* den Abschlusstabellen in openfootball/deutschland: alle gleich außer
1969/70 (Bayern München und Rot-Weiß Oberhausen); dort folgen die
Zahlen den Spielen und der deutschen Wikipedia (Bayern 47:21 Punkte);
* den Torzahlen je Saison und 153 Tabellenzeilen aus Artikeln der
deutschen Wikipedia „Fußball-Bundesliga“ der einzelnen Spielzeiten
und deren Kopien.

DFB-Pokalsieger: aus den Artikeln „Fußball-Bundesliga“ der einzelnen
Spielzeiten in der deutschen Wikipedia (Angabe „Pokalsieger“) und
deren Kopien übernommen.

Torschützenkönige: von der RSSSF-Seite „(West) Germany – Top Scorers“
(duittops.html), in der Kopie im Repositorium
guicorrea93/clube_analitico, Datei
data/coleta/ger-1/rsssf/duittops.html im Stand des Commits

| 1710618cdd98ee8cbaf61fdcac1879526ea87a11

Die Vornamen stehen so, wie die deutsche Wikipedia sie schreibt (Gerd
Müller, Hannes Löhr, Jupp Heynckes, Rudi Völler, Rudi Brunnenmeier).

Vereine 1995/96: 1. Bundesliga aus openfootball/deutschland,
2. Bundesliga aus jalapic/engsoccerdata, beide geprüft mit den
Tabellen der Spielzeit auf wikiwaldhof.org und wikimili.com.

Vereinsnamen: ein Name je Verein für alle Spielzeiten
(Meidericher SV = MSV Duisburg, Frankfurter SG Eintracht = Eintracht
Frankfurt, SC Tasmania 1900 Berlin = Tasmania Berlin). Uerdingen
steht in der Ewigen Tabelle und in der Vereinsliste unter dem Namen
der Saison 1995/96, KFC Uerdingen 05; bis 1995 hieß der Verein
Bayer 05 Uerdingen, so steht er auch in der Statistik.

# Wie die Ewige Tabelle Strafen behandelt

Die Ewige Tabelle zählt jedes Spiel so, wie es gewertet wurde, und
berechnet die Punkte nur aus Siegen, Unentschieden und Niederlagen.
Zwei Strafen des DFB sind darum nicht eingerechnet:

* Arminia Bielefeld 1971/72: Nach dem Urteil des DFB vom 15. April
1972, einer Folge des Bundesligaskandals, wurden dem Verein alle
Punkte aberkannt; er stand als Letzter fest. Die Tabelle zählt die 34 Spiele wie
gespielt (6 Siege, 7 Unentschieden, 21 Niederlagen, 41:75 Tore,
19:49 Punkte). Die Ewige Tabelle des „kicker“ lässt diese Saison ganz
weg; dann lautet Bielefelds Zeile 238 Spiele, 75 Siege,
54 Unentschieden, 109 Niederlagen, 301:405 Tore, 204:272 Punkte statt
272 Spiele, 81-61-130, 342:480 Tore, 223:321 Punkte. Wer so zählen
will, kann diese Zahlen mit „Ewige Tabelle“ › „Berichtigen“
eintragen.
* Dynamo Dresden 1993/94: Der Verein begann die Saison mit vier
Punkten Abzug. Die Tabelle zählt ohne Abzug (1993/94 34:34 Punkte,
insgesamt 111:169). Einen Abzug kann die Zwei-Punkte-Rechnung des
Programms nicht darstellen, denn Plus- und Minuspunkte folgen immer
aus Siegen, Unentschieden und Niederlagen.

Die Plätze in den Abschlusstabellen ändern sich durch beide Strafen
nicht. Die Gegner behalten ihre Ergebnisse gegen Bielefeld in jedem
Fall.

# Lizenz

Das Programm Tabuliga steht unter der MIT-Lizenz. Die mitgelieferten
Zahlen (Ergebnisse, Tabellen, Meister, Pokalsieger, Torschützen) sind
Tatsachen; ihre Quellen sind oben genannt.
"""


def make_bedien():
    return render(BEDIEN, WRAP["bedien.txt"])


def make_info():
    return render(INFO, WRAP["info.txt"])


# --------------------------------------------------------------------------
# checking the written files

class CheckError(Exception):
    pass


def require(cond, msg):
    if not cond:
        raise CheckError(msg)


class ItemReader:
    """Reads a file item by item as the program does: a comma and a line
    end both end an item; a string item that starts with a double quote
    runs to the next double quote."""

    def __init__(self, text):
        self.t = text
        self.i = 0

    def _skip_end(self):
        t, i = self.t, self.i
        while i < len(t) and t[i] == " ":
            i += 1
        if t.startswith("\r\n", i):
            i += 2
        elif i < len(t) and t[i] == ",":
            i += 1
        self.i = i

    def string(self):
        t, i = self.t, self.i
        while i < len(t) and t[i] == " ":
            i += 1
        if i < len(t) and t[i] == '"':
            j = t.index('"', i + 1)
            value = t[i + 1:j]
            self.i = j + 1
        else:
            j = i
            while j < len(t) and t[j] not in ",\r\n":
                j += 1
            value = t[i:j]
            self.i = j
        self._skip_end()
        return value

    def number(self):
        t, i = self.t, self.i
        while i < len(t) and t[i] in " \r\n":
            i += 1
        j = i
        if j < len(t) and t[j] == "-":
            j += 1
        while j < len(t) and t[j].isdigit():
            j += 1
        require(j > i, "number expected at offset %d" % i)
        value = int(t[i:j])
        self.i = j
        self._skip_end()
        return value

    def at_end(self):
        return self.i == len(self.t)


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


def sort_table(clubs):
    """The program's selection ranking, step for step (see bedien.txt,
    section 2, for the rule)."""
    c = list(clubs)
    n = len(c)
    for j in range(n - 1):
        best = j
        for i in range(j + 1, n):
            a, b = c[i], c[best]
            if a["plus"] < b["plus"]:
                continue
            if a["plus"] > b["plus"]:
                best = i
                continue
            if a["minus"] > b["minus"]:
                continue
            if a["minus"] < b["minus"]:
                best = i
                continue
            da, db = a["gf"] - a["ga"], b["gf"] - b["ga"]
            if da < db:
                continue
            if da > db:
                best = i
                continue
            if a["gf"] < b["gf"]:
                continue
            best = i
        c[j], c[best] = c[best], c[j]
    return c


def read_league(path):
    text = read_text(path)
    rd = ItemReader(text)
    count = rd.number()
    title = rd.string()
    clubs = []
    for _ in range(count):
        name = rd.string()
        w, d, l, gf, ga, p, m = (rd.number() for _ in range(7))
        clubs.append(dict(name=name, won=w, drawn=d, lost=l, gf=gf, ga=ga,
                          plus=p, minus=m))
    require(rd.at_end(), "%s: text after the last club" % path)
    lines = text.split("\r\n")
    require(len(lines) == count + 3 and lines[-1] == "",
            "%s: %d lines for %d clubs" % (path, len(lines) - 1, count))
    return count, title, clubs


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

    def c_referenz():
        text = read_text(p("referenz.dat"))
        rd = ItemReader(text)
        n = rd.number()
        names = [rd.string() for _ in range(n)]
        require(rd.at_end(), "text after the last name")
        require(n <= TABLE_SLOTS, "%d names > %d" % (n, TABLE_SLOTS))
        require(len(text.split("\r\n")) == n + 2, "one name per line")
        for line in text.split("\r\n")[1:-1]:
            require(line.startswith('"') and line.endswith('"') and
                    line.count('"') == 2, "not one quoted name: %r" % line)
        for nm in names:
            require(0 < len(nm) <= NAME_MAX, "name length: %r" % nm)
            require(nm == nm.strip(), "blank at the edge: %r" % nm)
        require(len(set(names)) == n, "duplicate names")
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
        count, title, clubs = read_league(p("ligaewig.dat"))
        require(count == len(facts.eternal) == 44, "club count %d" % count)
        require(0 < len(title) <= TITLE_MAX and '"' not in title,
                "heading %r" % title)
        require("Ewige Tabelle" in title, "heading says what it is")
        for c, r in zip(clubs, facts.eternal):
            require(c["name"] == r["club"], "name %r" % c["name"])
            got = (c["won"], c["drawn"], c["lost"], c["gf"], c["ga"],
                   c["plus"], c["minus"])
            want = tuple(r[k] for k in ("won", "drawn", "lost", "goals_for",
                                        "goals_against", "plus_points",
                                        "minus_points"))
            require(got == want, "%s: %s != %s" % (c["name"], got, want))
            require(c["plus"] == 2 * c["won"] + c["drawn"],
                    "%s: plus points" % c["name"])
            require(c["minus"] == 2 * c["lost"] + c["drawn"],
                    "%s: minus points" % c["name"])
            require((c["plus"] + c["minus"]) // 2 == r["games"] ==
                    c["won"] + c["drawn"] + c["lost"],
                    "%s: games" % c["name"])
            require(len(c["name"]) <= NAME_MAX, "name too long")
            require(max(c["won"], c["drawn"], c["lost"]) <= 1100 and
                    max(c["gf"], c["ga"]) <= 3000,
                    "%s: beyond the correction dialogue" % c["name"])
        # the table is the sum of the season tables
        sums = collections.defaultdict(lambda: [0] * 5)
        for r in facts.seasons:
            s = sums[SEASON_TO_ETERNAL.get(r["club"], r["club"])]
            for k, key in enumerate(("won", "drawn", "lost", "goals_for",
                                     "goals_against")):
                s[k] += r[key]
        require(set(sums) == set(c["name"] for c in clubs),
                "clubs differ from the season tables")
        for c in clubs:
            require(sums[c["name"]] == [c["won"], c["drawn"], c["lost"],
                                        c["gf"], c["ga"]],
                    "%s: not the sum of its seasons" % c["name"])
        require(sum(c["won"] for c in clubs) == sum(c["lost"] for c in clubs),
                "wins and defeats do not balance")
        require(sum(c["gf"] for c in clubs) == sum(c["ga"] for c in clubs),
                "goals do not balance")
        require(sum(c["drawn"] for c in clubs) % 2 == 0, "odd draws")
        # the file order is already the ranking order
        ranked = sort_table(clubs)
        require([c["name"] for c in ranked] == [c["name"] for c in clubs],
                "file order is not the ranking order")
        # spelling agrees with the reference list
        rd = ItemReader(read_text(p("referenz.dat")))
        ref = [rd.string() for _ in range(rd.number())]
        for c in clubs:
            if c["name"] in names95:
                require(c["name"] in ref, "%s not in referenz" % c["name"])
        folded = {german_key(x).replace(" ", ""): x for x in ref}
        for c in clubs:
            k = german_key(c["name"]).replace(" ", "")
            if k in folded:
                require(folded[k] == c["name"],
                        "spelt %r here, %r in referenz" % (c["name"],
                                                           folded[k]))

    def c_lignamen():
        text = read_text(p("lignamen.dat"))
        lines = text.split("\r\n")
        require(lines[0] == "30", "count line %r" % lines[0])
        require(len(lines) == 32 and lines[-1] == "", "line count")
        rd = ItemReader(text)
        n = rd.number()
        names = [rd.string() for _ in range(n)]
        require(rd.at_end(), "text after the last name")
        require(names == USER_LEAGUES, "names differ")
        for line in lines[1:-1]:
            require(line.startswith('"') and line.endswith('"') and
                    line.count('"') == 2, "not quoted: %r" % line)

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

    run("referenz.dat", c_referenz)
    run("ligaewig.dat", c_ligaewig)
    run("lignamen.dat", c_lignamen)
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
        # rule and order
        "2 Pluspunkte", "1 Minuspunkt", "weniger Minuspunkte",
        "Tordifferenz", "mehr geschossene Tore",
    ]
    run("bedien.txt", c_text("bedien.txt", bedien_must))
    run("info.txt", c_text("info.txt", [
        "Tabuliga", "Version 3.5", "Velmor-Software", "MIT-Lizenz",
        "openfootball/deutschland", "jalapic/engsoccerdata",
        "guicorrea93/clube_analitico", "RSSSF", "Wikipedia",
        "Arminia Bielefeld 1971/72", "Dynamo Dresden 1993/94"]))
    return problems


# --------------------------------------------------------------------------

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--facts", required=True,
                    help="folder with the fact tables (CSV)")
    ap.add_argument("--out", default=os.path.join(here, "..", "data"),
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
    os.makedirs(args.out, exist_ok=True)
    files = {
        "referenz.dat": make_referenz(facts),
        "ligaewig.dat": make_ligaewig(facts),
        "lignamen.dat": make_lignamen(),
        "statis1.dat": make_statis1(facts),
        "statis2.dat": make_statis2(facts),
        "bedien.txt": make_bedien(),
        "info.txt": make_info(),
    }
    for name, lines in files.items():
        write_lines(os.path.join(args.out, name), lines)
        print("%-13s %4d lines" % (name, len(lines)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
