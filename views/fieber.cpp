#include "views/fieber.h"

#include "core/file_io.h"
#include "core/table_output.h"
#include "platform/platform.h"
#include "platform/quiet_widgets.h"
#include "platform/text_qt.h"
#include "print/printing.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QVBoxLayout>

namespace {

// Pictures are drawn at this size, whatever the window's size.
const QSize kPictureSize(1600, 1000);

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// "ligaeins.dat" gives "ligaeins-fieber.png".
std::string pictureName(const std::string& leagueFile, const char* extension) {
    std::string name = textFileName(leagueFile);
    name.resize(name.size() - 4);
    return name + "-fieber." + extension;
}

// FIEBER's clubs: Qt's list measures every row as it lays itself out and
// measures most of them again when its scroll bar comes, laying the name's
// text out each time (a millisecond for 56 clubs). A row is measured again
// only when its name or what the measure depends on has changed, also in
// the next opening: a league's clubs stay, and their sizes take a few
// kilobytes.
class MeasuredRowsDelegate : public PlainRowsDelegate {
public:
    using PlainRowsDelegate::PlainRowsDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto row = static_cast<std::size_t>(index.row());
        if (index.row() < 0 || index.column() != 0 || index.data(Qt::SizeHintRole).isValid())
            return PlainRowsDelegate::sizeHint(option, index);
        const QString text = index.data(Qt::DisplayRole).toString();
        const QStyle* style = option.widget ? option.widget->style() : nullptr;
        // Only a wrapped text depends on the row's width.
        const int width =
            option.features & QStyleOptionViewItem::WrapText ? option.rect.width() : -1;
        std::vector<Row>& rows = kept();
        // Given back as the application ends, while its fonts are still there.
        if (rows.empty())
            qAddPostRoutine([] { std::vector<Row>().swap(kept()); });
        if (row >= rows.size())
            rows.resize(row + 1);
        Row& r = rows[row];
        const QString styleName = style ? style->name() : QString();
        if (!r.size.isValid() || r.text != text || r.style != style || r.styleName != styleName ||
            r.font != option.font || r.decoration != option.decorationSize ||
            r.features != option.features || r.alignment != option.displayAlignment ||
            r.width != width) {
            r = {text,
                 style,
                 styleName,
                 option.font,
                 option.decorationSize,
                 option.features,
                 option.displayAlignment,
                 width,
                 PlainRowsDelegate::sizeHint(option, index)};
        }
        return r.size;
    }

private:
    struct Row {
        QString text;
        const QStyle* style = nullptr;
        QString styleName; // a style made where an old one was
        QFont font;
        QSize decoration;
        QStyleOptionViewItem::ViewItemFeatures features;
        Qt::Alignment alignment;
        int width = 0;
        QSize size;
    };
    static std::vector<Row>& kept() {
        static std::vector<Row> rows;
        return rows;
    }
};

} // namespace

void ChartWidget::setChart(const PositionChart* chart, ChartOptions options) {
    m_chart = chart;
    m_options = std::move(options);
    update();
}

QSize ChartWidget::sizeHint() const {
    return twipsToPixels(QSize(9000, 6000));
}

void ChartWidget::paintEvent(QPaintEvent*) {
    if (!m_chart)
        return;
    QPainter painter(this);
    paintPositionChart(painter, rect(), *m_chart, m_options);
}

Fieber::Fieber(PositionChart chart, QString title, std::string file, QWidget* parent)
    : QDialog(parent), m_chart(std::move(chart)), m_title(std::move(title)),
      m_file(std::move(file)) {
    setObjectName(QStringLiteral("FIEBER"));
    setWindowTitle(QStringLiteral("Fieberkurve") + QString::fromUtf8(" – ") + m_title);

    Bild1 = new ChartWidget(this);
    Bild1->setObjectName(QStringLiteral("Bild1"));
    Bild1->setAccessibleName(QStringLiteral("Fieberkurve"));
    Bild1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    Liste1 = new CalmFocusList(this);
    Liste1->setObjectName(QStringLiteral("Liste1"));
    Liste1->setAccessibleName(QStringLiteral("Vereine hervorheben"));
    Liste1->setSelectionMode(QAbstractItemView::MultiSelection);
    // Up to 56 clubs, a third of the window's first drawing: each row's text
    // laid out once to be drawn and once to be measured.
    Liste1->setItemDelegate(new MeasuredRowsDelegate(Liste1));
    QStringList names;
    for (const std::string& name : m_chart.names)
        names.append(qs(name));
    Liste1->addItems(names);
    // The first club is the current one, none chosen, as Qt's list makes it
    // on its first focus; made now, the focus has only its mark to draw when
    // the window becomes active.
    if (Liste1->count() > 0)
        Liste1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    Liste1->setMaximumWidth(twipsToPixels(3600));

    Kombi1 = new QComboBox(this);
    Kombi1->setObjectName(QStringLiteral("Kombi1"));
    Kombi1->setAccessibleName(QStringLiteral("Darstellung"));
    Kombi1->addItems({QStringLiteral("Platzierung"), QStringLiteral("Pluspunkte")});

    SSCommand1 = button(this, "SSCommand1", "Als &PNG …");
    SSCommand2 = button(this, "SSCommand2", "Als S&VG …");
    SSCommand3 = button(this, "SSCommand3", "Als P&DF …");
    SSCommand4 = button(this, "SSCommand4", "Dr&ucken");
    SSCommand5 = button(this, "SSCommand5", "&Schließen");

    auto* hint = new QLabel(QStringLiteral("V&ereine (anklicken):"), this);
    hint->setBuddy(Liste1);
    auto* side = new QVBoxLayout;
    side->addWidget(hint);
    side->addWidget(Liste1, 1);
    side->addWidget(Kombi1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Bild1, 0, 0);
    grid->addLayout(side, 0, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {SSCommand1, SSCommand2, SSCommand3, SSCommand4})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(SSCommand5);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    connect(Liste1, &QListWidget::itemSelectionChanged, this, &Fieber::refresh);
    connect(Kombi1, &QComboBox::currentIndexChanged, this, &Fieber::refresh);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { save(Format::Png); });
    connect(SSCommand2, &QPushButton::clicked, this, [this] { save(Format::Svg); });
    connect(SSCommand3, &QPushButton::clicked, this, [this] { save(Format::Pdf); });
    connect(SSCommand4, &QPushButton::clicked, this, &Fieber::print);
    connect(SSCommand5, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
    // On a small or scaled screen the window must not reach past its edges,
    // or "Schließen" is cut off; room is left for the window's frame.
    const QSize room = platform().screenGeometry().size() - QSize(16, 48);
    resize(twipsToPixels(QSize(13500, 8400)).boundedTo(room));
    CentreForm(this);
}

void Fieber::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window system makes it active only after its first drawing, and
    // the list then drew its focus a second time. The keyboard comes here
    // anyway, since the window that had it has just closed.
    if (m_activeWhenShown && !QApplication::activeWindow())
        QApplication::setActiveWindow(this);
}

ChartOptions Fieber::options() const {
    ChartOptions o;
    o.plusPoints = Kombi1->currentIndex() == 1;
    o.title = m_title + QStringLiteral(", ") +
              (o.plusPoints ? QStringLiteral("Pluspunkte") : QStringLiteral("Platzierung")) +
              QStringLiteral(" nach jedem Spieltag");
    o.highlighted.assign(m_chart.names.size(), false);
    for (int i = 0; i < Liste1->count(); ++i)
        o.highlighted[static_cast<std::size_t>(i)] = Liste1->item(i)->isSelected();
    return o;
}

void Fieber::refresh() {
    Bild1->setChart(&m_chart, options());
}

QByteArray Fieber::render(Format format) const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const ChartOptions o = options();
    const QRectF area(QPointF(0, 0), QSizeF(kPictureSize));
    switch (format) {
    case Format::Png: {
        QImage image(kPictureSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            paintPositionChart(p, area, m_chart, o);
        }
        image.save(&buffer, "PNG");
        break;
    }
    case Format::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(kPictureSize);
        svg.setViewBox(area);
        svg.setTitle(o.title);
        QPainter p(&svg);
        paintPositionChart(p, area, m_chart, o);
        break;
    }
    case Format::Pdf: {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(o.title);
        pdf.setCreator(QStringLiteral("Tabuliga"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QPainter p(&pdf);
        paintPositionChart(p, QRectF(0, 0, pdf.width(), pdf.height()), m_chart, o);
        break;
    }
    }
    buffer.close();
    return buffer.data();
}

void Fieber::save(Format format) {
    static const char* const extensions[] = {"png", "svg", "pdf"};
    static const char* const filters[] = {"PNG-Bild (*.png)", "SVG-Grafik (*.svg)",
                                          "PDF-Dokument (*.pdf)"};
    const auto f = static_cast<std::size_t>(format);
    const QString suggested =
        QDir::current().absoluteFilePath(qs(pictureName(m_file, extensions[f])));
    const QString path = platform().saveFileName(QStringLiteral("Fieberkurve speichern unter …"),
                                                 suggested, QString::fromUtf8(filters[f]));
    if (path.isEmpty())
        return;
    const QByteArray bytes = render(format);
    if (bytes.isEmpty()) {
        platform().message(QStringLiteral("Die Fieberkurve konnte nicht erzeugt werden."),
                           QStringLiteral("Fehler"), Platform::Icon::Warning);
        return;
    }
    // Replaced only once complete, like every file of the program.
    if (const Status s = file_io::replaceAtomically(ss(path), bytes.toStdString()); !s)
        ReportFailure(s);
}

void Fieber::print() {
    const ChartOptions o = options();
    PrintPicture(
        QStringLiteral("Tabuliga: Fieberkurve ") + m_title, pictureName(m_file, "pdf"),
        [this, &o](QPainter& p, const QRectF& page) { paintPositionChart(p, page, m_chart, o); },
        true);
}
