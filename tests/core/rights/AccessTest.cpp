// The department password prompt: verified against the stored hash, reset at every opening.
#include "RightsFixture.h"
#include "core/frmAccess.h"
#include "hospitaldb/PasswordHash.h"
#include "platform/db/CallLog.h"
#include "platform/ui/Twips.h"

#include <QLayout>
#include <QTest>
#include <functional>

namespace {

class AccessTest : public RightsFixture
{
protected:
    // Inserts one tbHospitalInfo row with a company name and OPDPassword. A non-empty password is
    // hashed at Strength::Minimum, and an empty one stores a null value instead of a hash. The
    // table is not cleared here, so a test that needs a single row deletes the old rows first.
    void storePassword(const QString &password)
    {
        folder.insert(
            QStringLiteral("PATIENT_DATA..tbHospitalInfo"),
            {{"Company", "Test Hospital"},
             {"OPDPassword",
              password.isEmpty() ? QString() : hospitaldb::hashPassword(password, hospitaldb::Strength::Minimum)}});
    }

    // Shows the prompt, runs script in it and answers CanAccess.
    bool ask(const std::function<void(frmAccess &)> &script)
    {
        // The script is registered before askDepartmentPassword is called because the prompt is
        // shown inside that call. The answer is read only after the script has closed the prompt.
        ui.onModal<frmAccess>(script);
        return frmAccess::askDepartmentPassword();
    }
};

void type(frmAccess &form, const QString &text)
{
    // keyClicks sends real key events to the box, so the prompt's own key handling runs just as it
    // does for typing.
    QTest::keyClicks(form.txtPassword.get(), text);
}

void typeAndEnter(frmAccess &form, const QString &text)
{
    type(form, text);
    QTest::keyClick(form.txtPassword.get(), Qt::Key_Return);
}

// One row of the password table. When pressEnter is false, the text is typed and the window is
// closed with no key, which must refuse even a matching text.
struct PasswordCase
{
    const char *name;
    QString stored;
    QString typed;
    bool pressEnter;
    bool granted;
};

// The cases show the match is exact. Letter case and a trailing blank both count, so "Nuc 2026 "
// is granted only when typed with its blank.
TEST_F(AccessTest, ComparesTheTypedTextWithTheStoredHashExactly)
{
    const PasswordCase cases[] = {
        {"right password", "Nuc 2026", "Nuc 2026", true, true},
        {"wrong letter case", "Nuc 2026", "nuc 2026", true, false},
        {"trailing blank missing", "Nuc 2026 ", "Nuc 2026", true, false},
        {"trailing blank kept", "Nuc 2026 ", "Nuc 2026 ", true, true},
        {"closed without Enter", "Nuc 2026", "Nuc 2026", false, false},
        {"empty stored value, empty box", "", "", true, false},
        {"empty stored value, text typed", "", "anything", true, false},
    };
    for (const PasswordCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the row first leaves only this case's stored value. Without it, the rows of
        // earlier cases would stay in the table during the lookup.
        folder.connection().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbHospitalInfo"));
        storePassword(c.stored);
        const bool granted = ask([&c](frmAccess &form) {
            if (c.pressEnter) {
                typeAndEnter(form, c.typed);
            } else {
                type(form, c.typed);
                form.close();
            }
            // Both ways of leaving, Enter and close, must unload the prompt before ask returns.
            EXPECT_FALSE(form.isLoaded()) << "the prompt closes on Enter and on its close box";
        });
        EXPECT_EQ(granted, c.granted);
    }
}

TEST_F(AccessTest, EveryOpeningStartsRefused)
{
    storePassword(QStringLiteral("Nuc 2026"));
    EXPECT_TRUE(ask([](frmAccess &form) { typeAndEnter(form, QStringLiteral("Nuc 2026")); }));
    // The default instance still answers CanAccess after closing, so a caller can read the result
    // later.
    EXPECT_TRUE(ui::DefaultInstance<frmAccess>().CanAccess()) << "the result is kept for the caller";
    // The second opening must start refused, so the grant from the first opening does not carry
    // over.
    EXPECT_FALSE(ask([](frmAccess &form) { form.close(); })) << "re-opened and closed without a key";
}

TEST_F(AccessTest, AHospitalWithoutMasterRowRefuses)
{
    // No hospital row is stored here, so the lookup finds nothing and even an empty entry is
    // refused.
    EXPECT_FALSE(ask([](frmAccess &form) { typeAndEnter(form, QString()); }));
}

// The window is as wide as its caption needs; the frame fills it and the box keeps its margins, so no
// grey band is left beside the frame, at any width.
TEST_F(AccessTest, TheFrameFillsTheWindowAndTheBoxKeepsItsMargins)
{
    ask([](frmAccess &form) {
        const QMargins around = form.layout()->contentsMargins();
        // The layout is checked at the minimum width and 120 pixels wider, so extra width must go
        // to the frame and not into a band beside it.
        for (const int extra : {0, 120}) {
            form.resize(form.minimumSize() + QSize(extra, 0));
            // processEvents delivers the resize and activate makes the layout recompute before
            // geometries are read; without both, stale sizes would be compared.
            QCoreApplication::processEvents();
            form.layout()->activate();
            EXPECT_EQ(form.Frame1->width(), form.width() - around.left() - around.right()) << extra;
            const QRect box = form.txtPassword->geometry();
            // geometry().right() is inclusive, hence the -1. The designed margin is given in twips
            // and converted with ui::toPixels.
            EXPECT_EQ(form.Frame1->width() - box.right() - 1, box.left() + ui::toPixels(3600 - 60 - 3435 - 60))
                << "the right margin as designed, " << extra;
        }
        form.close();
    });
}

TEST_F(AccessTest, ThePasswordIsMaskedAndNeverSentOrLogged)
{
    storePassword(QStringLiteral("Nuc 2026"));
    // The log is cleared after storePassword, so only statements issued by the prompt are
    // inspected.
    db::CallLog::instance().clear();
    EXPECT_TRUE(ask([](frmAccess &form) {
        EXPECT_EQ(form.windowTitle(), "ENTER PASSWORD : ");
        EXPECT_EQ(form.txtPassword->echoMode(), QLineEdit::Password);
        typeAndEnter(form, QStringLiteral("Nuc 2026"));
    }));
    for (const db::CallLogEntry &entry : db::CallLog::instance().entries()) {
        EXPECT_FALSE(entry.text().contains(QStringLiteral("Nuc 2026"))) << entry.text().toStdString();
    }
    // Exactly one statement is issued, a select with no parameters, so the typed text is never
    // passed to the database.
    ASSERT_EQ(db::CallLog::instance().entries().size(), 1);
    EXPECT_EQ(db::CallLog::instance().entries()[0].name, "SELECT OPDPassword FROM PATIENT_DATA..tbHospitalInfo");
}

} // namespace
