# Sourced by scripts/run and scripts/test: installs the Debian packages the
# build needs, and nothing when they are all present.
VELORIN_BUILD_PACKAGES="qt6-base-dev qt6-svg-dev libxlsxwriter-dev libminizip-dev zlib1g-dev \
libgtest-dev libgmock-dev libbenchmark-dev cmake ninja-build pkg-config g++ \
fonts-dejavu-core fonts-liberation2 qt6-translations-l10n"
# scripts/test-windows: the MinGW-w64 cross compilers (64-bit for everything,
# 32-bit for the driver host), zlib for Windows, GoogleTest's and Debian's
# sources of libxlsxwriter (dpkg-dev unpacks them), and Wine to run the tests.
VELORIN_WINDOWS_PACKAGES="dpkg-dev g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev \
googletest wine64"

VELORIN_SUDO=()
[ "$(id -u)" -ne 0 ] && VELORIN_SUDO=(sudo)

velorin_install_packages() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=("${VELORIN_SUDO[@]}")
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# apt-get source needs deb-src entries; a fresh Debian 12 has only deb ones.
velorin_enable_sources() {
  apt-get source --print-uris libxlsxwriter >/dev/null 2>&1 && return 0
  echo "Adding Debian's source entries (deb-src) to apt's sources"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      | "${VELORIN_SUDO[@]}" tee /etc/apt/sources.list.d/velorin-deb-src.sources >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      | "${VELORIN_SUDO[@]}" tee /etc/apt/sources.list.d/velorin-deb-src.list >/dev/null
  fi
  "${VELORIN_SUDO[@]}" apt-get update -qq
}
