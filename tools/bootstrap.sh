#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then
# configures and builds into build/. Safe to run again: it does only what is
# left to do. With --packages-only it stops after the packages (the other builds use it).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-translations-l10n libgl-dev
  libsqlite3-dev libxlsxwriter-dev
  # The PDF device: the font files found through fontconfig, read by FreeType; libdeflate for
  # streams.
  libfontconfig-dev libfreetype-dev libdeflate-dev
  fonts-liberation fonts-dejavu-core poppler-utils python3-openpyxl unzip libxml2-utils
  # reads the PDF's bookmarks back in the tests
  qpdf
  # The sanitizer build (gcc's runtimes) and the fuzz targets (clang with libFuzzer).
  libasan8 libubsan1 clang libclang-rt-14-dev
  # the report benchmark's yardstick and its clock
  python3-reportlab time bc
  # the PostgreSQL engine (libpq) and the private server its tests run against
  libpq-dev postgresql
  # the check that the tree follows .clang-format
  clang-format
  # sending reports by e-mail (libcurl's SMTP), and the mail server and certificate its tests start
  libcurl4-openssl-dev python3-aiosmtpd openssl
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "${1:-}" = "--packages-only" ]; then
  exit 0
fi

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
