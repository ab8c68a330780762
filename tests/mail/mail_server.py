#!/usr/bin/python3
"""A mail server for the tests: aiosmtpd on a free port of 127.0.0.1.

Every message it accepts is stored in OUT as NNN.eml (the bytes received) with NNN.json beside
it (envelope sender, recipients and the login used). It prints "PORT n" once it listens and
runs until its standard input closes, so it never outlives the test that started it.

Modes:
  starttls  STARTTLS offered, AUTH required after it (the usual submission server)
  implicit  TLS from the first byte (smtps), AUTH required
  plain     no TLS offered at all
  drop      as starttls, but the connection is cut when the message data begins
  stall     as starttls, but the server never answers the end of the message data
"""
import argparse
import asyncio
import json
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Handler:
    def __init__(self, out, mode):
        self.out = out
        self.mode = mode
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        if self.mode == "drop":
            server.transport.abort()
            return "421 closing"
        if self.mode == "stall":
            await asyncio.sleep(3600)
        self.count += 1
        base = os.path.join(self.out, "%03d" % self.count)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        login = getattr(session, "mp_login", None)
        with open(base + ".json", "w") as f:
            json.dump({"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos, "login": login}, f)
        return "250 OK stored"


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--out", required=True)
    a.add_argument("--cert", required=True)
    a.add_argument("--key", required=True)
    a.add_argument("--user", required=True)
    a.add_argument("--password", required=True)
    a.add_argument("--mode", default="starttls")
    args = a.parse_args()

    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == args.user
              and auth_data.password.decode() == args.password)
        if ok:
            session.mp_login = args.user
        return AuthResult(success=ok, handled=False)

    kwargs = dict(authenticator=authenticator, auth_required=args.mode != "plain",
                  data_size_limit=64 * 1024 * 1024)
    port = free_port()
    if args.mode == "implicit":
        controller = Controller(Handler(args.out, args.mode), hostname="127.0.0.1", port=port,
                                ssl_context=context, server_hostname="127.0.0.1",
                                auth_require_tls=False, **kwargs)
    elif args.mode == "plain":
        controller = Controller(Handler(args.out, args.mode), hostname="127.0.0.1", port=port,
                                auth_require_tls=False, **kwargs)
    else:
        controller = Controller(Handler(args.out, args.mode), hostname="127.0.0.1", port=port,
                                tls_context=context, require_starttls=True, **kwargs)
    controller.start()
    print("PORT %d" % port, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
