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

# skip REASON...: a check that cannot run here skips, saying why (CTest's
# SKIP_RETURN_CODE 77); but where a release is judged (the download checks
# of a packing workflow, which set ASCII_CHART_PACKED, and every check of the
# release's workflows, which cmake/release marks with
# ASCII_CHART_RELEASE_CHECK), it fails, saying why, as a release must not
# pass having checked less.
skip() {
    if [ -n "${ASCII_CHART_PACKED:-}${ASCII_CHART_RELEASE_CHECK:-}" ]; then
        echo "$(basename "$0"): FAILED: this check cannot run here, and a release is judged: $*" >&2
        exit 1
    fi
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
