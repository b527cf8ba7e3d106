#pragma once
// The ODBC driver manager, loaded at run time. The console starts without
// it when it is missing: database import and export are then disabled and
// reason() says why, and nothing else depends on it.
//
// Only the types and constants of the unixODBC headers are used; every
// function is taken from the loaded library by name.

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <string_view>

namespace lumicast {
class SettingsStore;
}

namespace lumicast::odbc {

// The driver manager's functions, resolved by name.
struct Functions {
    decltype(&::SQLAllocEnv) AllocEnv = nullptr;
    decltype(&::SQLAllocConnect) AllocConnect = nullptr;
    decltype(&::SQLDriverConnect) DriverConnect = nullptr;
    decltype(&::SQLAllocStmt) AllocStmt = nullptr;
    decltype(&::SQLExecDirect) ExecDirect = nullptr;
    decltype(&::SQLFetch) Fetch = nullptr;
    decltype(&::SQLBindCol) BindCol = nullptr;
    decltype(&::SQLDescribeCol) DescribeCol = nullptr;
    decltype(&::SQLRowCount) RowCount = nullptr;
    decltype(&::SQLError) Error = nullptr;
    decltype(&::SQLFreeStmt) FreeStmt = nullptr;
    decltype(&::SQLDisconnect) Disconnect = nullptr;
    decltype(&::SQLFreeConnect) FreeConnect = nullptr;
    decltype(&::SQLFreeEnv) FreeEnv = nullptr;
    // Values travel as bound parameters, never inside statement text.
    decltype(&::SQLPrepare) Prepare = nullptr;
    decltype(&::SQLBindParameter) BindParameter = nullptr;
    decltype(&::SQLExecute) Execute = nullptr;
    // For the connect dialog's list of data sources.
    decltype(&::SQLDataSources) DataSources = nullptr;
};

inline constexpr std::string_view kDefaultLibraryName = "libodbc.so.2";

// Owns the dlopen handle. Move-only; the handle is closed on destruction,
// so every Environment made from it must be gone by then.
class Library {
public:
    // Not loaded: available() is false.
    Library() = default;
    // Loads the named library and resolves every function. On any failure
    // the library is released again and reason() holds the cause.
    static Library Load(std::string_view name);

    Library(Library&& other) noexcept;
    Library& operator=(Library&& other) noexcept;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library();

    [[nodiscard]] bool available() const { return handle_ != nullptr; }
    // Why loading failed (empty when it succeeded or was never tried).
    [[nodiscard]] const std::string& reason() const { return reason_; }
    // Only meaningful while available().
    [[nodiscard]] const Functions& fn() const { return functions_; }

private:
    void release();

    void* handle_ = nullptr;
    std::string name_;
    std::string reason_;
    Functions functions_;
};

// The library name from the settings ("ODBCLibrary"), or the default.
std::string LibraryNameSetting(const SettingsStore& settings);

}  // namespace lumicast::odbc
