# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What the test scripts and the CI steps share. Sourced by tests/check-program,
# tests/check-download, tests/check-configure and .ci/common.sh.

# Every run of a program in the checks is bounded by the limits that the
# build gives each test in its environment (tests/CMakeLists.txt): a broken
# one meets them rather than filling the disk or hanging the run. run_limits
# is the command that runs a command under them, for a user of its own too;
# status 124 when it took too long. It is a command, not a function, so that
# a script may test its status with || or ! and still have set -e hold in
# what it runs. (The scripts that source this file use it, not the file.)
# shellcheck disable=SC2034
run_limits=(prlimit --fsize="${ASCII_CHART_RUN_FILE_SIZE_LIMIT-}" timeout "${ASCII_CHART_RUN_TIME_LIMIT-}")

# need_run_limits: stops the script unless the build gave it the limits.
need_run_limits() {
    [ -n "${ASCII_CHART_RUN_FILE_SIZE_LIMIT-}" ] && [ -n "${ASCII_CHART_RUN_TIME_LIMIT-}" ] \
        || die "needs ASCII_CHART_RUN_FILE_SIZE_LIMIT and ASCII_CHART_RUN_TIME_LIMIT, which the" \
               "build's tests set (run it through ctest)"
}

# The user whom a file's mode stops, whom root becomes for the permission
# cases (tests/as-test-user) and the release's second build (cmake/vary):
# nobody, with no other groups. A command, run as that user.
test_uid=65534
# shellcheck disable=SC2034
test_user=(setpriv --reuid="$test_uid" --regid="$test_uid" --clear-groups)
# shellcheck disable=SC2034
test_user_owner=$test_uid:$test_uid

# die MESSAGE...: stops the script, saying why.
die() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# need TOOL...: stops the script unless every tool named is on PATH.
need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || die "needs $tool, which is not installed (.ci/install installs it)"
    done
}

# skip REASON...: a check that cannot run here exits 77, saying why, which
# CTest takes as a skip but where a release is judged (cmake/judged.cmake),
# where it fails, as a release must not pass having checked less.
skip() {
    echo "SKIPPED: $*"
    exit 77
}

# skip_without TOOL...: a check that cannot run without every tool named
# skips (skip), saying which is missing.
skip_without() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "needs $tool, which is not installed"
    done
}
