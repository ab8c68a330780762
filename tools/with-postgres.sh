#!/usr/bin/env bash
# Runs CMD beside a private PostgreSQL server, made for it in a temporary folder and gone
# afterwards, also when CMD fails:
#
#   tools/with-postgres.sh CMD [ARG...]
#
# The server listens on 127.0.0.1 at a free port (its socket in the folder too) and lets its
# superuser "postgres" in without a password; CMD finds it in MP_TEST_PG_URI
# (postgresql://postgres@127.0.0.1:PORT/postgres). The exit status is CMD's. PostgreSQL refuses
# to run as root: run as root, the server runs as the user postgres (made by the Debian
# package), otherwise as the calling user. The server's programs come from the newest
# /usr/lib/postgresql/VERSION/bin, or from PG_BINDIR when set.
set -euo pipefail

if [ "$#" -eq 0 ]; then
  echo "usage: $0 CMD [ARG...]" >&2
  exit 2
fi

bindir="${PG_BINDIR:-}"
if [ -z "$bindir" ]; then
  bindir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)"
fi
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ] || [ ! -x "$bindir/pg_ctl" ]; then
  echo "$0: no PostgreSQL server programs (initdb, pg_ctl) found; install them with" \
    "tools/bootstrap.sh --packages-only" >&2
  exit 1
fi

# The server's own account: run as root, the user postgres; otherwise the caller.
as_server=()
if [ "$(id -u)" -eq 0 ]; then
  if ! id postgres >/dev/null 2>&1; then
    echo "$0: running as root, but there is no user postgres to run the server as" >&2
    exit 1
  fi
  as_server=(runuser -u postgres --)
fi

dir="$(mktemp -d "${TMPDIR:-/tmp}/mp-postgres.XXXXXX")"
started=0
stop() {
  if [ "$started" = 1 ]; then
    "${as_server[@]}" "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 ||
      "${as_server[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
if [ "${#as_server[@]}" -gt 0 ]; then
  chown postgres: "$dir"
fi

"${as_server[@]}" "$bindir/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 \
  --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || {
  cat "$dir/initdb.log" >&2
  exit 1
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# A port found free may be taken before the server binds it: a few tries.
for attempt in 1 2 3; do
  port="$(free_port)"
  if "${as_server[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
      start >/dev/null; then
    started=1
    break
  fi
  "${as_server[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
done
if [ "$started" != 1 ]; then
  echo "$0: the PostgreSQL server did not start:" >&2
  cat "$dir/server.log" >&2 || true
  exit 1
fi

export MP_TEST_PG_URI="postgresql://postgres@127.0.0.1:$port/postgres"
status=0
"$@" || status=$?
exit "$status"
