#!/usr/bin/env bash
# Fails when a C++ file of the project does not match .clang-format; with --fix, formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run -Werror)
if [ "${1:-}" = "--fix" ]; then mode=(-i); fi
git ls-files -z '*.cpp' '*.h' | xargs -0 -n 50 -P 4 clang-format "${mode[@]}"
