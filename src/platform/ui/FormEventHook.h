// One application-wide event filter for the windows: key preview, no auto-default push buttons,
// buttons that commit the window's open cell editor before they act, and Alt chords that type nothing.
#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class QKeyEvent;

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
    // Alt and a character key: the window's mnemonics take it or nothing does; no control types it.
    static bool isAltChord(const QKeyEvent *key);
    // For an event that makes a button act: false when the window's open cell editor refused its entry.
    bool commitBeforeButton(QAbstractButton *button, QEvent *event);

    // Key events being delivered after their preview; their propagation to parents is not previewed again.
    QList<const QEvent *> m_delivering;
};

} // namespace ui
