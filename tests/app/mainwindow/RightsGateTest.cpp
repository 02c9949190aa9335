// The rights gate over every way the main window has into a window that charges, revokes or cancels:
// the paths are walked from the window itself (every side-bar item of every group, every menu-bar item,
// every function key, every button of the work area, the ticker and the character), first with every
// right to see which gated window each path opens, then without that window's right (refused, nothing
// opened, nothing written) and with that right alone (opened).
#include "core/RightsGate.h"

#include "MainWindowFixture.h"
#include "app/SideBar.h"
#include "platform/agent/Character.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/PopupMenu.h"

#include <QAbstractButton>
#include <QMap>
#include <QMenuBar>
#include <QSet>
#include <QTest>

namespace {

const QStringList AllRightIds {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                               "10", "11", "12", "13", "14", "15", "16", "17", "18"};

QString rightsList(const QStringList &ids)
{
    return ids.isEmpty() ? QString() : QLatin1Char('|') + ids.join(QLatin1Char('|'));
}

// Answers every message with its last button (No, Cancel or OK), closes every modal window as soon as
// it has loaded and dismisses every pop-up menu, recording each: a path may run anything it likes.
class AnyAnswer
    : public ui::MessageBox
    , public ui::ModalRunner
    , public ui::PopupMenu
{
public:
    AnyAnswer() = default;
    ~AnyAnswer() override
    {
        if (m_installed) {
            uninstall();
        }
    }

    void install()
    {
        m_installed = true;
        m_box = ui::MessageBox::install(this);
        m_runner = ui::ModalRunner::install(this);
        m_popup = ui::PopupMenu::install(this);
    }
    void uninstall()
    {
        m_installed = false;
        ui::MessageBox::install(m_box);
        ui::ModalRunner::install(m_runner);
        ui::PopupMenu::install(m_popup);
    }

    ui::Answer show(const ui::Message &message) override
    {
        messages.append(message);
        return ui::answersOf(message.buttons).last();
    }
    void run(ui::Form &form) override
    {
        modals << QString::fromLatin1(form.metaObject()->className());
        form.beginModalSession();
        if (form.isLoaded() && !form.unload()) {
            form.forceUnload();
        }
    }
    QAction *popup(QMenu *menu) override
    {
        modals << menu->objectName();
        return nullptr;
    }

    void clear()
    {
        messages.clear();
        modals.clear();
    }

    QList<ui::Message> messages;
    QStringList modals;

private:
    bool m_installed = false;
    ui::MessageBox *m_box = nullptr;
    ui::ModalRunner *m_runner = nullptr;
    ui::PopupMenu *m_popup = nullptr;
};

struct Path
{
    QString name;
    std::function<void()> run;
};

// The gated windows a run opened, as the recording targets name them ("frmResultMaster C"): window and mode.
QSet<QString> gatedRightsOf(const QStringList &opened)
{
    QSet<QString> rights;
    for (const QString &entry : opened) {
        const QStringList words = entry.split(QLatin1Char(' '));
        const QString right = RightsGate::rightsIdOf(words.value(0), words.value(1));
        if (!right.isEmpty()) {
            rights << right;
        }
    }
    return rights;
}

class RightsGateWalk : public MainWindowTest
{
protected:
    // Every path of the main window, found from the window: its side-bar groups, its menu bar's items
    // and their keys, the buttons of its work area, the ticker and the character.
    QList<Path> paths()
    {
        QList<Path> found;
        for (int g = 0; g < SideBar::groups().size(); ++g) {
            for (int i = 0; i < SideBar::groups()[g].items.size(); ++i) {
                found.append(
                    {QStringLiteral("side-bar %1/%2").arg(g).arg(SideBar::groups()[g].items[i].caption), [this, g, i] {
                         clickItem(*m_menu, g, i);
                     }});
            }
        }
        for (QAction *action : m_menu->mainWindow()->menuBar()->findChildren<QAction *>()) {
            if (action->menu() || action->isSeparator() || action->objectName().isEmpty()) {
                continue;
            }
            const QString name = action->objectName();
            found.append({name, [this, name] {
                              m_menu->findChild<QAction *>(name)->trigger();
                          }});
            if (!action->shortcut().isEmpty()) {
                const QKeyCombination key = action->shortcut()[0];
                found.append({action->shortcut().toString(), [this, key] {
                                  m_menu->activateWindow();
                                  QTest::keyClick(static_cast<QWidget *>(m_menu->mainWindow()), key.key(),
                                                  key.keyboardModifiers());
                              }});
            }
        }
        for (QAbstractButton *button : m_menu->Picture1->findChildren<QAbstractButton *>()) {
            const QString name = button->objectName();
            found.append({name, [this, name] {
                              m_menu->Picture1->findChild<QAbstractButton *>(name)->click();
                          }});
        }
        found.append({QStringLiteral("Label1 double-click"), [this] {
                          QTest::mouseDClick(m_menu->Label1.get(), Qt::LeftButton);
                      }});
        found.append({QStringLiteral("the character"), [this] {
                          characters.last()->click();
                      }});
        return found;
    }

    // Runs a path as the technologist holding `rights`, on a main window in its first state; `before`
    // takes every table's contents just before the path runs.
    void runAs(const Path &path, const QStringList &rights, QString *before = nullptr)
    {
        saveRights(Technologist.code, rightsList(rights).toLatin1().constData());
        if (!m_menu->isLoaded() || gSession->sqlconnection()->State() == 0) {
            // Quitting or a log-off ended the session: a new sign-in and main window.
            m_answers.uninstall();
            signIn(Technologist);
            m_answers.install();
            m_menu = &showMainWindow();
        }
        m_menu->setPendingAlert(true);
        if (before) {
            *before = data.contents();
        }
        opened.clear();
        m_answers.clear();
        path.run();
        if (m_menu->isLoaded() && m_menu->Frame2->isVisibleTo(m_menu)) {
            m_menu->FlatBttn5->click();
        }
    }

    QStringList accessDenials() const
    {
        QStringList denials;
        for (const ui::Message &message : m_answers.messages) {
            if (message.text == QLatin1String("Access denied")) {
                EXPECT_EQ(int(message.icon), int(ui::Icon::Critical));
                EXPECT_EQ(int(message.buttons), int(ui::Buttons::OK));
                EXPECT_EQ(message.title, "Vintrel");
                denials << message.text;
            }
        }
        return denials;
    }

    frmMainMenu *m_menu = nullptr;
    AnyAnswer m_answers;
};

TEST_F(RightsGateWalk, EveryPathIntoAWindowThatChargesRevokesOrCancelsAsksThatWindowsRight)
{
    m_menu = &openAs(rightsList(AllRightIds).toLatin1().constData());
    visit = OutPatientVisit {"500103B", "", "", "False"};
    discharge = {true, "100106"};
    m_answers.install();
    const QList<Path> all = paths();

    QMap<QString, QSet<QString>> gatedPaths; // path -> the rights of the gated windows it opens
    QSet<QString> reached;
    for (const Path &path : all) {
        runAs(path, AllRightIds);
        const QSet<QString> rights = gatedRightsOf(opened);
        if (!rights.isEmpty()) {
            gatedPaths.insert(path.name, rights);
            reached.unite(rights);
        }
    }
    // Every gated window the main window opens is reached by some path, and through the menu bar and
    // its keys as well as the side-bar.
    EXPECT_EQ(reached, QSet<QString>({"1", "2", "3", "6", "7", "9", "18"}));
    EXPECT_TRUE(gatedPaths.contains("F1") && gatedPaths.contains("F2")) << "the keys are paths too";
    EXPECT_TRUE(gatedPaths.contains("btnCashEntry") && gatedPaths.contains("btnChargeEntry"))
        << "the cash/charge panel's buttons are paths too";

    for (const Path &path : all) {
        const auto gated = gatedPaths.constFind(path.name);
        if (gated == gatedPaths.constEnd()) {
            continue;
        }
        for (const QString &right : *gated) {
            SCOPED_TRACE((path.name + " without right " + right).toStdString());
            QStringList others = AllRightIds;
            others.removeAll(right);
            QString before;
            runAs(path, others, &before);
            EXPECT_EQ(accessDenials(), QStringList({"Access denied"}));
            EXPECT_TRUE(opened.isEmpty()) << opened.join(", ").toStdString();
            EXPECT_TRUE(m_answers.modals.isEmpty()) << m_answers.modals.join(", ").toStdString();
            EXPECT_EQ(data.contents(), before) << "nothing written";

            SCOPED_TRACE("with right " + right.toStdString() + " alone");
            runAs(path, {right});
            EXPECT_TRUE(gatedRightsOf(opened).contains(right)) << opened.join(", ").toStdString();
            EXPECT_TRUE(accessDenials().isEmpty());
        }
    }
}

} // namespace
