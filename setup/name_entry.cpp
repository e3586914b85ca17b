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

namespace {

// "U+200F".
QString codeOf(char32_t c) {
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

// Characters that show nothing (or next to nothing): a name with one of them
// looks like another name and would be another club at the season end.
bool invisible(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Format:    // U+200F right-to-left mark, U+00AD soft hyphen, …
    case QChar::Separator_Space: // blanks other than the plain one
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Mark_NonSpacing: // a combining mark left over after composing
    case QChar::Mark_Enclosing:
        return c != U' ';
    default:
        return false;
    }
}

// Letters of other scripts that look like Latin ones (Cyrillic "а", Greek "Ο")
// and the full-width forms.
bool lookAlike(char32_t c) {
    const QChar::Script script = QChar::script(c);
    return (QChar::isLetter(c) &&
            (script == QChar::Script_Cyrillic || script == QChar::Script_Greek ||
             script == QChar::Script_Armenian)) ||
           (c >= 0xFF01 && c <= 0xFF5E);
}

} // namespace

QString NameProblem(const QString& name) {
    if (name.contains(QLatin1Char('"')))
        return QString::fromUtf8("Ein Name darf kein Anführungszeichen (\") enthalten, weil die "
                                 "Dateien des Programms es nicht speichern können.\n"
                                 "Bitte den Namen ohne Anführungszeichen eingeben.");
    for (char32_t c : name.toUcs4()) {
        // Line ends and tabs would break the line structure of the files
        // and the columns of the tables.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            return QString::fromUtf8("Ein Name darf keine Steuerzeichen (etwa Tabulator oder "
                                     "Zeilenumbruch) enthalten.\nBitte den Namen noch einmal "
                                     "eingeben.");
        // An invisible character cannot be quoted: it is named by its code.
        if (invisible(c))
            return QString::fromUtf8("Der Name enthält das unsichtbare Zeichen %1, mit dem er "
                                     "wie ein anderer Name aussähe.\nBitte den Namen ohne dieses "
                                     "Zeichen eingeben.")
                .arg(codeOf(c));
        const QString one = QString::fromUcs4(&c, 1);
        if (lookAlike(c))
            return QString::fromUtf8("Das Zeichen „%1“ (%2) sieht aus wie ein lateinischer "
                                     "Buchstabe, ist aber keiner, und kann in den Dateien des "
                                     "Programms nicht gespeichert werden.\nBitte den Namen ohne "
                                     "dieses Zeichen eingeben.")
                .arg(one, codeOf(c));
        if (!fitsWindows1252(one))
            return QString::fromUtf8("Das Zeichen „%1“ (%2) kann in den Dateien des Programms "
                                     "nicht gespeichert werden.\nBitte den Namen ohne dieses "
                                     "Zeichen eingeben.")
                .arg(one, codeOf(c));
    }
    return {};
}

QString TidyTypedName(const QString& typed) {
    // "u" and a combining diaeresis become "ü"; a no-break space (pasted
    // from a web page) becomes a plain blank, or "Bayern München" with one
    // would be another club than the one without.
    QString name = typed.normalized(QString::NormalizationForm_C);
    name.replace(QChar(0x00A0), QLatin1Char(' '));
    return name;
}

std::optional<QString> AskName(const NameQuestion& question) {
    QString preset = question.preset;
    for (;;) {
        const std::optional<QString> typed =
            platform().input(question.prompt, question.title, preset, question.posTwips);
        if (!typed)
            return std::nullopt;
        QString answer = TidyTypedName(*typed);
        if (question.maxChars > 0)
            answer = CutName(answer, question.maxChars);
        const QString problem = NameProblem(answer);
        if (problem.isEmpty())
            return answer;
        platform().message(problem, question.title, Platform::Icon::Warning);
        preset = answer;
    }
}
