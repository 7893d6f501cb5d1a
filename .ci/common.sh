# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by every CI script (.ci/*): stop at the first failure, work from the
# project root, keep every scratch file, and what tools leave in TMPDIR
# (lintian, Wine), in one directory that goes when the script ends, and
# each build's whole log in build/ci-logs/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=tests/lib.sh
source tests/lib.sh

# How many jobs every build that CI starts takes, the release's graph among
# them, and every test run that no test preset sets (the caller's, where it
# says): CI's machines have 2 cores, and a third job fills what one that
# waits leaves (HACKING says how long a run takes with them).
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-3}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-3}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Searchable by others, as the permission cases run as another user; sticky
# and world-writable, as that user's Wine writes in TMPDIR.
chmod 0755 "$scratch"
mkdir -m 1777 "$scratch/tmp"
export TMPDIR="$scratch/tmp"

logs=build/ci-logs
mkdir -p "$logs"

# logged NAME COMMAND...: runs COMMAND with all it prints in
# build/ci-logs/NAME.log, and prints one line, NAME, its result and its
# time; the lines of the log that match the pattern in "show" as they come;
# and, when it fails, the whole log, then stops the script.
logged() {
    local name=$1 log start result=0
    shift
    log="$logs/${name//[^A-Za-z0-9._-]/-}.log"
    start=$SECONDS
    # In a subshell, so that a die in COMMAND ends up in the log too; not
    # one tested with || or if, in which bash ignores set -e, so that the
    # first command of a function that fails ends it, as everywhere else.
    set +e
    if [ -n "${show:-}" ]; then
        (set -e; "$@") 2>&1 | tee "$log" | { grep --line-buffered -E "$show" || :; }
    else
        (set -e; "$@") >"$log" 2>&1
    fi
    result=$?
    set -e
    if [ "$result" != 0 ]; then
        cat "$log"
        echo "$name: FAILED (status $result) after $((SECONDS - start)) s; the log: $log"
        exit 1
    fi
    echo "$name: passed ($((SECONDS - start)) s)"
}

# run_tests COMMAND...: runs a command, a test workflow, with a TMPDIR of its
# own, which must be empty afterwards: a test run leaves nothing behind. The
# command runs in a subshell with set -e, and not one tested with || or if,
# so that a function that fails midway stops there.
run_tests() {
    local tmp left status
    tmp=$(mktemp -d "$scratch/tmp.XXXXXX")
    chmod 0755 "$tmp"
    set +e
    (set -e; export TMPDIR=$tmp; "$@")
    status=$?
    set -e
    left=$(ls -A "$tmp")
    [ -z "$left" ] || die "the tests left this in TMPDIR: $left"
    return "$status"
}

# debian_mirror: sets codename to this machine's Debian release, and mirror
# to the Debian mirror that its apt configuration names for it.
debian_mirror() {
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mirror=$(apt-get indextargets --format '$(SITE)' "Codename: $codename" "Identifier: Packages" \
        "Component: main" | head -1)
    [ -n "$mirror" ] || die "apt names no Debian mirror for $codename"
}

# in_clone DIR UMASK TZ COMMAND...: clones this checkout into a fresh
# directory and runs a command there under the given umask and time zone.
in_clone() {
    local dir=$1 mask=$2 zone=$3
    shift 3
    git clone -q "$PWD" "$dir"
    (cd "$dir" && umask "$mask" && TZ=$zone "$@")
}
