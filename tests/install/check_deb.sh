#!/bin/sh
# Builds the Debian package from the build tree into a temporary folder and
# checks its control data, its contents, the manual page, the menu entry, the
# versions it names, and what Debian's package checker lintian says of it.
#   check_deb.sh BUILD_DIR APP_ID SOURCE_DIR
set -eu
build=$1
app_id=$2
source=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/trepix_*.deb)
fail() { echo "FAIL: $*" >&2; exit 1; }

# Whether a field of the package's control data names a package, by its
# whole name (libqt6gui6 is not libqt6gui6-gles).
names() { dpkg-deb -f "$deb" "$1" | tr ',|' '\n\n' | sed 's/^ *\([^ ]*\).*/\1/' | grep -qx "$2"; }
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
for needed in fonts-dejavu-core libqt6widgets6 libqt6gui6 libc6; do
    names Depends "$needed" || fail "the package does not depend on $needed"
done
# On Debian 12 qt6-qpa-plugins holds only the VNC platform; X11 comes with libqt6gui6.
! names Depends qt6-qpa-plugins || fail "the package depends on qt6-qpa-plugins"
for wanted in qt6-wayland qt6-translations-l10n; do
    names Recommends "$wanted" || fail "the package does not recommend $wanted"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package's section is not games"

# A game's program lives in /usr/games; the developer tool stays out.
contents=$(dpkg-deb -c "$deb")
for path in ./usr/games/trepix ./usr/share/applications/$app_id.desktop \
            ./usr/share/metainfo/$app_id.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/$app_id.svg \
            ./usr/share/icons/hicolor/48x48/apps/$app_id.png \
            ./usr/share/man/man6/trepix.6.gz ./usr/lib/trepix/modules/trepix-print.so \
            ./usr/lib/trepix/modules/trepix-picture.so \
            ./usr/share/doc/trepix/copyright ./usr/share/doc/trepix/changelog.gz; do
    echo "$contents" | grep -q " $path\$" || fail "the package lacks $path"
done
! echo "$contents" | grep -q ' \./usr/bin/' || fail "the package installs into /usr/bin"
! echo "$contents" | grep -q 'trepix-puzzles' || fail "the package holds the developer tool"
! echo "$contents" | grep -q 'trepix-digit-samples' || fail "the package holds the digit samples' tool"

dpkg-deb -x "$deb" "$out/root"
root="$out/root"
[ -x "$root/usr/games/trepix" ] || fail "/usr/games/trepix is not executable"

# The menu entry starts the program where the package puts it, and names the
# window's class.
desktop="$root/usr/share/applications/$app_id.desktop"
grep -qx 'Exec=/usr/games/trepix' "$desktop" \
    || fail "the menu entry has $(grep '^Exec=' "$desktop"), not Exec=/usr/games/trepix"
grep -qx 'StartupWMClass=Trepix' "$desktop" || fail "the menu entry lacks StartupWMClass=Trepix"
# The metadata launches that entry and names the program, which /usr/games
# (on every user's PATH) holds.
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "the metadata does not launch $app_id.desktop"
binaries=$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo")
for binary in $binaries; do
    [ -x "$root/usr/games/$binary" ] || fail "the metadata provides $binary, which /usr/games lacks"
done

# The synopsis is the metadata's summary; the long description below it is
# packaging/description word for word, each line indented by one space and
# an empty line written as " .".
description=$(dpkg-deb -f "$deb" Description)
summary=$(sed -n 's:^ *<summary>\(.*\)</summary>$:\1:p' "$metainfo")
[ "$(echo "$description" | head -n 1)" = "$summary" ] \
    || fail "the package's synopsis is not the metadata's summary \"$summary\""
echo "$description" | sed -e 1d -e 's/^ //' -e 's/^\.$//' >"$out/description"
[ -s "$out/description" ] || fail "the package has no long description"
diff -u "$source/packaging/description" "$out/description" \
    || fail "the package's long description is not packaging/description"

# One version everywhere: the package, the latest changelog entry, the
# metadata's latest release and the manual page.
version=$(dpkg-deb -f "$deb" Version)
changelog_version=$(gzip -dc "$root/usr/share/doc/trepix/changelog.gz" \
    | sed -n '1s/^trepix (\([^)]*\)) .*/\1/p')
[ "$changelog_version" = "$version" ] \
    || fail "the changelog's latest entry is \"$changelog_version\", the package $version"
release_version=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)
[ "$release_version" = "$version" ] \
    || fail "the metadata's latest release is \"$release_version\", the package $version"
# ... and that release's day is the day of the changelog's latest entry.
release_date=$(sed -n 's:.*<release version="[^"]*" date="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)
changelog_date=$(gzip -dc "$root/usr/share/doc/trepix/changelog.gz" \
    | sed -n 's/^ -- .*>  \(.*\)$/\1/p' | head -n 1)
[ -n "$changelog_date" ] && [ "$(date -u -d "$changelog_date" +%F)" = "$release_date" ] \
    || fail "the changelog's latest entry is of \"$changelog_date\", the release of $release_date"
grep -q 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$root/usr/share/doc/trepix/copyright" || fail "the copyright is not machine-readable"
grep -qx 'License: GPL-3.0-or-later' "$root/usr/share/doc/trepix/copyright" \
    || fail "the copyright does not name GPL-3.0-or-later"

# The manual page renders without a warning from man or groff, names the
# program, its version and the saved file, and gives a whatis line.
page="$root/usr/share/man/man6/trepix.6.gz"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$out/page.txt" 2>"$out/page.err" \
    || fail "man -l $page failed: $(cat "$out/page.err")"
[ ! -s "$out/page.err" ] || fail "man -l warns about the manual page: $(cat "$out/page.err")"
# The tilde is the page's own text, not a path to expand.
# shellcheck disable=SC2088
for text in '^ *trepix - ' "Trepix $version" '~/.local/share/Trepix/trepix.json' \
            'XDG_DATA_HOME' 'Strg+Q'; do
    grep -q -- "$text" "$out/page.txt" || fail "the manual page lacks \"$text\""
done
lexgrog "$page" >/dev/null || fail "the manual page has no whatis line for its NAME section"

# Debian's package checker, when installed (the project's install script
# installs it): no tag at the levels it shows with --display-info, that is
# no error, warning or info, nor anything else on its output. Its own
# configuration files and LINTIAN_* variables are left out, and run as root
# (as on CI) it would add a warning of its own without --allow-root. One
# tag is expected from a build without the optimiser or under a sanitizer,
# which leave out _FORTIFY_SOURCE: hardening-no-fortify-functions.
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
suppress=""
if [ "$(cache_value CMAKE_BUILD_TYPE)" = Debug ] || cache_value CMAKE_CXX_FLAGS | grep -q -- -fsanitize; then
    suppress="--suppress-tags hardening-no-fortify-functions"
fi
if command -v lintian >/dev/null; then
    status=0
    # shellcheck disable=SC2086
    lintian --no-cfg --ignore-lintian-env --allow-root --display-info $suppress \
        --fail-on error,warning,info "$deb" >"$out/lintian.txt" 2>&1 || status=$?
    [ $status -eq 0 ] && [ ! -s "$out/lintian.txt" ] \
        || fail "lintian (status $status) says: $(cat "$out/lintian.txt")"
    echo "lintian: nothing to report"
else
    echo "lintian is not installed: the package was not checked by it"
fi
echo "package check passed"
