#!/usr/bin/env bash
# The main job on the embedded SQLite default: builds, then runs the demo.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/tools/bootstrap.sh"
exec "$here/build/bin/erp-host" demo "$@"
