// SPDX-License-Identifier: MIT
// The file layer's functions are free functions, so the script they follow
// and the record they keep live here, one case at a time.
#include "fake_file.h"

#include <algorithm>
#include <utility>

#include "file.h"

namespace {

struct State {
    fake_file::Script script;
    std::size_t next_write = 0;
    fake_file::Record record;
};

State& state()
{
    static State current;
    return current;
}

} // namespace

namespace fake_file {

void start(Script script)
{
    state() = State{std::move(script), 0, {}};
}

const Record& record()
{
    return state().record;
}

} // namespace fake_file

namespace file {

int open_for_writing(const char* path)
{
    state().record.opened.emplace_back(path);
    return state().script.descriptor;
}

long write_some(int fd, const char* bytes, std::size_t count)
{
    State& now = state();
    now.record.written_to.push_back(fd);
    if (now.record.written_to.size() > fake_file::write_limit)
        return -1;
    const auto& writes = now.script.writes;
    const long result =
        now.next_write < writes.size() ? writes[now.next_write++] : fake_file::store_all;
    if (result < 0)
        return result;
    const std::size_t stored = std::min(count, static_cast<std::size_t>(result));
    now.record.stored.append(bytes, stored);
    return static_cast<long>(stored);
}

bool close(int fd)
{
    state().record.closed.push_back(fd);
    return !state().script.close_fails;
}

void report_write_signals_as_errors() {}

} // namespace file
