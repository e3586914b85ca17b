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
