// The main window's menu bar, as Qt's own, but it keeps the picture of its
// resting look (no menu open, no title marked, no keyboard in the bar).
// Opening a menu by its Alt letter puts the bar into its keyboard mode, and
// leaving that mode, when a command has been chosen, draws the whole bar
// again: every title's text is laid out anew, about a millisecond, while
// the command's dialogue waits to be drawn. The resting bar looks the same
// every time, so it is drawn from the kept picture instead.
#pragma once

#include <QImage>
#include <QMenuBar>

class RestingMenuBar : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

    // For tests: whether the last drawing came from the kept picture.
    bool drewFromPicture() const { return m_fromPicture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    struct Look {
        QSize size;
        qreal ratio = 0;
        QPalette::ColorGroup group = QPalette::Active;
        bool operator==(const Look&) const = default;
    };
    bool resting() const;
    Look look() const;
    void keepPicture();
    void forget();

    QImage m_picture;
    Look m_look;
    bool m_keepPosted = false;
    bool m_fromPicture = false;
};
