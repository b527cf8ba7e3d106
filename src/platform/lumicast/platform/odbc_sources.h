#pragma once
// What the connect dialog offers: the data sources the driver manager knows,
// a connection string typed in, or a database file opened through the SQLite
// ODBC driver.

#include <string>
#include <string_view>
#include <vector>

#include "lumicast/platform/odbc_library.h"

namespace lumicast::odbc {

struct DataSource {
    std::string name;
    std::string description;  // usually the driver
};

// User and system data sources in the driver manager's order; empty when
// the library is not available.
std::vector<DataSource> ListDataSources(const Library& library);

// "DRIVER=SQLite3;Database=FILE"; a file name holding ';' or braces is
// enclosed in braces (with '}' doubled), as connection strings quote values.
std::string SqliteConnectionString(std::string_view file);

// A data source name alone becomes "DSN=name"; anything holding '=' is taken
// as a complete connection string.
std::string ConnectionStringFor(std::string_view dsnOrConnectionString);

}  // namespace lumicast::odbc
