#!/usr/bin/env bash
# make run and make test on a machine that lacks something. The packages
# step (tools/packages.sh) runs against a fake dpkg-query, apt-get and id;
# make run runs in a scratch copy of the tree with the real configure and a
# fake build, which prints what CMake's build prints and makes a program
# that says where it runs. Prints each failure; fails if there is one.
set -u
racine=$(cd "${1:-$(dirname "$0")/..}" && pwd)
vrai_cmake=$(command -v cmake)
brouillon=$(mktemp -d "${TMPDIR:-/tmp}/setup.XXXXXX")
trap 'rm -rf "$brouillon"' EXIT
# make as run from a shell, not as a sub-make of the build of the tests.
unset MAKEFLAGS MFLAGS MAKELEVEL
fautes=0
faute() { echo "FAIL: $*"; fautes=$((fautes + 1)); }

# The fakes: dpkg-query knows the packages listed in $FAUX/installes, id -u
# says $FAUX_UID, apt-get logs its arguments and ends with $FAUX_APT.
export FAUX="$brouillon/etat"
mkdir -p "$FAUX" "$brouillon/faux" "$brouillon/sans-apt" "$brouillon/sans-dpkg" "$brouillon/outils"
cat >"$brouillon/faux/dpkg-query" <<'FIN'
#!/bin/sh
for paquet; do :; done
while read -r connu; do
  [ "$connu" = "$paquet" ] && { echo "install ok installed"; exit 0; }
done <"$FAUX/installes"
echo "dpkg-query: no packages found matching $paquet" >&2
exit 1
FIN
printf '#!/bin/sh\necho "$FAUX_UID"\n' >"$brouillon/faux/id"
printf '#!/bin/sh\necho "$*" >>"$FAUX/apt.log"\nexit "${FAUX_APT:-0}"\n' >"$brouillon/faux/apt-get"
chmod +x "$brouillon/faux/"*
# A PATH without apt-get, and one without dpkg but with cmake and g++.
ln -s "$brouillon/faux/dpkg-query" "$brouillon/faux/id" "$(command -v tail)" "$brouillon/sans-apt/"
ln -s "$brouillon/faux/id" "$vrai_cmake" "$(command -v g++ || command -v c++)" "$brouillon/sans-dpkg/"

# name | PATH | uid | apt-get's status | what dpkg knows | status | output
# (lines split by " ; ") | apt-get's arguments (one call a " ; ")
tout="cmake g++ libgtest-dev libedit-dev strace"
nomme="make: make test needs libgtest-dev strace: install them (Debian: apt-get install libgtest-dev strace) and run make test again"
while IFS='|' read -r nom chemin uid apt connus statut attendu appels; do
  [ -z "$nom" ] && continue
  case "$chemin" in
    faux) PATH_CAS="$brouillon/faux:$PATH" ;;
    *) PATH_CAS="$brouillon/$chemin" ;;
  esac
  printf '%s\n' $connus >"$FAUX/installes"
  rm -f "$FAUX/apt.log"
  sortie=$(PATH="$PATH_CAS" FAUX_UID=$uid FAUX_APT=$apt \
    "$BASH" "$racine/tools/packages.sh" "make test" $tout 2>&1)
  s=$?
  [ "$s" = "$statut" ] || faute "packages, $nom: status $s, not $statut"
  [ "$sortie" = "${attendu// ; /$'\n'}" ] || faute "packages, $nom: printed [$sortie]"
  vus=$(cat "$FAUX/apt.log" 2>/dev/null)
  [ "$vus" = "${appels// ; /$'\n'}" ] || faute "packages, $nom: apt-get called with [$vus]"
done <<FIN
all there|faux|0|0|$tout|0||
cmake not from dpkg|faux|1000|0|g++ libgtest-dev libedit-dev strace|0||
root|faux|0|0|cmake g++ libedit-dev|0|make: installing libgtest-dev strace (apt-get)|install -y -qq libgtest-dev strace
not root|faux|1000|0|cmake g++ libedit-dev|1|$nomme|
one missing|faux|1000|0|cmake g++ libedit-dev strace|1|make: make test needs libgtest-dev: install it (Debian: apt-get install libgtest-dev) and run make test again|
no apt-get|sans-apt|0|0|cmake g++ libedit-dev|1|$nomme|
apt-get fails|faux|0|100|cmake g++ libedit-dev|1|make: installing libgtest-dev strace (apt-get) ; $nomme|install -y -qq libgtest-dev strace ; update -qq
no dpkg|sans-dpkg|1000|0||0||
FIN

# The scratch copy, and the fake build: it logs its arguments, fails with a
# compiler error while $FAUX/erreur exists, else makes the program.
copie="$brouillon/copie"
mkdir "$copie"
cp -r "$racine"/{CMakeLists.txt,Makefile,LICENSE,README.md,cmake,src,tests,man,bench,fuzz,tools} "$copie/"
cat >"$brouillon/outils/cmake" <<FIN
#!/bin/sh
[ "\$1" = --build ] || exec "$vrai_cmake" "\$@"
echo "\$*" >>"\$FAUX/build.log"
if [ -f "\$FAUX/erreur" ]; then
  echo "[ 40%] Building CXX object src/console/CMakeFiles/billetterie_console.dir/console.cc.o"
  echo "src/console/console.cc:3:9: error: expected primary-expression before ';' token" >&2
  echo "gmake[2]: *** [src/console/CMakeFiles/billetterie_console.dir/build.make:76] Error 1" >&2
  exit 2
fi
echo "gmake[1]: Entering directory '\$2'"
echo "Consolidate compiler generated dependencies of target billetterie_console"
echo "Scanning dependencies of target billetterie"
echo "[ 50%] Building CXX object src/shell/CMakeFiles/billetterie.dir/main.cc.o"
echo "src/shell/main.cc:1:5: warning: unused variable 'b' [-Wunused-variable]" >&2
echo "[100%] Built target billetterie"
echo "gmake[1]: Leaving directory '\$2'"
printf '#!/bin/sh\n[ -d Informatique/Kelvora ] && echo "the program, data directory there"\n' >"\$2/billetterie"
chmod +x "\$2/billetterie"
FIN
chmod +x "$brouillon/outils/cmake"
export PATH="$brouillon/outils:$brouillon/faux:$PATH"

# libedit out of reach of the configure until the fake one is put there.
sysroot="$brouillon/sysroot"
mkdir "$sysroot"
flags="-DCMAKE_FIND_ROOT_PATH=$sysroot -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY"
make_run() { (cd "$copie" && make run CMAKE_FLAGS="$flags" </dev/null 2>&1); }
note="make: line editing off: install libedit-dev (Debian: apt-get install libedit-dev) and run make run again"
bruit='^\[ *[0-9]+%\]|^-- |Scanning dependencies|Consolidate compiler|(Entering|Leaving) directory'

sortie=$(make_run) || faute "make run: failed: $sortie"
grep -Eq -- '--target billetterie billetterie-donnees( |$)' "$FAUX/build.log" ||
  faute "make run: built more than the two programs: $(cat "$FAUX/build.log")"
grep -E "$bruit" <<<"$sortie" && faute "make run: the lines above are build noise"
grep -q "warning: unused variable" <<<"$sortie" || faute "make run: the compiler's warning is not shown"
suite=$(grep -E "line editing|the program" <<<"$sortie")
[ "$suite" = "$note"$'\n'"the program, data directory there"$'\n'"$note" ] ||
  faute "make run without libedit: [$suite], not the line before and after the program"

mkdir -p "$sysroot/usr/include" "$sysroot/usr/lib"
touch "$sysroot/usr/include/histedit.h" "$sysroot/usr/lib/libedit.so"
sortie=$(make_run) || faute "make run with libedit: failed: $sortie"
grep -q "line editing" <<<"$sortie" && faute "make run with libedit: still says line editing is off"
grep -qx "LIBEDIT_LIBRARY:FILEPATH=$sysroot/usr/lib/libedit.so" "$copie/build/CMakeCache.txt" ||
  faute "make run: libedit installed since the last build is not picked up"

touch "$FAUX/erreur"
sortie=$(make_run) && faute "make run: a compile error does not fail it"
grep -q "error: expected primary-expression" <<<"$sortie" || faute "make run: the compile error is not shown"
grep -q "the program" <<<"$sortie" && faute "make run: the program started after a failed build"
rm "$FAUX/erreur"

# make test as a user without libgtest-dev: one line, nothing built.
printf '%s\n' cmake g++ libedit-dev strace >"$FAUX/installes"
sortie=$(cd "$copie" && FAUX_UID=1000 make test BUILD="$brouillon/t" 2>&1) &&
  faute "make test without libgtest-dev: did not stop"
grep -qF "install it (Debian: apt-get install libgtest-dev)" <<<"$sortie" ||
  faute "make test without libgtest-dev: [$sortie]"
[ -e "$brouillon/t" ] && faute "make test without libgtest-dev: it configured or built before stopping"

if [ "$fautes" -gt 0 ]; then
  echo "$fautes failure(s)"
  exit 1
fi
echo "setup: the packages step, make run and make test behave"
