// MDIFORM1: the main window. Menu bar, button bar with the status panel, the
// table window, and the picture bar. Every command starts with the preamble
// and hands over to the league chooser, the dispatch or a dialogue.
#pragma once

#include <QMainWindow>

class Child;
class QLabel;
class QMdiArea;
class QPushButton;

class MdiForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MdiForm1(QWidget* parent = nullptr);
    ~MdiForm1() override;

    Child* child() const { return m_child; }
    QLabel* SSPanel3;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Preamble { Full, WindowOnly };
    void preamble(Preamble kind, const QString& status);
    void buildMenus();
    QWidget* buildButtonBar();
    QWidget* buildPictureBar();
    QPushButton* addBarButton(QWidget* bar, const char* name, int left, int width,
                              const QString& caption, const char* picture,
                              const QString& accessibleName);

    // Commands
    void chooserCommand(short mode, const QString& status);
    void userLeagues(short mode, const QString& status);
    void eternalButton();
    void infoCommand();
    void helpCommand();
    void statisticsCommand();
    void printShownTable();
    void endProgram();

    QMdiArea* m_area;
    Child* m_child;
};
