# Sourced by test.sh and run.sh: installs missing Debian packages, then configures and builds
# everything, or only the targets LORVANE_TARGETS names (run.sh: the program it runs).
set -euo pipefail

LORVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
LORVANE_BUILD=${LORVANE_BUILD:-$LORVANE_ROOT/build}
LORVANE_SANITIZE=${LORVANE_SANITIZE:-}

LORVANE_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsqlite3-dev libicu-dev libboost-context-dev
  libfltk1.3-dev libjpeg-dev libsodium-dev libcairo2-dev
  libgtest-dev libgmock-dev libbenchmark-dev sqlite3 gettext
  xvfb xauth libxtst-dev
  fonts-dejavu-core poppler-utils
)
# The sanitizer build (./test.sh --sanitize): clang, its sanitizer runtimes, and llvm-symbolizer
# for readable reports.
LORVANE_SANITIZE_PACKAGES=(clang libclang-rt-dev llvm)
LORVANE_CONFIGURE=()
if [ -n "$LORVANE_SANITIZE" ]; then
  LORVANE_PACKAGES+=("${LORVANE_SANITIZE_PACKAGES[@]}")
  LORVANE_BUILD=${LORVANE_BUILD%/}-sanitize
  LORVANE_CONFIGURE=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLORVANE_SANITIZE=ON)
fi

lorvane_install_packages() {
  local missing=() p
  for p in "${LORVANE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo -n)
  if ! { "${sudo[@]}" apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"; }; then
    echo "Could not install: ${missing[*]}" >&2
    echo "Install them with: apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

lorvane_build() {
  local targets=()
  [ -n "${LORVANE_TARGETS:-}" ] && targets=(--target ${LORVANE_TARGETS})
  cmake -S "$LORVANE_ROOT" -B "$LORVANE_BUILD" -G Ninja "${LORVANE_CONFIGURE[@]}" >/dev/null
  # Quiet when nothing is built: ninja's dry run tells whether there is work.
  [ "$(cmake --build "$LORVANE_BUILD" "${targets[@]}" -- -n 2>&1)" = "ninja: no work to do." ] && return 0
  cmake --build "$LORVANE_BUILD" --parallel "$(nproc)" "${targets[@]}"
}

lorvane_install_packages
lorvane_build
