# Shared settings of the project's scripts: sourced, never run.
# The wine prefix is the project's own (never the user's ~/.wine), kept across clones.

PROJECT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export WINEPREFIX=${PROJECT_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/wendric-update/wine64}
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Debian 12 has no wine64 command on the path.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
# Pin the locale: wine takes the ANSI code page from it, and it must be 1252.
export LANG=C.UTF-8
export LC_ALL=C.UTF-8
unset LANGUAGE
