// A stand-in for the platform layer: message and input boxes are recorded and
// answered from a script, and every modal dialogue is handed to a scripted
// handler instead of a nested event loop. A dialogue that nobody expected, or
// that its handler leaves open, is recorded as a fault.
#pragma once

#include "shell/platform.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPair>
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

    // Answers, taken in order.
    QStringList inputAnswers;
    QList<bool> questionAnswers;
    // Handlers for the next dialogues, by objectName, in order.
    void expectDialog(const QString& objectName, std::function<void(QDialog&)> handler) {
        m_handlers.append({objectName, std::move(handler)});
    }
    bool allDialogsSeen() const { return m_handlers.isEmpty(); }

    QList<Shown> messages;
    QList<Shown> questions;
    QStringList inputPrompts;
    QList<std::optional<QPoint>> inputPositions;
    QStringList dialogsRun;
    QStringList faults;
    int beeps = 0;
    bool hourglass = false;
    QString date = QStringLiteral("12.5.1996");
    QRect screen{0, 0, 1280, 1024};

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
    QString input(const QString& prompt, const QString& title, const QString& preset,
                  std::optional<QPoint> posTwips) override {
        Q_UNUSED(title);
        Q_UNUSED(preset);
        inputPrompts.append(prompt);
        inputPositions.append(posTwips);
        if (inputAnswers.isEmpty()) {
            faults.append(QStringLiteral("unexpected input box: ") + prompt);
            return {};
        }
        return inputAnswers.takeFirst();
    }
    void beep() override { ++beeps; }
    void setHourglass(bool on) override { hourglass = on; }
    int runDialog(QDialog& dialog) override {
        dialogsRun.append(dialog.objectName());
        dialog.setResult(0);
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
    QString dateText() override { return date; }
    QRect screenGeometry() override { return screen; }

private:
    Platform* m_previous = nullptr;
    QList<QPair<QString, std::function<void(QDialog&)>>> m_handlers;
};
