#!/usr/bin/env python3
"""The analytics sender against a collector on 127.0.0.1: a scripted run in
the simulator must reach it whole, once and in order; with the collector down
the run waits in the queue file and arrives with the next launch; a collector
that answers with errors or garbage loses nothing and crashes nothing.

    collector_test.py SIM ASSETS
"""
import http.server
import json
import os
import re
import shutil
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import threading

SIM, ASSETS = sys.argv[1], sys.argv[2]
signal.alarm(120)  # the test stops by itself, whatever hangs

RUN = """\
ads ready
until room rm_menu 400
frames 5
tap @play
frame
tap 100 300
until room Results 300
frames 40
key down 8
frame
key up 8
frames 10
print events
"""
# A later launch that only reaches the menu.
RELAUNCH = """\
until room rm_menu 400
frames 3
print events
"""
KEYS = {"schema", "game", "edition", "property", "session", "events", "carried"}


class Collector:
    """Accepts batches; the first answers can be made to misbehave."""

    def __init__(self, port=0, answers=()):
        self.answers = list(answers)
        self.accepted = []  # documents, in order of arrival
        self.requests = 0
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                outer.requests += 1
                how = outer.answers.pop(0) if outer.answers else "ok"
                if how == "ok":
                    outer.accepted.append(json.loads(body))
                    self.send_response(204)
                    self.end_headers()
                elif how == "error":
                    self.send_response(503)
                    self.end_headers()
                elif how == "garbage":
                    self.wfile.write(b"\x00\xffthis is not http\r\n\r\n")
                    self.close_connection = True
                elif how == "hangup":
                    self.close_connection = True

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
        self.server.daemon_threads = True
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()

    def lines(self):
        """What arrived, as the simulator prints it; checks each document."""
        out, seen = [], set()
        for doc in self.accepted:
            assert set(doc) <= KEYS, f"unexpected fields: {set(doc) - KEYS}"
            assert doc["schema"] == 1 and doc["edition"] == "free", doc
            assert re.fullmatch(r"[0-9a-f]{32}", doc["session"]), doc["session"]
            for e in doc["events"]:
                key = (doc["session"], e["seq"])
                assert key not in seen, f"event {key} arrived twice"
                seen.add(key)
                if e["type"] == "screen":
                    assert set(e) == {"seq", "frame", "type", "name"}, e
                    out.append("screen " + e["name"])
                elif e["type"] == "room":
                    # The runtime's own record of the run, beside what the
                    # game sends; the simulator prints no line for it.
                    assert {"seq", "frame", "type", "name", "step"} <= set(e) <= {
                        "seq", "frame", "type", "name", "step", "order"}, e
                    assert e["step"] in ("enter", "solved", "failed"), e
                else:
                    assert set(e) == {"seq", "frame", "type", "category", "action"}, e
                    out.append(f"event {e['category']} {e['action']}")
        return out


def game_events(queue_doc):
    """The queue file's screen views and events, without the rooms."""
    return [e for e in queue_doc["events"] if e["type"] != "room"]


def simulate(script, port, savedir, scheme="http"):
    text = f"analytics {scheme}://127.0.0.1:{port}/collect\nsavedir {savedir}\n" + script
    r = subprocess.run([SIM, "--assets", ASSETS, "-"], input=text, capture_output=True, text=True, timeout=60)
    assert r.returncode == 0, f"simulator exited {r.returncode}: {r.stderr}"
    return [l for l in r.stdout.splitlines() if l.startswith(("screen ", "event "))]


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def check(name, got, want):
    if got != want:
        sys.exit(f"{name}:\n  arrived  {got}\n  expected {want}")
    print(f"{name}: {len(got)} arrived once, in order")


def collector_up():
    c = Collector()
    with tempfile.TemporaryDirectory() as d:
        want = simulate(RUN, c.port, d)
        assert "screen results" in want and "event ad shown" in want, want
        check("collector up", c.lines(), want)
        assert not os.path.exists(os.path.join(d, "analytics-queue.json")), "queue left behind"
    c.stop()


def collector_down_then_back():
    port = free_port()
    with tempfile.TemporaryDirectory() as d:
        first = simulate(RUN, port, d)
        queue = os.path.join(d, "analytics-queue.json")
        waiting = json.load(open(queue))
        assert "session" not in json.dumps(waiting), "the session identifier was stored"
        assert len(game_events(waiting)) == len(first), waiting
        c = Collector(port)
        second = simulate(RELAUNCH, port, d)
        assert c.accepted[0].get("carried") is True, c.accepted[0]
        check("collector down, then back", c.lines(), first + second)
        assert not os.path.exists(queue), "delivered events left in the queue"
        c.stop()


def collector_misbehaves():
    c = Collector(answers=["error", "garbage", "hangup", "error", "garbage"])
    with tempfile.TemporaryDirectory() as d:
        want = simulate(RUN + "frames 3000\n", c.port, d)
        # Whatever was still waiting goes out with a later launch; how many
        # it takes depends on how fast the machine answers, not on the sender.
        queue = os.path.join(d, "analytics-queue.json")
        for _ in range(8):
            want += simulate(RELAUNCH, c.port, d)
            if not os.path.exists(queue):
                break
        assert c.requests > 5, c.requests
        check("collector answering errors and garbage", c.lines(), want)
    c.stop()


def untrusted_certificate():
    """A collector whose certificate nobody vouches for gets nothing."""
    if not shutil.which("openssl"):
        print("untrusted certificate: skipped, no openssl")
        return
    with tempfile.TemporaryDirectory() as d:
        key, cert = os.path.join(d, "key.pem"), os.path.join(d, "cert.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                        "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                       check=True, capture_output=True, timeout=30)
        c = Collector()
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(cert, key)
        c.server.socket = tls.wrap_socket(c.server.socket, server_side=True)
        save = os.path.join(d, "save")
        os.mkdir(save)
        want = simulate(RUN, c.port, save, "https")
        assert c.requests == 0 and not c.accepted, "a batch went to an unverified collector"
        waiting = json.load(open(os.path.join(save, "analytics-queue.json")))
        assert len(game_events(waiting)) == len(want), waiting
        print(f"untrusted certificate: nothing sent, {len(want)} waiting")
        c.stop()


collector_up()
collector_down_then_back()
collector_misbehaves()
untrusted_certificate()
