// EINGANG: the start screen, shown for 2000 ms with the hourglass before the
// main window opens; a click or a key on it opens the main window at once.
#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

class MdiForm1;

class Eingang : public QWidget {
    Q_OBJECT
public:
    explicit Eingang(QWidget* parent = nullptr);
    ~Eingang() override;
    // Centres itself, sets the hourglass and starts Zeit1.
    void start();
    // The main window while it waits hidden; null before it is built and
    // after it is shown.
    MdiForm1* mainWindow() const { return m_main.get(); }
    QTimer Zeit1;

signals:
    void mainWindowShown(MdiForm1* window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildMainWindow();
    void openMainWindow();
    void endEarly();
    // Owned until it is shown; from then on it lives on its own and deletes
    // itself when it closes.
    std::unique_ptr<MdiForm1> m_main;
    bool m_mainShown = false;
};

// Tells the user at once when the working directory cannot be read (false:
// the program ends) or written (true: it goes on, saving will fail).
bool DataDirectoryUsable();

// The whole start: single-copy check, start screen, main window. Returns the
// exit code for main().
int RunTabuliga();
