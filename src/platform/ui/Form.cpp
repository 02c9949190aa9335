// The window life cycle: load, unload, modal sessions, handler bookkeeping and key preview.
#include "platform/ui/Form.h"

#include "platform/ui/CellEditorHost.h"
#include "platform/ui/CloseButton.h"
#include "platform/ui/Control.h"
#include "platform/ui/FormEventHook.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace ui {

namespace {

// The window that last became active; Form_Activate runs when another one does.
QPointer<Form> activeForm;

// A window made larger while it shows (a search that shows its results below the search boxes) is
// moved back inside its screen's free area, as far as it fits there.
void keepOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // The window system's frame around the window (frameGeometry may lag behind a resize).
    const QWindow *handle = window.windowHandle();
    const QRect frame = window.geometry().marginsAdded(handle ? handle->frameMargins() : QMargins());
    QPoint to = frame.topLeft();
    to.setX(qMax(area.left(), qMin(to.x(), area.right() + 1 - frame.width())));
    to.setY(qMax(area.top(), qMin(to.y(), area.bottom() + 1 - frame.height())));
    if (to != frame.topLeft()) {
        window.move(to);
    }
}

// Window managers draw the caption bold in about the program's font size, between the window's icon
// and its three buttons, each about as wide as the title bar is high.
QFont titleFontOf(const QWidget &window)
{
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setPointSizeF(qMax(titleFont.pointSizeF(), window.font().pointSizeF()));
    return titleFont;
}

int titleButtonsWidth(const QWidget &window)
{
    return 5 * window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
}

// Bold type runs well under a third wider than the same face's regular type.
constexpr qreal BoldWidening = 4.0 / 3.0;

} // namespace

int captionWidth(const QWidget &window)
{
    const QString caption = window.windowTitle();
    if (caption.isEmpty()) {
        return 0;
    }
    QFont titleFont = titleFontOf(window);
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(caption) + titleButtonsWidth(window);
}

bool captionFits(const QWidget &window, int width)
{
    const QString caption = window.windowTitle();
    if (caption.isEmpty()) {
        return true;
    }
    // Measured in the regular face the window already has loaded, widened as bold would be at most:
    // most windows are far wider than their caption, and need no bold face loaded to know it.
    const qreal regular = QFontMetricsF(titleFontOf(window)).horizontalAdvance(caption);
    if (regular * BoldWidening + titleButtonsWidth(window) <= width) {
        return true;
    }
    return captionWidth(window) <= width;
}

Form::HandlerScope::HandlerScope(Form *form)
    : m_form(form)
{
    if (m_form) {
        ++m_form->m_handlerDepth;
    }
}

Form::HandlerScope::~HandlerScope()
{
    if (m_form && --m_form->m_handlerDepth == 0) {
        m_form->handlersFinished();
    }
}

Form::Form(Frame frame)
    : m_frame(frame)
{
    FormEventHook::ensureInstalled();
    if (frame == Frame::MainWindow) {
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                       | Qt::WindowCloseButtonHint);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window's minimum size is the form's own (fitMinimumSize), not the one Qt's layout sets.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
}

Form::~Form()
{
    FormRegistry::forget(this);
}

bool Form::isLoaded() const
{
    return m_loaded;
}

void Form::load()
{
    if (m_loaded) {
        return;
    }
    if (m_teardownPending) {
        teardown();
    }
    for (const auto &reset : m_loadResets) {
        reset();
    }
    QWidget *content = nullptr;
    if (m_frame == Frame::MainWindow) {
        auto *shell = new QMainWindow(this);
        // A QMainWindow always makes itself a window of its own; here it is the form's content.
        shell->setWindowFlags(Qt::Widget);
        content = shell;
    } else {
        content = new QWidget(this);
    }
    layout()->addWidget(content);
    m_content = content;
    try {
        setupUi(content);
    } catch (...) {
        m_content = nullptr;
        delete content;
        throw;
    }
    for (ControlBase *control : m_controls) {
        control->resolve(content);
    }
    disableAutoDefaultButtons();
    m_loaded = true;
    FormRegistry::noteLoaded(this);
    m_keepAlive = m_self.lock();
    runHandler(this, [this] { Form_Load(); });
    if (m_loaded) {
        emit loaded();
    }
}

bool Form::unload()
{
    if (!m_loaded) {
        return true;
    }
    if (m_unloading) {
        return false; // a second close while Form_Unload is asking
    }
    m_unloading = true;
    int cancel = 0;
    runHandler(this, [this, &cancel] { Form_Unload(cancel); });
    m_unloading = false;
    if (cancel != 0 || !m_loaded) {
        return cancel == 0;
    }
    finishUnload();
    return true;
}

void Form::forceUnload()
{
    if (m_loaded) {
        finishUnload();
    }
    if (m_teardownPending && m_handlerDepth == 0) {
        teardown();
    }
}

void Form::finishUnload()
{
    m_loaded = false;
    m_modal = false;
    FormRegistry::noteUnloaded(this);
    if (m_modalLoop) {
        m_modalLoop->exit();
    }
    QDialog::setVisible(false);
    setWindowModality(Qt::NonModal);
    if (activeForm == this) {
        activeForm = nullptr;
    }
    m_teardownPending = true;
    if (m_handlerDepth == 0) {
        teardown();
    }
    emit unloaded();
}

void Form::teardown()
{
    m_teardownPending = false;
    for (ControlBase *control : m_controls) {
        control->clear();
    }
    if (QWidget *content = m_content) {
        m_content = nullptr;
        layout()->removeWidget(content);
        content->hide();
        // The old controls may still be inside their own event code: they are silenced now and
        // deleted by the event loop.
        const auto objects = content->findChildren<QObject *>();
        for (QObject *object : objects) {
            if (auto *timer = qobject_cast<QTimer *>(object)) {
                timer->stop();
            }
            object->blockSignals(true);
        }
        content->blockSignals(true);
        // Detached at once, so that a reload before the event loop runs never finds the old
        // controls among the window's children.
        content->setParent(nullptr);
        content->deleteLater();
    }
    for (const auto &reset : m_unloadResets) {
        reset();
    }
    const std::shared_ptr<Form> keepAlive = std::move(m_keepAlive); // may be a New instance's last owner
}

void Form::handlersFinished()
{
    if (m_teardownPending) {
        teardown();
    }
    if (m_deleteWhenIdle) {
        m_deleteWhenIdle = false;
        deleteLater();
    }
}

void Form::release()
{
    FormRegistry::forget(this);
    forceUnload();
    if (m_handlerDepth > 0) {
        m_deleteWhenIdle = true;
    } else {
        deleteLater();
    }
}

bool Form::isModalSession() const
{
    return m_modal;
}

bool Form::isOpenModeless() const
{
    return m_loaded && !m_modal && isVisible();
}

bool Form::bringForwardIfOpen()
{
    if (!isOpenModeless()) {
        return false;
    }
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
    return true;
}

void Form::setKeyPreview(bool on)
{
    m_keyPreview = on;
}

bool Form::keyPreview() const
{
    return m_keyPreview;
}

QMainWindow *Form::mainWindow() const
{
    return m_frame == Frame::MainWindow ? static_cast<QMainWindow *>(m_content.data()) : nullptr;
}

QWidget *Form::content() const
{
    return m_content;
}

void Form::beginModalSession()
{
    if (m_modal) {
        throw std::logic_error(QStringLiteral("%1 is already shown modally")
                                   .arg(QString::fromLatin1(metaObject()->className()))
                                   .toStdString());
    }
    load();
    if (!m_loaded) {
        return;
    }
    if (isVisible()) {
        QDialog::setVisible(false); // modality takes effect only from a fresh show
    }
    m_modal = true;
    setWindowModality(Qt::ApplicationModal);
}

void Form::setModalLoop(QEventLoop *loop)
{
    m_modalLoop = loop;
}

void Form::setVisible(bool visible)
{
    if (visible && m_loaded && isVisible()) {
        raise(); // showing a window that is already up brings it forward
        activateWindow();
        return;
    }
    if (visible && !m_loaded) {
        load();
        if (!m_loaded) {
            return;
        }
    }
    if (visible) {
        disableAutoDefaultButtons();
        layout()->activate();
        fitMinimumSize();
    }
    QDialog::setVisible(visible);
}

// The window never shrinks below what its controls need: their minimum sizes as the layouts add
// them up, and, where a control wraps its text, the height that text needs at the narrowest width
// (Qt's own window minimum leaves wrapped text out, so a wrapped label would be squeezed over the
// controls beside it). Windows size their controls; none sets a minimum on the window itself.
// It is also wide enough for its caption in the title bar beside the title bar's buttons, so a
// small dialog's caption is not cut short ("Repor... Range").
void Form::fitMinimumSize()
{
    QLayout *top = layout();
    QSize least = top->totalMinimumSize();
    if (top->hasHeightForWidth()) {
        least.setHeight(qMax(least.height(), top->totalMinimumHeightForWidth(least.width())));
    }
    if (!captionFits(*this, least.width())) {
        least.setWidth(captionWidth(*this));
    }
    if (least != minimumSize()) {
        setMinimumSize(least);
    }
}

void Form::done(int result)
{
    Q_UNUSED(result)
    unload();
}

void Form::closeEvent(QCloseEvent *event)
{
    // The close box closes as the window's own unload does: Form_Unload may cancel it.
    HandlerScope scope(this);
    event->setAccepted(unload());
}

void Form::setDefaultButton(QPushButton *button)
{
    m_defaultButton = button;
    if (button) {
        button->setDefault(true);
    }
}

void Form::setEscapeCloses(bool closes)
{
    m_escapeCloses = closes;
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // Not QDialog's: Enter clicks only a default button the window named, and Esc answers only through
    // the window's close button or a window that asked for it; both only when no control took the key.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const int key = event->key();
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter) && m_defaultButton && m_defaultButton->isVisible()
        && m_defaultButton->isEnabled()) {
        event->accept();
        bool committed = false;
        runHandler(this, [this, &committed] { committed = CellEditorHost::commitOpenEditors(this); });
        if (committed && m_loaded && m_defaultButton && m_defaultButton->isEnabled()) {
            m_defaultButton->click();
        }
        return;
    }
    if (plain && key == Qt::Key_Escape && m_loaded) {
        if (QAbstractButton *close = closeButtonOf(*this)) {
            event->accept();
            HandlerScope scope(this);
            close->click();
            return;
        }
        if (m_escapeCloses) {
            event->accept();
            HandlerScope scope(this);
            unload();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool Form::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_loaded && activeForm != this) {
        activeForm = this;
        runHandler(this, [this] { Form_Activate(); });
    }
    const bool handled = QDialog::event(event);
    // The layouts have just been laid out again: the controls may need another minimum.
    if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::WindowTitleChange) && m_loaded) {
        fitMinimumSize();
    }
    // The window system reports a size the program asked for as its own resize, so every resize counts;
    // a user dragging an edge keeps that edge on the screen anyway.
    if (event->type() == QEvent::Resize && isWindow() && isVisible()) {
        keepOnScreen(*this);
    }
    return handled;
}

void Form::disableAutoDefaultButtons()
{
    if (!m_content) {
        return;
    }
    const auto buttons = m_content->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        button->setAutoDefault(false);
        button->setDefault(button == m_defaultButton);
    }
}

bool Form::previewKey(QKeyEvent *event, int &keyAscii)
{
    keyAscii = keyAsciiOf(event);
    int keyCode = keyCodeOf(event);
    if (keyCode != 0) {
        runHandler(this, [this, &keyCode, event] { Form_KeyDown(keyCode, shiftOf(event->modifiers())); });
        if (keyCode == 0) {
            return false;
        }
    }
    if (keyAscii != 0) {
        runHandler(this, [this, &keyAscii] { Form_KeyPress(keyAscii); });
        if (keyAscii == 0) {
            return false;
        }
    }
    return true;
}

} // namespace ui
