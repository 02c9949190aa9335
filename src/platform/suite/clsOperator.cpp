// The suite's operator component: sign-in, the signed-in employee and the connection.
#include "platform/suite/clsOperator.h"

#include "hospitaldb/DataFolder.h"
#include "hospitaldb/PostgresSession.h"
#include "hospitaldb/PrivateFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/suite/frmSignIn.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"

#include <QDir>
#include <QFileInfo>

namespace Corvane_Session {

namespace {

// A data folder that is not there yet: where it was looked for and the two ways to make one.
QString missingFolderText(const QString &folder)
{
    return QStringLiteral("The hospital data folder %1 does not exist, so the program does not start.\n"
                          "scripts/run creates the demo department there on its first run; "
                          "build/hospitaldb/tool/vintrel-db init '%1' creates an empty one. "
                          "VINTREL_DATA names another folder.")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace

clsOperator::clsOperator()
    : m_connection(std::make_shared<db::Connection>())
{ }

clsOperator::~clsOperator() = default;

void clsOperator::ShowMain()
{
    m_signedIn = false;
    m_openFailed = false;
    m_account = {};
    const QString folder = hospitaldb::defaultServerLocation();
    const bool server = hospitaldb::ServerAddress::isConnectionString(folder);
    // Patient records and password hashes stay out of other accounts' reach: a folder open to every
    // account is not used until its owner has closed it.
    const QStringList exposed = server ? QStringList() : hospitaldb::publicAccessProblems(folder);
    if (!exposed.isEmpty()) {
        ui::message(QStringLiteral("The hospital database is not private, so the program does not start.\n%1")
                        .arg(exposed.join(QLatin1Char('\n'))),
                    ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Sign In"));
        m_openFailed = true;
        return;
    }
    if (!server && !QFileInfo::exists(folder)) {
        ui::message(missingFolderText(folder), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Sign In"));
        m_openFailed = true;
        return;
    }
    if (m_connection->State() != 0) {
        m_connection->Close();
    }
    const QString department = m_passwordDeptCode.trimmed();
    OperatorAccount accepted;
    auto dialog = ui::New<frmSignIn>();
    // The database is opened once the window is on screen: the user sees it at once and types while
    // the files are attached.
    dialog->Prepare = [this, folder, server] {
        return openDatabase(folder, server);
    };
    dialog->Verify = [this, department, &accepted](const QString &code, const QString &password) {
        SignInCheck check(m_connection);
        const SignInCheck::Outcome outcome = check.check(code, password, department, accepted);
        return SignInCheck::refusalText(outcome, check.waitSeconds());
    };
    ui::showModal(*dialog);
    if (!dialog->Valid) {
        if (m_connection->State() != 0) {
            m_connection->Close();
        }
        return;
    }
    m_account = accepted;
    m_passwordDeptCode = accepted.deptCode;
    m_signedIn = true;
}

bool clsOperator::openDatabase(const QString &folder, bool server)
{
    // Until it is open, whatever stops it (also an unexpected failure, reported by the handler) fails the start.
    m_openFailed = true;
    try {
        m_connection->Open(folder);
    } catch (const db::DbError &e) {
        ui::message(server ? QStringLiteral("Cannot open the hospital database on the server.\n%1").arg(e.message())
                           : QStringLiteral("Cannot open the hospital database in %1.\n%2").arg(folder, e.message()),
                    ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Sign In"));
        return false;
    }
    m_openFailed = false;
    m_serverName = server ? hospitaldb::withoutPassword(folder) : folder;
    return true;
}

bool clsOperator::Connected() const
{
    return m_signedIn && m_connection->State() != 0;
}

QString clsOperator::Database() const
{
    return m_connection->DefaultDatabase();
}

bool clsOperator::HAVE_RIGHTS(const QString &code) const
{
    const QString right = code.trimmed();
    return m_signedIn && right.size() == 1 && m_account.operatorRights.contains(right, Qt::CaseInsensitive);
}

bool clsOperator::checkusersettings()
{
    if (!Connected()) {
        return false;
    }
    auto dialog = ui::New<frmSignIn>();
    dialog->SettingsPassword = true;
    dialog->Verify = [this](const QString &, const QString &password) {
        return SignInCheck(m_connection).settingsPasswordMatches(password) ? QString()
                                                                           : QStringLiteral("Invalid Password");
    };
    ui::showModal(*dialog);
    return dialog->Valid;
}

} // namespace Corvane_Session
