# Shared by scripts/demo and scripts/test: installs what the build needs and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Parallel build and test jobs; JOBS=4 scripts/test to share the machine.
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# Debian packages the project builds and tests with (libunwind-dev and libdw-dev: the
# module's client call stacks); the next line for the install stage
# (scripts/test-install): cpack's .deb (dpkg-shlibdeps, file, objdump) and man -l; the
# last for bench/zelxml-goals.sh's counts and baselines (valgrind, xmllint, xsltproc).
ZEL_PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
              libgtest-dev libgmock-dev libbenchmark-dev libxml2-dev libxslt1-dev python3
              libunwind-dev libdw-dev
              dpkg-dev file binutils man-db groff-base
              valgrind libxml2-utils xsltproc)

zel_install_missing() {
    local missing=()
    for p in "${ZEL_PACKAGES[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    if ((${#missing[@]})); then
        echo "== installing: ${missing[*]}"
        if [[ $(id -u) -ne 0 ]]; then
            echo "error: missing packages and not root; install them with: apt-get install ${missing[*]}" >&2
            exit 1
        fi
        DEBIAN_FRONTEND=noninteractive apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
    fi
}

# zel_build DIR [cmake options...]
zel_build() {
    local dir="$1"
    shift
    local generator=()
    command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
    cmake -S "$ROOT" -B "$dir" "${generator[@]}" "$@" >"$dir.configure.log" 2>&1 ||
        { cat "$dir.configure.log"; return 1; }
    cmake --build "$dir" -j "$JOBS"
}

# What the browser test of the report page needs, for that stage alone: Debian's
# chromium, installed when missing (as root, from the Debian archive). Fails, saying
# why, when it cannot be had (offline, not root): that stage does not pass by skipping.
zel_prepare_browser_test() {
    command -v chromium >/dev/null 2>&1 && return 0
    if [[ $(id -u) -ne 0 ]]; then
        echo "error: chromium is missing and this is not root; install it with: apt-get install chromium" >&2
        return 1
    fi
    echo "== installing: chromium (for the browser test)"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq chromium >/dev/null ||
        { DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
          DEBIAN_FRONTEND=noninteractive apt-get install -y -qq chromium >/dev/null; } ||
        { echo "error: chromium could not be installed from the Debian archive" >&2; return 1; }
    command -v chromium >/dev/null 2>&1 ||
        { echo "error: chromium was installed but is not on PATH" >&2; return 1; }
}
