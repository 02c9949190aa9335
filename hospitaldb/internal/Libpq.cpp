// Loading the PostgreSQL client library on first use.
#include "hospitaldb/internal/Libpq.h"

#include "hospitaldb/EngineError.h"

#include <QStringList>
#include <dlfcn.h>

namespace hospitaldb {

namespace {

// The library by its ABI name, the one its package installs for programs.
constexpr const char *LibraryName = "libpq.so.5";

Libpq load()
{
    // RTLD_NOW resolves every symbol at load, so a broken library fails here rather than during a
    // call. RTLD_LOCAL keeps its symbols out of the global namespace.
    void *handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        throw EngineError::worded(
            EngineError::ServerFailure,
            QStringLiteral("The PostgreSQL client library (%1) is not installed on this workstation, so the "
                           "program cannot reach the server. Install the package that provides it.")
                .arg(QLatin1String(LibraryName)),
            ErrorClass::CannotReach, QString::fromLocal8Bit(dlerror()));
    }
    Libpq library;
    QStringList missing;
#define VINTREL_LIBPQ_RESOLVE(name)                                                                                    \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name));                                     \
    if (!library.name) {                                                                                               \
        missing << QStringLiteral(#name);                                                                              \
    }
    // Expands once per listed function, looking each one up by its exact name. All missing names
    // are collected, so one message lists them together.
    VINTREL_LIBPQ_FUNCTIONS(VINTREL_LIBPQ_RESOLVE)
#undef VINTREL_LIBPQ_RESOLVE
    if (!missing.isEmpty()) {
        // The handle is closed only on failure; on success it is never closed.
        dlclose(handle);
        throw EngineError::worded(
            EngineError::ServerFailure,
            QStringLiteral("The PostgreSQL client library (%1) on this workstation is too old for the program: "
                           "install version 14 or later.")
                .arg(QLatin1String(LibraryName)),
            ErrorClass::CannotReach, QStringLiteral("missing functions: ") + missing.join(QStringLiteral(", ")));
    }
    // The library stays loaded for the program's life: connections and results outlive any one caller.
    return library;
}

} // namespace

// Null until the first successful load publishes the struct.
std::atomic<const Libpq *> detail::loadedLibpq {nullptr};

const Libpq &detail::loadLibpq()
{
    // A function-local static is initialised once, even under concurrent calls. If load() throws,
    // the next call tries again.
    static const Libpq loaded = load();
    // The release store pairs with the acquire load in libpq(), so a reader that sees the pointer
    // also sees every resolved function.
    loadedLibpq.store(&loaded, std::memory_order_release);
    return loaded;
}

} // namespace hospitaldb
