#!/usr/bin/env bash
# Installs what is missing from Debian's packages, then configures and builds into build/: every
# target, or only those named in KAVRA_BUILD_TARGETS (blank-separated).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ ninja-build libgtest-dev libbenchmark-dev qt6-base-dev libqt6sql6-sqlite
  libqt6sql6-odbc unixodbc unixodbc-dev odbcinst libsqliteodbc tdsodbc libxmlrpc-c++8-dev
  libcurl4-openssl-dev libssl-dev xvfb xauth poppler-utils fontconfig fonts-dejavu-core
  fonts-liberation2 ccache sqlite3 libsqlite3-dev python3 openssl)

# KAVRA_FUZZ=1: clang and its fuzzing runtime as well, and the fuzz harnesses built into
# build-fuzz/ instead of the usual build (docs/fuzzing.md).
if [ "${KAVRA_FUZZ:-}" = 1 ]; then
  packages+=(clang libclang-rt-dev)
fi

# One query for every package (a package dpkg does not know is left out of its answer).
installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  grep -Fqx "$p installed" <<<"$installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
if [ "${KAVRA_FUZZ:-}" = 1 ]; then
  echo "== Configuring build-fuzz/ (clang, the fuzz harnesses)"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKAVRA_BUILD_FUZZ=ON -DKAVRA_BUILD_TESTS=OFF "$@"
  echo "== Building the fuzz harnesses in build-fuzz/ ($jobs jobs)"
  cmake --build build-fuzz --parallel "$jobs" --target fuzz_gateway_answer fuzz_message_lines \
    fuzz_text_numbers fuzz_settings_registry fuzz_hex_cipher fuzz_postpaid_copies
  exit 0
fi
# A configured build/ is configured again only when options are given: the build itself runs CMake
# again when a CMakeLists.txt or a cmake/ file has changed.
if [ -f build/build.ninja ] && [ $# -eq 0 ]; then
  echo "== build/ is configured (give CMake options to configure it again)"
else
  echo "== Configuring build/"
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
targets=()
for t in ${KAVRA_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
echo "== Building ${KAVRA_BUILD_TARGETS:-every target} in build/ ($jobs jobs)"
cmake --build build --parallel "$jobs" "${targets[@]}"
