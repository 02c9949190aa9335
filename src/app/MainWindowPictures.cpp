// What the main window's parts draw with.
#include "app/MainWindowPictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

namespace mainwindow {

QPixmap picture(const QString &name, const QSize &size)
{
    QSvgRenderer svg(QStringLiteral(":/mainwindow/%1.svg").arg(name));
    // Without a QGuiApplication the ratio is 1; at ratio 2 a 30×30 picture is 60×60 device pixels
    // yet lays out as 30×30.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

FormPointer::FormPointer(QWidget *window, Qt::CursorShape shape)
    : m_window(window)
{
    // The hourglass covers only this window, and unsetCursor in the destructor returns it to the
    // inherited pointer.
    m_window->setCursor(shape);
}

FormPointer::~FormPointer()
{
    m_window->unsetCursor();
}

} // namespace mainwindow
