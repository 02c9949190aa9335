// A window that asks before it closes with entries not saved: the ways a user closes it, and the
// question it asks.
#pragma once

#include "support/ScriptedUi.h"

#include <functional>
#include <vector>

class QAbstractButton;
class QWidget;

namespace discard {

struct Closing
{
    const char *name;
    std::function<void()> close;
};

// The window's Close button clicked, Esc pressed in `box`, and its close box.
std::vector<Closing> closings(QAbstractButton *closeButton, QWidget *box, QWidget *window);

// The question, expected with its Yes and No buttons, No the default, in a "Message" box.
ExpectedMessage &expectQuestion(ScriptedUi &ui, const QString &question, ui::Answer answer);

} // namespace discard
