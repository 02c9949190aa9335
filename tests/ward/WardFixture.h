// A clerk's workstation on the demo department for the ward request tests: signed in, the suite's
// components connected, scripted messages and modal shows, keys typed where the focus is.
#pragma once

#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

class WardEntryGrid;
class WardRequestWindow;

class WardTest : public ::testing::Test
{
public:
    // Demo admissions and visits the tests use.
    static const QString Dizon; // 100101, open, attending doctor 1004, hospital number 0000101
    static const QString HmoVisit; // 500102B, open
    static const QString RevokedVisit; // 500104B

    WardTest();
    ~WardTest() override;

    // Shows a window modally and runs the script in it; a window still open afterwards is cancelled.
    template<class Window> void open(std::function<void(Window &)> script)
    {
        ui.onModal<Window>([script](Window &window) {
            script(window);
            if (window.isLoaded()) {
                window.cmdMedOption(Window::CmdCancel)->click();
            }
        });
        ui::showModal(ui::DefaultInstance<Window>());
    }

    // Keys to the widget that has the focus.
    static void type(const QString &text);
    static void press(Qt::Key key);
    // The entry grid of a loaded window, found among the window's children.
    static WardEntryGrid &entryGrid(WardRequestWindow &window);
    // Chooses an admitted patient in the window: the number typed into the name box and Enter, the
    // imaging lookup's list taking its first row.
    void chooseConfined(WardRequestWindow &window, const QString &idNum);
    // The next pick list (patients, items or dosages) takes its first row as it opens.
    void pickFirstListed();
    // Sets a column of tbPatient2 for an admission or visit.
    void setFlag(const QString &idNum, const char *column, const Value &value);

    // The ward log book's pharmacy and supply lines, one text per line in the order written.
    QStringList logBookLines();

    TestDataFolder data;
    ScriptedUi ui;
    QString clerkPassword;
};
