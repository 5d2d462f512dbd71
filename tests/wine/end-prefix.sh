#!/bin/sh
# Stops the Wine server of a test prefix and removes the socket folder it keeps outside the
# build tree; the next run makes both again.
. "$(dirname "$0")/wine-test.sh"
end_wine "$1"
