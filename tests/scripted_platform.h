// A stand-in for the platform layer: message and input boxes are recorded
// (with their titles and presets) and answered from a script, and every modal
// dialogue is handed to a scripted handler instead of a nested event loop. A
// dialogue that nobody expected, or that its handler leaves open, is recorded
// as a fault.
#pragma once

#include "platform/platform.h"
#include "platform/print_job.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QList>
#include <QPair>
#include <QPrinter>
#include <QStringList>
#include <functional>

class ScriptedPlatform : public Platform {
public:
    struct Shown {
        QString text;
        QString title;
        Icon icon;
    };

    ScriptedPlatform() { m_previous = setPlatform(this); }
    ~ScriptedPlatform() override { setPlatform(m_previous); }

    // Answers, taken in order. A null QString in inputAnswers is Cancel, an
    // empty one an emptied field.
    QStringList inputAnswers;
    QList<bool> questionAnswers;
    // Indexes of the answers to choice questions.
    QList<int> choiceAnswers;
    // Handlers for the next dialogues, by objectName, in order.
    void expectDialog(const QString& objectName, std::function<void(QDialog&)> handler) {
        m_handlers.append({objectName, std::move(handler)});
    }
    bool allDialogsSeen() const { return m_handlers.isEmpty(); }
    // Everything that went wrong with the script, for a test's cleanup:
    // read it before tearing down, check it after.
    QString problems() const {
        QStringList all = faults;
        for (const auto& pending : m_handlers)
            all.append(QStringLiteral("expected dialogue did not open: ") + pending.first);
        return all.join(QLatin1Char('\n'));
    }

    QList<Shown> messages;
    QList<Shown> questions;
    QList<Shown> choices;
    QList<QStringList> choiceCaptions;
    QStringList inputPrompts;
    QStringList inputTitles;
    QStringList inputPresets;
    QList<std::optional<QPoint>> inputPositions;
    QStringList dialogsRun;
    QStringList faults;
    int beeps = 0;
    bool hourglass = false;
    QString date = QStringLiteral("12.5.1996");
    QRect screen{0, 0, 1280, 1024};

    // Printing. Recording: every job is kept in `printed`; None: the system
    // has no default printer; Pdf: a PDF printer writes `printerPdf`;
    // System: the real default printer.
    enum class Printer { Recording, None, Pdf, System };
    struct PrintedItem {
        int page;
        int line;
        double x;
        QString text;
        double ruleWidth = 0; // a separator line drawn this wide
    };
    struct PrintedJob {
        QString name;
        int linesPerPage = 0;
        QList<PrintedItem> items;
        int pages = 1;
        bool finished = false;
        // The printed lines of all pages in order, items joined by "|".
        QStringList lines() const {
            QStringList out;
            for (const PrintedItem& item : items) {
                const int line = item.page * linesPerPage + item.line;
                while (out.size() <= line)
                    out.append(QString());
                if (!out[line].isEmpty())
                    out[line] += QLatin1Char('|');
                out[line] += item.text;
            }
            return out;
        }
    };
    Printer printer = Printer::Recording;
    QString printerPdf;
    bool printerFails = false; // Recording: the printer reports an error
    int printerPageLines = 80; // Recording: lines on a page
    QFont printerFont{QStringLiteral("DejaVu Sans"), 10};
    QList<PrintedJob> printed;

    void message(const QString& text, const QString& title, Icon icon) override {
        messages.append({text, title, icon});
    }
    bool question(const QString& text, const QString& title) override {
        questions.append({text, title, Icon::None});
        if (questionAnswers.isEmpty()) {
            faults.append(QStringLiteral("unexpected question: ") + text);
            return false;
        }
        return questionAnswers.takeFirst();
    }
    int choice(const QString& text, const QString& title, const QStringList& answers) override {
        choices.append({text, title, Icon::None});
        choiceCaptions.append(answers);
        if (choiceAnswers.isEmpty()) {
            faults.append(QStringLiteral("unexpected choice: ") + text);
            return static_cast<int>(answers.size()) - 1;
        }
        return choiceAnswers.takeFirst();
    }
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& preset,
                                 std::optional<QPoint> posTwips) override {
        inputPrompts.append(prompt);
        inputTitles.append(title);
        inputPresets.append(preset);
        inputPositions.append(posTwips);
        if (inputAnswers.isEmpty()) {
            faults.append(QStringLiteral("unexpected input box: ") + prompt);
            return std::nullopt;
        }
        const QString answer = inputAnswers.takeFirst();
        if (answer.isNull())
            return std::nullopt;
        return answer;
    }
    void beep() override { ++beeps; }
    void setHourglass(bool on) override { hourglass = on; }
    int runDialog(QDialog& dialog) override {
        dialogsRun.append(dialog.objectName());
        dialog.setResult(0);
        // The frame the real platform gives every dialogue.
        PrepareDialog(dialog);
        dialog.show();
        QApplication::processEvents();
        if (m_handlers.isEmpty() || m_handlers.first().first != dialog.objectName()) {
            faults.append(QStringLiteral("unexpected dialogue: ") + dialog.objectName());
            dialog.reject();
            return dialog.result();
        }
        auto handler = m_handlers.takeFirst().second;
        handler(dialog);
        if (dialog.isVisible()) {
            faults.append(QStringLiteral("dialogue left open: ") + dialog.objectName());
            dialog.reject();
        }
        return dialog.result();
    }
    // File dialogues: answers taken in order (an empty answer is Cancel);
    // each dialogue's title and preset are recorded.
    QStringList fileAnswers;
    QStringList fileDialogs;
    QStringList filePresets;
    QString saveFileName(const QString& title, const QString& suggested,
                         const QString& filter) override {
        Q_UNUSED(filter);
        return fileAnswer(title, suggested);
    }
    QString openFileName(const QString& title, const QString& directory,
                         const QString& filter) override {
        Q_UNUSED(filter);
        return fileAnswer(title, directory);
    }
    QString dateText() override { return date; }
    QRect screenGeometry() override { return screen; }
    std::unique_ptr<PrintJob> printJob(const QString& documentName) override {
        switch (printer) {
        case Printer::None:
            return nullptr;
        case Printer::Pdf: {
            auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
            pdf->setOutputFormat(QPrinter::PdfFormat);
            pdf->setOutputFileName(printerPdf);
            pdf->setDocName(documentName);
            return printerJob(std::move(pdf));
        }
        case Printer::System:
            return defaultPrinterJob(documentName);
        case Printer::Recording:
            break;
        }
        printed.append(PrintedJob{documentName, printerPageLines, {}, 1, false});
        return std::make_unique<RecordingJob>(*this, printed.size() - 1);
    }

private:
    QString fileAnswer(const QString& title, const QString& preset) {
        fileDialogs.append(title);
        filePresets.append(preset);
        if (fileAnswers.isEmpty()) {
            faults.append(QStringLiteral("unexpected file dialogue: ") + title);
            return {};
        }
        return fileAnswers.takeFirst();
    }

    class RecordingJob : public PrintJob {
    public:
        RecordingJob(ScriptedPlatform& os, qsizetype index) : m_os(os), m_index(index) {}
        QFontMetricsF metrics() const override { return QFontMetricsF(m_os.printerFont); }
        double pageHeight() const override {
            return (m_os.printerPageLines + 0.5) * metrics().lineSpacing();
        }
        void drawText(int line, double x, const QString& text) override {
            PrintedJob& job = m_os.printed[m_index];
            job.items.append({job.pages - 1, line, x, text});
        }
        void drawRule(int line, double x, double width, const QString& text) override {
            PrintedJob& job = m_os.printed[m_index];
            job.items.append({job.pages - 1, line, x, text, width});
        }
        void newPage() override { ++m_os.printed[m_index].pages; }
        bool finish() override {
            m_os.printed[m_index].finished = true;
            return !m_os.printerFails;
        }

    private:
        ScriptedPlatform& m_os;
        qsizetype m_index;
    };

    Platform* m_previous = nullptr;
    QList<QPair<QString, std::function<void(QDialog&)>>> m_handlers;
};
