#!/usr/bin/env bash
# Sets up and builds everything, fails on any compiler warning (of objects built now or by the run
# command before), then runs every test (widget tests offscreen), the sanitizer run and each fuzz
# target for 30 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check_kept_warnings.sh build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/sanitize.sh
scripts/fuzz.sh
