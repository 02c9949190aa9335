// Keys as a user types them: into whichever widget has the focus, as the window moved it there.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

namespace keys {

// Types the text into the focused widget (fails the test when none has the focus).
void type(const QString &text);
// Presses one key in the focused widget.
void press(Qt::Key key);
// Types the sections of a date into the focused widget, pressing `move` (Tab, Right) between them.
void typeSections(const QStringList &sections, Qt::Key move = Qt::Key_Tab);
// Text an input method commits (a composed letter; under some input methods every letter typed), as
// the platform's input context hands it over: one input-method event to the focus object.
void commit(const QString &text);

} // namespace keys
