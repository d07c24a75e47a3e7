#!/usr/bin/env bash
# Readies the browser build: Debian's packages for it (scripts/web-packages.txt) and the source of
# Box2D from Debian's source package of the same release, unpacked into DIR (nothing else is
# downloaded; emscripten's own cache is Debian's, frozen, with no ports).
#   scripts/web-deps.sh DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$1
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
missing=()
while read -r pkg; do
  [ -z "$pkg" ] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < "$here/web-packages.txt"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}"
fi
if ! compgen -G "$dir/box2d-*/src" >/dev/null; then
  # A deb-src entry for the release this machine runs, beside its deb entries.
  . /etc/os-release
  list=/etc/apt/sources.list.d/sparkwell-src.sources
  if ! apt-get source --print-uris box2d >/dev/null 2>&1; then
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$VERSION_CODENAME" | $sudo tee "$list" >/dev/null
    $sudo apt-get update -qq
  fi
  mkdir -p "$dir"
  (cd "$dir" && apt-get source -qq box2d >/dev/null)
fi
