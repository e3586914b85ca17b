// The results list's cell painter: the pixels of Qt's own item painter, but
// each text is laid out once. The style lays a cell's text out four or five
// times to paint it (three times for the places of check mark, icon and text,
// twice more to elide and to draw); 28 rows of five cells were about half of
// the dialogue's first paint. The texts of the last list it painted are
// kept for the next one (a few hundred at most), so that reopening the
// dialogue at the same matchday lays nothing out again.
#pragma once

#include <QHash>
#include <QStyledItemDelegate>
#include <memory>

class QTextLayout;

class LaidOutTextDelegate : public QStyledItemDelegate {
public:
    explicit LaidOutTextDelegate(QObject* parent = nullptr);
    ~LaidOutTextDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // How many texts this painter laid out, and how many cells it drew
    // itself (not through the style).
    int laidOut() const { return m_laidOut; }
    int drawn() const { return m_drawn; }

private:
    struct Key {
        QString text;
        QFont font;
        int width;
        int alignment;
        bool operator==(const Key& o) const {
            return width == o.width && alignment == o.alignment && text == o.text && font == o.font;
        }
        friend size_t qHash(const Key& k, size_t seed = 0) {
            return qHashMulti(seed, k.text, k.width, k.alignment);
        }
    };
    struct Laid {
        std::shared_ptr<QTextLayout> layout; // null: not one line that fits, the style paints it
        QSize bounds;
        qreal lineHeight = 0;
    };
    using Texts = QHash<Key, Laid>;
    const Laid& laid(const QStyleOptionViewItem& opt, int width) const;
    // The texts the last painter left.
    static Texts& kept();

    mutable Texts m_laid;
    mutable int m_laidOut = 0;
    mutable int m_drawn = 0;
};
