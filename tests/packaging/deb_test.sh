#!/usr/bin/env bash
# Builds the Debian package, checks its dependencies and contents, runs the search from the
# unpacked package, and, where they are installed, holds it to lintian and hardening-check.
# The second argument says how the programs were built: "hardened", or "sanitized" (the
# sanitizers take the place of the hardening flags, so hardening-check is not asked).
set -u
build=$1
kind=${2:-hardened}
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
# The completion it carries loads with bash-completion.
suggests=$(dpkg-deb -f "$deb" Suggests)
[ "$suggests" = bash-completion ] || fail "bash-completion not suggested: '$suggests'"
contents=$(dpkg-deb -c "$deb")
for file in usr/bin/sft usr/bin/mdxhelp usr/bin/mdx usr/bin/mdx-build-db \
            usr/share/man/man1/sft.1.gz usr/share/man/man1/mdx.1.gz \
            usr/share/man/man1/mdxhelp.1.gz usr/share/man/man1/mdx-build-db.1.gz \
            usr/share/doc/medaldex/copyright usr/share/doc/medaldex/changelog.gz \
            usr/share/bash-completion/completions/mdx; do
  grep -q "\./$file\$" <<<"$contents" || fail "$file not in the package"
done
dpkg-deb -x "$deb" "$work/root"
# gzip -9n: no file name and no time stamp in the header, so that builds repeat exactly.
for gz in "$work"/root/usr/share/man/man1/*.gz "$work"/root/usr/share/doc/medaldex/*.gz; do
  header=$(od -An -tx1 -j3 -N5 "$gz" | tr -d ' \n')
  [ "$header" = 0000000000 ] || fail "${gz#"$work"/root/} holds a name or a time stamp: $header"
done
if [ -e "$build/share/medaldex/MEDALDEX.TXT" ]; then
  out=$(cd / && env -u MDX_DATABASE "$work/root/usr/bin/mdx" MARATHON 1972 | tr -d '\r')
  grep -q 'SHORTER' <<<"$out" || fail "the packaged mdx MARATHON 1972 gave: $out"
  # The package describes itself by the Games its database holds.
  games=$(env -u MDX_DATABASE "$work/root/usr/bin/mdx" --version | sed -n 's/.*the Games //p')
  summary=$(dpkg-deb -f "$deb" Description | head -1)
  [ "$summary" = "Olympic results $games by key words, from a terminal" ] ||
    fail "the package describes itself as '$summary', its database holds the Games '$games'"
  grep -q "Olympic Games $games by" <(dpkg-deb -f "$deb" Description) ||
    fail "the package description names other Games than $games"
fi

if command -v lintian >/dev/null; then
  if ! lintian --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then
    fail "lintian: $(grep -v 'running with root privileges' "$work/lintian.log")"
  fi
else
  echo "lintian is not installed (bash .ci/install-deps installs it): not run"
fi
if [ "$kind" != hardened ]; then
  echo "a sanitizer build: hardening-check not run"
elif command -v hardening-check >/dev/null; then
  # Control-flow protection is not asked for: the linker can mark a program only when every
  # object in it is marked, and Debian 12's C start files (crt1.o, crti.o) are not.
  if ! hardening-check --nocfprotection "$work"/root/usr/bin/* >"$work/hardening.log" 2>&1; then
    fail "hardening-check: $(cat "$work/hardening.log")"
  fi
else
  echo "hardening-check is not installed (bash .ci/install-deps installs it): not run"
fi
[ $failed = 0 ] && echo "the Debian package holds every file, searches and passes its checks"
exit $failed
