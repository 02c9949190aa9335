// One application-wide event filter for the windows: key preview and no auto-default push buttons.
#pragma once

#include <QList>
#include <QObject>

namespace ui {

class FormEventHook : public QObject
{
    Q_OBJECT

public:
    // Installs the hook on the application once; later calls do nothing.
    static void ensureInstalled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    bool previewKey(QWidget *receiver, QEvent *event);

    // Key events being delivered after their preview; their propagation to parents is not previewed again.
    QList<const QEvent *> m_delivering;
};

} // namespace ui
