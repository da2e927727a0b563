# Shared by scripts/demo and scripts/test: installs what the build needs and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Parallel build and test jobs; JOBS=4 scripts/test to share the machine.
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# Debian packages the project builds and tests with.
ZEL_PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
              libgtest-dev libgmock-dev libbenchmark-dev libxml2-dev libxslt1-dev python3)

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
# chromium (installed when missing, as root) and playwright-core in
# tests/tools/browser/node_modules (npm ci from the committed lock file). Never fails:
# without them the test skips and says why.
zel_prepare_browser_test() {
    if ! command -v chromium >/dev/null 2>&1 && ! dpkg -s chromium >/dev/null 2>&1; then
        if [[ $(id -u) -eq 0 ]]; then
            echo "== installing: chromium (for the browser test)"
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq chromium >/dev/null 2>&1 ||
                { DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
                  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq chromium >/dev/null 2>&1; } ||
                echo "note: chromium could not be installed; the browser test will skip"
        else
            echo "note: chromium is missing and this is not root; the browser test will skip"
        fi
    fi
    local dir="$ROOT/tests/tools/browser"
    if command -v npm >/dev/null 2>&1; then
        (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) ||
            echo "note: npm ci failed in $dir; the browser test will skip"
    else
        echo "note: npm is missing; the browser test will skip"
    fi
}
