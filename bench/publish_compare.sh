#!/usr/bin/env bash
# The book from project to e-book, side by side, on the generated 1,000-scene project:
#   penmoor-cli book --epub builtin      (the whole way: open the project, read 1,000 scene
#                                          documents, write the XHTML page and the EPUB)
#   pandoc HTML -> EPUB 3                 (the same XHTML page)
#   calibre's ebook-convert               (the same XHTML page), when installed
# Goals: ours at least 15 times faster than pandoc with at most a tenth of its memory, at least
# 100 times faster than ebook-convert, and the XHTML page alone in under half a second.
# pandoc and calibre are measuring peers only: install them by hand for a run.
#   bench/publish_compare.sh [BUILD_FOLDER]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cli="$build/src/cli/penmoor-cli"
work=$(mktemp -d /tmp/penmoor-publish-compare.XXXXXX)
trap 'rm -rf "$work"' EXIT

"$build/bench/generate_project" "$work/project" >/dev/null
project="$work/project/Synthetic.penmoorProj"
page="$work/project/Export/Synthetic.html"
export PENMOOR_HOME="$work/home"
mkdir -p "$PENMOOR_HOME"

# Best of three (one run for the slow peers): wall seconds, CPU seconds (user + system) and peak memory (KB) of one command.
# On a busy machine the wall time waits for other programs; the CPU time does not.
measure() {
  local runs=${RUNS:-3} best_time="" best_cpu="" best_mem=""
  for ((run = 0; run < runs; ++run)); do
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || {
      cat "$work/stderr" >&2
      return 1
    }
    read -r t u s m <"$work/time"
    if [[ -z "$best_time" ]] || awk "BEGIN{exit !($t < $best_time)}"; then
      best_time=$t
      best_cpu=$(awk "BEGIN{printf \"%.2f\", $u + $s}")
      best_mem=$m
    fi
  done
  echo "$best_time $best_cpu $best_mem"
}

read -r page_time page_cpu page_mem < <(measure "$cli" book "$project" --epub none)
read -r ours_time ours_cpu ours_mem < <(measure "$cli" book "$project" --epub builtin)
words=$("$cli" wordcount "$project" | awk 'NR == 1')
printf 'Book: %s words, page %s bytes; load average %s\n' "$words" "$(stat -c %s "$page")" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-34s %9s %9s %10s\n' "" "wall s" "CPU s" "memory KB"
row() { printf '%-34s %9s %9s %10s\n' "$@"; }
row "penmoor-cli book --epub none" "$page_time" "$page_cpu" "$page_mem"
row "penmoor-cli book --epub builtin" "$ours_time" "$ours_cpu" "$ours_mem"

ratio() { awk "BEGIN{printf \"%.1f\", $1 / $2}"; }
verdict() { awk "BEGIN{print ($1) ? \"met\" : \"NOT met\"}"; }

echo "goal page alone < 0.5 s: wall $(verdict "$page_time < 0.5"), CPU $(verdict "$page_cpu < 0.5")"
if command -v pandoc >/dev/null; then
  read -r pandoc_time pandoc_cpu pandoc_mem < <(RUNS=1 measure pandoc -f html -t epub3 "$page" -o "$work/pandoc.epub")
  row "pandoc html -> epub3" "$pandoc_time" "$pandoc_cpu" "$pandoc_mem"
  echo "vs pandoc: $(ratio "$pandoc_time" "$ours_time") times faster by wall time, $(ratio "$pandoc_cpu" "$ours_cpu") by CPU time (goal 15: $(verdict "$pandoc_time >= 15 * $ours_time && $pandoc_cpu >= 15 * $ours_cpu")); $(ratio "$pandoc_mem" "$ours_mem") times less memory (goal 10: $(verdict "$pandoc_mem >= 10 * $ours_mem"))"
else
  echo "pandoc is not installed: no comparison"
fi
if command -v ebook-convert >/dev/null; then
  # One run: it takes minutes.
  read -r calibre_time calibre_cpu calibre_mem < <(RUNS=1 measure ebook-convert "$page" "$work/calibre.epub")
  row "ebook-convert" "$calibre_time" "$calibre_cpu" "$calibre_mem"
  echo "vs ebook-convert: $(ratio "$calibre_time" "$ours_time") times faster by wall time, $(ratio "$calibre_cpu" "$ours_cpu") by CPU time (goal 100: $(verdict "$calibre_time >= 100 * $ours_time && $calibre_cpu >= 100 * $ours_cpu"))"
else
  echo "calibre's ebook-convert is not installed: no comparison"
fi
