#include "platform/access_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QShortcutEvent>
#include <QVariant>

namespace {

class InstantAccessKeys final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button)
            return false;
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // An ambiguous letter (two buttons share it) only moves the focus, as
        // Qt does it; a shortcut other than the caption's letter stays Qt's.
        if (shortcut->isAmbiguous() || shortcut->key() != QKeySequence::mnemonic(button->text()))
            return false;
        // What animateClick does first, then the click without its wait.
        if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
            button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }
};

} // namespace

void InstallInstantAccessKeys() {
    QCoreApplication* app = QCoreApplication::instance();
    const char* const installed = "tabuligaInstantAccessKeys";
    if (!app || app->property(installed).toBool())
        return;
    app->setProperty(installed, true);
    app->installEventFilter(new InstantAccessKeys(app));
}
