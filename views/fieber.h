// FIEBER: the position chart of a league in a window of its own. Clicking a
// club's name highlights its line; the chart shows positions or plus points,
// is printed, and saved as PNG, SVG or PDF.
#pragma once

#include "core/views.h"
#include "output/position_chart.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QListWidget;
class QPushButton;

class ChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChartWidget(QWidget* parent = nullptr) : QWidget(parent) {}
    void setChart(const PositionChart* chart, ChartOptions options);
    const ChartOptions& options() const { return m_options; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const PositionChart* m_chart = nullptr;
    ChartOptions m_options;
};

class Fieber : public QDialog {
    Q_OBJECT
public:
    // `file`: the league file, whose name the saved pictures take.
    Fieber(PositionChart chart, QString title, std::string file, QWidget* parent = nullptr);

    ChartWidget* Bild1;      // the chart
    QListWidget* Liste1;     // the clubs; the selected ones are highlighted
    QComboBox* Kombi1;       // "Platzierung" or "Pluspunkte"
    QPushButton* SSCommand1; // "Als &PNG …"
    QPushButton* SSCommand2; // "Als S&VG …"
    QPushButton* SSCommand3; // "Als P&DF …"
    QPushButton* SSCommand4; // "Dr&ucken"
    QPushButton* SSCommand5; // "&Schließen"

    // The window that opened it had the keyboard and has closed: this one
    // takes it as it shows.
    void setActiveWhenShown(bool on) { m_activeWhenShown = on; }

    const PositionChart& chart() const { return m_chart; }
    ChartOptions options() const;

    enum class Format { Png, Svg, Pdf };
    // The chart as the bytes of a file of `format`.
    QByteArray render(Format format) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void save(Format format);
    void print();

    PositionChart m_chart;
    QString m_title;
    std::string m_file;
    bool m_activeWhenShown = false;
};
