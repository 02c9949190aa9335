// SQL functions of the stand-in server written in C++: the built-ins (getdate, to_money,
// to_date) and any function a database offers (LABORATORY.DBO.fn_...), installed on every connection.
#pragma once

#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <functional>

struct sqlite3;

namespace hospitaldb {

class ScalarFunctions
{
public:
    // The function gets the connection it runs on (to read tables) and its arguments, typed
    // as an expression's values are (money columns arrive as millionths, dates as ISO text).
    using Function = std::function<Value(sqlite3 *db, const QList<Value> &arguments)>;

    // Adds a function under a bare name, e.g. add("fn_x", 1, ...); argumentCount -1 takes any number.
    // Connections opened afterwards have it.
    static void add(const QString &name, int argumentCount, const Function &function);
    // Adds a function of one database, called in statements as DB.DBO.name(...).
    static void add(const QString &database, const QString &name, int argumentCount, const Function &function);
    // The SQLite name a database's function is installed under ("LABORATORY__fn_x").
    static QString installedName(const QString &database, const QString &name);

    // Installs the built-ins and every added function on a connection; throws EngineError.
    static void installOn(sqlite3 *db);
};

} // namespace hospitaldb
