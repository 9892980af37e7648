#!/usr/bin/env bash
# Every manual page renders without a single warning.
set -u
dir=$1
failed=0
for page in sft mdx mdxhelp mdx-build-db; do
  warnings=$(groff -man -ww -z "$dir/$page.1" 2>&1)
  if [ -n "$warnings" ]; then
    echo "FAIL: $page.1 warns: $warnings"
    failed=1
  fi
  # Every option letter of the finder is described.
  if [ "$page" = sft ]; then
    for option in a b c d f h l t u w; do
      grep -q "^\.B \\\\-$option\$" "$dir/sft.1" || { echo "FAIL: sft.1 lacks -$option"; failed=1; }
    done
  fi
  # At 80 columns no example command is broken across lines: a quoted key word that a line
  # opens after "mdx " is closed on that line.
  broken=$(groff -man -Tascii -rLL=78n -P-cbou "$dir/$page.1" 2>/dev/null | grep -E "mdx '[^']*\$")
  if [ -n "$broken" ]; then
    echo "FAIL: $page.1 breaks an example at 80 columns: $broken"
    failed=1
  fi
done
[ $failed = 0 ] && echo "manual pages render cleanly"
exit $failed
