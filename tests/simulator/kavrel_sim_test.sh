#!/usr/bin/env bash
# kavrel-sim under hostile paths: --port that is no terminal, --link over what is already there,
# and a --state file that cannot be written.
# usage: kavrel_sim_test.sh KAVREL_SIM
set -uo pipefail
kavrel_sim=$1
work=$(mktemp -d)
sim_pid=""
trap '[ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null; rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# --port: anything but a terminal is refused with status 2 and left as it was; a path that
# cannot be opened is named with the system's reason.
printf 'keep me\n' >"$work/regular"
mkfifo "$work/fifo"
mkdir "$work/folder"
long=$work/$(printf 'x%.0s' $(seq 300))
ports=(
    "regular file|$work/regular|2|not a terminal"
    "FIFO|$work/fifo|2|not a terminal"
    "character device that is no terminal|/dev/null|2|not a terminal"
    "folder|$work/folder|1|Is a directory"
    "missing|$work/none|1|No such file or directory"
    "name too long|$long|1|File name too long"
)
for row in "${ports[@]}"; do
    IFS='|' read -r name path expected reason <<<"$row"
    status=0
    timeout 10 "$kavrel_sim" --port "$path" --end-with-stdin </dev/null >"$work/out" \
        2>"$work/err" || status=$?
    [ "$status" = "$expected" ] || fail "--port $name: status $status, expected $expected"
    grep -qF -- "$path" "$work/err" && grep -qF "$reason" "$work/err" ||
        fail "--port $name: the message does not name the path and '$reason': $(head -c 300 "$work/err")"
    [ -s "$work/out" ] && fail "--port $name: a port was announced: $(cat "$work/out")"
done
[ "$(cat "$work/regular")" = "keep me" ] || fail "--port regular file: the file was changed"

# start_sim SWITCHES...: starts the simulator with its standard input on a pipe this script
# holds; sets sim_pid and waits for the announced pty in $work/paths.
start_sim() {
    rm -f "$work/paths" "$work/err"
    exec {feed}> >(exec "$kavrel_sim" --reset-ms 0 --end-with-stdin "$@" >"$work/paths" \
        2>"$work/err")
    sim_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/paths" ] && return 0
        kill -0 "$sim_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# stop_sim: closes the simulator's input and gives its exit status.
stop_sim() {
    exec {feed}>&-
    local status=0
    for _ in $(seq 100); do kill -0 "$sim_pid" 2>/dev/null || break; sleep 0.05; done
    wait "$sim_pid" 2>/dev/null || status=$?
    sim_pid=""
    return "$status"
}

# --link: a link whose target is gone (a killed run's leftover) is replaced; whatever else holds
# the path is refused and kept.
ln -s "$work/gone" "$work/stale"
if start_sim --link "$work/stale"; then
    [ "$(readlink "$work/stale")" = "$(head -n1 "$work/paths")" ] ||
        fail "--link stale: the link points at $(readlink "$work/stale")"
    stop_sim || fail "--link stale: status $? at the end"
    [ -L "$work/stale" ] && fail "--link stale: the link outlived the simulator"
else
    fail "--link stale: the simulator did not start: $(head -c 300 "$work/err")"
    stop_sim
fi

printf 'target\n' >"$work/target"
ln -s "$work/target" "$work/live"
printf 'data\n' >"$work/file"
mkdir "$work/dir"
for name in live file dir; do
    before=$(ls -l "$work/$name")
    status=0
    timeout 10 "$kavrel_sim" --link "$work/$name" --end-with-stdin </dev/null >/dev/null \
        2>"$work/err" || status=$?
    [ "$status" = 1 ] || fail "--link $name: status $status, expected 1"
    grep -qF "cannot make the link $work/$name: File exists" "$work/err" ||
        fail "--link $name: $(head -c 300 "$work/err")"
    [ "$(ls -l "$work/$name")" = "$before" ] || fail "--link $name: the path was changed"
done
[ "$(cat "$work/target")" = target ] || fail "--link live: its target was changed"

# --state in a folder that does not exist: every failed write is reported, and the end status
# says the settings were not kept.
if start_sim --state "$work/no-folder/state.ini"; then
    pty=$(head -n1 "$work/paths")
    exec {port}<>"$pty"
    printf 'LOAD\r\n' >&"$port"
    for _ in $(seq 100); do grep -q "stored settings not kept" "$work/err" && break; sleep 0.05; done
    exec {port}>&-
    status=0
    stop_sim || status=$?
    [ "$status" = 1 ] || fail "--state unwritable: status $status, expected 1"
    grep -q "stored settings not kept: .*no-folder/state.ini" "$work/err" ||
        fail "--state unwritable: no report naming the file: $(head -c 300 "$work/err")"
    grep -q "not all kept in $work/no-folder/state.ini" "$work/err" ||
        fail "--state unwritable: no report at the end: $(head -c 300 "$work/err")"
else
    fail "--state unwritable: the simulator did not start: $(head -c 300 "$work/err")"
    stop_sim
fi

[ "$failures" = 0 ] && echo "all cases passed"
exit "$failures"
