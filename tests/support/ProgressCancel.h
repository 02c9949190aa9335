// A clerk who gives up on long work: presses Cancel in the first progress window that shows.
#pragma once

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

class ProgressCancel : public QObject
{
public:
    ProgressCancel()
    {
        m_look.setInterval(0);
        connect(&m_look, &QTimer::timeout, this, [this] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<QProgressDialog *>(window);
                auto *cancel = progress ? progress->findChild<QPushButton *>() : nullptr;
                if (cancel && progress->isVisible()) {
                    m_pressed = true;
                    m_look.stop();
                    cancel->click();
                    return;
                }
            }
        });
        m_look.start();
    }

    // Whether a progress window showed and its Cancel was pressed.
    bool pressed() const { return m_pressed; }

private:
    QTimer m_look;
    bool m_pressed = false;
};
