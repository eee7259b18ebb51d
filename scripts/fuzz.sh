#!/usr/bin/env bash
# Builds the readers' fuzz targets with clang (libFuzzer, ASan, UBSan) and runs
# each for a time, seeded from the generated application folder and the
# content sources. A crash, hang, leak or out-of-memory fails the run and
# leaves its reproducer in the target's corpus folder (crash-*, oom-*, ...).
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [APP_DIR] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
app=${2:-build/app}
shift $(( $# > 2 ? 2 : $# ))
build=$(realpath -m "${FUZZ_BUILD:-build-fuzz}")
clangxx=${CLANGXX:-$(command -v clang++-14 || command -v clang++ || true)}
clangc=${CLANGC:-$(command -v clang-14 || command -v clang || true)}
if [[ -z "$clangxx" ]]; then
  echo "fuzz: no clang++ found" >&2
  exit 1
fi
if [[ ! -d "$app/levels" ]]; then
  echo "fuzz: $app holds no generated application folder to seed from (build the game first)" >&2
  exit 1
fi

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER="$clangxx" -DCMAKE_C_COMPILER="$clangc" -DMORAVELS_FUZZ=ON \
  -DMORAVELS_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE="${FUZZ_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target moravels_fuzz

# Seeds of each target: real files first, then the kept reproducers.
seeds() {
  case "$1" in
    level_description) ls "$app"/levels/*_info.xml tests/fixtures/levels/*.xml ;;
    atlas_description) ls "$app"/interface/*.xml "$app"/entities/*.xml "$app"/cinematics/*.xml ;;
    art_library) ls "$app"/levels/LevelsAssets/*/art.json ;;
    scene_table) ls "$app"/cinematics/scenes/*.json ;;
    frame_table) ls content/entities/frames.json ;;
    texts) ls content/text/textos.xml ;;
    record) ls tests/fixtures/records/*.json ;;
    level_source) ls content/levels/*.level ;;
    mp3_frames) ls "$app"/sounds/FX/*.mp3 ;;
  esac
}

targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(level_description record atlas_description art_library scene_table frame_table texts level_source mp3_frames)
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1
failed=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  seeds "$target" | while read -r f; do cp "$f" "$corpus/seed-$(basename "$f")"; done
  regressions="tests/fuzz/regressions/$target"
  if [[ -d "$regressions" ]] && ls "$regressions"/* >/dev/null 2>&1; then
    # Every kept reproducer must now pass.
    "$build/tests/fuzz/fuzz_$target" "$regressions"/* >"$build/fuzz_$target.regressions.log" 2>&1 || {
      echo "fuzz: $target: a kept reproducer fails again (see $build/fuzz_$target.regressions.log)" >&2
      failed=1
    }
  fi
  echo "fuzz: $target for ${seconds}s"
  # Reproducers land in the corpus folder, the working directory.
  if ! (cd "$corpus" && "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
          -max_len=262144 -print_final_stats=1 . >"$build/fuzz_$target.log" 2>&1); then
    echo "fuzz: $target found a fault (see $build/fuzz_$target.log and $corpus)" >&2
    failed=1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/fuzz_$target.log" | sed "s/^/  /"
done
exit $failed
