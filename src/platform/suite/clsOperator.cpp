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

namespace Corvane_Session {

clsOperator::clsOperator()
    : m_connection(std::make_shared<db::Connection>())
{ }

clsOperator::~clsOperator() = default;

void clsOperator::ShowMain()
{
    m_signedIn = false;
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
        return;
    }
    try {
        if (m_connection->State() != 0) {
            m_connection->Close();
        }
        m_connection->Open(folder);
    } catch (const db::DbError &e) {
        ui::message(server ? QStringLiteral("Cannot open the hospital database on the server.\n%1").arg(e.message())
                           : QStringLiteral("Cannot open the hospital database in %1.\n%2").arg(folder, e.message()),
                    ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Sign In"));
        return;
    }
    m_serverName = server ? hospitaldb::withoutPassword(folder) : folder;

    const QString department = m_passwordDeptCode.trimmed();
    OperatorAccount accepted;
    auto dialog = ui::New<frmSignIn>();
    dialog->Verify = [this, department, &accepted](const QString &code, const QString &password) {
        SignInCheck check(m_connection);
        const SignInCheck::Outcome outcome = check.check(code, password, department, accepted);
        return SignInCheck::refusalText(outcome, check.waitSeconds());
    };
    ui::showModal(*dialog);
    if (!dialog->Valid) {
        m_connection->Close();
        return;
    }
    m_account = accepted;
    m_passwordDeptCode = accepted.deptCode;
    m_signedIn = true;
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
