#!/usr/bin/env bash
# The hand-written manual pages as the build configures them: each formats without a warning from
# man (the check lintian makes of a package's pages), has the sections its program needs, and
# points to the other programs.
# usage: man_pages_test.sh FOLDER (the build's man/ folder)
set -uo pipefail
folder=$1
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

programs=(Kavrel_Configurator Rigmock kavrelctl kavrel-sim)
common="NAME|SYNOPSIS|DESCRIPTION|SEE ALSO"
declare -A sections=(
    [Kavrel_Configurator]="$common|FILES|ENVIRONMENT"
    [Rigmock]="$common|OPTIONS|ENVIRONMENT"
    [kavrelctl]="$common|COMMANDS|OPTIONS|EXIT STATUS|ENVIRONMENT|FILES|EXAMPLES"
    [kavrel-sim]="$common|OPTIONS|EXIT STATUS|EXAMPLES"
)
declare -A words=(
    [kavrelctl]="KAVREL_PORT|KAVREL_EXTRA_PORTS|LANG|[general]|--with-secrets|--dry-run"
    [kavrel-sim]="--port|--link|--state|--cat-pty|--doppler"
    [Rigmock]="--help|KAVREL_EXTRA_PORTS"
    [Kavrel_Configurator]="settings.ini|KAVREL_EXTRA_PORTS"
)

for program in "${programs[@]}"; do
    page=$folder/$program.1
    [ -f "$page" ] || { fail "$program: no page $page"; continue; }
    # As lintian formats a page: UTF-8, 80 columns; any diagnostic is a defect.
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$program: man warns: $warnings"
    grep -q '@[A-Z_]*@' "$page" && fail "$program: an unconfigured @VARIABLE@ is left"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | sed 's/.\x08//g')
    IFS='|' read -ra wanted <<<"${sections[$program]}"
    for section in "${wanted[@]}"; do
        grep -qx "$section" <<<"$text" || fail "$program: no $section section"
    done
    IFS='|' read -ra wanted <<<"${words[$program]}"
    for word in "${wanted[@]}"; do
        grep -qF -- "$word" <<<"$text" || fail "$program: does not mention $word"
    done
    see_also=$(sed -n '/^SEE ALSO$/,$p' <<<"$text")
    for other in "${programs[@]}"; do
        [ "$other" = "$program" ] && continue
        grep -qF "$other(1)" <<<"$see_also" || fail "$program: SEE ALSO does not name $other(1)"
    done
done

[ "$failures" = 0 ] && echo "all pages passed"
exit "$failures"
