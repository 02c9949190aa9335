// The suite's code-search component: exact look-ups, prefix searches and its own pick list.
#include "platform/suite/CatalogLookup.h"

namespace Corvane_Catalog {

clsCatalogLookup::clsCatalogLookup() = default;

clsCatalogLookup::~clsCatalogLookup() = default;

void clsCatalogLookup::Initialize_Classes()
{
    m_cancelled = false;
    m_addressRecord = {};
    m_doctorRecord = {};
    m_dosageRecord = {};
    m_nuclearExamRecord = {};
}

bool clsCatalogLookup::SearchListing(const QString &text, int kind)
{
    // Searching lands with the database adapter; until then nothing is found.
    Q_UNUSED(text);
    m_cancelled = false;
    return loadRecord(kind, QString());
}

bool clsCatalogLookup::loadRecord(int kind, const QString &code)
{
    Q_UNUSED(kind);
    Q_UNUSED(code);
    return false;
}

} // namespace Corvane_Catalog
