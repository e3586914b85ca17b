/*
 * Writes the table shown in the table window to a CSV or HTML file and fills a menu with the
 * actions that start this. Both commands get the window from shownTableWindow, which has already
 * told the user why when it returns null, and pass table, format and path to writeTo for
 * formatting, writing and reporting. They differ in the path: one takes the name derived from the
 * data file, the other asks the user. The table is fetched anew at each run.
 */
#include "exchange/export_commands.h"

#include "core/export.h"
#include "platform/platform.h"
#include "platform/text_qt.h"
#include "shell/child.h"
#include "shell/status_panel.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

const char* extension(ExportFormat format) {
    return format == ExportFormat::Csv ? "csv" : "html";
}

// The table window's table, or a message why there is none.
const Child* shownTableWindow() {
    const Child* child = TableWindow();
    // Two cases lead to the message: there is no table window, or there is one whose shownTable()
    // is null. Callers may therefore dereference shownTable() on a non-null result.
    if (child && child->shownTable())
        return child;
    platform().message(QStringLiteral("Es wird keine Tabelle angezeigt. Bitte zuerst eine Tabelle "
                                      "anzeigen und dann exportieren."),
                       QStringLiteral("Export"), Platform::Icon::Information);
    return nullptr;
}

void writeTo(const table_export::Table& table, ExportFormat format, const std::string& path) {
    const std::string bytes = format == ExportFormat::Csv ? table_export::formatCsv(table)
                                                          : table_export::formatHtml(table);
    const Status s = table_export::writeExportFile(path, bytes);
    // The early return keeps the panel from announcing a saved table after a failed write.
    if (!s) {
        ReportFailure(s);
        return;
    }
    // A relative path is resolved against the working directory here, so the user reads the full
    // location.
    SetStatus(QStringLiteral("Tabelle gespeichert in ") +
              QDir::toNativeSeparators(QFileInfo(qs(path)).absoluteFilePath()));
}

} // namespace

void ExportShownTable(ExportFormat format) {
    if (const Child* child = shownTableWindow())
        writeTo(*child->shownTable(), format,
                table_export::exportFileName(child->shownDataFile(), extension(format)));
}

void ExportShownTableAs(ExportFormat format) {
    const Child* child = shownTableWindow();
    if (!child)
        return;
    const QString suggested = QDir::current().absoluteFilePath(
        qs(table_export::exportFileName(child->shownDataFile(), extension(format))));
    const QString filter = format == ExportFormat::Csv ? QStringLiteral("CSV-Datei (*.csv)")
                                                       : QStringLiteral("HTML-Seite (*.html)");
    const QString path =
        platform().saveFileName(QStringLiteral("Speichern unter …"), suggested, filter);
    if (path.isEmpty())
        return; // cancelled
    // The dialogue is modal, but the table could only have gone by a command
    // of the main window; check again all the same.
    if (const Child* still = shownTableWindow())
        writeTo(*still->shownTable(), format, ss(path));
}

void AddExportActions(QMenu* menu) {
    struct Item {
        const char* name;
        const char* caption;
        ExportFormat format;
        bool chooser;
    };
    static const Item items[] = {
        {"alshtml", "Als &HTML-Seite", ExportFormat::Html, false},
        {"alscsv", "Als &CSV-Datei", ExportFormat::Csv, false},
        {"htmlunter", "HTML-Seite &speichern unter …", ExportFormat::Html, true},
        {"csvunter", "CSV-Datei s&peichern unter …", ExportFormat::Csv, true},
    };
    for (const Item& item : items) {
        QAction* a = menu->addAction(QString::fromUtf8(item.caption));
        a->setObjectName(QString::fromUtf8(item.name));
        // The handler runs long after this loop has ended, so it captures the format by value. The
        // menu is the context object, which ends the connection when the menu is destroyed.
        const ExportFormat format = item.format;
        if (item.chooser)
            QObject::connect(a, &QAction::triggered, menu,
                             [format] { ExportShownTableAs(format); });
        else
            QObject::connect(a, &QAction::triggered, menu, [format] { ExportShownTable(format); });
    }
}
