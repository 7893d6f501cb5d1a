# SPDX-License-Identifier: MIT
# Sourced by every CI script (.ci/*): stop at the first failure, work from the
# project root, and keep every scratch file, and what tools leave in TMPDIR
# (lintian, Wine), in one directory that goes when the script ends.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=tests/lib.sh
source tests/lib.sh

version=$(sed -n 's/^project(ascii-chart VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Searchable by others, as the permission cases run as another user; sticky
# and world-writable, as that user's Wine writes in TMPDIR.
chmod 0755 "$scratch"
mkdir -m 1777 "$scratch/tmp"
export TMPDIR="$scratch/tmp"
# The caller's parallel level, if it set one.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# Runs a command, a test workflow, with a TMPDIR of its own, which must be
# empty afterwards: a test run leaves nothing behind.
run_tests() {
    local tmp left
    tmp=$(mktemp -d "$scratch/tmp.XXXXXX")
    chmod 0755 "$tmp"
    TMPDIR=$tmp "$@"
    left=$(ls -A "$tmp")
    [ -z "$left" ] || die "the tests left this in TMPDIR: $left"
}

# Prints why the tests of the given build tree that were skipped were skipped;
# CTest's console shows only that they were.
skip_reasons() {
    grep -h -A1 -e ': Skipped$' -e '^SKIPPED: ' "$1/Testing/Temporary/LastTest.log" || true
}

# Clones this checkout into a fresh directory and runs a command there under
# the given umask and time zone: "in_clone DIR UMASK TZ COMMAND...".
in_clone() {
    local dir=$1 mask=$2 zone=$3
    shift 3
    git clone -q "$PWD" "$dir"
    (cd "$dir" && umask "$mask" && TZ=$zone "$@" >"$dir.log" 2>&1) || { cat "$dir.log"; return 1; }
}
