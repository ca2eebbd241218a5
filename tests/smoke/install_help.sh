#!/bin/sh
# The install tree holds the help folder as the source tree has it: cmake --install into a
# temporary prefix, then every page, picture and the stylesheet compared.
# Usage: install_help.sh BUILD_FOLDER SOURCE_FOLDER
set -eu
build=$1
source=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/dp-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
help=$prefix/share/DatrionPro/Linux/Support/help
[ -f "$help/HelpIntro.html" ] || { echo "no help contents page in the install tree"; exit 1; }
diff -r "$source/Source/Linux/Support/help" "$help"
echo "the install tree holds $(ls "$help" | grep -c '\.html$') help pages"
