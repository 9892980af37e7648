#!/usr/bin/env bash
# Builds the Debian package, checks its dependencies and contents, and runs the search from
# the unpacked package.
set -u
build=$1
if ! command -v dpkg-deb >/dev/null; then
  echo "SKIP: dpkg-deb is not installed"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb=$(ls "$work"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libncursesw6' <<<"$depends" || fail "no ncursesw dependency: $depends"
contents=$(dpkg-deb -c "$deb")
for file in usr/bin/sft usr/bin/mdxhelp usr/bin/mdx usr/bin/mdx-build-db usr/share/man/man1/sft.1 \
            usr/share/bash-completion/completions/mdx; do
  grep -q "\./$file\$" <<<"$contents" || fail "$file not in the package"
done
if [ -e "$build/share/medaldex/MEDALDEX.TXT" ]; then
  dpkg-deb -x "$deb" "$work/root"
  out=$(cd / && env -u MDX_DATABASE "$work/root/usr/bin/mdx" MARATHON 1972 | tr -d '\r')
  grep -q 'SHORTER' <<<"$out" || fail "the packaged mdx MARATHON 1972 gave: $out"
fi
[ $failed = 0 ] && echo "the Debian package holds every file and searches"
exit $failed
