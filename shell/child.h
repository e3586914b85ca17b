// The table window CHILD: tables are written into it as lines of text items
// at character columns; three buttons at its right edge page through the
// eternal table and close the table.
#pragma once

#include "core/export.h"
#include "output/screen_medium.h"

#include <QHash>
#include <QStaticText>
#include <QWidget>
#include <optional>
#include <string>

class QPushButton;
class QShortcut;
class QToolButton;

class TableCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TableCanvas(QWidget* parent = nullptr);
    void setItems(const QList<PlacedText>& items, int lines);
    void clear();
    const QList<PlacedText>& items() const { return m_items; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const QStaticText& laidOut(const QString& text);
    // Where the items are drawn (empty without items).
    QRect drawnArea() const;
    QList<PlacedText> m_items;
    int m_lines = 0;
    double m_right = 0; // right edge of the widest item
    // Each distinct text laid out once per table: a crosstable repeats a few
    // dozen cell texts thousands of times.
    QHash<QString, QStaticText> m_laidOut;
};

class Child : public QWidget {
    Q_OBJECT
public:
    explicit Child(QWidget* parent = nullptr);

    TableCanvas* canvas() const { return m_canvas; }
    void clearText();
    void hideButtons();
    void showCloseButton();
    // All three buttons, the first page button pressed.
    void showEternalButtons();

    // The table on the screen as the export writes it (all rows, also of the
    // eternal table's second page) and the data file it goes beside; none
    // while the window is empty.
    void setShownTable(table_export::Table table, std::string dataFile);
    const table_export::Table* shownTable() const;
    const std::string& shownDataFile() const { return m_shownDataFile; }

    QToolButton* SSRibbon1;
    QToolButton* SSRibbon2;
    QPushButton* SSCommand1;
    // CSV and HTML of the shown table, under the close button.
    QToolButton* exportieren;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void placeButtons();
    void enablePageKeys(bool on);
    TableCanvas* m_canvas;
    QShortcut* m_pageUp = nullptr;
    QShortcut* m_pageDown = nullptr;
    std::optional<table_export::Table> m_shown;
    std::string m_shownDataFile;
};

// The one table window of the main window (null before it exists).
Child* TableWindow();
void SetTableWindow(Child* child);
