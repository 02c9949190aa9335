// An animated character: requests to move, appear, speak and disappear, played one after another.
#pragma once

#include <QString>
#include <functional>

namespace agent {

// MoveTo, Show, Speak and Hide are queued and played in order; each returns at once. Stop drops the
// request under way and every queued one. Positions are screen pixels.
class Character
{
public:
    virtual ~Character() = default;

    virtual void MoveTo(int x, int y) = 0;
    virtual void Show() = 0;
    virtual void Speak(const QString &text) = 0;
    virtual void Hide() = 0;
    virtual void Stop() = 0;
    // Whether a request is playing or queued.
    virtual bool isBusy() const = 0;
    // Whether the character is on the screen (after its Show has played).
    virtual bool isVisible() const = 0;

    // What a click on the character runs (the control that loaded it sets this).
    void setClickHandler(std::function<void()> handler) { m_clickHandler = std::move(handler); }

protected:
    void clicked() const
    {
        if (m_clickHandler) {
            m_clickHandler();
        }
    }

private:
    std::function<void()> m_clickHandler;
};

} // namespace agent
