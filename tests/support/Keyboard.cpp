// Keys as a user types them.
#include "support/Keyboard.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace keys {

// QTest::keyClicks sends one press and release per character to the focused widget. ASSERT_NE
// returns from this function when nothing has the focus, so no key is sent anywhere.
void type(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClicks(focus, text);
}

void press(Qt::Key key)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClick(focus, key);
}

// The move key goes only between sections: {"01", "02", "2024"} types 01, presses move, types 02,
// presses move, then types 2024. An empty list types nothing.
void typeSections(const QStringList &sections, Qt::Key move)
{
    for (qsizetype at = 0; at < sections.size(); ++at) {
        if (at > 0) {
            press(move);
        }
        type(sections[at]);
    }
}

void commit(const QString &text)
{
    // The focus widget is the object the input context sends to.
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    // The event carries only a commit string and no preedit text, so the widget inserts the text
    // at once. It gets this one event and no key press or release events.
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(focus, &event);
}

} // namespace keys
