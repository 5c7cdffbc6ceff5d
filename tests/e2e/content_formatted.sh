#!/usr/bin/env bash
# The game's content is in the canonical form of scripts/format_content, and its check refuses a copy
# that is not: a file written another way, one number to a line, is named; formatting it puts it right,
# and formatting again changes nothing. A file that is not JSON, or gives a key twice, is refused.
set -euo pipefail
root=$1
format="$root/scripts/format_content"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$format" --check "$root/content"

cp -r "$root/content" "$work/content"
level="$work/content/levels/story_one/level2.json"
python3 -c 'import json, sys; p = sys.argv[1]; json.dump(json.load(open(p)), open(p, "w"), indent=4)' "$level"
if "$format" --check "$work/content" 2> "$work/errors.txt"; then
  echo "the check passed a misformatted copy" >&2; exit 1
fi
grep -qF "$level: not in the canonical form" "$work/errors.txt" || { cat "$work/errors.txt" >&2; exit 1; }
[ "$(wc -l < "$work/errors.txt")" = 1 ] || { echo "only the changed file is named:" >&2; cat "$work/errors.txt" >&2; exit 1; }

"$format" "$work/content"
cmp -s "$level" "$root/content/levels/story_one/level2.json" || { echo "formatting did not give the file back" >&2; exit 1; }
cp "$level" "$work/once.json"
"$format" "$level"
cmp -s "$level" "$work/once.json" || { echo "formatting twice changed the file" >&2; exit 1; }

refused() {
  local text=$1 expected=$2
  printf '%s' "$text" > "$work/bad.json"
  if "$format" --check "$work/bad.json" 2> "$work/errors.txt"; then echo "accepted $text" >&2; exit 1; fi
  grep -qF "$expected" "$work/errors.txt" || { cat "$work/errors.txt" >&2; exit 1; }
  [ "$(cat "$work/bad.json")" = "$text" ] || { echo "a refused file was changed" >&2; exit 1; }
}
refused '{"a": 1, "a": 2}' 'bad.json: the key "a" is given twice in one object'
refused '{"a": [1, 2' 'bad.json: line 1:'
refused '{"a": NaN}' 'bad.json: NaN is not a JSON number'
refused '{"a": 1e400}' 'bad.json: the number 1e400 is past a double'
