#!/usr/bin/env bash
# The game alone, on a machine without GoogleTest and Google Benchmark: it
# builds, plays and installs in a home folder, and asking for the tests stops the configure with the
# package to install.
#   tests/bare_build_check.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
bare=${1:-build/bare}
rm -rf "$bare"
hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
cmake --preset default -B "$bare" "${hidden[@]}" >/dev/null
cmake --build "$bare" --target match3
printf 'n\n' | "$bare/match3" | grep -a -q 'Thanks for playing'

# Installed in a home folder, as the README says: the menu's entry names the
# game where it went, and its command starts it.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cmake --install "$bare" --prefix "$home/.local" >/dev/null
entry="$home/.local/share/applications/match3.desktop"
grep -q -x "TryExec=$home/.local/bin/match3" "$entry" || { echo "$entry:"; cat "$entry"; exit 1; }
command=$(sed -n 's/^Exec=//p' "$entry" | sed 's/%%/%/g')
# (The window's last `read` finds the end of this input: its status is not
# the game's.)
window=$(printf 'n\n' | { eval "$command" || true; } | tr -d '\n' | LC_ALL=C tr -c '[:print:]' '?')
[[ $window == *'Thanks for playing'*'Press Enter'* ]] ||
  { echo "the menu's command did not start the game: $command"; exit 1; }
if cmake --preset default -B "$bare" "${hidden[@]}" -DMATCH3_BUILD_TESTS=ON >"$bare/tests.log" 2>&1 ||
   ! grep -q 'libgtest-dev' "$bare/tests.log"; then
  echo "asking for the tests without GoogleTest must fail and name the package"
  cat "$bare/tests.log"
  exit 1
fi
echo "the game builds, plays and installs in a home folder without them; the tests ask for libgtest-dev"
