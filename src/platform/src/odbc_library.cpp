/*
 * Loads an ODBC driver manager at run time and collects its entry points in a function table, so
 * the program starts without one installed. Load() returns a Library either with the full table
 * and an open handle, or with an empty table and a reason in words. The object owns the handle,
 * passes it on when moved and closes it on destruction. LibraryNameSetting() supplies the name to
 * load from the settings.
 */
#include "lumicast/platform/odbc_library.h"

#include <dlfcn.h>

#include <utility>

#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"
#include "lumicast/platform/settings_store.h"

namespace lumicast::odbc {
namespace {

// Leaves the output pointer untouched when the symbol is absent. POSIX allows the cast from an
// object pointer to a function pointer for dlsym results.
template <typename Pointer>
bool Resolve(void* handle, const char* symbol, Pointer& out) {
    void* address = ::dlsym(handle, symbol);
    if (address == nullptr) return false;
    out = reinterpret_cast<Pointer>(address);
    return true;
}

}  // namespace

Library Library::Load(std::string_view name) {
    Library library;
    library.name_ = std::string(name);
    ::dlerror();
    // Kept mapped after dlclose: the driver manager and the drivers it loads
    // leave exit handlers and caches that must not point into unmapped code.
    void* handle = ::dlopen(library.name_.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        // Read once and kept, because dlerror() clears its message on being read; it may also
        // return null, hence the empty text below.
        const char* cause = ::dlerror();
        library.reason_ =
            PrintfDynamic(str::Text(str::kOdbcLibraryMissing).data(), library.name_.c_str(), cause ? cause : "");
        return library;
    }

    Functions& f = library.functions_;
    const char* missing = nullptr;
    // Remembers the first absent symbol and skips the lookups after it, so the reason names that
    // one. The pointer refers to a string literal and stays valid until the message is built.
    auto need = [&](const char* symbol, auto& pointer) {
        if (missing == nullptr && !Resolve(handle, symbol, pointer)) missing = symbol;
    };
    need("SQLAllocEnv", f.AllocEnv);
    need("SQLAllocConnect", f.AllocConnect);
    need("SQLDriverConnect", f.DriverConnect);
    need("SQLAllocStmt", f.AllocStmt);
    need("SQLRowCount", f.RowCount);
    need("SQLFetch", f.Fetch);
    need("SQLFreeStmt", f.FreeStmt);
    need("SQLDisconnect", f.Disconnect);
    need("SQLFreeConnect", f.FreeConnect);
    need("SQLFreeEnv", f.FreeEnv);
    need("SQLExecDirect", f.ExecDirect);
    need("SQLError", f.Error);
    need("SQLDescribeCol", f.DescribeCol);
    need("SQLBindCol", f.BindCol);
    need("SQLPrepare", f.Prepare);
    need("SQLBindParameter", f.BindParameter);
    need("SQLExecute", f.Execute);
    need("SQLDataSources", f.DataSources);
    if (missing != nullptr) {
        ::dlclose(handle);
        // Symbols found before the missing one are dropped too, so callers never meet a
        // half-filled table.
        library.functions_ = Functions{};
        library.reason_ = PrintfDynamic(str::Text(str::kOdbcFunctionMissing).data(), library.name_.c_str(), missing);
        return library;
    }
    // Set last, so that a failed load leaves no handle for release() to close a second time.
    library.handle_ = handle;
    return library;
}

Library::Library(Library&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      name_(std::move(other.name_)),
      reason_(std::move(other.reason_)),
      functions_(std::exchange(other.functions_, Functions{})) {}

// Any ODBC owner still using this object's table must be gone before the assignment, since the old
// library is closed first.
Library& Library::operator=(Library&& other) noexcept {
    if (this != &other) {
        release();
        handle_ = std::exchange(other.handle_, nullptr);
        name_ = std::move(other.name_);
        reason_ = std::move(other.reason_);
        functions_ = std::exchange(other.functions_, Functions{});
    }
    return *this;
}

Library::~Library() {
    release();
}

// Clears the table along with the handle, so no entry point remains callable through this object;
// name and reason are kept.
void Library::release() {
    if (handle_ != nullptr) ::dlclose(handle_);
    handle_ = nullptr;
    functions_ = Functions{};
}

std::string LibraryNameSetting(const SettingsStore& settings) {
    const auto value = settings.read(std::string(str::Text(str::kSettingOdbcLibrary)));
    // An empty setting counts as unset and gives the default library.
    if (value && !value->empty()) return *value;
    return std::string(kDefaultLibraryName);
}

}  // namespace lumicast::odbc
