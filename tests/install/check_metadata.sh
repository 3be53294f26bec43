#!/bin/sh
# Validates what software centres and menus read about the game: the desktop
# file (desktop-file-validate) and the AppStream metadata (appstreamcli
# validate --pedantic, without the network); that every screenshot it shows
# has a caption and lies, small, in the repository's docs; and that its
# releases are the changelog's entries, version by version and day by day.
#   check_metadata.sh METAINFO DESKTOP_FILE SOURCE_DIR
# DESKTOP_FILE may be the template with its Exec key still to fill in.
set -eu
metainfo=$1
desktop=$2
source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The template's Exec key as the package writes it.
sed 's:@TREPIX_EXEC@:/usr/games/trepix:' "$desktop" >"$work/$(basename "$desktop" .in)"
desktop-file-validate "$work/$(basename "$desktop" .in)" >"$work/desktop.log" 2>&1 \
    || fail "desktop-file-validate: $(cat "$work/desktop.log")"
[ ! -s "$work/desktop.log" ] || fail "desktop-file-validate has more to say: $(cat "$work/desktop.log")"

# Valid even to the pedantic validator, but for the capitals of the reverse-DNS
# id, which the desktop file, the icon and the program's Wayland app id share.
appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream.log" 2>&1 \
    || fail "appstreamcli: $(cat "$work/appstream.log")"
if grep '^[A-Z]: ' "$work/appstream.log" | grep -v ': cid-contains-uppercase-letter '; then
    fail "appstreamcli validate --pedantic has more to say about the metadata"
fi

# The screenshots: each with a caption, a picture of the repository's docs
# that exists there, is a PNG and stays small; the first is the default.
base=https://raw.githubusercontent.com/trepix/trepix/main/
shots=$(grep -c '<screenshot[ >]' "$metainfo")
[ "$shots" -ge 2 ] || fail "the metadata shows $shots screenshots, not two or more"
grep -q '<screenshot type="default">' "$metainfo" || fail "no screenshot is the default"
captions=$(grep -c '<caption>' "$metainfo")
[ "$captions" -eq "$shots" ] || fail "$shots screenshots, $captions captions"
images=$(sed -n 's:^ *<image>\(.*\)</image>$:\1:p' "$metainfo")
[ "$(echo "$images" | wc -l)" -eq "$shots" ] || fail "not one image a screenshot"
for image in $images; do
    case $image in
        "$base"docs/*.png) ;;
        *) fail "screenshot $image is not a PNG of the repository's docs" ;;
    esac
    file="$source/${image#"$base"}"
    [ -f "$file" ] || fail "screenshot $image: ${image#"$base"} is missing"
    file "$file" | grep -q 'PNG image data' || fail "$file is no PNG"
    size=$(wc -c <"$file")
    [ "$size" -le 200000 ] || fail "$file has $size bytes, more than 200 kB"
done

# The releases, newest first, are the changelog's entries, newest first: the
# same versions of the same days.
sed -n 's:^ *<release version="\([^"]*\)" date="\([^"]*\)".*:\1 \2:p' "$metainfo" >"$work/releases"
[ -s "$work/releases" ] || fail "the metadata names no release"
awk '
    /^trepix \(/ { version = $2; gsub(/[()]/, "", version) }
    /^ -- / { sub(/^ -- .*>  /, ""); print version, $0 }
' "$source/packaging/changelog" | while read -r version day; do
    echo "$version $(date -u -d "$day" +%F)"
done >"$work/changelog"
diff -u "$work/changelog" "$work/releases" >"$work/releases.diff" \
    || fail "the metadata's releases are not the changelog's entries: $(cat "$work/releases.diff")"
echo "metadata check passed"
