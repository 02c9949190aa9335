// The program's main window.
#include "core/frmMainMenu.h"

#include "core/Main.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Guard.h"

#include <QMainWindow>
#include <QMenuBar>

// The form is created with a main-window frame, which is why setupUi can treat the content it is
// given as a QMainWindow.
frmMainMenu::frmMainMenu()
    : ui::Form(Frame::MainWindow)
{ }

void frmMainMenu::setupUi(QWidget *content)
{
    setWindowTitle(QStringLiteral("Visual Corvane - Isotrace"));
    // This cast holds only because the constructor asks the base form for Frame::MainWindow.
    auto *shell = static_cast<QMainWindow *>(content);
    // The central widget is empty, so for now the window offers only its menu bar.
    shell->setCentralWidget(new QWidget(shell));

    QMenu *exitMenu = mnuExit.bind(shell->menuBar()->addMenu(QStringLiteral("E&xit Program")));
    QAction *logOff = mnuLogOff.bind(new QAction(QStringLiteral("Change Active &User"), content));
    // Both actions take content as their Qt parent, so they are deleted along with the window's
    // content.
    QAction *quit = mnuExitTalaga.bind(new QAction(QStringLiteral("Quit Application"), content));
    exitMenu->addAction(logOff);
    exitMenu->addAction(quit);

    connect(logOff, &QAction::triggered, this, ui::guarded(this, &frmMainMenu::mnuLogOff_Click));
    connect(quit, &QAction::triggered, this, ui::guarded(this, &frmMainMenu::mnuExitTalaga_Click));
}

void frmMainMenu::mnuLogOff_Click()
{
    LogOff();
}

void frmMainMenu::mnuExitTalaga_Click()
{
    // Other windows still open ask their exit questions first; a refusal keeps the program running.
    ui::FormRegistry::unloadAll();
}
