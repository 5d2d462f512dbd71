#!/bin/sh
# Makes the Wine prefix the Wine tests share, once; exits 77 (skipped) without Wine, unless
# CI=true (wine-test.sh).
# The prefix lets the window manager draw no frames for Wine's windows ("Decorated"="N"): with
# frames drawn by the window manager, Wine 8 shows the editor's panes, owned by a maximised
# window, and its own menus black under openbox. Wine then draws the captions itself; the
# window manager still keeps the panes above the editor when it is clicked.
prefix="$1"
. "$(dirname "$0")/wine-test.sh"
need_programs wine wineboot wineserver
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  wineboot -i || exit 1
  # The prefix is complete once its server has written the registry and gone.
  wineserver -w
  [ -f "$prefix/system.reg" ] || exit 1
fi
# Wine draws the caption buttons with its Marlett font, which it finds only in the prefix.
font=/usr/share/wine/fonts/marlett.ttf
[ ! -f "$font" ] || [ -f "$prefix/drive_c/windows/Fonts/marlett.ttf" ] || cp "$font" "$prefix/drive_c/windows/Fonts/"
grep -q '^"Decorated"="N"' "$prefix/user.reg" 2>/dev/null && { end_wine "$prefix"; exit 0; }
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 || exit 1
wineserver -w
end_wine "$prefix"
grep -q '^"Decorated"="N"' "$prefix/user.reg"
