// The wizard's request queue: each request takes effect when it starts and holds the queue for a
// while (a spoken text stays as long as it takes to read it).
#include "platform/agent/WizardCharacter.h"

#include "platform/agent/SpeechBalloon.h"
#include "platform/agent/WizardFigure.h"

#include <QEvent>

namespace agent {

namespace {

constexpr int SettleMs = 300;
constexpr int ReadingMsPerCharacter = 70;
constexpr int MinimumSpeechMs = 2000;

} // namespace

WizardCharacter::WizardCharacter(QWidget *host)
    : m_host(host)
    , m_figure(new WizardFigure(host))
    , m_balloon(new SpeechBalloon(host))
{
    host->installEventFilter(this);
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { finishCurrentRequest(); });
    QObject::connect(m_figure, &WizardFigure::clicked, this, [this] { clicked(); });
}

WizardCharacter::~WizardCharacter()
{
    delete m_figure;
    delete m_balloon;
}

void WizardCharacter::setKeepClear(const QList<QWidget *> &widgets)
{
    m_keepClear.clear();
    for (QWidget *widget : widgets) {
        m_keepClear << widget;
    }
    placeFigure(m_wanted);
}

void WizardCharacter::setBackdrop(const CharacterPart::Backdrop &backdrop)
{
    for (CharacterPart *part :
         {static_cast<CharacterPart *>(m_figure.data()), static_cast<CharacterPart *>(m_balloon.data())}) {
        if (part) {
            part->setBackdrop(backdrop);
        }
    }
}

bool WizardCharacter::eventFilter(QObject *watched, QEvent *event)
{
    // A resized host keeps the character inside it.
    if (watched == m_host && event->type() == QEvent::Resize) {
        placeFigure(m_wanted);
    }
    return QObject::eventFilter(watched, event);
}

void WizardCharacter::MoveTo(int x, int y)
{
    enqueue({Request::Move, QPoint(x, y), {}});
}

void WizardCharacter::Show()
{
    enqueue({Request::Show, {}, {}});
}

void WizardCharacter::Speak(const QString &text)
{
    enqueue({Request::Speak, {}, text});
}

void WizardCharacter::Hide()
{
    enqueue({Request::Hide, {}, {}});
}

void WizardCharacter::Stop()
{
    m_timer.stop();
    m_queue.clear();
    m_current.reset();
    if (m_balloon) {
        m_balloon->hide();
    }
}

bool WizardCharacter::isBusy() const
{
    return m_current.has_value() || !m_queue.empty();
}

bool WizardCharacter::isVisible() const
{
    return m_figure && m_figure->isVisible();
}

void WizardCharacter::finishCurrentRequest()
{
    if (!m_current) {
        return;
    }
    m_timer.stop();
    // A sentence followed by another leaves its balloon up for the next one, which takes its place at
    // once: hidden and shown again in the same moment, it would look the same, yet each showing asks
    // the display where the pointer is.
    const bool anotherSentence = !m_queue.empty() && m_queue.front().kind == Request::Speak;
    if (m_current->kind == Request::Speak && m_balloon && !anotherSentence) {
        m_balloon->hide();
    }
    m_current.reset();
    startNext();
}

const QWidget *WizardCharacter::figure() const
{
    return m_figure.data();
}

const QWidget *WizardCharacter::balloon() const
{
    return m_balloon.data();
}

QString WizardCharacter::balloonText() const
{
    return m_balloon ? m_balloon->text() : QString();
}

void WizardCharacter::enqueue(Request request)
{
    m_queue.push_back(std::move(request));
    if (!m_current) {
        startNext();
    }
}

void WizardCharacter::startNext()
{
    if (!m_figure || !m_balloon) {
        m_queue.clear(); // the window area is gone, and the character with it
    }
    if (m_queue.empty()) {
        return;
    }
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    switch (m_current->kind) {
    case Request::Move:
        m_wanted = m_current->position;
        placeFigure(m_wanted);
        break;
    case Request::Show:
        m_figure->show();
        m_figure->raise();
        break;
    case Request::Speak:
        // A hidden character speaks too, as the balloon is its voice.
        placeBalloon(m_current->text);
        m_balloon->show();
        m_balloon->raise();
        break;
    case Request::Hide:
        m_figure->hide();
        break;
    }
    const bool speaking = m_current->kind == Request::Speak;
    m_timer.start(speaking ? qMax(MinimumSpeechMs, int(m_current->text.size()) * ReadingMsPerCharacter) : SettleMs);
}

bool WizardCharacter::isClear(const QRect &rect) const
{
    if (!m_host || !m_host->rect().contains(rect)) {
        return false;
    }
    for (const QPointer<QWidget> &widget : m_keepClear) {
        if (widget && widget->geometry().translated(widget->parentWidget()->mapTo(m_host, QPoint())).intersects(rect)) {
            return false;
        }
    }
    return true;
}

void WizardCharacter::placeFigure(QPoint wanted)
{
    if (!m_host || !m_figure || !m_balloon) {
        return;
    }
    const QSize size = m_figure->size();
    const QRect area = m_host->rect();
    QPoint at(qBound(0, wanted.x(), qMax(0, area.width() - size.width())),
              qBound(0, wanted.y(), qMax(0, area.height() - size.height())));
    // Below whatever kept widget it would cover, as long as the host has room.
    for (int step = 0; step < area.height() && !isClear(QRect(at, size)); step += 4) {
        if (at.y() + size.height() + 4 > area.height()) {
            break;
        }
        at.ry() += 4;
    }
    m_figure->move(at);
    placeBalloon(m_balloon->text());
}

// The balloon stands above the figure, or below it, or beside it, wherever it covers nothing kept clear.
void WizardCharacter::placeBalloon(const QString &text)
{
    if (!m_host || !m_figure || !m_balloon) {
        return;
    }
    const QRect figure = m_figure->geometry();
    const QSize size = m_balloon->sizeFor(text);
    const int centred = qBound(0, figure.center().x() - size.width() / 2, qMax(0, m_host->width() - size.width()));
    const struct
    {
        QPoint at;
        bool tailUp;
    } places[] = {
        {QPoint(centred, figure.top() - size.height()), false},
        {QPoint(centred, figure.bottom() + 1), true},
        {QPoint(figure.left() - size.width(), figure.top()), false},
        {QPoint(figure.right() + 1, figure.top()), false},
    };
    QPoint chosen = places[1].at;
    bool tailUp = true;
    for (const auto &place : places) {
        if (isClear(QRect(place.at, size))) {
            chosen = place.at;
            tailUp = place.tailUp;
            break;
        }
    }
    m_balloon->say(text, tailUp, QRect(chosen, size));
}

} // namespace agent
