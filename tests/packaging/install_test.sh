#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed programs from there.
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
for file in bin/sft bin/mdxhelp bin/mdx bin/mdx-build-db \
            share/man/man1/sft.1.gz share/man/man1/mdx.1.gz share/man/man1/mdxhelp.1.gz \
            share/man/man1/mdx-build-db.1.gz share/doc/medaldex/copyright \
            share/doc/medaldex/changelog.gz share/bash-completion/completions/mdx; do
  [ -e "$prefix/$file" ] || fail "$file not installed"
done

if [ -e "$build/share/medaldex/MEDALDEX.TXT" ]; then
  [ -e "$prefix/share/medaldex/MEDALDEX.TXT" ] || fail "database not installed"
  # The installed mdx finds the installed database by itself, from anywhere.
  out=$(cd / && env -u MDX_DATABASE "$prefix/bin/mdx" MARATHON 1972 | tr -d '\r')
  for medal in "SHORTER.*GOLD|GOLD.*SHORTER" "LISMONT.*SILVER|SILVER.*LISMONT" \
               "WOLDE.*BRONZE|BRONZE.*WOLDE"; do
    grep -Eq "$medal" <<<"$out" || fail "installed mdx MARATHON 1972 lacks $medal: $out"
  done
else
  echo "no database was built: the installed search is not tried"
fi
[ $failed = 0 ] && echo "installed into a prefix and searched from there"
exit $failed
