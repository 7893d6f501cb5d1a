# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What the test scripts and the CI steps share. Sourced by tests/check-program,
# tests/check-download and .ci/common.sh; tests/CMakeLists.txt reads the
# limits from here for the unit tests.

# Every run of a program is bounded: a broken one meets these limits rather
# than filling the disk or hanging the run. The program writes 5,889 bytes in
# milliseconds.
run_file_size_limit=4194304
run_time_limit=20
# The command that runs a command under them, for a user of its own too;
# status 124 when it took too long.
run_limits=(prlimit --fsize="$run_file_size_limit" timeout "$run_time_limit")

# bounded COMMAND...: runs COMMAND under those limits.
bounded() {
    "${run_limits[@]}" "$@"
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

# skip_without TOOL...: a test that cannot run without every tool named
# skips, saying why (CTest's SKIP_RETURN_CODE 77).
skip_without() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIPPED: needs $tool"; exit 77; }
    done
}
