// The PostgreSQL client library, loaded when the first server connection is made rather than with the
// program: a workstation on a data folder never loads it, nor the TLS, Kerberos and directory libraries
// it brings, which would otherwise be mapped and relocated at every start-up.
#pragma once

#include <atomic>
#include <libpq-fe.h>

namespace hospitaldb {

// The library's functions the session calls, by their own names.
#define VINTREL_LIBPQ_FUNCTIONS(F)                                                                                     \
    F(PQbackendPID)                                                                                                    \
    F(PQcancel)                                                                                                        \
    F(PQclear)                                                                                                         \
    F(PQcmdTuples)                                                                                                     \
    F(PQconnectdbParams)                                                                                               \
    F(PQconsumeInput)                                                                                                  \
    F(PQdescribePrepared)                                                                                              \
    F(PQenterPipelineMode)                                                                                             \
    F(PQerrorMessage)                                                                                                  \
    F(PQexec)                                                                                                          \
    F(PQexecParams)                                                                                                    \
    F(PQexitPipelineMode)                                                                                              \
    F(PQfinish)                                                                                                        \
    F(PQfname)                                                                                                         \
    F(PQfreeCancel)                                                                                                    \
    F(PQfreemem)                                                                                                       \
    F(PQftable)                                                                                                        \
    F(PQftablecol)                                                                                                     \
    F(PQftype)                                                                                                         \
    F(PQgetCancel)                                                                                                     \
    F(PQgetResult)                                                                                                     \
    F(PQgetisnull)                                                                                                     \
    F(PQgetlength)                                                                                                     \
    F(PQgetvalue)                                                                                                      \
    F(PQisBusy)                                                                                                        \
    F(PQmakeEmptyPGresult)                                                                                             \
    F(PQnfields)                                                                                                       \
    F(PQntuples)                                                                                                       \
    F(PQpipelineStatus)                                                                                                \
    F(PQpipelineSync)                                                                                                  \
    F(PQprepare)                                                                                                       \
    F(PQputCopyData)                                                                                                   \
    F(PQputCopyEnd)                                                                                                    \
    F(PQreset)                                                                                                         \
    F(PQresultErrorField)                                                                                              \
    F(PQresultStatus)                                                                                                  \
    F(PQsendPrepare)                                                                                                   \
    F(PQsendQueryParams)                                                                                               \
    F(PQsendQueryPrepared)                                                                                             \
    F(PQsetSingleRowMode)                                                                                              \
    F(PQsocket)                                                                                                        \
    F(PQstatus)                                                                                                        \
    F(PQtransactionStatus)                                                                                             \
    F(PQunescapeBytea)

// One pointer per function in VINTREL_LIBPQ_FUNCTIONS. Each pointer's type comes from the
// prototype in libpq-fe.h, so calls through it are checked against the real signature. All
// pointers start null and are filled by detail::loadLibpq.
struct Libpq
{
// For a name such as PQexec this declares a member PQexec whose type is a pointer to ::PQexec's
// function type.
#define VINTREL_LIBPQ_POINTER(name) decltype(&::name) name = nullptr;
    // Expands once for each listed name, so adding a name to the list adds both the member here
    // and its lookup when loading.
    VINTREL_LIBPQ_FUNCTIONS(VINTREL_LIBPQ_POINTER)
#undef VINTREL_LIBPQ_POINTER
};

namespace detail {
// Set once the library is loaded.
extern std::atomic<const Libpq *> loadedLibpq;
// Loads the library once and publishes it in loadedLibpq; it throws EngineError when the library
// or any listed function is missing.
const Libpq &loadLibpq();
} // namespace detail

// The loaded library; the first call loads it and throws an EngineError when it cannot. Inline: a save
// calls it a few thousand times.
inline const Libpq &libpq()
{
    // Fast path: after the first load this is one atomic acquire load, with no lock and no call.
    if (const Libpq *loaded = detail::loadedLibpq.load(std::memory_order_acquire)) [[likely]] {
        return *loaded;
    }
    // Slow path, taken until a load has succeeded. Several threads may get here at once; the
    // static initialisation in loadLibpq lets only one of them run the load.
    return detail::loadLibpq();
}

} // namespace hospitaldb
