#!/usr/bin/env bash
# scripts/with-simulator: when it starts the device simulator, what the command is given, and
# that the simulator is gone once the command has ended, whichever way it ended.
# usage: with_simulator_test.sh SCRIPT KAVREL_SIM
set -uo pipefail
script=$1
kavrel_sim=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The simulator's log and work folders stay inside the test's folder.
export XDG_STATE_HOME=$work/state TMPDIR=$work/tmp
mkdir "$TMPDIR"
failures=0

# A simulator that notes its process id, so that the test can see it end.
cat >"$work/sim" <<WRAPPER
#!/bin/sh
echo \$\$ >>"$work/pids"
exec "$kavrel_sim" "\$@"
WRAPPER
chmod +x "$work/sim"

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# True once every simulator started so far has ended (within ten seconds: a loaded machine
# running a sanitizer build is slow to end a process).
simulators_ended() {
    local pid
    [ -s "$work/pids" ] || return 0
    for _ in $(seq 200); do
        local alive=0
        while read -r pid; do
            kill -0 "$pid" 2>/dev/null && alive=1
        done <"$work/pids"
        [ "$alive" = 0 ] && return 0
        sleep 0.05
    done
    return 1
}

# run NAME EXPECTED_STATUS MODE [SWITCH...] COMMAND: runs the helper with the simulator SWITCHes
# and COMMAND given to sh -c; the command sees the ports in $KAVREL_EXTRA_PORTS and may write to
# $OUT. SIM names another simulator.
run() {
    local name=$1 expected=$2 mode=$3 status=0
    shift 3
    local switches=("${@:1:$#-1}") command=${*: -1}
    rm -f "$work/pids" "$work/out" "$work/err"
    OUT=$work/out "$script" "$mode" "${SIM:-$work/sim}" "${switches[@]}" -- sh -c "$command" \
        2>"$work/err" || status=$?
    [ "$status" = "$expected" ] || fail "$name: status $status, expected $expected"
    simulators_ended || fail "$name: the simulator outlived the command"
    [ -z "$(ls -A "$TMPDIR")" ] || fail "$name: left behind $(ls -A "$TMPDIR")"
}

served_port() {
    cat "$work/out" 2>/dev/null
}

# The command ends normally, with a failure status, or by a signal: the simulator goes each time.
# The log is kept, readable by its owner only, even where an older one was readable by others.
log=$XDG_STATE_HOME/kavrel-tools/kavrel-sim.log
mkdir -p "$(dirname "$log")"
printf 'an older run\n' >"$log"
chmod 644 "$log"
run "normal end" 0 device \
    'echo "$KAVREL_EXTRA_PORTS" >"$OUT"; test -c "$KAVREL_EXTRA_PORTS" && exec 3<>"$KAVREL_EXTRA_PORTS"; sleep 0.3'
[ -s "$work/pids" ] || fail "normal end: no simulator was started"
grep -qx "No Kavrel device found: using the device simulator on $(served_port)" "$work/err" ||
    fail "normal end: no notice naming $(served_port) on standard error: $(cat "$work/err")"
grep -qx "The device simulator's log: $log" "$work/err" || fail "normal end: log not named"
grep -q "port opened" "$log" || fail "normal end: the log was not kept in $log"
[ "$(stat -c %a "$log")" = 600 ] || fail "normal end: the log is readable by others"
# A log that cannot be written (its folder is a file) is said so; the simulator still serves.
printf 'x' >"$work/not-a-folder"
KAVREL_SIMULATOR_LOG=$work/not-a-folder/kavrel-sim.log run "log not writable" 0 device \
    'test -c "$KAVREL_EXTRA_PORTS"'
grep -q "Cannot write the device simulator's log $work/not-a-folder/kavrel-sim.log" "$work/err" ||
    fail "log not writable: not said: $(cat "$work/err")"
run "failure status" 3 device 'exit 3'
run "killed by a signal" 143 device 'kill -TERM $$'

# signal_helper SIGNAL: the helper runs a long command and gets SIGNAL once the command runs.
signal_helper() {
    rm -f "$work/pids" "$work/sleeper"
    OUT=$work/sleeper "$script" device "$work/sim" -- sh -c 'echo $$ >"$OUT"; exec sleep 30' \
        2>/dev/null &
    helper=$!
    for _ in $(seq 100); do [ -s "$work/sleeper" ] && break; sleep 0.05; done
    kill "-$1" "$helper"
    { wait "$helper"; } 2>/dev/null
}

# The helper asked to end, or its terminal hung up: the command ends with it, and so does the
# simulator; nothing is left in the temporary folder.
for signal in TERM HUP; do
    signal_helper "$signal"
    simulators_ended || fail "helper got $signal: the simulator outlived it"
    kill -0 "$(cat "$work/sleeper")" 2>/dev/null && fail "helper got $signal: the command goes on"
    [ -z "$(ls -A "$TMPDIR")" ] || fail "helper got $signal: left behind $(ls -A "$TMPDIR")"
done

# The helper itself killed outright while the command runs: the simulator still ends.
signal_helper KILL
simulators_ended || fail "helper killed: the simulator outlived it"
kill "$(cat "$work/sleeper")" 2>/dev/null
rm -rf "${TMPDIR:?}"/*  # a helper killed outright cannot remove its folder

# Rigmock's side: the command is offered the simulator's CAT pty.
run "CAT side" 0 cat 'echo "$KAVREL_EXTRA_PORTS" >"$OUT"; test -c "$KAVREL_EXTRA_PORTS"'
grep -q "device simulator polls the radio on $(served_port)" "$work/err" ||
    fail "CAT side: no notice naming $(served_port): $(cat "$work/err")"

# Switches for the simulator: a state file is kept; a refused switch shows the simulator's own
# words, and the command runs without it.
run "state kept" 0 device --state "$work/state.ini" \
    'exec 3<>"$KAVREL_EXTRA_PORTS"; sleep 1.2; printf "LOAD\r\n" >&3; sleep 0.5'
grep -qi '^hostname *=' "$work/state.ini" 2>/dev/null || fail "state kept: no state file written"
run "simulator refused" 0 device --reset-ms soon 'test -z "${KAVREL_EXTRA_PORTS:-}"'
grep -q "did not start" "$work/err" && grep -q 'bad value for --reset-ms: "soon"' "$work/err" ||
    fail "simulator refused: its reason was not shown: $(cat "$work/err")"
printf '#!/bin/sh\necho "kavrel-sim: no pseudo-terminal left" >&2\nexit 1\n' >"$work/broken"
chmod +x "$work/broken"
SIM=$work/broken run "simulator failed" 0 device 'test -z "${KAVREL_EXTRA_PORTS:-}"'
grep -q "no pseudo-terminal left" "$work/err" ||
    fail "simulator failed: its reason was not shown: $(cat "$work/err")"

# Turned off: nothing is started and the ports are passed on as they were.
KAVREL_SIMULATOR=0 run "switched off" 0 device 'test -z "${KAVREL_EXTRA_PORTS:-}"'
[ -s "$work/pids" ] && fail "switched off: a simulator was started"
KAVREL_EXTRA_PORTS=/dev/own-port run "ports given" 0 device \
    'test "$KAVREL_EXTRA_PORTS" = /dev/own-port'
[ -s "$work/pids" ] && fail "ports given: a simulator was started"

# Refused command lines: no --, no command after it.
"$script" device "$work/sim" 2>/dev/null
[ $? = 2 ] || fail "usage: a command line without -- is not refused with status 2"
"$script" device "$work/sim" --state x -- 2>/dev/null
[ $? = 2 ] || fail "usage: a command line without a command is not refused with status 2"

[ "$failures" = 0 ] && echo "all cases passed"
exit "$failures"
