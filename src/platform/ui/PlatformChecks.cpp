// The strict checks of the window platform.
#include "platform/ui/PlatformChecks.h"

#include "platform/db/OpenTransactions.h"

#include <QDebug>

namespace ui {

namespace {

#ifdef NDEBUG
bool strict = false;
#else
bool strict = true;
#endif

} // namespace

void setStrictChecks(bool on)
{
#ifdef NDEBUG
    // Only release builds take the caller's setting, so a debug build keeps strict checks on
    // whatever is passed here.
    strict = on;
#else
    Q_UNUSED(on)
#endif
}

bool strictChecks()
{
    return strict;
}

void ensureNoTransaction(const QString &what)
{
    // With no transaction open this returns at once and logs nothing.
    if (!db::anyTransactionOpen()) {
        return;
    }
    const QString text = QStringLiteral("%1 cannot be shown while a transaction is open.").arg(what);
    if (strict) {
        throw ModalRefused(text.toStdString());
    }
    // Outside strict mode the warning is the only effect, and the caller goes on to run the modal
    // thing.
    qWarning().noquote() << text;
}

} // namespace ui
