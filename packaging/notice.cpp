// tabuliga-notice --stop|--warning TEXT: shows the launcher's message in a
// window, since nobody reads the terminal of a program started from the
// menu. Kept apart from the program, which has no command line.
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabuliga"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("de.velmor_software.tabuliga")));
    const QStringList args = QApplication::arguments();
    if (args.size() != 3)
        return 2;
    const auto icon =
        args.at(1) == QStringLiteral("--warning") ? QMessageBox::Warning : QMessageBox::Critical;
    QMessageBox box(icon, QStringLiteral("Tabuliga"), args.at(2), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("HINWEIS"));
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
    return 0;
}
