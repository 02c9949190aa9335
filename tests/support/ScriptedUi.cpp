// Scripted message boxes and modal shows for window tests.
#include "support/ScriptedUi.h"

#include "platform/ui/PlatformChecks.h"

#include <QApplication>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Formats a message as "text" (title "title") for failure output.
std::string describe(const ui::Message &message)
{
    return ('"' + message.text + "\" (title \"" + message.title + "\")").toStdString();
}

} // namespace

// Each install call returns the implementation it replaces, and the destructor puts those back.
// Strict checks are switched on only after their previous setting is saved.
ScriptedUi::ScriptedUi()
    : m_previousBox(ui::MessageBox::install(this))
    , m_previousRunner(ui::ModalRunner::install(this))
    , m_previousStrict(ui::strictChecks())
{
    ui::setStrictChecks(true);
}

ScriptedUi::~ScriptedUi()
{
    // Runs before the windows are torn down, so any message or script still expected is reported
    // as a failure.
    verify();
    // Takes a copy first, because unloading a form may change the registry's list while the loop
    // runs.
    const auto loaded = ui::FormRegistry::loadedForms();
    for (ui::Form *form : loaded) {
        form->forceUnload();
    }
    ui::FormRegistry::destroyAll();
    // Flushes deferred deletions so that widgets scheduled with deleteLater are gone before the
    // previous implementations are restored.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::MessageBox::install(m_previousBox);
    ui::ModalRunner::install(m_previousRunner);
    ui::setStrictChecks(m_previousStrict);
}

ExpectedMessage &ScriptedUi::expectMessage(const QString &text, ui::Answer answer)
{
    // The fields are, in order: text, prefixOnly, answer, then four empty optionals. push_back on
    // a deque keeps references to existing elements valid, so withIcon and similar calls still
    // work after later expectations are added.
    m_expected.push_back({text, false, answer, {}, {}, {}, {}});
    return m_expected.back();
}

ExpectedMessage &ScriptedUi::expectMessageStartingWith(const QString &prefix, ui::Answer answer)
{
    m_expected.push_back({prefix, true, answer, {}, {}, {}, {}});
    return m_expected.back();
}

void ScriptedUi::verify()
{
    for (const ExpectedMessage &expected : m_expected) {
        ADD_FAILURE() << "Expected message never shown: \"" << expected.text.toStdString() << '"';
    }
    m_expected.clear();
    for (const Script &script : m_scripts) {
        ADD_FAILURE() << "Expected modal show of " << script.className.toStdString() << " never happened";
    }
    m_scripts.clear();
}

ui::Answer ScriptedUi::show(const ui::Message &message)
{
    // Every message is recorded, even an unexpected one.
    m_messages.append(message);
    const QList<ui::Answer> offered = ui::answersOf(message.buttons);
    if (m_expected.empty()) {
        ADD_FAILURE() << "Unexpected message " << describe(message);
        return offered.first();
    }
    // Expectations are used up strictly in order, so a message that does not match still consumes
    // one expectation. The failure then shows both the expected and the actual text.
    const ExpectedMessage expected = m_expected.front();
    m_expected.pop_front();
    const bool textMatches
        = expected.prefixOnly ? message.text.startsWith(expected.text) : message.text == expected.text;
    EXPECT_TRUE(textMatches) << "Expected message \"" << expected.text.toStdString() << "\", got " << describe(message);
    if (expected.icon) {
        EXPECT_EQ(int(*expected.icon), int(message.icon)) << "icon of " << describe(message);
    }
    if (expected.buttons) {
        EXPECT_EQ(int(*expected.buttons), int(message.buttons)) << "buttons of " << describe(message);
    }
    if (expected.defaultAnswer) {
        // When the message names no default, its first offered button is compared.
        EXPECT_EQ(int(*expected.defaultAnswer), int(message.defaultAnswer.value_or(offered.first())))
            << "default button of " << describe(message);
    }
    if (expected.title) {
        EXPECT_EQ(expected.title->toStdString(), message.title.toStdString()) << "title of " << describe(message);
    }
    // When the scripted answer is not one of the message's buttons, the first offered button is
    // returned instead.
    if (!offered.contains(expected.answer)) {
        ADD_FAILURE() << "The scripted answer is not one of the buttons of " << describe(message);
        return offered.first();
    }
    return expected.answer;
}

void ScriptedUi::run(ui::Form &form)
{
    const QString className = QString::fromLatin1(form.metaObject()->className());
    m_modalsShown.append(className);
    // Scripts are matched by the form's exact dynamic type, not by a base class. The first script
    // of that type wins.
    const auto found = std::find_if(m_scripts.begin(), m_scripts.end(),
                                    [&form](const Script &script) { return script.type == typeid(form); });
    if (found == m_scripts.end()) {
        ADD_FAILURE() << "Modal show of " << className.toStdString() << " without a script";
        return;
    }
    const std::function<void(ui::Form &)> script = found->run;
    // The script is removed before it runs, so a nested modal show of the same class picks up the
    // next script.
    m_scripts.erase(found);

    QWidget *previous = QApplication::activeWindow();
    // show() and activation happen only when a modal session actually began.
    form.beginModalSession();
    if (form.isModalSession()) {
        form.show();
        QApplication::setActiveWindow(&form);
    }
    // A form that unloaded itself while its session began skips its script.
    if (form.isLoaded()) {
        try {
            script(form);
        } catch (const std::exception &e) {
            ADD_FAILURE() << "The script of " << className.toStdString() << " threw: " << e.what();
        }
    }
    // A script must close its window; one left open is reported and force-unloaded.
    if (form.isLoaded()) {
        ADD_FAILURE() << className.toStdString() << " is still open after its script";
        form.forceUnload();
    }
    // The previously active window is reactivated only if it still exists as a visible window
    // other than this form.
    if (previous && previous != &form && previous->isVisible()) {
        QApplication::setActiveWindow(previous);
    }
}
