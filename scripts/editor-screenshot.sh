#!/usr/bin/env bash
# Takes docs/editor-window.png, with the rest of the guide's pictures: the editor under Wine
# over the sample picture (scripts/guide-screenshots.sh).
exec bash "$(dirname "$0")/guide-screenshots.sh" "$@"
