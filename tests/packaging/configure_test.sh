#!/usr/bin/env bash
# A configure that lacks a build dependency stops at once with one line naming the Debian
# package and the script that installs it; without GoogleTest, -DMEDALDEX_TESTS=OFF still
# configures the programs.
set -u
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
mkdir "$work/bin"
ln -s "$(command -v cmake)" "$work/bin/cmake"

# what | expected line | PATH | cmake arguments
check() {
  local what=$1 line=$2 path=$3
  shift 3
  local out status
  out=$(PATH=$path cmake -S "$source" -B "$work/build" -G Ninja "$@" 2>&1)
  status=$?
  rm -rf "$work/build"
  [ $status != 0 ] || fail "$what: the configure went on"
  [ "$(grep -c 'install-deps' <<<"$out")" = 1 ] || fail "$what: not one line naming the script: $out"
  grep -qx "  $line" <<<"$out" || fail "$what: no line \"$line\": $out"
  grep -q 'Could NOT find' <<<"$out" && fail "$what: CMake's own report follows: $out"
}
check "no GoogleTest" "GoogleTest missing: install libgtest-dev, or run bash .ci/install-deps" \
  "$PATH" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
check "no Ninja" "Ninja missing: install ninja-build, or run bash .ci/install-deps" "$work/bin"

if ! out=$(cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DMEDALDEX_TESTS=OFF 2>&1); then
  fail "without GoogleTest and without the tests, the configure failed: $out"
fi
[ $failed = 0 ] && echo "a missing dependency stops the configure with one line"
exit $failed
