#!/usr/bin/env bash
# Installs every Debian package needed to build, run and test the system.
# Packages already present are skipped; apt-get update runs once, only when something is missing.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-pdf-dev libqt6svg6 qt6-qpa-plugins
  libgl-dev
  unixodbc unixodbc-dev odbc-postgresql tdsodbc
  libzip-dev zlib1g-dev libcurl4-openssl-dev libshp-dev
  # database server for the bundled local database and the tests
  postgresql-15 postgresql-client-15
  # tests, fuzzing and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # anchors the benchmarks are measured against
  libpugixml-dev libpq-dev
  clang libclang-rt-14-dev llvm
  # tools the tests and scripts call (a FAT stick: by the kernel, else through FUSE)
  zip unzip poppler-utils curl dosfstools fusefat
  # fonts used by the windows and the rendered reports
  fonts-dejavu-core fonts-liberation
  # the Romanian locale the program and its tests run under
  locales
)

# One query for every package keeps a run on a complete machine within a fraction of a second.
declare -A installed=()
while read -r name state; do
  if [ "$state" = "installed" ]; then installed[${name%%:*}]=1; fi
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  if [ -z "${installed[$p]:-}" ]; then missing+=("$p"); fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
else
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The locale of a Romanian office desktop, which the tests run under.
if ! locale -a 2>/dev/null | grep -qix 'ro_RO\.utf-\?8'; then
  echo "install-deps: making the locale ro_RO.UTF-8"
  $SUDO localedef -i ro_RO -f UTF-8 ro_RO.UTF-8
fi
