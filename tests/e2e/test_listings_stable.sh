#!/usr/bin/env bash
# Every GoogleTest executable lists the same tests, by the same names, each time it is asked, and no
# name or listed parameter shows raw bytes (which hold heap addresses that change from run to run).
set -euo pipefail
status=0
for test in "$@"; do
  first=$(ASAN_OPTIONS=detect_leaks=0 "$test" --gtest_list_tests)
  second=$(ASAN_OPTIONS=detect_leaks=0 "$test" --gtest_list_tests)
  if [ "$first" != "$second" ]; then
    echo "$(basename "$test"): two listings differ:"
    diff <(echo "$first") <(echo "$second") | head -5
    status=1
  fi
  if grep -q "byte object" <<< "$first"; then
    echo "$(basename "$test"): a parameter shows as raw bytes:"
    grep "byte object" <<< "$first" | head -3
    status=1
  fi
done
exit $status
