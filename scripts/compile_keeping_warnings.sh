#!/usr/bin/env bash
# The compiler launcher of the scripts' build: compiles as asked and keeps what the compiler said
# beside the object (<object>.warnings), so that the test command fails on the warnings of objects
# the program's build compiled, and both commands share one build without compiling it again.
out=""
prev=""
for arg in "$@"; do
  [ "$prev" = "-o" ] && out=$arg
  prev=$arg
done
messages=$(mktemp "${out:-/tmp/compile}.warnings.XXXXXX")
trap 'rm -f "$messages"' EXIT
"$@" 2>"$messages"
status=$?
cat "$messages" >&2
if [ -n "$out" ]; then
  if [ -s "$messages" ]; then mv "$messages" "$out.warnings"; else rm -f "$out.warnings"; fi
fi
exit $status
