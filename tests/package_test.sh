#!/usr/bin/env bash
# Builds the Debian package, checks what it holds and needs, installs it with
# apt-get as a user would, and starts the installed program.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
src=$2
fail() { echo "FAIL $*"; exit 1; }
# The language group an engine is listed under by `ibus list-engine`, which
# lists engines in no fixed order: the last "language:" line before it.
group_of() { awk -v engine="$1" '/^language: /{lang=$0} $1 == engine && $2 == "-" {print lang}'; }
[[ $(group_of merolipa <<<$'language: Sundanese\n  xkb:id::sun - Indonesian (Sundanese)\n  merolipa - Aksara Sunda (Merolipa)\nlanguage: English\n  xkb:us::eng - English (US)') == "language: Sundanese" ]] ||
  fail "the engine's group is not found after others of its language"

# The installed copies, with their translations.
desktop-file-validate "$build/desktop/org.merolipa.Merolipa.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$build/desktop/org.merolipa.Merolipa.metainfo.xml" >/dev/null || fail "metainfo"
grep -q '^Comment\[id\]=' "$build/desktop/org.merolipa.Merolipa.desktop" || fail "desktop entry without Indonesian"
grep -q 'summary xml:lang="su"' "$build/desktop/org.merolipa.Merolipa.metainfo.xml" || fail "metainfo without Sundanese"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$work"/merolipa_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libicu qt6-qpa-plugins fonts-noto-core; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
contents=$(dpkg-deb -c "$deb")
for file in usr/bin/merolipa usr/bin/merolipa-aksara usr/share/applications/org.merolipa.Merolipa.desktop \
            usr/share/metainfo/org.merolipa.Merolipa.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/org.merolipa.Merolipa.svg \
            usr/libexec/ibus-engine-merolipa usr/share/ibus/component/merolipa.xml \
            "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/fcitx5/libmerolipa.so" \
            usr/share/fcitx5/addon/merolipa.conf usr/share/fcitx5/inputmethod/merolipa.conf; do
  grep -q "\./$file\$" <<<"$contents" || fail "package lacks $file"
done
component=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/ibus/component/merolipa.xml)
grep -q "<exec>/usr/libexec/ibus-engine-merolipa --ibus</exec>" <<<"$component" || fail "component file: $component"
grep -q "<icon>/usr/share/icons/hicolor/scalable/apps/org.merolipa.Merolipa.svg</icon>" <<<"$component" ||
  fail "component icon: $component"
[[ $(dpkg-deb -f "$deb" Recommends) == *fcitx5* ]] || fail "Recommends lacks fcitx5: $(dpkg-deb -f "$deb" Recommends)"
echo "ok   the package holds the program, the converter, the IBus engine and its component file, the fcitx5 addon and its files, desktop entry, metainfo and icon, depends on Qt 6, ICU and fonts-noto-core and recommends fcitx5"

if [[ $(id -u) -ne 0 ]] || ! command -v apt-get >/dev/null; then
  echo "installing needs root and apt-get; not tried"
  exit 77
fi
# Another apt-get may hold the dpkg lock for a while: wait for it rather than fail.
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq "$deb" >"$work/apt.log" 2>&1 || fail "apt-get: $(cat "$work/apt.log")"
trap 'DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 remove -y -qq merolipa >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
[[ -x /usr/bin/merolipa ]] || fail "apt-get did not install /usr/bin/merolipa"
[[ $(echo ka | /usr/bin/merolipa-aksara) == $'\xe1\xae\x8a' ]] || fail "the installed merolipa-aksara does not convert"
mkdir -m 700 "$work/runtime"
status=0
# On an X server of its own, as on a desktop.
XDG_RUNTIME_DIR=$work/runtime XDG_STATE_HOME=$work/state xvfb-run -a -s "-nolisten tcp" timeout 3 /usr/bin/merolipa >"$work/out" 2>&1 || status=$?
[[ $status -eq 124 ]] || fail "the installed program did not keep running (status $status): $(cat "$work/out")"
[[ ! -s "$work/out" ]] || fail "the installed program wrote: $(cat "$work/out")"
echo "ok   apt-get installs the package and the installed program starts quietly"

# IBus finds the installed engine where it looks by default.
home=$work/home
mkdir -p "$home"
listed=$(HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache GSETTINGS_BACKEND=memory \
  dbus-run-session -- sh -c 'ibus-daemon --panel=disable --emoji-extension=disable --config=disable --cache=none &
    for i in $(seq 50); do ibus list-engine 2>/dev/null | grep -q merolipa && break; sleep 0.2; done
    ibus list-engine; ibus exit' 2>/dev/null)
grep -q "merolipa - Aksara Sunda (Merolipa)" <<<"$listed" || fail "ibus-daemon does not list the installed engine: $listed"
group=$(group_of merolipa <<<"$listed")
[[ "$group" == "language: Sundanese" ]] || fail "not under Sundanese (under '$group'): $listed"
echo "ok   ibus-daemon lists the installed engine under Sundanese"

# fcitx5 finds the installed addon where it looks by default, started by
# D-Bus as a desktop starts it; its list names the input method, in Sundanese.
ims=$(HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$work/runtime \
  dbus-run-session -- sh -c 'for i in $(seq 50); do
      dbus-send --session --print-reply --dest=org.fcitx.Fcitx5 /controller \
        org.fcitx.Fcitx.Controller1.AvailableInputMethods 2>/dev/null && break; sleep 0.2; done' 2>/dev/null)
entry=$(grep -A5 'string "merolipa"$' <<<"$ims" | tr -s ' ' | tr '\n' ' ')
[[ "$entry" == *'"Aksara Sunda (Merolipa)"'*'"su"'* ]] || fail "fcitx5 does not list the installed input method: $entry"
echo "ok   fcitx5 lists the installed input method, in Sundanese"
