/*
 * Wraps the ODBC 2 environment, connection and statement handles in move-only style owners that
 * free them on destruction. Each level is allocated from a valid level above it and copies the
 * library pointer, so an allocation that fails simply leaves an object whose calls return false or
 * an error. The owners keep the address of the Library, which must therefore stay in place and
 * outlive them. Statements have to go before their connection, and connections before their
 * environment. OpenSession() runs the chain down to a connected session; statements are then
 * created on its connection.
 */
#include "lumicast/platform/odbc_handles.h"

#include <utility>

namespace lumicast::odbc {
namespace {

// Passed along with Chars(), because a string_view need not end in a NUL and the driver manager
// must be told where the text stops.
SQLINTEGER TextLength(std::string_view text) {
    return static_cast<SQLINTEGER>(text.size());
}

SQLCHAR* Chars(std::string_view text) {
    // ODBC takes statement text through a non-const pointer and does not write it.
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.data()));
}

// Asks SQLError for one diagnostic record and formats it as state, colon, message, for example
// "08001: ...". SQLError looks at the most specific handle that is not null, so callers pass a
// null statement to get a connection's error. The call also removes the record it returns, so
// asking again gives the next one or an empty string.
std::string Diagnostic(const Library* library, SQLHENV env, SQLHDBC dbc, SQLHSTMT stmt) {
    // An owner that never got its handle, or was moved from, has a null library and so has no text
    // to report.
    if (library == nullptr || library->fn().Error == nullptr) return {};
    // Five characters of SQLSTATE and the terminating NUL.
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[SQL_MAX_MESSAGE_LENGTH] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN rc =
        library->fn().Error(env, dbc, stmt, state, &native, message, static_cast<SQLSMALLINT>(sizeof message), &length);
    if (!Succeeded(rc)) return {};
    std::string text(reinterpret_cast<const char*>(state));
    text += ": ";
    text += reinterpret_cast<const char*>(message);
    return text;
}

}  // namespace

// Environment -----------------------------------------------------------------

Environment::Environment(const Library& library) {
    // The members are set only after AllocEnv succeeds, so library_ is non-null exactly when there
    // is a handle to free.
    if (!library.available()) return;
    SQLHENV handle = SQL_NULL_HENV;
    if (Succeeded(library.fn().AllocEnv(&handle))) {
        library_ = &library;
        handle_ = handle;
    }
}

// Emptying the source leaves a single owner, so the handle is freed once.
Environment::Environment(Environment&& other) noexcept
    : library_(std::exchange(other.library_, nullptr)), handle_(std::exchange(other.handle_, SQLHENV{})) {}

Environment& Environment::operator=(Environment&& other) noexcept {
    if (this != &other) {
        // The handle held so far is freed before the new one is taken over; the self-assignment
        // test above keeps this from freeing the very handle being assigned.
        release();
        library_ = std::exchange(other.library_, nullptr);
        handle_ = std::exchange(other.handle_, SQLHENV{});
    }
    return *this;
}

Environment::~Environment() {
    release();
}

// Safe to repeat: a null handle skips the library call, which also protects against the null
// library_ of an empty object.
void Environment::release() {
    if (handle_ != SQL_NULL_HENV) library_->fn().FreeEnv(handle_);
    handle_ = SQL_NULL_HENV;
    library_ = nullptr;
}

// Connection ------------------------------------------------------------------

Connection::Connection(const Environment& environment) {
    if (!environment.valid()) return;
    const Library* library = environment.library();
    SQLHDBC handle = SQL_NULL_HDBC;
    if (Succeeded(library->fn().AllocConnect(environment.get(), &handle))) {
        library_ = library;
        // A plain copy of the environment's handle, kept for diagnostics and not freed here. It
        // stays good if the Environment object is moved, since the handle value itself does not
        // change.
        environment_ = environment.get();
        handle_ = handle;
    }
}

Connection::Connection(Connection&& other) noexcept
    : library_(std::exchange(other.library_, nullptr)),
      environment_(std::exchange(other.environment_, SQLHENV{})),
      handle_(std::exchange(other.handle_, SQLHDBC{})),
      connected_(std::exchange(other.connected_, false)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        release();
        library_ = std::exchange(other.library_, nullptr);
        environment_ = std::exchange(other.environment_, SQLHENV{});
        handle_ = std::exchange(other.handle_, SQLHDBC{});
        connected_ = std::exchange(other.connected_, false);
    }
    return *this;
}

Connection::~Connection() {
    release();
}

void Connection::release() {
    if (handle_ != SQL_NULL_HDBC) {
        // ODBC refuses to free a connection that is still connected, so Disconnect has to come
        // first; on a handle that never connected it would only be an error.
        if (connected_) library_->fn().Disconnect(handle_);
        library_->fn().FreeConnect(handle_);
    }
    handle_ = SQL_NULL_HDBC;
    environment_ = SQL_NULL_HENV;
    library_ = nullptr;
    connected_ = false;
}

// Connects once: a second call on a connected object returns false and leaves the existing link
// alone. After a failed attempt the handle is kept, so lastError() can read the cause and another
// attempt is possible.
bool Connection::connect(std::string_view connectionString) {
    if (!valid() || connected_) return false;
    // Receives the connection string as completed by the driver; the content is not used.
    SQLCHAR completed[1024] = {};
    SQLSMALLINT completedLength = 0;
    // SQL_DRIVER_NOPROMPT makes missing details an error instead of opening a dialog, which is
    // also why no window handle is passed.
    const SQLRETURN rc = library_->fn().DriverConnect(
        handle_, nullptr, Chars(connectionString), static_cast<SQLSMALLINT>(connectionString.size()), completed,
        static_cast<SQLSMALLINT>(sizeof completed), &completedLength, SQL_DRIVER_NOPROMPT);
    connected_ = Succeeded(rc);
    return connected_;
}

std::string Connection::lastError() const {
    return Diagnostic(library_, environment_, handle_, SQL_NULL_HSTMT);
}

// Statement -------------------------------------------------------------------

Statement::Statement(const Connection& connection) {
    // A statement can only be allocated on a live link, so an unconnected Connection yields an
    // invalid Statement.
    if (!connection.valid() || !connection.connected()) return;
    const Library* library = connection.library();
    SQLHSTMT handle = SQL_NULL_HSTMT;
    if (Succeeded(library->fn().AllocStmt(connection.get(), &handle))) {
        library_ = library;
        connection_ = connection.get();
        handle_ = handle;
    }
}

Statement::Statement(Statement&& other) noexcept
    : library_(std::exchange(other.library_, nullptr)),
      connection_(std::exchange(other.connection_, SQLHDBC{})),
      handle_(std::exchange(other.handle_, SQLHSTMT{})) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        release();
        library_ = std::exchange(other.library_, nullptr);
        connection_ = std::exchange(other.connection_, SQLHDBC{});
        handle_ = std::exchange(other.handle_, SQLHSTMT{});
    }
    return *this;
}

Statement::~Statement() {
    release();
}

void Statement::release() {
    // SQL_DROP frees the handle itself, unlike the options used in reset(), which keep it.
    if (handle_ != SQL_NULL_HSTMT) library_->fn().FreeStmt(handle_, SQL_DROP);
    handle_ = SQL_NULL_HSTMT;
    connection_ = SQL_NULL_HDBC;
    library_ = nullptr;
}

bool Statement::execDirect(std::string_view sql) {
    if (!valid()) return false;
    return Succeeded(library_->fn().ExecDirect(handle_, Chars(sql), TextLength(sql)));
}

bool Statement::prepare(std::string_view sql) {
    if (!valid()) return false;
    return Succeeded(library_->fn().Prepare(handle_, Chars(sql), TextLength(sql)));
}

// Binds by address: the driver reads the text and the indicator during execute(), not here. Both
// must stay alive and unmoved until then, and value must not be reassigned in a way that changes
// its length or storage.
bool Statement::bindText(int parameter, const std::string& value, SQLULEN columnSize, SQLLEN& indicator) {
    if (!valid()) return false;
    indicator = static_cast<SQLLEN>(value.size());
    // The declared column size is never below the text's length: "abc" with columnSize 2 is bound
    // with size 3, indicator 3 and a buffer length of 4 including the NUL.
    if (columnSize < value.size()) columnSize = value.size();
    // Drivers may reject a VARCHAR of size 0, so an empty text is declared with size 1 while its
    // indicator stays 0.
    if (columnSize == 0) columnSize = 1;
    return Succeeded(library_->fn().BindParameter(
        handle_, static_cast<SQLUSMALLINT>(parameter), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, columnSize, 0,
        const_cast<char*>(value.c_str()), static_cast<SQLLEN>(value.size() + 1), &indicator));
}

// The integer is also read at execute(), so passing a temporary would leave a dangling address.
// Size and buffer length are 0 because ODBC ignores them for fixed-length types.
bool Statement::bindInteger(int parameter, const SQLINTEGER& value, SQLLEN& indicator) {
    if (!valid()) return false;
    indicator = 0;
    return Succeeded(library_->fn().BindParameter(handle_, static_cast<SQLUSMALLINT>(parameter), SQL_PARAM_INPUT,
                                                  SQL_C_SLONG, SQL_INTEGER, 0, 0, const_cast<SQLINTEGER*>(&value), 0,
                                                  &indicator));
}

bool Statement::execute() {
    if (!valid()) return false;
    return Succeeded(library_->fn().Execute(handle_));
}

bool Statement::describeColumn(int column, std::string& name) {
    // Result columns count from 1; column 0 is ODBC's bookmark column.
    if (!valid() || column < 1) return false;
    SQLCHAR buffer[256] = {};
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    const SQLRETURN rc = library_->fn().DescribeCol(handle_, static_cast<SQLUSMALLINT>(column), buffer,
                                                    static_cast<SQLSMALLINT>(sizeof buffer), &nameLength, &type, &size,
                                                    &digits, &nullable);
    if (!Succeeded(rc)) return false;
    // Stops at the first NUL, and the buffer holds at most 255 bytes of name. On failure the
    // caller's string is left as it was.
    name.assign(reinterpret_cast<const char*>(buffer));
    return true;
}

// Each later fetch() writes into buffer and indicator, so both must outlive the fetching or be
// released with reset(). The capacity counts the terminating NUL.
bool Statement::bindTextColumn(int column, char* buffer, SQLLEN capacity, SQLLEN& indicator) {
    if (!valid()) return false;
    return Succeeded(
        library_->fn().BindCol(handle_, static_cast<SQLUSMALLINT>(column), SQL_C_CHAR, buffer, capacity, &indicator));
}

bool Statement::bindIntegerColumn(int column, SQLINTEGER& value, SQLLEN& indicator) {
    if (!valid()) return false;
    return Succeeded(library_->fn().BindCol(handle_, static_cast<SQLUSMALLINT>(column), SQL_C_SLONG, &value,
                                            sizeof value, &indicator));
}

FetchResult Statement::fetch() {
    if (!valid()) return FetchResult::Error;
    const SQLRETURN rc = library_->fn().Fetch(handle_);
    if (Succeeded(rc)) return FetchResult::Row;
    // The end of the rows is kept apart from a failure, so a loop can tell a complete result from
    // a broken one.
    if (rc == SQL_NO_DATA) return FetchResult::End;
    return FetchResult::Error;
}

// Readies the handle for reuse: closes the cursor, then drops the column and the parameter
// bindings, after which the bound variables may go away. A prepared statement survives and needs
// new bindings before execute().
void Statement::reset() {
    if (!valid()) return;
    library_->fn().FreeStmt(handle_, SQL_CLOSE);
    library_->fn().FreeStmt(handle_, SQL_UNBIND);
    library_->fn().FreeStmt(handle_, SQL_RESET_PARAMS);
}

std::string Statement::lastError() const {
    return Diagnostic(library_, SQL_NULL_HENV, connection_, handle_);
}

// Session ---------------------------------------------------------------------

std::optional<Session> OpenSession(const Library& library, std::string_view connectionString, std::string& reason) {
    reason.clear();
    if (!library.available()) {
        reason = library.reason();
        return std::nullopt;
    }
    Session session;
    session.environment = Environment(library);
    // When a handle cannot be allocated, reason stays empty; only an unavailable library or a
    // failed connect supplies text.
    if (!session.environment.valid()) return std::nullopt;
    session.connection = Connection(session.environment);
    if (!session.connection.valid()) return std::nullopt;
    if (!session.connection.connect(connectionString)) {
        // The text must be fetched here, before returning destroys the connection that holds the
        // diagnostic.
        reason = session.connection.lastError();
        return std::nullopt;
    }
    return session;
}

}  // namespace lumicast::odbc
