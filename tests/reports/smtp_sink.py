#!/usr/bin/python3
"""A local SMTP sink for the mail tests: listens on 127.0.0.1 only and writes every message it
accepts into a folder, as N.eml (the bytes received), N.json (what a mail reader makes of it) and
N-att-K (each attachment's bytes). Prints "READY <port>" once it listens.

    smtp_sink.py --folder DIR [--port 0] [--tls plain|starttls|direct --cert C --key K]
                 [--user U --password P] [--lifetime SECONDS] [--silent] [--count-only]
                 [--per-connection N]

With --user the sink offers LOGIN, PLAIN, CRAM-MD5 and XOAUTH2 (the password is the bearer token)
and refuses mail from clients that did not log in. Recipients at the domain "rechazado.test" are
refused. Each message's record says which message of its connection it was ("on_connection": 1 for the
first); with --per-connection N the sink answers 421 to a sender beyond the Nth message of a connection,
as busy servers do. The sink stops by itself after --lifetime seconds.

With --count-only nothing of the messages is kept: counts.json says how many were accepted and how many
PDF attachments each had (for mailings too large to write out, whose timing the writing would swamp).
"""

import argparse
import asyncio
import logging
import base64
import hashlib
import hmac
import json
import os
import re
import secrets
import signal
import ssl
import sys
import warnings
from email import policy
from email.parser import BytesParser

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

REFUSED_DOMAIN = "@rechazado.test"
PDF_PART = re.compile(rb"^content-type:[ \t]*application/pdf", re.IGNORECASE | re.MULTILINE)
ATTACHMENT = re.compile(rb"^content-disposition:[ \t]*attachment", re.IGNORECASE | re.MULTILINE)


class Handler:
    def __init__(self, folder, user, password, count_only=False, per_connection=0):
        self.folder = folder
        self.per_connection = per_connection
        self.user = user
        self.password = password
        self.count = 0
        self.count_only = count_only
        self.pdfs = []  # with --count-only: the PDF attachments of each message

    def valid(self, user, password):
        return self.user is not None and user == self.user and password == self.password

    async def auth_CRAM__MD5(self, server, args):
        challenge = "<%s@127.0.0.1>" % secrets.token_hex(8)
        answer = await server.challenge_auth(challenge)
        if not isinstance(answer, bytes) or b" " not in answer:
            return AuthResult(success=False, handled=False)
        user, digest = answer.decode("utf-8").rsplit(" ", 1)
        expected = hmac.new((self.password or "").encode("utf-8"), challenge.encode(), hashlib.md5).hexdigest()
        ok = user == self.user and hmac.compare_digest(digest, expected)
        return AuthResult(success=ok, handled=False, auth_data=LoginPassword(user.encode(), b""))

    async def auth_XOAUTH2(self, server, args):
        blob = base64.b64decode(args[1]) if len(args) > 1 else await server.challenge_auth("")
        if not isinstance(blob, bytes):
            return AuthResult(success=False, handled=False)
        fields = dict(f.split("=", 1) for f in blob.decode("utf-8").split("\x01") if "=" in f)
        token = fields.get("auth", "").removeprefix("Bearer ")
        ok = self.valid(fields.get("user"), token)
        return AuthResult(success=ok, handled=False, auth_data=LoginPassword(fields.get("user", "").encode(), b""))

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if self.per_connection and getattr(session, "accepted", 0) >= self.per_connection:
            return "421 4.7.0 Demasiados mensajes en esta conexión"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().endswith(REFUSED_DOMAIN):
            return "550 5.1.1 Destinatario desconocido"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        n = self.count
        self.count += 1
        session.accepted = getattr(session, "accepted", 0) + 1
        raw = envelope.original_content or envelope.content
        if self.count_only:
            self.pdfs.append(min(len(PDF_PART.findall(raw)), len(ATTACHMENT.findall(raw))))
            with open(os.path.join(self.folder, "counts.json"), "w", encoding="utf-8") as f:
                json.dump({"messages": self.count, "pdf_attachments": self.pdfs}, f)
            return "250 Message accepted for delivery"
        with open(os.path.join(self.folder, "%d.eml" % n), "wb") as f:
            f.write(raw)
        message = BytesParser(policy=policy.default).parsebytes(raw)
        body = message.get_body(preferencelist=("plain", "html"))
        attachments = []
        for k, part in enumerate(message.iter_attachments()):
            name = "%d-att-%d" % (n, k)
            with open(os.path.join(self.folder, name), "wb") as f:
                f.write(part.get_payload(decode=True))
            attachments.append({"filename": part.get_filename(), "file": name,
                                "content_type": part.get_content_type()})
        login = session.login_data
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "login": login.decode() if isinstance(login, bytes) else login,
            "tls": server.transport.get_extra_info("ssl_object") is not None,
            "raw_is_ascii": all(b < 128 for b in raw),
            "defects": len(message.defects) + sum(len(p.defects) for p in message.walk()),
            "subject": str(message["Subject"]),
            "from": str(message["From"]),
            "to": str(message["To"]),
            "date": str(message["Date"]) if message["Date"] else None,
            "message_id": str(message["Message-ID"]) if message["Message-ID"] else None,
            "x_priority": str(message["X-Priority"]) if message["X-Priority"] else None,
            "body": body.get_content().replace("\r\n", "\n") if body is not None else None,
            "body_type": body.get_content_type() if body is not None else None,
            "attachments": attachments,
            "on_connection": session.accepted,
        }
        with open(os.path.join(self.folder, "%d.json" % n), "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        return "250 Message accepted for delivery"


def authenticator(handler):
    def check(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and handler.valid(
            auth_data.login.decode("utf-8"), auth_data.password.decode("utf-8"))
        return AuthResult(success=ok, handled=False, auth_data=auth_data)
    return check


async def main():
    # The tests provoke refusals and broken handshakes on purpose: keep their noise out of the log.
    logging.disable(logging.CRITICAL)
    warnings.simplefilter("ignore")
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--tls", choices=("plain", "starttls", "direct"), default="plain")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--lifetime", type=float, default=300)
    parser.add_argument("--silent", action="store_true", help="accept connections and never answer")
    parser.add_argument("--count-only", action="store_true", help="keep only counts.json")
    parser.add_argument("--per-connection", type=int, default=0, help="messages a connection may carry")
    args = parser.parse_args()

    context = None
    if args.tls != "plain":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)

    handler = Handler(args.folder, args.user, args.password, args.count_only, args.per_connection)
    options = {"hostname": "sink.localhost", "auth_require_tls": False}
    if args.user is not None:
        options.update(authenticator=authenticator(handler), auth_required=True)
    if args.tls == "starttls":
        options.update(tls_context=context, require_starttls=True)

    loop = asyncio.get_running_loop()
    factory = asyncio.Protocol if args.silent else (lambda: SMTP(handler, **options))
    server = await loop.create_server(factory, host="127.0.0.1", port=args.port,
                                      ssl=context if args.tls == "direct" else None)
    stop = loop.create_future()
    for sig in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(sig, lambda: stop.done() or stop.set_result(None))
    print("READY %d" % server.sockets[0].getsockname()[1], flush=True)
    try:
        await asyncio.wait_for(stop, timeout=args.lifetime)
    except asyncio.TimeoutError:
        pass
    server.close()


if __name__ == "__main__":
    asyncio.run(main())
    sys.exit(0)
