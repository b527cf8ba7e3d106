#!/usr/bin/env bash
# Installs the Debian 12 packages Lumicast needs to build, test and run.
# Idempotent: only missing packages are installed.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  qt6-base-dev libgl-dev
  libserialport-dev
  unixodbc unixodbc-dev libsqliteodbc
  sqlite3 fonts-dejavu-core
  clang libclang-rt-dev clang-format
)
# clang builds the fuzz targets; libclang-rt-dev holds its libFuzzer and
# sanitizer runtimes, only recommended by clang and so not pulled in here.

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

register_sqlite_odbc() {
  # libsqliteodbc registers its drivers when it is installed; make sure, since
  # the database tests connect through "DRIVER=SQLite3".
  if ! odbcinst -q -d -n SQLite3 >/dev/null 2>&1 && [ -f /usr/share/sqliteodbc/unixodbc.ini ]; then
    echo "== dependencies: registering the SQLite3 ODBC driver"
    ${SUDO:-} odbcinst -i -d -f /usr/share/sqliteodbc/unixodbc.ini >/dev/null
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  echo "== dependencies: all present"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  register_sqlite_odbc
  exit 0
fi

echo "== dependencies: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
register_sqlite_odbc
