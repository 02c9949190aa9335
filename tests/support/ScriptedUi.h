// Scripted message boxes and modal shows for window tests: each expected message gets its answer,
// each modal show runs the test's script for that window class, anything unexpected fails the test.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <typeindex>

// QString (and so QStringList) readable in test failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// One expected message; the optional parts are checked only when given.
struct ExpectedMessage
{
    QString text;
    bool prefixOnly = false;
    ui::Answer answer = ui::Answer::Ok;
    std::optional<ui::Icon> icon;
    std::optional<ui::Buttons> buttons;
    std::optional<QString> title;
    std::optional<ui::Answer> defaultAnswer;

    ExpectedMessage &withIcon(ui::Icon value)
    {
        icon = value;
        return *this;
    }
    ExpectedMessage &withButtons(ui::Buttons value)
    {
        buttons = value;
        return *this;
    }
    ExpectedMessage &withTitle(const QString &value)
    {
        title = value;
        return *this;
    }
    // The button Enter answers (the first one unless the message names another).
    ExpectedMessage &withDefault(ui::Answer value)
    {
        defaultAnswer = value;
        return *this;
    }
};

// Lives for one test: installs itself (and strict checks) on construction; on destruction checks that
// every expectation was met, restores the production implementations and destroys every window.
class ScriptedUi
    : public ui::MessageBox
    , public ui::ModalRunner
{
public:
    ScriptedUi();
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi &) = delete;
    ScriptedUi &operator=(const ScriptedUi &) = delete;

    // Messages are expected in the order given.
    ExpectedMessage &expectMessage(const QString &text, ui::Answer answer = ui::Answer::Ok);
    // For texts that end in a value the test does not fix (a failure's own text, a number).
    ExpectedMessage &expectMessageStartingWith(const QString &prefix, ui::Answer answer = ui::Answer::Ok);

    // The next modal show of a T runs script, which drives the window and must close it. Scripts of
    // one class run in the order given; a window that unloads itself before its script runs skips it.
    template<class T> void onModal(std::function<void(T &)> script)
    {
        m_scripts.push_back({typeid(T), QString::fromLatin1(T::staticMetaObject.className()), [script](ui::Form &form) {
                                 script(static_cast<T &>(form));
                             }});
    }

    // Every message shown so far, and the class names of every modal show, in order.
    const QList<ui::Message> &messages() const { return m_messages; }
    const QStringList &modalsShown() const { return m_modalsShown; }

    // Fails the test for each message or script still expected; the destructor runs it too.
    void verify();

    ui::Answer show(const ui::Message &message) override;
    void run(ui::Form &form) override;

private:
    struct Script
    {
        std::type_index type;
        QString className;
        std::function<void(ui::Form &)> run;
    };

    std::deque<ExpectedMessage> m_expected;
    std::deque<Script> m_scripts;
    QList<ui::Message> m_messages;
    QStringList m_modalsShown;
    ui::MessageBox *m_previousBox = nullptr;
    ui::ModalRunner *m_previousRunner = nullptr;
    bool m_previousStrict = false;
};
