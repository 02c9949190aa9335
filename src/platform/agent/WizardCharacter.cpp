// The wizard's request queue: each request takes effect when it starts and holds the queue for a
// while (a spoken text stays as long as it takes to read it).
#include "platform/agent/WizardCharacter.h"

#include "platform/agent/SpeechBalloon.h"
#include "platform/agent/WizardFigure.h"

#include <QGuiApplication>
#include <QScreen>

namespace agent {

namespace {

constexpr int SettleMs = 300;
constexpr int ReadingMsPerCharacter = 70;
constexpr int MinimumSpeechMs = 2000;

} // namespace

WizardCharacter::WizardCharacter()
    : m_figure(std::make_unique<WizardFigure>())
    , m_balloon(std::make_unique<SpeechBalloon>())
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { finishCurrentRequest(); });
    QObject::connect(m_figure.get(), &WizardFigure::clicked, [this] { clicked(); });
}

WizardCharacter::~WizardCharacter() = default;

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
    m_balloon->hide();
}

bool WizardCharacter::isBusy() const
{
    return m_current.has_value() || !m_queue.empty();
}

bool WizardCharacter::isVisible() const
{
    return m_figure->isVisible();
}

void WizardCharacter::finishCurrentRequest()
{
    if (!m_current) {
        return;
    }
    m_timer.stop();
    if (m_current->kind == Request::Speak) {
        m_balloon->hide();
    }
    m_current.reset();
    startNext();
}

const QWidget *WizardCharacter::figure() const
{
    return m_figure.get();
}

const QWidget *WizardCharacter::balloon() const
{
    return m_balloon.get();
}

QString WizardCharacter::balloonText() const
{
    return m_balloon->text();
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
    if (m_queue.empty()) {
        return;
    }
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    switch (m_current->kind) {
    case Request::Move:
        m_figure->move(m_current->position);
        placeBalloon();
        break;
    case Request::Show:
        m_figure->show();
        m_figure->raise();
        break;
    case Request::Speak:
        // A hidden character speaks too, as the balloon is its voice.
        m_balloon->setText(m_current->text);
        placeBalloon();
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

// The balloon stands above the figure, or below it where the screen has no room above.
void WizardCharacter::placeBalloon()
{
    const QRect figure = m_figure->geometry();
    const QSize size = m_balloon->sizeHint();
    QPoint at(figure.center().x() - size.width() / 2, figure.top() - size.height());
    const QScreen *screen = QGuiApplication::screenAt(figure.center());
    const QRect area = screen ? screen->availableGeometry() : QRect(at, size);
    const bool roomAbove = at.y() >= area.top();
    if (!roomAbove) {
        at.setY(figure.bottom() + 1);
    }
    m_balloon->setTailUp(!roomAbove);
    at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - size.width())));
    m_balloon->setGeometry(QRect(at, size));
}

} // namespace agent
