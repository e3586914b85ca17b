#!/usr/bin/env bash
# The exported HTML pages checked by outside HTML5 checkers.
#   check_html.sh strict EXPORTER DATA FIXTURES  html5lib's strict parser (must run)
#   check_html.sh nu EXPORTER DATA FIXTURES      the Nu HTML Checker; skipped, with
#                                                the reason, where it is not installed
set -uo pipefail
mode="$1" exporter="$2" data="$3" fixtures="$4"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$exporter" "$data" "$work" || exit 1
pages=("$work"/*.html "$fixtures"/export/*.html)
case "$mode" in
strict)
    # Debian's python3 carries python3-html5lib; a python of its own in PATH may not.
    py=/usr/bin/python3
    [ -x "$py" ] || py=python3
    exec "$py" "$here/check_html.py" "${pages[@]}"
    ;;
nu)
    jar="${TABULIGA_VNU_JAR:-}"
    if ! command -v java >/dev/null; then
        echo "SKIPPED: no java (default-jre-headless) to run the Nu HTML Checker"
        exit 0
    fi
    if [ -z "$jar" ] || [ ! -f "$jar" ]; then
        echo "SKIPPED: vnu.jar (npm package vnu-jar) is not installed${TABULIGA_NO_VNU:+: $TABULIGA_NO_VNU}"
        exit 0
    fi
    java -jar "$jar" --Werror --also-check-css "${pages[@]}" || exit 1
    echo "Nu HTML Checker: ${#pages[@]} pages valid"
    ;;
esac
