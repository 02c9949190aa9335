// The department's package headers: the list, one package by code, and saving one (new or changed).
#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <optional>

struct PackageHeader
{
    QString code;
    QString description;
    bool active = false;
};

class PackageHeaders
{
public:
    explicit PackageHeaders(const db::Connection &connection);

    // Every package: code, description, status.
    db::Recordset list();
    // The package of a code (trimmed); nullopt when there is none.
    std::optional<PackageHeader> find(const QString &code);
    // Adds the package, or changes the one of that code; code and description are trimmed.
    void save(const QString &code, const QString &description, bool active);

private:
    db::Connection m_connection;
};
