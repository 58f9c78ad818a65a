#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary DESTDIR, as a packager does, once for each
# prefix, and checks the installed tree with the desktop's own validators.
#
#   install_test.sh BUILD_DIR VERSION APP_ID ICON_SIDE...
build="$1" version="$2" app_id="$3"
shift 3
sizes=("$@")
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

for prefix in /usr /opt/tallimer; do
  echo "== cmake --install with DESTDIR and the prefix $prefix"
  root="$work/root${prefix//\//-}"
  if ! DESTDIR="$root" cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    fail "cmake --install failed for $prefix"
    continue
  fi
  (cd "$root" && find . -type f | sort)
  outside="$(cd "$root" && find . -type f ! -path ".$prefix/*")"
  [ -z "$outside" ] || fail "installed outside $prefix: $outside"
  usr="$root$prefix"

  # The program answers --version and --help without a display.
  program="$usr/bin/tallimer"
  [ -x "$program" ] || fail "no program at $program"
  version_line="$(run_without_display "$program" --version)" || fail "--version failed"
  [ "$version_line" = "tallimer $version" ] || fail "--version printed '$version_line'"
  help="$(run_without_display "$program" --help)" || fail "--help failed"
  for option in --directory --user-data --version; do
    grep -q -- "$option" <<<"$help" || fail "--help does not name $option"
  done

  # The desktop entry: valid, and a menu start works in the per-user data folder.
  desktop="$usr/share/applications/$app_id.desktop"
  expect_file "$desktop"
  if ! desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || [ -s "$work/desktop.log" ]; then
    cat "$work/desktop.log" >&2
    fail "desktop-file-validate rejects $desktop"
  fi
  for line in "Exec=tallimer --user-data" "Icon=$app_id" "Categories=Office;Finance;"; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry lacks '$line'"
  done

  # The metainfo, alone and with the tree around it.
  metainfo="$usr/share/metainfo/$app_id.metainfo.xml"
  expect_file "$metainfo"
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate rejects $metainfo"
  appstreamcli validate-tree --no-net "$usr" || fail "appstreamcli validate-tree rejects $usr"
  grep -qF "<release version=\"$version\"" "$metainfo" || fail "no release $version in the metainfo"

  # Every icon at its size, and the scalable one.
  icons="$usr/share/icons/hicolor"
  for side in "${sizes[@]}"; do
    png="$icons/${side}x${side}/apps/$app_id.png"
    shape="$(identify -format '%m %wx%h' "$png" 2>&1)"
    [ "$shape" = "PNG ${side}x${side}" ] || fail "$png: '$shape', not a PNG of ${side}x${side}"
  done
  grep -q "<svg" "$icons/scalable/apps/$app_id.svg" || fail "no scalable icon"

  # The manual renders without a warning.
  manual="$usr/share/man/man1/tallimer.1.gz"
  expect_file "$manual"
  if ! MANWIDTH=80 man --warnings -l "$manual" >"$work/man.txt" 2>"$work/man.log" ||
     [ -s "$work/man.log" ]; then
    cat "$work/man.log" >&2
    fail "man -l warns about $manual"
  fi
  for heading in NAME SYNOPSIS OPTIONS FILES "BUILD SETTINGS" "EXIT STATUS"; do
    grep -qx "$heading" "$work/man.txt" || fail "the manual has no $heading"
  done

  # The licence; what only the Debian package has is left out.
  grep -q "GNU GENERAL PUBLIC LICENSE" "$usr/share/doc/tallimer/LICENSE" || fail "no licence"
  expect_file "$usr/share/doc/tallimer/copyright"
  for file in share/doc/tallimer/changelog.Debian.gz share/lintian/overrides/tallimer; do
    [ ! -e "$usr/$file" ] || fail "an install from the source has $file"
  done
done
finish
