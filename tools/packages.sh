#!/usr/bin/env bash
# The Debian packages a make target needs. Says nothing when each one is
# there; run as root where apt-get is, installs the missing ones and says
# so in one line; otherwise names them in one apt-get line and fails.
#   tools/packages.sh "make test" cmake g++ libgtest-dev libedit-dev strace
# A package is there when dpkg says it is installed; cmake and g++ also
# when the command is found (a CMake or a compiler installed otherwise).
# Without dpkg (no Debian) only those two are looked at: the build says
# itself what else it misses.
#   tools/packages.sh --facultatifs "make test" libsqlite3-dev sqlite3
# With --facultatifs, packages that the target can go without: installed
# in the same way, else named in one line, and the target goes on.
set -u
facultatifs=0
if [ "${1:-}" = --facultatifs ]; then
  facultatifs=1
  shift
fi
commande=$1
shift

installe() {
  if command -v dpkg-query >/dev/null 2>&1; then
    case "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" in
      *" installed") return 0 ;;
    esac
  fi
  case "$1" in
    cmake) command -v cmake >/dev/null 2>&1 ;;
    g++) command -v g++ >/dev/null 2>&1 || command -v c++ >/dev/null 2>&1 ;;
    *) ! command -v dpkg-query >/dev/null 2>&1 ;;
  esac
}

manque=()
for paquet in "$@"; do
  installe "$paquet" || manque+=("$paquet")
done
[ ${#manque[@]} -eq 0 ] && exit 0

if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "make: installing ${manque[*]} (apt-get)"
  export DEBIAN_FRONTEND=noninteractive
  # The package lists of a fresh machine may be empty or out of date: an
  # update, then a second try, only when the first one failed.
  if journal=$(apt-get install -y -qq "${manque[@]}" 2>&1) ||
     journal=$(apt-get update -qq 2>&1 && apt-get install -y -qq "${manque[@]}" 2>&1); then
    exit 0
  fi
  [ -n "$journal" ] && printf '%s\n' "$journal" | tail -n 15
fi

if [ ${#manque[@]} -eq 1 ]; then pronom=it; else pronom=them; fi
if [ "$facultatifs" = 1 ]; then
  echo "make: $commande goes on without ${manque[*]}: install $pronom" \
    "(Debian: apt-get install ${manque[*]}) for all of its parts"
  exit 0
fi
echo "make: $commande needs ${manque[*]}: install $pronom" \
  "(Debian: apt-get install ${manque[*]}) and run $commande again"
exit 1
