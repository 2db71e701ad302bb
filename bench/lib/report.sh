# shellcheck shell=bash
# Timing, and the rows of the table that scripts/bench prints, for benchmarks written as shell scripts.

# report WHAT FIGURE [BASELINE [GOAL MET]], where MET is 1 or 0, as $((figure < limit)) gives it.
report() {
    local verdicts=(NO yes)
    printf 'row\t%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "${3-}" "${4-}" "${5:+${verdicts[$5]}}"
}

# elapsed_ms COMMAND...: runs the command and prints how long it took. The command's output goes to standard error.
elapsed_ms() {
    local start_us=${EPOCHREALTIME/[.,]/}
    "$@" >&2 || return
    echo $(((${EPOCHREALTIME/[.,]/} - start_us) / 1000))
}
