#!/usr/bin/env bash
# The configurator's menu launcher in an unpacked tree: it finds the program however it is
# started (absolute path, relative path, through a symbolic link, a folder name with blanks),
# starts it in the configuration folder, and passes the arguments on unchanged.
# usage: launcher_test.sh LAUNCHER (as configured by the build)
set -uo pipefail
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

tree="$work/un packed"
mkdir -p "$tree/usr/libexec/kavrel" "$tree/usr/bin" "$work/elsewhere" "$work/home"
install -m 755 "$launcher" "$tree/usr/libexec/kavrel/kavrel-configurator-launcher"
# A stand-in for the program: says where it runs and what it was given.
cat >"$tree/usr/bin/Kavrel_Configurator" <<'STUB'
#!/bin/sh
printf '%s\n' "$PWD" "$@"
STUB
chmod +x "$tree/usr/bin/Kavrel_Configurator"
ln -s "$tree/usr/libexec/kavrel/kavrel-configurator-launcher" "$work/elsewhere/linked"
ln -s ../"un packed"/usr/libexec/kavrel/kavrel-configurator-launcher "$work/elsewhere/relative-link"

# Each case: name | folder to start from | how the launcher is named
cases=(
    "absolute path|$work|$tree/usr/libexec/kavrel/kavrel-configurator-launcher"
    "relative path|$tree/usr/libexec/kavrel|./kavrel-configurator-launcher"
    "relative path from above|$tree|usr/libexec/kavrel/kavrel-configurator-launcher"
    "symbolic link|$work/elsewhere|$work/elsewhere/linked"
    "relative symbolic link, started by a relative path|$work/elsewhere|./relative-link"
)
expected_folder=$work/home/.config/kavrel
for row in "${cases[@]}"; do
    IFS='|' read -r name folder command <<<"$row"
    output=$(cd "$folder" && env -u XDG_CONFIG_HOME HOME="$work/home" "$command" "two words" -x 2>&1)
    expected=$(printf '%s\n' "$expected_folder" "two words" -x)
    [ "$output" = "$expected" ] || fail "$name: got '$output'"
done

[ "$failures" = 0 ] && echo "all cases passed"
exit "$failures"
