/*
 * Lists the configured ODBC data sources and builds the strings Connection::connect() takes,
 * either from a database file or from what a user typed. The listing needs only a short-lived
 * environment, not a connection.
 */
#include "lumicast/platform/odbc_sources.h"

#include "lumicast/platform/odbc_handles.h"

namespace lumicast::odbc {

std::vector<DataSource> ListDataSources(const Library& library) {
    // An unusable library or environment gives an empty list, not an error.
    std::vector<DataSource> sources;
    Environment environment(library);
    if (!environment.valid()) return sources;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLCHAR name[SQL_MAX_DSN_LENGTH + 1] = {};
        SQLCHAR description[512] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT descriptionLength = 0;
        const SQLRETURN rc = library.fn().DataSources(environment.get(), direction, name,
                                                      static_cast<SQLSMALLINT>(sizeof name), &nameLength, description,
                                                      static_cast<SQLSMALLINT>(sizeof description), &descriptionLength);
        // The end of the list and a failure both stop the loop; the sources gathered so far are
        // returned.
        if (!Succeeded(rc)) break;
        sources.push_back({reinterpret_cast<const char*>(name), reinterpret_cast<const char*>(description)});
        direction = SQL_FETCH_NEXT;
    }
    return sources;
}

std::string SqliteConnectionString(std::string_view file) {
    std::string text = "DRIVER=SQLite3;Database=";
    // A semicolon or brace would be read as connection string syntax, so only such names are put
    // in braces.
    if (file.find_first_of(";{}") == std::string_view::npos) {
        text += file;
        return text;
    }
    text += '{';
    for (char c : file) {
        text += c;
        // A closing brace inside a braced value is written twice: "a;b}.db" becomes "{a;b}}.db}".
        if (c == '}') text += '}';
    }
    text += '}';
    return text;
}

std::string ConnectionStringFor(std::string_view dsnOrConnectionString) {
    // An equals sign marks a full connection string, passed on unchanged; "Main" becomes
    // "DSN=Main".
    if (dsnOrConnectionString.find('=') != std::string_view::npos) return std::string(dsnOrConnectionString);
    return "DSN=" + std::string(dsnOrConnectionString);
}

}  // namespace lumicast::odbc
