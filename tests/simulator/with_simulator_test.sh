#!/usr/bin/env bash
# scripts/with-simulator: when it starts the device simulator, what the command is given, and
# that the simulator is gone once the command has ended, whichever way it ended.
# usage: with_simulator_test.sh SCRIPT KAVREL_SIM
set -uo pipefail
script=$1
kavrel_sim=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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

# True once every simulator started so far has ended (within two seconds).
simulators_ended() {
    local pid
    [ -s "$work/pids" ] || return 0
    for _ in $(seq 40); do
        local alive=0
        while read -r pid; do
            kill -0 "$pid" 2>/dev/null && alive=1
        done <"$work/pids"
        [ "$alive" = 0 ] && return 0
        sleep 0.05
    done
    return 1
}

# run NAME EXPECTED_STATUS MODE COMMAND: runs the helper with COMMAND given to sh -c; the command
# sees the ports in $KAVREL_EXTRA_PORTS and may write to $OUT.
run() {
    local name=$1 expected=$2 mode=$3 command=$4 status=0
    rm -f "$work/pids" "$work/out" "$work/err"
    OUT=$work/out "$script" "$mode" "$work/sim" -- sh -c "$command" 2>"$work/err" || status=$?
    [ "$status" = "$expected" ] || fail "$name: status $status, expected $expected"
    simulators_ended || fail "$name: the simulator outlived the command"
}

served_port() {
    cat "$work/out" 2>/dev/null
}

# The command ends normally, with a failure status, or by a signal: the simulator goes each time.
run "normal end" 0 device 'echo "$KAVREL_EXTRA_PORTS" >"$OUT"; test -c "$KAVREL_EXTRA_PORTS"'
[ -s "$work/pids" ] || fail "normal end: no simulator was started"
grep -qx "No Kavrel device found: using the device simulator on $(served_port)" "$work/err" ||
    fail "normal end: no notice naming $(served_port) on standard error: $(cat "$work/err")"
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

# The helper asked to end: the command ends with it, and so does the simulator.
signal_helper TERM
simulators_ended || fail "helper terminated: the simulator outlived it"
kill -0 "$(cat "$work/sleeper")" 2>/dev/null && fail "helper terminated: the command goes on"

# The helper itself killed outright while the command runs: the simulator still ends.
signal_helper KILL
simulators_ended || fail "helper killed: the simulator outlived it"
kill "$(cat "$work/sleeper")" 2>/dev/null

# Rigmock's side: the command is offered the simulator's CAT pty.
run "CAT side" 0 cat 'echo "$KAVREL_EXTRA_PORTS" >"$OUT"; test -c "$KAVREL_EXTRA_PORTS"'
grep -q "device simulator polls the radio on $(served_port)" "$work/err" ||
    fail "CAT side: no notice naming $(served_port): $(cat "$work/err")"

# Turned off: nothing is started and the ports are passed on as they were.
KAVREL_SIMULATOR=0 run "switched off" 0 device 'test -z "${KAVREL_EXTRA_PORTS:-}"'
[ -s "$work/pids" ] && fail "switched off: a simulator was started"
KAVREL_EXTRA_PORTS=/dev/own-port run "ports given" 0 device \
    'test "$KAVREL_EXTRA_PORTS" = /dev/own-port'
[ -s "$work/pids" ] && fail "ports given: a simulator was started"

# A refused command line.
"$script" device "$work/sim" 2>/dev/null
[ $? = 2 ] || fail "usage: a command line without -- is not refused with status 2"

[ "$failures" = 0 ] && echo "all cases passed"
exit "$failures"
