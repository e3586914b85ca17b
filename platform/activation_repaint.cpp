#include "platform/activation_repaint.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QVariant>

namespace {

class CalmActivation final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate && event->type() != QEvent::WindowDeactivate)
            return false;
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (!view)
            return false;
        // Only where nothing would look different; the focus, which does
        // change the look, comes by events of its own.
        return view->palette().isEqual(QPalette::Active, QPalette::Inactive) &&
               view->viewport()->palette().isEqual(QPalette::Active, QPalette::Inactive);
    }
};

class ActiveOnShow final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        // Not for a window shown while another program has the keyboard.
        QWidget* active = QApplication::activeWindow();
        if (dialog && dialog->isWindow() && dialog->isModal() && active && active != dialog)
            QApplication::setActiveWindow(dialog);
        return false;
    }
};

} // namespace

void ActivateWhenShown(QDialog& dialog) {
    static ActiveOnShow filter;
    dialog.removeEventFilter(&filter);
    dialog.installEventFilter(&filter);
}

void InstallCalmActivation() {
    QCoreApplication* app = QCoreApplication::instance();
    const char* const installed = "tabuligaCalmActivation";
    if (!app || app->property(installed).toBool())
        return;
    app->setProperty(installed, true);
    app->installEventFilter(new CalmActivation(app));
}
