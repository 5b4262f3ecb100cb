#!/usr/bin/env python3
"""The collector as a player's game and its maker meet it, on SQLite and on a
PostgreSQL server of the test's own: batches checked and kept once, the
simulator's runs on the dashboard's figures, killed while it ingests without
losing an acknowledged batch, slow clients that hold nothing up, https.

    service_test.py COLLECTOR SIM ASSETS
"""
import http.client
import json
import os
import re
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time

COLLECTOR, SIM, ASSETS = sys.argv[1:4]
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "collector"))
from scratch_postgres import ScratchPostgres  # noqa: E402

signal.alarm(200)  # the test stops by itself, whatever hangs
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what, file=sys.stderr)


def session(n):
    return f"{n:032x}"


def batch(sess, seqs, game="1.3.4", edition="free", **extra):
    events = [{"seq": s, "frame": 10 * s, "type": "screen", "name": "menu"} for s in seqs]
    doc = {"schema": 1, "game": game, "edition": edition, "property": "TR-ANALYTICS-0001",
           "session": sess, "events": events}
    doc.update(extra)
    return json.dumps(doc)


class Collector:
    def __init__(self, args, env=None):
        self.proc = subprocess.Popen([COLLECTOR, "--port", "0"] + args, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, env=env)
        line = self.proc.stdout.readline()
        m = re.search(r"(https?)://127\.0\.0\.1:(\d+)/", line)
        if not m:
            raise RuntimeError("the collector did not start: " + line + self.proc.stderr.read())
        self.line = line
        self.tls = m.group(1) == "https"
        self.port = int(m.group(2))

    def connection(self, context=None):
        if self.tls:
            return http.client.HTTPSConnection("127.0.0.1", self.port, timeout=10, context=context)
        return http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)

    def post(self, body, content_type="application/json", context=None):
        c = self.connection(context)
        c.request("POST", "/collect", body=body, headers={"Content-Type": content_type})
        r = c.getresponse()
        data = r.read()
        c.close()
        return r.status, (json.loads(data) if data else {}), dict(r.getheaders())

    def get(self, path):
        c = self.connection()
        c.request("GET", path)
        r = c.getresponse()
        data = r.read()
        c.close()
        return r.status, data

    def funnel(self, query=""):
        status, data = self.get("/api/funnel" + query)
        return json.loads(data)

    def kill(self):
        self.proc.kill()
        self.proc.wait()

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.kill()
        return self.proc.stdout.read() + self.proc.stderr.read()


def checks_and_duplicates(c, label):
    s = session(1)
    status, body, _ = c.post(batch(s, [0, 1, 2]))
    check(status == 200 and body == {"stored": 3, "duplicates": 0}, f"{label}: a batch is stored ({status} {body})")
    status, body, _ = c.post(batch(s, [0, 1, 2]))
    check(status == 200 and body["stored"] == 0, f"{label}: the same batch again stores nothing ({body})")
    status, body, _ = c.post(batch(s, [2, 3]))
    check(body.get("stored") == 1, f"{label}: an overlapping batch stores only its new event ({body})")
    status, body, _ = c.post(batch(s, [4]), content_type="text/plain;charset=UTF-8")
    check(status == 200, f"{label}: a beacon's text/plain batch is taken ({status})")
    before = c.funnel()["events"]
    for bad, reason in [(batch(s, [9], schema=2), "schema must be 1"),
                        (batch(s, [9], edition="gold"), "edition must be free or adfree"),
                        (batch("xyz", [9]), "session must be 32 lower-case hex digits"),
                        (batch(s, [9, 8]), "events[1].seq does not increase"),
                        ("{\"schema\":1", "the batch is not JSON")]:
        status, body, _ = c.post(bad)
        check(status == 400 and body.get("error") == reason, f"{label}: refused with '{reason}' ({status} {body})")
    status, _, _ = c.post(batch(s, [10]), content_type="image/png")
    check(status == 415, f"{label}: a batch that is not JSON by its type is refused ({status})")
    status, body, _ = c.post("[" + " " * (300 * 1024) + "]")
    check(status == 413, f"{label}: a body past the bound is refused ({status})")
    check(c.funnel()["events"] == before, f"{label}: refused batches leave nothing stored")
    # Sixty batches a minute from one session, then 429 until it slows down.
    s2 = session(2)
    answers = [c.post(batch(s2, [i]))[0] for i in range(61)]
    check(answers[:60] == [200] * 60 and answers[60] == 429, f"{label}: the 61st batch of a minute waits ({answers[-3:]})")
    # The browser edition's preflight.
    conn = c.connection()
    conn.request("OPTIONS", "/collect", headers={"Origin": "https://game.example", "Access-Control-Request-Method": "POST"})
    r = conn.getresponse()
    r.read()
    check(r.status == 204 and r.getheader("Access-Control-Allow-Origin") == "*", f"{label}: the browser may post ({r.status})")
    status, _ = c.get("/api/funnel?from=2026-02-30")
    check(status == 400, f"{label}: a date that does not exist is refused ({status})")


WHOLE = os.path.join(ROOT, "tests", "rooms", "run", "whole")


def play(c, scripts, tmp):
    """The simulator plays whole runs into the collector, one session each."""
    files = []
    for i, name in enumerate(scripts):
        path = os.path.join(tmp, f"{i}_{name}")
        with open(os.path.join(WHOLE, name)) as src, open(path, "w") as out:
            out.write(f"analytics http://127.0.0.1:{c.port}/collect\n" + src.read())
        files.append(path)
    subprocess.run([SIM, "--assets", ASSETS] + files, check=True, stdout=subprocess.DEVNULL, timeout=120)


def runs_from_the_game(c, label, tmp):
    play(c, ["fail_Cool.sim", "fail_Cool.sim", "perfect_run.sim", "secret_branch.sim"], tmp)
    f = c.funnel("?game=" + "")
    rooms = {r["room"]: r for r in f["rooms"]}
    check(f["runs"] == 4, f"{label}: four runs from the simulator ({f['runs']})")
    check(rooms.get("Tap", {}).get("solved") == 4 and rooms.get("Cool", {}).get("failed") == 2,
          f"{label}: the funnel shows where they failed ({rooms.get('Cool')})")
    check(rooms.get("FinalChallenge", {}).get("solved") == 1 and f["mrSmartShare"] == 0.25,
          f"{label}: one of four beat Mr. Smart ({f['mrSmartShare']})")
    check(f["secretShare"] >= 0.25, f"{label}: the secret level was found ({f['secretShare']})")
    check(f["failingMost"][0]["room"] == "Cool", f"{label}: Cool fails most")
    check(rooms["Slide"]["medianSeconds"] > 0, f"{label}: a time to solve")
    check(any(a["name"] == "Ach_MrNotSoSmart" for a in f["achievements"]), f"{label}: achievements earned")
    check(c.funnel("?edition=adfree")["runs"] == 0, f"{label}: the edition filter")
    version = re.search(r"project\(trickrooms VERSION (\S+)", open(os.path.join(ROOT, "CMakeLists.txt")).read()).group(1)
    check(c.funnel("?game=0.0.1")["runs"] == 0 and c.funnel("?game=" + version)["runs"] == 4,
          f"{label}: the version filter")
    check(c.funnel("?from=2999-01-01")["runs"] == 0, f"{label}: the date filter")
    status, page = c.get("/")
    check(status == 200 and b"<svg" in page and b"FinalChallenge" in page, f"{label}: the dashboard")


def killed_while_ingesting(c, label, restart):
    """Clients post until the collector is killed; every batch it had
    acknowledged is there after a restart (sent again, it is all duplicates)."""
    acked, stop = [], threading.Event()

    def client(n):
        seq = 0
        while not stop.is_set():
            # A new session every 40 batches: the test is of the store, not
            # of the limit on batches a minute.
            body = batch(session(1000 + 1000 * n + seq // 800), list(range(seq, seq + 20)))
            try:
                status, _, _ = c.post(body)
            except OSError:
                return
            if status == 200:
                acked.append(body)
            seq += 20

    threads = [threading.Thread(target=client, args=(n,)) for n in range(8)]
    for t in threads:
        t.start()
    time.sleep(1.0)
    c.kill()
    stop.set()
    for t in threads:
        t.join()
    c2 = restart()
    lost = 0
    for body in acked:
        status, answer, _ = c2.post(body)
        lost += answer.get("stored", 1) if status == 200 else 1
    check(len(acked) > 20 and lost == 0, f"{label}: {len(acked)} acknowledged batches, {lost} lost events after the kill")
    return c2


def slow_clients(c, label):
    # Silent connections and one that trickles its headers hold no worker
    # from a game's batch, and the silent ones are closed by the collector.
    silent = [socket.create_connection(("127.0.0.1", c.port)) for _ in range(20)]
    trickle = socket.create_connection(("127.0.0.1", c.port))
    trickle.sendall(b"POST /collect HTTP/1.1\r\nHost: x\r\n")
    endless = socket.create_connection(("127.0.0.1", c.port))
    endless.sendall(b"POST /collect HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                    b"Transfer-Encoding: chunked\r\n\r\n")
    # Held up, it would wait out a silent client's 5 s; a busy machine may
    # take a while without being held.
    t0 = time.time()
    status, _, _ = c.post(batch(session(3), [0]))
    check(status == 200 and time.time() - t0 < 3, f"{label}: a batch is answered beside slow clients ({time.time() - t0:.2f} s)")
    # The never-ending body is cut at the bound.
    chunk = b"4000\r\n" + b" " * 0x4000 + b"\r\n"
    endless.settimeout(10)
    answer = b""
    try:
        for _ in range(40):
            endless.sendall(chunk)
    except OSError:
        pass
    try:
        answer = endless.recv(200)
    except OSError:
        pass
    check(answer.startswith(b"HTTP/1.1 413"), f"{label}: an endless body is cut ({answer[:40]!r})")
    for s in silent:
        s.settimeout(10)
    t0 = time.time()
    closed = sum(1 for s in silent if s.recv(1) == b"")
    check(closed == 20 and time.time() - t0 < 9, f"{label}: silent connections closed after the timeout ({closed})")
    for s in silent + [trickle, endless]:
        s.close()


def exercise(label, args, env, tmp):
    c = Collector(args, env)
    try:
        checks_and_duplicates(c, label)
        runs_from_the_game(c, label, tmp)
        c = killed_while_ingesting(c, label, lambda: Collector(args, env))
        slow_clients(c, label)
    finally:
        return c.stop()


def https(tmp):
    cert, key = os.path.join(tmp, "cert.pem"), os.path.join(tmp, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    c = Collector(["--data", os.path.join(tmp, "tls"), "--cert", cert, "--key", key])
    try:
        check(c.tls, "https with a certificate")
        status, body, _ = c.post(batch(session(4), [0]), context=ssl.create_default_context(cafile=cert))
        check(status == 200, f"a batch over https ({status})")
    finally:
        c.stop()
    # Plain http is for loopback only.
    r = subprocess.run([COLLECTOR, "--host", "0.0.0.0", "--port", "0"], capture_output=True, text=True, timeout=10)
    check(r.returncode == 2 and "loopback" in r.stderr, "plain http refuses an outside address")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        exercise("sqlite", ["--data", os.path.join(tmp, "sqlite")], None, tmp)
        with ScratchPostgres() as pg:
            env = dict(os.environ, TR_COLLECTOR_POSTGRES=pg.conninfo)
            c = Collector(["--postgres"], env)
            check("PostgreSQL" in c.line and pg.password not in c.line, "the PostgreSQL store is named, its password not")
            c.stop()
            out = exercise("postgres", ["--postgres"], env, tmp)
            check(pg.password not in out, "the password never shows in the collector's output")
        https(tmp)
    if failures:
        print(f"0 passed, {len(failures)} failed")
        return 1
    print("collector service: every check held")
    return 0


if __name__ == "__main__":
    sys.exit(main())
