# Sourced by scripts/run and scripts/test: installs the Debian packages the
# build needs, and nothing when they are all present.
VELORIN_BUILD_PACKAGES="qt6-base-dev qt6-svg-dev libxlsxwriter-dev libminizip-dev zlib1g-dev \
libgtest-dev libgmock-dev libbenchmark-dev cmake ninja-build pkg-config g++ \
fonts-dejavu-core fonts-liberation2 qt6-translations-l10n"

velorin_install_packages() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
