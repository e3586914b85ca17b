#include "setup/name_entry.h"

#include "platform/platform.h"
#include "platform/text_qt.h"

#include <QList>

QString CutName(const QString& name, int maxChars) {
    const QList<uint> chars = name.toUcs4();
    if (chars.size() <= maxChars)
        return name;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), maxChars);
}

QString NameProblem(const QString& name) {
    if (name.contains(QLatin1Char('"')))
        return QString::fromUtf8("Ein Name darf kein Anführungszeichen (\") enthalten, weil die "
                                 "Dateien des Programms es nicht speichern können.\n"
                                 "Bitte den Namen ohne Anführungszeichen eingeben.");
    for (uint c : name.toUcs4()) {
        // Line ends and tabs would break the line structure of the files
        // and the columns of the tables.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            return QString::fromUtf8("Ein Name darf keine Steuerzeichen (etwa Tabulator oder "
                                     "Zeilenumbruch) enthalten.\nBitte den Namen noch einmal "
                                     "eingeben.");
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        if (!fitsWindows1252(one))
            return QString::fromUtf8("Das Zeichen „") + one +
                   QString::fromUtf8("“ kann in den Dateien des Programms nicht gespeichert "
                                     "werden.\nBitte den Namen ohne dieses Zeichen eingeben.");
    }
    return {};
}

QString AskName(const NameQuestion& question) {
    QString preset = question.preset;
    for (;;) {
        QString answer =
            platform().input(question.prompt, question.title, preset, question.posTwips);
        if (question.maxChars > 0)
            answer = CutName(answer, question.maxChars);
        const QString problem = NameProblem(answer);
        if (problem.isEmpty())
            return answer;
        platform().message(problem, question.title, Platform::Icon::Warning);
        preset = answer;
    }
}
