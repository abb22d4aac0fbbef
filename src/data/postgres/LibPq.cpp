/*
 * Defines the libpq functions the program calls, with the names and signatures of libpq-fe.h, and
 * each one forwards to the real function in libpq.so.5. The library is opened with dlopen at the
 * first need. Its handle, or the loader's error text, is kept in one static for the rest of the
 * run, and a failed load is not tried again. loadLibPq turns a missing library into a DataError. A
 * wrapper that cannot find its function writes to standard error and aborts instead, so callers
 * run loadLibPq before any wrapper.
 */
#include "LibPq.h"

#include "data/DataError.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <libpq-fe.h>

namespace px {

namespace {

// The name of the library Debian's libpq5 installs; its interface has kept that number
// since PostgreSQL 8.2.
constexpr char kLibPq[] = "libpq.so.5";

struct Loaded {
    void* handle;
    QString failure; // the loader's words when it could not load the library
};

const Loaded& loaded() {
    static const Loaded library = [] {
        // RTLD_NOW binds all of libpq's own references at load, so a missing dependency fails
        // here, where it can be reported, rather than at a later call. RTLD_LOCAL keeps libpq's
        // symbols from serving libraries loaded afterwards.
        void* handle = dlopen(kLibPq, RTLD_NOW | RTLD_LOCAL);
        // dlerror is read at once, since it reports only the latest failure.
        return Loaded{handle, handle ? QString() : QString::fromLocal8Bit(dlerror())};
    }();
    return library;
}

void* library() {
    return loaded().handle;
}

// The function of that name in libpq, which is loaded at the first such call.
void* symbol(const char* name) {
    // dlsym on this handle searches libpq and its dependencies, so it finds libpq's function and
    // not the wrapper of the same name defined below.
    void* found = library() ? dlsym(library(), name) : nullptr;
    if (!found) {
        std::fprintf(stderr, "Pellucor: %s has no %s\n", kLibPq, name);
        std::abort();
    }
    return found;
}

// The first argument only supplies the wrapper's own type, so the result is cast to exactly that
// signature; its value is not used.
template <typename Function> Function* resolved(Function*, const char* name) {
    return reinterpret_cast<Function*>(symbol(name));
}

} // namespace

void loadLibPq() {
    // Loaded already, or loaded now by this first call, so there is nothing to report.
    if (library())
        return;
    throw DataError(QStringLiteral("The PostgreSQL client library (%1) cannot be loaded: %2. "
                                   "Install the libpq5 package to use a database server.")
                        .arg(QLatin1String(kLibPq), loaded().failure));
}

} // namespace px

// Each function looks its namesake up once, at its first call.
#define PX_LIBPQ(name)                                                                             \
    static auto* const real = px::resolved(&::name, #name);                                        \
    return real

extern "C" {

// Each wrapper keeps the declaration from libpq-fe.h, which the compiler checks, and returns
// whatever the real function returns.
PGconn* PQconnectdb(const char* conninfo) {
    PX_LIBPQ(PQconnectdb)(conninfo);
}
PGPing PQping(const char* conninfo) {
    PX_LIBPQ(PQping)(conninfo);
}
PGconn* PQconnectdbParams(const char* const* keywords, const char* const* values,
                          int expandDbname) {
    PX_LIBPQ(PQconnectdbParams)(keywords, values, expandDbname);
}
int PQconnectionNeedsPassword(const PGconn* conn) {
    PX_LIBPQ(PQconnectionNeedsPassword)(conn);
}
PQconninfoOption* PQconninfoParse(const char* conninfo, char** errmsg) {
    PX_LIBPQ(PQconninfoParse)(conninfo, errmsg);
}
void PQconninfoFree(PQconninfoOption* options) {
    PX_LIBPQ(PQconninfoFree)(options);
}
void PQfinish(PGconn* conn) {
    PX_LIBPQ(PQfinish)(conn);
}
void PQreset(PGconn* conn) {
    PX_LIBPQ(PQreset)(conn);
}
ConnStatusType PQstatus(const PGconn* conn) {
    PX_LIBPQ(PQstatus)(conn);
}
PGTransactionStatusType PQtransactionStatus(const PGconn* conn) {
    PX_LIBPQ(PQtransactionStatus)(conn);
}
char* PQerrorMessage(const PGconn* conn) {
    PX_LIBPQ(PQerrorMessage)(conn);
}
int PQsocket(const PGconn* conn) {
    PX_LIBPQ(PQsocket)(conn);
}
int PQbackendPID(const PGconn* conn) {
    PX_LIBPQ(PQbackendPID)(conn);
}
PQnoticeProcessor PQsetNoticeProcessor(PGconn* conn, PQnoticeProcessor proc, void* arg) {
    PX_LIBPQ(PQsetNoticeProcessor)(conn, proc, arg);
}
PGresult* PQexec(PGconn* conn, const char* query) {
    PX_LIBPQ(PQexec)(conn, query);
}
PGresult* PQexecParams(PGconn* conn, const char* command, int nParams, const Oid* paramTypes,
                       const char* const* paramValues, const int* paramLengths,
                       const int* paramFormats, int resultFormat) {
    // The macro ends in the function to call, so the arguments can stand on the next line.
    PX_LIBPQ(PQexecParams)
    (conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat);
}
PGresult* PQgetResult(PGconn* conn) {
    PX_LIBPQ(PQgetResult)(conn);
}
int PQputCopyData(PGconn* conn, const char* buffer, int nbytes) {
    PX_LIBPQ(PQputCopyData)(conn, buffer, nbytes);
}
int PQputCopyEnd(PGconn* conn, const char* errormsg) {
    PX_LIBPQ(PQputCopyEnd)(conn, errormsg);
}
int PQconsumeInput(PGconn* conn) {
    PX_LIBPQ(PQconsumeInput)(conn);
}
PGnotify* PQnotifies(PGconn* conn) {
    PX_LIBPQ(PQnotifies)(conn);
}
// Memory that libpq gives out, such as a notification, goes back through libpq's own function.
void PQfreemem(void* ptr) {
    PX_LIBPQ(PQfreemem)(ptr);
}
void PQclear(PGresult* res) {
    PX_LIBPQ(PQclear)(res);
}
ExecStatusType PQresultStatus(const PGresult* res) {
    PX_LIBPQ(PQresultStatus)(res);
}
char* PQresultErrorMessage(const PGresult* res) {
    PX_LIBPQ(PQresultErrorMessage)(res);
}
char* PQresultErrorField(const PGresult* res, int fieldcode) {
    PX_LIBPQ(PQresultErrorField)(res, fieldcode);
}
int PQntuples(const PGresult* res) {
    PX_LIBPQ(PQntuples)(res);
}
int PQnfields(const PGresult* res) {
    PX_LIBPQ(PQnfields)(res);
}
char* PQfname(const PGresult* res, int field) {
    PX_LIBPQ(PQfname)(res, field);
}
Oid PQftype(const PGresult* res, int field) {
    PX_LIBPQ(PQftype)(res, field);
}
char* PQcmdStatus(PGresult* res) {
    PX_LIBPQ(PQcmdStatus)(res);
}
char* PQcmdTuples(PGresult* res) {
    PX_LIBPQ(PQcmdTuples)(res);
}
char* PQgetvalue(const PGresult* res, int row, int field) {
    PX_LIBPQ(PQgetvalue)(res, row, field);
}
int PQgetlength(const PGresult* res, int row, int field) {
    PX_LIBPQ(PQgetlength)(res, row, field);
}
int PQgetisnull(const PGresult* res, int row, int field) {
    PX_LIBPQ(PQgetisnull)(res, row, field);
}
unsigned char* PQunescapeBytea(const unsigned char* strtext, size_t* retbuflen) {
    PX_LIBPQ(PQunescapeBytea)(strtext, retbuflen);
}

} // extern "C"
