// Names typed by the user (club names, league names): cut to their limit and
// kept to what the data files can hold.
#pragma once

#include <QPoint>
#include <QString>
#include <optional>

// The first `maxChars` characters (code points, so no character is split).
QString CutName(const QString& name, int maxChars);

// Empty when the name can be stored; otherwise a German message that says
// why not. Invisible characters and letters that only look Latin are named
// by their code ("U+200F").
QString NameProblem(const QString& name);

// A typed name as it is kept: composed (NFC), a no-break space made a blank.
QString TidyTypedName(const QString& typed);

struct NameQuestion {
    QString prompt;
    QString title;
    QString preset;
    std::optional<QPoint> posTwips;
    int maxChars = 0; // 0: taken whole
};

// Asks in an input box and cuts the answer. A name that cannot be stored is
// refused with a message and asked for again, with the refused text offered
// for correction. Cancel gives no name at all.
std::optional<QString> AskName(const NameQuestion& question);
