#!/usr/bin/env bash
# How long a developer waits for the executables after changing one source file.
set -euo pipefail
source scripts/lib/setup.sh
source bench/lib/report.sh

limit_ms=30000

build windows dist_programs
unchanged_ms=$(elapsed_ms build windows dist_programs)
touch app/main.cpp
changed_ms=$(CCACHE_RECACHE=1 elapsed_ms build windows dist_programs)

report "build after a change to one file" "$changed_ms ms" "$unchanged_ms ms with no change" "under 30 s" \
    $((changed_ms < limit_ms))
