#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need; a no-op when all are there.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  clang libclang-rt-dev llvm
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools
  qt6-l10n-tools qt6-translations-l10n
  libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc libsqlite3-dev libpq-dev postgresql-15
  zlib1g-dev libcurl4-openssl-dev libxlsxwriter-dev sqlite3
  python3-aiosmtpd python3-xlrd python3-openpyxl python3-xlsxwriter python3-reportlab poppler-utils openssl xvfb xauth fonts-dejavu-core
  fonts-liberation2
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Instalando: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" = 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
