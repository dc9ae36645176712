#!/usr/bin/env python3
"""A local stand-in for the hosting service's server-management API.

It answers the four API paths the way the service does, with the behaviour
chosen by the request's Token header (the token is the scenario's name), or by
a scenario queued through the control endpoint for the next request. It records
every request so tests can read what arrived.

API paths (a path with doubled slashes is accepted, as the service accepts it):
  GET    /api/zr_supplier/v1/token/verify
  POST   /api/zr_supplier/v1/server/config/update
  POST   /api/zr_supplier/v1/server/reboot
  DELETE /api/zr_supplier/v1/server/delete/onfile
Any other path answers 404 (and is recorded). Used as an HTTP proxy, it
records the absolute address of a GET, or the CONNECT and its host:port, and
answers 404.

Scenarios:
  ok           200, a small JSON body
  ok_envelope  200 whose body is an error envelope (still a success)
  err403       403 with {"error_code": "...", "error_msg": "..."}
  emptymsg     400 with an envelope whose error_msg is empty
  num          400 with an envelope whose error_code is a number
  empty500     500 with an empty body
  garbage      502 with a body that is not JSON
  notfound     404
  longmsg      400 with an envelope whose error_msg has 10,000 characters
  hugemsg      400 with an envelope whose error_msg is about 5 MB
  unsafemsg    400 with an envelope whose error_msg holds control characters,
               line breaks and right-to-left overrides and isolates
  redirect     302 to the query's/control's "location" (default /__landing)
  hang         reads the request and never answers (the connection is closed
               after --hang-seconds)
  trickle      sends headers, then one body byte every 0.3 s, never finishing
               (bounded like hang)
A token that names no scenario gets 401 with an envelope.

Control endpoints (not recorded):
  GET  /__requests  JSON list of the recorded requests, oldest first; each has
                    method, path (raw, as sent), headers ([name, value] pairs),
                    body (UTF-8 text), body_hex, params (the query for GET, the
                    form body otherwise, decoded with urllib.parse.parse_qsl)
  POST /__reset     clears the records and the queue
  POST /__next      form body scenario=NAME[&location=URL]: the next request
                    gets this scenario whatever its token; repeat to queue more
  GET  /__landing   200 "landed" (recorded), the default redirect target

Start: standin.py [--port N] [--port-file FILE] [--hang-seconds N] [--verbose].
It listens on 127.0.0.1 at port N (default: a free port) and prints
"PORT <n>" on its first line.
"""

import argparse
import json
import os
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

API_PATHS = {
    ("GET", "/api/zr_supplier/v1/token/verify"),
    ("POST", "/api/zr_supplier/v1/server/config/update"),
    ("POST", "/api/zr_supplier/v1/server/reboot"),
    ("DELETE", "/api/zr_supplier/v1/server/delete/onfile"),
}


def envelope(code, message):
    return json.dumps({"error_code": code, "error_msg": message},
                      ensure_ascii=False).encode("utf-8")


# name -> (status, body); hang, trickle and redirect are handled apart.
FIXED_REPLIES = {
    "ok": (200, b'{"result":"ok"}'),
    "ok_envelope": (200, envelope("E_IGNORED", "成功时的错误信封")),
    "err403": (403, envelope("E_FORBIDDEN", "该订单已过期，请续费后再试")),
    "emptymsg": (400, envelope("E_UNKNOWN", "")),
    "num": (400, json.dumps({"error_code": 1001, "error_msg": "参数错误"},
                            ensure_ascii=False).encode("utf-8")),
    "empty500": (500, b""),
    "garbage": (502, b"<html><body>Bad Gateway</body></html>"),
    "notfound": (404, b""),
    "longmsg": (400, envelope("E_LONG", "服务器正在维护中，" * 1000)),
    "hugemsg": (400, envelope("E_HUGE", "长" * (5 * 1024 * 1024 // 3))),
    "unsafemsg": (400, envelope(
        "E_UNSAFE", "订单\u202e已过期\x07\r\n请\u2066续费\u2069后\u200f再试\x1b[2J")),
}
SPECIAL = {"hang", "trickle", "redirect"}
UNKNOWN_TOKEN = (401, envelope("E_TOKEN", "令牌无效"))


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.records = []
        self.queue = []  # of (scenario, location)
        self.stopping = threading.Event()


class Handler(BaseHTTPRequestHandler):
    server_version = "StandIn/1"
    protocol_version = "HTTP/1.1"

    # ---- plumbing -------------------------------------------------------
    def do_GET(self):
        self.handle_any()

    def do_POST(self):
        self.handle_any()

    def do_DELETE(self):
        self.handle_any()

    def do_PUT(self):
        self.handle_any()

    def do_CONNECT(self):  # when tests use the stand-in as a proxy
        self.handle_any()

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("standin: " + (fmt % args) + "\n")

    def raw_path(self):
        # The handler folds a leading "//" into "/" in self.path; tests need
        # the path exactly as the client sent it.
        parts = self.requestline.split(" ")
        return parts[1] if len(parts) >= 2 else self.path

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def send(self, status, body, content_type="application/json; charset=utf-8",
             extra=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def header_pairs(self):
        # Header bytes arrive decoded as Latin-1; give back the UTF-8 text.
        pairs = []
        for name, value in self.headers.items():
            try:
                value = value.encode("latin-1").decode("utf-8")
            except UnicodeError:
                pass
            pairs.append([name, value])
        return pairs

    # ---- dispatch -------------------------------------------------------
    def handle_any(self):
        state = self.server.state
        raw = self.raw_path()
        # Not urlsplit: it reads "//api/..." as a host name.
        path, _, query = raw.partition("?")
        body = self.read_body()

        if path == "/__requests" and self.command == "GET":
            with state.lock:
                data = json.dumps(state.records, ensure_ascii=False)
            self.send(200, data.encode("utf-8"))
            return
        if path == "/__reset" and self.command == "POST":
            with state.lock:
                state.records.clear()
                state.queue.clear()
            self.send(200, b"{}")
            return
        if path == "/__next" and self.command == "POST":
            fields = dict(urllib.parse.parse_qsl(body.decode("utf-8"),
                                                 keep_blank_values=True))
            name = fields.get("scenario", "")
            if name not in FIXED_REPLIES and name not in SPECIAL:
                self.send(400, envelope("E_CONTROL", "unknown scenario"))
                return
            with state.lock:
                state.queue.append((name, fields.get("location", "")))
            self.send(200, b"{}")
            return

        query_or_body = query if self.command == "GET" else \
            body.decode("utf-8", errors="replace")
        record = {
            "method": self.command,
            "path": raw,
            "headers": self.header_pairs(),
            "body": body.decode("utf-8", errors="replace"),
            "body_hex": body.hex(),
            "params": [list(p) for p in urllib.parse.parse_qsl(
                query_or_body, keep_blank_values=True, errors="replace")],
        }
        with state.lock:
            state.records.append(record)

        if path == "/__landing":
            self.send(200, b"landed", "text/plain")
            return
        # Servers in front of the service fold repeated slashes.
        folded = "/" + "/".join(p for p in path.split("/") if p)
        if (self.command, folded) not in API_PATHS:
            self.send(404, b"", "text/plain")
            return

        with state.lock:
            queued = state.queue.pop(0) if state.queue else None
        if queued:
            name, location = queued
        else:
            name, location = self.headers.get("Token", ""), ""
        self.reply(name, location)

    def reply(self, name, location):
        if name in FIXED_REPLIES:
            self.send(*FIXED_REPLIES[name])
        elif name == "redirect":
            self.send(302, b"", "text/plain",
                      [("Location", location or "/__landing")])
        elif name == "hang":
            self.wait_bounded()
            self.close_connection = True
        elif name == "trickle":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", "1000000")
            self.end_headers()
            self.wfile.flush()
            deadline = time.monotonic() + self.server.hang_seconds
            while time.monotonic() < deadline and \
                    not self.server.state.stopping.is_set():
                try:
                    self.wfile.write(b".")
                    self.wfile.flush()
                except OSError:
                    break
                time.sleep(0.3)
            self.close_connection = True
        else:
            self.send(*UNKNOWN_TOKEN)

    def wait_bounded(self):
        self.server.state.stopping.wait(self.server.hang_seconds)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=0,
                        help="port on 127.0.0.1 (default: a free one)")
    parser.add_argument("--port-file", help="also write the port here")
    parser.add_argument("--hang-seconds", type=float, default=60.0,
                        help="how long hang/trickle keep a connection open")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.state = State()
    server.hang_seconds = args.hang_seconds
    server.verbose = args.verbose
    port = server.server_address[1]

    print(f"PORT {port}", flush=True)
    if args.port_file:
        temp = args.port_file + ".tmp"
        with open(temp, "w") as f:
            f.write(f"{port}\n")
        os.replace(temp, args.port_file)

    try:
        server.serve_forever(poll_interval=0.2)
    except KeyboardInterrupt:
        pass
    finally:
        server.state.stopping.set()
        server.server_close()


if __name__ == "__main__":
    main()
