// Where the program's UTF-8 strings meet Qt.
#pragma once

#include <QString>
#include <string>

inline QString qs(const std::string& utf8) {
    return QString::fromStdString(utf8);
}
inline std::string ss(const QString& text) {
    return text.toStdString();
}

// True when every character of `text` can be stored in the Windows-1252 files.
bool fitsWindows1252(const QString& text);

// A window title that names its league: "Spieltag eingeben – 2. Bundesliga";
// the title alone when the league has no name.
inline QString TitleWithLeague(const QString& title, const std::string& league) {
    if (league.empty())
        return title;
    return title + QString::fromUtf8(" – ") + qs(league);
}
