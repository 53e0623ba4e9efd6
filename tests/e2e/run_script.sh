#!/usr/bin/env bash
# Runs one driver script headless in a fresh data dir and checks the exit status
# named by its "# exit: N" line (0 when absent). Extra flags: a "# flags: ..." line.
# A "# stderr: TEXT" line must appear in the error output (the failure message).
set -uo pipefail
exe=$(realpath "$1"); script=$(realpath "$2")
# Paths in "# flags:" are relative to the repository root.
cd "$(dirname "$script")/../.."
want=$(sed -n 's/^# exit: *\([0-9]\+\).*/\1/p' "$script" | head -1); want=${want:-0}
flags=$(sed -n 's/^# flags: *//p' "$script" | head -1)
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
# shellcheck disable=SC2086
"$exe" --headless --seed 1 --data-dir "$dir" $flags --script "$script" >"$dir/out.jsonl" 2>"$dir/err.txt"
got=$?
if [[ "$got" != "$want" ]]; then
  echo "exit status $got, expected $want"; echo "--- stdout"; tail -n 40 "$dir/out.jsonl"; echo "--- stderr"; tail -n 40 "$dir/err.txt"
  exit 1
fi
message=$(sed -n 's/^# stderr: *//p' "$script" | head -1)
if [[ -n "$message" ]] && ! grep -qF -- "$message" "$dir/err.txt"; then
  echo "stderr lacks: $message"; echo "--- stderr"; tail -n 40 "$dir/err.txt"
  exit 1
fi
tail -n 5 "$dir/out.jsonl"
