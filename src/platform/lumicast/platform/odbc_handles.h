#pragma once
// ODBC handles, each owned by one small move-only type that frees it on
// destruction. A handle is made from the Library (and its parent handle),
// which must outlive it. Failures return false; lastError() gives the
// driver's diagnostic for logs and tests, never for the operator's message.

#include <optional>
#include <string>
#include <string_view>

#include "lumicast/platform/odbc_library.h"

namespace lumicast::odbc {

class Environment {
public:
    Environment() = default;
    // valid() is false when the driver manager refuses.
    explicit Environment(const Library& library);
    Environment(Environment&& other) noexcept;
    Environment& operator=(Environment&& other) noexcept;
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment();

    [[nodiscard]] bool valid() const { return handle_ != SQL_NULL_HENV; }
    [[nodiscard]] SQLHENV get() const { return handle_; }
    [[nodiscard]] const Library* library() const { return library_; }

private:
    void release();
    const Library* library_ = nullptr;
    SQLHENV handle_ = SQL_NULL_HENV;
};

class Connection {
public:
    Connection() = default;
    explicit Connection(const Environment& environment);
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // Disconnects first when connected.
    ~Connection();

    [[nodiscard]] bool valid() const { return handle_ != SQL_NULL_HDBC; }
    [[nodiscard]] bool connected() const { return connected_; }
    [[nodiscard]] SQLHDBC get() const { return handle_; }
    [[nodiscard]] const Library* library() const { return library_; }

    // Connects without any prompt of the driver manager.
    bool connect(std::string_view connectionString);
    [[nodiscard]] std::string lastError() const;

private:
    void release();
    const Library* library_ = nullptr;
    SQLHENV environment_ = SQL_NULL_HENV;
    SQLHDBC handle_ = SQL_NULL_HDBC;
    bool connected_ = false;
};

enum class FetchResult { Row, End, Error };

class Statement {
public:
    Statement() = default;
    explicit Statement(const Connection& connection);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    [[nodiscard]] bool valid() const { return handle_ != SQL_NULL_HSTMT; }
    [[nodiscard]] SQLHSTMT get() const { return handle_; }

    bool execDirect(std::string_view sql);
    bool prepare(std::string_view sql);
    // Input parameters, numbered from 1. The value and its indicator are
    // read at execute(), so both must stay in place until then.
    bool bindText(int parameter, const std::string& value, SQLULEN columnSize, SQLLEN& indicator);
    bool bindInteger(int parameter, const SQLINTEGER& value, SQLLEN& indicator);
    bool execute();

    // Name of result column 1..n; false past the last column.
    bool describeColumn(int column, std::string& name);
    // The buffer receives at most capacity - 1 characters and a NUL; the
    // indicator gets SQL_NULL_DATA for NULL, else the full length.
    bool bindTextColumn(int column, char* buffer, SQLLEN capacity, SQLLEN& indicator);
    bool bindIntegerColumn(int column, SQLINTEGER& value, SQLLEN& indicator);
    FetchResult fetch();

    // Ends the cursor, and forgets the bound columns and parameters, so the
    // statement can run the next command.
    void reset();
    [[nodiscard]] std::string lastError() const;

private:
    void release();
    const Library* library_ = nullptr;
    SQLHDBC connection_ = SQL_NULL_HDBC;
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

// An environment and a connection opened on it, torn down in the right
// order (the connection first).
struct Session {
    Environment environment;
    Connection connection;
};

// Opens a session, or nothing with the driver's diagnostic in reason.
std::optional<Session> OpenSession(const Library& library, std::string_view connectionString, std::string& reason);

inline bool Succeeded(SQLRETURN rc) {
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

}  // namespace lumicast::odbc
