#!/usr/bin/env bash
# Checks the Debian package as a user gets it: unpacked into a temporary root (dpkg -x, so the
# machine stays as it is), the installed varnel plays three bot levels headless and the installed
# varnel-tools validates the installed content, both from outside the source tree; then lintian
# (errors fail, warnings are printed), desktop-file-validate and appstreamcli validate.
# usage: package-check.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
cd "$root"
export HOME="$root/home"
mkdir -p "$HOME"
"$root/usr/bin/varnel" --version
"$root/usr/bin/varnel" --headless --autoplay 3 --fast --data-dir "$root/data" >/dev/null
"$root/usr/bin/varnel-tools" validate
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$root"/usr/share/metainfo/*.metainfo.xml || \
    appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
# lintian exits non-zero on an error; its warnings and notes are only printed.
lintian --fail-on error --no-tag-display-limit "$deb"
echo "package checks passed: $(basename "$deb")"
