#!/usr/bin/env bash
# Makes the locales the tests run the program under (the comma-decimal desktops, and one whose digits are of another script), when the machine
# lacks them; the locales package provides their sources.
set -euo pipefail
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
for name in de_DE fr_FR ar_EG; do
    if ! locale -a 2>/dev/null | grep -qix "$name.utf-\?8"; then
        echo "Making the locale $name.UTF-8"
        $SUDO localedef -i "$name" -c -f UTF-8 -A /usr/share/locale/locale.alias "$name.UTF-8"
    fi
done
