#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with CPack into a temporary folder, reads its
# control data and its files with dpkg-deb, and has Debian's own checkers judge
# it: lintian (no error, no warning, and each info tag named in the README) and
# hardening-check on the program.
#
#   package_test.sh BUILD_DIR VERSION APP_ID ICON_SIDE...
build="$1" version="$2" app_id="$3"
shift 3
sizes=("$@")
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/checks.sh"

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack -G DEB failed"
  finish
fi
deb="$work/out/tallimer_${version}-1_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { fail "no $deb"; ls "$work/out" >&2; finish; }
dpkg-deb -I "$deb"

# Control data: the name, the version, the section, the summary of the metainfo
# as the description, and the libraries and programs it needs.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tallimer ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version-1" ] || fail "Version: $(field Version)"
[ -n "$(field Section)" ] || fail "no Section"
dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/metainfo/$app_id.metainfo.xml" >"$work/metainfo.xml" ||
  fail "no metainfo to read the summary from"
summary="$(sed -n 's|.*<summary>\(.*\)</summary>.*|\1|p' "$work/metainfo.xml")"
[ -n "$summary" ] && [ "$(field Description | head -n 1)" = "$summary" ] ||
  fail "the description does not start with the metainfo's summary '$summary'"
depends="$(field Depends)"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libcurl4 libasound2 libexpat1 libglib2.0-0 \
  fonts-liberation xdg-utils ca-certificates; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends does not name $package: $depends"
done
twice="$(sed 's/, /\n/g' <<<"$depends" | sed 's/ .*//' | sort | uniq -d)"
[ -z "$twice" ] || fail "Depends names $twice more than once: $depends"
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends: '$(field Recommends)', not qt6-wayland"

# The files.
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files.txt"
cat "$work/files.txt"
expected=(
  ./usr/bin/tallimer
  "./usr/share/applications/$app_id.desktop"
  "./usr/share/metainfo/$app_id.metainfo.xml"
  "./usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  ./usr/share/man/man1/tallimer.1.gz
  ./usr/share/doc/tallimer/copyright
  ./usr/share/doc/tallimer/changelog.Debian.gz
)
for side in "${sizes[@]}"; do
  expected+=("./usr/share/icons/hicolor/${side}x${side}/apps/$app_id.png")
done
for file in "${expected[@]}"; do
  grep -qxF "$file" "$work/files.txt" || fail "the package lacks $file"
done
# The licence's text is Debian's own copy, which copyright names.
! grep -qxF ./usr/share/doc/tallimer/LICENSE "$work/files.txt" || fail "the package has a copy of the GPL"

# The packaged program runs.
dpkg-deb -x "$deb" "$work/unpacked"
program="$work/unpacked/usr/bin/tallimer"
version_line="$(run_without_display "$program" --version)"
[ "$version_line" = "tallimer $version" ] || fail "the packaged program says '$version_line'"
changelog_line="$(gzip -dc "$work/unpacked/usr/share/doc/tallimer/changelog.Debian.gz" | head -n 1)"
[[ "$changelog_line" == "tallimer ($version-1) "* ]] || fail "the changelog begins with '$changelog_line'"

# lintian: no error and no warning; the info tags that remain are each named in
# the README with why they stay.
echo "== lintian"
lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.txt" 2>"$work/lintian.log"
status=$?
cat "$work/lintian.txt"
if [ "$status" -ne 0 ] || grep -qE '^[EW]: ' "$work/lintian.txt"; then
  cat "$work/lintian.log" >&2
  fail "lintian found errors or warnings (exit status $status)"
fi
for tag in $(sed -n 's/^I: [^ ]*: \([^ ]*\).*/\1/p' "$work/lintian.txt" | sort -u); do
  grep -qF "\`$tag\`" "$here/../../README.md" || fail "lintian's info tag $tag is not named in the README"
done

# hardening-check: each feature Debian builds with is there. Control-flow
# protection is not asked for: Debian 12's C library start files carry no mark
# of it, so no program linked with them has one.
echo "== hardening-check"
hardening-check --nocfprotection "$program" || fail "hardening-check finds a feature missing"
finish
